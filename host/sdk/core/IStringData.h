#pragma once
// A string on a command or other object.

#include "HostIDs.h"
#include "IPMUnknown.h"
#include "PMString.h"

class IStringData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ISTRINGDATA.value };
    virtual PMString GetString() const = 0;
    virtual void Set(const PMString& text) = 0;
};
