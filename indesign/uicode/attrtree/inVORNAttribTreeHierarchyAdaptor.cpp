// The attribute tree's nodes from the attribute tree controller through the filter.
#include "inVORNAttribTreeHierarchyAdaptor.h"
#include "inVORNAttribTreeOwner.h"

#include "AcquireWaitCursor.h"
#include "IControlView.h"
#include "IDialogController.h"
#include "IWidgetParent.h"
#include "IinVORNUIAttribTreeData.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "dtpAttrTreeController.h"
#include "dtpAttrTreeFilter.h"
#include "dtpLog.h"
#include "inVORNUIAttribTreeID.h"
#include "inVORNUIIntNodeID.h"

dtpAttrTreeFilter inVORNAttribTreeHierarchyAdaptor::filterOf(const IPMUnknown* tree) {
    // The option is read anew for each filter, so a changed setting counts from the next question
    // on. A tree without the data interface gets false.
    InterfacePtr<IinVORNUIAttribTreeData> treeData(tree, IID_IINVORNUIATTRIBTREEDATA);
    return dtpAttrTreeFilter(treeData && treeData->getAllGroups());
}

NodeID_rv inVORNAttribTreeHierarchyAdaptor::GetRootNode() const {
    // Called for its effect alone, as the result is dropped; it has to come before the base class
    // answers with the root node.
    dtpAttrTreeController::getInstance().getRootPath();
    return inVORNUIIntNodeHierarchyAdaptor::GetRootNode();
}

bool inVORNAttribTreeHierarchyAdaptor::nodeExpanded(const NodeID& node) {
    inVORNUIIntNodePtr ours(node);
    if (!ours) return false;
    AcquireWaitCursor waiting;
    // The node holds a path in the shown tree, while the controller knows only the model's keys,
    // so the path is translated before loading.
    const dtpIntPath key = filterOf(this).getRealKey(ours->getPath());
    if (!dtpAttrTreeController::getInstance().loadChildren(key)) return false;
    InterfacePtr<IControlView> controlView(this, IID_ICONTROLVIEW);
    // From here on the children are loaded, so a missing view or parent skips the summary but
    // still answers true.
    if (!DTP_ASSERT(controlView)) return true;
    InterfacePtr<IWidgetParent> widgetParent(controlView, IID_IWIDGETPARENT);
    if (!DTP_ASSERT(widgetParent)) return true;
    InterfacePtr<IDialogController> dialog(
        static_cast<IDialogController*>(widgetParent->QueryParentFor(IID_IDIALOGCONTROLLER)));
    // The cast gives null both without a dialog and for a dialog that is no owner, and the tree
    // then simply has nobody to tell.
    if (auto* owner = dynamic_cast<inVORNAttribTreeOwner*>(dialog.get()))
        owner->updateSelectionSummary();
    return true;
}

int32_t inVORNAttribTreeHierarchyAdaptor::getNodeType() const { return kinVORNAttribTreeType; }

int32_t inVORNAttribTreeHierarchyAdaptor::getNumChildren(const dtpIntPath& path) const {
    // One filter serves all the tests, so they agree on the option. The root is exempt from the
    // second test because it rightly maps to itself.
    const dtpAttrTreeFilter filter = filterOf(this);
    // A shown path past the filter's nodes maps to the root: it has no children.
    if (!filter.hasNode(path) || (!path.isRoot() && filter.getRealKey(path).isRoot())) return 0;
    return filter.getFilteredNode(path).childCount;
}

CREATE_PMINTERFACE(inVORNAttribTreeHierarchyAdaptor, kinVORNAttribTreeHierarchyAdaptorImpl);
