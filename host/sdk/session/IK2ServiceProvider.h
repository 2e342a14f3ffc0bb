#pragma once
// Announces the services a boss provides.

#include "HostIDs.h"
#include "IPMUnknown.h"
#include "PMString.h"

#include <vector>

class IK2ServiceProvider : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IK2SERVICEPROVIDER.value };
    virtual void GetName(PMString* name) = 0;
    virtual ServiceID GetServiceID() = 0;
    virtual bool IsDefaultServiceProvider() = 0;
    virtual bool GetInstantiationPolicy() = 0;
    // When true the host asks GetServiceIDs instead of GetServiceID.
    virtual bool HasMultipleIDs() const = 0;
    virtual void GetServiceIDs(std::vector<ServiceID>& serviceIDs) = 0;
};
