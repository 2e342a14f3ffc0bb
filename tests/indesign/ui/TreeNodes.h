#pragma once
// The plug-in's tree nodes in tests: the node identifier of a view's row by its path, and the path
// of a node identifier, each holding the node identifier it reads while it reads it.

#include "ITreeViewHierarchyAdapter.h"
#include "inVORNUIIntNodeID.h"

// The node at the path, in the tree type of the view's root.
inline NodeID treeNodeAt(const ITreeViewHierarchyAdapter& adaptor, const dtpIntPath& path) {
    const NodeID root = adaptor.GetRootNode();
    const inVORNUIIntNodePtr ours(root);
    return inVORNUIIntNodeID::create(path, ours ? ours->getTreeType() : 0);
}

// A copy of the node's path; empty for a node of another class.
inline dtpIntPath treePathOf(const NodeID& node) {
    const inVORNUIIntNodePtr ours(node);
    return ours ? ours->getPath() : dtpIntPath();
}
