// The browser log-in's redirect listener: what it takes from a request, the requests it refuses
// while the wait goes on (another state, a favicon, an oversized request), its answer to the
// browser, both loopback addresses on one port, a cancel that ends the wait within a second, and
// connections served side by side: slow, silent or too many ones never hold up the redirect.
#include "dtpLimits.h"
#include "dtpLogTestSupport.h"
#include "dtpOwners.h"
#include "inVORNRedirectListener.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace {

using Listener = inVORNRedirectListener;

// A client's time limit for any answer: far beyond what serving takes, so that a listener that
// holds the client up fails the test instead of hanging it.
constexpr int kClientSeconds = 30;

// A connection to the port on the family's loopback address; invalid when it could not be made.
dtpDescriptor connectTo(int port, int family = AF_INET) {
    dtpDescriptor socket(::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!socket.valid()) return socket;
    const timeval limit{kClientSeconds, 0};
    setsockopt(socket.get(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    int connected = -1;
    if (family == AF_INET) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected = ::connect(socket.get(), reinterpret_cast<sockaddr*>(&address), sizeof address);
    } else {
        sockaddr_in6 address{};
        address.sin6_family = AF_INET6;
        address.sin6_port = htons(static_cast<uint16_t>(port));
        address.sin6_addr = in6addr_loopback;
        connected = ::connect(socket.get(), reinterpret_cast<sockaddr*>(&address), sizeof address);
    }
    if (connected != 0) socket.reset();
    return socket;
}

// Everything the listener sends on the connection until it closes it ("no answer" on the
// client's time limit).
std::string answerOn(const dtpDescriptor& socket) {
    std::string answer;
    char chunk[4096];
    ssize_t n;
    while ((n = ::recv(socket.get(), chunk, sizeof chunk, 0)) > 0) answer.append(chunk, size_t(n));
    return n < 0 ? "no answer" : answer;
}

// Sends the request to the port on the family's loopback address and returns the whole answer.
std::string ask(int port, const std::string& request, int family = AF_INET) {
    const dtpDescriptor socket = connectTo(port, family);
    if (!socket.valid() || !socket.writeAll(request.data(), request.size())) return "not connected";
    return answerOn(socket);
}

std::string redirect(const std::string& query) { return "GET /?" + query + " HTTP/1.1\r\nHost: localhost\r\n\r\n"; }

bool hasIPv6Loopback() {
    const int socket = ::socket(AF_INET6, SOCK_STREAM, 0);
    if (socket < 0) return false;
    sockaddr_in6 address{};
    address.sin6_family = AF_INET6;
    address.sin6_addr = in6addr_loopback;
    const bool bound = ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(socket);
    return bound;
}

class RedirectListener : public dtpLogTest {
protected:
    // Opens the listener with the time each connection has and waits for the state "x" on another
    // thread, until the redirect, the test's cancel or its end.
    void startWaiting(int requestMilliseconds) {
        listener.setRequestMilliseconds(requestMilliseconds);
        port = listener.open();
        ASSERT_GT(port, 0);
        waited = std::async(std::launch::async, [this] {
            return listener.wait("x", "Done", [this] { return cancelled.load(); }, 120000, result);
        });
    }
    void TearDown() override {
        cancelled = true;
        if (waited.valid()) waited.wait();
        dtpLogTest::TearDown();
    }

    Listener listener;
    int port = -1;
    Listener::Authorization result;
    std::atomic<bool> cancelled{false};
    std::future<Listener::Outcome> waited;
};

}  // namespace

TEST(RedirectListenerParse, TakesOnlyTheLogInsOwnRedirect) {
    const struct {
        std::string request;
        Listener::Request result;
        const char* code;
        const char* sessionState;
    } cases[] = {
        // The example: code 42 and session state ab.
        {redirect("state=x&session_state=ab&code=42"), Listener::Request::kAuthorized, "42", "ab"},
        {redirect("code=a%2Bb%3D&state=x"), Listener::Request::kAuthorized, "a+b=", ""},
        {redirect("state=x&code=c+d&extra=1"), Listener::Request::kAuthorized, "c d", ""},
        // The log-in's state without a code: the provider said no.
        {redirect("error=access_denied&state=x"), Listener::Request::kNoCode, "", ""},
        {redirect("state=x&error=a&error=b"), Listener::Request::kRefused, "", ""},
        {redirect("state=x&session_state=ab"), Listener::Request::kNoCode, "", "ab"},
        // Another state, none, or the state given twice.
        {redirect("state=y&code=42"), Listener::Request::kRefused, "", ""},
        {redirect("code=42"), Listener::Request::kRefused, "", ""},
        {redirect("state=x&state=x&code=42"), Listener::Request::kRefused, "", ""},
        {redirect("state=x&code=1&code=2"), Listener::Request::kRefused, "", ""},
        // "session_state" is no "state"; "xcode" no "code".
        {redirect("session_state=x&code=42"), Listener::Request::kRefused, "", ""},
        {redirect("state=x&xcode=42"), Listener::Request::kNoCode, "", ""},
        // Other targets and methods.
        {"GET /favicon.ico HTTP/1.1\r\n\r\n", Listener::Request::kRefused, "", ""},
        {"GET /path?state=x&code=42 HTTP/1.1\r\n\r\n", Listener::Request::kRefused, "", ""},
        {"POST /?state=x&code=42 HTTP/1.1\r\n\r\n", Listener::Request::kRefused, "", ""},
        {"GET /?state=x&code=42\r\n\r\n", Listener::Request::kRefused, "", ""},
        {"GET /?state=x&code=42 HTTP/1.1", Listener::Request::kRefused, "", ""},
        {"", Listener::Request::kRefused, "", ""},
    };
    for (const auto& c : cases) {
        Listener::Authorization result;
        EXPECT_EQ(Listener::parse(c.request, "x", result), c.result) << c.request;
        EXPECT_EQ(result.code, c.code) << c.request;
        EXPECT_EQ(result.sessionState, c.sessionState) << c.request;
    }
    Listener::Authorization result;
    EXPECT_EQ(Listener::parse(redirect("state=&code=42"), "", result), Listener::Request::kRefused);
}

TEST(RedirectListenerParse, TheBrowsersPageIsAWholeEscapedReply) {
    const std::string reply = Listener::makeBrowserResponse("Logged in <now> & \"done\" 'ok'");
    const std::string page = reply.substr(reply.find("\r\n\r\n") + 4);
    EXPECT_EQ(reply.rfind("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                              std::to_string(page.size()) + "\r\nConnection: close\r\n\r\n",
                          0),
              0u);
    EXPECT_NE(page.find("Logged in &lt;now&gt; &amp; &quot;done&quot; &apos;ok&apos;"), std::string::npos) << page;
}

TEST_F(RedirectListener, RefusesOtherRequestsWhileItWaitsAndTakesTheRedirect) {
    Listener listener;
    const int port = listener.open();
    ASSERT_GT(port, 0);
    Listener::Authorization result;
    auto waited = std::async(std::launch::async, [&] {
        return listener.wait("x", "Done", nullptr, 20000, result);
    });
    EXPECT_EQ(ask(port, "GET /favicon.ico HTTP/1.1\r\n\r\n").rfind("HTTP/1.1 404 Not Found\r\n", 0), 0u);
    EXPECT_EQ(ask(port, redirect("state=other&code=1")).rfind("HTTP/1.1 404 ", 0), 0u);
    EXPECT_EQ(ask(port, "GET /?" + std::string(Listener::kMaxRequestBytes + 10, 'a')).rfind("HTTP/1.1 431 ", 0), 0u);
    const std::string page = ask(port, redirect("state=x&session_state=ab&code=42"), hasIPv6Loopback() ? AF_INET6 : AF_INET);
    EXPECT_EQ(page.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << page;
    EXPECT_NE(page.find("<p>Done</p>"), std::string::npos);
    EXPECT_EQ(waited.get(), Listener::Outcome::kAuthorized);
    EXPECT_EQ(result.code, "42");
    EXPECT_EQ(result.sessionState, "ab");
    // Closed after the wait.
    EXPECT_EQ(listener.port(), -1);
    EXPECT_EQ(ask(port, redirect("state=x&code=42")), "not connected");
}

TEST_F(RedirectListener, ARedirectWithoutACodeEndsTheWaitUnauthorized) {
    Listener listener;
    const int port = listener.open();
    ASSERT_GT(port, 0);
    Listener::Authorization result;
    auto waited = std::async(std::launch::async, [&] { return listener.wait("x", "Done", nullptr, 20000, result); });
    EXPECT_EQ(ask(port, redirect("error=access_denied&state=x")).rfind("HTTP/1.1 400 ", 0), 0u);
    EXPECT_EQ(waited.get(), Listener::Outcome::kNoCode);
    EXPECT_FALSE(result.isAuthorized());
}

TEST_F(RedirectListener, ACancelOrTheTimeLimitEndsTheWaitWithinASecond) {
    Listener listener;
    ASSERT_GT(listener.open(), 0);
    std::atomic<bool> cancelled{false};
    Listener::Authorization result;
    auto waited = std::async(std::launch::async, [&] { return listener.wait("x", "Done", [&] { return cancelled.load(); }, 60000, result); });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto start = std::chrono::steady_clock::now();
    cancelled = true;
    EXPECT_EQ(waited.get(), Listener::Outcome::kCancelled);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));

    ASSERT_GT(listener.open(), 0);
    EXPECT_EQ(listener.wait("x", "Done", nullptr, 100, result), Listener::Outcome::kTimedOut);
    EXPECT_FALSE(result.isAuthorized());
}

TEST(RedirectListenerParse, TheProvidersReasonIsKeptForTheUserClean) {
    const struct {
        std::string query;
        std::string reason;
    } cases[] = {
        {"error=access_denied&error_description=The+user+said+no&state=x", "access_denied: The user said no"},
        {"error=access_denied&state=x", "access_denied"},
        // On one line, without controls or markup; other characters kept.
        {"error=x%1B%5B31m&error_description=a%0D%0Ab%07c%C3%A9%3Cb%3Ed&state=x", "x[31m: a bc\xC3\xA9 d"},
        // A description but no error: nothing to tell.
        {"error_description=only&state=x", ""},
        // With a code the provider has no reason to give.
        {"error=odd&code=42&state=x", ""},
    };
    for (const auto& c : cases) {
        Listener::Authorization result;
        Listener::parse(redirect(c.query), "x", result);
        EXPECT_EQ(result.providerReason(), c.reason) << c.query;
    }
    // Bounded, and cut before a character that would not fit whole.
    Listener::Authorization result;
    Listener::parse(redirect("error=" + std::string(dtpLimits::kMaxServerReasonBytes - 1, 'e') + "%C3%A9&state=x"), "x",
                    result);
    EXPECT_EQ(result.providerReason(), std::string(dtpLimits::kMaxServerReasonBytes - 1, 'e'));
}

// The test's one time limit is the client's, far beyond what serving takes: a listener that served
// one connection after the other would keep the redirect waiting behind the slow ones' minute.
TEST_F(RedirectListener, SlowAndSilentConnectionsDoNotHoldUpTheRedirect) {
    startWaiting(60000);
    std::vector<dtpDescriptor> others;
    for (size_t i = 0; i + 1 < Listener::kMaxConnections; ++i) {
        others.push_back(connectTo(port));
        ASSERT_TRUE(others.back().valid());
        // Every other one trickles the start of a request and never ends it.
        if (i % 2 == 0) {
            ASSERT_TRUE(others.back().writeAll("GET /?st", 8));
        }
    }
    const std::string page = ask(port, redirect("state=x&code=42"));
    EXPECT_EQ(page.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << page;
    EXPECT_EQ(waited.get(), Listener::Outcome::kAuthorized);
    EXPECT_EQ(result.code, "42");
    // The wait's end closes the others unanswered.
    for (const dtpDescriptor& other : others) EXPECT_EQ(answerOn(other), "");
}

TEST_F(RedirectListener, BeyondItsBoundTheConnectionIdleLongestIsDropped) {
    startWaiting(60000);
    std::vector<dtpDescriptor> silent;
    for (size_t i = 0; i <= Listener::kMaxConnections; ++i) silent.push_back(connectTo(port));
    // The first is closed to make room for the last, without an answer.
    EXPECT_EQ(answerOn(silent.front()), "");
    // The browser's connection makes room for itself the same way.
    const std::string page = ask(port, redirect("state=x&code=42"));
    EXPECT_EQ(page.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << page;
    EXPECT_EQ(answerOn(silent[1]), "");
    EXPECT_EQ(waited.get(), Listener::Outcome::kAuthorized);
}

TEST_F(RedirectListener, AConnectionPastItsDeadlineIsClosedWhileTheWaitGoesOn) {
    startWaiting(50);
    for (int round = 0; round < 2; ++round) {
        const dtpDescriptor silent = connectTo(port);
        ASSERT_TRUE(silent.valid());
        ASSERT_TRUE(silent.writeAll("GET /?state=x&co", 16));
        EXPECT_EQ(answerOn(silent), "") << "closed unanswered once its time was up";
    }
    cancelled = true;
    EXPECT_EQ(waited.get(), Listener::Outcome::kCancelled);
}
