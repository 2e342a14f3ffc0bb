#pragma once
// The identifiers of the search results and type-ahead search dialogs (prefix 0xa7b00).

#include "ActionIDs.h"
#include "HostTypes.h"
#include "UIIDs.h"
#include "inVORNLogicID.h"

// The search results dialog (view 3150): its controller, the list's hierarchy adaptor and row
// manager, their classes, the list, the status line and the text of a row (view 3160).
constexpr ImplementationID kinVORNSearchResultControllerImpl{0xa7b33};
constexpr ImplementationID kinVORNUISRTreeViewWidgetMgrImpl{0xa7b72};
constexpr ImplementationID kinVORNUISRTreeViewHierarchyAdaptorImpl{0xa7b73};
constexpr ClassID kinVORNSearchResultDialogBoss{0xa7b33};
constexpr ClassID kinVORNSearchResultTreeWidgetBoss{0xa7b73};
constexpr int32_t kinVORNSearchResultDialogView = 3150;
constexpr int32_t kinVORNSearchResultRowView = 3160;
constexpr WidgetID kinVORNSearchResultListWidgetID{0xa7b97};
constexpr WidgetID kinVORNSearchResultStatusWidgetID{0xa7b98};
constexpr WidgetID kinVORNSearchResultTextWidgetID{0xa7b99};

// The type-ahead search dialog (view 251): controller, panel view and observer, the result and path
// lists' hierarchy adaptors and row managers, their classes and row views, and the dialog's widgets.
constexpr ImplementationID kinVORNUITypeaheadSearchDialogControlViewImpl{0xa7b03};
constexpr ImplementationID kinVORNUITypeaheadSearchDialogControllerImpl{0xa7b98};
constexpr ImplementationID kinVORNUITypeaheadSearchDialogObserverImpl{0xa7b99};
constexpr ImplementationID kinVORNUITypeaheadSearchResultTreeViewWidgetMgrImpl{0xa7b9c};
constexpr ImplementationID kinVORNUITypeaheadSearchResultTreeViewHierarchyAdaptorImpl{0xa7b9d};
constexpr ImplementationID kinVORNUITypeaheadSearchPathTreeViewWidgetMgrImpl{0xa7b9e};
constexpr ImplementationID kinVORNUITypeaheadSearchPathTreeViewHierarchyAdaptorImpl{0xa7b9f};
constexpr ClassID kinVORNUITypeaheadSearchDialogBoss{0xa7b98};
constexpr ClassID kinVORNUITypeaheadSearchResultTreeWidgetBoss{0xa7b9c};
constexpr ClassID kinVORNUITypeaheadSearchPathTreeWidgetBoss{0xa7b9e};
constexpr int32_t kinVORNUITypeaheadSearchDialogView = 251;
constexpr int32_t kinVORNUITypeaheadSearchResultRowView = 4820;
constexpr int32_t kinVORNUITypeaheadSearchPathRowView = 4821;
constexpr WidgetID kinVORNTypeaheadSearchTextWidgetID{0xa7be0};
constexpr WidgetID kinVORNTypeaheadResultListWidgetID{0xa7b2a};
constexpr WidgetID kinVORNTypeaheadShowPathsWidgetID{0xa7b3d};
constexpr WidgetID kinVORNTypeaheadPathListWidgetID{0xa7b3c};
constexpr WidgetID kinVORNTypeaheadPathPaneWidgetID{0xa7b3e};
constexpr WidgetID kinVORNTypeaheadGrowingPartWidgetID{0xa7b3f};
constexpr WidgetID kinVORNTypeaheadSplitterWidgetID{0xa7b40};
constexpr WidgetID kinVORNTypeaheadRowIconWidgetID{0xa7b2c};
constexpr WidgetID kinVORNTypeaheadRowTextWidgetID{0xa7b2d};
