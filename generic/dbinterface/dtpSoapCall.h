#pragma once
// Preparation of every SOAP call: the endpoint from the configured server, time-out, keep-alive,
// proxy, TLS with the built-in root certificates, the access token as Bearer authorisation, a
// timing record owned by the context, and the hooks through which the traffic is logged,
// recorded or replayed. Also the text by which a failed call is reported.
//
// One SOAP operation: create the context and proxy; prepareSoapCall; build the request (user
// detail first); call the stub while SoapRetryCounter::retry says so; report getSoapFaultText
// when the error is still set; clean up the context (which ends the timing record).

#include <string>

struct soap;
struct dtpConnectionData;
typedef struct x509_store_ctx_st X509_STORE_CTX;

// endpoint: the proxy's endpoint text; replaced by a copy owned by the context. False when the
// call must not be made: its credentials would travel in the clear.
bool prepareSoapCall(const char*& endpoint, const dtpConnectionData& connection, struct soap* soap,
                     const char* operationName, const std::u16string& information);

// The default endpoint ("http://serverip:80/IntegrationAPI/...") with scheme and authority
// replaced by the server; a server that does not begin with "http" is taken as "https://" and
// the server (tls set for "https").
std::string getEndpoint(const char* defaultEndpoint, const dtpConnectionData& connection, bool& tls);

void setKeepAlive(struct soap* soap, bool tls, const dtpConnectionData& connection);

// "SOAP FAULT: <code> <string>", with a hint to connect again on HTTP 401, else the detail;
// empty without a context or an error.
std::string getSoapFaultText(struct soap* soap);

// Logs why a certificate was refused (category "ssl" at debug); never changes the verdict.
int sslVerifyCallbackImpl(int preverify, X509_STORE_CTX* store);
