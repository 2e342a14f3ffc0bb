// The frame of every service client's SOAP method: connection test, context, credentials and retries.
#include "dtpSoapClientCall.h"

#include "dtpDBInterface.h"
#include "dtpLog.h"
#include "dtpMessageRecorder.h"
#include "dtpSoapCall.h"

dtpSoapClientCall::dtpSoapClientCall(const char* service, const char* method, const std::u16string& information,
                                     const char* file)
    : method(method), file(file), connection(dtpDBInterface::getInstance().getConnectionData()) {
    if (!dtpDBInterface::getInstance().isConnected()) return;
    open(service);
    prepare(information);
}

dtpSoapClientCall::dtpSoapClientCall(const char* service, const char* method, const std::u16string& information,
                                     const dtpConnectionData& connection, const char* file)
    : method(method), file(file), connection(connection) {
    open(service);
    prepare(information);
}

void dtpSoapClientCall::open(const char* service) {
    // A replayed call reaches no server: it gets a context of its own, never a kept connection.
    if (dtpMessageRecorder::getInstance().isPlayback()) proxy.emplace(service);
    else proxy.emplace(service, connection);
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
    prepareSoapCall(proxy->soap_endpoint, connection, proxy->soap, method, information);
}

std::string* dtpSoapClientCall::text(const std::string& value) {
    if (!isReady()) return nullptr;
    std::string* owned = soap_new_std__string(soap(), -1);
    if (owned) *owned = value;
    return owned;
}

bool dtpSoapClientCall::reportFault() const {
    struct soap* context = soap();
    if (context->error == SOAP_OK) return true;
    // The fault text is the message itself, never a format.
    dtpErrorMessage(file, 0, method, "%s", getSoapFaultText(context).c_str());
    return false;
}
