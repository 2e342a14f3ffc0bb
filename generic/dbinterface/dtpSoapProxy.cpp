// The gSOAP context and default endpoint of one SOAP operation, pooled or its own.
#include "dtpSoapProxy.h"

#include "vornSoap.h"

#include <utility>

namespace {
std::string defaultEndpointOf(const char* service) {
    return std::string("http://") + kVornSoapDefaultHostPort + "/IntegrationAPI/" + service;
}
}  // namespace

// pooledFor stays null here, so the destructor gives nothing back to the pool and the context ends
// with its member.
dtpSoapProxy::dtpSoapProxy(const char* service)
    : context(soap_new()), defaultEndpoint(defaultEndpointOf(service)) {
    soap = context.get();
    // Points into defaultEndpoint's own text, so that string must not change while soap_endpoint
    // is in use.
    soap_endpoint = defaultEndpoint.c_str();
}

dtpSoapProxy::dtpSoapProxy(const char* service, const dtpConnectionData& connection)
    : context(dtpSoapConnectionPool::getInstance().acquire(connection)),
      pooledFor(&connection),
      defaultEndpoint(defaultEndpointOf(service)) {
    soap = context.get();
    soap_endpoint = defaultEndpoint.c_str();
}

dtpSoapProxy::~dtpSoapProxy() {
    // Moved out before the members are destroyed; the pool decides by the context's last error
    // whether to keep it.
    if (pooledFor) dtpSoapConnectionPool::getInstance().release(std::move(context), *pooledFor);
}
