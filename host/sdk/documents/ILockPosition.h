#pragma once
// Whether a page item is locked in position (it may still change otherwise).

#include "IPMUnknown.h"
#include "PageItemIDs.h"

class ILockPosition : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ILOCKPOSITION.value };
    virtual bool IsLocked() const = 0;
    virtual void SetLocked(bool locked) = 0;
};
