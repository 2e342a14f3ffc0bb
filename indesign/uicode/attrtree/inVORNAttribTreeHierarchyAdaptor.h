#pragma once
// The attribute tree's nodes: paths of the shown (filtered) tree, turned into the model's keys by
// the attribute tree filter of the tree's all-groups option; opening a node loads its children
// from the server.

#include "inVORNUIIntNodeHierarchyAdaptor.h"

class dtpAttrTreeFilter;
class IPMUnknown;

class inVORNAttribTreeHierarchyAdaptor : public inVORNUIIntNodeHierarchyAdaptor {
public:
    explicit inVORNAttribTreeHierarchyAdaptor(Boss* boss) : inVORNUIIntNodeHierarchyAdaptor(boss) {}

    // Builds the tree's root and branches first when the session is connected.
    NodeID_rv GetRootNode() const override;
    bool loadChildren(const NodeID& node) override { return nodeExpanded(node); }
    // Loads the node's children; true when they were loaded. An update options dialog around the
    // tree then shows its new selection summary.
    bool nodeExpanded(const NodeID& node);
    int32_t getNodeType() const override;
    // 0 for a path the filter has no node for.
    int32_t getNumChildren(const dtpIntPath& path) const override;

    // The filter of the tree on that boss: all groups as its options say (off without them).
    static dtpAttrTreeFilter filterOf(const IPMUnknown* tree);
};
