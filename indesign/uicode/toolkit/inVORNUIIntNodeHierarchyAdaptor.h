#pragma once
// The base of every hierarchy adaptor of the plug-in: answers the tree view's questions from node
// paths alone and leaves the tree type and the child count under a path to the concrete tree.

#include "CPMUnknown.h"
#include "ITreeViewHierarchyAdapter.h"
#include "dtpIntPath.h"

class inVORNUIIntNodeHierarchyAdaptor : public CPMUnknown<ITreeViewHierarchyAdapter> {
public:
    explicit inVORNUIIntNodeHierarchyAdaptor(Boss* boss) : CPMUnknown<ITreeViewHierarchyAdapter>(boss) {}

    NodeID_rv GetRootNode() const override;
    NodeID_rv GetParentNode(const NodeID& node) const override;
    int32_t GetNumChildren(const NodeID& node) const override;
    NodeID_rv GetNthChild(const NodeID& node, const int32_t& nth) const override;
    // The child's last index when its path is one longer than the parent's (the prefix is not
    // compared), else -1.
    int32_t GetChildIndex(const NodeID& parent, const NodeID& child) const override;
    NodeID_rv GetGenericNodeID() const { return GetRootNode(); }

    // A chance to fetch a node's children before it opens; whether they changed.
    virtual bool loadChildren(const NodeID& node) { return false; }
    virtual int32_t getNodeType() const = 0;
    virtual int32_t getNumChildren(const dtpIntPath& path) const = 0;
};
