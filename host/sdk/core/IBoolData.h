#pragma once
// A flag on a command or other object.

#include "HostIDs.h"
#include "IPMUnknown.h"

class IBoolData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IBOOLDATA.value };
    virtual bool GetBool() const = 0;
    virtual void Set(bool value) = 0;
};
