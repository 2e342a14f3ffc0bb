#pragma once
// The retry rule of every SOAP operation: a call that failed with a server fault or an HTTP
// status from 500 to 598 is sent again after a pause, at most the application setting MSR times
// (-1: never). The pause goes through a replaceable sleeper so that tests never really wait.

#include <chrono>
#include <cstdint>
#include <functional>

struct soap;

class SoapRetryCounter {
public:
    using Sleeper = std::function<void(std::chrono::milliseconds)>;
    static constexpr int32_t kPauseSeconds = 10;

    SoapRetryCounter();

    // After a failed stub call: true (after logging and pausing) when it is to be sent again.
    bool retry(struct soap* soap);

    // An empty sleeper restores the real one.
    static void setSleeper(Sleeper sleeper);

private:
    int32_t attempt = 1;
    int32_t maximum;
};
