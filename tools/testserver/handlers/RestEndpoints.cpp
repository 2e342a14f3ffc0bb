// The test server's REST endpoints: asset and document downloads and background exports.
#include "RestEndpoints.h"

#include "Credentials.h"
#include "FormFields.h"
#include "OpenIDProvider.h"
#include "SampleCatalogue.h"
#include "SampleData.h"
#include "SampleValues.h"
#include "TestServer.h"
#include "soapH.h"

#include <cctype>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace vorntest {

namespace {

const char kAssetDownload[] = "/IntegrationAPI/assetdownload";
const char kDocumentDownload[] = "/IntegrationAPI/documentdownload";
const char kExporter[] = "/restapi/backgroundprocesses/Exporter";
// Used in both directions: startExport builds the Location header from it, and get recognises the
// client's later status requests by it.
const std::string kProcessPrefix = "/restapi/bgpinstance/";
const std::string kDocumentPrefix = "/restapi/documents/";
// The build stamp the server publishes for each plug-in build; the sample server has one for all.
const std::string kBuildStampPrefix = "/dtp/plugins/timestamp/indesign/";

// The hooks the REST endpoints stand in front of; the same for every connection.
int (*nextGet)(struct soap*) = nullptr;
// Both are filled by install before a hook can run; get and parseHeader forward to them whatever
// is not theirs.
int (*nextParseHeader)(struct soap*, const char*, const char*) = nullptr;

// What the header parser saw of the current request; each connection is served on a thread of
// its own.
thread_local std::string requestContentType;
// Holds the Host header as sent, including a port if there is one. It keeps its value until the
// same thread parses another Host header.
thread_local std::string requestHost;

// One export: its progress steps are taken one per status request.
struct Process {
    std::string object;
    std::string context;
    std::string output;
    // Status requests answered so far. The output is handed out from 3 on, when the last step has
    // been reported.
    int polls = 0;
};
// Guards both the map and the counter below, since requests arrive on several threads.
std::mutex processesLock;
std::map<std::string, Process> processes;
// Incremented before use, so the first export gets ID 42.
int nextProcess = 41;

const char* reason(int status) {
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    default: return "Not Found";
    }
}

// As a server does, the connection stays open for the client's next request unless the client
// asked to close it (the engine then has no keep-alive left).
int reply(struct soap* soap, int status, const char* contentType, const std::string& body,
          const std::string& extraHeaders = std::string()) {
    // The request is recorded before its answer goes out, so a client that has the answer can
    // count on the record being there. soap->user must point to the server's Connection.
    TestServer::of(soap).record(*static_cast<TestServer::Connection*>(soap->user));
    const bool keep = soap->keep_alive != 0;
    // On a connection that stays open, Content-Length alone tells the client where the body ends.
    // Each line in extraHeaders must bring its own CRLF, because the blank line follows directly.
    const std::string message = "HTTP/1.1 " + std::to_string(status) + " " + reason(status) +
                                "\r\nContent-Type: " + contentType + "\r\nContent-Length: " +
                                std::to_string(body.size()) + "\r\n" + extraHeaders +
                                (keep ? "" : "Connection: close\r\n") + "\r\n" + body;
    soap->fsend(soap, message.data(), message.size());
    if (!keep) soap->keep_alive = 0;
    return SOAP_OK;
}

int notFound(struct soap* soap, const std::string& what) { return reply(soap, 404, "text/plain", what + "\n"); }

bool authorised(struct soap* soap) { return restRequestAuthorised(soap, requestPath(soap)); }

// The named parts of a multipart/form-data body; none when it is no such form.
std::map<std::string, std::string> multipartFields(const std::string& body, const std::string& contentType) {
    std::map<std::string, std::string> fields;
    // "boundary=" has 9 characters. For boundary="ab"; charset=x the text after it is cut at the
    // semicolon to "ab" with its quotes, and then the quotes are removed. Without a semicolon,
    // find gives npos and the whole rest is kept.
    const size_t at = contentType.find("boundary=");
    if (at == std::string::npos) return fields;
    std::string boundary = contentType.substr(at + 9);
    boundary = boundary.substr(0, boundary.find(';'));
    if (boundary.size() >= 2 && boundary.front() == '"') boundary = boundary.substr(1, boundary.size() - 2);
    // A body that fails to parse yields no fields at all, not the ones read before the failure.
    if (!multipartParts(body, boundary, fields)) fields.clear();
    return fields;
}

// A missing field reads as empty, so callers treat absent and empty alike.
std::string field(const std::map<std::string, std::string>& fields, const char* name) {
    const auto found = fields.find(name);
    return found == fields.end() ? std::string() : found->second;
}

int assetDownload(struct soap* soap, const std::map<std::string, std::string>& fields) {
    SampleCatalogue catalogue;
    if (!catalogue.load(soap)) return reply(soap, 500, "text/plain", "sample data missing\n");
    const std::string scope = scopeStatus(soap, field(fields, "contextID"), field(fields, "workspaceID"));
    if (scope != "OK") return reply(soap, 400, "text/plain", scope + "\n");
    const pugi::xml_node object = catalogue.object(field(fields, "nodeID"));
    std::string bytes;
    // The ID alone is not enough: the type sent must also be the object's own. A wrong type, an
    // unknown ID and an unreadable file all get the same 404.
    if (!object || field(fields, "nodeType") != object.attribute("type").value() ||
        !catalogue.readDataFile(object.attribute("file").value(), bytes))
        return notFound(soap, "no such asset");
    return reply(soap, 200, "application/octet-stream", bytes);
}

// The output is complete before the reply is sent; the later status requests merely pace when it
// becomes available.
int startExport(struct soap* soap, const std::map<std::string, std::string>& fields) {
    SampleCatalogue catalogue;
    if (!catalogue.load(soap)) return reply(soap, 500, "text/plain", "sample data missing\n");
    const std::string context = field(fields, "context");
    const pugi::xml_node object = catalogue.object(field(fields, "assetID"));
    if (!object) return notFound(soap, "no such object");
    Process process{object.attribute("id").value(), context, {}, 0};
    process.output = "<export object=\"" + xmlEscaped(process.object) + "\" context=\"" + xmlEscaped(context) + "\">" +
                     xmlEscaped(SampleCatalogue::name(object, context)) + "</export>\n";
    std::string id;
    {
        // Taking the number and storing the entry under one lock keeps two exports from sharing an
        // ID. The lock ends before the reply is sent.
        std::lock_guard lock(processesLock);
        id = std::to_string(++nextProcess);
        processes[id] = process;
    }
    // The client gets an absolute address on the host name it used itself, with a path such as
    // /restapi/bgpinstance/42/status.
    const std::string location = std::string(soap->ssl ? "https://" : "http://") + requestHost + kProcessPrefix + id + "/status";
    return reply(soap, 201, "text/plain", "export " + id + " started\n", "Location: " + location + "\r\n");
}

int processResource(struct soap* soap, const std::string& path) {
    // The path must start with the prefix, which get has checked. "42/status" splits into ID "42"
    // and resource "status"; a bare "42" leaves the resource empty.
    const std::string rest = path.substr(kProcessPrefix.size());
    const std::string id = rest.substr(0, rest.find('/'));
    const std::string resource = rest.size() > id.size() ? rest.substr(id.size() + 1) : std::string();
    // Held until return because process refers into the map and its poll count changes.
    std::lock_guard lock(processesLock);
    const auto found = processes.find(id);
    if (found == processes.end()) return notFound(soap, "no such process");
    Process& process = found->second;
    if (resource == "status") {
        static const char* const steps[] = {"Progress=\"30\" State=\"running\"", "Progress=\"80\" State=\"running\"",
                                            "Progress=\"100\" Finished=\"true\" State=\"done\""};
        // The old count picks the step: the first request reports 30, the second 80, the third and
        // later ones 100. After the third, polls is 3, which opens the output below.
        const int step = std::min(process.polls++, 2);
        return reply(soap, 200, "text/xml; charset=utf-8",
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Process ID=\"" + id + "\" " + steps[step] + "/>\n");
    }
    if (resource == "attachment/OUTPUTFILE" && process.polls >= 3)
        return reply(soap, 200, "text/xml; charset=utf-8", process.output);
    return notFound(soap, "no such resource");
}

// A sample process of Downloads.xml.
int sampleDownload(struct soap* soap, const std::string& id) {
    SampleDocument document;
    if (!loadSampleData(soap, "Downloads.xml", document)) return reply(soap, 500, "text/plain", "sample data missing\n");
    const pugi::xml_node process = document.child("downloads").find_child_by_attribute("process", "id", id.c_str());
    // An empty ID is refused even if an entry with an empty id attribute matches it.
    if (!process || id.empty()) return notFound(soap, "no such process output");
    return reply(soap, 200, "application/octet-stream", process.text().get());
}

// Exports started here come before the sample processes. An unfinished one is answered with 404
// and is not looked up in the samples. The inner block releases the lock before the sample file is
// loaded.
int documentDownload(struct soap* soap, const std::map<std::string, std::string>& fields) {
    const std::string id = field(fields, "bgProcessID");
    {
        std::lock_guard lock(processesLock);
        const auto found = processes.find(id);
        if (found != processes.end()) {
            if (found->second.polls < 3) return notFound(soap, "no such process output");
            return reply(soap, 200, "application/octet-stream", found->second.output);
        }
    }
    return sampleDownload(soap, id);
}

int documentFile(struct soap* soap, const std::string& path) {
    SampleCatalogue catalogue;
    if (!catalogue.load(soap)) return reply(soap, 500, "text/plain", "sample data missing\n");
    // Decoding comes before the slash test, so an encoded slash counts as a slash too. Names
    // therefore refer to entries directly in the documents folder.
    const std::string name = urlDecode(path.substr(kDocumentPrefix.size()));
    std::string bytes;
    if (name.find('/') != std::string::npos || !catalogue.readDataFile("documents/" + name, bytes))
        return notFound(soap, "no such document");
    return reply(soap, 200, "application/octet-stream", bytes);
}

// Handles form posts for all paths. The order matters: an injected answer replaces everything
// else, and the provider's paths come before the authorisation check because a client logging in
// has no session yet.
int post(struct soap* soap) {
    if (TestServer::of(soap).answerInjected(soap)) return SOAP_OK;
    size_t length = 0;
    // The body is read before any path is judged, so even a 401 or 404 leaves the connection at
    // the start of the next request.
    const char* data = soap_http_get_body(soap, &length);
    const std::string body(data ? data : "", data ? length : 0);
    const std::string path = requestPath(soap);
    // The provider's forms need no session: they make one.
    if (OpenIDProvider::isProviderPath(path)) return TestServer::of(soap).openID().post(soap, body);
    if (!authorised(soap)) return reply(soap, 401, "text/plain", "authorisation required\n");
    // The exporter takes a URL-encoded form; the two downloads below take multipart ones, whose
    // boundary comes from the Content-Type that parseHeader kept.
    if (path == kExporter) return startExport(soap, formFields(body));
    const auto fields = multipartFields(body, requestContentType);
    if (path == kAssetDownload) return assetDownload(soap, fields);
    if (path == kDocumentDownload) return documentDownload(soap, fields);
    return notFound(soap, "no such resource");
}

int buildStamp(struct soap* soap) {
    SampleDocument document;
    if (!loadSampleData(soap, "AuthenticationWS.xml", document)) return reply(soap, 500, "text/plain", "sample data missing\n");
    return reply(soap, 200, "application/octet-stream", document.child("authentication").attribute("build").value());
}

// Other paths go to the previous handler first, untouched by the injected answers and the
// authorisation check here.
int get(struct soap* soap) {
    const std::string path = requestPath(soap);
    // Comparing just the prefix's length is a starts-with test; a path shorter than the prefix
    // compares unequal.
    const bool isStamp = path.compare(0, kBuildStampPrefix.size(), kBuildStampPrefix) == 0;
    const bool isDocument = path.compare(0, kDocumentPrefix.size(), kDocumentPrefix) == 0;
    if (!isStamp && !isDocument && path.compare(0, kProcessPrefix.size(), kProcessPrefix) != 0) return nextGet(soap);
    if (TestServer::of(soap).answerInjected(soap)) return SOAP_OK;
    if (!authorised(soap)) return reply(soap, 401, "text/plain", "authorisation required\n");
    if (isStamp) return buildStamp(soap);
    if (isDocument) return documentFile(soap, path);
    return processResource(soap, path);
}

// Form bodies go to the REST endpoints: SOAP comes as XML, and the engine would otherwise take a
// multipart body for SOAP attachments. The request path is not known before the headers end, so
// the form handler routes by path.
bool isForm(const char* contentType) {
    // soap_tag_cmp returns 0 on a match, hence the negation. It ignores case, and the trailing *
    // admits parameters such as the boundary.
    return !soap_tag_cmp(contentType, "multipart/form-data*") ||
           !soap_tag_cmp(contentType, "application/x-www-form-urlencoded*");
}

int parseHeader(struct soap* soap, const char* key, const char* value) {
    if (!soap_tag_cmp(key, "Host")) requestHost = value ? value : "";
    if (!soap_tag_cmp(key, "Content-Type")) {
        // Cleared first because the context serves several requests on one connection: a SOAP
        // request after a form must not find the form handler still set.
        soap->fform = nullptr;
        if (value && isForm(value)) {
            requestContentType = value;
            soap->fform = &post;
            // SOAP_FORM makes the engine pass the body to fform instead of the XML parser.
            // Returning here also keeps this header from the engine's own parser; a Host header,
            // in contrast, is noted and still forwarded.
            return soap->error = SOAP_FORM;
        }
    }
    return nextParseHeader(soap, key, value);
}

}  // namespace

// The qualified name reaches the thread's variable; unqualified, it would mean this member
// function. The reference is to the calling thread's value, so call it on the thread that serves
// the request.
const std::string& RestEndpoints::requestHost() { return vorntest::requestHost; }

void RestEndpoints::install(struct soap* soap) {
    static std::once_flag once;
    // The engine's handlers are saved a single time. Saving them again from a context that already
    // has these hooks would make get and parseHeader forward to themselves without end. The first
    // context passed in must therefore still have its original handlers.
    std::call_once(once, [soap] {
        nextGet = soap->fget;
        nextParseHeader = soap->fparsehdr;
    });
    // Set on each context, unlike the saved handlers. The form handler starts empty and is set by
    // parseHeader per request.
    soap->fget = &get;
    soap->fparsehdr = &parseHeader;
    soap->fform = nullptr;
}

}  // namespace vorntest
