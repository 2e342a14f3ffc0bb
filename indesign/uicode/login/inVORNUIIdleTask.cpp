// The access-token refresh task on the host's idle loop.
#include "inVORNUIIdleTask.h"

#include "HostApp.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "dtpUIDBInterface.h"
#include "inVORNUILoginID.h"

#include <algorithm>

namespace {

// Keeps the session's access token fresh from a cooperative loop that gives control back to the
// host between renewals. setTokenRetriever stores the token client, sets the deadline and installs
// the task; RunThread then renews, passes the token on and sleeps until the next turn. The host
// signals a stop through the top bit of the flags, which makes them negative as a signed number,
// so the flags are tested after each yield.
bool stopping(uint32_t flags) { return static_cast<int32_t>(flags) < 0; }

constexpr uint32_t kUserBusy = IIdleTask::kMouseButtonDown | IIdleTask::kKeyDown | IIdleTask::kModalState;

}  // namespace

inVORNUIIdleTask::inVORNUIIdleTask(Boss* boss) : CIdleTaskThread(boss, "inVORNUIIdleTask") {}

int64_t inVORNUIIdleTask::now() const { return HostApp::Current()->Events().Clock().NowMs(); }

void inVORNUIIdleTask::setTokenRetriever(const inVORNTokenRetriever& retriever) {
    retriever_ = retriever;
    // Renewals run in the background: their failures are logged, never shown.
    retriever_.setQuiet(true);
    accessValidUntilMs_ = now() + int64_t(retriever_.getAccessLifetime()) * 1000;
    if (retriever_.isConfigured()) InstallTask(refreshDelay());
}

uint32_t inVORNUIIdleTask::refreshDelay() const {
    if (!retriever_.hasTokens()) return kMinRefreshDelayMs;
    // Halved in whole seconds before the conversion: 3601 gives 1800000 ms, while 1 gives 0 and is
    // raised to 1000 ms.
    return std::max(retriever_.refreshInterval() / 2 * 1000, kMinRefreshDelayMs);
}

void inVORNUIIdleTask::RunThread(uint32_t flags) {
    uint32_t retryDelay = kMinRefreshDelayMs;
    while (!stopping(flags)) {
        if (flags & kUserBusy) {
            flags = YieldToEventLoop(kWaitForFlagsChange);
            if (stopping(flags)) return;
        }
        // Asked on each pass, because setTokenRetriever may have put in an empty retriever while
        // the task was yielding.
        if (!retriever_.isConfigured()) return;
        const std::string accessToken = retriever_.getToken("");
        uint32_t wait = 0;
        if (retriever_.lastRequestSucceeded()) {
            if (!dtpUIDBInterface::updateAccessToken(accessToken)) {
                DTP_LOG(dtpLog::kError, retriever_.hasTokens()
                                            ? "Update Access Token failed. Stopping automatic refresh of access tokens."
                                            : "Access Token is no longer valid. Stopping automatic refresh of access tokens.");
                return;
            }
            accessValidUntilMs_ = now() + int64_t(retriever_.getAccessLifetime()) * 1000;
            retryDelay = kMinRefreshDelayMs;
            wait = refreshDelay();
        } else {
            const int64_t left = accessValidUntilMs_ - now();
            if (left <= 0) {
                DTP_LOG(dtpLog::kError, "Access Token is no longer valid. Stopping automatic refresh of access tokens.");
                return;
            }
            // Tried again later each time, the last time no later than the token's end.
            wait = static_cast<uint32_t>(std::min<int64_t>(retryDelay, left));
            // The delays grow 1000, 2000, 4000 and so on to 32000, then stay at 60000 ms. With
            // 1500 ms left, a delay of 2000 is cut to 1500, and a failure after that ends the
            // task.
            retryDelay = std::min(retryDelay * 2, kMaxRetryDelayMs);
        }
        flags = YieldToEventLoop(wait);
    }
}

CREATE_PMINTERFACE(inVORNUIIdleTask, kinVORNUIIdleTaskImpl);
