#pragma once
// The hierarchy adapter of a composite tree: the tree type and child counts come from the composite
// on the tree widget's boss; everything else from paths.

#include "inVORNUIIntNodeHierarchyAdaptor.h"

class inVORNUITreeViewHierarchyAdapterBridge : public inVORNUIIntNodeHierarchyAdaptor {
public:
    using inVORNUIIntNodeHierarchyAdaptor::inVORNUIIntNodeHierarchyAdaptor;
    // 0 (reported) without a composite.
    int32_t getNodeType() const override;
    int32_t getNumChildren(const dtpIntPath& path) const override;
};
