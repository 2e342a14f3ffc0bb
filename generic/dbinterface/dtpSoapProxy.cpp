// The gSOAP context and default endpoint of one SOAP operation.
#include "dtpSoapProxy.h"

#include "vornSoap.h"

dtpSoapProxy::dtpSoapProxy(const char* service)
    : context(SOAP_IO_DEFAULT),
      defaultEndpoint(std::string("http://") + kVornSoapDefaultHostPort + "/IntegrationAPI/" + service) {
    soap = context.get();
    soap_endpoint = defaultEndpoint.c_str();
}
