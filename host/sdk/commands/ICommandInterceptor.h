#pragma once
// Sees every command before the host processes or schedules it, once installed with the session's
// command processor; it may take a command over (handled), so that the host does not run it.

#include "HostIDs.h"
#include "IPMUnknown.h"

class ICommand;

class ICommandInterceptor : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ICOMMANDINTERCEPTOR.value };
    enum InterceptResult : int32_t { kCmdNotHandled = 0, kCmdHandled = 1 };
    virtual InterceptResult InterceptProcessCommand(ICommand* cmd) = 0;
    virtual InterceptResult InterceptScheduleCommand(ICommand* cmd) = 0;
};
