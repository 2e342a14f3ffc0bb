#pragma once
// Milliseconds of a steady clock since the process started (64-bit). The log's time stamps and
// re-read interval and the performance timing read it; tests replace its source to control time.

#include <cstdint>
#include <functional>

class dtpProcessClock {
public:
    static int64_t nowMillis();
    // An empty source restores the steady clock.
    static void setSource(std::function<int64_t()> source);
};
