#pragma once
// The task detail dialog's variable list: a flat list of the current task's visible variables.

#include "inVORNUIIntNodeHierarchyAdaptor.h"

class inVORNUITDTreeViewHierarchyAdapter : public inVORNUIIntNodeHierarchyAdaptor {
public:
    using inVORNUIIntNodeHierarchyAdaptor::inVORNUIIntNodeHierarchyAdaptor;
    int32_t getNodeType() const override;
    // The visible variables under the root, none under a row.
    int32_t getNumChildren(const dtpIntPath& path) const override;
};
