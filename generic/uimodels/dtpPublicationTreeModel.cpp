// The publication tree's node store: nodes by path, subtree deletion and the kind tests.
#include "dtpPublicationTreeModel.h"

#include "dtpLog.h"
#include "dtpPublicationTreeDialogParams.h"
#include "dtpUIDBInterface.h"

namespace {
constexpr char kPublicationTreeCategory[] = "dtpTreeModel";
}

dtpPublicationTreeModel& dtpPublicationTreeModel::publicationViewTree() {
    static dtpPublicationTreeModel model;
    return model;
}

dtpPublicationTreeModel& dtpPublicationTreeModel::versionTree() {
    static dtpPublicationTreeModel model;
    return model;
}

dtpPublicationTreeModel& dtpPublicationTreeModel::getInstance() {
    // The flag is read at each call, so a reference obtained before the dialog parameters change
    // still refers to the tree chosen then.
    return dtpPublicationTreeDialogParams::get().versionTree ? versionTree() : publicationViewTree();
}

bool dtpPublicationTreeModel::isValid(const dtpIntPath& path) const {
    if (nodes_.empty()) {
        DTP_LOG_CATEGORY(dtpLog::kDebug, kPublicationTreeCategory, "Path %s invalid - tree is empty\n",
                         path.toString().c_str());
        return false;
    }
    return nodes_.count(path) != 0;
}

// An unknown path throws std::out_of_range instead of creating a node. Map references survive
// insertions and the erasure of other nodes, so the result holds until this node itself is
// deleted.
dtpPublicationTreeNode& dtpPublicationTreeModel::getNode(const dtpIntPath& path) { return nodes_.at(path); }

const dtpPublicationTreeNode& dtpPublicationTreeModel::getNode(const dtpIntPath& path) const {
    return nodes_.at(path);
}

void dtpPublicationTreeModel::setNode(const dtpIntPath& path, const dtpPublicationTreeNode& node) {
    nodes_[path] = node;
}

// The root gets an empty object reference and starts with its children unfetched, so canExpand
// allows it even for a count of 0. Nodes already stored below an old root are not removed here.
void dtpPublicationTreeModel::setRootNode(int32_t childCount) {
    if (nodes_.count(rootPath_)) DTP_ERROR_MESSAGE("root node not null when setRootNode called\n");
    nodes_[rootPath_] = dtpPublicationTreeNode(dtpVORNObjectRef(), u"", u"", false, dtpObjectDetail(), childCount);
}

void dtpPublicationTreeModel::deleteDescendants(const dtpIntPath& path) {
    // A node's descendants follow it in path order, before its next sibling: one run, no recursion.
    auto it = nodes_.upper_bound(path);
    while (it != nodes_.end() && it->first.startsWith(path)) it = nodes_.erase(it);
}

void dtpPublicationTreeModel::deleteChild(const dtpIntPath& path) {
    const auto found = nodes_.find(path);
    if (found == nodes_.end()) {
        DTP_ERROR_MESSAGE("delete called for invalid key\n");
        return;
    }
    deleteDescendants(path);
    nodes_.erase(path);
    if (path.isRoot()) return;
    // The parent is looked up rather than taken with getNode, because it may not be stored. The
    // root has returned above, having no parent to adjust.
    if (const auto parent = nodes_.find(path.parent()); parent != nodes_.end()) --parent->second.childCount;
}

bool dtpPublicationTreeModel::isPublication(const dtpIntPath& path) const {
    const auto found = nodes_.find(path);
    return found != nodes_.end() && found->second.objectRef.objectTypeID == u"Publication";
}

bool dtpPublicationTreeModel::isVersion(const dtpIntPath& path) const {
    const auto found = nodes_.find(path);
    return found != nodes_.end() &&
           dtpUIDBInterface::getObjectTypeKind(found->second.objectRef.objectTypeID) == kVersionKind;
}

// Decided by the object reference's type, compared with that of a freshly made planned-page
// reference. The node's plannedPage flag, which canExpand uses, is not consulted.
bool dtpPublicationTreeModel::isPlannedPageObject(const dtpIntPath& path) const {
    const auto found = nodes_.find(path);
    return found != nodes_.end() &&
           found->second.objectRef.objectTypeID == dtpVORNObjectRef::Factory::createPlannedPageRef(u"").objectTypeID;
}

bool dtpPublicationTreeModel::isRoot(const dtpIntPath& path) const {
    return path == rootPath_ && nodes_.count(rootPath_) != 0;
}

int32_t dtpPublicationTreeModel::countVersionChildren(const dtpIntPath& path) const {
    const auto found = nodes_.find(path);
    if (found == nodes_.end()) return 0;
    int32_t versions = 0;
    // Children are addressed by index from 0 to childCount - 1. One that is not stored counts as
    // no version: with a count of 3 and only children 0 and 2 stored, both versions, the result is
    // 2.
    for (int32_t index = 0; index < found->second.childCount; ++index)
        if (isVersion(path.child(index))) ++versions;
    return versions;
}

bool dtpPublicationTreeModel::canExpand(const dtpIntPath& path, int32_t variant) const {
    const auto found = nodes_.find(path);
    if (found == nodes_.end()) return false;
    if (variant == kPublicationsAreLeaves && isPublication(path)) return false;
    if (variant == kPublicationsShowVersions && isVersion(path)) return false;
    const dtpPublicationTreeNode& node = found->second;
    // A node whose children were not fetched yet counts as expandable even with a child count of
    // 0, since that count is not final. After the fetch the count decides. A planned page never
    // expands, whatever the variant.
    return !node.plannedPage && (!node.childrenFetched || node.childCount > 0);
}
