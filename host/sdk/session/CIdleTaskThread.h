#pragma once
// The base of an idle task whose body gives control back to the host while it runs:
//
//   void RunThread(uint32_t flags) override {
//       while (static_cast<int32_t>(flags) >= 0) {
//           work();
//           flags = YieldToEventLoop(30000);   // the loop goes on for 30 s, then the body does
//       }
//   }

#include "CPMUnknown.h"
#include "IIdleTask.h"

class CIdleTaskThread : public CPMUnknown<IIdleTask> {
public:
    // A wait that lasts until the host's flags change.
    static constexpr uint32_t kWaitForFlagsChange = 0xFFFFFFFE;

    CIdleTaskThread(Boss* boss, const char* name) : CPMUnknown<IIdleTask>(boss), name_(name) {}
    const char* TaskName() const override { return name_; }
    // With the session's idle-task manager.
    void InstallTask(uint32_t delay);
    void UninstallTask();
    // Inside the body: the host's loop runs until the wait (milliseconds) is over or the flags
    // change; the flags then. Outside a body: one round of the loop, never waiting.
    uint32_t YieldToEventLoop(uint32_t wait);

private:
    const char* name_;
};
