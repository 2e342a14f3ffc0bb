// The frame of every service client's SOAP method: connection test, context, credentials and retries.
#include "dtpSoapClientCall.h"

#include "dtpDBInterface.h"
#include "dtpLog.h"
#include "dtpMessageRecorder.h"
#include "dtpSoapCall.h"

#include <utility>

dtpSoapClientCall::dtpSoapClientCall(const char* service, const char* method, const std::u16string& information,
                                     const char* file, int line)
    : method(method), file(file), line(line), connection(dtpDBInterface::getInstance().getConnectionData()) {
    if (!dtpDBInterface::getInstance().isConnected()) return;
    open(service);
    prepare(information);
}

dtpSoapClientCall::dtpSoapClientCall(const char* service, const char* method, const std::u16string& information,
                                     const dtpConnectionData& connection, const char* file, int line)
    : method(method), file(file), line(line), connection(connection) {
    open(service);
    prepare(information);
}

void dtpSoapClientCall::open(const char* service) {
    // A replayed call reaches no server: it gets a context of its own, never a kept connection.
    if (dtpMessageRecorder::getInstance().isPlayback()) proxy.emplace(service);
    else proxy.emplace(service, connection);
}

bool dtpSoapClientCall::failsWithRun() const {
    const int error = SoapRetryCounter::runGaveUpWith();
    if (error == SOAP_OK) return false;
    soap()->error = error;
    DTP_LOG(dtpLog::kWarning, "%s not sent: an earlier call of this run gave up on the server (%s)\n", method,
            failure().text().c_str());
    return true;
}

std::optional<bool> dtpSoapClientCall::carriedOutAfterAll() {
    // The question is asked once: a second sending is answered or fails as it comes. It is a
    // call of its own, in a context of its own; this call's error stays until it is answered.
    const CarriedOut ask = std::exchange(askCarriedOut, nullptr);
    const int error = soap()->error;
    const std::optional<bool> carriedOut = ask();
    soap()->error = error;
    if (!carriedOut) {
        DTP_LOG(dtpLog::kWarning, "%s went unanswered, and the server could not say whether it was carried out: it "
                                  "is not sent again\n", method);
        return std::nullopt;
    }
    if (!*carriedOut) return false;
    DTP_LOG(dtpLog::kInfo, "%s went unanswered, and the server says it was carried out\n", method);
    carriedOutUnanswered = true;
    soap()->error = SOAP_OK;
    return true;
}

bool dtpSoapClientCall::hasOpenConnection() const { return soap_valid_socket(soap()->socket); }

bool dtpSoapClientCall::closedUnanswered() const {
    const struct soap* context = soap();
    const bool closed = context->error == SOAP_EOF || context->error == SOAP_TCP_ERROR || context->error == SOAP_SSL_ERROR;
    // The reader sets the HTTP status once a reply's status line arrived.
    return closed && context->status == 0;
}

void dtpSoapClientCall::prepare(const std::u16string& information) {
    if (!proxy->soap) return;
    // A refused call is not made at all; the refusal has been reported.
    if (!prepareSoapCall(proxy->soap_endpoint, connection, proxy->soap, method, information)) proxy.reset();
}

std::string* dtpSoapClientCall::text(const std::string& value) {
    if (!isReady()) return nullptr;
    std::string* owned = soap_new_std__string(soap(), -1);
    if (owned) *owned = value;
    return owned;
}

dtpFetchReason dtpSoapClientCall::failure() const {
    if (!isReady()) return dtpFetchReason::kNotConnected;
    const int error = soap()->error;
    if (error == SOAP_OK) return dtpFetchReason::kNone;
    if (soap_soap_error_check(error)) return dtpFetchReason::kServerFault;
    if (error >= 100 && error < 600) return dtpFetchReason(dtpFetchReason::kHttpStatus, error);
    switch (error) {
    case SOAP_LEVEL: case SOAP_LENGTH: case SOAP_EOM: case SOAP_FD_EXCEEDED:
        return dtpFetchReason::kRefusedByLimit;
    case SOAP_EOF: case SOAP_TCP_ERROR: case SOAP_UDP_ERROR: case SOAP_SSL_ERROR:
        return dtpFetchReason::kUnreachable;
    default:
        return dtpFetchReason::kReplyUnreadable;
    }
}

std::string dtpSoapClientCall::failureText() const {
    const dtpFetchReason why = failure();
    if (why.code == dtpFetchReason::kNone) return {};
    const std::string fault = isReady() ? getSoapFaultText(soap()) : std::string();
    if (why.code == dtpFetchReason::kServerFault && !fault.empty()) return fault;
    return fault.empty() ? why.text() : why.text() + " (" + fault + ")";
}

namespace {
// Per thread: a job running beside the panels keeps its alerts while a tree loads.
thread_local bool faultsToLogOnly = false;
}  // namespace

bool dtpSoapClientCall::setFaultsToLogOnly(bool logOnly) { return std::exchange(faultsToLogOnly, logOnly); }

bool dtpSoapClientCall::reportFault() const {
    struct soap* context = soap();
    if (context->error == SOAP_OK) return true;
    // The fault text is the message itself, never a format.
    if (!faultsToLogOnly) dtpErrorMessage(file, line, method, "%s", getSoapFaultText(context).c_str());
    else dtpLogCategoryMessage(file, line, method, dtpLog::kError, "soap", "%s", getSoapFaultText(context).c_str());
    return false;
}
