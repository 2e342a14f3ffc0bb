#pragma once
// A number on a command or other object.

#include "HostIDs.h"
#include "IPMUnknown.h"

class IIntData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IINTDATA.value };
    virtual int32_t GetInt() const = 0;
    virtual void Set(int32_t value) = 0;
};
