#pragma once
// The hierarchy of the update dialog's update tree: the update model's rows, counting only the children the filter keeps.

#include "inVORNUIIntNodeHierarchyAdaptor.h"

class inVORNUIDBUpdateTreeViewHierarchyAdaptor : public inVORNUIIntNodeHierarchyAdaptor {
public:
    using inVORNUIIntNodeHierarchyAdaptor::inVORNUIIntNodeHierarchyAdaptor;
    int32_t getNodeType() const override;
    int32_t getNumChildren(const dtpIntPath& path) const override;
};
