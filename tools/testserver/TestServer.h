#pragma once
// The VORN test server: the server's SOAP services on 127.0.0.1, answered from sample data files,
// over http and https. It keeps a journal of the SOAP requests it received and can be told to
// answer the next requests with a fault, an HTTP status, a delay or a canned raw reply, both
// through this interface and over its control endpoint (ControlEndpoint.cpp).

#include "SoapContext.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

struct soap;

namespace vorntest {

class DocumentStore;
class OpenIDProvider;
class SampleCache;
class WrittenValues;

struct JournalEntry {
    int sequence = 0;
    int connection = 0;      // the connection it came on: 1 for the server's first, and so on
    std::string method;      // "POST"
    std::string path;        // "/IntegrationAPI/AuthenticationWS"
    std::string soapAction;  // the SOAPAction header without quotes
    std::string bearer;      // the token of an "Authorization: Bearer" header ("issued-access-N" for
                             // the provider's Nth access token)
    std::string body;        // the request body as received (the provider's with its secrets masked)
};

struct Injection {
    // Late: the request is carried out, and its reply waits delayMs (a write that timed out
    // after the server stored it).
    enum class Kind { Fault, Status, Delay, Raw, Late };
    Kind kind = Kind::Fault;
    std::string path;     // answers requests whose path contains this text; empty: every request
    int count = 1;        // number of requests it answers; 0: until the injections are cleared
    int skip = 0;         // requests it lets through, answered as usual, before it answers
    int delayMs = 0;      // wait before answering (Delay: then answer as usual)
    std::string code;     // Fault: fault code, "Server" or "Client" or a qualified name
    std::string text;     // Fault: fault string
    std::string detail;   // Fault: detail (XML content)
    int status = 0;       // Status: the HTTP status
    std::string body;     // Status: the body (text/plain); Raw: the whole reply, sent as it is

    // An HTTP status answered to requests whose path contains path (empty: every request).
    static Injection HttpStatus(int status, std::string path = {}, int count = 1, std::string body = {}) {
        Injection injection;
        injection.kind = Kind::Status;
        injection.path = std::move(path);
        injection.count = count;
        injection.status = status;
        injection.body = std::move(body);
        return injection;
    }
};

struct TestServerOptions {
    std::string dataDir;    // the sample data files
    int httpPort = 0;       // 0: a free port; -1: no http
    int httpsPort = -1;     // 0: a free port; -1: no https
    std::string keyFile;    // https: PEM file with the server's key and certificate chain
};

class TestServer {
public:
    explicit TestServer(TestServerOptions options);
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    // Binds the ports and starts serving; false (with the reason on stderr) when that fails.
    bool start();
    // Closes the listeners and every open connection, and waits for them.
    void stop();
    // Closes every open connection, as a server does with kept-alive connections left idle.
    void dropConnections();

    int httpPort() const { return httpPort_; }
    int httpsPort() const { return httpsPort_; }
    std::string httpUrl() const;   // "http://127.0.0.1:<port>"
    std::string httpsUrl() const;  // "https://127.0.0.1:<port>"
    const std::string& dataDir() const { return options_.dataDir; }
    // What the handlers made from the sample data files (SampleData.h).
    SampleCache& samples() const { return *samples_; }
    // The documents saved during the run (DocumentStore.h).
    DocumentStore& documents() const { return *documents_; }
    // The values the object write service wrote during the run (WrittenValues.h).
    WrittenValues& writtenValues() const { return *writtenValues_; }

    std::vector<JournalEntry> journal() const;
    void clearJournal();
    void inject(Injection injection);
    void clearInjections();

    // The server that serves the request on this context (for the operation handlers).
    static TestServer& of(struct soap* soap);
    // The number of the request being served on this context, counted from 1 per server.
    static uint64_t requestOf(struct soap* soap);

    // The OpenID Connect provider (OpenIDProvider.h) with the tokens it issued.
    OpenIDProvider& openID() const { return *openID_; }

    struct Connection;  // one accepted connection; the context's user data while it is served
    void record(Connection& connection);  // journals the connection's current request once
    // Answers the request on the context with a waiting injection for its path (after its
    // delay); false when there is none or it only delays. The connection closes after it.
    bool answerInjected(struct soap* soap);
    // Waits the time unless the server stops first; false when it stopped.
    bool waitUnlessStopping(int milliseconds);

private:
    struct Listener;

    bool listen(int port, bool tls, int& boundPort);
    void acceptLoop(Listener* listener);
    void serveConnection(SoapContext context, bool tls);
    void serveRequest(Connection& connection);
    std::optional<Injection> takeInjection(const std::string& path);

    TestServerOptions options_;
    std::unique_ptr<SampleCache> samples_;
    std::unique_ptr<DocumentStore> documents_;
    std::unique_ptr<WrittenValues> writtenValues_;
    std::unique_ptr<OpenIDProvider> openID_;
    int httpPort_ = -1, httpsPort_ = -1;
    std::vector<std::unique_ptr<Listener>> listeners_;
    std::vector<std::thread> acceptThreads_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool stopping_ = false;
    std::set<struct soap*> connections_;
    std::vector<JournalEntry> journal_;
    int nextSequence_ = 1;
    int nextConnection_ = 1;
    uint64_t nextRequest_ = 1;
    std::vector<Injection> injections_;

    friend class ControlEndpoint;
};

// The path of the request being answered, without its query.
std::string requestPath(const struct soap* soap);

}  // namespace vorntest
