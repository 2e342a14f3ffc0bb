// Tests of the server connection against the test server: log-ins, tokens, retries and re-authentication.
#include "Observer.h"
#include "ScopedInstall.h"
#include "SoapRetryCounter.h"
#include "dtpAuthenticateInterface.h"
#include "dtpBase64.h"
#include "dtpDBInterface.h"
#include "dtpInterfaceUtils.h"
#include "dtpMessageRecorder.h"
#include "dtpVORNObjectRef.h"
#include "captureServer.h"
#include "testServerSupport.h"

#include <sys/stat.h>
#include <zlib.h>

#include <cstdio>

#include <regex>

using dbtest::countOf;
using dbtest::DataFolder;
using dbtest::RunningServer;
using dbtest::Settings;
using dbtest::writeFile;

namespace {
// The tests read reasons, retries and certificate errors from the log, so the categories that
// write them are raised here. Fixtures that need other lines pass their own rules to the
// constructor.
const Settings kConnectionLog{{"generic/dbinterface/dtpAuthenticateInterface.cpp", "debug"},
                              {"generic/dbinterface/SoapRetryCounter.cpp", "info"},
                              {"generic/dbinterface/dtpSoapCall.cpp", "debug"},
                              {"generic/dbinterface/dtpDBInterface.cpp", "debug"},
                              {"generic/dbinterface/dtpInterfaceUtils.cpp", "warning"},
                              {"ssl", "debug"}};

// Counts how often the façade announces a change of connection. A repeated log-in that sends
// nothing must not announce one, which makes the count as telling as the number of requests.
class CountingObserver : public Observer {
public:
    void update(Subject*) override { ++notifications; }
    int notifications = 0;
};

// Each test starts without a connection, with its own data folder, clock and a server.
class dtpDBInterfaceTest : public testing::Test {
protected:
    // The rules have to be known when the data folder is made, hence a constructor argument;
    // TrafficLogTest and RecordingTest use it for theirs.
    explicit dtpDBInterfaceTest(const Settings& rules = kConnectionLog) : data(rules) {}

    void SetUp() override {
        // The façade outlives each test. Its old connection is ended before the observer is
        // attached, so that this end is not counted.
        db.updateAccessToken("");
        // Without services a log-in fetches no lists and the tests can count its requests alone.
        // Tests that need contexts and workspaces set services of their own or the default ones.
        db.setServices({});
        observer.attach(&db);
        observer.notifications = 0;
    }
    void TearDown() override {
        db.updateAccessToken("");
        // Services, session mode and recorder are state of the whole process; left as a test set
        // them they would change the tests that follow.
        db.setServices(dtpDBInterface::defaultServices());
        dtpVORNUtils::setSessionService(false);
        dtpMessageRecorder::getInstance().reset();
    }

    bool login(const std::u16string& server, const std::u16string& user = u"demo", const std::string& password = "demo") {
        return db.authenticate(server, user, password, u"", 0, u"", "");
    }
    // Changes the file from which the test server takes its log-in reply; the next log-in sees it
    // without a restart. The blank in front of the name keeps the pattern from matching an
    // attribute whose name merely ends in version.
    void setServerVersion(const std::string& version) const {
        const std::string text = ReadFile(server.authenticationData());
        writeFile(server.authenticationData(),
                  std::regex_replace(text, std::regex(" version=\"[^\"]*\""), " version=\"" + version + "\""));
    }
    // The body of the latest request of whatever kind. The journal must hold at least one entry.
    std::string lastBody() const { return server.server->journal().back().body; }

    DataFolder data;
    RunningServer server;
    dtpDBInterface& db = dtpDBInterface::getInstance();
    CountingObserver observer;
    // The façade's clock reads this value, so a test lets time pass by adding to it. It is
    // declared before the settings below, whose functions use it, and so is destroyed after them.
    int64_t now = 1'700'000'000;
    std::chrono::milliseconds slept{0};
    ScopedSetting<dtpDBInterface::Clock> clock{dtpDBInterface::setClock, [this] { return now; }};
    // Pauses between retries are added up instead of waited for, which keeps the retry test fast
    // and lets it compare the exact total.
    ScopedSetting<SoapRetryCounter::Sleeper> sleeper{SoapRetryCounter::setSleeper,
                                                     [this](std::chrono::milliseconds pause) { slept += pause; }};
};
}  // namespace

TEST_F(dtpDBInterfaceTest, RepeatedLoginWithinTenMinutesSendsNothing) {
    EXPECT_TRUE(login(server.http()));
    EXPECT_TRUE(db.isConnected());
    EXPECT_EQ(server.requests("AuthenticationWS"), 1u);
    EXPECT_EQ(observer.notifications, 1);
    EXPECT_EQ(dtpAuthenticateInterface::getInstance().getServerVersion(), "8.13.0");

    // One second before the end the log-in still holds. This success does not start the period
    // anew: one second later it is over, counted from the first log-in.
    now += dtpDBInterface::kLoginValiditySeconds - 1;
    EXPECT_TRUE(login(server.http()));
    EXPECT_EQ(server.requests("AuthenticationWS"), 1u);
    EXPECT_EQ(observer.notifications, 1);

    // The age now equals kLoginValiditySeconds exactly, and that already counts as expired.
    now += 1;
    EXPECT_TRUE(login(server.http()));
    EXPECT_EQ(server.requests("AuthenticationWS"), 2u);
    EXPECT_EQ(observer.notifications, 2);
}

// The user is part of what makes a log-in a repeated one. No time passes between the two, and the
// session service is switched on, yet the second must be sent.
TEST_F(dtpDBInterfaceTest, AnotherUserOnTheSameServerIsANewConnection) {
    dtpVORNUtils::setSessionService(true);
    EXPECT_TRUE(login(server.http()));
    EXPECT_TRUE(login(server.http(), u"j\u00fcrgen", "p&<\"w >"));
    EXPECT_EQ(server.requests("AuthenticationWS"), 2u);
    EXPECT_EQ(observer.notifications, 2);
    EXPECT_EQ(db.getConnectionData().user, u"j\u00fcrgen");
}

TEST_F(dtpDBInterfaceTest, RefusedLoginEndsTheConnection) {
    EXPECT_TRUE(login(server.http()));
    // A refusal does not fall back to the connection that worked before. That connection ends,
    // which is the second notification, and what its log-in reply had supplied, such as the asset
    // path, is emptied too.
    EXPECT_FALSE(login(server.http(), u"demo", "wrong"));
    EXPECT_FALSE(db.isConnected());
    EXPECT_EQ(db.getConnectionData().server, u"");
    EXPECT_EQ(observer.notifications, 2);
    EXPECT_EQ(dtpAuthenticateInterface::getInstance().getServerAssetPath(), u"");
    // The validity is gone with the connection: the same log-in is sent again.
    EXPECT_TRUE(login(server.http()));
    // First log-in, refused one, and the repeated first one, although the clock never moved.
    EXPECT_EQ(server.requests("AuthenticationWS"), 3u);
}

TEST_F(dtpDBInterfaceTest, TokenLoginSendsABearerHeaderAndNoUserDetail) {
    EXPECT_TRUE(db.authenticateWithToken(server.http(), "demo-access-token"));
    const vorntest::JournalEntry entry = server.server->journal().back();
    EXPECT_EQ(entry.bearer, "demo-access-token");
    // The token travels in the header alone; the body must not even hold empty elements for user
    // and password.
    EXPECT_EQ(entry.body.find("userName"), std::string::npos) << entry.body;
    EXPECT_EQ(entry.body.find("password"), std::string::npos) << entry.body;
    EXPECT_TRUE(db.isConnected());

    // The same token again costs nothing; another token is another log-in and a new connection.
    EXPECT_TRUE(db.authenticateWithToken(server.http(), "demo-access-token"));
    EXPECT_EQ(server.requests("AuthenticationWS"), 1u);
    const int before = observer.notifications;
    // The refused token also ends the connection of the first one, as a wrong password does.
    EXPECT_FALSE(db.authenticateWithToken(server.http(), "someone-elses-token"));
    EXPECT_EQ(server.requests("AuthenticationWS"), 2u);
    EXPECT_GT(observer.notifications, before);
    EXPECT_FALSE(db.isConnected());
}

// A token from the server goes into a request header: one that would end the header and begin
// another is refused and never sent, at the log-in and at a refresh.
TEST_F(dtpDBInterfaceTest, ATokenNoHeaderMayHoldIsNeverSent) {
    // The explicit length is needed for the fourth token: taken as a C string it would stop at its
    // zero byte and be an ordinary "ab". The other tokens hold line breaks together and singly,
    // the delete character and an escape sequence.
    const std::string injected[] = {"abc\r\nX-Injected: yes", "abc\nX-Injected: yes", "abc\rX", std::string("ab\0c", 4),
                                    "abc\x7f", "abc\x1b[2J"};
    for (const std::string& token : injected) {
        EXPECT_FALSE(db.authenticateWithToken(server.http(), token));
        EXPECT_EQ(db.getLoginFailure(), u"the access token holds characters that no HTTP header may hold");
    }
    // Still no request after all the tokens: they are refused before anything is sent.
    EXPECT_EQ(server.requests("AuthenticationWS"), 0u);
    EXPECT_NE(data.log().find("The access token was refused: it holds a line break or another control character"),
              std::string::npos);

    // A tab is a header's own character; a refused refresh keeps the token in use.
    ASSERT_TRUE(db.authenticateWithToken(server.http(), "demo-access-token"));
    for (const std::string& token : injected) EXPECT_FALSE(db.updateAccessToken(token));
    EXPECT_TRUE(db.isConnected());
    // The log-in is sent again with the token that is stored, so the journal shows which one
    // survived the refused refreshes.
    db.reauthenticate();
    EXPECT_EQ(server.server->journal().back().bearer, "demo-access-token");
    for (const vorntest::JournalEntry& entry : server.server->journal())
        EXPECT_EQ(entry.bearer.find("X-Injected"), std::string::npos);
    EXPECT_TRUE(db.updateAccessToken("with\ttab"));
}

TEST_F(dtpDBInterfaceTest, ReauthenticationLogsInAgainWithTheSameConnection) {
    // Without a connection there is nothing to repeat: no request, and no failure either.
    db.reauthenticate();
    EXPECT_EQ(server.requests("AuthenticationWS"), 0u);
    EXPECT_TRUE(login(server.http()));
    const int before = observer.notifications;
    // Goes to the server although the validity period has not passed, unlike a repeated login(),
    // and announces the connection once.
    db.reauthenticate();
    EXPECT_EQ(server.requests("AuthenticationWS"), 2u);
    EXPECT_EQ(observer.notifications, before + 1);
    EXPECT_TRUE(db.isConnected());
}

namespace {
// The log-in reply with `depth` unknown elements nested inside its result, sent as the encoding asks.
std::string nestedLoginReply(int depth, const std::string& encoding) {
    const std::string reply = dbtest::loginReply();
    // The capture server's answer is taken apart at the blank line, because the headers have to be
    // written anew for each encoding.
    std::string body = reply.substr(reply.find("\r\n\r\n") + 4);
    std::string nested;
    for (int i = 0; i < depth; ++i) nested += "<x>";
    for (int i = 0; i < depth; ++i) nested += "</x>";
    // Placed before the status element, so the parser has to get past the nesting before it
    // reaches the result it needs. At a depth of 100000 the insertion is 700000 bytes, seven for
    // each level.
    body.insert(body.find("<status>"), nested);
    std::string head = "HTTP/1.1 200 OK\r\nContent-Type: text/xml; charset=utf-8\r\nConnection: close\r\n";
    if (encoding == "chunked") {
        std::string chunks;
        // Pieces of 1000 bytes cut the tags at arbitrary places, so a count of the depth must
        // carry over from one chunk to the next. The size line is hexadecimal: 1000 is written as
        // 3e8.
        for (size_t at = 0; at < body.size(); at += 1000) {
            const std::string part = body.substr(at, 1000);
            char size[16];
            std::snprintf(size, sizeof size, "%zx", part.size());
            chunks += size + std::string("\r\n") + part + "\r\n";
        }
        // A chunk of length zero ends the body.
        return head + "Transfer-Encoding: chunked\r\n\r\n" + chunks + "0\r\n\r\n";
    }
    if (encoding == "gzip") {
        z_stream stream{};
        // 15 is the largest window; adding 16 makes zlib write a gzip header and trailer instead
        // of its own format.
        deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
        // deflateBound gives a size that is sufficient for any content, so the single call with
        // Z_FINISH below completes and no loop is needed.
        std::string packed(deflateBound(&stream, body.size()), '\0');
        stream.next_in = reinterpret_cast<Bytef*>(body.data());
        stream.avail_in = static_cast<uInt>(body.size());
        stream.next_out = reinterpret_cast<Bytef*>(packed.data());
        stream.avail_out = static_cast<uInt>(packed.size());
        deflate(&stream, Z_FINISH);
        // The buffer was sized for the worst case; total_out is what was really written.
        packed.resize(stream.total_out);
        deflateEnd(&stream);
        body = packed;
        head += "Content-Encoding: gzip\r\n";
    }
    // The length is that of the body as sent, so after compression.
    return head + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}
}  // namespace

// Unknown elements are skipped by the engine without recursion, so their depth is counted as the
// reply arrives: a reply nested past the limit fails, whatever its transfer and content encoding.
TEST_F(dtpDBInterfaceTest, RepliesNestedPastTheDepthLimitFail) {
    for (const std::string encoding : {"plain", "chunked", "gzip"}) {
        // 250 levels still pass, 100000 do not. The small depth shows that unknown elements as
        // such are accepted and that the depth alone makes the difference.
        for (const auto& [depth, accepted] : {std::pair{250, true}, std::pair{100000, false}}) {
            SCOPED_TRACE(encoding + " " + std::to_string(depth));
            // Hides the fixture's server: each combination gets its own, answering every request
            // with the same nested reply.
            dbtest::CaptureServer server([&](const std::string&) { return nestedLoginReply(depth, encoding); });
            EXPECT_EQ(login(server.url()), accepted) << data.log();
        }
    }
    // One fault report per refused reply (the refused log-in's line quotes it as its reason).
    EXPECT_EQ(countOf(data.log(), ") SOAP FAULT"), 3u) << data.log();
}

TEST_F(dtpDBInterfaceTest, AccessTokenUpdates) {
    // There is no connection whose token could be replaced, so even a usable token is refused.
    EXPECT_FALSE(db.updateAccessToken("t"));
    EXPECT_TRUE(db.authenticateWithToken(server.http(), "demo-access-token"));
    const int before = observer.notifications;
    EXPECT_TRUE(db.updateAccessToken("refreshed"));
    EXPECT_EQ(db.getConnectionData().accessToken, "refreshed");
    // A refresh is still the same connection. Announcing it would drop the context and workspace
    // lists for nothing.
    EXPECT_EQ(observer.notifications, before);
    // The empty token is the way to end a connection. The result is false because no token is in
    // use afterwards.
    EXPECT_FALSE(db.updateAccessToken(""));
    EXPECT_FALSE(db.isConnected());
    EXPECT_EQ(observer.notifications, before + 1);
}

// The client expects 8.13.0. A difference in the third number is only logged, and so is 8.12.5,
// with a warning; another first number, as in 9.0.0, or a version of two parts, as in 8.13, ends
// the log-in with an error.
TEST_F(dtpDBInterfaceTest, InterfaceVersionCheck) {
    const struct {
        const char* version;
        bool accepted;
        const char* line;  // expected in the log, with the tag it is written under
    } cases[] = {
        {"8.13.0", true, nullptr},
        {"8.12.5", true, "WRN generic/dbinterface/dtpAuthenticateInterface.cpp"},
        {"8.13.1", true, "INF generic/dbinterface/dtpAuthenticateInterface.cpp"},
        {"9.0.0", false, "ERR generic/dbinterface/dtpAuthenticateInterface.cpp"},
        {"8.13", false, "ERR generic/dbinterface/dtpAuthenticateInterface.cpp"},
    };
    for (const auto& c : cases) {
        // The address and user are the same in each round. Without ending the connection first,
        // the log-in would count as repeated and the changed version would never be fetched.
        db.updateAccessToken("");
        setServerVersion(c.version);
        // The log only grows. Remembering its length limits the search to the lines of this round.
        const size_t logBefore = data.log().size();
        EXPECT_EQ(login(server.http()), c.accepted) << c.version;
        const std::string log = data.log().substr(logBefore);
        const std::string mismatch = std::string(c.version) + " != 8.13.0";
        if (c.line) {
            EXPECT_NE(log.find(c.line), std::string::npos) << c.version << "\n" << log;
            EXPECT_NE(log.find("0xa7a00kVORNInterfaceVersionMissmatch"), std::string::npos) << log;
            EXPECT_NE(log.find(mismatch), std::string::npos) << log;
        } else {
            EXPECT_EQ(log.find("InterfaceVersionMissmatch"), std::string::npos) << log;
        }
    }
}

TEST_F(dtpDBInterfaceTest, BuildStampOfTheServerIsComparedWithThePluginBuild) {
    // The test server publishes its sample build as the stamp of every plug-in build.
    const struct {
        // The first entry is the stamp the server publishes for the plug-in, so it matches; the
        // second is a day later.
        const char* build;
        bool mismatch;
    } cases[] = {
        {"Tue Apr 06 09:20:35 CEST 2021", false},
        {"Wed Apr 07 10:00:00 CEST 2021", true},
    };
    for (const auto& c : cases) {
        db.updateAccessToken("");
        const std::string text = ReadFile(server.authenticationData());
        writeFile(server.authenticationData(),
                  std::regex_replace(text, std::regex(" build=\"[^\"]*\""), std::string(" build=\"") + c.build + "\""));
        const size_t logBefore = data.log().size();
        EXPECT_TRUE(login(server.http())) << c.build;  // a differing build never stops the log-in
        const std::string log = data.log().substr(logBefore);
        // Both sides are truth values: the line must be there for the differing build and absent
        // for the equal one.
        EXPECT_EQ(log.find("0xa7a00kVORNBuildMissmatch [" + std::string(c.build) + " != ") != std::string::npos,
                  c.mismatch) << log;
    }
}

TEST_F(dtpDBInterfaceTest, ABuildStampThatCannotBeReadIsThatFailureNotAMismatch) {
    // The path is the front part of the address of a stamp, so the injection meets the request
    // whatever build is asked for.
    const auto raw = [](const std::string& reply) {
        vorntest::Injection injection;
        injection.kind = vorntest::Injection::Kind::Raw;
        injection.path = "/dtp/plugins/timestamp/";
        injection.body = reply;
        return injection;
    };
    const vorntest::Injection cases[] = {
        vorntest::Injection::HttpStatus(503, "/dtp/plugins/timestamp/"),
        // Cut short: fewer bytes than announced.
        raw("HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\nTue Apr"),
    };
    for (const vorntest::Injection& injection : cases) {
        db.updateAccessToken("");
        server.server->inject(injection);
        const size_t logBefore = data.log().size();
        // The stamp is a side check; failing to read it does not fail the log-in.
        EXPECT_TRUE(login(server.http()));
        const std::string log = data.log().substr(logBefore);
        EXPECT_NE(log.find("build stamp could not be read"), std::string::npos) << log;
        EXPECT_EQ(log.find("BuildMissmatch"), std::string::npos) << log;
    }
}

TEST_F(dtpDBInterfaceTest, ServerErrorsAreRetriedAndClientErrorsAreNot) {
    // Two retries are allowed, so a lasting server error costs three requests: the first try and
    // two more.
    data.changeSettings([](dtpVORNAppDataHolder& s) { s.MSR = 2; });
    // This injection stays in force until clearInjections, because all three tries must meet it.
    const vorntest::Injection unavailable = vorntest::Injection::HttpStatus(503, {}, 0);
    server.server->inject(unavailable);
    EXPECT_FALSE(login(server.http()));
    EXPECT_EQ(server.requests("AuthenticationWS"), 3u);
    // Two pauses of ten seconds, recorded by the fixture's sleeper.
    EXPECT_EQ(slept, std::chrono::milliseconds(20000));
    std::string log = data.log();
    EXPECT_NE(log.find("Retrying (1/2) in 10 seconds."), std::string::npos) << log;
    EXPECT_NE(log.find("Retrying (2/2) in 10 seconds."), std::string::npos);

    server.server->clearInjections();
    vorntest::Injection missing = unavailable;
    // A 404 says that the request itself is at fault and repeating it would not help: one more
    // request makes four, and the number of retry lines stays at two.
    missing.status = 404;
    server.server->inject(missing);
    EXPECT_FALSE(login(server.http()));
    EXPECT_EQ(server.requests("AuthenticationWS"), 4u);
    EXPECT_EQ(countOf(data.log(), "Retrying ("), 2u);
}

TEST_F(dtpDBInterfaceTest, UnauthorisedGivesTheReconnectHint) {
    const vorntest::Injection unauthorised = vorntest::Injection::HttpStatus(401);
    server.server->inject(unauthorised);
    EXPECT_FALSE(login(server.http()));
    EXPECT_NE(data.log().find("Please re-authenticate using \"Connect to DB...\""), std::string::npos) << data.log();
}

TEST_F(dtpDBInterfaceTest, TestAuthorityPassesAndAnUnknownOneFails) {
    // The server's certificate comes from an authority made for the test run, which the built-in
    // set does not hold. The handshake fails, so no log-in reaches the server.
    EXPECT_FALSE(login(server.https()));
    EXPECT_EQ(server.requests("AuthenticationWS"), 0u);
    // The built-in set is written to the data folder as cacerts.pem; the local authority goes into
    // a file of its own beside it.
    EXPECT_EQ(ReadFile(data.path + "cacerts.pem"), dtpInterfaceUtils::getBuiltInCertificates());
    const std::string refused = data.log();
    EXPECT_NE(refused.find("SSL Verify error with certificate at depth"), std::string::npos) << refused;
    EXPECT_NE(refused.find("certificate subject"), std::string::npos);

    server.trustAuthority(data);
    EXPECT_TRUE(login(server.https()));
    EXPECT_EQ(server.requests("AuthenticationWS"), 1u);

    // Another run's authority is unknown to this client.
    RunningServer stranger;
    EXPECT_FALSE(login(stranger.https()));
    EXPECT_EQ(stranger.requests("AuthenticationWS"), 0u);
}

TEST_F(dtpDBInterfaceTest, SettingsOfTheLoginReplyAnswerConfigQuestions) {
    EXPECT_TRUE(login(server.http()));
    dtpAuthenticateInterface& auth = dtpAuthenticateInterface::getInstance();
    // Answered from the settings that came with the log-in reply, as the unchanged number of
    // requests below shows. An unknown name gives an empty text and is not asked for at the
    // server.
    EXPECT_EQ(auth.getConfigValue(u"ServerName"), u"VORN test server");
    EXPECT_EQ(auth.getConfigValue(u"NoSuchSetting"), u"");
    EXPECT_EQ(server.requests("AuthenticationWS"), 1u);
}

TEST_F(dtpDBInterfaceTest, ContextsAndWorkspacesAreFetchedOncePerConnection) {
    int contextCalls = 0, workspaceCalls = 0, checks = 0;
    // Three functions: the fetch of the contexts, that of the workspaces, and one that runs at the
    // log-in. Counting the calls shows when the façade asks and when it answers from what it
    // keeps.
    db.setServices({[&](const dtpConnectionData& c) {
                        ++contextCalls;
                        EXPECT_EQ(c.user, u"demo");
                        return dtpFetchResult(std::vector<dtpContextDetail>{{u"OK", dtpContextID(u"C1"), u"Print"}});
                    },
                    [&](const dtpConnectionData&) {
                        ++workspaceCalls;
                        return dtpFetchResult(
                            std::vector<dtpWorkspaceDetail>{{u"OK", dtpWorkspaceID(u"Main"), u"Main", false}});
                    },
                    [&] { ++checks; }});
    // Without a connection the list is empty and the service is not called, so nothing is kept
    // that a later log-in would then have to discard.
    EXPECT_TRUE(db.getContexts().empty());
    EXPECT_EQ(contextCalls, 0);
    EXPECT_TRUE(login(server.http()));
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(db.getContextName(dtpContextID(u"C1")), u"Print");
    // An unknown id gives an empty name and no new fetch: the two name lookups and the list
    // together cost one call.
    EXPECT_EQ(db.getContextName(dtpContextID(u"C2")), u"");
    EXPECT_EQ(db.getContexts().size(), 1u);
    EXPECT_EQ(db.getWorkspaceName(dtpWorkspaceID(u"Main")), u"Main");
    EXPECT_EQ(contextCalls, 1);
    EXPECT_EQ(workspaceCalls, 1);
    // A change of connection discards the kept lists, since another server or user may have
    // different ones. The next question fetches again.
    db.notifyConnectionChange();
    EXPECT_EQ(db.getContexts().size(), 1u);
    EXPECT_EQ(contextCalls, 2);
}

TEST_F(dtpDBInterfaceTest, AFailedListFetchIsAskedAgainNotKeptAsEmpty) {
    db.setServices(dtpDBInterface::defaultServices());
    EXPECT_TRUE(login(server.http()));
    for (const char* service : {"ContextWS", "WorkspaceWS"}) {
        // One failure for each service. A 404 is not retried, so it reaches the façade as a failed
        // fetch; a server error could be hidden by a retry that succeeds.
        const vorntest::Injection unavailable = vorntest::Injection::HttpStatus(404, service);
        server.server->inject(unavailable);
    }
    // The caller sees an empty list in this case too. The difference is inside: a failed result is
    // not kept, and the next question goes to the server again.
    EXPECT_TRUE(db.getContexts().empty());
    EXPECT_TRUE(db.getWorkspaces().empty());
    EXPECT_EQ(db.getContextName(dtpContextID(u"ctx-en")), u"English");
    EXPECT_EQ(db.getWorkspaces().size(), 3u);
    // The failed fetch and the successful one.
    EXPECT_EQ(server.requests("ContextWS"), 2u);
    EXPECT_EQ(server.requests("WorkspaceWS"), 2u);
    // Fetched once, kept.
    db.getContexts();
    db.getWorkspaces();
    EXPECT_EQ(server.requests("ContextWS"), 2u);
    EXPECT_EQ(server.requests("WorkspaceWS"), 2u);
}

TEST_F(dtpDBInterfaceTest, CredentialsOverPlainHttpToAnotherHostAreRefusedBeforeAnyConnection) {
    // The other tests log in over http to the local test server, where this is allowed. Names
    // under .invalid are reserved and never resolve, so an attempt to connect would leave a SOAP
    // fault in the log.
    EXPECT_FALSE(login(u"http://vorn.invalid:8080"));
    EXPECT_FALSE(db.isConnected());
    const std::string log = data.log();
    EXPECT_NE(log.find("Credentials are not sent unencrypted over http to vorn.invalid"), std::string::npos) << log;
    EXPECT_NE(log.find("allowCredentialsOverHttp"), std::string::npos);
    EXPECT_EQ(log.find("SOAP FAULT"), std::string::npos) << log;  // nothing was tried
    // A token is a credential as well and falls under the same rule.
    EXPECT_FALSE(db.authenticateWithToken(u"http://vorn.invalid", "tok"));
}

TEST_F(dtpDBInterfaceTest, ServerEditionPasswordFileMustBePrivate) {
    dtpVORNUtils::setSessionService(true);
    const std::string file = data.path + "dbPassword";
    // What the log-in body holds when the file was used: user and password joined by a colon, in
    // base64. Searching for this text shows whether the file's content was taken.
    const std::string impersonation = base64Encode(std::string("impersonate:s3cret"));
    const struct {
        const char* content;
        mode_t mode;
        bool used;
    } cases[] = {
        {"s3cret\n", 0600, true},
        {"s3c\nret\n\nignored\n", 0600, true},
        {"s3cret\n", 0644, false},
        {"\ns3cret\n", 0600, false},
    };
    for (const auto& c : cases) {
        db.updateAccessToken("");
        writeFile(file, c.content);
        ::chmod(file.c_str(), c.mode);
        const size_t sent = server.requests("AuthenticationWS");
        // The result is left unchecked. What counts is the request that was sent, or the reason
        // recorded for the refusal.
        login(server.http(), u"demo", "");
        if (c.used) {
            EXPECT_NE(lastBody().find(impersonation), std::string::npos) << c.content << lastBody();
        } else {
            // The empty password goes to the server, which decides; its refusal says that none
            // was given and where the server edition reads one from.
            EXPECT_EQ(server.requests("AuthenticationWS"), sent + 1) << c.content;
            EXPECT_EQ(dtpVORNStringUtils::toUTF8(db.getLoginFailure()),
                      "no password was given, and the server refused the log-in without one (the server refused the "
                      "log-in: Login failed: wrong password for user demo); the file " + file +
                          ", which the server edition reads, supplies one")
                << c.content;
        }
    }
    // Neither the file's content nor the password may appear in the log, whether the file was used
    // or ignored.
    EXPECT_EQ(data.log().find("s3cret"), std::string::npos);
    EXPECT_NE(data.log().find("dbPassword' is ignored"), std::string::npos);
}

// A server may have users without a password: the log-in is sent as it is and the server decides.
TEST_F(dtpDBInterfaceTest, ALogInWithoutPasswordIsSentAndTheServerDecides) {
    EXPECT_FALSE(login(server.http(), u"demo", ""));
    EXPECT_EQ(server.requests("AuthenticationWS"), 1u);
    // The password is sent as an empty element, not left out, so the server can tell what it was
    // given.
    EXPECT_NE(lastBody().find("<password/>"), std::string::npos) << lastBody();
    EXPECT_EQ(db.getLoginFailure(),
              u"no password was given, and the server refused the log-in without one (the server refused the log-in: "
              u"Login failed: wrong password for user demo); the connect dialog's password, or the third argument of "
              u"connectToDatabase, supplies one");
    EXPECT_FALSE(db.isConnected());

    // This user has no password at the test server. The same kind of request succeeds, so the
    // refusal above was the server's decision and not the client's.
    EXPECT_TRUE(login(server.http(), u"kiosk", ""));
    EXPECT_TRUE(db.getLoginFailure().empty());
    EXPECT_TRUE(db.isConnected()) << "accepted without a password, the connection serves calls";
    // Another connection starts without that acceptance.
    EXPECT_FALSE(login(server.http(), u"demo", ""));
    // Being accepted without a password belongs to one connection and does not carry over to the
    // next user.
    EXPECT_FALSE(db.isConnected());
}

TEST_F(dtpDBInterfaceTest, ServiceClientsOfTheServer) {
    // The fixture removed the services; the default ones are the real clients, so the names below
    // come from the test server. Repeated questions still cost one request per service.
    db.setServices(dtpDBInterface::defaultServices());
    EXPECT_TRUE(login(server.http()));
    EXPECT_EQ(db.getContextName(dtpContextID(u"ctx-en")), u"English");
    EXPECT_EQ(db.getWorkspaceName(dtpWorkspaceID(u"ws-draft")), u"Draft");
    EXPECT_EQ(db.getWorkspaces().size(), 3u);
    EXPECT_EQ(server.requests("ContextWS"), 1u);
    EXPECT_EQ(server.requests("WorkspaceWS"), 1u);
}

TEST(dtpDBInterfaceStatic, KindCodesStatusAndMainWorkspace) {
    const struct {
        const char16_t* type;
        int32_t code;
    } cases[] = {{u"Product", 1}, {u"Asset", 2}, {u"Classification", 3}, {u"Version", 8},
                 {u"product", -1}, {u"", -1},     {u"Page", -1}};
    for (const auto& c : cases) EXPECT_EQ(dtpDBInterface::getObjectKindCode(dtpVORNObjectRef(u"1", c.type)), c.code);
    EXPECT_TRUE(dtpDBInterface::isStatusOK(dtpServiceResult(u"OK")));
    // The status must be OK to the letter; a trailing blank or small letters make it a failure.
    EXPECT_FALSE(dtpDBInterface::isStatusOK(dtpServiceResult(u"OK ")));
    EXPECT_FALSE(dtpDBInterface::isStatusOK(dtpServiceResult(u"ok")));
    EXPECT_EQ(dtpDBInterface::getMainWorkspaceID().id, u"Main");
    // This test has no fixture. It holds because each fixture ends its connection in TearDown.
    EXPECT_FALSE(dtpDBInterface::getInstance().isConnected());
}

namespace {
// Runs with the whole traffic logged, SOAP in both directions and the REST requests, because that
// is where credentials could end up in the log.
class TrafficLogTest : public dtpDBInterfaceTest {
protected:
    TrafficLogTest()
        : dtpDBInterfaceTest(Settings{{"soap:sent", "debug"}, {"soap:recv", "debug"}, {"CurlWrapper", "debug"}}) {}
};
}  // namespace

TEST_F(TrafficLogTest, EverySecretIsMasked) {
    // The test server compares the password text as stored and sent.
    const std::string password = "p&<\"w >";
    // Both kinds of log-in are made before the log is read, so it holds a password as well as a
    // token.
    EXPECT_TRUE(db.authenticate(server.http(), u"j\u00fcrgen", password, u"", 0, u"", ""));
    EXPECT_TRUE(db.authenticateWithToken(server.http(), "demo-access-token"));
    const std::string log = data.log();
    EXPECT_NE(log.find("soap:sent"), std::string::npos);
    EXPECT_NE(log.find("soap:recv"), std::string::npos);
    // The user name stays readable. It also shows that the body was really logged, without which
    // the search for secrets would prove nothing.
    EXPECT_NE(log.find("<userName>j\xC3\xBCrgen</userName>"), std::string::npos) << log;
    EXPECT_NE(log.find("######"), std::string::npos);
    EXPECT_NE(log.find("Send header"), std::string::npos);  // the REST request of the build check
    EXPECT_NE(log.find("Authorization: Basic ######"), std::string::npos);
    // Each secret is looked for in the form in which it is sent: the password with XML escapes in
    // the SOAP body, the token in its header, and user and password together as the base64 text of
    // Basic authorisation.
    for (const std::string& secret : {std::string("p&amp;&lt;&quot;w &gt;"), std::string("demo-access-token"),
                                     base64Encode("j\xC3\xBCrgen:" + password)})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret << "\n" << log;
}

namespace {
class RecordingTest : public dtpDBInterfaceTest {
protected:
    // The level msgrecord of the category commsState switches the recording on, so it is active
    // from the first request.
    RecordingTest() : dtpDBInterfaceTest(Settings{{"commsState", "msgrecord"}, {"replay", "debug"}}) {}

    // Writes log options without the recording rule but with the same log file, so that data.log()
    // goes on working. The new rules take effect once the log is reset and configured again.
    void stopRecording() const {
        writeFile(data.path + "inVORNLogOptions.xml",
                  "<dtpLogOptions>\n\t<dtpLogFile targetName=\"test\" file=\"" + data.logFile() +
                      "\" maxsize=\"10485760\" />\n\t<dtpLogRule category=\"replay\" level=\"debug\" target=\"test\" "
                      "/>\n</dtpLogOptions>\n");
        dtpLog::getInstance().reset();
        dtpLog::getInstance().configure();
    }
};
}  // namespace

TEST_F(RecordingTest, RecordedLoginReplaysWithTheServerStopped) {
    dtpMessageRecorder& recorder = dtpMessageRecorder::getInstance();
    // Stores the address and user that readConnect gives back during playback, so it has to come
    // before the log-in.
    recorder.logConnect(server.http(), u"demo");
    // While recording every log-in reaches the server, so that the recording holds it.
    EXPECT_TRUE(login(server.http()));
    EXPECT_TRUE(login(server.http()));
    // No time passes between the two, and without a recording the second would be answered without
    // a request.
    EXPECT_EQ(server.requests("AuthenticationWS"), 2u);
    EXPECT_TRUE(recorder.isRecordDocumentPending());
    const std::string comms = data.path + "comms/";
    const std::string request = ReadFile(comms + "00001_Request.txt");
    EXPECT_NE(request.find("<userName>demo</userName>"), std::string::npos) << request;
    // The recording holds the request but not the password in clear.
    EXPECT_EQ(request.find("<password>demo</password>"), std::string::npos) << request;
    EXPECT_NE(ReadFile(comms + "00001_Response.txt").find("8.13.0"), std::string::npos);

    // The order matters: the recording ends before the playback begins, the connection is dropped
    // so that the log-in is not skipped as a repeated one, and the server is stopped so that only
    // the recorded files can answer.
    stopRecording();
    db.updateAccessToken("");
    server.server->stop();
    recorder.startPlayback(comms);
    // Selects the file the next reply comes from: 1 stands for 00001_Response.txt, as the log line
    // at the end confirms.
    recorder.setResponseCounter(1);
    std::u16string recordedServer, user;
    std::string password;
    // Fills the three variables from the recording. They are handed to authenticate as they are,
    // so the replay does not depend on values known to the test.
    recorder.readConnect(recordedServer, user, password);
    EXPECT_EQ(recordedServer, server.http());
    EXPECT_TRUE(db.authenticate(recordedServer, user, password, u"", 0, u"", ""));
    EXPECT_TRUE(recorder.isPlaybackDocumentPending());
    recorder.stopPlayback();
    // The journal can still be read after the stop. It holds the two recorded log-ins and nothing
    // from the replay.
    EXPECT_EQ(server.requests("AuthenticationWS"), 2u);
    EXPECT_NE(data.log().find("reading soap response from " + comms + "00001_Response.txt"), std::string::npos);
}
