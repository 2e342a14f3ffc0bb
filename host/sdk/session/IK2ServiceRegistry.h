#pragma once
// The session's registry of service providers, in registry order.

#include "IK2ServiceProvider.h"
#include "ImportPreviewIDs.h"

class IK2ServiceRegistry : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IK2SERVICEREGISTRY.value };
    virtual int32_t GetServiceProviderCount(ServiceID service) const = 0;
    // Counted; null outside 0 .. count - 1.
    virtual IK2ServiceProvider* QueryNthServiceProvider(ServiceID service, int32_t nth) const = 0;
};
