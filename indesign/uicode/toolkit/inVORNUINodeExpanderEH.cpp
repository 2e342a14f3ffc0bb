// The base of our tree expanders: fetching a node's children before it opens.
#include "inVORNUINodeExpanderEH.h"

#include "IBooleanControlData.h"
#include "ITreeNodeIDData.h"
#include "ITreeViewHierarchyAdapter.h"
#include "ITreeViewMgr.h"
#include "IWidgetParent.h"
#include "InterfacePtr.h"
#include "dtpLog.h"

// Handles a click on a tree expander by fetching children before the inherited handler opens the
// node, so that the node opens on current data. The node comes from the enclosing row and the
// adaptor from the enclosing tree, both found through the widget's parents. A failed expectation
// returns false without passing the click on.
bool inVORNUINodeExpanderEH::LButtonDn(IEvent* e) {
    InterfacePtr<IBooleanControlData> bcd(this, IID_IBOOLEANCONTROLDATA);
    if (!DTP_ASSERT(bcd)) return false;
    if (bcd->IsSelected()) return inVORNUIDelegateEH::LButtonDn(e);
    InterfacePtr<IWidgetParent> widgetParent(this, IID_IWIDGETPARENT);
    if (!DTP_ASSERT(widgetParent)) return false;
    InterfacePtr<ITreeNodeIDData> parentNodeData(
        static_cast<ITreeNodeIDData*>(widgetParent->QueryParentFor(IID_ITREENODEIDDATA)));
    if (!DTP_ASSERT(parentNodeData)) return false;
    InterfacePtr<ITreeViewHierarchyAdapter> hierAdaptor(
        static_cast<ITreeViewHierarchyAdapter*>(widgetParent->QueryParentFor(IID_ITREEVIEWHIERARCHYADAPTER)));
    if (!DTP_ASSERT(hierAdaptor)) return false;
    const NodeID node = parentNodeData->Get();
    if (loadChildren(hierAdaptor.get(), node)) {
        InterfacePtr<ITreeViewMgr> treeViewMgr(hierAdaptor, IID_ITREEVIEWMGR);
        if (!DTP_ASSERT(treeViewMgr)) return false;
        // The tree manager has to learn of the new children before the inherited handler below
        // acts on the node.
        treeViewMgr->NodeChanged(node, false);
    }
    return inVORNUIDelegateEH::LButtonDn(e);
}
