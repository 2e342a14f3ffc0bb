// The click on an object-tree node's expander.
#include "inVORNTreeViewNodeExpanderEH.h"

#include "IBooleanControlData.h"
#include "ITreeNodeIDData.h"
#include "ITreeViewMgr.h"
#include "IWidgetParent.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "inVORNUIID.h"
#include "inVORNUIIntNodeHierarchyAdaptor.h"

// Fetches an object-tree node's children when its closed expander is clicked, refreshes the node
// if they changed, and then hands the click to the delegated handler that opens it. The node's ID,
// the adapter and the tree manager must all be found first; if one is missing the click is
// reported and returned as not handled.
bool inVORNTreeViewNodeExpanderEH::LButtonDn(IEvent* e) {
    InterfacePtr<IBooleanControlData> bcd(this, IID_IBOOLEANCONTROLDATA);
    if (!DTP_ASSERT(bcd)) return false;
    // An open node closes without asking the server.
    if (bcd->IsSelected()) return inVORNUIDelegateEH::LButtonDn(e);
    InterfacePtr<IWidgetParent> widgetParent(this, IID_IWIDGETPARENT);
    if (!DTP_ASSERT(widgetParent)) return false;
    InterfacePtr<ITreeNodeIDData> parentNodeData(
        static_cast<ITreeNodeIDData*>(widgetParent->QueryParentFor(IID_ITREENODEIDDATA)));
    if (!DTP_ASSERT(parentNodeData)) return false;
    InterfacePtr<ITreeViewHierarchyAdapter> hierAdaptor(
        static_cast<ITreeViewHierarchyAdapter*>(widgetParent->QueryParentFor(IID_ITREEVIEWHIERARCHYADAPTER)));
    auto* adaptor = dynamic_cast<inVORNUIIntNodeHierarchyAdaptor*>(hierAdaptor.get());
    if (!DTP_ASSERT(adaptor)) return false;
    InterfacePtr<ITreeViewMgr> treeViewMgr(hierAdaptor, IID_ITREEVIEWMGR);
    if (!DTP_ASSERT(treeViewMgr)) return false;
    const NodeID node = parentNodeData->Get();
    // Loading comes before the delegate, so the node opens onto children that are already there. A
    // load that reports no change skips the refresh, and the click is still passed on.
    if (adaptor->loadChildren(node)) treeViewMgr->NodeChanged(node, false);
    return inVORNUIDelegateEH::LButtonDn(e);
}

CREATE_PMINTERFACE(inVORNTreeViewNodeExpanderEH, kinVORNTreeViewNodeExpanderEHImpl);
