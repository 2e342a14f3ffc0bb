#pragma once
// The click on an object-tree or attribute-tree node's expander: a node about to open loads its children from the
// server first, and the tree redraws it; the click then opens or closes the node as usual.

#include "inVORNUINodeExpanderEH.h"

class inVORNTreeViewNodeExpanderEH : public inVORNUINodeExpanderEH {
public:
    using inVORNUINodeExpanderEH::inVORNUINodeExpanderEH;

protected:
    bool loadChildren(ITreeViewHierarchyAdapter* adaptor, const NodeID& node) override;
};
