// The plug-in's hierarchy adaptor base: roots, parents and children from node paths.
#include "inVORNUIIntNodeHierarchyAdaptor.h"

#include "inVORNUIIntNodeID.h"

// Derives a tree's shape from index paths alone: going up drops the last index, going down appends
// one, and the tree type is handed on unchanged. The queries about a given node first turn the
// host's NodeID into the plug-in's own node, and a null there is answered with an invalid ID, zero
// or -1.
NodeID_rv inVORNUIIntNodeHierarchyAdaptor::GetRootNode() const {
    return inVORNUIIntNodeID::create(dtpIntPath(), getNodeType());
}

NodeID_rv inVORNUIIntNodeHierarchyAdaptor::GetParentNode(const NodeID& node) const {
    inVORNUIIntNodePtr ours(node);
    if (!ours || ours->getPath().isRoot()) return kInvalidNodeID;
    return inVORNUIIntNodeID::create(ours->getPath().parent(), ours->getTreeType());
}

int32_t inVORNUIIntNodeHierarchyAdaptor::GetNumChildren(const NodeID& node) const {
    inVORNUIIntNodePtr ours(node);
    return ours ? getNumChildren(ours->getPath()) : 0;
}

NodeID_rv inVORNUIIntNodeHierarchyAdaptor::GetNthChild(const NodeID& node, const int32_t& nth) const {
    inVORNUIIntNodePtr ours(node);
    if (!ours || nth < 0) return kInvalidNodeID;
    return inVORNUIIntNodeID::create(ours->getPath().child(nth), ours->getTreeType());
}

int32_t inVORNUIIntNodeHierarchyAdaptor::GetChildIndex(const NodeID& parent, const NodeID& child) const {
    inVORNUIIntNodePtr up(parent), down(child);
    // With parent path 2 and child path 2, 5 the lengths are 1 and 2, so the answer is 5.
    if (!up || !down || down->getPath().size() != up->getPath().size() + 1) return -1;
    return down->getPath().last();
}
