// Tests of the HTTP wrapper against a capturing loopback server: requests, replies, errors and masking.
#include "captureServer.h"
#include "dtpBase64.h"
#include "dtpCurlWrapperWithAuthentication.h"
#include "dtpDBInterface.h"
#include "dtpInterfaceUtils.h"
#include "dtpObjectDetailAdaptor.h"
#include "dtpUserMessageHandler.h"
#include "testServerSupport.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <map>

using dbtest::CaptureServer;
using dbtest::loginReply;
using dbtest::countOf;
using dbtest::DataFolder;
using dbtest::httpReply;
using dbtest::RunningServer;
using dbtest::Settings;

namespace {
// Every DataFolder below gets these rules, because the tests search the log both for curl's own
// debug lines and for the wrapper's status and error lines such as "curl response: 404".
const Settings kCurlLog{{"CurlWrapper", "debug"},
                        {"generic/dbinterface/dtpCurlWrapper.cpp", "debug"},
                        {"generic/dbinterface/dtpCurlWrapperWithAuthentication.cpp", "debug"}};

// Built from the iterator range and not from a C string, so a zero byte inside the data, as in the
// fixture's file, does not cut the text short.
std::string text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// Answers a log-in as the capture server does, and every other request with a body of "x" that
// never ends, or ends after the length it announces; written while the client reads, so that the
// test's own memory stays small.
class StreamingServer {
public:
    // An announced length of 0 stands for an endless body. The handler runs on this object, so the
    // length must have its value before the server can call it.
    explicit StreamingServer(uint64_t announced) : announced(announced), server([this](int fd) { serve(fd); }) {}
    std::u16string url() const { return server.url(); }

private:
    // Runs once per accepted connection. The log-in is recognised by the service name anywhere in
    // the request, so that authenticateWithToken succeeds before the test asks for the big body.
    void serve(int fd) {
        const std::string request = CaptureServer::readRequest(fd);
        if (request.find("AuthenticationWS") != std::string::npos) {
            const std::string reply = loginReply();
            ::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
            return;
        }
        // Without a Content-Length the body ends where the connection closes, so the client cannot
        // know the size in advance and has to count what arrives.
        const std::string header = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n" +
                                   (announced ? "Content-Length: " + std::to_string(announced) + "\r\n" : "") +
                                   "Connection: close\r\n\r\n";
        // MSG_NOSIGNAL turns a write to a closed connection into an error result. Without it the
        // client hanging up at its limit would raise SIGPIPE and end the test process.
        if (::send(fd, header.data(), header.size(), MSG_NOSIGNAL) < 0) return;
        const std::string chunk(65536, 'x');
        // Whole chunks are sent, so the last one may pass the announced length: for 200 KiB
        // (204800 bytes) three chunks give 196608, and a fourth brings the total to 262144. The
        // client takes only the announced part. The stop flag ends the endless case if the client
        // keeps reading.
        for (uint64_t sent = 0; !server.isStopping() && (!announced || sent < announced); sent += chunk.size())
            if (::send(fd, chunk.data(), chunk.size(), MSG_NOSIGNAL) < 0) return;  // the client hung up
    }

    // Declared before the server: members are initialised in this order and destroyed in reverse,
    // so the handler finds this value for as long as the server exists.
    uint64_t announced;
    dbtest::LoopbackServer server;
};

// The kernel reports the highest resident size so far, in KB on Linux. It never falls, so the
// difference of two readings shows by how much the peak grew in between, and is 0 if an earlier
// test already needed more.
long peakMemoryKB() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Connects the façade to a server: the log-in goes to it like every later request.
class dtpCurlWrapperTest : public testing::Test {
protected:
    // The façade is one instance for the whole process. An empty token ends its connection, so no
    // test starts with the log-in of the one before.
    void SetUp() override { db.updateAccessToken(""); }
    void TearDown() override { db.updateAccessToken(""); }

    // The path is relative: server address and authorisation come from the façade's current
    // connection, so a log-in must come first. The reply is appended to the buffer, which callers
    // clear when they need to see one answer alone. The 0xa7a00k key is what the tests look for in
    // the log when a transfer fails.
    bool get(const char* path, std::vector<uint8_t>& reply) {
        dtpCurlWrapperWithAuthentication request(path, "0xa7a00kVORNErrorInRestapiCall", "probe::get");
        request.setWriteCallback(&dtpCurlWrapper::appendToBuffer, &reply);
        return request.perform();
    }

    // A document upload of two parts, the form committed twice.
    bool upload(const std::u16string& name, std::vector<uint8_t>& reply) {
        dtpCurlWrapperWithAuthentication request("/IntegrationAPI/documentupload", "0xa7a00kVORNErrorInDocumentUpload",
                                                 "probe::upload");
        request.addFormField("name", name);
        request.addFormFile("data", file);
        request.commitForm();
        // The second commit must add nothing to the form; MultipartArrivesAsSent counts the parts
        // that arrive and expects two.
        request.commitForm();
        request.setWriteCallback(&dtpCurlWrapper::appendToBuffer, &reply);
        return request.perform();
    }

    // Bytes that text handling would damage: a zero that ends a C string, 0xFF, which is never
    // valid in UTF-8, and a line break like those that separate the parts of a multipart body.
    const std::vector<uint8_t> file{'%', 'P', 'D', 'F', 0, 0xFF, '\r', '\n', 'x'};
    DataFolder data{kCurlLog};
    dtpDBInterface& db = dtpDBInterface::getInstance();
};
}  // namespace

TEST(dtpCurlWrapperStatic, UrlEscape) {
    const struct {
        const char16_t* in;
        const char* out;
    } cases[] = {{u"", ""},
                 {u"a b&c", "a%20b%26c"},
                 {u"AZaz09-._~", "AZaz09-._~"},
                 {u"\u00fc/?=+", "%C3%BC%2F%3F%3D%2B"}};
    for (const auto& c : cases) EXPECT_EQ(dtpCurlWrapper::urlEscape(c.in), c.out);
}

// The function has the signature of a libcurl write callback and must return the number of bytes
// it was given; libcurl takes any other number as a write error and aborts the transfer.
TEST(dtpCurlWrapperStatic, AppendToBuffer) {
    std::vector<uint8_t> buffer{'x'};
    char data[] = "abc";
    EXPECT_EQ(dtpCurlWrapper::appendToBuffer(data, 1, 3, &buffer), 3u);
    // New bytes go behind those already there, since one reply may arrive in several calls.
    EXPECT_EQ(text(buffer), "xabc");
    // Without a target the bytes are dropped but still counted as taken, so the transfer goes on.
    // ResponseWithoutTargetIsDropped relies on the same behaviour in a real request.
    EXPECT_EQ(dtpCurlWrapper::appendToBuffer(data, 1, 3, nullptr), 3u);
}

// The debug callback is called directly, without a transfer, so that each kind of chunk can be
// given exactly. Headers keep their text apart from the credentials, while a body holding a token
// or an authorisation code is replaced as a whole.
TEST(dtpCurlWrapperStatic, DebugOutputIsMasked) {
    DataFolder data(kCurlLog);
    const struct {
        curl_infotype type;
        std::string chunk;
        const char* logged;  // null: nothing is logged
    } cases[] = {
        {CURLINFO_HEADER_OUT, "GET / HTTP/1.1\r\nAuthorization: Basic dTpw\r\n\r\n",
         "=> Send header GET / HTTP/1.1\r\nAuthorization: Basic ######\r\n"},
        {CURLINFO_DATA_IN, "{\"access_token\":\"abc\"}", "<= Recv data ### ACCESS TOKEN ###"},
        {CURLINFO_DATA_OUT, "grant_type=authorization_code&code=xyz", "=> Send data ### AUTHORIZATION CODE ###"},
        {CURLINFO_HEADER_OUT, "Authorization: Bearer t1 x {\"access_token\":", "Authorization: Bearer ###### x"},
        {CURLINFO_TEXT, "Connected", "== Info: Connected"},
        {CURLINFO_END, "never", nullptr},
    };
    for (const auto& c : cases) {
        // The callback takes a pointer to writable characters and a length, and the table is
        // const, hence the copy. Zero is the value libcurl demands from a debug callback.
        std::string chunk = c.chunk;
        EXPECT_EQ(dtpCurlWrapper::curlDebug(nullptr, c.type, chunk.data(), chunk.size(), nullptr), 0);
    }
    const std::string log = data.log();
    for (const auto& c : cases)
        if (c.logged) {
            EXPECT_NE(log.find(c.logged), std::string::npos) << c.logged << "\n" << log;
        }
    EXPECT_EQ(log.find("never"), std::string::npos);
    // The quote after abc and the blank after t1 are part of the search text, which keeps such
    // short secrets from matching unrelated words in the log.
    for (const char* secret : {"dTpw", "abc\"", "xyz", "t1 "}) EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

TEST_F(dtpCurlWrapperTest, GetArrivesAsSentWithBasicAuthorisation) {
    CaptureServer server;
    // The password is handed over as base64 text. Its clear form holds a colon, the character that
    // also separates user and password in Basic authorisation, so a split at the wrong place would
    // show.
    ASSERT_TRUE(db.authenticate(server.url(), u"b\u00f6b", base64Encode(std::string("pa:ss")), u"", 0, u"", ""));
    std::vector<uint8_t> reply;
    const std::string path = "/IntegrationAPI/assetdownload?id=" + dtpCurlWrapper::urlEscape(u"P 1/\u00e4");
    EXPECT_TRUE(get(path.c_str(), reply));
    EXPECT_EQ(text(reply), "done");
    const std::string request = server.request("GET /IntegrationAPI/assetdownload");
    // Comparing at position 0 ties the check to the request line. The path must arrive with the
    // escapes made above, neither decoded nor escaped a second time: a second pass would turn %20
    // into %2520.
    EXPECT_EQ(request.rfind("GET /IntegrationAPI/assetdownload?id=P%201%2F%C3%A4 HTTP/1.1\r\n", 0), 0u) << request;
    // Integration paths send the stored base64 text as the password, /restapi paths its clear form.
    EXPECT_NE(request.find("Authorization: Basic " + base64Encode("b\xC3\xB6" "b:" + base64Encode(std::string("pa:ss")))),
              std::string::npos)
        << request;
    EXPECT_TRUE(get("/restapi/bgpinstance", reply));
    // The literal is split after \xB6 because a hex escape takes every hex digit that follows, and
    // the b of the user name is one.
    EXPECT_NE(server.request("GET /restapi").find("Authorization: Basic " + base64Encode("b\xC3\xB6" "b:pa:ss")),
              std::string::npos);
}

// Follows one form to the bytes on the wire: the text field as UTF-8 without a content type, the
// file as an octet stream with its bytes unchanged.
TEST_F(dtpCurlWrapperTest, MultipartArrivesAsSent) {
    CaptureServer server;
    ASSERT_TRUE(db.authenticateWithToken(server.url(), "tok"));
    std::vector<uint8_t> reply;
    EXPECT_TRUE(upload(u"Katalog \u00fc", reply));
    EXPECT_EQ(text(reply), "done");
    const std::string sent = server.request("POST /IntegrationAPI/documentupload");
    // An empty string means that no such request arrived; stopping here keeps the checks below
    // from failing one after the other for the same reason.
    ASSERT_FALSE(sent.empty());
    EXPECT_NE(sent.find("Authorization: Bearer tok\r\n"), std::string::npos);
    EXPECT_NE(sent.find("Content-Type: multipart/form-data; boundary="), std::string::npos);
    EXPECT_NE(sent.find("Content-Disposition: form-data; name=\"name\"\r\n\r\nKatalog \xC3\xBC\r\n"), std::string::npos)
        << sent;
    EXPECT_NE(sent.find("Content-Disposition: form-data; name=\"data\"\r\nContent-Type: application/octet-stream\r\n\r\n" +
                        text(file) + "\r\n"),
              std::string::npos)
        << sent;
    // The file part goes out without a file name, so it differs from the text field only by its
    // content type.
    EXPECT_EQ(sent.find("filename"), std::string::npos);
    // Two parts although upload() commits the form twice.
    EXPECT_EQ(countOf(sent, "Content-Disposition"), 2u);
}

TEST_F(dtpCurlWrapperTest, RawBodyAndResponseHeaders) {
    CaptureServer server;
    ASSERT_TRUE(db.authenticateWithToken(server.url(), "tok"));
    const std::string body = "name=export&object=P%201";
    std::vector<uint8_t> reply;
    dtpCurlWrapperWithAuthentication request("/restapi/backgroundprocesses/Exporter", "0xa7a00kVORNErrorInRestapiCall",
                                             "probe::export");
    // Setting a body is what makes the request a POST; no form is involved, and the text goes out
    // as it is, with its escapes.
    request.setPostBody(body);
    request.includeResponseHeaders();
    request.setWriteCallback(&dtpCurlWrapper::appendToBuffer, &reply);
    EXPECT_TRUE(request.perform());
    const std::string sent = server.request("POST /restapi/backgroundprocesses/Exporter");
    // The body starts four characters after the position found, behind the blank line that ends
    // the headers.
    EXPECT_EQ(sent.substr(sent.find("\r\n\r\n") + 4), body);
    // With the headers included they land in the same buffer as the body, in front of it, so a
    // caller has to split the two at the blank line.
    EXPECT_EQ(text(reply).rfind("HTTP/1.1 200", 0), 0u);
    EXPECT_NE(text(reply).find("\r\n\r\ndone"), std::string::npos);
}

TEST_F(dtpCurlWrapperTest, ErrorPagesNeverBecomeData) {
    // The handler reads this variable at each request, so the test changes the server's answer by
    // assigning to it. 299 is the last status that still counts as success, and the loop below
    // starts at 300, the first that does not.
    int status = 299;
    CaptureServer server([&](const std::string& request) {
        // An empty string leaves the answer to the capture server itself, here its log-in reply.
        return request.find("AuthenticationWS") != std::string::npos ? std::string() : httpReply(status, "<html>page</html>");
    });
    ASSERT_TRUE(db.authenticateWithToken(server.url(), "tok"));
    std::vector<uint8_t> reply;
    EXPECT_TRUE(get("/x", reply));
    EXPECT_EQ(text(reply), "<html>page</html>");
    for (int s : {300, 399, 400, 404, 503}) {
        status = s;
        // The page accepted with status 299 is still in the buffer; without clearing, the check
        // for an empty reply would fail on old data.
        reply.clear();
        EXPECT_FALSE(get("/x", reply)) << s;
        EXPECT_TRUE(reply.empty()) << s;
    }
    const std::string log = data.log();
    EXPECT_NE(log.find("curl response: 404"), std::string::npos);
    EXPECT_EQ(log.find("0xa7a00kVORNErrorInRestapiCall"), std::string::npos);  // no alert for a status
}

TEST_F(dtpCurlWrapperTest, RedirectsAreFollowedAFewTimesAndNeverBecomeData) {
    // The answer carries a body of its own, "moved", so that the text of a redirect reaching the
    // caller would be noticed.
    const auto redirect = [](const std::string& location) {
        return "HTTP/1.1 302 Found\r\nLocation: " + location + "\r\nContent-Length: 5\r\nConnection: close\r\n\r\nmoved";
    };
    CaptureServer server([&](const std::string& request) {
        const std::string line = request.substr(0, request.find("\r\n"));
        // The blank after the path makes the comparison exact, and the requests are counted below
        // in the same way.
        if (line.rfind("GET /moved ", 0) == 0) return redirect("/target");
        if (line.rfind("GET /loop ", 0) == 0) return redirect("/loop");
        if (line.rfind("GET /nowhere ", 0) == 0) return httpReply(302, "moved");  // no Location to follow
        return std::string();
    });
    ASSERT_TRUE(db.authenticateWithToken(server.url(), "tok"));
    const struct {
        const char* path;
        bool ok;
        const char* reply;
        size_t requests;  // of the path
        const char* logged;
    } cases[] = {
        {"/moved", true, "done", 1, nullptr},
        {"/loop", false, "", 1 + dtpCurlWrapperWithAuthentication::kMaxRedirects, "curl error: code:47"},
        {"/nowhere", false, "", 1, "curl response: 302"},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> reply;
        EXPECT_EQ(get(c.path, reply), c.ok) << c.path;
        EXPECT_EQ(text(reply), c.reply) << c.path;
        size_t requests = 0;
        // Each comparison adds 1 or 0.
        for (const std::string& r : server.requests()) requests += r.rfind(std::string("GET ") + c.path + " ", 0) == 0;
        EXPECT_EQ(requests, c.requests) << c.path;
        if (c.logged) {
            EXPECT_NE(data.log().find(c.logged), std::string::npos) << c.path;
        }
    }
    // The followed redirect kept the token: same host.
    EXPECT_NE(server.request("GET /target").find("Authorization: Bearer tok\r\n"), std::string::npos);
}

TEST_F(dtpCurlWrapperTest, ARedirectFromHttpsToHttpIsRefused) {
    RunningServer server;
    server.trustAuthority(data);
    ASSERT_TRUE(db.authenticate(server.https(), u"demo", "demo", u"", 0, u"", ""));
    vorntest::Injection moved;
    // A raw injection is the complete answer, status line and headers included, which is the way
    // to give a Location of one's own.
    moved.kind = vorntest::Injection::Kind::Raw;
    moved.path = "/restapi/bgpinstance/1/";
    // The target is the plain http address of the same server. Following it would reach a working
    // page, so the refusal is due to the change of protocol and not to a dead address.
    moved.body = "HTTP/1.1 302 Found\r\nLocation: " + server.server->httpUrl() +
                 "/restapi/bgpinstance/2/status\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    server.server->inject(moved);
    std::vector<uint8_t> reply;
    EXPECT_FALSE(get("/restapi/bgpinstance/1/status", reply));
    EXPECT_TRUE(reply.empty());
    EXPECT_EQ(server.requests("/bgpinstance/2/"), 0u);
    // Error 1 is libcurl's unsupported protocol. The blank behind the number keeps codes such as
    // 16 from matching.
    EXPECT_NE(data.log().find("curl error: code:1 "), std::string::npos) << data.log();
}

TEST_F(dtpCurlWrapperTest, ResponseWithoutTargetIsDropped) {
    CaptureServer server;
    ASSERT_TRUE(db.authenticateWithToken(server.url(), "tok"));
    // libcurl writes a body to standard output when no write function is set, so a leak would show
    // up there.
    testing::internal::CaptureStdout();
    dtpCurlWrapperWithAuthentication request("/x", "0xa7a00kVORNErrorInRestapiCall", "probe::get");
    // Not an ASSERT: leaving the test here would skip the call below that ends the capture.
    EXPECT_TRUE(request.perform());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(dtpCurlWrapperTest, RefusedConnectionIsReported) {
    {
        // The log-in needs a live server, the request a dead one. The inner block ends the server
        // while the façade still holds its address.
        CaptureServer server;
        ASSERT_TRUE(db.authenticateWithToken(server.url(), "tok"));
    }  // gone: nothing listens any more
    std::vector<uint8_t> reply;
    EXPECT_FALSE(get("/x", reply));
    const std::string log = data.log();
    EXPECT_NE(log.find("curl error: code:7"), std::string::npos) << log;
    // A transfer that fails raises the alert with its key, unlike an error status, which is just
    // logged; compare ErrorPagesNeverBecomeData.
    EXPECT_NE(log.find("0xa7a00kVORNErrorInRestapiCall"), std::string::npos);
}

TEST_F(dtpCurlWrapperTest, ProxyOnlyWithBasicAuthorisation) {
    // The proxy is a capture server too and answers by itself instead of passing requests on. What
    // it receives therefore shows what the client sent to a proxy.
    CaptureServer proxy;
    CaptureServer server;
    ASSERT_TRUE(db.authenticate(server.url(), u"u", "cA==", u"127.0.0.1", proxy.port, u"pu",
                                base64Encode(std::string("proxy secret"))));
    std::vector<uint8_t> reply;
    EXPECT_TRUE(get("/IntegrationAPI/fileupload", reply));
    const std::string viaProxy = proxy.request("/IntegrationAPI/fileupload");
    const std::u16string url = server.url();
    // A request to an http proxy names the full address in its first line, not just the path; that
    // is how the proxy learns where it should go.
    EXPECT_NE(viaProxy.find("GET " + std::string(url.begin(), url.end()) + "/IntegrationAPI/fileupload"),
              std::string::npos)
        << viaProxy;

    // The token log-in takes no proxy, and the one from the log-in before must not survive it: the
    // request below has to arrive at the server directly.
    ASSERT_TRUE(db.authenticateWithToken(server.url(), "tok"));
    EXPECT_TRUE(get("/IntegrationAPI/assetdownload", reply));
    EXPECT_FALSE(server.request("GET /IntegrationAPI/assetdownload").empty());
    EXPECT_TRUE(proxy.request("assetdownload").empty());
}

TEST_F(dtpCurlWrapperTest, RequestsArriveAtTheTestServerAsSent) {
    RunningServer server;
    ASSERT_TRUE(db.authenticate(server.http(), u"demo", "demo", u"", 0, u"", ""));
    std::vector<uint8_t> reply;
    EXPECT_TRUE(upload(u"Katalog \u00fc.indd", reply));
    // The journal is in order of arrival, so the last entry belongs to the upload just made.
    const vorntest::JournalEntry posted = server.server->journal().back();
    EXPECT_EQ(posted.method, "POST");
    EXPECT_EQ(posted.path, "/IntegrationAPI/documentupload");
    EXPECT_NE(posted.body.find("name=\"name\"\r\n\r\nKatalog \xC3\xBC.indd\r\n"), std::string::npos) << posted.body;
    EXPECT_NE(posted.body.find("Content-Type: application/octet-stream\r\n\r\n" + text(file) + "\r\n"),
              std::string::npos);

    reply.clear();
    const std::string path = "/restapi/bgpinstance/" + dtpCurlWrapper::urlEscape(u"no such/process") + "/status";
    EXPECT_FALSE(get(path.c_str(), reply));
    EXPECT_TRUE(reply.empty());
    const vorntest::JournalEntry got = server.server->journal().back();
    EXPECT_EQ(got.method, "GET");
    // The journal keeps the path as it came. The escaped slash shows that the process name stayed
    // one segment and was not read as two.
    EXPECT_EQ(got.path, "/restapi/bgpinstance/no%20such%2Fprocess/status");
}

TEST_F(dtpCurlWrapperTest, HttpsTrustsTheBuiltInSetAndTheLocalAuthorityOnly) {
    RunningServer server;
    // Puts the test authority into the data folder as cacerts.local.pem, the file that is removed
    // again further down.
    server.trustAuthority(data);
    ASSERT_TRUE(db.authenticate(server.https(), u"demo", "demo", u"", 0, u"", ""));
    std::vector<uint8_t> reply;
    EXPECT_TRUE(get("/control/journal", reply));
    EXPECT_NE(text(reply).find("<journal"), std::string::npos);

    // The façade still counts as logged in and may hold a verified connection. The next request
    // must nevertheless be checked against the authorities as they are now, and fails with
    // libcurl's error 60, peer certificate not verified.
    std::remove((data.path + "cacerts.local.pem").c_str());
    reply.clear();
    EXPECT_FALSE(get("/control/journal", reply));
    EXPECT_TRUE(reply.empty());
    EXPECT_NE(data.log().find("curl error: code:60"), std::string::npos);
}

// The server at the log-in's address is replaced by one whose certificate must be refused, while
// the client keeps the connection and TLS session of the server before it: neither lets the new
// peer through, for the kept REST handles nor for the log-in's own requests.
TEST_F(dtpCurlWrapperTest, PeersThatCannotBeVerifiedAreRefusedAfterAKeptSessionToo) {
    RunningServer server;
    // Times are in seconds relative to now: the first certificate ran out an hour ago, the second
    // begins in an hour. The third is valid in time but names another host.
    const std::map<std::string, vorntest::ServerCertificateOptions> refused{
        {"expired.pem", {.validFromSeconds = -7200, .validUntilSeconds = -3600}},
        {"notYetValid.pem", {.validFromSeconds = 3600, .validUntilSeconds = 7200}},
        {"otherName.pem", {.alternativeNames = "DNS:other.invalid"}},
    };
    // Must come before trustAuthority below: the client has to trust the authority of this set, so
    // that each of the three is refused for its own defect and not for an unknown issuer.
    ASSERT_TRUE(vorntest::createTestCertificates(server.folder, server.certificates, refused));
    const std::string stranger = server.folder + "/stranger";
    ASSERT_EQ(::mkdir(stranger.c_str(), 0700), 0);
    vorntest::TestCertificates otherAuthority;
    ASSERT_TRUE(vorntest::createTestCertificates(stranger, otherAuthority));
    server.trustAuthority(data);
    // Zero lets the first start choose a free port. The lambda stores the port it got, and later
    // servers take the same one, so the address of the log-in stays the same while the certificate
    // changes.
    int port = 0;
    const auto serveWith = [&](const std::string& keyFile) {
        // The old server has to give up the port before the next can listen on it.
        server.server->stop();
        server.server = std::make_unique<vorntest::TestServer>(
            vorntest::TestServerOptions{server.folder + "/data", -1, port, keyFile});
        const bool started = server.server->start();
        port = server.server->httpsPort();
        return started;
    };
    ASSERT_TRUE(serveWith(server.certificates.serverKeyFile));
    // Read after the restart, because that restart may have changed the port.
    const std::string https = dtpVORNStringUtils::toUTF8(server.https());
    ASSERT_TRUE(db.authenticate(server.https(), u"demo", "demo", u"", 0, u"", ""));
    // Uses the plain wrapper with a full address, as the log-in's own requests do, and so covers a
    // second path beside get(), which goes through the façade's connection.
    const auto logInRequest = [&](std::vector<uint8_t>& reply) {
        dtpCurlWrapper request(https + "/control/journal", "0xa7a00kVORNErrorInRestapiCall", "probe::login");
        request.setWriteCallback(&dtpCurlWrapper::appendToBuffer, &reply);
        return request.perform();
    };
    const std::string keyFiles[] = {server.folder + "/expired.pem", server.folder + "/notYetValid.pem",
                                    server.folder + "/otherName.pem", otherAuthority.serverKeyFile};
    for (const std::string& keyFile : keyFiles) {
        std::vector<uint8_t> reply;
        // Each round first succeeds on both paths, which leaves a connection and a TLS session
        // that the bad server could profit from if either were taken as proof of identity.
        ASSERT_TRUE(get("/control/journal", reply)) << keyFile;
        ASSERT_TRUE(logInRequest(reply)) << keyFile;
        const size_t refusals = countOf(data.log(), "curl error: code:60");
        ASSERT_TRUE(serveWith(keyFile));
        reply.clear();
        EXPECT_FALSE(get("/control/journal", reply)) << keyFile;
        EXPECT_FALSE(logInRequest(reply)) << keyFile;
        EXPECT_TRUE(reply.empty()) << keyFile;
        // One refusal for each of the two paths, added to those of earlier rounds.
        EXPECT_EQ(countOf(data.log(), "curl error: code:60"), refusals + 2) << keyFile << "\n" << data.log();
        // The journal belongs to the new server alone. Empty means the handshake failed before any
        // request, and with it any credentials, was sent.
        EXPECT_TRUE(server.server->journal().empty()) << keyFile;
        // The good certificate returns, so that the next round can begin with two successful
        // requests.
        ASSERT_TRUE(serveWith(server.certificates.serverKeyFile));
    }
}

TEST_F(dtpCurlWrapperTest, RepliesStopAtTheLimitAndMemoryStaysSmall) {
    const long peakBefore = peakMemoryKB();
    for (const uint64_t announced : {uint64_t{150} << 20, uint64_t{0}}) {  // 150 MB, and endless
        StreamingServer server(announced);
        ASSERT_TRUE(db.authenticateWithToken(server.url(), "tok"));
        // The recorder is shared by the process; emptied here, it must hold exactly one message
        // after the call.
        dtpUserMessageRecorder::getInstance().clear();
        std::vector<uint8_t> reply;
        EXPECT_FALSE(dtpObjectDetailAdaptor::executeRestAPIGet("/restapi/bgpinstance/1/status", 0, reply)) << announced;
        EXPECT_TRUE(reply.empty()) << announced;
        const auto messages = dtpUserMessageRecorder::getInstance().messages();
        ASSERT_EQ(messages.size(), 1u) << announced;
        const std::string alert = dtpVORNStringUtils::toUTF8(messages[0].text);
        EXPECT_NE(alert.find("the limit of the setting \"maxReplySize\""), std::string::npos) << alert;
        // The alert names the limit but quotes nothing of the body, which consists of the letter x
        // alone.
        EXPECT_EQ(alert.find("xxxx"), std::string::npos);
        db.updateAccessToken("");
    }
    // Never near the 150 MB: the reply limit, the buffer's growth by doubling (old and new block at
    // once while it moves) and the transfer's own buffers stay within four limits. AddressSanitizer keeps
    // freed blocks in quarantine, so the process's peak says nothing about the client there.
#ifndef __SANITIZE_ADDRESS__
    EXPECT_LT(peakMemoryKB() - peakBefore, static_cast<long>(4 * dtpInterfaceUtils::kDefaultMaxReplyBytes / 1024));
#else
    (void)peakBefore;
#endif
}

TEST_F(dtpCurlWrapperTest, DownloadsHaveTheirOwnLimit) {
    // A second data folder with its own limits, used in place of the fixture's. The body of 200
    // KiB lies between them: too big for a reply at 64K, small enough for a download at 256K.
    DataFolder limited(kCurlLog, Settings{{"maxReplySize", "64K"}, {"maxDownloadSize", "256K"}});
    StreamingServer server(200 * 1024);
    ASSERT_TRUE(db.authenticateWithToken(server.url(), "tok"));
    std::vector<uint8_t> reply;
    EXPECT_FALSE(get("/restapi/bgpinstance/1/status", reply));
    dtpCurlWrapperWithAuthentication download("/IntegrationAPI/assetdownload", "0xa7a00kVORNErrorInRestapiCall",
                                              "probe::download");
    // The larger limit is chosen per request and not derived from the path. The same buffer is
    // used for both requests, so the exact size below also shows that the refused reply left
    // nothing in it.
    download.useDownloadLimit();
    download.setWriteCallback(&dtpCurlWrapper::appendToBuffer, &reply);
    EXPECT_TRUE(download.perform());
    EXPECT_EQ(reply.size(), 200u * 1024);
}

TEST_F(dtpCurlWrapperTest, TheLogInRequestsAreHttpsOnlyFollowNoRedirectAndPostTheirForm) {
    RunningServer server;
    server.trustAuthority(data);
    const std::string https = dtpVORNStringUtils::toUTF8(server.https());
    // No log-in at the façade is needed: the plain wrapper takes a complete address and sends no
    // stored authorisation.
    const auto fetch = [](const std::string& url, std::vector<uint8_t>& reply) {
        dtpCurlWrapper request(url, "0xa7a00kVORNErrorInRestapiCall", "probe::login");
        request.setWriteCallback(&dtpCurlWrapper::appendToBuffer, &reply);
        return request.perform();
    };
    std::vector<uint8_t> reply;
    EXPECT_TRUE(fetch(https + "/auth/openid-configuration", reply));
    EXPECT_NE(text(reply).find("\"token_endpoint\":\"" + https + "/auth/token\""), std::string::npos) << text(reply);

    // The form arrives as sent; the provider's refusal is a failure whose body is no data.
    reply.clear();
    {
        // The constructor with a form posts it as the body.
        dtpCurlWrapper post(https + "/auth/token", "grant_type=refresh_token&refresh_token=r1&client_id=indesign",
                            "0xa7a00kVORNErrorInRestapiCall", "probe::login");
        post.setWriteCallback(&dtpCurlWrapper::appendToBuffer, &reply);
        EXPECT_FALSE(post.perform());
        EXPECT_EQ(post.getResponseCode(), 400);
        // The provider's answer is kept as the reason of the failure, while the caller's buffer
        // stays empty.
        EXPECT_NE(post.getFailure().find("invalid_grant"), std::string::npos) << post.getFailure();
    }
    EXPECT_TRUE(reply.empty());
    const vorntest::JournalEntry posted = server.server->journal().back();
    EXPECT_EQ(posted.path, "/auth/token");
    // The test server masks the refresh token in its journal; the other fields appear as they were
    // sent.
    EXPECT_EQ(posted.body, "grant_type=refresh_token&refresh_token=##&client_id=indesign");

    // A redirect is a failure and is not followed, not even to the same host.
    vorntest::Injection moved;
    moved.kind = vorntest::Injection::Kind::Raw;
    moved.path = "/auth/moved";
    moved.body = "HTTP/1.1 302 Found\r\nLocation: " + https +
                 "/auth/openid-configuration\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    server.server->inject(moved);
    // The first fetch of this test already asked for this page, so the count is compared before
    // and after instead of with zero.
    const size_t discoveries = server.requests("/auth/openid-configuration");
    EXPECT_FALSE(fetch(https + "/auth/moved", reply));
    EXPECT_EQ(server.requests("/auth/openid-configuration"), discoveries);
    EXPECT_NE(data.log().find("curl response: 302"), std::string::npos) << data.log();

    // Plain http is not even asked.
    const size_t before = server.server->journal().size();
    // The http address belongs to the same running server and would answer. An unchanged journal
    // shows that the client refused by itself.
    EXPECT_FALSE(fetch(server.server->httpUrl() + "/auth/openid-configuration", reply));
    EXPECT_EQ(server.server->journal().size(), before);
    EXPECT_NE(data.log().find("curl error: code:1 "), std::string::npos) << data.log();
    EXPECT_TRUE(reply.empty());
}
