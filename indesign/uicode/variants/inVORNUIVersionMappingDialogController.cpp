// The version mapping dialog's controller and its opener.
#include "inVORNUIVersionMappingDialogController.h"

#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNTreeViewWidget.h"
#include "inVORNUIVariantsID.h"
#include "inVORNUIUtils.h"

// Runs one mapping from start to result: mapVersions sets up the shared mapping model, shows the
// dialog if needed and reads the model back. The controller keeps no state of its own; the rows
// write into the model, and OK or Cancel only sets its confirmed flag. With no entries the list is
// left unfilled.
void inVORNUIVersionMappingDialogController::InitializeDialogFields(IActiveContext*) {
    if (getVersionMappingCount() == 0) return;
    inVORNTreeViewWidget list(kinVORNVersionMappingTreeWidgetID);
    list.activate(DialogControllerIPanelControlDataAdaptor(this));
    list.changeRoot(true);
}

WidgetID inVORNUIVersionMappingDialogController::ValidateDialogFields(IActiveContext*) {
    // An invalid widget ID means there is no objection; returning the list's ID instead refuses
    // OK.
    if (isVersionMappingValid()) return kInvalidWidgetID;
    DTP_ERROR_ALERT("0xa7b00kinVORNUIVersionMappingErrorKey", false);
    return kinVORNVersionMappingTreeWidgetID;
}

void inVORNUIVersionMappingDialogController::ApplyDialogFields(IActiveContext*, const WidgetID&) {
    setVersionMappingConfirmed(true);
}

// Choices already made stay in the model; the cleared flag is what makes mapVersions return
// nothing.
void inVORNUIVersionMappingDialogController::UserCancelled() { setVersionMappingConfirmed(false); }

std::optional<dtpVersionMap> inVORNUIVersionMappingDialogController::mapVersions(const dtpVersionIDs& sources,
                                                                                const dtpVersionIDs& targets) {
    initVersionMapping(sources, targets);
    // A mapping that is valid from the start skips the dialog, yet it still has to pass the
    // confirmed check below.
    if (!isVersionMappingValid())
        inVORNUIUtils::showDialogTitled(kinVORNUIVersionMappingDialogView, true,
                                        "0xa7b00kinVORNUIVersionMappingDialogTitleKey");
    if (!isVersionMappingConfirmed()) return std::nullopt;
    return getVersionMapping();
}

CREATE_PMINTERFACE(inVORNUIVersionMappingDialogController, kinVORNUIVersionMappingDialogControllerImpl);
