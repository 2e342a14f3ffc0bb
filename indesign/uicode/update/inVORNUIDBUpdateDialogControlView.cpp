// The update / write-back dialog's panel.
#include "inVORNUIDBUpdateDialogControlView.h"

#include "PlugInRegistration.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNUIDBUpdateDialogController.h"
#include "inVORNUIUpdateID.h"

// Applies the new size through the base class first, then has the controller's static layOutTrees
// place both trees from the position the select-all box has after that.
void inVORNUIDBUpdateDialogControlView::Resize(const PMPoint& dimensions, bool invalidate) {
    CControlView::Resize(dimensions, invalidate);
    inVORNUIDBUpdateDialogController::layOutTrees(IControlViewIPanelControlDataAdaptor(this));
}

CREATE_PMINTERFACE(inVORNUIDBUpdateDialogControlView, kinVORNUIDBUpdateDialogControlViewImpl);
