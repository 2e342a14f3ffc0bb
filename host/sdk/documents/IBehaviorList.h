#pragma once
// The behaviours of a button (or of an item inside it), in the order they run, and those the
// behaviour command made that wait for the adopt command to take them in.

#include "ButtonIDs.h"
#include "IPMUnknown.h"

#include <vector>

class IBehaviorList : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IBEHAVIORLIST.value };
    virtual const std::vector<UID>& GetBehaviors() const = 0;
    virtual void AddBehavior(UID behavior) = 0;
    virtual const std::vector<UID>& GetPending() const = 0;
    virtual void AddPending(UID behavior) = 0;
    // Appends the pending behaviours to the list, in the order they were made.
    virtual void AdoptPending() = 0;
    // Empties both lists (for a copy, whose lists name the source's behaviours).
    virtual void Clear() = 0;
};
