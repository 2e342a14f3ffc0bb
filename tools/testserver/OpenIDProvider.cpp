// The test server's OpenID Connect provider: discovery, the log-in form, codes and tokens.
#include "OpenIDProvider.h"

#include "ControlEndpoint.h"
#include "Credentials.h"
#include "FormFields.h"
#include "SampleData.h"
#include "TestServer.h"
#include "handlers/RestEndpoints.h"
#include "soapH.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace vorntest {

namespace {

// Carries a log-in through the authorization code flow with a code challenge. The authorize
// request is checked and kept as pending under a random key, which the log-in form carries back.
// Good credentials turn the pending entry into a code and redirect the browser to the client, and
// the token request then trades that code, or later a refresh token, for new tokens. The settings
// can make single steps fail on purpose. One mutex guards all of this state, and replies go out
// only after it is released, because recording a request calls back into the provider.
const std::string kDiscovery = "/auth/openid-configuration";
const std::string kAuthorize = "/auth/authorize";
const std::string kToken = "/auth/token";

// Random text for codes, tokens, session states and pending requests: 24 bytes as hex.
std::string randomValue() {
    // 24 bytes give 48 hex digits. The text is empty when the random source fails.
    unsigned char bytes[24];
    if (RAND_bytes(bytes, sizeof bytes) != 1) return {};
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

// RFC 7636's S256: URL-safe Base64 without padding of the verifier's SHA-256.
std::string challengeOf(const std::string& verifier) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(verifier.data(), verifier.size(), digest, &length, EVP_sha256(), nullptr) != 1) return {};
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string text;
    uint32_t bits = 0;
    int count = 0;
    for (unsigned int i = 0; i < length; ++i) {
        // Old bits run out at the top of the 32-bit word, which does no harm: at most 4 bits are
        // left over from the previous byte, and the mask picks 6.
        bits = (bits << 8) | digest[i];
        count += 8;
        while (count >= 6) {
            count -= 6;
            text += alphabet[(bits >> count) & 63];
        }
    }
    // SHA-256 gives 256 bits: 42 characters take 252, and the last 4 bits are shifted up by 2 to
    // make the 43rd. That is the length the authorize request is checked for.
    if (count > 0) text += alphabet[(bits << (6 - count)) & 63];
    return text;
}

// An absent field reads as empty, so callers treat missing and empty alike.
std::string field(const std::map<std::string, std::string>& fields, const char* name) {
    const auto found = fields.find(name);
    return found == fields.end() ? std::string() : found->second;
}

std::string queryEncoded(const std::string& text) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    // The unsigned type keeps the shift below within 0 to 15 for bytes above 127. A space becomes
    // "%20", not "+".
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

// The redirect address of a native client: plain http on a loopback name with a port, path "/".
bool isLoopbackRedirect(const std::string& uri) {
    // The colon in each prefix ends the host name, so a longer name that merely begins with
    // "localhost" does not match.
    for (const char* prefix : {"http://localhost:", "http://127.0.0.1:", "http://[::1]:"}) {
        const size_t length = std::strlen(prefix);
        if (uri.compare(0, length, prefix) != 0) continue;
        std::string port = uri.substr(length);
        if (!port.empty() && port.back() == '/') port.pop_back();
        return !port.empty() && port.size() <= 5 && port.find_first_not_of("0123456789") == std::string::npos;
    }
    return false;
}

int send(struct soap* soap, int status, const char* contentType, const std::string& body,
         const std::string& extraHeaders = {}) {
    // Every reply of the provider is recorded here, just before it is sent. Recording looks up the
    // bearer under the provider's mutex, so calling this with the mutex held would deadlock.
    TestServer::of(soap).record(*static_cast<TestServer::Connection*>(soap->user));
    ControlEndpoint::sendReply(soap, status, contentType, body, extraHeaders);
    return SOAP_OK;
}

// The error and description are put into the JSON unescaped, so they must be plain literals
// without quotes or backslashes.
int oauthError(struct soap* soap, int status, const char* error, const char* description) {
    return send(soap, status, "application/json",
                std::string("{\"error\":\"") + error + "\",\"error_description\":\"" + description + "\"}");
}

// The host the client used, so that the endpoints are on the address it trusts.
std::string requestBase(struct soap* soap) {
    const std::string& host = RestEndpoints::requestHost();
    return host.empty() ? TestServer::of(soap).httpsUrl() : "https://" + host;
}

}  // namespace

bool OpenIDSettings::readFault(const std::string& name, Fault& fault) {
    if (name == "none") fault = Fault::kNone;
    else if (name == "deny") fault = Fault::kDeny;
    else if (name == "nocode") fault = Fault::kNoCode;
    else if (name == "session") fault = Fault::kOtherSession;
    else return false;
    // An unknown name returns false before this and leaves fault as it was.
    return true;
}

bool OpenIDProvider::isProviderPath(const std::string& path) { return path.compare(0, std::strlen(kPathPrefix), kPathPrefix) == 0; }

void OpenIDProvider::configure(const OpenIDSettings& settings) {
    std::lock_guard lock(mutex_);
    settings_ = settings;
}

OpenIDSettings OpenIDProvider::settings() const {
    std::lock_guard lock(mutex_);
    return settings_;
}

bool OpenIDProvider::accepts(const std::string& bearer) const {
    std::lock_guard lock(mutex_);
    const auto found = accessTokens_.find(bearer);
    // A token stops being accepted at the very moment it expires.
    return found != accessTokens_.end() && Clock::now() < found->second.expires;
}

std::string OpenIDProvider::journalBearer(const std::string& bearer) const {
    std::lock_guard lock(mutex_);
    const auto found = accessTokens_.find(bearer);
    // Issued tokens are random, so the journal shows their running number instead, as in
    // "issued-access-1", which stays the same between runs. Expiry is not looked at, so an expired
    // token is still replaced. Other bearers are shown as they came.
    return found == accessTokens_.end() ? bearer : "issued-access-" + std::to_string(found->second.number);
}

std::vector<std::string> OpenIDProvider::secretsSeen() const {
    std::lock_guard lock(mutex_);
    return secrets_;
}

// The caller must hold the mutex.
void OpenIDProvider::remember(const std::string& secret) {
    if (!secret.empty()) secrets_.push_back(secret);
}

std::string OpenIDProvider::masked(const std::string& text) {
    static const char* const names[] = {"code", "code_verifier", "state", "session_state", "password",
                                        "access_token", "refresh_token", "request"};
    std::string out = text;
    for (const char* name : names) {
        // Each name is looked for in two forms, as in a form body or query (code=...) and as in a
        // JSON reply ("code":"...").
        const std::string form = std::string(name) + "=", json = "\"" + std::string(name) + "\":\"";
        for (const std::string& key : {form, json}) {
            for (size_t at = out.find(key); at != std::string::npos; at = out.find(key, at + key.size())) {
                // A whole name: "session_state=" is no "state=".
                if (at > 0 && (std::isalnum(static_cast<unsigned char>(out[at - 1])) || out[at - 1] == '_')) continue;
                size_t end = at + key.size();
                // The value ends at the next field, quote, space or line end, so both a query
                // inside a request line and a JSON string are covered.
                while (end < out.size() && out[end] != '&' && out[end] != '"' && out[end] != ' ' && out[end] != '\r' &&
                       out[end] != '\n')
                    ++end;
                // The mask keeps the length: "code=abc&x=1" becomes "code=###&x=1". Positions
                // after it stay valid, so the search can go on in the same text.
                std::fill(out.begin() + static_cast<std::ptrdiff_t>(at + key.size()), out.begin() + static_cast<std::ptrdiff_t>(end), '#');
            }
        }
    }
    return out;
}

int OpenIDProvider::get(struct soap* soap) {
    if (!soap->ssl) return send(soap, 403, "text/plain", "the log-in answers on https only\n");
    const std::string path = requestPath(soap);
    if (path == kDiscovery) {
        const std::string base = requestBase(soap);
        // settings() takes the mutex itself and returns a copy, so no lock is held when the reply
        // is sent. The suffix goes on the authorization endpoint only.
        const std::string suffix = settings().authorizationSuffix;
        return send(soap, 200, "application/json",
                    "{\"issuer\":\"" + base + "/auth\",\"authorization_endpoint\":\"" + base + kAuthorize + suffix +
                        "\",\"token_endpoint\":\"" + base + kToken +
                        "\",\"response_types_supported\":[\"code\"],\"grant_types_supported\":[\"authorization_code\","
                        "\"refresh_token\"],\"code_challenge_methods_supported\":[\"S256\"],\"scopes_supported\":"
                        "[\"openid\"]}");
    }
    if (path != kAuthorize) return send(soap, 404, "text/plain", "no such resource\n");
    // The query is cut from the raw path and decoded afterwards by formFields.
    const char* query = std::strchr(soap->path, '?');
    const auto fields = formFields(query ? query + 1 : "");
    if (field(fields, "client_id") != kClientID) return send(soap, 400, "text/plain", "unknown client\n");
    if (field(fields, "response_type") != "code") return send(soap, 400, "text/plain", "response_type must be code\n");
    // The scope is a list separated by spaces. The spaces added at both ends let "openid" match as
    // a whole word, first, last or in between, but not inside a longer name.
    const std::string scope = " " + field(fields, "scope") + " ";
    if (scope.find(" openid ") == std::string::npos) return send(soap, 400, "text/plain", "scope must hold openid\n");
    const std::string challenge = field(fields, "code_challenge");
    if (field(fields, "code_challenge_method") != "S256" || challenge.size() != 43)
        return send(soap, 400, "text/plain", "an S256 code challenge is required\n");
    const std::string redirectURI = field(fields, "redirect_uri");
    // Checked before anything is stored, so a pending entry always holds a non-empty loopback
    // address, which authorize relies on.
    if (!isLoopbackRedirect(redirectURI)) return send(soap, 400, "text/plain", "the redirect address must be loopback\n");
    const std::string state = field(fields, "state");
    if (state.empty()) return send(soap, 400, "text/plain", "a state is required\n");
    const std::string request = randomValue();
    {
        // The braces end the lock before loginPage sends its reply.
        std::lock_guard lock(mutex_);
        pending_[request] = Pending{redirectURI, challenge, state};
        remember(state);
    }
    return loginPage(soap, request, "");
}

// Also shows the form again after a failed log-in, with the same request key and a note. That
// reply has status 200 too.
int OpenIDProvider::loginPage(struct soap* soap, const std::string& request, const std::string& note) {
    const std::string page =
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>VORN log-in</title></head>\n"
        "<body style=\"font-family: sans-serif\"><h1>Log in to VORN</h1>\n" +
        (note.empty() ? std::string() : "<p>" + xmlEscaped(note) + "</p>\n") +
        "<form method=\"post\" action=\"" + kAuthorize + "\">\n"
        "<input type=\"hidden\" name=\"request\" value=\"" + xmlEscaped(request) + "\">\n"
        "<p><label>User name <input name=\"username\" autofocus></label></p>\n"
        "<p><label>Password <input type=\"password\" name=\"password\"></label></p>\n"
        "<p><button type=\"submit\">Log in</button></p>\n</form></body></html>\n";
    return send(soap, 200, "text/html; charset=utf-8", page);
}

int OpenIDProvider::post(struct soap* soap, const std::string& body) {
    if (!soap->ssl) return send(soap, 403, "text/plain", "the log-in answers on https only\n");
    const std::string path = requestPath(soap);
    const auto fields = formFields(body);
    if (path == kAuthorize) return authorize(soap, fields);
    if (path == kToken) return token(soap, fields);
    return send(soap, 404, "text/plain", "no such resource\n");
}

int OpenIDProvider::authorize(struct soap* soap, const std::map<std::string, std::string>& fields) {
    const std::string request = field(fields, "request");
    // The entry is copied, so that the mutex need not be held while the sample data is read and
    // the credentials are checked.
    Pending pending;
    bool known = false;
    {
        std::lock_guard lock(mutex_);
        const auto found = pending_.find(request);
        known = found != pending_.end();
        if (known) pending = found->second;
    }
    if (!known) return send(soap, 400, "text/plain", "no such log-in request\n");
    SampleDocument document;
    if (!loadSampleData(soap, "AuthenticationWS.xml", document)) return send(soap, 500, "text/plain", "sample data missing\n");
    const std::string user = field(fields, "username"), password = field(fields, "password");
    // No bearer is passed, so only the name and password typed into the form count. After a
    // failure the pending entry stays, and the user can try again from the same form.
    if (user.empty() || !credentialsAccepted(soap, document.child("authentication"), nullptr, &user, &password))
        return loginPage(soap, request, "Unknown user or wrong password.");
    OpenIDSettings settings;
    std::string parameters;
    {
        std::lock_guard lock(mutex_);
        // Once the log-in succeeds the request is used up, and posting the same form again answers
        // 400.
        pending_.erase(request);
        settings = settings_;
        const std::string sessionState = randomValue();
        // The denial comes only after correct credentials, and returns the client's state as a
        // successful log-in does.
        if (settings.fault == OpenIDSettings::Fault::kDeny) {
            parameters = "error=access_denied&state=" + queryEncoded(pending.state);
            if (!settings.denyDescription.empty())
                parameters += "&error_description=" + queryEncoded(settings.denyDescription);
        } else {
            parameters = "state=" + queryEncoded(pending.state) + "&session_state=" + sessionState;
            // With this fault the redirect carries the state and session state but no code.
            if (settings.fault != OpenIDSettings::Fault::kNoCode) {
                const std::string code = randomValue();
                // The code keeps the redirect address and challenge of its request, for the token
                // request to be compared with.
                codes_[code] = Code{pending.redirectURI, pending.challenge, sessionState, Clock::now() + std::chrono::seconds(kCodeSeconds)};
                remember(code);
                parameters += "&code=" + code;
            }
        }
    }
    const std::string location = pending.redirectURI + (pending.redirectURI.back() == '/' ? "?" : "/?") + parameters;
    // The state is percent-encoded by now, so a line break in it cannot end this header early.
    return send(soap, 302, "text/plain", "", "Location: " + location + "\r\n");
}

// The caller must hold the mutex, since this changes the token maps and reads the settings.
std::string OpenIDProvider::issueTokens(const std::string& sessionState) {
    const auto now = Clock::now();
    const std::string access = randomValue(), refresh = randomValue();
    ++issued_;
    // Lets a token die earlier or later than the client was told. With 300 announced and
    // honouredSeconds at 5, the reply says 300 but the token is refused after 5 seconds. The one
    // override applies to access and refresh tokens alike.
    const auto honoured = [this](int announced) {
        return std::chrono::seconds(settings_.honouredSeconds > 0 ? settings_.honouredSeconds : announced);
    };
    // Both tokens of a pair share one number and session state.
    accessTokens_[access] = Token{issued_, sessionState, now + honoured(settings_.expiresIn)};
    refreshTokens_[refresh] = Token{issued_, sessionState, now + honoured(settings_.refreshExpiresIn)};
    remember(access);
    remember(refresh);
    // Only the reply gets the foreign session state. The stored tokens keep the real one, so a
    // renewal after the fault is lifted answers with it again.
    const std::string replyState = settings_.fault == OpenIDSettings::Fault::kOtherSession ? randomValue() : sessionState;
    return "{\"access_token\":\"" + access + "\",\"expires_in\":" + std::to_string(settings_.expiresIn) +
           ",\"refresh_expires_in\":" + std::to_string(settings_.refreshExpiresIn) + ",\"refresh_token\":\"" + refresh +
           "\",\"token_type\":\"Bearer\",\"session_state\":\"" + replyState + "\",\"scope\":\"openid\"}";
}

int OpenIDProvider::token(struct soap* soap, const std::map<std::string, std::string>& fields) {
    if (field(fields, "client_id") != kClientID) return oauthError(soap, 401, "invalid_client", "unknown client");
    const std::string grant = field(fields, "grant_type");
    if (grant != "authorization_code" && grant != "refresh_token")
        return oauthError(soap, 400, "unsupported_grant_type", "authorization_code or refresh_token");
    // Exactly one of reply and refusal is set under the lock, and it decides what is sent
    // afterwards.
    std::string reply;
    const char* refusal = nullptr;  // the invalid grant's description
    {
        std::lock_guard lock(mutex_);
        // The verifier is noted even when the exchange is then refused, since the client has sent
        // it by then.
        remember(field(fields, "code_verifier"));
        if (grant == "authorization_code") {
            const auto found = codes_.find(field(fields, "code"));
            if (found == codes_.end()) {
                refusal = "unknown or used code";
            } else {
                // A code is good for one exchange, whatever comes of it.
                const Code code = found->second;
                // The entry goes before the checks, so a wrong verifier or address uses the code
                // up as well. The copy above is needed because erasing destroys the entry.
                codes_.erase(found);
                if (Clock::now() >= code.expires) refusal = "the code expired";
                else if (field(fields, "redirect_uri") != code.redirectURI) refusal = "another redirect address";
                else if (challengeOf(field(fields, "code_verifier")) != code.challenge)
                    refusal = "the verifier does not match the challenge";
                else reply = issueTokens(code.sessionState);
            }
        } else if (grant == "refresh_token") {
            const auto found = refreshTokens_.find(field(fields, "refresh_token"));
            // An expired refresh token is refused in the same words as an unknown one.
            if (found == refreshTokens_.end() || Clock::now() >= found->second.expires) {
                refusal = "unknown or expired refresh token";
            } else {
                // Rotated: a refresh token is good for one renewal.
                const std::string sessionState = found->second.sessionState;
                // The session state was copied first, because erasing invalidates found. It passes
                // on to the new pair, so a session keeps its state through every renewal.
                refreshTokens_.erase(found);
                reply = issueTokens(sessionState);
            }
        }
    }
    // Replies are sent without the lock: journaling them asks the provider for the bearer.
    if (refusal) return oauthError(soap, 400, "invalid_grant", refusal);
    // Token replies must not be kept by caches, as OAuth 2.0 requires.
    return send(soap, 200, "application/json", reply, "Cache-Control: no-store\r\n");
}

}  // namespace vorntest
