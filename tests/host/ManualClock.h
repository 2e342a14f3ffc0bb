#pragma once
// The host clock of the loop tests: it stands still until the loop sleeps, then jumps to the time
// asked for.

#include "EventLoop.h"

#include <algorithm>

class ManualClock : public HostClock {
public:
    int64_t NowMs() const override { return now_; }
    void SleepUntil(int64_t ms) override { now_ = std::max(now_, ms); }

private:
    int64_t now_ = 0;
};
