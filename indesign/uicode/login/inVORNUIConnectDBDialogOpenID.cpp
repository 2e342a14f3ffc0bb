// The connect dialog's browser log-in: discovery, listener, browser, redirect, tokens, hand-over.
#include "inVORNUIConnectDBDialogController.h"

#include "HostSession.h"
#include "TaskProgressBar.h"
#include "dtpConnectLogIn.h"
#include "dtpCurlWrapper.h"
#include "dtpLog.h"
#include "dtpUIDBFacade.h"
#include "dtpVORNStringUtils.h"
#include "inVORNOpenIDLogIn.h"
#include "inVORNTokenRetriever.h"
#include "inVORNUILoginID.h"
#include "inVORNUIShellID.h"
#include "inVORNUIIdleTask.h"

#include <cstdlib>
#include <sstream>
#include <vector>

namespace {

// Drives the log-in from the typed server address to an authenticated session. Discovery yields
// the endpoints, a local listener gives the port of the redirect address, the browser is sent to
// the authorisation endpoint, and the code that comes back is exchanged for tokens. One verifier,
// one state and one redirect address run through all these steps, so each is made once and passed
// on. After the session accepts the access token, the token client goes to the session's idle
// task, which renews the tokens from then on.
const char* const kOpenIDCategory = "inVORNUIConnectDBDialogController";
// The alert of an authorisation endpoint that is no web address a browser may be given.
const char* const kBadEndpointKey = "0xa7b00kinVORNCDBOAuthBadEndpoint";

// A refused browser log-in: alerted, the field marked.
WidgetID refuseOpenID(const char* key, WidgetID field) {
    DTP_ERROR_ALERT(key, false);
    return field;
}

}  // namespace

// Takes the setting only if the whole text is a number from 1 to 86400: "300" gives 300000 ms,
// while an empty text, "300s", "0" and "86401" fall back to kDefaultBrowserLogInSeconds. A number
// too large for strtoll is clamped by it and then fails the upper bound.
int64_t inVORNUIConnectDBDialogController::browserLogInMilliseconds() {
    const std::string text = dtpLog::getInstance().getDynamicConfig(kBrowserLogInTimeoutSetting);
    char* end = nullptr;
    const long long seconds = text.empty() ? 0 : std::strtoll(text.c_str(), &end, 10);
    const bool valid = !text.empty() && end && *end == '\0' && seconds > 0 && seconds <= 24 * 3600;
    return (valid ? seconds : kDefaultBrowserLogInSeconds) * 1000;
}

inVORNOpenIDConfiguration inVORNUIConnectDBDialogController::getOpenIDConfiguration(const std::u16string& server,
                                                                                   bool& unreachable) {
    unreachable = false;
    const std::u16string baseURL = inVORNOpenIDConfiguration::baseURLOf(server);
    if (baseURL.empty()) {
        DTP_LOG_CATEGORY(dtpLog::kDebug, kOpenIDCategory,
                         "Server %ls is not https.  Switching to Username / Password authentication.", server.c_str());
        return {};
    }
    std::vector<uint8_t> body;
    dtpCurlWrapper request(inVORNOpenIDConfiguration::discoveryURLOf(baseURL), "0xa7b00kinVORNCDBOAuthOpenIDError",
                           "inVORNUIConnectDBDialogController::getOpenIDConfiguration");
    request.setWriteCallback(&dtpCurlWrapper::appendToBuffer, &body);
    if (!request.perform()) {
        // A response code of 0 means that no answer came at all. A server that answered with an
        // error, such as 404, leaves the flag false, and logInWithOpenID then marks the user field
        // instead of the server field.
        unreachable = request.getResponseCode() == 0;
        DTP_LOG(dtpLog::kInfo, "Server %ls does not support Open ID authentication.  Switching to Username / Password "
                "authentication.", baseURL.c_str());
        DTP_LOG_CATEGORY(dtpLog::kDebug, kOpenIDCategory, "Open ID Configuration Response %s", request.getFailure().c_str());
        return {};
    }
    std::istringstream discovery(std::string(body.begin(), body.end()));
    return inVORNOpenIDConfiguration(baseURL, discovery);
}

// The empty retriever is not configured, so setTokenRetriever installs nothing, and a task already
// waiting returns at its next pass before it asks for a token.
void inVORNUIConnectDBDialogController::stopTokenRefresh() {
    InterfacePtr<inVORNUIIdleTask> vornIdleTask(GetExecutionContextSession(), IID_IINVORNUIIDLETASK);
    // The logic plug-in would otherwise take the renewed tokens into the password session.
    if (vornIdleTask) vornIdleTask->setTokenRetriever(inVORNTokenRetriever());
}

int inVORNUIConnectDBDialogController::openListenSocket() { return listener_.open(); }

// Cancel, time-out and refusal all come back through the returned value, so the caller has to test
// isAuthorized before it uses the code.
inVORNUIConnectDBDialogController::Authorization inVORNUIConnectDBDialogController::waitForAuthorization(
    TaskProgressBar& bar, const std::string& state) {
    Authorization authorization;
    const std::string message = PMString("0xa7b00kinVORNCDBOAuthBrowserMessage").Translated().GetPlatformString();
    listener_.wait(state, message, [&bar] { return bar.WasCancelled(); }, browserLogInMilliseconds(), authorization);
    return authorization;
}

// Returns the widget to mark after a failure that was alerted, or kInvalidWidgetID once the
// session is logged in.
WidgetID inVORNUIConnectDBDialogController::logInWithOpenID(const std::u16string& server) {
    bool unreachable = false;
    const inVORNOpenIDConfiguration configuration = getOpenIDConfiguration(server, unreachable);
    if (!configuration.isValid())
        return unreachable ? refuseOpenID(dtpConnectLogIn::kConnectionFailedKey, kinVORNUIConnectDBServerWidgetID)
                           : refuseOpenID(dtpConnectLogIn::kInvalidUserKey, kinVORNUIConnectDBUserWidgetID);
    // The socket is opened last in the test below: an empty verifier or state ends it before there
    // is a listener to close.
    const std::string verifier = makeCodeVerifier(), state = makeState();
    if (verifier.empty() || state.empty() || openListenSocket() < 0)
        return refuseOpenID(dtpConnectLogIn::kConnectionFailedKey, kinVORNUIConnectDBServerWidgetID);
    const std::string redirectURI = makeRedirectURI(listener_.port());

    if (!acceptBrowserEndpoint(configuration.getAuthorizationEndpoint())) {
        // The listener is open by now and the fail helper does not exist yet, so this return
        // closes it itself.
        listener_.close();
        return refuseOpenID(kBadEndpointKey, kinVORNUIConnectDBServerWidgetID);
    }

    TaskProgressBar bar(PMString("0xa7b00kinVORNCDBOAuthTitle"), 5, false, true);
    // The provider's reason, when it gave one, is the alert's detail.
    const auto fail = [&bar, this](const std::string& reason = std::string()) {
        listener_.close();
        bar.Abort();
        if (reason.empty()) return refuseOpenID(dtpConnectLogIn::kConnectionFailedKey, kinVORNUIConnectDBServerWidgetID);
        DTP_USER_ALERT_WITH_DETAIL(dtpConnectLogIn::kConnectionFailedKey, dtpVORNStringUtils::fromServerUTF8(reason),
                                   dtpLog::kError);
        return kinVORNUIConnectDBServerWidgetID;
    };
    bar.SetTaskText(PMString("0xa7b00kinVORNCDBOAuthLaunchBrowser"));
    // The browser gets only the challenge derived from the verifier. The verifier itself stays
    // here until the token request, where it proves that both requests come from the same client.
    if (!launchBrowser(configuration.getAuthorizationEndpoint(), makeCodeChallenge(verifier), redirectURI, state))
        return fail();
    bar.SetTaskText(PMString("0xa7b00kinVORNCDBOAuthGetAuthCode"));
    const Authorization authorization = waitForAuthorization(bar, state);
    if (!authorization.isAuthorized()) {
        const std::string reason = authorization.providerReason();
        if (!reason.empty()) DTP_LOG(dtpLog::kError, "The log-in service refused the log-in: %s", reason.c_str());
        return fail(reason);
    }

    bar.SetTaskText(PMString("0xa7b00kinVORNCDBOAuthGetToken"));
    // The redirect address must be the very string sent with the browser request, since OAuth has
    // the token endpoint compare the two.
    inVORNTokenRetriever retriever(configuration.getTokenEndpoint(), verifier, redirectURI, authorization.sessionState);
    if (retriever.getToken(authorization.code).empty()) return fail();

    bar.SetTaskText(PMString("0xa7b00kinVORNCDBOAuthTokenReceived"));
    if (!getUIDBFacade().authenticate(configuration.getBaseURL(), retriever.getAccessToken())) return fail();

    ISession* session = GetExecutionContextSession();
    InterfacePtr<inVORNUIIdleTask> vornIdleTask(session, IID_IINVORNUIIDLETASK);
    if (!DTP_ASSERT(vornIdleTask)) return kinVORNUIConnectDBServerWidgetID;
    // Handed over only after authenticate succeeded, so that no renewal starts for a session that
    // was refused.
    vornIdleTask->setTokenRetriever(retriever);
    storeLoginDefaults(u"", configuration.getBaseURL());
    return kInvalidWidgetID;
}
