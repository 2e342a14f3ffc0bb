// The test server's control endpoint: the request journal and injected faults.
#include "ControlEndpoint.h"

#include "DocumentStore.h"
#include "OpenIDProvider.h"
#include "TestServer.h"
#include "soapH.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>

namespace vorntest {

namespace {

// A status outside the table gets the phrase "Status", so the reply's first line stays complete
// for any code.
const char* reasonPhrase(int status) {
    static const std::map<int, const char*> phrases = {
        {200, "OK"},          {302, "Found"},                 {400, "Bad Request"},           {401, "Unauthorized"},
        {403, "Forbidden"},   {404, "Not Found"},             {500, "Internal Server Error"},
        {502, "Bad Gateway"}, {503, "Service Unavailable"},   {504, "Gateway Timeout"}};
    const auto it = phrases.find(status);
    return it == phrases.end() ? "Status" : it->second;
}

// The query's parameters decoded.
std::map<std::string, std::string> queryOf(struct soap* soap) {
    // gSOAP decodes the query in place inside the request's path, so call this once per request
    // and only after the path has been compared. A key without a value maps to an empty string,
    // and of a repeated key the last value wins.
    std::map<std::string, std::string> parameters;
    char* query = soap_query(soap);
    while (query) {
        const char* key = soap_query_key(soap, &query);
        if (!key) break;
        const char* value = soap_query_val(soap, &query);
        parameters[key] = value ? value : "";
    }
    return parameters;
}

// A missing key counts as success and leaves value alone, so the caller's default or current
// setting stays. A key that is present must be a whole number from 0 to 600000: "250" is stored,
// while "12x" and "-1" return false with value unchanged.
bool readNumber(const std::map<std::string, std::string>& parameters, const char* key, int& value) {
    const auto it = parameters.find(key);
    if (it == parameters.end()) return true;
    char* end = nullptr;
    const long number = std::strtol(it->second.c_str(), &end, 10);
    // The empty text needs its own test, because strtol would return 0 for it with end at the
    // terminator, just as for a valid number.
    if (it->second.empty() || *end || number < 0 || number > 600000) return false;
    value = static_cast<int>(number);
    return true;
}

// The body is added as text, so pugixml escapes its markup: a recorded SOAP envelope reads back as
// one string, not as child elements of the request.
std::string journalXml(const std::vector<JournalEntry>& journal) {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("journal");
    for (const JournalEntry& entry : journal) {
        pugi::xml_node request = root.append_child("request");
        request.append_attribute("sequence") = entry.sequence;
        request.append_attribute("method") = entry.method.c_str();
        request.append_attribute("path") = entry.path.c_str();
        request.append_attribute("soapAction") = entry.soapAction.c_str();
        request.append_attribute("bearer") = entry.bearer.c_str();
        request.append_child(pugi::node_pcdata).set_value(entry.body.c_str());
    }
    std::ostringstream out;
    document.save(out, "  ");
    return out.str();
}

}  // namespace

// Hooks the handlers into gSOAP, which then calls them for GET, PUT and DELETE requests. They are
// plain functions without an object, so each finds its server through TestServer::of(soap). They
// answer through sendReply and return SOAP_OK even for a 400 or 404, since the reply has already
// been sent and gSOAP must not add a fault of its own.
void ControlEndpoint::install(struct soap* soap) {
    soap->fget = &ControlEndpoint::get;
    soap->fput = &ControlEndpoint::put;
    soap->fdel = &ControlEndpoint::remove;
}

// Builds the status line, headers and body as one string and sends it directly, past gSOAP's own
// response functions. extraHeaders goes in as it is, so each header line in it has to end with a
// carriage return and line feed.
void ControlEndpoint::sendReply(struct soap* soap, int status, const char* contentType, const std::string& body,
                                const std::string& extraHeaders) {
    const std::string reply = "HTTP/1.1 " + std::to_string(status) + " " + reasonPhrase(status) +
                              "\r\nContent-Type: " + contentType + "\r\nContent-Length: " +
                              std::to_string(body.size()) + "\r\n" + extraHeaders + "Connection: close\r\n\r\n" + body;
    soap->fsend(soap, reply.data(), reply.size());
    // Keeps gSOAP in step with the "Connection: close" header just sent.
    soap->keep_alive = 0;
}

// Provider paths are offered to the injected faults first and reach the provider only when none
// answers. The control paths skip that step, so the journal stays readable while faults are
// waiting.
int ControlEndpoint::get(struct soap* soap) {
    if (OpenIDProvider::isProviderPath(requestPath(soap))) {
        if (TestServer::of(soap).answerInjected(soap)) return SOAP_OK;
        return TestServer::of(soap).openID().get(soap);
    }
    if (requestPath(soap) == "/control/journal")
        sendReply(soap, 200, "text/xml; charset=utf-8", journalXml(TestServer::of(soap).journal()));
    else if (requestPath(soap) == "/control/documents")
        sendReply(soap, 200, "text/xml; charset=utf-8", documentStoreOf(soap).toXml());
    else if (requestPath(soap) == "/control/upload") {
        const auto parameters = queryOf(soap);
        const auto path = parameters.find("path");
        // A request without the path parameter and one naming an unknown upload both end up
        // without a file and share the 404 below.
        const std::optional<std::string> file =
            path == parameters.end() ? std::nullopt : documentStoreOf(soap).uploadedFile(path->second);
        if (file)
            sendReply(soap, 200, "application/octet-stream", *file);
        else
            sendReply(soap, 404, "text/plain", "no file was uploaded under that path\n");
    } else
        sendReply(soap, 404, "text/plain", "no such resource\n");
    return SOAP_OK;
}

// Changes a copy of the current settings and hands it back only when all parameters are valid, so
// a 400 leaves the provider as it was. Parameters left out keep their present values:
// "expiresIn=5" alone changes just that one.
int ControlEndpoint::configureOpenID(struct soap* soap) {
    const auto parameters = queryOf(soap);
    OpenIDProvider& provider = TestServer::of(soap).openID();
    OpenIDSettings settings = provider.settings();
    const auto fault = parameters.find("fault");
    if (!readNumber(parameters, "expiresIn", settings.expiresIn) ||
        !readNumber(parameters, "refreshExpiresIn", settings.refreshExpiresIn) ||
        (fault != parameters.end() && !OpenIDSettings::readFault(fault->second, settings.fault))) {
        sendReply(soap, 400, "text/plain", "expiresIn and refreshExpiresIn are seconds; fault none, deny, nocode or session\n");
        return SOAP_OK;
    }
    provider.configure(settings);
    sendReply(soap, 200, "text/plain", "ok\n");
    return SOAP_OK;
}

// Both deletions share the reply at the end; an unknown path returns early so that only one reply
// goes out.
int ControlEndpoint::remove(struct soap* soap) {
    const std::string path = requestPath(soap);
    TestServer& server = TestServer::of(soap);
    if (path == "/control/journal")
        server.clearJournal();
    else if (path == "/control/inject")
        server.clearInjections();
    else {
        sendReply(soap, 404, "text/plain", "no such resource\n");
        return SOAP_OK;
    }
    sendReply(soap, 200, "text/plain", "ok\n");
    return SOAP_OK;
}

int ControlEndpoint::put(struct soap* soap) {
    size_t length = 0;
    // The body is read before any branch replies, whichever path was asked for.
    const char* body = soap_http_get_body(soap, &length);
    if (requestPath(soap) == "/control/openid") return configureOpenID(soap);
    if (requestPath(soap) != "/control/inject") {
        sendReply(soap, 404, "text/plain", "no such resource\n");
        return SOAP_OK;
    }
    const auto parameters = queryOf(soap);
    // Gives an empty string for a missing parameter, so a missing "code" and an empty one both
    // become "Server" below.
    const auto parameter = [&](const char* key) {
        const auto it = parameters.find(key);
        return it == parameters.end() ? std::string() : it->second;
    };
    // Filled in step by step and handed to the server only after the last check, so a rejected
    // request injects nothing.
    Injection injection;
    const std::string kind = parameter("kind");
    if (kind == "fault") {
        injection.kind = Injection::Kind::Fault;
        injection.code = parameter("code").empty() ? "Server" : parameter("code");
        injection.text = parameter("text");
        injection.detail = parameter("detail");
    } else if (kind == "status") {
        injection.kind = Injection::Kind::Status;
        // The explicit length keeps zero bytes inside the body; the empty literal stands in for a
        // null pointer.
        injection.body.assign(body ? body : "", length);
    } else if (kind == "delay") {
        injection.kind = Injection::Kind::Delay;
    } else if (kind == "raw") {
        injection.kind = Injection::Kind::Raw;
        injection.body.assign(body ? body : "", length);
    } else if (kind == "late") {
        injection.kind = Injection::Kind::Late;
    } else {
        sendReply(soap, 400, "text/plain", "kind must be fault, status, delay, raw or late\n");
        return SOAP_OK;
    }
    injection.path = parameter("path");
    // Numbers left out keep the defaults of Injection. The range test comes last because it needs
    // the status just read, and it applies to one kind only: status=99 is refused with kind=status
    // but accepted with kind=delay.
    if (!readNumber(parameters, "count", injection.count) || !readNumber(parameters, "skip", injection.skip) ||
        !readNumber(parameters, "delay", injection.delayMs) ||
        !readNumber(parameters, "status", injection.status) ||
        (injection.kind == Injection::Kind::Status && (injection.status < 100 || injection.status > 599))) {
        sendReply(soap, 400, "text/plain", "count, skip, delay and status must be numbers; status 100 to 599\n");
        return SOAP_OK;
    }
    TestServer::of(soap).inject(std::move(injection));
    sendReply(soap, 200, "text/plain", "ok\n");
    return SOAP_OK;
}

}  // namespace vorntest
