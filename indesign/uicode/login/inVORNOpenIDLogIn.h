#pragma once
// The pieces of the browser log-in (OpenID Connect's authorisation code flow with PKCE, RFC 7636,
// method S256) that are plain functions: random values, the code verifier and its challenge, the
// redirect address, the authorisation request the browser is opened on, and form encoding.
//
// @code
//   const std::string verifier = makeCodeVerifier(), state = makeState();
//   launchBrowser(authorizationEndpoint, makeCodeChallenge(verifier), makeRedirectURI(port), state);
// @endcode

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// The client the plug-ins are known as to the provider.
inline constexpr const char* kOpenIDClientID = "indesign";

// Fills the bytes from the system's cryptographic generator (RAND_bytes); false when it fails.
// Tests put a source of their own in its place (null restores the system's).
bool openIDRandomBytes(uint8_t* bytes, size_t count);
void setOpenIDRandomSource(std::function<bool(uint8_t*, size_t)> source);

// URL-safe Base64 without padding of 32 random bytes: 43 characters; empty when no random bytes.
std::string makeCodeVerifier();
// The same encoding of these bytes (the verifier of RFC 7636 Appendix B from its bytes).
std::string encodeCodeVerifier(const uint8_t (&bytes)[32]);
// URL-safe Base64 without padding of the verifier's SHA-256; empty when the digest fails.
std::string makeCodeChallenge(const std::string& verifier);
// SHA-256 of the text (EVP); true with the digest's bytes and length.
bool sha256Digest(const std::string& text, unsigned char* digest, unsigned int& length);
// A random value that the redirect must bring back (16 bytes, URL-safe Base64): empty on failure.
std::string makeState();

// "http://localhost:PORT": the listener under the host name a browser resolves to loopback.
std::string makeRedirectURI(int port);
// Every byte except letters, digits and "-._~" as %XX: a value of a query or form body.
std::string formEncode(const std::string& value);
// Whether the endpoint may be handed to the browser: an http or https address (scheme in any case)
// with a host, without spaces, control bytes or a fragment.
bool isBrowserEndpoint(const std::string& endpoint);
// The same, a refused endpoint logged with its spaces and control bytes as %XX.
bool acceptBrowserEndpoint(const std::string& endpoint);
// The authorisation request: the endpoint with response type, client, scope, challenge method,
// challenge, redirect address and state, after the endpoint's own query when it has one.
std::string makeAuthorizationURL(const std::string& endpoint, const std::string& challenge,
                                 const std::string& redirectURI, const std::string& state);
// Opens the host's browser on the authorisation request; false when it could not be started or
// the endpoint is no browser endpoint (logged, the browser not started).
bool launchBrowser(const std::string& endpoint, const std::string& challenge, const std::string& redirectURI,
                   const std::string& state);
