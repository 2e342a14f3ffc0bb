#pragma once
// The hierarchy of the object tree: the nodes of dtpTreeModel, whose kinds of children shown follow
// the tree widget's options and the application settings. Node IDs carry the model's paths; shown
// indexes are mapped to stored ones and back.

#include "dtpTreeController.h"
#include "inVORNUIIntNodeHierarchyAdaptor.h"

#include <optional>

class inVORNTreeviewHierarchyAdaptor : public inVORNUIIntNodeHierarchyAdaptor {
public:
    using inVORNUIIntNodeHierarchyAdaptor::inVORNUIIntNodeHierarchyAdaptor;

    // Loads the root first.
    NodeID_rv GetRootNode() const override;
    NodeID_rv GetNthChild(const NodeID& node, const int32_t& nth) const override;
    int32_t GetChildIndex(const NodeID& parent, const NodeID& child) const override;
    bool loadChildren(const NodeID& node) override;
    // The UID of the tree widget: each object tree has a tree type of its own.
    int32_t getNodeType() const override;
    int32_t getNumChildren(const dtpIntPath& path) const override;

    // What the tree on the object's boss shows: the settings' display when its options show
    // details, else objects only; none (reported "treeOptions") without the options.
    static std::optional<dtpTreeController::Display> displayOf(const IPMUnknown* tree);
};
