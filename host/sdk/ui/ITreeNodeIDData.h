#pragma once
// The node a node widget shows, set by the host before the widget manager fills the widget.

#include "IPMUnknown.h"
#include "NodeID.h"
#include "TreeViewIDs.h"

class ITreeNodeIDData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ITREENODEIDDATA.value };
    virtual const NodeID& Get() const = 0;
    virtual void Set(const NodeID& node) = 0;
};
