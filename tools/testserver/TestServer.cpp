// The VORN test server: SOAP services and REST endpoints on loopback over http and https.
#include "TestServer.h"

#include "ControlEndpoint.h"
#include "DocumentStore.h"
#include "WrittenValues.h"
#include "OpenIDProvider.h"
#include "RequestCheck.h"
#include "SampleData.h"
#include "handlers/RestEndpoints.h"
#include "handlers/UploadEndpoints.h"
#include "soapH.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/crypto.h>
#include <pthread.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <utility>

namespace vorntest {

struct TestServer::Listener {
    // Strict reading, as a real server validates against its schema: a request without a required
    // item or with one the operation does not know is a client fault, never misread.
    SoapContext context{SOAP_IO_KEEPALIVE | SOAP_C_UTFSTRING | SOAP_XML_STRICT};
    bool tls = false;
};

// One accepted connection. Everything read from the peer is also kept in `received`, so that the
// journal holds each request as it arrived.
struct TestServer::Connection {
    TestServer* server = nullptr;
    struct soap* soap = nullptr;
    size_t (*receive)(struct soap*, char*, size_t) = nullptr;
    int (*respond)(struct soap*, int, ULONG64) = nullptr;
    std::string received;
    bool recorded = false;  // the current request is in the journal
    int number = 0;         // counted from 1 per server
    uint64_t request = 0;   // the request being served, counted from 1 per server
    int replyDelayMs = 0;   // a late injection's wait before the reply of the current request
};

namespace {

// Requests served on one kept-alive connection before the server closes it.
constexpr int kMaxRequestsPerConnection = 1000;

// A request's body ends where its Content-Length says: reading on into a kept-alive connection
// would wait for bytes that never come when a message ends early.
size_t receiveAndKeep(struct soap* soap, char* buffer, size_t size) {
    auto* connection = static_cast<TestServer::Connection*>(soap->user);
    const size_t header = connection->received.find("\r\n\r\n");
    if (header != std::string::npos && soap->length > 0) {
        const size_t have = connection->received.size() - (header + 4);
        if (have >= soap->length) return 0;
        size = std::min<size_t>(size, soap->length - have);
    }
    const size_t n = connection->receive(soap, buffer, size);
    connection->received.append(buffer, n);
    return n;
}

// The request is journaled when its reply starts, so that a client that has its reply also finds
// its request in the journal.
int recordAndRespond(struct soap* soap, int status, ULONG64 count) {
    auto* connection = static_cast<TestServer::Connection*>(soap->user);
    connection->server->record(*connection);
    if (const int wait = std::exchange(connection->replyDelayMs, 0); wait > 0 && !connection->server->waitUnlessStopping(wait))
        return soap->error = SOAP_EOF;
    return connection->respond(soap, status, count);
}

std::string messageBody(const std::string& received) {
    const auto end = received.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : received.substr(end + 4);
}

// Every request that was read gets an answer: a missing required item is named, and a message that
// is no SOAP envelope or ends before its envelope does is the client's fault too, where gSOAP would
// close the connection without a word.
void explainRefusal(TestServer::Connection& connection) {
    struct soap* soap = connection.soap;
    const int error = soap->error;
    std::string text;
    if (error == SOAP_OCCURS || error == SOAP_REQUIRED) {
        // The rest of the message, so that the request element can be read whole.
        char rest[4096];
        while (soap->length > 0 && receiveAndKeep(soap, rest, sizeof rest) > 0) {
        }
        const std::string item = missingRequiredItem(messageBody(connection.received));
        if (!item.empty()) text = "Missing required item: " + item;
    } else if (error == SOAP_EOF) {
        text = "The request is not a complete SOAP message";
    } else if (error == SOAP_POST || error == SOAP_HTML) {
        // gSOAP's answer for a body that is no SOAP envelope, left to a plug-in that serves other
        // posts; this server has none for the SOAP services' paths.
        text = "The request is not a SOAP message";
    }
    if (text.empty()) {
        soap->error = error;
        return;
    }
    soap->error = SOAP_FAULT;
    *soap_faultcode(soap) = "SOAP-ENV:Client";
    *soap_faultstring(soap) = soap_strdup(soap, text.c_str());
}

}  // namespace

TestServer::TestServer(TestServerOptions options)
    : options_(std::move(options)),
      samples_(std::make_unique<SampleCache>()),
      documents_(std::make_unique<DocumentStore>()),
      writtenValues_(std::make_unique<WrittenValues>()),
      openID_(std::make_unique<OpenIDProvider>()) {}

TestServer::~TestServer() { stop(); }

TestServer& TestServer::of(struct soap* soap) { return *static_cast<Connection*>(soap->user)->server; }

uint64_t TestServer::requestOf(struct soap* soap) { return static_cast<Connection*>(soap->user)->request; }

std::string TestServer::httpUrl() const { return "http://127.0.0.1:" + std::to_string(httpPort_); }
std::string TestServer::httpsUrl() const { return "https://127.0.0.1:" + std::to_string(httpsPort_); }

bool TestServer::start() {
    if (!listeners_.empty()) return true;
    stopping_ = false;
    if (options_.httpPort >= 0 && !listen(options_.httpPort, false, httpPort_)) {
        stop();
        return false;
    }
    if (options_.httpsPort >= 0 && !listen(options_.httpsPort, true, httpsPort_)) {
        stop();
        return false;
    }
    for (const auto& listener : listeners_)
        acceptThreads_.emplace_back(&TestServer::acceptLoop, this, listener.get());
    return true;
}

bool TestServer::listen(int port, bool tls, int& boundPort) {
    listeners_.push_back(std::make_unique<Listener>());
    listeners_.back()->tls = tls;
    struct soap* soap = listeners_.back()->context.get();
    soap->bind_flags = SO_REUSEADDR;
    soap->max_keep_alive = kMaxRequestsPerConnection;
    soap->maxlevel = 300;  // the nesting limit the clients read with: deep requests fail cleanly
    soap->accept_timeout = -200000;  // 200 ms: the accept loop looks at the stop flag in between
    if (tls) {
        soap_ssl_init();
        if (soap_ssl_server_context(soap, SOAP_SSL_DEFAULT, options_.keyFile.c_str(), nullptr, nullptr, nullptr,
                                    nullptr, nullptr, nullptr)) {
            std::fprintf(stderr, "vorntestserver: TLS set-up with %s failed\n", options_.keyFile.c_str());
            soap_print_fault(soap, stderr);
            return false;
        }
    }
    if (!soap_valid_socket(soap_bind(soap, "127.0.0.1", port, 64))) {
        std::fprintf(stderr, "vorntestserver: cannot listen on 127.0.0.1:%d\n", port);
        soap_print_fault(soap, stderr);
        return false;
    }
    sockaddr_in address{};
    socklen_t length = sizeof address;
    getsockname(soap->master, reinterpret_cast<sockaddr*>(&address), &length);
    boundPort = ntohs(address.sin_port);
    return true;
}

void TestServer::acceptLoop(Listener* listener) {
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
        }
        if (!soap_valid_socket(soap_accept(listener->context.get()))) continue;  // time-out or failed accept
        SoapContext connection = SoapContext::adopt(soap_copy(listener->context.get()));
        if (!connection) continue;
        connection->recv_timeout = 30;
        connection->send_timeout = 30;
        {
            std::lock_guard lock(mutex_);
            connections_.insert(connection.get());
        }
        std::thread(&TestServer::serveConnection, this, std::move(connection), listener->tls).detach();
    }
}

void TestServer::serveConnection(SoapContext context, bool tls) {
    struct soap* soap = context.get();
    // A client may close its kept-alive connection at any moment: writing to it (a TLS record
    // too) must fail there, not end the process. The thread ends with the connection.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    Connection connection{this, soap, soap->frecv, soap->fresponse, {}, false, 0, 0};
    {
        std::lock_guard lock(mutex_);
        connection.number = nextConnection_++;
    }
    soap->user = &connection;
    soap->frecv = receiveAndKeep;
    soap->fresponse = recordAndRespond;
    ControlEndpoint::install(soap);
    RestEndpoints::install(soap);
    // Ahead of the REST endpoints, which take every other form post.
    installUploadEndpoints(soap);
    if (!tls || soap_ssl_accept(soap) == SOAP_OK) {
        soap->keep_alive = soap->max_keep_alive + 1;
        do {
            if (soap->keep_alive > 0 && soap->max_keep_alive > 0) soap->keep_alive--;
            connection.received.clear();
            connection.recorded = false;
            {
                std::lock_guard lock(mutex_);
                connection.request = nextRequest_++;
            }
            serveRequest(connection);
            // A request's data goes with its reply, as on a real server: kept until the connection
            // ends, every request of a kept-alive connection would grow the heap anew.
            soap_destroy(soap);
            soap_end(soap);
        } while (soap->keep_alive && soap->error == SOAP_OK);
    }
    // Released under the lock, so that stop() never shuts down the socket of a freed context.
    std::lock_guard lock(mutex_);
    connections_.erase(soap);
    context.reset();
    // This detached thread may outlive stop(): release its TLS state before saying it is done.
    OPENSSL_thread_stop();
    changed_.notify_all();
}

void TestServer::serveRequest(Connection& connection) {
    struct soap* soap = connection.soap;
    soap_begin(soap);
    if (soap_begin_recv(soap)) {
        // GET, PUT and DELETE went to the control endpoint and end in SOAP_STOP; a closed or idle
        // connection ends in an error without reply.
        if (soap->error == SOAP_STOP) soap->error = SOAP_OK;
        else if (soap->error != SOAP_EOF && soap->error != SOAP_TCP_ERROR) soap_send_fault(soap);
        return;
    }
    if (answerInjected(soap)) return;
    if (soap_envelope_begin_in(soap) || soap_recv_header(soap) || soap_body_begin_in(soap) || soap_serve_request(soap)) {
        explainRefusal(connection);
        if (soap->error < SOAP_STOP) soap_send_fault(soap);
        soap->keep_alive = 0;
    }
    record(connection);
}

bool TestServer::answerInjected(struct soap* soap) {
    const std::optional<Injection> injection = takeInjection(soap->path);
    if (!injection) return false;
    if (injection->kind == Injection::Kind::Late) {
        static_cast<Connection*>(soap->user)->replyDelayMs = injection->delayMs;
        return false;
    }
    if (injection->delayMs > 0 && !waitUnlessStopping(injection->delayMs)) {
        soap->error = SOAP_EOF;
        return true;
    }
    if (injection->kind == Injection::Kind::Delay) return false;
    if (soap->status != SOAP_GET) {
        size_t length = 0;
        soap_http_get_body(soap, &length);
    }
    record(*static_cast<Connection*>(soap->user));
    soap->keep_alive = 0;
    switch (injection->kind) {
    case Injection::Kind::Fault: {
        const std::string code = injection->code.find(':') == std::string::npos ? "SOAP-ENV:" + injection->code
                                                                                  : injection->code;
        soap->error = SOAP_FAULT;
        *soap_faultcode(soap) = soap_strdup(soap, code.c_str());
        *soap_faultstring(soap) = soap_strdup(soap, injection->text.c_str());
        if (!injection->detail.empty()) *soap_faultdetail(soap) = soap_strdup(soap, injection->detail.c_str());
        soap_send_fault(soap);
        break;
    }
    case Injection::Kind::Status:
        ControlEndpoint::sendReply(soap, injection->status, "text/plain; charset=utf-8", injection->body);
        break;
    case Injection::Kind::Raw:
        soap->fsend(soap, injection->body.data(), injection->body.size());
        break;
    case Injection::Kind::Delay:
    case Injection::Kind::Late:
        break;
    }
    soap->error = SOAP_EOF;  // the connection closes after an injected answer
    return true;
}

void TestServer::record(Connection& connection) {
    if (connection.recorded) return;
    connection.recorded = true;
    const struct soap* soap = connection.soap;
    JournalEntry entry;
    entry.method = soap->status == SOAP_GET ? "GET" : "POST";
    entry.path = soap->path;  // a buffer of the context, never null
    entry.soapAction = soap->action ? soap->action : "";
    entry.bearer = openID_->journalBearer(soap->bearer ? soap->bearer : "");
    entry.body = messageBody(connection.received);
    // The log-in's codes, states, verifiers, passwords and tokens never reach the journal.
    if (OpenIDProvider::isProviderPath(entry.path)) {
        entry.path = OpenIDProvider::masked(entry.path);
        entry.body = OpenIDProvider::masked(entry.body);
    }
    entry.connection = connection.number;
    std::lock_guard lock(mutex_);
    entry.sequence = nextSequence_++;
    journal_.push_back(std::move(entry));
}

std::optional<Injection> TestServer::takeInjection(const std::string& path) {
    std::lock_guard lock(mutex_);
    for (auto it = injections_.begin(); it != injections_.end(); ++it) {
        if (!it->path.empty() && path.find(it->path) == std::string::npos) continue;
        if (it->skip > 0) {
            --it->skip;
            return std::nullopt;
        }
        Injection taken = *it;
        if (it->count > 0 && --it->count == 0) injections_.erase(it);
        return taken;
    }
    return std::nullopt;
}

bool TestServer::waitUnlessStopping(int milliseconds) {
    std::unique_lock lock(mutex_);
    return !changed_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return stopping_; });
}

std::vector<JournalEntry> TestServer::journal() const {
    std::lock_guard lock(mutex_);
    return journal_;
}

void TestServer::clearJournal() {
    std::lock_guard lock(mutex_);
    journal_.clear();
}

void TestServer::inject(Injection injection) {
    std::lock_guard lock(mutex_);
    injections_.push_back(std::move(injection));
}

void TestServer::clearInjections() {
    std::lock_guard lock(mutex_);
    injections_.clear();
}

void TestServer::dropConnections() {
    std::lock_guard lock(mutex_);
    for (struct soap* connection : connections_) shutdown(connection->socket, SHUT_RDWR);
}

void TestServer::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        changed_.notify_all();
    }
    // Wakes the accept loops now rather than at their next time-out, so that a restart is quick.
    for (const auto& listener : listeners_)
        if (soap_valid_socket(listener->context->master)) shutdown(listener->context->master, SHUT_RDWR);
    for (std::thread& thread : acceptThreads_) thread.join();
    acceptThreads_.clear();
    {
        std::unique_lock lock(mutex_);
        for (struct soap* connection : connections_) shutdown(connection->socket, SHUT_RDWR);
        changed_.wait(lock, [this] { return connections_.empty(); });
    }
    listeners_.clear();
}

std::string requestPath(const struct soap* soap) {
    const std::string path = soap->path;
    return path.substr(0, path.find('?'));
}

}  // namespace vorntest
