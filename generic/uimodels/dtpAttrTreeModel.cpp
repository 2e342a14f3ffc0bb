// The attribute tree's node store, its identifier index and its transformation caches.
#include "dtpAttrTreeModel.h"

#include "dtpLog.h"

// Keeps the nodes in a map by path and, beside it, a set of paths for each identifier text;
// setRootNode, setNode and deleteChild change both together. setNode does not raise the parent's
// child count, so whoever adds a node sets that count too, whereas deleteChild lowers it.
dtpAttrTreeModel& dtpAttrTreeModel::getInstance() {
    static dtpAttrTreeModel theModel;
    return theModel;
}

dtpAttrTreeNode& dtpAttrTreeModel::getNode(const dtpIntPath& key) {
    auto found = nodes_.find(key);
    if (found != nodes_.end()) return found->second;
    // Reset at each miss, so that changes made through an earlier miss do not show up in the next.
    scratch_ = dtpAttrTreeNode();
    return scratch_;
}

const dtpAttrTreeNode& dtpAttrTreeModel::getNode(const dtpIntPath& key) const {
    static const dtpAttrTreeNode empty;
    auto found = nodes_.find(key);
    return found != nodes_.end() ? found->second : empty;
}

void dtpAttrTreeModel::setRootNode(int32_t childCount) {
    auto found = nodes_.find(rootKey);
    if (found != nodes_.end()) {
        DTP_ERROR_MESSAGE("root node not null when setRootNode called\n");
        unindex(rootKey, found->second.id.id);
    }
    nodes_[rootKey] = dtpAttrTreeNode(dtpAttribID(), u"", dtpAttrTreeNode::kGroup, childCount);
    index(rootKey, u"");
}

bool dtpAttrTreeModel::setNode(const dtpIntPath& key, const dtpAttribID& id, const std::u16string& label, int32_t kind,
                               int32_t childCount) {
    auto found = nodes_.find(key);
    // A node with the same identifier, label and kind keeps its check and enabled states; only its
    // child count can change.
    if (found != nodes_.end() && found->second.id == id && found->second.label == label && found->second.kind == kind) {
        if (childCount == -1 || found->second.childCount == childCount) return false;
        found->second.childCount = childCount;
        return true;
    }
    // Done while the old identifier text is still known; otherwise keysOf would go on giving this
    // key for that text.
    if (found != nodes_.end()) unindex(key, found->second.id.id);
    dtpAttrTreeNode node(id, label, kind, childCount == -1 ? 0 : childCount);
    // A branch ticked before its children were loaded passes the tick on to them; a mixed parent
    // does not.
    if (!key.isRoot() && getNode(key.parent()).checkState == dtpAttrTreeNode::kChecked &&
        hasNode(key.parent()))
        node.checkState = dtpAttrTreeNode::kChecked;
    nodes_[key] = node;
    index(key, id.id);
    return true;
}

bool dtpAttrTreeModel::deleteChild(const dtpIntPath& key) {
    auto found = nodes_.find(key);
    if (found == nodes_.end()) {
        DTP_ERROR_MESSAGE("delete called for invalid key\n");
        return false;
    }
    if (!key.isRoot()) {
        auto parent = nodes_.find(key.parent());
        if (parent != nodes_.end()) --parent->second.childCount;
    }
    // Children go first, in ascending order; the tree is never deeper than its loads allowed.
    const int32_t children = found->second.childCount;
    // The count was copied because each call lowers this node's childCount: with three children, a
    // live count would end the loop after two and leave the third behind.
    for (int32_t i = 0; i < children; ++i)
        if (hasNode(key.child(i))) deleteChild(key.child(i));
    found = nodes_.find(key);
    unindex(key, found->second.id.id);
    nodes_.erase(found);
    return false;
}

// The set is live: creating or deleting nodes while looping over it can change or destroy it, so
// callers load only after their loop. A miss gives a shared empty set and adds nothing to the
// index.
const std::set<dtpIntPath>& dtpAttrTreeModel::keysOf(const std::u16string& idText) const {
    static const std::set<dtpIntPath> none;
    auto found = index_.find(idText);
    return found != index_.end() ? found->second : none;
}

void dtpAttrTreeModel::index(const dtpIntPath& key, const std::u16string& idText) { index_[idText].insert(key); }

void dtpAttrTreeModel::unindex(const dtpIntPath& key, const std::u16string& idText) {
    auto found = index_.find(idText);
    if (found == index_.end()) return;
    found->second.erase(key);
    if (found->second.empty()) index_.erase(found);
}
