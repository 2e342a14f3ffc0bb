#pragma once
// The hierarchy of the update dialog's object-list tree: the update model's template sections, repeat areas and attribute groups.

#include "inVORNUIIntNodeHierarchyAdaptor.h"

class inVORNUIObjectListDBUpdateTreeViewHierarchyAdaptor : public inVORNUIIntNodeHierarchyAdaptor {
public:
    using inVORNUIIntNodeHierarchyAdaptor::inVORNUIIntNodeHierarchyAdaptor;
    int32_t getNodeType() const override;
    int32_t getNumChildren(const dtpIntPath& path) const override;
};
