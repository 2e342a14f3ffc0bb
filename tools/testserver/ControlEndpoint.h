#pragma once
// The control endpoint of the test server, on the same ports as the services:
//   GET    /control/journal   the journal of SOAP requests received, as XML
//   DELETE /control/journal   empties the journal
//   GET    /control/documents the documents saved to the server during its run, as XML
//   GET    /control/upload?path=P  the bytes of the document file uploaded under the path P
//   PUT    /control/inject?kind=fault&code=Server&text=...&detail=...
//   PUT    /control/inject?kind=status&status=503            (the body becomes the reply's body)
//   PUT    /control/inject?kind=delay&delay=2000
//   PUT    /control/inject?kind=raw                          (the body is sent as the whole reply)
//   PUT    /control/inject?kind=late&delay=2000  (the request is carried out, its reply waits)
//   DELETE /control/inject    drops every pending injection
//   PUT    /control/openid?expiresIn=S&refreshExpiresIn=S&fault=none|deny|nocode|session
//                             the OpenID provider's token lifetimes and faults (OpenIDProvider.h)
// Every injection also takes count=N (default 1; 0 until dropped), skip=N (first let N requests
// through), path=TEXT (only requests whose path contains TEXT) and delay=MS (wait before answering).

#include <string>

struct soap;

namespace vorntest {

class ControlEndpoint {
public:
    // Routes the context's GET, PUT and DELETE requests here; POST stays SOAP.
    static void install(struct soap* soap);
    // Writes a whole HTTP reply with the given status and body; the connection closes after it.
    // extraHeaders: whole header lines, each ending in CR LF.
    static void sendReply(struct soap* soap, int status, const char* contentType, const std::string& body,
                          const std::string& extraHeaders = {});

private:
    static int get(struct soap* soap);
    static int put(struct soap* soap);
    static int remove(struct soap* soap);
    static int configureOpenID(struct soap* soap);
};

}  // namespace vorntest
