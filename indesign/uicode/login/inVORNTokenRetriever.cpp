// The browser log-in's token requests: the code and refresh grants and the reply's tokens.
#include "inVORNTokenRetriever.h"

#include "JSON.h"
#include "dtpCurlWrapper.h"
#include "dtpLog.h"
#include "inVORNOpenIDLogIn.h"

#include <string.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

// Zeroes the characters before dropping them, because clear() alone would leave them readable in
// the buffer. explicit_bzero is used since a plain memset before a clear may be optimised away.
void overwrite(std::string& text) {
    if (!text.empty()) explicit_bzero(text.data(), text.size());
    text.clear();
}

// Numbers and strings both come back as text, so a lifetime sent as 300 or as "300" reads the
// same. A missing key or a value of another type gives empty text.
std::string textOf(const JSON* value) { return value && (value->IsString() || value->IsNumber()) ? value->GetString() : std::string(); }

}  // namespace

// The parameters share the members' names: each initialiser moves from the parameter, so code
// added to the body would see the emptied parameters, not the members.
inVORNTokenRetriever::inVORNTokenRetriever(std::string tokenEndpoint, std::string codeVerifier, std::string redirectURI,
                                           std::string sessionState)
    : tokenEndpoint(std::move(tokenEndpoint)),
      codeVerifier(std::move(codeVerifier)),
      redirectURI(std::move(redirectURI)),
      sessionState(std::move(sessionState)) {}

// The self-check has to come first, since forget() would otherwise wipe the very strings about to
// be copied. Wiping before assigning matters too: an assignment may free or only partly overwrite
// the old buffer. A new member must be added to this list by hand.
inVORNTokenRetriever& inVORNTokenRetriever::operator=(const inVORNTokenRetriever& other) {
    if (this == &other) return *this;
    forget();
    tokenEndpoint = other.tokenEndpoint;
    codeVerifier = other.codeVerifier;
    redirectURI = other.redirectURI;
    sessionState = other.sessionState;
    accessToken = other.accessToken;
    refreshToken = other.refreshToken;
    accessLifetime = other.accessLifetime;
    refreshLifetime = other.refreshLifetime;
    succeeded = other.succeeded;
    quiet = other.quiet;
    return *this;
}

inVORNTokenRetriever::~inVORNTokenRetriever() { forget(); }

// Covers the four secret strings only; the endpoint and redirect address stay. With the verifier
// gone, isConfigured() is false until new values are assigned.
void inVORNTokenRetriever::forget() {
    overwrite(codeVerifier);
    overwrite(sessionState);
    overwrite(accessToken);
    overwrite(refreshToken);
}

// The casts lose nothing, because getExpiry yields 0 to 2147483647. Lifetimes of 300 and 1800 give
// 300.
uint32_t inVORNTokenRetriever::refreshInterval() const {
    return std::min(static_cast<uint32_t>(accessLifetime), static_cast<uint32_t>(refreshLifetime));
}

// An empty code selects the refresh grant, so the stored refresh token must still be there. Values
// are encoded because a raw "&" would start a new field and a raw "+" would be read as a space.
std::string inVORNTokenRetriever::makeRequestBody(const std::string& code) const {
    std::string body = code.empty() ? "grant_type=refresh_token&refresh_token=" + formEncode(refreshToken)
                                    : "grant_type=authorization_code&code=" + formEncode(code);
    // Both grants carry this tail, which is why the verifier is kept after the first exchange. The
    // client ID is appended unencoded.
    body += std::string("&client_id=") + kOpenIDClientID + "&code_verifier=" + formEncode(codeVerifier) +
            "&redirect_uri=" + formEncode(redirectURI);
    return body;
}

int32_t inVORNTokenRetriever::getExpiry(const JSON& reply, const char* key) {
    const std::string text = textOf(reply.Find(key));
    const char* reason = "not a number";
    // Only digits pass, because strtoull itself would accept leading blanks and a sign, and turn
    // "-1" into a huge value. "3.5" fails here as well.
    if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos) {
        // strtoull sets errno on overflow but never resets it, so an old error would look like one
        // of this call. "2147483648" converts, yet exceeds int32_t and ends in the default.
        errno = 0;
        const unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
        if (errno == 0 && value <= static_cast<unsigned long long>(std::numeric_limits<int32_t>::max()))
            return static_cast<int32_t>(value);
        reason = "out of range";
    }
    DTP_LOG(dtpLog::kWarning, "Could not convert key %s value %s.  %s", key, text.c_str(), reason);
    return kDefaultLifetimeSeconds;
}

bool inVORNTokenRetriever::readReply(const std::string& body) {
    JSON reply;
    std::string error;
    if (!JSON::Parse(body, reply, error) || !reply.IsObject()) {
        DTP_LOG(dtpLog::kError, "Error converting response to token. %s", error.empty() ? "no JSON object" : error.c_str());
        return false;
    }
    // Reached only after a successful parse, so an unreadable reply leaves the earlier tokens
    // usable. From here on a token missing from the reply becomes empty instead of keeping its old
    // value.
    overwrite(accessToken);
    overwrite(refreshToken);
    accessToken = textOf(reply.Find("access_token"));
    refreshToken = textOf(reply.Find("refresh_token"));
    accessLifetime = getExpiry(reply, "expires_in");
    refreshLifetime = getExpiry(reply, "refresh_expires_in");
    // The tokens are already stored at this point, so a mismatch has to wipe them again. The
    // method still returns true: lastRequestSucceeded() then reports a reply that was read, and
    // only the empty token shows that it was rejected.
    if (textOf(reply.Find("session_state")) != sessionState) {
        DTP_LOG(dtpLog::kError, "Session State is not valid");
        overwrite(accessToken);
        overwrite(refreshToken);
        accessLifetime = refreshLifetime = kDefaultLifetimeSeconds;
    }
    return true;
}

std::string inVORNTokenRetriever::getToken(const std::string& code) {
    // Reset first, so that the early return below reports failure although it may hand back a
    // token from an earlier request.
    succeeded = false;
    std::vector<uint8_t> reply;
    {
        dtpCurlWrapper request(tokenEndpoint, makeRequestBody(code), "0xa7b00kinVORNCDBOAuthTokenError",
                               "inVORNTokenRetriever::getToken");
        if (quiet) request.setQuiet();
        // The request writes into reply through this pointer, so reply is declared outside the
        // block and outlives the request.
        request.setWriteCallback(&dtpCurlWrapper::appendToBuffer, &reply);
        if (!request.perform()) {
            // The failure's text is cut to the server's first bytes, and the log masks what it holds.
            DTP_LOG(dtpLog::kError, "Error getting token. %s", request.getFailure().c_str());
            return accessToken;
        }
    }
    std::string body(reply.begin(), reply.end());
    // The raw reply and its text copy both hold the tokens, so each is wiped once it has been
    // used.
    if (!reply.empty()) explicit_bzero(reply.data(), reply.size());
    succeeded = readReply(body);
    overwrite(body);
    return accessToken;
}
