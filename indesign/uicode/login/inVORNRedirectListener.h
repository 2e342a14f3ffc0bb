#pragma once
// The loopback listener of the browser log-in: the redirect target the provider sends the browser
// back to with the authorisation code. It listens on 127.0.0.1 and ::1 on one port chosen by the
// system (the redirect address names "localhost", which a browser may resolve to either), takes
// only "GET /?..." carrying the log-in's own state, and answers anything else with 404 while the
// wait goes on. The wait ends with the redirect, the user's cancel or the time limit.
//
// Connections are served side by side on the waiting thread (one poll over the listening sockets
// and at most kMaxConnections accepted ones), each with its own deadline, so that no local process
// that connects and sends slowly or nothing can hold up the browser's redirect: a connection past
// its deadline is closed, and one more beyond the bound drops the one idle longest.
//
// @code
//   inVORNRedirectListener listener;
//   const int port = listener.open();                  // -1: no loopback socket
//   inVORNRedirectListener::Authorization result;
//   if (listener.wait(state, [&] { return bar.WasCancelled(); }, limitMs, result) ==
//       inVORNRedirectListener::Outcome::kAuthorized) use(result.code, result.sessionState);
// @endcode

#include "dtpOwners.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class inVORNRedirectListener {
public:
    // A request's line and headers beyond this are refused.
    static constexpr size_t kMaxRequestBytes = 8192;
    // The wait looks for the user's cancel at least this often.
    static constexpr int kPollMilliseconds = 1000;
    // A connection that sends no whole request in this time is closed.
    static constexpr int kRequestMilliseconds = 5000;
    // Connections served at once; one more drops the one that has sent nothing for longest.
    static constexpr size_t kMaxConnections = 8;

    // What the redirect brought.
    struct Authorization {
        virtual ~Authorization() = default;
        std::string code;
        std::string sessionState;
        // The provider's "error" and "error_description" of a redirect without a code.
        std::string error;
        std::string errorDescription;
        bool isAuthorized() const { return !code.empty(); }
        // "error: description" as a user may be shown it (dtpServerReason: one line, no markup or
        // controls, bounded); empty without an error.
        std::string providerReason() const;
    };
    enum class Request {
        kAuthorized,  // the log-in's state and a code
        kNoCode,      // the log-in's state without a code (the user declined, the provider failed)
        kRefused,     // anything else: another path, method or state
    };
    // Reads a request (its line and headers) for the redirect: "GET /?" and a query whose "state"
    // is the expected one; "code", "session_state", "error" and "error_description" go into
    // result, percent-decoded.
    static Request parse(const std::string& request, const std::string& expectedState, Authorization& result);
    // The browser's answer to the redirect: a small page with the message, HTML-escaped.
    static std::string makeBrowserResponse(const std::string& message);

    enum class Outcome { kAuthorized, kNoCode, kCancelled, kTimedOut, kFailed };

    inVORNRedirectListener() = default;
    ~inVORNRedirectListener() { close(); }
    inVORNRedirectListener(const inVORNRedirectListener&) = delete;
    inVORNRedirectListener& operator=(const inVORNRedirectListener&) = delete;

    // Closes an earlier listener and listens anew; the port (1 to 65535), or -1 (logged).
    int open();
    int port() const { return port_; }
    // The time each connection has for its whole request (kRequestMilliseconds unless set).
    void setRequestMilliseconds(int milliseconds) { requestMilliseconds_ = milliseconds; }

    // Waits for the redirect with the state; answers it with the page of message. Closes the
    // listener whatever the outcome.
    Outcome wait(const std::string& expectedState, const std::string& message, const std::function<bool()>& cancelled,
                 int64_t limitMilliseconds, Authorization& result);
    void close();

private:
    using Clock = std::chrono::steady_clock;
    struct Connection {
        dtpDescriptor socket;
        std::string request;
        Clock::time_point deadline;
        Clock::time_point lastReceived;
    };
    // Takes the connections waiting on the listening socket, dropping the idlest beyond the bound.
    void acceptFrom(int listening);
    // What became of a connection that was readable.
    enum class Served { kWaiting, kClosed, kEnded };
    // Reads what the connection sent and answers it once the request is whole, too long or cut
    // off; kEnded when it ended the wait (with a code, or the provider's refusal), outcome saying which.
    Served receive(Connection& connection, const std::string& expectedState, const std::string& message,
                   Authorization& result, Request& outcome);

    std::vector<int> sockets_;
    std::vector<Connection> connections_;
    int port_ = -1;
    int requestMilliseconds_ = kRequestMilliseconds;
    bool crowded_ = false;  // a connection was dropped for a new one in this wait
};
