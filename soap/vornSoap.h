#pragma once
// The SOAP binding of the server services, as the rest of the system includes it: the generated
// types and serializers, the stubs soap_call___<ns>__<op> / soap_send___<ns>__<op> /
// soap_recv___<ns>__<op>, gSOAP's fault accessors (soap_faultcode, soap_faultsubcode,
// soap_faultstring, soap_faultdetail, soap_set_fault) and the namespace table.

#include "soapH.h"
#include "vornSoapFault.h"
#include "vornSoapStubs.h"

// Host and port of every service's default endpoint ("http://serverip:80/IntegrationAPI/<name>");
// the connection code replaces this token with the configured server before every call.
inline constexpr const char* kVornSoapDefaultHostPort = "serverip:80";

// The one namespace table of all services (vornNamespaces.cpp); gSOAP gives it to every new
// context.
extern SOAP_NMAC struct Namespace namespaces[];
