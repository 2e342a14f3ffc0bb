// The rows of a list tree in a dialog.
#include "inVORNUIDialogListTreeViewWidgetMgr.h"

#include "IControlView.h"
#include "IWidgetParent.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "ViewResources.h"
#include "dtpLog.h"
#include "inVORNUIListTreeDialogController.h"
#include "inVORNUIID.h"

// Makes and fills the rows of a dialog's list tree on behalf of the list dialog controller above
// it. The three overrides get that controller through this query and keep no pointer to it.
// CreateWidgetForNode builds the row, GetWidgetTypeForNode gives its type, and ApplyNodeIDToWidget
// leaves the filling to the controller.
const inVORNUIListTreeDialogController* inVORNUIDialogListTreeViewWidgetMgr::queryTreeViewDialogController() const {
    InterfacePtr<IControlView> controlView(this, IID_ICONTROLVIEW);
    if (!DTP_ASSERT(controlView)) return nullptr;
    InterfacePtr<IWidgetParent> widgetParent(this, IID_IWIDGETPARENT);
    if (!DTP_ASSERT(widgetParent)) return nullptr;
    const inVORNUIListTreeDialogController* dlgController = inVORNUIListTreeDialogController::findAbove(this);
    DTP_ASSERT(dlgController);
    return dlgController;
}

// The node plays no part: every row comes from the same view, found in the controller's plug-in
// under its row widget number.
IControlView* inVORNUIDialogListTreeViewWidgetMgr::CreateWidgetForNode(const NodeID& node) const {
    const inVORNUIListTreeDialogController* controller = queryTreeViewDialogController();
    if (!controller) return nullptr;
    IControlView* retval = CreateWidgetFromResource(
        RsrcSpec{LocaleSetting::GetLocale(), controller->getRowViewPlugIn(), kViewRsrcType, controller->getRowWidgetID()});
    DTP_ASSERT(retval);
    return retval;
}

// The type is the same number that names the row's view above, so the two must change together.
// Without a controller it is 0.
WidgetID inVORNUIDialogListTreeViewWidgetMgr::GetWidgetTypeForNode(const NodeID& node) const {
    const inVORNUIListTreeDialogController* controller = queryTreeViewDialogController();
    return WidgetID(controller ? uint32_t(controller->getRowWidgetID()) : 0);
}

bool inVORNUIDialogListTreeViewWidgetMgr::ApplyNodeIDToWidget(const NodeID& node, IControlView* widget,
                                                             int32_t message) const {
    const inVORNUIListTreeDialogController* controller = queryTreeViewDialogController();
    // Without a controller the row is left unfilled and the answer is false.
    return controller && controller->applyNodeIDToWidget(node, widget, message);
}

CREATE_PMINTERFACE(inVORNUIDialogListTreeViewWidgetMgr, kinVORNUIDialogListTreeViewWidgetMgrImpl);
