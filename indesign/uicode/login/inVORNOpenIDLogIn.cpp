// The browser log-in's random values, PKCE pair, redirect address and authorisation request.
#include "inVORNOpenIDLogIn.h"

#include "BrowserLauncher.h"
#include "dtpBase64.h"
#include "dtpCurlWrapper.h"
#include "dtpLog.h"
#include "dtpVORNStringUtils.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <string.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace {

std::function<bool(uint8_t*, size_t)>& randomSource() {
    static std::function<bool(uint8_t*, size_t)> source;
    return source;
}

// The verifier's and the state's random bytes.
constexpr size_t kVerifierBytes = 32;
constexpr size_t kStateBytes = 16;

std::string randomText(size_t count) {
    uint8_t bytes[kVerifierBytes];
    if (count > sizeof bytes || !openIDRandomBytes(bytes, count)) return {};
    std::string text = base64Encode(bytes, count, true);
    explicit_bzero(bytes, sizeof bytes);
    return text;
}

std::string withoutPadding(std::string text) {
    text.erase(text.find_last_not_of('=') + 1);
    return text;
}

// The text with spaces and control bytes as %XX, for a log line.
std::string visible(const std::string& text) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte > 0x20 && byte != 0x7F) {
            out += c;
        } else {
            out += '%';
            out += digits[byte >> 4];
            out += digits[byte & 15];
        }
    }
    return out;
}

}  // namespace

bool openIDRandomBytes(uint8_t* bytes, size_t count) {
    if (randomSource()) return randomSource()(bytes, count);
    if (count > static_cast<size_t>(INT32_MAX) || RAND_bytes(bytes, static_cast<int>(count)) != 1) {
        DTP_LOG(dtpLog::kError, "No random bytes for the browser log-in");
        return false;
    }
    return true;
}

void setOpenIDRandomSource(std::function<bool(uint8_t*, size_t)> source) { randomSource() = std::move(source); }

std::string encodeCodeVerifier(const uint8_t (&bytes)[32]) { return withoutPadding(base64Encode(bytes, sizeof bytes, true)); }

std::string makeCodeVerifier() { return withoutPadding(randomText(kVerifierBytes)); }

std::string makeState() { return withoutPadding(randomText(kStateBytes)); }

bool sha256Digest(const std::string& text, unsigned char* digest, unsigned int& length) {
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    return context && EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) == 1 &&
           EVP_DigestUpdate(context.get(), text.data(), text.size()) == 1 &&
           EVP_DigestFinal_ex(context.get(), digest, &length) == 1;
}

std::string makeCodeChallenge(const std::string& verifier) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!sha256Digest(verifier, digest, length)) return {};
    return withoutPadding(base64Encode(digest, length, true));
}

std::string makeRedirectURI(int port) { return "http://localhost:" + std::to_string(port); }

std::string formEncode(const std::string& value) {
    return dtpCurlWrapper::urlEscape(dtpVORNStringUtils::fromUTF8(value));
}

bool isBrowserEndpoint(const std::string& endpoint) {
    std::string scheme = endpoint.substr(0, endpoint.find("://"));
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if ((scheme != "http" && scheme != "https") || endpoint.size() <= scheme.size() + 3) return false;
    const char hostStart = endpoint[scheme.size() + 3];
    if (hostStart == '/' || hostStart == '?') return false;
    return std::none_of(endpoint.begin(), endpoint.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7F || c == '#';
    });
}

bool acceptBrowserEndpoint(const std::string& endpoint) {
    if (isBrowserEndpoint(endpoint)) return true;
    DTP_LOG(dtpLog::kError, "The authorisation endpoint is no web address a browser may be given: %s",
            visible(endpoint).c_str());
    return false;
}

std::string makeAuthorizationURL(const std::string& endpoint, const std::string& challenge,
                                 const std::string& redirectURI, const std::string& state) {
    // RFC 6749 3.1: the endpoint's own query is kept and the request's parameters added to it.
    const char* const joint = endpoint.find('?') == std::string::npos                 ? "?"
                              : endpoint.back() == '?' || endpoint.back() == '&' ? ""
                                                                                 : "&";
    return endpoint + joint + "response_type=code&client_id=" + kOpenIDClientID +
           "&scope=openid&code_challenge_method=S256&code_challenge=" + formEncode(challenge) +
           "&redirect_uri=" + formEncode(redirectURI) + "&state=" + formEncode(state);
}

bool launchBrowser(const std::string& endpoint, const std::string& challenge, const std::string& redirectURI,
                   const std::string& state) {
    return acceptBrowserEndpoint(endpoint) &&
           BrowserLauncher::Open(makeAuthorizationURL(endpoint, challenge, redirectURI, state));
}
