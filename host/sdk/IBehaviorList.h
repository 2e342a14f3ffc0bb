#pragma once
// The behaviours of a button (or of an item inside it), in the order they run.

#include "ButtonIDs.h"
#include "IPMUnknown.h"

#include <vector>

class IBehaviorList : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IBEHAVIORLIST.value };
    virtual const std::vector<UID>& GetBehaviors() const = 0;
    virtual void AddBehavior(UID behavior) = 0;
};
