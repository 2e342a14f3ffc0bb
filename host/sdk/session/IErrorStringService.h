#pragma once
// Gives the user-visible text of a library's error codes.

#include "HostIDs.h"
#include "IPMUnknown.h"
#include "PMString.h"

class IErrorStringService : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IERRORSTRINGSERVICE.value };
    virtual bool HasUserErrorString(ErrorCode code) = 0;
    virtual PMString GetUserErrorString(ErrorCode code, IPMUnknown* context = nullptr) = 0;
};
