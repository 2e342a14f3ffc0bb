// The invalid transformations dialog's controller.
#include "inVORNUIITDialogController.h"

#include "IinVORNLogicDocCmd.h"
#include "PlugInRegistration.h"
#include "dtpInvalidTransformationList.h"
#include "dtpLog.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNTreeViewWidget.h"
#include "inVORNUISaveDocID.h"
#include "inVORNUIUtils.h"

// Carries the pairs to remove through one shared dtpInvalidTransformationList: loading fills it,
// initializing clears the choice and rebuilds the rows, and applying reads back what is chosen.
// Loading must come before the dialog opens, because initializing only resets the choice and shows
// the pairs the list already holds.
void inVORNUIITDialogController::loadInvalidTransformations(const std::set<dtpAttribID>& invalid) {
    dtpInvalidTransformationList::getInstance().load(invalid);
}

void inVORNUIITDialogController::InitializeDialogFields(IActiveContext*) {
    dtpInvalidTransformationList::getInstance().chooseNone();
    inVORNTreeViewWidget list(kinVORNITListWidgetID);
    list.activate(DialogControllerIPanelControlDataAdaptor(this));
    list.changeRoot(true);
}

void inVORNUIITDialogController::ApplyDialogFields(IActiveContext* context, const WidgetID&) {
    const std::set<dtpAttribID>& chosen = dtpInvalidTransformationList::getInstance().chosen();
    // An empty choice ends here, before any command is queried.
    if (chosen.empty()) return;
    // The dialog's context, else the session's (the stand-in opens dialogs without one).
    InterfacePtr<IinVORNLogicDocCmd> logicDocCmd(context ? inVORNUIUtils::queryDocCommand(context)
                                                         : inVORNUIUtils::queryDocCommand());
    if (!DTP_ASSERT(logicDocCmd)) return;
    // The whole set goes in one call; a false result is only logged, since this method has no
    // result to return.
    if (!logicDocCmd->removeTransformations(chosen))
        DTP_LOG(dtpLog::kError, "The invalid transformations could not be removed from every reference\n");
}

CREATE_PMINTERFACE(inVORNUIITDialogController, kinVORNUIITDialogControllerImpl);
