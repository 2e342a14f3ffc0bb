// The texts of the reasons why a fetch from the server failed.
#include "dtpFetchResult.h"

// Turns the reason of a failed fetch into text and derives a reason from a transfer's status. The
// switch has no default, so a code outside the enum reaches the last return and is shown by its
// number.
std::string dtpFetchReason::text() const {
    switch (code) {
    case kNone: return "fetched";
    case kNotConnected: return "not connected";
    case kInvalidRequest: return "incomplete request, not sent";
    case kUnreachable: return "server not reachable";
    case kServerFault: return "server fault";
    case kHttpStatus: return "HTTP status " + std::to_string(httpStatus);
    case kReplyUnreadable: return "reply unreadable";
    case kRefusedByLimit: return "reply refused by a limit";
    case kIncomplete: return "answer incomplete";
    case kCancelled: return "cancelled by the user";
    }
    return "unknown reason " + std::to_string(static_cast<int32_t>(code));
}

dtpFetchReason dtpFetchReason::ofTransfer(long httpStatus) {
    // 503 gives kHttpStatus with 503; 0 or 302 gives kUnreachable with status 0.
    if (httpStatus >= 400) return dtpFetchReason(kHttpStatus, static_cast<int32_t>(httpStatus));
    return kUnreachable;
}
