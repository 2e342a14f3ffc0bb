#pragma once
// The hierarchy of a list tree in a dialog: a root with the controller's rows as its children, each
// node of the controller's row widget number as tree type.

#include "inVORNUIIntNodeHierarchyAdaptor.h"

class inVORNUIDialogListTreeViewHierarchyAdaptor : public inVORNUIIntNodeHierarchyAdaptor {
public:
    using inVORNUIIntNodeHierarchyAdaptor::inVORNUIIntNodeHierarchyAdaptor;
    // No node (reported) without a list dialog controller.
    NodeID_rv GetRootNode() const override;
    int32_t getNodeType() const override;
    int32_t getNumChildren(const dtpIntPath& path) const override;
};
