#pragma once
// An idle task: a body the host's loop runs on the main thread once the task is due. The host's
// idle flags go with it; negative flags (the stop bit) mean the host is stopping and the body
// should return.

#include "ActionIDs.h"
#include "IPMUnknown.h"

class IIdleTask : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IIDLETASK.value };
    // The host's idle flags. The user is busy while any of the first three is set.
    enum IdleFlags : uint32_t {
        kMouseButtonDown = 0x04,
        kKeyDown = 0x08,
        kModalState = 0x10,
        kHostStopping = 0x80000000,  // the sign bit: negative flags
    };
    virtual void RunThread(uint32_t flags) = 0;
    virtual const char* TaskName() const = 0;
};
