#pragma once
// Present on the session only in the server edition of the host.

#include "HostIDs.h"
#include "IPMUnknown.h"

class IServerSessionService : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ISERVERSESSIONSERVICE.value };
    virtual void SetActive(bool active) = 0;
    virtual bool IsActive() const = 0;
};
