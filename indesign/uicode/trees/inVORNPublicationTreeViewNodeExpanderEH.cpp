// The publication tree's expander: loading before opening.
#include "inVORNPublicationTreeViewNodeExpanderEH.h"

#include "IBooleanControlData.h"
#include "ITreeNodeIDData.h"
#include "ITreeViewHierarchyAdapter.h"
#include "ITreeViewMgr.h"
#include "IWidgetParent.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "inVORNPublicationTreeViewHierarchyAdaptor.h"
#include "inVORNUIID.h"

// Loads a publication node's children just before the node opens, then lets the delegated handler
// do the opening. An unselected expander means a closed node; a selected one is about to close, so
// it skips the load. The node's ID and the hierarchy adapter are both found by walking up from the
// expander's widget.
bool inVORNPublicationTreeViewNodeExpanderEH::LButtonDn(IEvent* e) {
    InterfacePtr<IBooleanControlData> bcd(this, IID_IBOOLEANCONTROLDATA);
    if (!DTP_ASSERT(bcd)) return false;
    if (!bcd->IsSelected()) {
        InterfacePtr<IWidgetParent> widgetParent(this, IID_IWIDGETPARENT);
        if (!DTP_ASSERT(widgetParent)) return false;
        InterfacePtr<ITreeNodeIDData> parentNodeData(
            static_cast<ITreeNodeIDData*>(widgetParent->QueryParentFor(IID_ITREENODEIDDATA)));
        if (!DTP_ASSERT(parentNodeData)) return false;
        InterfacePtr<ITreeViewHierarchyAdapter> hierAdaptor(
            static_cast<ITreeViewHierarchyAdapter*>(widgetParent->QueryParentFor(IID_ITREEVIEWHIERARCHYADAPTER)));
        if (!DTP_ASSERT(hierAdaptor)) return false;
        auto* publicationTree = dynamic_cast<inVORNPublicationTreeViewHierarchyAdaptor*>(hierAdaptor.get());
        // The refresh is needed only when nodeExpanded reports a change, and it must come before
        // the delegate so that the tree opens the node with its new children. With another kind of
        // adapter the click goes straight to the delegate.
        if (publicationTree && publicationTree->nodeExpanded(parentNodeData->Get())) {
            InterfacePtr<ITreeViewMgr> treeViewMgr(hierAdaptor, IID_ITREEVIEWMGR);
            if (!DTP_ASSERT(treeViewMgr)) return false;
            treeViewMgr->NodeChanged(parentNodeData->Get(), false);
        }
    }
    return inVORNUIDelegateEH::LButtonDn(e);
}

CREATE_PMINTERFACE(inVORNPublicationTreeViewNodeExpanderEH, kinVORNPublicationTreeViewNodeExpanderEHImpl);
