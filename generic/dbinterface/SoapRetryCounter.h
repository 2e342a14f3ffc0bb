#pragma once
// The retry rule of every SOAP operation: a call that failed with a server fault or an HTTP
// status from 500 to 598 is sent again after a pause, at most the application setting MSR times
// (-1: never). The pause goes through a replaceable sleeper so that tests never really wait.
// Within a run of calls (a document update), once one call has used up its retries, the run's
// later calls fail at once: a server that keeps failing ends the run within one call's budget.
//
//     SoapRetryCounter::RunScope run;   // for the whole update
//     ... calls; after one has given up, dtpSoapClientCall::run fails without sending ...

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

    // Open while a run lasts; nested scopes belong to the outermost run (per thread).
    class RunScope {
    public:
        RunScope();
        ~RunScope();
        RunScope(const RunScope&) = delete;
        RunScope& operator=(const RunScope&) = delete;
    };
    // What a scope does, for a run that spans calls of another plug-in (the session façade's
    // slot): every enterRun is followed by one leaveRun on the same thread.
    static void enterRun();
    static void leaveRun();
    // The gSOAP error with which a call of the open run gave up; SOAP_OK (0) when none did.
    static int runGaveUpWith();

private:
    int32_t attempt = 1;
    int32_t maximum;
};
