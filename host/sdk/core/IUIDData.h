#pragma once
// A reference to a persistent object on a command or other object.

#include "HostIDs.h"
#include "IPMUnknown.h"
#include "UIDRef.h"

class IUIDData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IUIDDATA.value };
    virtual UIDRef GetRef() const = 0;
    virtual void Set(const UIDRef& ref) = 0;
};
