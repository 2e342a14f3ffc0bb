// The program's loop over the flow and its job, and the flow's watchdog.
#include "HostLoop.h"

#include "HostApp.h"
#include "HostUI.h"

#include <csignal>
#include <cstring>
#include <unistd.h>

namespace {

constexpr int kWatchdogExitStatus = 1;

extern "C" void watchdogFired(int) {
    // Only async-signal-safe calls here.
    const char* error = HostLoop::kWatchdogError;
    ssize_t ignored = write(STDERR_FILENO, error, std::strlen(error));
    (void)ignored;
    _exit(kWatchdogExitStatus);
}

}  // namespace

void HostLoop::StartWatchdog(int32_t seconds) {
    std::signal(SIGALRM, watchdogFired);
    alarm(static_cast<unsigned>(seconds));
}

bool HostLoop::Run() {
    EventLoop& events = HostApp::Current()->Events();
    events.SetDriver(this);
    events.Run();
    events.SetDriver(nullptr);
    return !failed_;
}

LoopDriver::Step HostLoop::Next() {
    // A failure of the user's (a dialog left without answers) fails the flow as a step does.
    if (HostUI::Current().User().HasFailed()) failed_ = true;
    if (failed_) return Step::kFinished;
    // A dialog a plug-in opened without waiting (the connect dialog at start-up) takes the flow's
    // answers queued for it; the flow's steps may also act on it as the front dialog. Nobody
    // answers it past the steps before the job: it is cancelled then, and without a flow it leaves
    // no trace.
    HostUI& ui = HostUI::Current();
    ui.AnswerDialogsLeftOpen();
    if (ui.User().HasFailed()) failed_ = true;
    if (failed_) return Step::kFinished;
    const UIFlow::Next next = flow_.Peek();
    if (next != UIFlow::Next::kStep) ui.DismissDialogsLeftOpen(flow_.IsEmpty());
    switch (next) {
        case UIFlow::Next::kStep:
            if (!flow_.RunNextStep()) failed_ = true;
            return failed_ ? Step::kFinished : Step::kRan;
        case UIFlow::Next::kJob:
            flow_.PassJob();
            if (!job_()) failed_ = true;
            return failed_ ? Step::kFinished : Step::kRan;
        case UIFlow::Next::kEnd: break;
    }
    return Step::kFinished;
}
