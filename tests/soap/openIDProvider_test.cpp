// The test server's OpenID Connect provider: the authorisation requests it refuses, the log-in form,
// codes good for one exchange with their verifier, refresh tokens rotated, issued tokens accepted
// until they expire, and https only.
#include "OpenIDProvider.h"
#include "TestCertificates.h"
#include "TestServer.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// RFC 7636 Appendix B: a verifier and its S256 challenge.
const std::string kProviderVerifier = "dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk";
// The unpadded base64url SHA-256 of the verifier above, so the two constants only work as a pair:
// changing one alone makes the exchanges that should succeed fail.
const std::string kProviderChallenge = "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM";
const std::string kProviderRedirect = "http%3A%2F%2Flocalhost%3A4711";

// A transfer that fails leaves the defaults in place, so status 0 stands for "no answer" and
// matches none of the codes the tests expect.
struct ProviderReply {
    long status = 0;
    std::string body;
    std::string location;
};

// Each test gets its own folder, certificates and server, so codes, tokens, settings and journal
// entries never carry over from one test to the next.
class OpenIDProviderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the generated name over the X characters, so this has to be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/vorn-provider-XXXXXX";
        folder = ::mkdtemp(pattern);
        // The certificates come before the server, whose options take the path of the key file
        // made here.
        ASSERT_TRUE(vorntest::createTestCertificates(folder, certificates));
        server = std::make_unique<vorntest::TestServer>(
            vorntest::TestServerOptions{VORN_TESTSERVER_DATA, 0, 0, certificates.serverKeyFile});
        ASSERT_TRUE(server->start());
    }
    void TearDown() override {
        // The server is stopped before the folder made for its certificates is deleted. The
        // error_code overload keeps a failed clean-up from throwing.
        server->stop();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    // A GET (empty body) or form POST to the path on the https port, redirects not followed.
    ProviderReply ask(const std::string& path, const std::string& form = {}, bool https = true) const {
        ProviderReply reply;
        CURL* curl = curl_easy_init();
        const std::string url = (https ? server->httpsUrl() : server->httpUrl()) + path;
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        // libcurl verifies the peer by default; naming the test CA lets the https requests pass
        // that check without switching it off.
        curl_easy_setopt(curl, CURLOPT_CAINFO, certificates.caFile.c_str());
        // Setting the fields turns the request into a POST. libcurl keeps only the pointer, so the
        // string must live until the transfer is done, which the caller's argument does.
        if (!form.empty()) curl_easy_setopt(curl, CURLOPT_POSTFIELDS, form.c_str());
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, 10L);
        // The unary plus turns the lambda into a plain function pointer, which the variadic
        // curl_easy_setopt needs. Returning anything but the full size would abort the transfer.
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t n, void* out) {
            static_cast<std::string*>(out)->append(data, size * n);
            return size * n;
        });
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.body);
        if (curl_easy_perform(curl) == CURLE_OK) {
            curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
            char* location = nullptr;
            // With redirects not followed, this yields the absolute URL curl would have gone to,
            // or null if there is none. The string belongs to the handle, so it is copied before
            // the clean-up.
            curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location);
            reply.location = location ? location : "";
        }
        curl_easy_cleanup(curl);
        return reply;
    }
    // A non-empty argument replaces the whole query; it is not merged into the default one. The
    // state st1 comes back in the redirects that the tests compare.
    static std::string authorizeQuery(const std::string& change = {}) {
        std::string query = "response_type=code&client_id=indesign&scope=openid&code_challenge_method=S256&code_challenge=" +
                            kProviderChallenge + "&redirect_uri=" + kProviderRedirect + "&state=st1";
        return "/auth/authorize?" + (change.empty() ? query : change);
    }
    // The value after the marker up to the closing character.
    static std::string valueAfter(const std::string& text, const std::string& marker, char end) {
        const size_t at = text.find(marker);
        if (at == std::string::npos) return {};
        const size_t start = at + marker.size();
        // If the closing character is missing, find gives npos and substr runs to the end of the
        // text. For "a&code=xy&" with marker "&code=", start is 7 and the end is at 9, giving
        // "xy".
        return text.substr(start, text.find(end, start) - start);
    }
    // Logs demo in and answers the redirect's code.
    std::string codeOfALogIn() const {
        const ProviderReply form = ask(authorizeQuery());
        const std::string request = valueAfter(form.body, "name=\"request\" value=\"", '"');
        const ProviderReply redirect = ask("/auth/authorize", "request=" + request + "&username=demo&password=demo");
        EXPECT_EQ(redirect.status, 302);
        // The added "&" closes the value even when code is the last parameter. The marker's own
        // "&" means code must not be the first one after the "?".
        return valueAfter(redirect.location + "&", "&code=", '&');
    }
    std::string exchange(const std::string& code, const std::string& verifier = kProviderVerifier) const {
        return "grant_type=authorization_code&code=" + code + "&client_id=indesign&code_verifier=" + verifier +
               "&redirect_uri=" + kProviderRedirect;
    }

    std::string folder;
    vorntest::TestCertificates certificates;
    std::unique_ptr<vorntest::TestServer> server;
};

}  // namespace

TEST_F(OpenIDProviderTest, AuthorisationRequestsOfAnotherKindAreRefused) {
    // Leaves out redirect_uri so that the first four rows can each add their own; the later rows
    // spell out the query with one other parameter changed or missing.
    const std::string good = "response_type=code&client_id=indesign&scope=openid&code_challenge_method=S256&state=s"
                             "&code_challenge=" + kProviderChallenge;
    const struct {
        std::string query;
        long status;
    } cases[] = {
        {good + "&redirect_uri=" + kProviderRedirect, 200},
        {good + "&redirect_uri=http%3A%2F%2F127.0.0.1%3A80%2F", 200},
        {good + "&redirect_uri=https%3A%2F%2Fvorn.invalid%2F", 400},
        {good + "&redirect_uri=http%3A%2F%2Flocalhost%3A80%2Fpath", 400},
        {"response_type=token&client_id=indesign&scope=openid&code_challenge_method=S256&state=s&code_challenge=" +
             kProviderChallenge + "&redirect_uri=" + kProviderRedirect, 400},
        {"response_type=code&client_id=other&scope=openid&code_challenge_method=S256&state=s&code_challenge=" +
             kProviderChallenge + "&redirect_uri=" + kProviderRedirect, 400},
        {"response_type=code&client_id=indesign&scope=profile&code_challenge_method=S256&state=s&code_challenge=" +
             kProviderChallenge + "&redirect_uri=" + kProviderRedirect, 400},
        {"response_type=code&client_id=indesign&scope=openid&code_challenge_method=plain&state=s&code_challenge=" +
             kProviderChallenge + "&redirect_uri=" + kProviderRedirect, 400},
        {"response_type=code&client_id=indesign&scope=openid&code_challenge_method=S256&code_challenge=" +
             kProviderChallenge + "&redirect_uri=" + kProviderRedirect, 400},
    };
    for (const auto& c : cases) EXPECT_EQ(ask("/auth/authorize?" + c.query).status, c.status) << c.query;
    // Not on the http port, and nothing of the log-in in the journal.
    EXPECT_EQ(ask(authorizeQuery(), {}, false).status, 403);
    EXPECT_EQ(ask("/auth/openid-configuration", {}, false).status, 403);
    // In the table's queries state=s is followed by another parameter, so this marker would find
    // them in a journalled path; it does not match the st1 of authorizeQuery().
    for (const vorntest::JournalEntry& entry : server->journal()) EXPECT_EQ(entry.path.find("state=s&"), std::string::npos);
}

TEST_F(OpenIDProviderTest, ACodeIsGoodForOneExchangeWithItsVerifier) {
    const ProviderReply form = ask(authorizeQuery());
    ASSERT_EQ(form.status, 200);
    const std::string request = valueAfter(form.body, "name=\"request\" value=\"", '"');
    ASSERT_FALSE(request.empty()) << form.body;
    // A wrong password shows the form again; the request stays good.
    const ProviderReply wrong = ask("/auth/authorize", "request=" + request + "&username=demo&password=nope");
    EXPECT_EQ(wrong.status, 200);
    EXPECT_NE(wrong.body.find("Unknown user or wrong password."), std::string::npos);
    const ProviderReply redirect = ask("/auth/authorize", "request=" + request + "&username=demo&password=demo");
    EXPECT_EQ(redirect.status, 302);
    // rfind from position 0 is a starts-with test; the session_state value differs per log-in, so
    // only the text before it is pinned.
    EXPECT_EQ(redirect.location.rfind("http://localhost:4711/?state=st1&session_state=", 0), 0u) << redirect.location;
    const std::string code = valueAfter(redirect.location + "&", "&code=", '&');
    ASSERT_FALSE(code.empty());
    // The request was used up.
    EXPECT_EQ(ask("/auth/authorize", "request=" + request + "&username=demo&password=demo").status, 400);

    // A wrong verifier spends the code.
    EXPECT_EQ(ask("/auth/token", exchange(code, "x" + kProviderVerifier.substr(1))).status, 400);
    // The same code with the right verifier now fails too, which is why the successful exchange
    // below needs a fresh log-in.
    EXPECT_EQ(ask("/auth/token", exchange(code)).status, 400);

    const ProviderReply tokens = ask("/auth/token", exchange(codeOfALogIn()));
    ASSERT_EQ(tokens.status, 200) << tokens.body;
    const std::string access = valueAfter(tokens.body, "\"access_token\":\"", '"');
    const std::string refresh = valueAfter(tokens.body, "\"refresh_token\":\"", '"');
    EXPECT_NE(tokens.body.find("\"expires_in\":300,\"refresh_expires_in\":1800"), std::string::npos) << tokens.body;
    EXPECT_TRUE(server->openID().accepts(access));
    EXPECT_EQ(server->openID().journalBearer(access), "issued-access-1");

    // The refresh grant rotates the refresh token.
    const std::string renewal = "grant_type=refresh_token&refresh_token=" + refresh + "&client_id=indesign";
    const ProviderReply renewed = ask("/auth/token", renewal);
    ASSERT_EQ(renewed.status, 200);
    EXPECT_NE(valueAfter(renewed.body, "\"access_token\":\"", '"'), access);
    // Sends the identical form again: its refresh token was replaced by the renewal above.
    EXPECT_EQ(ask("/auth/token", renewal).status, 400);
    EXPECT_EQ(ask("/auth/token", "grant_type=password&client_id=indesign").status, 400);
    // Both the token and the client are wrong here; the 401 instead of 400 shows that the client
    // decides the answer.
    EXPECT_EQ(ask("/auth/token", "grant_type=refresh_token&refresh_token=x&client_id=other").status, 401);
    // The journal shows none of it.
    for (const vorntest::JournalEntry& entry : server->journal())
        for (const std::string& secret : server->openID().secretsSeen()) {
            // Query parameters would show up in the path and form fields in the body, so both are
            // searched.
            EXPECT_EQ(entry.path.find(secret), std::string::npos) << secret;
            EXPECT_EQ(entry.body.find(secret), std::string::npos) << secret;
        }
}

TEST_F(OpenIDProviderTest, LifetimesAndFaultsAreTheControlEndpoints) {
    CURL* curl = curl_easy_init();
    // The control endpoint is reached over plain http, where the /auth paths answer 403.
    const std::string url = server->httpUrl() + "/control/openid?expiresIn=0&refreshExpiresIn=1800&fault=session";
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "PUT");
    // Discards the answer; without a callback libcurl would print it to standard output.
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, +[](char*, size_t size, size_t n, void*) { return size * n; });
    ASSERT_EQ(curl_easy_perform(curl), CURLE_OK);
    curl_easy_cleanup(curl);
    // CURLE_OK only says that the transfer completed, so the settings themselves show whether the
    // request took effect.
    EXPECT_EQ(server->openID().settings().fault, vorntest::OpenIDSettings::Fault::kOtherSession);
    EXPECT_EQ(server->openID().settings().expiresIn, 0);

    const std::string code = codeOfALogIn();
    const ProviderReply tokens = ask("/auth/token", exchange(code));
    ASSERT_EQ(tokens.status, 200);
    // Expired at once, and for another session than the redirect's.
    EXPECT_FALSE(server->openID().accepts(valueAfter(tokens.body, "\"access_token\":\"", '"')));
    EXPECT_FALSE(valueAfter(tokens.body, "\"session_state\":\"", '"').empty());

    vorntest::OpenIDSettings deny;
    deny.fault = vorntest::OpenIDSettings::Fault::kDeny;
    server->openID().configure(deny);
    // The form is still served under this fault; the refusal comes only when the correct
    // credentials are posted.
    const ProviderReply form = ask(authorizeQuery());
    const ProviderReply denied = ask("/auth/authorize", "request=" + valueAfter(form.body, "name=\"request\" value=\"", '"') +
                                                            "&username=demo&password=demo");
    EXPECT_EQ(denied.location, "http://localhost:4711/?error=access_denied&state=st1");
}
