// The task filter dialog's controller.
#include "inVORNUITaskFilterDialogController.h"

#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "dtpTaskFilter.h"
#include "dtpTaskTreeController.h"
#include "dtpVORNAppDataHolder.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNRecordAccess.h"
#include "inVORNTreeViewWidget.h"
#include "inVORNUITasksID.h"

void inVORNUITaskFilterDialogController::InitializeDialogFields(IActiveContext*) {
    // The filter's rows must be made before changeRoot makes the list read them.
    dtpTaskFilter::getInstance().initItems();
    // The list shows the rows just made, also when the dialog was open before.
    DialogControllerIPanelControlDataAdaptor adaptor(this);
    inVORNTreeViewWidget list(kinVORNUITaskFilterTreeWidgetID);
    list.activate(adaptor);
    list.changeRoot(true);
}

void inVORNUITaskFilterDialogController::ApplyDialogFields(IActiveContext*, const WidgetID&) {
    dtpTaskFilter& filter = dtpTaskFilter::getInstance();
    // The ticks go into the filter before the tree is built, so that the regrouping already uses
    // them.
    filter.applyItems();
    dtpTaskTreeController::getInstance().buildTree();
    // The stored settings are read as a whole, changed in TKF only and written back, which keeps
    // the other settings as they were.
    dtpVORNAppDataHolder settings = inVORNRecordAccess::getVORNAppDataHolder();
    settings.TKF = filter.toString();
    // A failure to store is only logged: the filter has already been applied and the tree
    // regrouped.
    DTP_LOG_IF_FALSE(inVORNRecordAccess::setVORNAppDataHolder(settings), "The task filter could not be stored\n");
}

// Drops the rows made by initItems without applying them, so neither the tree nor the stored
// setting is touched.
void inVORNUITaskFilterDialogController::UserCancelled() { dtpTaskFilter::getInstance().clearItems(); }

CREATE_PMINTERFACE(inVORNUITaskFilterDialogController, kinVORNUITaskFilterDialogControllerImpl);
