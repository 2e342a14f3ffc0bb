// The browser log-in's loopback listener: two sockets on one port, its connections served side by
// side, each bounded in size and time.
#include "inVORNRedirectListener.h"

#include "dtpLog.h"
#include "dtpServerReason.h"
#include "dtpVORNStringUtils.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace {

const char* const kListenerCategory = "inVORNUIConnectDBDialogController";
// Tries at a port that ::1 also has free before the listener makes do with 127.0.0.1 alone.
constexpr int kPortTries = 5;
// Room for every connection the listener serves at once while it takes them.
constexpr int kBacklog = 2 * static_cast<int>(inVORNRedirectListener::kMaxConnections);

// A query value as a browser sends it: "+" is a space, then "%XX" decoded (so "%2B" stays "+").
std::string formDecoded(std::string text) {
    std::replace(text.begin(), text.end(), '+', ' ');
    return dtpVORNStringUtils::percentDecoded(text);
}

std::string htmlEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '"': out += "&quot;"; break;
        case '&': out += "&amp;"; break;
        case '\'': out += "&apos;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string plainReply(const char* status) {
    return std::string("HTTP/1.1 ") + status + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
}

bool sendAll(const dtpDescriptor& socket, const std::string& bytes) { return socket.writeAll(bytes.data(), bytes.size()); }

// A listening socket of the family bound to the loopback address and port; -1 when it fails.
int listenOn(int family, uint16_t port) {
    const int socket = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (socket < 0) return -1;
    int bound = -1;
    if (family == AF_INET) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bound = ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    } else {
        const int only = 1;
        setsockopt(socket, IPPROTO_IPV6, IPV6_V6ONLY, &only, sizeof only);
        sockaddr_in6 address{};
        address.sin6_family = AF_INET6;
        address.sin6_port = htons(port);
        address.sin6_addr = in6addr_loopback;
        bound = ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    }
    if (bound != 0 || ::listen(socket, kBacklog) != 0) {
        ::close(socket);
        return -1;
    }
    return socket;
}

int boundPort(int socket) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    if (getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) return -1;
    return ntohs(address.sin_port);
}

}  // namespace

std::string inVORNRedirectListener::Authorization::providerReason() const {
    if (error.empty()) return {};
    return dtpServerReason::ofReply(errorDescription.empty() ? error : error + ": " + errorDescription);
}

inVORNRedirectListener::Request inVORNRedirectListener::parse(const std::string& request,
                                                              const std::string& expectedState,
                                                              Authorization& result) {
    result = Authorization();
    static const std::string_view start = "GET /?";
    const size_t lineEnd = request.find("\r\n");
    if (lineEnd == std::string::npos || request.compare(0, start.size(), start) != 0) return Request::kRefused;
    const std::string line = request.substr(0, lineEnd);
    const size_t targetEnd = line.find(' ', start.size());
    if (targetEnd == std::string::npos || line.compare(targetEnd, 6, " HTTP/") != 0) return Request::kRefused;
    const std::string query = line.substr(start.size(), targetEnd - start.size());
    std::string state, code, sessionState, error, errorDescription;
    bool stateSeen = false;
    for (size_t at = 0; at <= query.size();) {
        const size_t end = std::min(query.find('&', at), query.size());
        const std::string pair = query.substr(at, end - at);
        const size_t equals = pair.find('=');
        const std::string name = formDecoded(pair.substr(0, equals));
        const std::string value = equals == std::string::npos ? std::string() : formDecoded(pair.substr(equals + 1));
        // A name given twice makes the redirect ambiguous: refused.
        std::string* target = name == "state"               ? &state
                              : name == "code"              ? &code
                              : name == "session_state"     ? &sessionState
                              : name == "error"             ? &error
                              : name == "error_description" ? &errorDescription
                                                            : nullptr;
        if (target) {
            if (!target->empty() || (target == &state && stateSeen)) return Request::kRefused;
            *target = value;
            stateSeen = stateSeen || target == &state;
        }
        at = end + 1;
    }
    if (expectedState.empty() || state != expectedState) return Request::kRefused;
    result.code = code;
    result.sessionState = sessionState;
    if (code.empty()) {
        result.error = error;
        result.errorDescription = errorDescription;
    }
    return code.empty() ? Request::kNoCode : Request::kAuthorized;
}

std::string inVORNRedirectListener::makeBrowserResponse(const std::string& message) {
    const std::string page = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>VORN</title></head><body><p>" +
                             htmlEscaped(message) + "</p></body></html>\n";
    return "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
           std::to_string(page.size()) + "\r\nConnection: close\r\n\r\n" + page;
}

int inVORNRedirectListener::open() {
    close();
    for (int attempt = 0; attempt < kPortTries; ++attempt) {
        const int v4 = listenOn(AF_INET, 0);
        if (v4 < 0) break;
        const int port = boundPort(v4);
        DTP_LOG_CATEGORY(dtpLog::kDebug, kListenerCategory, "Attempting to bind to 127.0.0.1 and ::1:%d", port);
        const int v6 = port > 0 ? listenOn(AF_INET6, static_cast<uint16_t>(port)) : -1;
        const int v6Error = errno;
        if (port > 0 && (v6 >= 0 || v6Error != EADDRINUSE || attempt + 1 == kPortTries)) {
            sockets_.push_back(v4);
            if (v6 >= 0) sockets_.push_back(v6);
            port_ = port;
            return port_;
        }
        ::close(v4);
    }
    DTP_LOG(dtpLog::kError, "Could not find an interface to bind to.");
    return -1;
}

void inVORNRedirectListener::close() {
    for (int socket : sockets_) ::close(socket);
    sockets_.clear();
    connections_.clear();
    port_ = -1;
}

void inVORNRedirectListener::acceptFrom(int listening) {
    // Bounded: a flood of connections cannot keep the wait from its other sockets.
    for (size_t taken = 0; taken < kMaxConnections; ++taken) {
        dtpDescriptor socket(::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
        if (!socket.valid()) {
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                DTP_LOG(dtpLog::kError, "Accept failed.  Error code %d", errno);
            return;
        }
        if (connections_.size() >= kMaxConnections) {
            const auto idlest = std::min_element(connections_.begin(), connections_.end(),
                                                 [](const Connection& a, const Connection& b) {
                                                     return a.lastReceived < b.lastReceived;
                                                 });
            // Told once a wait: a flood of connections does not flood the log.
            if (!crowded_)
                DTP_LOG(dtpLog::kWarning,
                        "Too many connections to the log-in's redirect address: the one idle longest is closed");
            crowded_ = true;
            connections_.erase(idlest);
        }
        const Clock::time_point now = Clock::now();
        connections_.push_back({std::move(socket), {}, now + std::chrono::milliseconds(requestMilliseconds_), now});
    }
}

inVORNRedirectListener::Served inVORNRedirectListener::receive(Connection& connection, const std::string& expectedState,
                                                               const std::string& message, Authorization& result,
                                                               Request& outcome) {
    char chunk[2048];
    const ssize_t n = ::recv(connection.socket.get(), chunk, sizeof chunk, 0);
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) return Served::kWaiting;
    if (n > 0) {
        connection.request.append(chunk, static_cast<size_t>(n));
        connection.lastReceived = Clock::now();
        if (connection.request.find("\r\n\r\n") == std::string::npos) {
            if (connection.request.size() <= kMaxRequestBytes) return Served::kWaiting;
            DTP_LOG(dtpLog::kWarning, "A request to the log-in's redirect address was too long and is refused");
            (void)sendAll(connection.socket, plainReply("431 Request Header Fields Too Large"));
            return Served::kClosed;
        }
    }
    // A whole request, or what came before the peer closed.
    outcome = parse(connection.request, expectedState, result);
    switch (outcome) {
    case Request::kRefused:
        DTP_LOG_CATEGORY(dtpLog::kDebug, kListenerCategory, "A request to the redirect address was not the log-in's");
        (void)sendAll(connection.socket, plainReply("404 Not Found"));
        return Served::kClosed;
    case Request::kNoCode:
        DTP_LOG(dtpLog::kError, "Failed to retrieve authentication code");
        (void)sendAll(connection.socket, plainReply("400 Bad Request"));
        return Served::kEnded;
    case Request::kAuthorized:
        if (!sendAll(connection.socket, makeBrowserResponse(message)))
            DTP_LOG(dtpLog::kError, "Error writing response to browser.  Error code %d", errno);
        return Served::kEnded;
    }
    return Served::kClosed;
}

inVORNRedirectListener::Outcome inVORNRedirectListener::wait(const std::string& expectedState,
                                                             const std::string& message,
                                                             const std::function<bool()>& cancelled,
                                                             int64_t limitMilliseconds, Authorization& result) {
    result = Authorization();
    crowded_ = false;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(limitMilliseconds);
    Outcome outcome = Outcome::kFailed;
    std::vector<pollfd> ready;
    while (!sockets_.empty()) {
        if (cancelled && cancelled()) {
            outcome = Outcome::kCancelled;
            break;
        }
        const Clock::time_point now = Clock::now();
        if (now >= deadline) {
            DTP_LOG(dtpLog::kError, "The browser log-in was not completed within %lld seconds",
                    static_cast<long long>(limitMilliseconds / 1000));
            outcome = Outcome::kTimedOut;
            break;
        }
        // A connection past its deadline is closed without an answer.
        std::erase_if(connections_, [now](const Connection& connection) { return connection.deadline <= now; });
        Clock::time_point wake = std::min(deadline, now + std::chrono::milliseconds(kPollMilliseconds));
        for (const Connection& connection : connections_) wake = std::min(wake, connection.deadline);
        ready.clear();
        for (int socket : sockets_) ready.push_back({socket, POLLIN, 0});
        for (const Connection& connection : connections_) ready.push_back({connection.socket.get(), POLLIN, 0});
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(wake - now);
        const int count = ::poll(ready.data(), ready.size(), static_cast<int>(left.count()));
        if (count < 0 && errno != EINTR) {
            DTP_LOG(dtpLog::kError, "Authentication poll failed with error code: %d", errno);
            break;
        }
        if (count <= 0) {
            DTP_LOG_CATEGORY(dtpLog::kFinest, kListenerCategory, "Authentication poll timed out");
            continue;
        }
        // The accepted connections first: the listening sockets' new ones may drop one of them.
        bool ended = false;
        std::vector<bool> closed(connections_.size(), false);
        for (size_t i = 0; i < connections_.size() && !ended; ++i) {
            if (!(ready[sockets_.size() + i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Request request = Request::kRefused;
            const Served served = receive(connections_[i], expectedState, message, result, request);
            closed[i] = served != Served::kWaiting;
            if (served == Served::kEnded) {
                ended = true;
                outcome = request == Request::kAuthorized ? Outcome::kAuthorized : Outcome::kNoCode;
            }
        }
        if (ended) break;
        for (size_t i = closed.size(); i-- > 0;)
            if (closed[i]) connections_.erase(connections_.begin() + static_cast<std::ptrdiff_t>(i));
        for (size_t i = 0; i < sockets_.size(); ++i) {
            if (!(ready[i].revents & POLLIN)) continue;
            DTP_LOG_CATEGORY(dtpLog::kFinest, kListenerCategory, "Listening socket is readable");
            acceptFrom(sockets_[i]);
        }
    }
    close();
    return outcome;
}
