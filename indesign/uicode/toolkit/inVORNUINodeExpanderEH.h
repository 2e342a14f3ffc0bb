#pragma once
// The base of our tree expanders: a click that opens a node first lets the tree fetch the node's
// children (`loadChildren`), and the tree redraws the node's row when they changed; the host's
// expander then opens or closes the node as usual. An open node closes without asking the server.

#include "NodeID.h"
#include "inVORNUIDelegateEH.h"

class ITreeViewHierarchyAdapter;

class inVORNUINodeExpanderEH : public inVORNUIDelegateEH {
public:
    using inVORNUIDelegateEH::inVORNUIDelegateEH;
    bool LButtonDn(IEvent* e) override;

protected:
    // Fetches the node's children through the tree's adaptor; true when they changed.
    virtual bool loadChildren(ITreeViewHierarchyAdapter* adaptor, const NodeID& node) = 0;
};
