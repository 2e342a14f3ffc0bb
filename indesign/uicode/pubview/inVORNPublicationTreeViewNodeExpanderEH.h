#pragma once
// The publication tree's expander: a click that opens a node fetches its children from the server
// first (and refreshes the node's row when they changed); the host's expander does the rest.

#include "inVORNUINodeExpanderEH.h"

class inVORNPublicationTreeViewNodeExpanderEH : public inVORNUINodeExpanderEH {
public:
    using inVORNUINodeExpanderEH::inVORNUINodeExpanderEH;

protected:
    bool loadChildren(ITreeViewHierarchyAdapter* adaptor, const NodeID& node) override;
};
