#pragma once
// The host's loop, on the one main thread. A round delivers the lazy notifications, runs the
// scheduled commands, runs the idle tasks that are due on the host clock, and lets the driver (the
// host program's flow) take its next step. An idle task's body that yields runs rounds itself,
// nested like a modal dialog, until its wait is over or the flags change; it is never entered again
// while it waits. Stop() ends every wait: waiting yields answer negative flags.
//
//   app.Events().SetClock(&testClock);     // the system clock unless told otherwise
//   app.Events().SetDriver(&flowDriver);
//   app.Events().Run();                    // rounds until the driver has no step left

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class HostApp;
class IIdleTask;

// Milliseconds on the host's clock; sleeping moves a test clock at once. The clock also tells the
// date and time, which a test sets.
class HostClock {
public:
    virtual ~HostClock() = default;
    virtual int64_t NowMs() const = 0;
    virtual void SleepUntil(int64_t ms) = 0;
    // The date and time: whole seconds since 1970-01-01 00:00 UTC.
    virtual int64_t EpochSeconds() const = 0;
};

// What the loop asks for its next step.
class LoopDriver {
public:
    enum class Step { kRan, kFinished };
    virtual ~LoopDriver() = default;
    virtual Step Next() = 0;
};

class EventLoop {
public:
    // Yields nested deeper than this answer at once with the stop bit (logged).
    static constexpr int32_t kMaxYieldDepth = 8;
    // Round results.
    enum class Round { kStepped, kWaiting, kFinished };

    explicit EventLoop(HostApp& app);
    ~EventLoop();
    EventLoop(const EventLoop&) = delete;
    EventLoop& operator=(const EventLoop&) = delete;

    // Null: the system clock. The clock must outlive its use.
    void SetClock(HostClock* clock);
    HostClock& Clock() const { return *clock_; }
    void SetDriver(LoopDriver* driver) { driver_ = driver; }

    uint32_t Flags() const { return flags_; }
    // The stop bit stays once the loop stopped.
    void SetFlags(uint32_t flags);

    void Install(IIdleTask* task, uint32_t delay);
    void Uninstall(IIdleTask* task);
    bool IsInstalled(IIdleTask* task) const;
    uint32_t Yield(IIdleTask* task, uint32_t wait);
    int32_t YieldDepth() const { return depth_; }

    Round RunRound();
    // Rounds until the driver finishes or the loop stops; sleeps on the clock while waiting.
    void Run();
    // An idle step: waits that long on the clock while rounds run tasks and commands, without the
    // driver's steps (a body that yields meanwhile may go on with them once the wait is over).
    void Idle(int64_t ms);
    void Stop();
    bool Stopped() const { return stopped_; }
    // Releases the tasks (before their libraries go).
    void ReleaseTasks();

private:
    struct Task {
        IIdleTask* task;
        std::optional<int64_t> due;  // none: not installed
        bool running = false;
    };
    Task* find(IIdleTask* task);
    void runDueTasks();
    // The earliest of the limit, the idle wait's end and the tasks that are due.
    int64_t nextWake(int64_t limit) const;

    HostApp& app_;
    std::unique_ptr<HostClock> systemClock_;
    HostClock* clock_;
    LoopDriver* driver_ = nullptr;
    uint32_t flags_ = 0;
    std::vector<Task> tasks_;
    std::optional<int64_t> idleUntil_;
    int32_t depth_ = 0;
    bool stopped_ = false;
};
