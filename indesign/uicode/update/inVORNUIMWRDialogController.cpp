// The write-results dialog's controller.
#include "inVORNUIMWRDialogController.h"

#include "PlugInRegistration.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNTreeViewWidget.h"
#include "inVORNUIUpdateID.h"

// Fills the results tree when the dialog opens: the tree widget is bound to the dialog's panel
// first, and only then told to take its root anew.
void inVORNUIMWRDialogController::InitializeDialogFields(IActiveContext*) {
    DialogControllerIPanelControlDataAdaptor adaptor(this);
    inVORNTreeViewWidget results(kinVORNMWRTreeWidgetID);
    results.activate(adaptor);
    results.changeRoot(true);
}

CREATE_PMINTERFACE(inVORNUIMWRDialogController, kinVORNUIMWRDialogControllerImpl);
