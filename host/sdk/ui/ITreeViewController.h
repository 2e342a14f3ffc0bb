#pragma once
// The selection of a tree view, in the order nodes were selected. A call that changes it sends
// kTreeSelectionChangedMessage once on the tree's subject (when asked to notify); a call that
// changes nothing sends nothing.

#include "IPMUnknown.h"
#include "NodeID.h"
#include "TreeViewIDs.h"

#include <vector>

using NodeIDList = std::vector<NodeID>;

class ITreeViewController : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ITREEVIEWCONTROLLER.value };
    virtual void GetSelectedItems(NodeIDList& selected) const = 0;
    virtual bool IsSelected(const NodeID& node) const = 0;
    // Adds the node to the selection.
    virtual void Select(const NodeID& node, bool invalidate = true, bool notify = true) = 0;
    virtual void Deselect(const NodeID& node, bool invalidate = true, bool notify = true) = 0;
    virtual void DeselectAll(bool invalidate = true, bool notify = true) = 0;
};
