// The wrapper of a tree view.
#include "inVORNTreeViewWidget.h"

#include "ITreeViewHierarchyAdapter.h"
#include "ITreeViewMgr.h"
#include "inVORNUIIntNodeID.h"

// Drives a tree view through its manager, controller and hierarchy adapter, which are queried from
// the control view on each call and not kept. The methods return at once while the wrapper is
// inactive, and a missing interface is reported and the call dropped. The short ones pass on a
// single request, while showObject walks from the root by child index, opening the ancestors of
// its target.
void inVORNTreeViewWidget::changeRoot(bool rebuild) {
    if (!isActive()) return;
    InterfacePtr<ITreeViewMgr> treeViewMgr(getControlView(), IID_ITREEVIEWMGR);
    if (DTP_ASSERT(treeViewMgr)) treeViewMgr->ChangeRoot(rebuild);
}

void inVORNTreeViewWidget::emptyTree() {
    if (!isActive()) return;
    InterfacePtr<ITreeViewMgr> treeViewMgr(getControlView(), IID_ITREEVIEWMGR);
    if (DTP_ASSERT(treeViewMgr)) treeViewMgr->ClearTree(true);
}

// Rebuilds from the root first, so that the expansion works on the current hierarchy, then expands
// the root with all its descendants.
void inVORNTreeViewWidget::fullyExpandTree() {
    if (!isActive()) return;
    changeRoot(true);
    InterfacePtr<ITreeViewMgr> treeViewMgr(getControlView(), IID_ITREEVIEWMGR);
    InterfacePtr<ITreeViewHierarchyAdapter> tvha(getControlView(), IID_ITREEVIEWHIERARCHYADAPTER);
    if (!DTP_ASSERT(treeViewMgr) || !DTP_ASSERT(tvha)) return;
    treeViewMgr->ExpandNode(tvha->GetRootNode(), true);
}

void inVORNTreeViewWidget::deselectAll(bool invalidate) {
    if (!isActive()) return;
    InterfacePtr<ITreeViewController> tvc(getControlView(), IID_ITREEVIEWCONTROLLER);
    if (DTP_ASSERT(tvc)) tvc->DeselectAll(invalidate, true);
}

// The list stays as the caller passed it when the wrapper is inactive or the controller is
// missing, so start with an empty one.
void inVORNTreeViewWidget::getSelectedNodes(NodeIDList& nodes) const {
    if (!isActive()) return;
    InterfacePtr<ITreeViewController> tvc(getControlView(), IID_ITREEVIEWCONTROLLER);
    if (DTP_ASSERT(tvc)) tvc->GetSelectedItems(nodes);
}

void inVORNTreeViewWidget::refreshNode(const NodeID& node) {
    if (!isActive()) return;
    InterfacePtr<ITreeViewMgr> treeViewMgr(getControlView(), IID_ITREEVIEWMGR);
    if (DTP_ASSERT(treeViewMgr)) treeViewMgr->NodeChanged(node, true);
}

void inVORNTreeViewWidget::showNode(const NodeID& node) {
    if (!isActive()) return;
    InterfacePtr<ITreeViewMgr> treeViewMgr(getControlView(), IID_ITREEVIEWMGR);
    if (DTP_ASSERT(treeViewMgr)) treeViewMgr->ScrollToNode(node, ITreeViewMgr::kScrollIntoView);
}

// Each index counts among the children of the node found before it: the path {2, 0} opens the
// root's third child and shows that child's first child. The root path has no row to show and
// returns at once.
void inVORNTreeViewWidget::showObject(const dtpIntPath& path, bool invalidate, bool select) {
    if (!isActive() || path.isRoot()) return;
    InterfacePtr<ITreeViewController> treeViewController(getControlView(), IID_ITREEVIEWCONTROLLER);
    InterfacePtr<ITreeViewMgr> treeViewMgr(getControlView(), IID_ITREEVIEWMGR);
    InterfacePtr<ITreeViewHierarchyAdapter> hierAdaptor(getControlView(), IID_ITREEVIEWHIERARCHYADAPTER);
    if (!DTP_ASSERT(treeViewController) || !DTP_ASSERT(treeViewMgr) || !DTP_ASSERT(hierAdaptor)) return;
    // A child past the parent's children is no node, whatever the adapter would make of it.
    auto nthChild = [&](const NodeID& parent, int32_t n) {
        return n < hierAdaptor->GetNumChildren(parent) ? hierAdaptor->GetNthChild(parent, n) : NodeID();
    };
    NodeID theNode = hierAdaptor->GetRootNode();
    if (!DTP_ASSERT(theNode.IsValid())) return;
    // Stops one short of the end, so the target itself is not opened. A path with one index skips
    // the loop and is looked up directly under the root.
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        NodeID theChild = nthChild(theNode, path[i]);
        // Giving up here leaves the ancestors opened so far open.
        if (!DTP_ASSERT(theChild.IsValid())) return;
        inVORNUIIntNodePtr childNode(theChild);
        // Only the node's type is checked: the walk goes by index and does not use the path the
        // node carries.
        if (!DTP_ASSERT(childNode)) return;
        if (!treeViewMgr->IsNodeExpanded(theChild)) treeViewMgr->ExpandNode(theChild, false);
        // Rows are updated at every level, also below a node that was open already, before its
        // children are asked for.
        treeViewMgr->UpdateRows();
        theNode = theChild;
    }
    theNode = nthChild(theNode, path.last());
    if (!DTP_ASSERT(theNode.IsValid())) return;
    // The stand-in makes a row's widget on demand: scrolling to the node is always asked for.
    treeViewMgr->ScrollToNode(theNode, ITreeViewMgr::kScrollIntoView);
    // Clearing first leaves the target as the only selected node. One that is selected already is
    // not deselected and selected again.
    if (select && !treeViewController->IsSelected(theNode)) {
        treeViewController->DeselectAll(false, true);
        treeViewController->Select(theNode, invalidate, true);
    }
}
