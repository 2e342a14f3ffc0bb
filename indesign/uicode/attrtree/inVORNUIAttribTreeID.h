#pragma once
// The identifiers of the attribute tree and the update options dialog it fills (prefix 0xa7b00).

#include "ActionIDs.h"
#include "HostTypes.h"
#include "UIIDs.h"
#include "inVORNLogicID.h"

// Interfaces of the plug-in.
constexpr PMIID IID_IINVORNUIATTRIBTREEDATA{0xa7b03};

// Drag sources: the object tree's, the attribute tree's and the image grid's, the data-exchange
// handler of the plug-in's drag flavour (its boss carries the logic plug-in's place request), and
// that flavour, under which every source offers its place request.
constexpr ImplementationID kinVORNAttribTreeViewDragDropSourceImpl{0xa7b30};

// The attribute tree's widget as far as drags need it: its options and its own place request,
// with the drag source on it.
constexpr ImplementationID kinVORNUIAttribTreeDataPersistImpl{0xa7b32};
constexpr ClassID kinVORNAttribTreeWidgetBoss{0xa7bdb};

// The attribute tree view: its node hierarchy, row maker and row observer, its node type, the row
// view 3140 with its widgets, and the classes of its rows and their expanders.
constexpr ImplementationID kinVORNAttribTreeHierarchyAdaptorImpl{0xa7b2e};
constexpr ImplementationID kinVORNAttribTreeViewWidgetMgrImpl{0xa7b2f};
constexpr ImplementationID kinVORNAttribTreeViewObserverImpl{0xa7b31};
constexpr int32_t kinVORNAttribTreeType = 0xa7b1b;
constexpr int32_t kinVORNAttribTreeRowView = 3140;
constexpr WidgetID kinVORNAttribTreeRowWidgetID{0xa7b4b};
constexpr WidgetID kinVORNAttribTreeRowIconWidgetID{0xa7b07};
constexpr WidgetID kinVORNAttribTreeRowTextWidgetID{0xa7b4c};
constexpr WidgetID kinVORNAttribTreeRowCheckBoxWidgetID{0xa7b4d};
constexpr ClassID kinVORNAttribTreeRowWidgetBoss{0xa7bdc};

// The update options dialog (view 2140): its controller and observer, its class, the attribute
// tree, the option boxes, the all box and the selection summary.
constexpr WidgetID kinVORNUDAttributeTreeWidgetID{0xa7b2a};
