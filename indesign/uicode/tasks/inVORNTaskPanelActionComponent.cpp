// The task panel's menu actions.
#include "inVORNTaskPanelActionComponent.h"

#include "AcquireWaitCursor.h"
#include "IActionStateList.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "dtpTaskTreeController.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNTaskPanelUtils.h"
#include "inVORNRecordAccess.h"
#include "inVORNUITasksID.h"
#include "inVORNUIUtils.h"

namespace {

using TaskUtils = dtpVORNTaskPanelUtils;

int16_t taskActionState(bool enabled) {
    return enabled ? IActionStateList::kEnabledAction : IActionStateList::kDisabled_Unselected;
}

void toggleTaskCurrentVersionOnly() {
    dtpVORNAppDataHolder settings = inVORNRecordAccess::getVORNAppDataHolder();
    settings.STFCP = !settings.STFCP;
    DTP_LOG_IF_FALSE(inVORNRecordAccess::setVORNAppDataHolder(settings), "The task list setting could not be stored\n");
    dtpTaskTreeController::getInstance().refresh();
}

}  // namespace

void inVORNTaskPanelActionComponent::DoAction(IActiveContext*, ActionID action, const PMPoint&, IControlView*) {
    // The task actions do nothing without a selected task (the controller checks the path).
    const dtpIntPath path = TaskUtils::getSelectedTaskPath();
    const dtpTaskInfo task = TaskUtils::getSelectedTask();
    dtpTaskTreeController& tree = dtpTaskTreeController::getInstance();
    if (action == kinVORNTaskPanelAcceptActionID) {
        tree.acceptTask(path);
    } else if (action == kinVORNTaskPanelReturnActionID) {
        tree.returnTask(path);
    } else if (action == kinVORNTaskPanelCompleteActionID) {
        tree.completeTask(path);
    } else if (action == kinVORNTaskPanelDetailsActionID) {
        tree.showTaskDetails(path);
    } else if (action == kinVORNTaskPanelRefreshActionID) {
        tree.refresh();
    } else if (action == kinVORNTaskPanelShowInTreeActionID) {
        AcquireWaitCursor waiting;
        TaskUtils::gotoInStructureView(task);
    } else if (action == kinVORNTaskPanelShowInPubViewActionID) {
        AcquireWaitCursor waiting;
        TaskUtils::gotoInPublicationView(task);
    } else if (action == kinVORNTaskPanelOpenDocumentActionID) {
        AcquireWaitCursor waiting;
        TaskUtils::openDocument(task);
    } else if (action == kinVORNTaskPanelFilterActionID) {
        inVORNUIUtils::showDialog(kinVORNUITaskFilterDialogView, true);
    } else if (action == kinVORNTaskPanelCurrentVersionActionID) {
        toggleTaskCurrentVersionOnly();
    }
}

void inVORNTaskPanelActionComponent::UpdateActionStates(IActiveContext*, IActionStateList* list, const PMPoint&,
                                                        IControlView*) {
    if (!DTP_ASSERT(list)) return;
    const TaskUtils::ActionStates states = TaskUtils::getActionStates(TaskUtils::getSelectedTask());
    const bool currentVersionOnly = inVORNRecordAccess::getVORNAppDataHolder().STFCP;
    for (int32_t n = 0; n < list->Length(); ++n) {
        const ActionID action = list->GetNthAction(n);
        if (action == kinVORNTaskPanelAcceptActionID) list->SetNthActionState(n, taskActionState(states.accept));
        else if (action == kinVORNTaskPanelReturnActionID) list->SetNthActionState(n, taskActionState(states.giveBack));
        else if (action == kinVORNTaskPanelCompleteActionID) list->SetNthActionState(n, taskActionState(states.complete));
        else if (action == kinVORNTaskPanelDetailsActionID) list->SetNthActionState(n, taskActionState(states.details));
        else if (action == kinVORNTaskPanelShowInTreeActionID || action == kinVORNTaskPanelShowInPubViewActionID)
            list->SetNthActionState(n, taskActionState(states.showObject));
        else if (action == kinVORNTaskPanelOpenDocumentActionID) list->SetNthActionState(n, taskActionState(states.openDocument));
        else if (action == kinVORNTaskPanelFilterActionID) list->SetNthActionState(n, taskActionState(true));
        else if (action == kinVORNTaskPanelCurrentVersionActionID)
            list->SetNthActionState(n, int16_t(IActionStateList::kEnabledAction |
                                               (currentVersionOnly ? IActionStateList::kSelectedAction : 0)));
    }
}

CREATE_PMINTERFACE(inVORNTaskPanelActionComponent, kinVORNTaskPanelActionComponentImpl);
