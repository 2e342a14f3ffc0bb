// Milliseconds of a steady clock since the process started, with a replaceable source for tests.
#include "dtpProcessClock.h"

#include <atomic>
#include <chrono>
#include <mutex>

namespace {

const std::chrono::steady_clock::time_point processStart = std::chrono::steady_clock::now();

struct Source {
    std::mutex mutex;
    std::function<int64_t()> source;
    std::atomic<bool> replaced{false};  // the fast path reads only this
};

Source& source() {
    static Source* s = new Source;  // outlives every static that might log at exit
    return *s;
}

}  // namespace

int64_t dtpProcessClock::nowMillis() {
    Source& s = source();
    if (s.replaced) {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.source) return s.source();
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - processStart)
        .count();
}

void dtpProcessClock::setSource(std::function<int64_t()> newSource) {
    Source& s = source();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.source = std::move(newSource);
    s.replaced = static_cast<bool>(s.source);
}
