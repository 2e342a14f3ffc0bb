#pragma once
// A host clock that stands still until the host waits, then jumps to the end of the wait: idle
// steps and idle tasks take no real time and run exactly when due, whatever the machine's load.
// The loop tests' clock, and the host program's with --clock manual. Its date is the one set
// (1970-01-01 00:00 UTC unless told), moving on as it sleeps.

#include "EventLoop.h"

#include <algorithm>

class ManualClock : public HostClock {
public:
    int64_t NowMs() const override { return now_; }
    void SleepUntil(int64_t ms) override { now_ = std::max(now_, ms); }
    int64_t EpochSeconds() const override { return date_ + now_ / 1000; }
    // The date and time at the clock's present moment, in seconds since 1970-01-01 00:00 UTC.
    void SetEpochSeconds(int64_t seconds) { date_ = seconds - now_ / 1000; }

private:
    int64_t now_ = 0;
    int64_t date_ = 0;
};
