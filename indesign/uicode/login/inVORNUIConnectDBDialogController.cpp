// The connect dialog's controller over the host-independent log-in of dtpConnectLogIn.
#include "inVORNUIConnectDBDialogController.h"

#include "PlugInRegistration.h"
#include "UIIDs.h"
#include "dtpConnectLogIn.h"
#include "dtpVORNAppDataHolder.h"
#include "inVORNCheckBoxWidget.h"
#include "inVORNNumberEditWidget.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNRecordAccess.h"
#include "inVORNTextWidget.h"
#include "inVORNUILoginID.h"

namespace {

// The room kept between the proxy group and the button row, and below the row.
constexpr double kButtonRowMargin = 5;

std::u16string textOf(const inVORNPanelControlDataAdaptor& adaptor, WidgetID id) {
    inVORNTextWidget widget(id);
    widget.activate(adaptor);
    return widget.getString();
}

}  // namespace

inVORNUIConnectDBDialogController::inVORNUIConnectDBDialogController(Boss* boss) : CDialogController(boss) {}

// The user name and server come from the settings, while the password starts empty on each
// opening. The proxy group is matched to the check box's current state at the end.
void inVORNUIConnectDBDialogController::InitializeDialogFields(IActiveContext*) {
    DialogControllerIPanelControlDataAdaptor adaptor(this);
    const dtpVORNAppDataHolder& settings = inVORNRecordAccess::getVORNAppDataHolder();
    inVORNTextWidget user(kinVORNUIConnectDBUserWidgetID), server(kinVORNUIConnectDBServerWidgetID),
        password(kinVORNUIConnectDBPasswordWidgetID);
    user.activate(adaptor);
    server.activate(adaptor);
    password.activate(adaptor);
    user.setString(settings.UN, true);
    server.setString(settings.S, true);
    password.setString(u"", true);
    // The same flag goes to logIn and to restoreLastLogIn, so clearing it here keeps a failure
    // from an earlier opening out of this one.
    connectionFailed_ = false;
    inVORNCheckBoxWidget useProxy(kinVORNUIConnectDBUseProxyWidgetID);
    useProxy.activate(adaptor);
    showProxyFields(useProxy.isChecked());
}

// Returning a widget ID keeps the dialog open on that field; kInvalidWidgetID accepts it. The
// log-in therefore happens inside the validation, and nothing is stored until it has succeeded.
WidgetID inVORNUIConnectDBDialogController::ValidateDialogFields(IActiveContext*) {
    DialogControllerIPanelControlDataAdaptor adaptor(this);
    dtpConnectLogIn::Fields fields;
    fields.server = textOf(adaptor, kinVORNUIConnectDBServerWidgetID);
    fields.user = textOf(adaptor, kinVORNUIConnectDBUserWidgetID);
    fields.password = textOf(adaptor, kinVORNUIConnectDBPasswordWidgetID);
    // A server with neither user name nor password means the browser log-in, and the proxy fields
    // are not read for it. With just one of the two filled in, the password log-in below runs and
    // can name the field to mark.
    if (!fields.server.empty() && fields.user.empty() && fields.password.empty()) return logInWithOpenID(fields.server);
    inVORNCheckBoxWidget useProxy(kinVORNUIConnectDBUseProxyWidgetID);
    useProxy.activate(adaptor);
    fields.useProxy = useProxy.isChecked();
    // Unchecked, the proxy members of fields keep their initial values, even if the hidden widgets
    // still contain text.
    if (fields.useProxy) {
        fields.proxyHost = textOf(adaptor, kinVORNUIConnectDBProxyHostWidgetID);
        inVORNNumberEditWidget port(kinVORNUIConnectDBProxyPortWidgetID);
        port.activate(adaptor);
        fields.proxyPort = port.getValue();
        fields.proxyUser = textOf(adaptor, kinVORNUIConnectDBProxyUserWidgetID);
        fields.proxyPassword = textOf(adaptor, kinVORNUIConnectDBProxyPasswordWidgetID);
    }
    switch (dtpConnectLogIn::logIn(fields, connectionFailed_)) {
        case dtpConnectLogIn::Field::kNone: break;
        case dtpConnectLogIn::Field::kServer: return kinVORNUIConnectDBServerWidgetID;
        case dtpConnectLogIn::Field::kUser: return kinVORNUIConnectDBUserWidgetID;
        case dtpConnectLogIn::Field::kPassword: return kinVORNUIConnectDBPasswordWidgetID;
        case dtpConnectLogIn::Field::kProxyPort: return kinVORNUIConnectDBProxyPortWidgetID;
    }
    // Only Field::kNone gets here. A refused attempt thus leaves an earlier browser log-in's token
    // refresh running and the stored defaults unchanged.
    stopTokenRefresh();
    storeLoginDefaults(fields.user, fields.server);
    return kInvalidWidgetID;
}

// Passes on the flag that the attempts of this opening were given, so the log-in code can decide
// whether the earlier session has to be opened again.
void inVORNUIConnectDBDialogController::UserCancelled() { dtpConnectLogIn::restoreLastLogIn(connectionFailed_); }

void inVORNUIConnectDBDialogController::storeLoginDefaults(const std::u16string& user, const std::u16string& server) {
    // Works on a copy of the whole settings and writes all of it back, so that values other than
    // UN and S survive. The password is not among what is stored.
    dtpVORNAppDataHolder settings = inVORNRecordAccess::getVORNAppDataHolder();
    settings.UN = user;
    settings.S = server;
    inVORNRecordAccess::setVORNAppDataHolder(settings);
}

// Called on opening and again by the dialog's observer at each change of the check box, so it sets
// both states in full and may be repeated with the same value.
void inVORNUIConnectDBDialogController::showProxyFields(bool show) {
    DialogControllerIPanelControlDataAdaptor adaptor(this);
    inVORNWidget body(kinVORNUIConnectDBBodyWidgetID), lowest(kinVORNUIConnectDBProxyLastWidgetID),
        buttonRow(kOKButtonWidgetID);
    body.activate(adaptor);
    lowest.activate(adaptor);
    buttonRow.activate(adaptor);
    const double rowHeight = buttonRow.getHeight();
    // With a row height of 20 and a lowest widget from 200 to 220, the shown bottom is 220 + 5 +
    // 20 + 5 = 250, and the hidden one 200 + 20 + 5 = 225.
    body.setBottom(show ? lowest.getBottom() + kButtonRowMargin + rowHeight + kButtonRowMargin
                        : lowest.getTop() + rowHeight + kButtonRowMargin);
    // Walks the numeric IDs with both ends included, so the group's IDs must stay consecutive. A
    // widget given an ID inside this range is shown and hidden with the group.
    for (uint32_t id = kinVORNUIConnectDBProxyFirstWidgetID.Get(); id <= kinVORNUIConnectDBProxyLastWidgetID.Get(); ++id) {
        inVORNWidget member{WidgetID(id)};
        member.activate(adaptor);
        member.setVisible(show);
    }
}

CREATE_PMINTERFACE(inVORNUIConnectDBDialogController, kinVORNUIConnectDBDialogControllerImpl);
