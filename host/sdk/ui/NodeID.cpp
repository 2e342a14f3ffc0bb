// The order of node IDs.
#include "NodeID.h"

int32_t NodeID::Compare(const NodeID& other) const {
    if (!node_ || !other.node_) return int32_t(node_ != nullptr) - int32_t(other.node_ != nullptr);
    NodeType mine = node_->GetNodeType(), theirs = other.node_->GetNodeType();
    if (mine != theirs) return mine < theirs ? -1 : 1;
    int32_t order = node_->Compare(other.node_.get());
    // Only the sign of the class's own answer is kept: a Compare that returns -7 gives 0 - 1 = -1.
    return (order > 0) - (order < 0);
}
