#pragma once
// The host session: the application and its workspace.

#include "HostIDs.h"
#include "IPMUnknown.h"

class IWorkspace;
class IApplication;
class ICommandProcessor;

class ISession : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ISESSION.value };
    // Counted; null when there is none.
    virtual IWorkspace* QueryWorkspace() const = 0;
    virtual IApplication* QueryApplication() const = 0;
    virtual ICommandProcessor* QueryCommandProcessor() const = 0;
    // The number of this host instance when several run side by side; -1 when none was given.
    virtual int32_t GetInstanceNumber() const = 0;
};
