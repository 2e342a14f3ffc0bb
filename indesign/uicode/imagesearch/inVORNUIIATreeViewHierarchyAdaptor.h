#pragma once
// The image search panel's attribute list as a tree: a root with one child per string of the
// list's string-list data.

#include "inVORNUIIntNodeHierarchyAdaptor.h"

class inVORNUIIATreeViewHierarchyAdaptor : public inVORNUIIntNodeHierarchyAdaptor {
public:
    using inVORNUIIntNodeHierarchyAdaptor::inVORNUIIntNodeHierarchyAdaptor;
    int32_t getNodeType() const override;
    // The strings under the root, none under a row; 0 (reported) without the string-list data.
    int32_t getNumChildren(const dtpIntPath& path) const override;
};
