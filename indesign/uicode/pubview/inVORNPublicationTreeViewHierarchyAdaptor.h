#pragma once
// The publication tree's nodes: display paths answered from the publication tree controller under
// the tree's display mode; opening a node fetches its children from the server.

#include "inVORNUIIntNodeHierarchyAdaptor.h"

class inVORNPublicationTreeViewHierarchyAdaptor : public inVORNUIIntNodeHierarchyAdaptor {
public:
    explicit inVORNPublicationTreeViewHierarchyAdaptor(Boss* boss) : inVORNUIIntNodeHierarchyAdaptor(boss) {}

    // The model's root is fetched first when the session is connected.
    NodeID_rv GetRootNode() const override;
    // The host's invalid node for n outside the node's shown children.
    NodeID_rv GetNthChild(const NodeID& node, const int32_t& nth) const override;
    int32_t GetChildIndex(const NodeID& parent, const NodeID& child) const override;
    // Fetches the node's children anew; whether they changed.
    bool loadChildren(const NodeID& node) override { return nodeExpanded(node); }
    bool nodeExpanded(const NodeID& node);
    int32_t getNodeType() const override;
    int32_t getNumChildren(const dtpIntPath& path) const override;

    // The display mode of the tree on the boss (0 without it).
    static int32_t displayMode(const IPMUnknown* tree);
};
