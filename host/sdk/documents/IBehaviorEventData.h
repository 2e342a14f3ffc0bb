#pragma once
// The data of the adopt command: the event the adopted behaviours run on, and their class.

#include "ButtonIDs.h"
#include "IPMUnknown.h"

class IBehaviorEventData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IBEHAVIOREVENTDATA.value };
    virtual int32_t GetEvent() const = 0;
    virtual ClassID GetBehaviorClass() const = 0;
    virtual void Set(int32_t event, ClassID behaviorClass) = 0;
};
