#pragma once
// The hierarchy of the task filter dialog's list: a flat list with one row per stage of the
// filter's working rows (row i at the path [i]).

#include "inVORNUIIntNodeHierarchyAdaptor.h"

class inVORNUITaskFilterTreeViewHierarchyAdaptor : public inVORNUIIntNodeHierarchyAdaptor {
public:
    using inVORNUIIntNodeHierarchyAdaptor::inVORNUIIntNodeHierarchyAdaptor;
    int32_t getNodeType() const override;
    int32_t getNumChildren(const dtpIntPath& path) const override;
};
