#pragma once
// The server's OpenID Connect discovery document as the browser log-in needs it: the server's
// base address and the provider's authorisation and token endpoints. Endpoints are taken only when
// they are https addresses on the server's own host, so that a discovery document cannot send the
// browser's request or the code elsewhere.

#include <iosfwd>
#include <string>

class inVORNOpenIDConfiguration {
public:
    // An empty configuration: OpenID is not available.
    inVORNOpenIDConfiguration() = default;
    // Reads the discovery JSON with the host's reader (refusals logged).
    inVORNOpenIDConfiguration(const std::u16string& baseURL, std::istream& discovery);
    virtual ~inVORNOpenIDConfiguration() = default;

    // The server text as the log-in uses it: "https://" put in front unless it begins with it.
    // Empty for a server that begins with "http://": credentials of the browser log-in never
    // travel in clear.
    static std::u16string baseURLOf(const std::u16string& server);
    // The discovery document's address below the base URL ("/auth/openid-configuration").
    static std::string discoveryURLOf(const std::u16string& baseURL);

    bool isValid() const { return !baseURL.empty() && !authorizationEndpoint.empty() && !tokenEndpoint.empty(); }
    const std::u16string& getBaseURL() const { return baseURL; }
    const std::string& getAuthorizationEndpoint() const { return authorizationEndpoint; }
    const std::string& getTokenEndpoint() const { return tokenEndpoint; }

private:
    std::u16string baseURL;
    std::string authorizationEndpoint;
    std::string tokenEndpoint;
};
