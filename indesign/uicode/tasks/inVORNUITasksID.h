#pragma once
// The identifiers of the task panel, the task detail and task filter dialogs (prefix 0xa7b00).

#include "ActionIDs.h"
#include "HostTypes.h"
#include "UIIDs.h"
#include "inVORNLogicID.h"

// The task filter dialog (view 4710): its controller, its list's hierarchy adaptor, row widget
// manager and row observer; their classes; its body, the list and the rows (view 4711) with their
// check box; the list's tree type.
constexpr ImplementationID kinVORNUITaskFilterDialogControllerImpl{0xa7b7e};
constexpr ImplementationID kinVORNUITaskFilterTreeViewWidgetMgrImpl{0xa7b7f};
constexpr ImplementationID kinVORNUITaskFilterTreeViewHierarchyAdaptorImpl{0xa7b80};
constexpr ImplementationID kinVORNUITaskFilterTreeViewNodeObserverImpl{0xa7b81};
constexpr ClassID kinVORNUITaskFilterDialogBoss{0xa7b7e};
constexpr ClassID kinVORNUITaskFilterTreeWidgetBoss{0xa7b80};
constexpr ClassID kinVORNUITaskFilterRowWidgetBoss{0xa7b81};
constexpr int32_t kinVORNUITaskFilterDialogView = 4710;
constexpr int32_t kinVORNUITaskFilterRowView = 4711;
constexpr WidgetID kinVORNUITaskFilterBodyWidgetID{0xa7b2a};
constexpr WidgetID kinVORNUITaskFilterTreeWidgetID{0xa7b2c};
constexpr WidgetID kinVORNUITaskFilterCheckBoxWidgetID{0xa7b2b};
constexpr int32_t kinVORNUITaskFilterTreeType = 0xa7bb6;

// The task panel and the task detail dialog: the panel's menu actions, view, tree hierarchy and
// rows; the dialog's controller, view and observer, its variable list's hierarchy, rows and row
// observer; their classes, widgets, views (panel 4701, rows 4700, dialog 4150, variable rows 4151),
// tree types and the panel menu's actions.
constexpr ImplementationID kinVORNTaskPanelActionComponentImpl{0xa7b2c};
constexpr ImplementationID kinVORNTaskPanelControlViewImpl{0xa7b2d};
constexpr ImplementationID kinVORNTaskTreeHierarchyAdaptorImpl{0xa7b7c};
constexpr ImplementationID kinVORNTaskTreeViewWidgetMgrImpl{0xa7b7a};
constexpr ImplementationID kinVORNUITaskDetailDialogControllerImpl{0xa7b66};
constexpr ImplementationID kinVORNUITaskDetailDialogControlViewImpl{0xa7b79};
constexpr ImplementationID kinVORNUITaskDetailDialogObserverImpl{0xa7b68};
constexpr ImplementationID kinVORNUITDTreeViewHierarchyAdapterImpl{0xa7b65};
constexpr ImplementationID kinVORNTaskDetailTreeViewWidgetMgrImpl{0xa7b64};
constexpr ImplementationID kinVORNUITDTreeViewNodeObserverImpl{0xa7b67};
constexpr ClassID kinVORNTaskPanelActionComponentBoss{0xa7b2c};
constexpr ClassID kinVORNTaskPanelBoss{0xa7b2d};
constexpr ClassID kinVORNTaskTreeWidgetBoss{0xa7b7c};
constexpr ClassID kinVORNUITaskDetailDialogBoss{0xa7b66};
constexpr ClassID kinVORNUITDTreeWidgetBoss{0xa7b65};
constexpr ClassID kinVORNUITDRowWidgetBoss{0xa7b67};
constexpr WidgetID kinVORNTaskPanelWidgetID{0xa7b87};
constexpr WidgetID kinVORNTaskPanelCountWidgetID{0xa7b2b};
constexpr WidgetID kinVORNTaskPanelTreeWidgetID{0xa7be0};
constexpr WidgetID kinVORNTaskPanelRowWidgetID{0xa7b1e};
constexpr WidgetID kinVORNTaskPanelRowTextWidgetID{0xa7b20};
constexpr WidgetID kinVORNTaskPanelRowIconWidgetID{0xa7b11};
constexpr int32_t kinVORNTaskPanelView = 4701;
constexpr int32_t kinVORNTaskPanelRowView = 4700;
constexpr int32_t kinVORNTaskTreeType = 4700;
constexpr WidgetID kinVORNTDTaskTextWidgetID{0xa7b2d};
constexpr WidgetID kinVORNTDProcessTextWidgetID{0xa7b2e};
constexpr WidgetID kinVORNTDFirstOptionWidgetID{0xa7b2f};
constexpr WidgetID kinVORNTDSecondOptionWidgetID{0xa7b32};
constexpr WidgetID kinVORNTDFolderTreeWidgetID{0xa7b30};
constexpr WidgetID kinVORNTDSaveKindWidgetID{0xa7b31};
constexpr WidgetID kinVORNTDVariableListWidgetID{0xa7be0};
constexpr WidgetID kinVORNTDCommentLabelWidgetID{0xa7b33};
constexpr WidgetID kinVORNTDCommentWidgetID{0xa7b34};
constexpr WidgetID kinVORNTDVariableRowWidgetID{0xa7b2a};
constexpr WidgetID kinVORNTDVariableNameWidgetID{0xa7b2b};
constexpr WidgetID kinVORNTDVariableValueWidgetID{0xa7b2c};
constexpr int32_t kinVORNUITaskDetailDialogView = 4150;
constexpr int32_t kinVORNUITaskDetailRowView = 4151;
constexpr int32_t kinVORNUITDTreeType = 0xa7b35;
constexpr ActionID kinVORNTaskPanelAcceptActionID{0xa7b2d};
constexpr ActionID kinVORNTaskPanelReturnActionID{0xa7b2e};
constexpr ActionID kinVORNTaskPanelCompleteActionID{0xa7b2f};
constexpr ActionID kinVORNTaskPanelDetailsActionID{0xa7b30};
constexpr ActionID kinVORNTaskPanelRefreshActionID{0xa7b31};
constexpr ActionID kinVORNTaskPanelShowInTreeActionID{0xa7b32};
constexpr ActionID kinVORNTaskPanelShowInPubViewActionID{0xa7b33};
constexpr ActionID kinVORNTaskPanelOpenDocumentActionID{0xa7b37};
constexpr ActionID kinVORNTaskPanelFilterActionID{0xa7b5a};
constexpr ActionID kinVORNTaskPanelCurrentVersionActionID{0xa7b6c};
inline constexpr char kinVORNTaskPanelMenuPath[] = "inVORNTaskPanelMenu";
