#pragma once
// A driver of the host loop for tests: a list of steps, one per round; finished when none is left.

#include "EventLoop.h"

#include <deque>
#include <functional>
#include <utility>

class ScriptDriver : public LoopDriver {
public:
    explicit ScriptDriver(std::deque<std::function<void()>> steps) : steps_(std::move(steps)) {}
    Step Next() override {
        if (steps_.empty()) return Step::kFinished;
        auto step = std::move(steps_.front());
        steps_.pop_front();
        step();
        return Step::kRan;
    }

private:
    std::deque<std::function<void()>> steps_;
};
