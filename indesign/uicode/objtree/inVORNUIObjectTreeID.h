#pragma once
// The identifiers of the object tree panel (prefix 0xa7b00).

#include "ActionIDs.h"
#include "HostTypes.h"
#include "UIIDs.h"
#include "inVORNLogicID.h"

// The object tree panel: the tree's hierarchy adaptor, node widgets, expander, observer and
// options; the panel's view and observer; their classes; the panel (view 3000) and the node widget
// (view 3100) with their widgets.
constexpr ImplementationID kinVORNTreeviewHierarchyAdaptorImpl{0xa7b07};
constexpr ImplementationID kinVORNTreeViewNodeExpanderEHImpl{0xa7b08};
constexpr ImplementationID kinVORNTreeViewObserverImpl{0xa7b09};
constexpr ImplementationID kinVORNUITreeViewPanelControlViewImpl{0xa7b0a};
constexpr ImplementationID kinVORNUITreeViewPanelObserverImpl{0xa7b0b};
constexpr ImplementationID kinVORNTreeViewWidgetMgrImpl{0xa7b0c};
constexpr ClassID kinVORNObjectTreeExpanderWidgetBoss{0xa7bd9};
constexpr ClassID kinVORNUITreeViewPanelBoss{0xa7bda};
constexpr int32_t kinVORNObjectTreePanelView = 3000;
constexpr int32_t kinVORNObjectTreeNodeView = 3100;
constexpr WidgetID kinVORNObjectTreePanelWidgetID{0xa7b00};
constexpr WidgetID kinVORNObjectTreeValuesWidgetID{0xa7b05};
constexpr WidgetID kinVORNObjectTreeBottomAreaWidgetID{0xa7b08};
constexpr WidgetID kinVORNObjectTreeHeadingWidgetID{0xa7b09};
constexpr WidgetID kinVORNObjectTreePreviewWidgetID{0xa7b0a};
constexpr WidgetID kinVORNObjectTreeAreaWidgetID{0xa7b0b};
constexpr WidgetID kinVORNObjectTreeTemplatesWidgetID{0xa7b0c};
constexpr WidgetID kinVORNObjectTreeSearchWidgetID{0xa7b0d};
constexpr WidgetID kinVORNObjectTreeTemplatesLabelWidgetID{0xa7b0e};
constexpr WidgetID kinVORNObjectTreeAssetOptionsWidgetID{0xa7b0f};
constexpr WidgetID kinVORNObjectTreeNodeWidgetType{0xa7b04};
constexpr WidgetID kinVORNObjectTreeLabelWidgetID{0xa7b06};
constexpr WidgetID kinVORNObjectTreeIconWidgetID{0xa7b07};
constexpr WidgetID kinVORNObjectTreePlacedLabelWidgetID{0xa7b12};

// Drag sources: the object tree's, the attribute tree's and the image grid's, the data-exchange
// handler of the plug-in's drag flavour (its boss carries the logic plug-in's place request), and
// that flavour, under which every source offers its place request.
constexpr ImplementationID kinVORNTreeViewDragDropSourceImpl{0xa7b06};

// The asset options widget's drop-down and the first of its value fields (one per entry, numbered on).
constexpr WidgetID kinVORNAssetOptionsChoiceWidgetID{0xa7b19};
constexpr WidgetID kinVORNAssetOptionsValueWidgetID{0xa7b1a};
