#pragma once
// A value read from the server together with whether the server could be asked at all, and if
// not, why. An empty value that was fetched means "the server has no value"; a failed fetch (not
// connected, a fault left after the retries, an HTTP error, an unreadable reply) means
// "unknown", and content already placed must then stay as it is. A caller that logs or shows a
// failure says why with reason.text().
//
// @code
//   const dtpFetchResult<dtpTable> table = client.fetchTableValue(...);
//   if (table.failed) {
//       DTP_LOG(dtpLog::kWarning, "table of %ls kept: %s\n", id.c_str(), table.reason.text().c_str());
//       return false;
//   }
// @endcode

#include <cstdint>
#include <string>
#include <utility>

// Why a fetch failed.
struct dtpFetchReason {
    enum Code : int32_t {
        kNone = 0,         // nothing failed
        kNotConnected,     // no connection to ask the server through
        kInvalidRequest,   // the request lacked what the server needs, and was not sent
        kUnreachable,      // the server could not be reached, or the transfer broke off
        kServerFault,      // the server answered with a fault (left after the retries)
        kHttpStatus,       // the server answered with an HTTP error status (httpStatus)
        kReplyUnreadable,  // the reply was not the answer the service defines
        kRefusedByLimit,   // a limit of the client ended it (reply size, nesting, polls of a wait)
        kIncomplete,       // part of the answer (a download it needs) could not be fetched
        kCancelled,        // the user cancelled the wait for the answer
    };

    dtpFetchReason(Code reasonCode = kNone, int32_t status = 0) : code(reasonCode), httpStatus(status) {}

    // Of a failed HTTP transfer: its error status, or kUnreachable when no error status came.
    static dtpFetchReason ofTransfer(long httpStatus);

    // "not connected", "HTTP status 503", ...
    std::string text() const;

    Code code;
    int32_t httpStatus;  // with kHttpStatus, else 0
};

template <class T>
class [[nodiscard]] dtpFetchResult {
public:
    dtpFetchResult() = default;
    explicit dtpFetchResult(T fetchedValue) : value(std::move(fetchedValue)) {}
    static dtpFetchResult failure(dtpFetchReason why) {
        dtpFetchResult result;
        result.failed = true;
        result.reason = why;
        return result;
    }

    T value{};
    bool failed = false;
    dtpFetchReason reason;  // kNone unless failed
};
