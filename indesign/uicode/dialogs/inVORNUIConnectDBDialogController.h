#pragma once
// The controller of the connect dialog (view 2100): fills the fields from the settings, logs in
// while it validates (a refusal keeps the dialog open on the field it names), stores the user name
// and server of an accepted log-in, opens the earlier session again on a cancel after a refused
// retry, and shows or hides the proxy group.

#include "CDialogController.h"

#include <string>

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

private:
    bool connectionFailed_ = false;
};
