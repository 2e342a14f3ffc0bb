#pragma once
// The publication tree's expander: a click that opens a node fetches its children from the server
// first (and refreshes the node's row when they changed); the host's expander does the rest.

#include "inVORNUIDelegateEH.h"

class inVORNPublicationTreeViewNodeExpanderEH : public inVORNUIDelegateEH {
public:
    using inVORNUIDelegateEH::inVORNUIDelegateEH;
    bool LButtonDn(IEvent* e) override;
};
