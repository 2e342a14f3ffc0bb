#include "dtpSoapClientCall.h"

#include "dtpDBInterface.h"
#include "dtpLog.h"
#include "dtpSoapCall.h"

dtpSoapClientCall::dtpSoapClientCall(const char* service, const char* method, const std::u16string& information,
                                     const char* file)
    : method(method), file(file), connection(dtpDBInterface::getInstance().getConnectionData()) {
    if (!dtpDBInterface::getInstance().isConnected()) return;
    proxy.emplace(service);
    prepare(information);
}

dtpSoapClientCall::dtpSoapClientCall(const char* service, const char* method, const std::u16string& information,
                                     const dtpConnectionData& connection, const char* file)
    : method(method), file(file), connection(connection) {
    proxy.emplace(service);
    prepare(information);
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

bool dtpSoapClientCall::reportFault() const {
    struct soap* context = soap();
    if (context->error == SOAP_OK) return true;
    // The fault text is the message itself, never a format.
    dtpErrorMessage(file, 0, method, "%s", getSoapFaultText(context).c_str());
    return false;
}
