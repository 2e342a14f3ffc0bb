#pragma once
// The session's command processor as plug-ins reach it: they install and remove interceptors.

#include "HostIDs.h"
#include "IPMUnknown.h"

class ICommandInterceptor;

class ICommandProcessor : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ICOMMANDPROCESSOR.value };
    // The interceptor is kept, counted, until it is removed; installing it twice installs it once.
    virtual void InstallInterceptor(ICommandInterceptor* interceptor) = 0;
    virtual void DeinstallInterceptor(ICommandInterceptor* interceptor) = 0;
};
