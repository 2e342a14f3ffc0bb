/*
 * Works in two layers: LoopbackServer owns the listening socket and its thread, and CaptureServer
 * supplies the handler that reads, records and answers a request. The server thread and the test
 * share the list of requests, so it is guarded by a mutex and handed out as a copy. A request is
 * recorded before its reply is sent, so a client that has its reply can count on finding the
 * request in the list. A slow answer holds up the connections behind it.
 */
#pragma once
// A loopback HTTP listener that keeps every request exactly as it arrived and answers each with
// what the test gives (by default a canned log-in reply for the authentication service and 200
// for anything else). Every answer closes its connection.

#include "dtpOwners.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace dbtest {

inline std::string httpReply(int status, const std::string& body, const std::string& type = "text/plain") {
    return "HTTP/1.1 " + std::to_string(status) + " Status\r\nContent-Type: " + type +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

inline std::string loginReply() {
    return httpReply(200,
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                     "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                     "xmlns:auth=\"urn:AuthenticationWS\"><SOAP-ENV:Body><auth:authenticateResponse><result>"
                     "<status>OK</status><version>8.13.0</version><build>b</build>"
                     "<defaultAssetPath>/assets</defaultAssetPath></result></auth:authenticateResponse>"
                     "</SOAP-ENV:Body></SOAP-ENV:Envelope>",
                     "text/xml; charset=utf-8");
}

// A listener on a free loopback port that hands each accepted connection to serve, one at a
// time, on a thread of its own, until it is destroyed.
class LoopbackServer {
public:
    using Handler = std::function<void(int fd)>;

    explicit LoopbackServer(Handler handler) : handle(std::move(handler)) {
        listener.reset(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener.get(), reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener.get(), 8);
        // The address was bound with port 0, which lets the kernel pick a free one; getsockname
        // reads back which. This comes before the thread starts, so port is settled by then.
        socklen_t size = sizeof address;
        ::getsockname(listener.get(), reinterpret_cast<sockaddr*>(&address), &size);
        port = ntohs(address.sin_port);
        thread = std::thread([this] { serve(); });
    }
    // The thread uses the listener and the handler, so it must end before they are destroyed. An
    // idle loop notices the flag within its 50 ms poll; a running handler is waited for and can
    // watch isStopping to finish early.
    ~LoopbackServer() {
        stopping = true;
        thread.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::u16string url() const {
        const std::string text = "http://127.0.0.1:" + std::to_string(port);
        return std::u16string(text.begin(), text.end());
    }
    bool isStopping() const { return stopping; }

    int port = 0;

private:
    void serve() {
        while (!stopping) {
            pollfd p{listener.get(), POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            const dtpDescriptor connection(::accept4(listener.get(), nullptr, nullptr, SOCK_CLOEXEC));
            if (connection.valid()) handle(connection.get());
        }
    }

    Handler handle;
    dtpDescriptor listener;
    std::atomic<bool> stopping{false};
    std::thread thread;
};

class CaptureServer {
public:
    using Answer = std::function<std::string(const std::string& request)>;

    explicit CaptureServer(Answer answerWith = nullptr)
        : answer(std::move(answerWith)), server([this](int fd) { serve(fd); }), port(server.port) {}

    std::u16string url() const { return server.url(); }
    std::vector<std::string> requests() {
        std::lock_guard lock(mutex);
        return received;
    }
    // The request whose first line contains the text; empty when none did.
    std::string request(const std::string& firstLinePart) {
        for (const std::string& r : requests())
            if (r.substr(0, r.find("\r\n")).find(firstLinePart) != std::string::npos) return r;
        return {};
    }

    // The whole request: its header and as much body as it announces.
    static std::string readRequest(int fd) {
        std::string data;
        char buffer[4096];
        size_t expected = std::string::npos;
        while (expected == std::string::npos || data.size() < expected) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 2000) <= 0) break;
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            data.append(buffer, static_cast<size_t>(n));
            const size_t end = data.find("\r\n\r\n");
            if (expected == std::string::npos && end != std::string::npos) {
                size_t length = 0;
                const size_t at = data.find("Content-Length: ");
                if (at != std::string::npos && at < end) length = std::stoul(data.substr(at + 16));
                // The 4 is the blank line's own length: a header ending at offset 100 with a
                // length of 20 gives 124 bytes in all. Without a Content-Length, the request ends
                // with its header.
                expected = end + 4 + length;
            }
        }
        return data;
    }

private:
    void serve(int fd) {
        const std::string request = readRequest(fd);
        {
            // The lock covers the append alone, so the answer function runs without it and may
            // itself call requests().
            std::lock_guard lock(mutex);
            received.push_back(request);
        }
        std::string reply;
        if (answer) reply = answer(request);
        if (reply.empty())
            reply = request.find("AuthenticationWS") != std::string::npos ? loginReply() : httpReply(200, "done");
        ::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
        ::shutdown(fd, SHUT_WR);
        // Reads until the client closes its side, because closing a socket with unread data can
        // reset the connection and lose the reply.
        char drain[256];
        while (::recv(fd, drain, sizeof drain, 0) > 0) {
        }
    }

    Answer answer;
    std::mutex mutex;
    std::vector<std::string> received;
    // Declared after the members its thread uses: they exist before the first connection is
    // served, and on destruction the thread is joined before they go. port follows because it is
    // copied from server.
    LoopbackServer server;

public:
    const int port;
};

}  // namespace dbtest
