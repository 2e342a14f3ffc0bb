#pragma once
// Called once when the host starts and once when it quits.

#include "HostIDs.h"
#include "IPMUnknown.h"

class IStartupShutdownService : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ISTARTUPSHUTDOWN.value };
    virtual void Startup() = 0;
    virtual void Shutdown() = 0;
};
