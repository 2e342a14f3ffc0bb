#pragma once
// The hierarchy of the write results: six groups at the top, one per result code, each shown even
// when empty, with their results below.

#include "inVORNUIIntNodeHierarchyAdaptor.h"

class inVORNUIMWRTreeViewHierarchyAdaptor : public inVORNUIIntNodeHierarchyAdaptor {
public:
    using inVORNUIIntNodeHierarchyAdaptor::inVORNUIIntNodeHierarchyAdaptor;
    int32_t getNodeType() const override;
    int32_t getNumChildren(const dtpIntPath& path) const override;
};
