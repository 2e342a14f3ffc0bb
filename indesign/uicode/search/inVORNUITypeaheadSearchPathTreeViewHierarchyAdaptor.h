#pragma once
// The hierarchy of the type-ahead search's path list: a root with one row per path of the search state.

#include "inVORNUIIntNodeHierarchyAdaptor.h"

class inVORNUITypeaheadSearchPathTreeViewHierarchyAdaptor : public inVORNUIIntNodeHierarchyAdaptor {
public:
    using inVORNUIIntNodeHierarchyAdaptor::inVORNUIIntNodeHierarchyAdaptor;
    int32_t getNodeType() const override;
    int32_t getNumChildren(const dtpIntPath& path) const override;
};
