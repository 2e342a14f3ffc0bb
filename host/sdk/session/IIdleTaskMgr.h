#pragma once
// The session's idle-task manager: installs tasks to run after a delay and lets a running body
// yield to the host's loop.

#include "IIdleTask.h"

class IIdleTaskMgr : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IIDLETASKMGR.value };
    // Runs the task once, delay milliseconds from now on the host clock; installing an installed
    // (or running) task moves its next run.
    virtual void InstallTask(IIdleTask* task, uint32_t delay) = 0;
    virtual void UninstallTask(IIdleTask* task) = 0;
    // See EventLoop::Yield.
    virtual uint32_t YieldToEventLoop(IIdleTask* task, uint32_t wait) = 0;
};
