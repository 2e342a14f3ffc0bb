#include "dtpSoapProxy.h"

#include <stdsoap2.h>

dtpSoapProxy::dtpSoapProxy(const char* service)
    : soap(soap_new()), defaultEndpoint(std::string("http://serverip:80/IntegrationAPI/") + service) {
    soap_endpoint = defaultEndpoint.c_str();
}

dtpSoapProxy::~dtpSoapProxy() {
    if (!soap) return;
    soap_destroy(soap);
    soap_end(soap);
    soap_free(soap);
}
