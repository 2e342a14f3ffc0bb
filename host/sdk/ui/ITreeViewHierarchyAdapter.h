#pragma once
// A plug-in's answer to which nodes a tree has: its root, the way up and the children of a node.

#include "IPMUnknown.h"
#include "NodeID.h"
#include "TreeViewIDs.h"

class ITreeViewHierarchyAdapter : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ITREEVIEWHIERARCHYADAPTER.value };
    // The invalid node ID for an empty tree.
    virtual NodeID_rv GetRootNode() const = 0;
    // The invalid node ID for the root.
    virtual NodeID_rv GetParentNode(const NodeID& node) const = 0;
    virtual int32_t GetNumChildren(const NodeID& node) const = 0;
    // The invalid node ID outside 0 .. count - 1.
    virtual NodeID_rv GetNthChild(const NodeID& node, const int32_t& nth) const = 0;
    // -1 when the child is not one of the parent's.
    virtual int32_t GetChildIndex(const NodeID& parent, const NodeID& child) const = 0;
};
