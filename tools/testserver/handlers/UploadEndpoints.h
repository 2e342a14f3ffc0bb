#pragma once
// The upload endpoints of the test server, answered from "Uploads.xml":
//   POST /IntegrationAPI/documentupload   multipart form with the text "name" and the file "data";
//                                         answers the server path of the stored file
//   POST /IntegrationAPI/fileupload       multipart form with the text "path" and the file "data"
// Both need an Authorization header (Basic or Bearer). Nothing is stored: tests find what was
// sent in the server's journal.

struct soap;

namespace vorntest {

// Routes the context's uploads to their endpoints; every other request goes on to the header
// parser installed before.
void installUploadEndpoints(struct soap* soap);

}  // namespace vorntest
