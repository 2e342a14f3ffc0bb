#pragma once
// The gSOAP context and endpoint of one SOAP operation, cleaned up when it goes out of scope
// (which also ends the call's timing record).

#include "SoapContext.h"

#include <string>

class dtpSoapProxy {
public:
    // service: the service's name, such as "AuthenticationWS"; the endpoint starts as the
    // service's default "http://serverip:80/IntegrationAPI/<service>".
    explicit dtpSoapProxy(const char* service);
    dtpSoapProxy(const dtpSoapProxy&) = delete;
    dtpSoapProxy& operator=(const dtpSoapProxy&) = delete;

    struct soap* soap;
    const char* soap_endpoint;

private:
    SoapContext context;
    std::string defaultEndpoint;
};
