#pragma once
// The REST endpoints of the test server, beside its SOAP services on the same ports:
//   POST /IntegrationAPI/assetdownload      multipart nodeID, nodeType, contextID, workspaceID:
//                                           the content file of a catalogue object
//   POST /IntegrationAPI/documentdownload   multipart bgProcessID: the output of a background process
//                                           (an export's, or a sample of Downloads.xml)
//   POST /restapi/backgroundprocesses/Exporter   form assetID, context, workspace: starts an export
//                                           of a catalogue object; 201 with the Location of its status
//   GET  /restapi/bgpinstance/<id>/status   "<Process .../>": Progress 30, then 80, then Finished
//   GET  /restapi/bgpinstance/<id>/attachment/OUTPUTFILE   the export's output
//   GET  /restapi/documents/<name>          a sample document file of the folder "documents"
// Every request needs an Authorization header (Basic or Bearer); unknown resources answer 404.
// The requests are journaled like the SOAP requests; the connection is kept for the next request
// unless the client asks to close it.

#include <string>

struct soap;

namespace vorntest {

class RestEndpoints {
public:
    // Routes the context's REST requests here, after the control endpoint has taken GET.
    static void install(struct soap* soap);
    // The Host header of the request being served on this thread.
    static const std::string& requestHost();
};

}  // namespace vorntest
