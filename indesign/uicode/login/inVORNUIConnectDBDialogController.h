#pragma once
// The controller of the connect dialog (view 2100): fills the fields from the settings, logs in
// while it validates (a refusal keeps the dialog open on the field it names), stores the user name
// and server of an accepted log-in, opens the earlier session again on a cancel after a refused
// retry, and shows or hides the proxy group. With user name and password both empty it logs in
// through the server's OpenID Connect provider in the browser (inVORNUIConnectDBDialogOpenID.cpp).

#include "CDialogController.h"
#include "inVORNOpenIDConfiguration.h"
#include "inVORNRedirectListener.h"

#include <string>

class TaskProgressBar;

class inVORNUIConnectDBDialogController : public CDialogController {
public:
    explicit inVORNUIConnectDBDialogController(Boss* boss);

    void InitializeDialogFields(IActiveContext* context) override;
    WidgetID ValidateDialogFields(IActiveContext* context) override;
    void UserCancelled() override;

    // Writes UN and S of the application settings (one set-application-data command).
    static void storeLoginDefaults(const std::u16string& user, const std::u16string& server);
    // Shows or hides the ten widgets of the proxy group and moves the body's bottom edge: below the
    // group's lowest widget with room for the button row when shown, from its top when hidden.
    void showProxyFields(bool show);

    // ---- the browser log-in
    using Authorization = inVORNRedirectListener::Authorization;
    // The log-options value that bounds the wait for the browser, in seconds.
    static constexpr const char* kBrowserLogInTimeoutSetting = "browserLogInTimeout";
    static constexpr int64_t kDefaultBrowserLogInSeconds = 300;

    // Logs in through the provider in the browser: discovery, the browser on the authorisation
    // request, the redirect, the tokens, the hand-over to the logic plug-in and the refresh task.
    // The widget to mark (every refusal alerted), or kInvalidWidgetID once logged in.
    WidgetID logInWithOpenID(const std::u16string& server);
    // The discovery document of the server; an empty configuration when OpenID is not available.
    // unreachable: the request itself failed (no connection, no trusted peer), not the provider.
    inVORNOpenIDConfiguration getOpenIDConfiguration(const std::u16string& server, bool& unreachable);
    // The redirect listener's port, or -1.
    int openListenSocket();
    // Waits for the browser's redirect with the state while the bar is not cancelled, at most the
    // setting's time; the listener is closed after it.
    Authorization waitForAuthorization(TaskProgressBar& bar, const std::string& state);
    static int64_t browserLogInMilliseconds();
    // Ends the access-token refresh of an earlier browser log-in: a password log-in replaced it.
    static void stopTokenRefresh();

private:
    bool connectionFailed_ = false;
    inVORNRedirectListener listener_;
};
