// The resources of the task panel, the task detail and task filter dialogs.
#include "inVORNUIResourcePart.h"

#include "ActionIDs.h"
#include "DocumentIDs.h"
#include "DragDropIDs.h"
#include "HostIDs.h"
#include "IinVORNUIServices.h"
#include "inVORNTaskPanelViews.h"
#include "inVORNUITasksID.h"
#include "inVORNUITaskFilterViews.h"
#include "SelectionIDs.h"
#include "TreeViewIDs.h"
#include "UIIDs.h"

namespace {

// Gathers in one value what the task panel, the task detail dialog and the task filter dialog need
// to be registered: classes, strings, views and menu actions. The parts refer to each other by
// identifier only. A view names a class, the class names the implementations behind its
// interfaces, and an action names the class of its component and the key of its text. An
// identifier changed in one place therefore has to be changed wherever it is used, in the view
// builders and the CREATE_PMINTERFACE lines too.
PlugInResources tasksResources() {
    // The outer lists are told apart by position alone, so the empty braces hold places and must
    // stay, or the lists after them would fill the wrong members. To follow one chain: view 4711
    // has the class kinVORNUITaskFilterRowWidgetBoss, whose IID_IOBSERVER entry names
    // implementation 0xa7b81, the one the row observer registers under; without that entry a click
    // would not reach the filter. The ten actions share one component class and menu path and take
    // positions 1 to 10. Refresh alone is kAlways; the others are kCustom. Each nameKey has to
    // match a string key above it character for character.
    return {
        // Classes.
        {
            // The task filter dialog: its controller, its list and the list's rows.
            {kinVORNUITaskFilterDialogBoss, {{IID_IDIALOGCONTROLLER, kinVORNUITaskFilterDialogControllerImpl}},
             kDialogPanelBoss},
            {kinVORNUITaskFilterTreeWidgetBoss,
             {{IID_ITREEVIEWHIERARCHYADAPTER, kinVORNUITaskFilterTreeViewHierarchyAdaptorImpl},
              {IID_ITREEVIEWWIDGETMGR, kinVORNUITaskFilterTreeViewWidgetMgrImpl}},
             kTreeViewWidgetBoss},
            {kinVORNUITaskFilterRowWidgetBoss, {{IID_IOBSERVER, kinVORNUITaskFilterTreeViewNodeObserverImpl}},
             kTreeNodeWidgetBoss},
            // The task panel with its tree and menu, the task detail dialog with its variable list.
            {kinVORNTaskPanelBoss,
             {{IID_ICONTROLVIEW, kinVORNTaskPanelControlViewImpl}, {IID_IPANELMENUDATA, kPanelMenuDataImpl}},
             kPalettePanelBoss},
            {kinVORNTaskTreeWidgetBoss,
             {{IID_ITREEVIEWHIERARCHYADAPTER, kinVORNTaskTreeHierarchyAdaptorImpl},
              {IID_ITREEVIEWWIDGETMGR, kinVORNTaskTreeViewWidgetMgrImpl}},
             kTreeViewWidgetBoss},
            {kinVORNTaskPanelActionComponentBoss, {{IID_IACTIONCOMPONENT, kinVORNTaskPanelActionComponentImpl}}},
            {kinVORNUITaskDetailDialogBoss,
             {{IID_IDIALOGCONTROLLER, kinVORNUITaskDetailDialogControllerImpl},
              {IID_IOBSERVER, kinVORNUITaskDetailDialogObserverImpl},
              {IID_ICONTROLVIEW, kinVORNUITaskDetailDialogControlViewImpl}},
             kDialogPanelBoss},
            {kinVORNUITDTreeWidgetBoss,
             {{IID_ITREEVIEWHIERARCHYADAPTER, kinVORNUITDTreeViewHierarchyAdapterImpl},
              {IID_ITREEVIEWWIDGETMGR, kinVORNTaskDetailTreeViewWidgetMgrImpl}},
             kTreeViewWidgetBoss},
            {kinVORNUITDRowWidgetBoss, {{IID_IOBSERVER, kinVORNUITDTreeViewNodeObserverImpl}}, kTreeNodeWidgetBoss},
        },
        // Interfaces added to the host's classes.
        {},
        // Strings.
        {
            {"0xa7b00kinVORNUIShortcutAction4Key", "VORN Tasks"},
            // The task filter dialog.
            {"0xa7b00kinVORNUITaskFilterDialogTitleKey", "Task Filter"},
            {"0xa7b00kinVORNUITaskFilterLabelKey", "Show the tasks of these stages:"},
            {"0xa7b00kinVORNUITaskPanelAcceptTaskKey", "Accept Task"},
            {"0xa7b00kinVORNUITaskPanelReturnTaskKey", "Return Task"},
            {"0xa7b00kinVORNUITaskPanelTaskCompletedKey", "Task Completed"},
            {"0xa7b00kinVORNUITDDialogTitleKey", "Task Details"},
            {"0xa7b00kinVORNUITDCloseKey", "Close"},
            {"0xa7b00kinVORNUITDAcceptKey", "Accept"},
            {"0xa7b00kinVORNUITDReturnKey", "Return"},
            {"0xa7b00kinVORNUITDCompletedKey", "Completed"},
            {"0xa7b00kinVORNUITDOpenDocKey", "Open the document"},
            {"0xa7b00kinVORNUITDGotoInPubViewKey", "Show in the publication view"},
            {"0xa7b00kinVORNUITDSaveDocKey", "Save the document to VORN"},
            {"0xa7b00kinVORNUITDCloseAndDeleteKey", "Close and delete the document"},
            {"0xa7b00kinVORNUITDCommentKey", "Comment"},
            // The task panel and the task detail dialog.
            {"0xa7b00kinVORNUITaskPanelTasksKey", " Tasks"},
            {"0xa7b00kinVORNUITaskPanelPublicationKey", "Publication: "},
            {"0xa7b00kinVORNUITaskPanelNonPublicationKey", "Without publication"},
            {"0xa7b00kinVORNUITaskPanelDetailsKey", "Task Details..."},
            {"0xa7b00kinVORNUITaskPanelRefreshKey", "Refresh"},
            {"0xa7b00kinVORNUITaskPanelShowInTreeKey", "Show in the Object Tree"},
            {"0xa7b00kinVORNUITaskPanelShowInPubViewKey", "Show in the Publication View"},
            {"0xa7b00kinVORNUITaskPanelOpenDocumentKey", "Open Document"},
            {"0xa7b00kinVORNUITaskPanelFilterKey", "Task Filter..."},
            {"0xa7b00kinVORNUITaskPanelCurrentVersionKey", "Current Version Only"},
        },
        {},
        // Views.
        {
            // The task filter dialog and its list's row.
            inVORNUITaskFilterViews::taskFilter(),
            inVORNUITaskFilterViews::taskFilterRow(),
            // The task panel and the task detail dialog with their rows.
            inVORNTaskPanelViews::panel(),
            inVORNTaskPanelViews::taskRow(),
            inVORNTaskPanelViews::detailDialog(),
            inVORNTaskPanelViews::variableRow(),
        },
        {},
        // Actions.
        {
            // The task panel's menu.
            {.id = kinVORNTaskPanelAcceptActionID, .component = kinVORNTaskPanelActionComponentBoss,
             .nameKey = "0xa7b00kinVORNUITaskPanelAcceptTaskKey", .menuPath = kinVORNTaskPanelMenuPath, .position = 1,
             .enabling = ActionEnabling::kCustom},
            {.id = kinVORNTaskPanelReturnActionID, .component = kinVORNTaskPanelActionComponentBoss,
             .nameKey = "0xa7b00kinVORNUITaskPanelReturnTaskKey", .menuPath = kinVORNTaskPanelMenuPath, .position = 2,
             .enabling = ActionEnabling::kCustom},
            {.id = kinVORNTaskPanelCompleteActionID, .component = kinVORNTaskPanelActionComponentBoss,
             .nameKey = "0xa7b00kinVORNUITaskPanelTaskCompletedKey", .menuPath = kinVORNTaskPanelMenuPath, .position = 3,
             .enabling = ActionEnabling::kCustom},
            {.id = kinVORNTaskPanelDetailsActionID, .component = kinVORNTaskPanelActionComponentBoss,
             .nameKey = "0xa7b00kinVORNUITaskPanelDetailsKey", .menuPath = kinVORNTaskPanelMenuPath, .position = 4,
             .enabling = ActionEnabling::kCustom},
            {.id = kinVORNTaskPanelRefreshActionID, .component = kinVORNTaskPanelActionComponentBoss,
             .nameKey = "0xa7b00kinVORNUITaskPanelRefreshKey", .menuPath = kinVORNTaskPanelMenuPath, .position = 5,
             .enabling = ActionEnabling::kAlways},
            {.id = kinVORNTaskPanelShowInTreeActionID, .component = kinVORNTaskPanelActionComponentBoss,
             .nameKey = "0xa7b00kinVORNUITaskPanelShowInTreeKey", .menuPath = kinVORNTaskPanelMenuPath, .position = 6,
             .enabling = ActionEnabling::kCustom},
            {.id = kinVORNTaskPanelShowInPubViewActionID, .component = kinVORNTaskPanelActionComponentBoss,
             .nameKey = "0xa7b00kinVORNUITaskPanelShowInPubViewKey", .menuPath = kinVORNTaskPanelMenuPath, .position = 7,
             .enabling = ActionEnabling::kCustom},
            {.id = kinVORNTaskPanelOpenDocumentActionID, .component = kinVORNTaskPanelActionComponentBoss,
             .nameKey = "0xa7b00kinVORNUITaskPanelOpenDocumentKey", .menuPath = kinVORNTaskPanelMenuPath, .position = 8,
             .enabling = ActionEnabling::kCustom},
            {.id = kinVORNTaskPanelFilterActionID, .component = kinVORNTaskPanelActionComponentBoss,
             .nameKey = "0xa7b00kinVORNUITaskPanelFilterKey", .menuPath = kinVORNTaskPanelMenuPath, .position = 9,
             .enabling = ActionEnabling::kCustom},
            {.id = kinVORNTaskPanelCurrentVersionActionID, .component = kinVORNTaskPanelActionComponentBoss,
             .nameKey = "0xa7b00kinVORNUITaskPanelCurrentVersionKey", .menuPath = kinVORNTaskPanelMenuPath, .position = 10,
             .enabling = ActionEnabling::kCustom},
        },
        {},
        {},
    };
}

// Constructed when the plug-in's static objects are, with no call from elsewhere in this source.
// It is given the function itself and not its result, so the lists are not built by this line but
// when the function is called. The name "tasks" identifies the part. Nothing here refers to the
// constant again, yet removing it would leave tasksResources without a user and the panel and
// dialogs without their classes, views and menu.
const inVORNUIResourcePart tasksPart("tasks", tasksResources);

}  // namespace
