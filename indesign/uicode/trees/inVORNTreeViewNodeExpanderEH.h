#pragma once
// The click on an object-tree node's expander: a node about to open loads its children from the
// server first, and the tree redraws it; the click then opens or closes the node as usual.

#include "inVORNUIDelegateEH.h"

class inVORNTreeViewNodeExpanderEH : public inVORNUIDelegateEH {
public:
    using inVORNUIDelegateEH::inVORNUIDelegateEH;
    bool LButtonDn(IEvent* e) override;
};
