// The task link dialog's controller.
#include "inVORNUIURLDialogController.h"

#include "PlugInRegistration.h"
#include "dtpVORNTaskPanelUtils.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNTextWidget.h"
#include "inVORNUILoginID.h"

// Carries the task link to the dialog's text field and back, each method activating its own link
// widget on the dialog's panel data before using it.
void inVORNUIURLDialogController::InitializeDialogFields(IActiveContext*) {
    DialogControllerIPanelControlDataAdaptor adaptor(this);
    inVORNTextWidget link(kinVORNUIURLTextWidgetID);
    link.activate(adaptor);
    link.setString(getTaskURL().toString(), true);
}

void inVORNUIURLDialogController::ApplyDialogFields(IActiveContext*, const WidgetID&) {
    DialogControllerIPanelControlDataAdaptor adaptor(this);
    inVORNTextWidget link(kinVORNUIURLTextWidgetID);
    link.activate(adaptor);
    const dtpVORNTaskURL parsed = dtpVORNTaskPanelUtils::parseURL(link.getString());
    // Held by reference, so that the two assignments reach the shared link; a copy would lose the
    // edit when the dialog closes.
    dtpVORNTaskURL& taskURL = getTaskURL();
    taskURL.kind = parsed.kind;
    taskURL.parameters = parsed.parameters;
}

CREATE_PMINTERFACE(inVORNUIURLDialogController, kinVORNUIURLDialogControllerImpl);
