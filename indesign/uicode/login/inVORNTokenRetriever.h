#pragma once
// The token client of the browser log-in: exchanges the authorisation code for tokens at the
// provider's token endpoint, and later the refresh token for new ones. It holds what both requests
// need (endpoint, code verifier, redirect address, the session state the redirect brought) and the
// tokens with their lifetimes. The refresh task keeps a copy of its own. Tokens and verifier are
// overwritten when a retriever goes.
//
// @code
//   inVORNTokenRetriever retriever(tokenEndpoint, verifier, redirectURI, redirect.sessionState);
//   const std::string accessToken = retriever.getToken(redirect.code);  // empty: refused
//   ...
//   retriever.getToken("");  // the refresh grant; the stored tokens stay after a failed request
// @endcode

#include <cstdint>
#include <string>

class JSON;

class inVORNTokenRetriever {
public:
    // A lifetime the reply does not give, or one that is no number, counts as this many seconds.
    static constexpr int32_t kDefaultLifetimeSeconds = 60;

    inVORNTokenRetriever() = default;
    inVORNTokenRetriever(std::string tokenEndpoint, std::string codeVerifier, std::string redirectURI,
                         std::string sessionState);
    inVORNTokenRetriever(const inVORNTokenRetriever&) = default;
    inVORNTokenRetriever& operator=(const inVORNTokenRetriever& other);
    virtual ~inVORNTokenRetriever();

    // With a code the authorisation-code grant, without one the refresh grant. Returns the stored
    // access token: the new one, the earlier one after a failed request (empty on the first), empty
    // after a reply for another session.
    std::string getToken(const std::string& code);
    // The form body of the request: every value form-encoded.
    std::string makeRequestBody(const std::string& code) const;
    // Takes a successful reply's tokens and lifetimes; false (logged, tokens kept) when it is no
    // JSON object. A reply for another session state empties both tokens.
    bool readReply(const std::string& body);
    // Whether the last request brought a reply that readReply took.
    bool lastRequestSucceeded() const { return succeeded; }
    // Failures of the requests are logged only, never shown: for the background refresh.
    void setQuiet(bool value) { quiet = value; }

    // The key's value (a number or a string of digits) as seconds; kDefaultLifetimeSeconds, logged,
    // when it is missing, no unsigned decimal number or out of range.
    static int32_t getExpiry(const JSON& reply, const char* key);

    bool isConfigured() const { return !tokenEndpoint.empty() && !codeVerifier.empty() && !redirectURI.empty(); }
    bool hasTokens() const { return isConfigured() && !accessToken.empty() && !refreshToken.empty(); }
    // The smaller of the two lifetimes, seconds.
    uint32_t refreshInterval() const;
    const std::string& getAccessToken() const { return accessToken; }
    int32_t getAccessLifetime() const { return accessLifetime; }
    int32_t getRefreshLifetime() const { return refreshLifetime; }

private:
    void forget();

    std::string tokenEndpoint;
    std::string codeVerifier;
    std::string redirectURI;
    std::string sessionState;
    std::string accessToken;
    std::string refreshToken;
    int32_t accessLifetime = kDefaultLifetimeSeconds;
    int32_t refreshLifetime = kDefaultLifetimeSeconds;
    bool succeeded = false;
    bool quiet = false;
};
