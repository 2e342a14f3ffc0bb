#pragma once
// The host program's loop over a UI flow: after start-up the host runs rounds (EventLoop), and each
// round takes the flow's next step; the job is the step at the flow's job line (or after its last
// line). A modal dialog opened without waiting takes the flow's answers queued for it in the next
// round and is cancelled, unanswered, when the job comes (quietly when there is no flow). The loop
// ends when the flow does, or when a step or the job fails. A watchdog ends the
// process when the flow runs over its time limit, so that a task body that never yields cannot
// hang a run; another when the loop runs past the job's deadline (--timeout) and its grace.
//
//   HostLoop loop(flow, [&] { return runJob() == kExitSuccess; });
//   HostLoop::StartWatchdog(flow.TimeLimitSeconds());
//   bool ok = loop.Run();   // false once a step or the job failed

#include "EventLoop.h"
#include "UIFlow.h"

#include <chrono>
#include <functional>
#include <string>

class HostLoop : public LoopDriver {
public:
    // What the watchdog writes before it ends the process with exit status 1.
    static constexpr const char* kWatchdogError = "vornhost: watchdog: the flow ran over its time limit\n";

    HostLoop(UIFlow& flow, std::function<bool()> job) : flow_(flow), job_(std::move(job)) {}
    // Runs the rounds with the running host's loop; true when every step and the job succeeded.
    bool Run();
    Step Next() override;

    // Ends the process (kWatchdogError, exit status 1) once that many seconds have passed.
    static void StartWatchdog(int32_t seconds);
    // Ends the process (the account's last lines on standard output, exit status 1) unless
    // StopJobWatchdog was called by then: a job's native work that never looks at its deadline
    // cannot hold the run. Documents are not saved: their files stay as they were.
    static void StartJobWatchdog(std::chrono::steady_clock::time_point end, const std::string& account);
    static void StopJobWatchdog();

private:
    UIFlow& flow_;
    std::function<bool()> job_;
    bool failed_ = false;
};
