// The gSOAP context and default endpoint of one SOAP operation.
#include "dtpSoapProxy.h"

#include "vornSoap.h"

dtpSoapProxy::dtpSoapProxy(const char* service)
    : soap(soap_new()), defaultEndpoint(std::string("http://") + kVornSoapDefaultHostPort + "/IntegrationAPI/" + service) {
    soap_endpoint = defaultEndpoint.c_str();
}

dtpSoapProxy::~dtpSoapProxy() {
    if (!soap) return;
    soap_destroy(soap);
    soap_end(soap);
    soap_free(soap);
}
