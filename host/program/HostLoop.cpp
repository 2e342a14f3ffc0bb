// The program's loop over the flow and its job, and the flow's watchdog.
#include "HostLoop.h"

#include "HostApp.h"
#include "HostUI.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <thread>
#include <unistd.h>

namespace {

constexpr int kWatchdogExitStatus = 1;

std::atomic<bool> jobWatchdogStopped{false};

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

void HostLoop::StartJobWatchdog(std::chrono::steady_clock::time_point end, const std::string& account) {
    jobWatchdogStopped = false;
    std::thread([end, account] {
        std::this_thread::sleep_until(end);
        if (jobWatchdogStopped) return;
        // What the job printed so far goes first; the process ends without running its exit.
        std::fflush(stdout);
        std::fflush(stderr);
        ssize_t ignored = write(STDOUT_FILENO, account.data(), account.size());
        (void)ignored;
        _exit(kWatchdogExitStatus);
    }).detach();
}

void HostLoop::StopJobWatchdog() { jobWatchdogStopped = true; }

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
