// The hierarchy of a list tree in a dialog.
#include "inVORNUIDialogListTreeViewHierarchyAdaptor.h"

#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "inVORNUIListTreeDialogController.h"
#include "inVORNUIID.h"

// Presents the rows of the list dialog controller above the tree as a flat hierarchy.
// getNumChildren gives the row count for the root path and 0 for every other, so five rows make a
// root with five leaves. The controller is looked up on each call and not kept; without it there
// is no root node, the type is 0 and the count is 0.
NodeID_rv inVORNUIDialogListTreeViewHierarchyAdaptor::GetRootNode() const {
    const inVORNUIListTreeDialogController* dlgController = inVORNUIListTreeDialogController::findAbove(this);
    if (!DTP_ASSERT(dlgController)) return kInvalidNodeID;
    return inVORNUIIntNodeHierarchyAdaptor::GetRootNode();
}

int32_t inVORNUIDialogListTreeViewHierarchyAdaptor::getNodeType() const {
    const inVORNUIListTreeDialogController* dlgController = inVORNUIListTreeDialogController::findAbove(this);
    return DTP_ASSERT(dlgController) ? dlgController->getRowWidgetID() : 0;
}

int32_t inVORNUIDialogListTreeViewHierarchyAdaptor::getNumChildren(const dtpIntPath& path) const {
    const inVORNUIListTreeDialogController* dlgController = inVORNUIListTreeDialogController::findAbove(this);
    if (!DTP_ASSERT(dlgController)) return 0;
    return path.isRoot() ? dlgController->getNumRows() : 0;
}

CREATE_PMINTERFACE(inVORNUIDialogListTreeViewHierarchyAdaptor, kinVORNUIDialogListTreeViewHierarchyAdaptorImpl);
