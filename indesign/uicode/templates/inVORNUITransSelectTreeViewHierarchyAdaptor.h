#pragma once
// The hierarchy of the transformation select dialog's tree: two groups under the root, the
// target row's specific transformations under group 0 and its generic ones under group 1.

#include "inVORNUIIntNodeHierarchyAdaptor.h"

class inVORNUITransSelectTreeViewHierarchyAdaptor : public inVORNUIIntNodeHierarchyAdaptor {
public:
    using inVORNUIIntNodeHierarchyAdaptor::inVORNUIIntNodeHierarchyAdaptor;
    int32_t getNodeType() const override;
    // The groups have no children while no row is the dialog's target.
    int32_t getNumChildren(const dtpIntPath& path) const override;
};
