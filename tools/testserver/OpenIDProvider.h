#pragma once
// The test server's OpenID Connect provider, on the https port of the services (the http port
// answers its paths 403):
//   GET  /auth/openid-configuration  the discovery document (its endpoints on the request's host)
//   GET  /auth/authorize?...         checks the client "indesign", scope "openid", an S256 challenge,
//                                    a loopback redirect address and a state; shows the log-in form
//   POST /auth/authorize             the form: a user of "AuthenticationWS.xml" is answered 302 to
//                                    the redirect address with code, state and session_state
//   POST /auth/token                 the authorisation-code grant (a code once, its verifier and
//                                    redirect address) and the refresh grant (which rotates the
//                                    refresh token); a JSON reply with both tokens and lifetimes
// Access tokens it issued are accepted as Bearer by every service until they expire. Lifetimes
// and faults are set with PUT /control/openid?expiresIn=S&refreshExpiresIn=S&fault=F (F: none,
// deny, nocode, session), status faults and delays with /control/inject?path=/auth/token&....
// The journal shows the provider's requests with their secrets masked and an issued access token
// as "issued-access-N".

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

struct soap;

namespace vorntest {

struct OpenIDSettings {
    enum class Fault { kNone, kDeny, kNoCode, kOtherSession };
    int expiresIn = 300;          // seconds an access token is valid
    int refreshExpiresIn = 1800;  // seconds a refresh token is valid
    // Seconds the provider honours every token it issues, whatever lifetimes it announces; 0 for
    // the announced ones. A client on a manual clock renews on the announced lifetimes while the
    // real time it takes, which load stretches, never lets a token run out.
    int honouredSeconds = 0;
    Fault fault = Fault::kNone;
    // The provider's "error_description" of a denied log-in (none when empty).
    std::string denyDescription;
    // Text put after the authorisation endpoint's path in the discovery document, as JSON text:
    // an endpoint with a query of its own ("?prompt=login") or one a browser must not be given.
    std::string authorizationSuffix;
    // "none", "deny", "nocode", "session"; false for another name.
    static bool readFault(const std::string& name, Fault& fault);
};

class OpenIDProvider {
public:
    static constexpr const char* kPathPrefix = "/auth/";
    static constexpr const char* kClientID = "indesign";
    // A code must be exchanged within this time.
    static constexpr int kCodeSeconds = 60;

    static bool isProviderPath(const std::string& path);
    // Answer the provider's requests (the path is one of the provider's).
    int get(struct soap* soap);
    int post(struct soap* soap, const std::string& body);

    void configure(const OpenIDSettings& settings);
    OpenIDSettings settings() const;
    // Whether the token is an access token this provider issued that has not expired.
    bool accepts(const std::string& bearer) const;
    // The bearer as the journal shows it: "issued-access-N" for the Nth access token issued.
    std::string journalBearer(const std::string& bearer) const;
    // Every code, verifier, state and token the provider issued or was sent, for tests that look
    // for them where they must not be.
    std::vector<std::string> secretsSeen() const;
    // The text with the values of the log-in's secret names (in form, query and JSON form) masked.
    static std::string masked(const std::string& text);

private:
    using Clock = std::chrono::steady_clock;
    struct Pending {  // an authorisation request waiting for the user's log-in
        std::string redirectURI, challenge, state;
    };
    struct Code {
        std::string redirectURI, challenge, sessionState;
        Clock::time_point expires;
    };
    struct Token {
        int number = 0;
        std::string sessionState;
        Clock::time_point expires;
    };

    int loginPage(struct soap* soap, const std::string& request, const std::string& note);
    int authorize(struct soap* soap, const std::map<std::string, std::string>& fields);
    int token(struct soap* soap, const std::map<std::string, std::string>& fields);
    std::string issueTokens(const std::string& sessionState);  // the JSON reply; under the lock
    void remember(const std::string& secret);                   // under the lock

    mutable std::mutex mutex_;
    OpenIDSettings settings_;
    std::map<std::string, Pending> pending_;
    std::map<std::string, Code> codes_;
    std::map<std::string, Token> accessTokens_;
    std::map<std::string, Token> refreshTokens_;
    std::vector<std::string> secrets_;
    int issued_ = 0;
};

}  // namespace vorntest
