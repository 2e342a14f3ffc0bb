// The host's loop: rounds, idle tasks on the host clock, nested yields and the idle wait.
#include "EventLoop.h"

#include "HostApp.h"
#include "HostLog.h"
#include "IIdleTask.h"
#include "IIdleTaskMgr.h"
#include "CIdleTaskThread.h"
#include "CPMUnknown.h"
#include "PlugInRegistration.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <thread>

namespace {

// Drives the host in rounds: lazy notifications, scheduled commands, due idle tasks, then one step
// of the driver. Run repeats rounds and sleeps until the next due time; Idle and Yield do the same
// from inside a running step or task body, so rounds can nest. All of them share the task list,
// the flags and the idle deadline, and each must expect these to have changed after a round.
// kNever marks the absence of a wake time and is tested for before sleeping.
constexpr int64_t kNever = std::numeric_limits<int64_t>::max();

class SystemClock : public HostClock {
public:
    int64_t NowMs() const override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count();
    }
    void SleepUntil(int64_t ms) override { std::this_thread::sleep_until(start_ + std::chrono::milliseconds(ms)); }
    int64_t EpochSeconds() const override {
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    }

private:
    // Zero point for both NowMs and SleepUntil; the steady clock keeps due times unaffected by
    // changes to the system time.
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace

EventLoop::EventLoop(HostApp& app) : app_(app), systemClock_(std::make_unique<SystemClock>()), clock_(systemClock_.get()) {}

EventLoop::~EventLoop() { ReleaseTasks(); }

// The given clock is not owned and must outlive its use here; null returns to the system clock.
void EventLoop::SetClock(HostClock* clock) { clock_ = clock ? clock : systemClock_.get(); }

// Once stopped, the stopping bit survives whatever flags are set.
void EventLoop::SetFlags(uint32_t flags) { flags_ = stopped_ ? flags | IIdleTask::kHostStopping : flags; }

EventLoop::Task* EventLoop::find(IIdleTask* task) {
    auto found = std::find_if(tasks_.begin(), tasks_.end(), [task](const Task& t) { return t.task == task; });
    return found == tasks_.end() ? nullptr : &*found;
}

// Takes one reference per listed task. Installing again only moves the due time: at 1000 ms, a
// delay of 250 makes it 1250, whatever it was before.
void EventLoop::Install(IIdleTask* task, uint32_t delay) {
    if (!task) return;
    int64_t due = clock_->NowMs() + delay;
    if (Task* known = find(task)) {
        known->due = due;
        return;
    }
    task->AddRef();
    tasks_.push_back({task, due});
}

void EventLoop::Uninstall(IIdleTask* task) {
    Task* known = find(task);
    if (!known) return;
    known->due.reset();
    if (known->running) return;  // dropped when its body returns
    std::erase_if(tasks_, [task](const Task& t) { return t.task == task; });
    task->Release();
}

bool EventLoop::IsInstalled(IIdleTask* task) const {
    auto found = std::find_if(tasks_.begin(), tasks_.end(), [task](const Task& t) { return t.task == task; });
    return found != tasks_.end() && found->due.has_value();
}

void EventLoop::ReleaseTasks() {
    for (Task& task : tasks_) task.task->Release();
    tasks_.clear();
}

void EventLoop::runDueTasks() {
    int64_t now = clock_->NowMs();
    // Collected first, because a body may install or uninstall tasks and so move or remove the
    // entries of tasks_.
    std::vector<IIdleTask*> due;
    for (const Task& task : tasks_)
        if (!task.running && task.due && *task.due <= now) due.push_back(task.task);
    for (IIdleTask* task : due) {
        Task* entry = find(task);
        // Checked again, since an earlier body may have stopped the loop, uninstalled this task or
        // run it in a nested round.
        if (stopped_ || !entry || entry->running || !entry->due) continue;
        // A body runs once per installation; it installs its task again to run again.
        entry->due.reset();
        entry->running = true;
        task->RunThread(flags_);
        // The old pointer may dangle after the body; the entry itself is still listed, as
        // Uninstall keeps running ones.
        entry = find(task);
        entry->running = false;
        // No new due time means the body did not reinstall its task. The running mark must be
        // cleared before this, or Uninstall would keep the entry.
        if (!entry->due) Uninstall(task);
    }
}

int64_t EventLoop::nextWake(int64_t limit) const {
    int64_t wake = idleUntil_ ? std::min(limit, *idleUntil_) : limit;
    // Running tasks are left out: they cannot start again until their body returns, and a passed
    // due time would keep the loop awake for nothing.
    for (const Task& task : tasks_)
        if (!task.running && task.due) wake = std::min(wake, *task.due);
    return wake;
}

EventLoop::Round EventLoop::RunRound() {
    app_.DeliverLazyNotifications();
    if (app_.Commands().ScheduledCount()) app_.Commands().ProcessScheduled();
    runDueTasks();
    if (stopped_) return Round::kFinished;
    // While an idle deadline lies ahead, tasks still run but the driver is not stepped.
    if (idleUntil_) {
        if (clock_->NowMs() < *idleUntil_) return Round::kWaiting;
        idleUntil_.reset();
    }
    if (!driver_) return Round::kWaiting;
    if (driver_->Next() == LoopDriver::Step::kFinished) {
        Stop();
        return Round::kFinished;
    }
    return Round::kStepped;
}

void EventLoop::Run() {
    while (!stopped_) {
        Round round = RunRound();
        if (round == Round::kStepped) continue;
        int64_t wake = nextWake(kNever);
        // With no driver step, due task or deadline left, nothing could wake the loop, so it ends.
        if (round == Round::kFinished || wake == kNever) return;
        clock_->SleepUntil(wake);
    }
}

void EventLoop::Idle(int64_t ms) {
    int64_t until = clock_->NowMs() + std::max<int64_t>(ms, 0);
    idleUntil_ = until;
    // Also ends when a nested round clears the deadline or another Idle replaces it. A wait of
    // zero or less returns without running a round.
    while (!stopped_ && idleUntil_ == until) {
        clock_->SleepUntil(nextWake(until));
        if (clock_->NowMs() >= until) {
            idleUntil_.reset();
            return;
        }
        RunRound();
    }
}

uint32_t EventLoop::Yield(IIdleTask* task, uint32_t wait) {
    Task* entry = find(task);
    if (!entry || !entry->running) {
        RunRound();
        return flags_;
    }
    // Each nested yield adds stack frames, so the depth is bounded.
    if (depth_ >= kMaxYieldDepth) {
        HostLog(0, "the idle task %s yields %d deep, the most the host allows; it is told to stop\n", task->TaskName(),
                depth_);
        return flags_ | IIdleTask::kHostStopping;
    }
    ++depth_;
    uint32_t start = flags_;
    bool untilChange = wait == CIdleTaskThread::kWaitForFlagsChange;
    int64_t end = untilChange ? kNever : clock_->NowMs() + wait;
    while (!stopped_) {
        Round round = RunRound();
        // Tested after the round, so even a wait of 0 gives the host one.
        if (stopped_ || flags_ != start || clock_->NowMs() >= end) break;
        if (round == Round::kStepped) continue;
        // A yield of 30000 at 5000 ends at 35000; a task due at 12000 shortens this sleep to
        // 12000, and the loop then goes on waiting.
        int64_t wake = nextWake(end);
        if (wake == kNever) {
            HostLog(0, "the idle task %s waits for flags that nothing can change\n", task->TaskName());
            break;
        }
        clock_->SleepUntil(wake);
    }
    --depth_;
    return flags_;
}

// Sets the flag that loops test and the bit that bodies see; dropping the deadline also ends a
// pending Idle.
void EventLoop::Stop() {
    stopped_ = true;
    flags_ |= IIdleTask::kHostStopping;
    idleUntil_.reset();
}

namespace {

class IdleTaskMgr : public CPMUnknown<IIdleTaskMgr> {
public:
    explicit IdleTaskMgr(Boss* boss) : CPMUnknown<IIdleTaskMgr>(boss) {}
    void InstallTask(IIdleTask* task, uint32_t delay) override { loop().Install(task, delay); }
    void UninstallTask(IIdleTask* task) override { loop().Uninstall(task); }
    uint32_t YieldToEventLoop(IIdleTask* task, uint32_t wait) override { return loop().Yield(task, wait); }

private:
    EventLoop& loop() const { return GetBoss()->Context().app.Events(); }
};
CREATE_PMINTERFACE(IdleTaskMgr, kIdleTaskMgrImpl);

}  // namespace
