#pragma once
// The task panel's tree: the root, one node per publication group and the tasks below them, read
// from the task tree controller's model, which fetches the list when the tree asks for its root.

#include "inVORNUIIntNodeHierarchyAdaptor.h"

class inVORNTaskTreeHierarchyAdaptor : public inVORNUIIntNodeHierarchyAdaptor {
public:
    using inVORNUIIntNodeHierarchyAdaptor::inVORNUIIntNodeHierarchyAdaptor;
    // The list is fetched first when it is stale, and the model given its root.
    NodeID_rv GetRootNode() const override;
    int32_t getNodeType() const override;
    int32_t getNumChildren(const dtpIntPath& path) const override;
};
