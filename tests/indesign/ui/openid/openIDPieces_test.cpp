// The browser log-in's plain parts: the PKCE pair against RFC 7636 Appendix B, the random source,
// the authorisation request and token bodies byte for byte, the server text's base and discovery
// addresses, the discovery document's endpoints and the token reply.
#include "FileContent.h"
#include "JSON.h"
#include "dtpLogTestSupport.h"
#include "inVORNOpenIDConfiguration.h"
#include "inVORNOpenIDLogIn.h"
#include "inVORNTokenRetriever.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

namespace {

// RFC 7636 Appendix B: the 32 octets of the example's code verifier.
const uint8_t kAppendixBBytes[32] = {116, 24, 223, 180, 151, 153, 224, 37, 79, 250, 96, 125, 216, 173, 187, 186,
                                     22, 212, 37, 77, 105, 214, 191, 240, 91, 88, 5, 88, 83, 132, 141, 121};
// The 32 octets above in URL-safe base64 without padding: 32 bytes are 256 bits, which fill 43
// characters of 6 bits each.
const char kAppendixBVerifier[] = "dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk";
// The SHA-256 digest of the verifier's 43 ASCII characters, not of the 32 octets, in the same
// unpadded base64.
const char kAppendixBChallenge[] = "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM";

// Puts the system's random source back whatever the test did.
struct RandomSourceReset {
    // The source is set for the whole process, so one left behind would also feed the tests that
    // run after this one.
    ~RandomSourceReset() { setOpenIDRandomSource(nullptr); }
};

// For the tests whose code writes to the log: each starts with the log configured, so that its
// messages can be read back from the main log's file.
class OpenIDPieces : public dtpLogTest {
protected:
    void SetUp() override {
        dtpLogTest::SetUp();
        dtpLog::getInstance().configure();
    }
    std::string logText() const { return ReadFile(mainLog()); }
};

}  // namespace

TEST(OpenIDPKCE, TheRFC7636ExampleGivesItsVerifierAndChallenge) {
    // Encoding and hashing are checked on fixed input first, so a failure further down points to
    // the drawing of the bytes.
    EXPECT_EQ(encodeCodeVerifier(kAppendixBBytes), kAppendixBVerifier);
    EXPECT_EQ(makeCodeChallenge(kAppendixBVerifier), kAppendixBChallenge);
    // The same through the random source, as the log-in draws it.
    RandomSourceReset reset;
    setOpenIDRandomSource([](uint8_t* bytes, size_t count) {
        // Takes only the verifier's request for 32 bytes. Any other size fails, which is what lets
        // the state's 16-byte request below come back empty.
        if (count != sizeof kAppendixBBytes) return false;
        std::memcpy(bytes, kAppendixBBytes, count);
        return true;
    });
    EXPECT_EQ(makeCodeVerifier(), kAppendixBVerifier);
    // The state is 16 bytes: the source is asked for those, and refuses here.
    EXPECT_EQ(makeState(), "");
}

TEST(OpenIDPKCE, NoRandomBytesNoValuesAndTheSystemsDifferEachTime) {
    {
        // The inner block ends before the system's values are drawn below. Without that, the
        // failing source would still be in place and both verifiers would be empty.
        RandomSourceReset reset;
        // A source that fails must give an empty string, never a value made from bytes that were
        // not filled.
        setOpenIDRandomSource([](uint8_t*, size_t) { return false; });
        EXPECT_EQ(makeCodeVerifier(), "");
        EXPECT_EQ(makeState(), "");
    }
    const std::string first = makeCodeVerifier(), second = makeCodeVerifier();
    // Ten groups of 3 bytes give 40 characters, and the 2 bytes left over give 3 more.
    EXPECT_EQ(first.size(), 43u);
    EXPECT_NE(first, second);
    // The URL-safe alphabet has '-' and '_' in place of '+' and '/', and no '=' may appear, since
    // the padding is dropped.
    EXPECT_EQ(first.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"), std::string::npos);
    // 16 bytes are five groups of 3, giving 20 characters, and one byte left over, giving 2.
    EXPECT_EQ(makeState().size(), 22u);
    EXPECT_EQ(makeCodeChallenge(first).size(), 43u);
}

TEST(OpenIDRequests, TheBrowserAndTokenRequestsCarryEveryValueFormEncoded) {
    const std::string redirect = makeRedirectURI(4711);
    EXPECT_EQ(redirect, "http://localhost:4711");
    // The state holds characters that mean something in a query: a bare '+' would be read back as
    // a space, so "s+t/=" has to travel as "s%2Bt%2F%3D".
    EXPECT_EQ(makeAuthorizationURL("https://vorn.invalid/auth/authorize", kAppendixBChallenge, redirect, "s+t/="),
              std::string("https://vorn.invalid/auth/authorize?response_type=code&client_id=indesign&scope=openid"
                          "&code_challenge_method=S256&code_challenge=") +
                  kAppendixBChallenge + "&redirect_uri=http%3A%2F%2Flocalhost%3A4711&state=s%2Bt%2F%3D");
    inVORNTokenRetriever retriever("https://vorn.invalid/auth/token", kAppendixBVerifier, redirect, "ab");
    // Before any reply the retriever holds no refresh token, so the body trades the code for
    // tokens. The '&' in "4&2=" must become %26, or it would start a new field.
    EXPECT_EQ(retriever.makeRequestBody("4&2="),
              std::string("grant_type=authorization_code&code=4%262%3D&client_id=indesign&code_verifier=") +
                  kAppendixBVerifier + "&redirect_uri=http%3A%2F%2Flocalhost%3A4711");
    // The session state equals the "ab" given to the constructor. With another one the tokens
    // would be dropped and the refresh body below would have nothing to carry.
    ASSERT_TRUE(retriever.readReply(R"({"access_token":"a1","refresh_token":"r 1","session_state":"ab"})"));
    // With no code and a refresh token held, the body asks for a refresh. The space in "r 1"
    // becomes %20, not '+'.
    EXPECT_EQ(retriever.makeRequestBody(""),
              std::string("grant_type=refresh_token&refresh_token=r%201&client_id=indesign&code_verifier=") +
                  kAppendixBVerifier + "&redirect_uri=http%3A%2F%2Flocalhost%3A4711");
}

TEST(OpenIDRequests, AnEndpointsOwnQueryIsKeptAndOnlyWebAddressesGoToTheBrowser) {
    // Starts without a separator, because the rows below differ in just that: '&' is added after
    // an existing query, but not when the endpoint already ends in '?' or '&'.
    const std::string parameters = "response_type=code&client_id=indesign&scope=openid&code_challenge_method=S256"
                                   "&code_challenge=c&redirect_uri=r&state=s";
    const struct {
        const char* endpoint;
        const char* url;
    } queries[] = {
        {"https://vorn.invalid/authorize?prompt=login", "https://vorn.invalid/authorize?prompt=login&"},
        {"https://vorn.invalid/authorize?", "https://vorn.invalid/authorize?"},
        {"https://vorn.invalid/authorize?a=1&", "https://vorn.invalid/authorize?a=1&"},
    };
    for (const auto& c : queries) EXPECT_EQ(makeAuthorizationURL(c.endpoint, "c", "r", "s"), c.url + parameters);

    // The endpoint is a std::string with an explicit length for the sake of the row with an
    // embedded NUL: a plain C string would end there and look like a good address. Taken are http
    // and https in either case, with a host; raw spaces, control characters and fragments are
    // refused, while an encoded %20 passes.
    const struct {
        std::string endpoint;
        bool taken;
    } endpoints[] = {
        {"https://vorn.invalid/auth/authorize", true},
        {"HTTP://vorn.invalid:8080/auth?x=%20y", true},
        {"https://vorn.invalid/auth authorize", false},
        {"https://vorn.invalid/auth\x07", false},
        {"https://vorn.invalid/auth\r\nx", false},
        {"https://vorn.invalid/auth\x7F", false},
        {std::string("https://vorn.invalid/a\0b", 24), false},
        {"https://vorn.invalid/auth#part", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"vorn.invalid/auth", false},
        {"", false},
    };
    for (const auto& c : endpoints) EXPECT_EQ(isBrowserEndpoint(c.endpoint), c.taken) << c.endpoint;
}

TEST(OpenIDRequests, TheServerTextGivesTheBaseAndDiscoveryAddresses) {
    // Text without a scheme gets https, and plain http gives an empty base. A trailing slash stays
    // in the base but is not doubled in the discovery address.
    const struct {
        std::u16string server;
        std::u16string base;
        std::string discovery;
    } cases[] = {
        {u"vorn.invalid", u"https://vorn.invalid", "https://vorn.invalid/auth/openid-configuration"},
        {u"vorn.invalid/", u"https://vorn.invalid/", "https://vorn.invalid/auth/openid-configuration"},
        {u"https://vorn.invalid:8443", u"https://vorn.invalid:8443", "https://vorn.invalid:8443/auth/openid-configuration"},
        // A scheme in capitals is still the scheme.
        {u"HTTPS://vorn.invalid", u"HTTPS://vorn.invalid", "HTTPS://vorn.invalid/auth/openid-configuration"},
        {u"http://vorn.invalid", u"", ""},
        {u"HTTP://vorn.invalid", u"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(inVORNOpenIDConfiguration::baseURLOf(c.server), c.base);
        // An empty base means the server was refused, so no discovery address is asked for.
        if (!c.base.empty()) { EXPECT_EQ(inVORNOpenIDConfiguration::discoveryURLOf(c.base), c.discovery); }
    }
}

TEST_F(OpenIDPieces, OnlyHttpsEndpointsOnTheServersOwnHostAreTaken) {
    const struct {
        const char* document;
        bool valid;
    } cases[] = {
        {R"({"authorization_endpoint":"https://vorn.invalid:8443/auth/authorize","token_endpoint":"https://VORN.invalid/auth/token"})", true},
        {R"({"authorization_endpoint":"https://elsewhere.invalid/auth","token_endpoint":"https://vorn.invalid/auth/token"})", false},
        {R"({"authorization_endpoint":"http://vorn.invalid/auth","token_endpoint":"https://vorn.invalid/auth/token"})", false},
        {R"({"authorization_endpoint":"https://user@evil.invalid/x","token_endpoint":"https://vorn.invalid/t"})", false},
        {R"({"authorization_endpoint":"https://vorn.invalid/auth"})", false},
        {R"({"authorization_endpoint":1,"token_endpoint":"https://vorn.invalid/t"})", false},
        {R"(<html>not JSON</html>)", false},
    };
    for (const auto& c : cases) {
        std::istringstream discovery(c.document);
        const inVORNOpenIDConfiguration configuration(u"https://vorn.invalid", discovery);
        EXPECT_EQ(configuration.isValid(), c.valid) << c.document;
    }
    EXPECT_FALSE(inVORNOpenIDConfiguration().isValid());
}

TEST_F(OpenIDPieces, LifetimesThatAreNoNumbersCountAsAMinute) {
    // Zero is a valid lifetime and is not replaced by the minute. Digits in a string count as a
    // number, while 99999999999 does not fit into int32_t.
    const struct {
        const char* reply;
        int32_t seconds;
    } cases[] = {
        {R"({"expires_in":300})", 300},
        {R"({"expires_in":"1800"})", 1800},
        {R"({"expires_in":0})", 0},
        {R"({"expires_in":"abc"})", 60},
        {R"({"expires_in":-5})", 60},
        {R"({"expires_in":1.5})", 60},
        {R"({"expires_in":99999999999})", 60},
        {R"({"other":1})", 60},
    };
    for (const auto& c : cases) {
        JSON reply;
        std::string error;
        ASSERT_TRUE(JSON::Parse(c.reply, reply, error)) << error;
        EXPECT_EQ(inVORNTokenRetriever::getExpiry(reply, "expires_in"), c.seconds) << c.reply;
    }
    EXPECT_NE(logText().find("Could not convert key expires_in value abc."), std::string::npos) << logText();
}

TEST_F(OpenIDPieces, AReplyForAnotherSessionEmptiesTheTokens) {
    // The whole session state is compared, so "ab2" does not pass for "ab", and a missing one
    // fails when one is expected.
    const struct {
        const char* expected;
        const char* reply;
        bool keeps;
    } cases[] = {
        {"ab", R"({"access_token":"a","refresh_token":"r","session_state":"ab","expires_in":300,"refresh_expires_in":1800})", true},
        {"ab", R"({"access_token":"a","refresh_token":"r","session_state":"ab2"})", false},
        {"ab", R"({"access_token":"a","refresh_token":"r"})", false},
        // A redirect without a session state expects none, and a reply without one matches it.
        {"", R"({"access_token":"a","refresh_token":"r","session_state":""})", true},
    };
    for (const auto& c : cases) {
        inVORNTokenRetriever retriever("https://vorn.invalid/auth/token", "v", "http://localhost:1", c.expected);
        // True here means only that the reply was readable, even when its tokens were dropped.
        // Whether there are tokens is for hasTokens() to say.
        ASSERT_TRUE(retriever.readReply(c.reply));
        EXPECT_EQ(retriever.hasTokens(), c.keeps) << c.reply;
        EXPECT_EQ(retriever.getAccessToken(), c.keeps ? "a" : "") << c.reply;
    }
    inVORNTokenRetriever retriever("https://vorn.invalid/auth/token", "v", "http://localhost:1", "ab");
    ASSERT_TRUE(retriever.readReply(R"({"access_token":"a","refresh_token":"r","session_state":"ab","expires_in":300,"refresh_expires_in":1800})"));
    // Of the two lifetimes in the reply, 300 and 1800, the interval follows the access token's.
    EXPECT_EQ(retriever.refreshInterval(), 300u);
    // A reply that is no JSON object keeps what the retriever held.
    EXPECT_FALSE(retriever.readReply("[1]"));
    EXPECT_FALSE(retriever.readReply("oops"));
    EXPECT_EQ(retriever.getAccessToken(), "a");
    EXPECT_NE(logText().find("Session State is not valid"), std::string::npos);
    // Not configured without endpoint, verifier or redirect address.
    EXPECT_FALSE(inVORNTokenRetriever("", "v", "r", "s").isConfigured());
    EXPECT_FALSE(inVORNTokenRetriever("e", "", "r", "s").isConfigured());
    EXPECT_FALSE(inVORNTokenRetriever("e", "v", "", "s").isConfigured());
    // An empty session state is allowed, since a redirect may come without one.
    EXPECT_TRUE(inVORNTokenRetriever("e", "v", "r", "").isConfigured());
}
