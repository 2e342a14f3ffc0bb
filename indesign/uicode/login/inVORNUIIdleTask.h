#pragma once
// The access-token refresh of the browser log-in: an idle task of the host session (interface
// IID_IINVORNUIIDLETASK) that keeps a copy of the log-in's token client, renews the tokens with the
// refresh grant at half the shorter lifetime and hands each new access token to the logic plug-in.
// A failed renewal is tried again, later each time, while the access token is still valid; the
// task stops when the logic plug-in refuses a token or the access token ran out. It logs its
// failures and never alerts: the user is not in a dialog when it runs.
//
// @code
//   InterfacePtr<inVORNUIIdleTask> task(session, IID_IINVORNUIIDLETASK);
//   task->setTokenRetriever(retriever);   // installs it when the retriever is configured
// @endcode

#include "CIdleTaskThread.h"
#include "inVORNTokenRetriever.h"
#include "inVORNUIShellID.h"

class inVORNUIIdleTask : public CIdleTaskThread {
public:
    enum : uint32_t { kDefaultIID = IID_IINVORNUIIDLETASK.value };
    // The shortest wait between two renewals: lifetimes of a second or less would otherwise give 0.
    static constexpr uint32_t kMinRefreshDelayMs = 1000;
    // Retries of a failed renewal wait at most this long (and never past the token's end).
    static constexpr uint32_t kMaxRetryDelayMs = 60000;

    explicit inVORNUIIdleTask(Boss* boss);

    // Copies the retriever (the task's own from then on) and, when it is configured, installs the
    // task to run after refreshDelay. The access token counts as valid for its lifetime from now.
    // An empty retriever ends the refresh (a password log-in replaced the session): the task
    // returns the next time it runs.
    void setTokenRetriever(const inVORNTokenRetriever& retriever);
    // Milliseconds to the next renewal: half the shorter lifetime while the task holds tokens
    // (whole seconds), at least kMinRefreshDelayMs.
    uint32_t refreshDelay() const;
    void RunThread(uint32_t flags) override;

private:
    int64_t now() const;

    inVORNTokenRetriever retriever_;
    int64_t accessValidUntilMs_ = 0;
};
