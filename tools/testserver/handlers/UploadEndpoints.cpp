// The upload endpoints of the test server. gSOAP would read a multipart post as SOAP with
// attachments, so the content type of an upload is hidden from it and the form goes to the
// context's form handler, which reads the parts itself. Other posts pass on unchanged.

#include "UploadEndpoints.h"

#include "ControlEndpoint.h"
#include "Credentials.h"
#include "DocumentStore.h"
#include "SampleData.h"
#include "SampleValues.h"
#include "TestServer.h"
#include "soapH.h"

#include <atomic>
#include <cstring>
#include <map>
#include <string>
#include <utility>

namespace vorntest {

namespace {

const char* const kUploadsFile = "Uploads.xml";
const char kDocumentUpload[] = "/IntegrationAPI/documentupload";
const char kFileUpload[] = "/IntegrationAPI/fileupload";

// Each connection is served on a thread of its own.
thread_local std::string formBoundary;

using HeaderParser = int (*)(struct soap*, const char*, const char*);
// gSOAP's own header parser, the same for every context.
std::atomic<HeaderParser> plainParseHeader{nullptr};

// A stored file's name stays one component of the server's folder.
bool isPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

// The sample data's fixed answer for the endpoint whose key part ("name" or "path") has this
// value; a null node when there is none.
pugi::xml_node fixedAnswer(pugi::xml_node data, const char* endpoint, const char* key, const std::string& value) {
    for (pugi::xml_node answer : data.children("answer"))
        if (std::strcmp(answer.attribute("endpoint").value(), endpoint) == 0 && value == answer.attribute(key).value())
            return answer;
    return {};
}

std::string documentUpload(pugi::xml_node data, const std::string& name, int& status) {
    if (const pugi::xml_node answer = fixedAnswer(data, "documentupload", "name", name)) {
        status = answer.attribute("status").as_int(200);
        return answer.text().get();
    }
    if (!isPlainName(name)) {
        status = 400;
        return "the name must be a plain file name\n";
    }
    status = 200;
    return std::string("\r\n") + data.attribute("documentFolder").value() + name + "\r\n";
}

std::string fileUpload(pugi::xml_node data, const std::string& path, int& status) {
    if (const pugi::xml_node answer = fixedAnswer(data, "fileupload", "path", path)) {
        status = answer.attribute("status").as_int(200);
        return answer.text().get();
    }
    if (path.empty() || path.find("..") != std::string::npos) {
        status = 400;
        return "a path inside the server's folders is expected\n";
    }
    status = 200;
    return "OK\n";
}

// Only uploads reach here (see parseHeaderOfForms).
int serveForm(struct soap* soap) {
    if (TestServer::of(soap).answerInjected(soap)) return SOAP_OK;
    size_t length = 0;
    const char* bytes = soap_http_get_body(soap, &length);
    TestServer::of(soap).record(*static_cast<TestServer::Connection*>(soap->user));
    const std::string body(bytes ? bytes : "", bytes ? length : 0);
    const std::string path = requestPath(soap);

    SampleDocument document;
    std::map<std::string, std::string> parts;
    int status = 500;
    std::string answer = "sample data missing\n";
    if (!restRequestAuthorised(soap, path)) {
        status = 401;
        answer = "authorisation required\n";
    } else if (!multipartParts(body, formBoundary, parts) || !parts.count("data")) {
        status = 400;
        answer = "a multipart form with a part \"data\" is expected\n";
    } else if (loadSampleData(soap, kUploadsFile, document) && document.child("uploads")) {
        answer = path == kDocumentUpload ? documentUpload(document.child("uploads"), parts["name"], status)
                                         : fileUpload(document.child("uploads"), parts["path"], status);
        // A document write refers to the stored file by its path; the store keeps the file.
        if (path == kDocumentUpload && status == 200 && isPlainName(parts["name"]))
            documentStoreOf(soap).recordUpload(document.child("uploads").attribute("documentFolder").value() + parts["name"],
                                               std::move(parts["data"]));
    }
    ControlEndpoint::sendReply(soap, status, "text/plain; charset=utf-8", answer);
    return SOAP_OK;
}

// The path of the request being read: while its headers are parsed, the engine holds the request
// line in its message buffer and has not set the path yet.
std::string requestPath(const struct soap* soap) {
    const std::string line = soap->msgbuf;
    const size_t start = line.find(' ');
    if (start == std::string::npos) return {};
    const std::string target = line.substr(start + 1, line.find(' ', start + 1) - start - 1);
    return target.substr(0, target.find('?'));
}

bool isUpload(const std::string& path) { return path == kDocumentUpload || path == kFileUpload; }

int parseHeaderOfForms(struct soap* soap, const char* key, const char* value) {
    if (soap_tag_cmp(key, "Content-Type") != 0 || soap_tag_cmp(value, "multipart/form-data*") != 0 ||
        !isUpload(requestPath(soap)))
        return plainParseHeader.load()(soap, key, value);
    const char* boundary = std::strstr(value, "boundary=");
    formBoundary = boundary ? boundary + 9 : "";
    formBoundary = formBoundary.substr(0, formBoundary.find(';'));
    if (formBoundary.size() >= 2 && formBoundary.front() == '"') formBoundary = formBoundary.substr(1, formBoundary.size() - 2);
    const int result = plainParseHeader.load()(soap, key, "application/octet-stream");
    // After the parsers further down, which may reset the form handler.
    soap->fform = &serveForm;
    return result;
}

}  // namespace

void installUploadEndpoints(struct soap* soap) {
    if (soap->fparsehdr == &parseHeaderOfForms) return;
    HeaderParser none = nullptr;
    plainParseHeader.compare_exchange_strong(none, soap->fparsehdr);
    soap->fparsehdr = &parseHeaderOfForms;
}

}  // namespace vorntest
