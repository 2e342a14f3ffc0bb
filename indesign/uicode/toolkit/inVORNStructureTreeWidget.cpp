// The wrapper of the object tree widget.
#include "inVORNStructureTreeWidget.h"

#include "ITreeViewHierarchyAdapter.h"
#include "ITreeViewMgr.h"
#include "dtpTreeController.h"
#include "inVORNUIIntNodeID.h"

// Translates between the tree's nodes and the model's integer paths, and finds an object in the
// tree from a chain of object references. showObjects reduces details to references for
// showObject, which walks down from the root, one level for each reference, comparing the model
// object behind each shown child. A matched level that is not the last is expanded before the next
// one is searched.
void inVORNStructureTreeWidget::getSelectedNodes(std::vector<dtpIntPath>& paths) const {
    paths.clear();
    NodeIDList nodes;
    inVORNTreeViewWidget::getSelectedNodes(nodes);
    const dtpTreeModel& model = dtpTreeModel::getInstance();
    for (const NodeID& node : nodes) {
        inVORNUIIntNodePtr nodeID(node);
        if (!DTP_ASSERT(nodeID)) {
            paths.clear();
            return;
        }
        // A path the model does not know is left out quietly, whereas a foreign node above voids
        // the whole result.
        if (model.isValid(nodeID->getPath())) paths.push_back(nodeID->getPath());
    }
}

// Keeps the order of the details, which must run from a top-level object down, since showObject
// looks for the first entry among the root's children.
void inVORNStructureTreeWidget::showObjects(const std::vector<dtpObjectDetail>& details) {
    std::vector<dtpVORNObjectRef> chain;
    chain.reserve(details.size());
    for (const dtpObjectDetail& detail : details) chain.push_back(detail.objectRef);
    showObject(chain);
}

void inVORNStructureTreeWidget::showObject(const std::vector<dtpVORNObjectRef>& chain) {
    if (chain.empty() || !isActive()) return;
    InterfacePtr<ITreeViewMgr> treeViewMgr(getControlView(), IID_ITREEVIEWMGR);
    InterfacePtr<ITreeViewController> treeViewController(getControlView(), IID_ITREEVIEWCONTROLLER);
    if (!DTP_ASSERT(treeViewMgr) || !DTP_ASSERT(treeViewController)) return;
    InterfacePtr<ITreeViewHierarchyAdapter> hierAdaptor(treeViewController, IID_ITREEVIEWHIERARCHYADAPTER);
    if (!DTP_ASSERT(hierAdaptor)) return;
    const dtpTreeModel& model = dtpTreeModel::getInstance();
    // The message names the chain's last object, the one asked for, even when an earlier level is
    // the one not found. An empty chain has already returned, so back() is valid.
    auto unable = [&chain] {
        DTP_USER_ALERT_WITH_DETAIL("0xa7b00kUnableToShowObjectKey", chain.back().objectID, dtpLog::kInfo);
    };
    // A chain of 64 is still followed, one of 65 is not.
    if (chain.size() > kMaxChainLength) {
        unable();
        return;
    }
    NodeID current = hierAdaptor->GetRootNode();
    for (size_t level = 0; level < chain.size(); ++level) {
        // The shown children, so that what the tree hides is not revealed.
        NodeID found;
        const int32_t count = hierAdaptor->GetNumChildren(current);
        for (int32_t n = 0; n < count && !found.IsValid(); ++n) {
            NodeID child = hierAdaptor->GetNthChild(current, n);
            inVORNUIIntNodePtr childID(child);
            // Such a child ends the search of this level with nothing found, so the user message
            // follows.
            if (!childID || !model.isValid(childID->getPath())) break;
            if (model.getNode(childID->getPath()).objectRef == chain[level]) found = child;
        }
        if (!found.IsValid()) {
            unable();
            return;
        }
        // With three references this holds at level 2: levels 0 and 1 are opened, while the target
        // is only scrolled to and selected, its own children not fetched.
        if (level + 1 == chain.size()) {
            treeViewMgr->ScrollToNode(found, ITreeViewMgr::kScrollIntoView);
            if (!treeViewController->IsSelected(found)) {
                treeViewController->DeselectAll(false, true);
                treeViewController->Select(found, true, true);
            }
            return;
        }
        // Every level is fetched anew, an open one too, so that the next level is current.
        inVORNUIIntNodePtr foundID(found);
        // The model node is expanded before the view opens it, and the rows are updated last, so
        // that the next pass searches the children just fetched.
        if (dtpTreeController::getInstance().expandNode(foundID->getPath())) treeViewMgr->NodeChanged(found, false);
        if (!treeViewMgr->IsNodeExpanded(found)) treeViewMgr->ExpandNode(found, false);
        treeViewMgr->UpdateRows();
        current = found;
    }
}
