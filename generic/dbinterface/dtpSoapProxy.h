#pragma once
// The gSOAP context and endpoint of one SOAP operation, cleaned up when it goes out of scope
// (which also ends the call's timing record).

#include "dtpSoapConnectionPool.h"

#include <string>

struct soap;
struct dtpConnectionData;

class dtpSoapProxy {
public:
    // service: the service's name, such as "AuthenticationWS"; the endpoint starts as the
    // service's default "http://serverip:80/IntegrationAPI/<service>". A context of its own.
    explicit dtpSoapProxy(const char* service);
    // A context of the connection pool for this connection record, which must outlive the proxy;
    // it goes back to the pool at the end.
    dtpSoapProxy(const char* service, const dtpConnectionData& connection);
    ~dtpSoapProxy();
    dtpSoapProxy(const dtpSoapProxy&) = delete;
    dtpSoapProxy& operator=(const dtpSoapProxy&) = delete;

    struct soap* soap;
    const char* soap_endpoint;

private:
    dtpSoapContext context;
    const dtpConnectionData* pooledFor = nullptr;
    std::string defaultEndpoint;
};
