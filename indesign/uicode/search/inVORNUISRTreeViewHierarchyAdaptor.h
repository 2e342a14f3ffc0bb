#pragma once
// The hierarchy of the search results list: a root with one child per entry of the search state.

#include "inVORNUIIntNodeHierarchyAdaptor.h"

class inVORNUISRTreeViewHierarchyAdaptor : public inVORNUIIntNodeHierarchyAdaptor {
public:
    using inVORNUIIntNodeHierarchyAdaptor::inVORNUIIntNodeHierarchyAdaptor;
    int32_t getNodeType() const override;
    int32_t getNumChildren(const dtpIntPath& path) const override;
};
