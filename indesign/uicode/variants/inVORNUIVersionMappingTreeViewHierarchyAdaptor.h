#pragma once
// The hierarchy of the version mapping dialog's list: one row per entry of the version mapping
// (row i at the path [i], in the mapping's order), none below.

#include "inVORNUIIntNodeHierarchyAdaptor.h"

class inVORNUIVersionMappingTreeViewHierarchyAdaptor : public inVORNUIIntNodeHierarchyAdaptor {
public:
    using inVORNUIIntNodeHierarchyAdaptor::inVORNUIIntNodeHierarchyAdaptor;
    int32_t getNodeType() const override;
    int32_t getNumChildren(const dtpIntPath& path) const override;
};
