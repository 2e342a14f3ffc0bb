// The task tree's node store.
#include "dtpTaskTreeModel.h"

#include "dtpLog.h"

dtpTaskTreeModel& dtpTaskTreeModel::getInstance() {
    static dtpTaskTreeModel model;
    return model;
}

void dtpTaskTreeModel::setRootNode() {
    if (hasNode(rootPath_)) DTP_ERROR_MESSAGE("root node not null when setRootNode called\n");
    // The new root starts with a child count of 0, so the next addChild under it gives {0}.
    nodes_[rootPath_] = dtpTaskTreeNode();
}

dtpIntPath dtpTaskTreeModel::addChild(const dtpIntPath& parent, const dtpTaskTreeNode& node) {
    dtpTaskTreeNode* stored = findNode(parent);
    if (stored == nullptr) {
        DTP_ERROR_MESSAGE("dtpTaskTreeModel::addChild - parent not found\n");
        return {};
    }
    // The count doubles as the next free index: a parent with 2 children stores the new one at
    // index 2. Nodes are never removed singly, so the indices have no gaps.
    const dtpIntPath child = parent.child(stored->childCount++);
    nodes_[child] = node;
    return child;
}

dtpTaskTreeNode dtpTaskTreeModel::getNode(const dtpIntPath& path) const {
    const auto found = nodes_.find(path);
    return found == nodes_.end() ? dtpTaskTreeNode() : found->second;
}

// The pointer survives later addChild calls, since a std::map does not move its elements, but not
// clear().
dtpTaskTreeNode* dtpTaskTreeModel::findNode(const dtpIntPath& path) {
    const auto found = nodes_.find(path);
    return found == nodes_.end() ? nullptr : &found->second;
}
