// The connect dialog's observer.
#include "inVORNUIConnectDBDialogObserver.h"

#include "IControlView.h"
#include "IDialogController.h"
#include "ISubject.h"
#include "PlugInRegistration.h"
#include "dtpConnectLogIn.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNUIConnectDBDialogController.h"
#include "inVORNUILoginID.h"

namespace {

// Empties the text field without a change message; the text is not translated.
void emptyField(const inVORNPanelControlDataAdaptor& adaptor, WidgetID id) {
    inVORNTextWidget field(id);
    field.activate(adaptor);
    field.setString(u"", false);
}

}  // namespace

// The three watched widgets are members because attaching, detaching and Update all work on the
// same objects.
inVORNUIConnectDBDialogObserver::inVORNUIConnectDBDialogObserver(Boss* boss)
    : CDialogObserver(boss),
      useProxy_(kinVORNUIConnectDBUseProxyWidgetID),
      user_(kinVORNUIConnectDBUserWidgetID),
      proxyUser_(kinVORNUIConnectDBProxyUserWidgetID) {}

// Update reads user_ and proxyUser_ without activating them itself, so it relies on this having
// run. A widget attached here needs its counterpart in AutoDetach.
void inVORNUIConnectDBDialogObserver::AutoAttach() {
    ObserverIPanelControlDataAdaptor adaptor(this);
    useProxy_.attachDefaultObserver(adaptor);
    user_.attachDefaultObserver(adaptor);
    proxyUser_.attachDefaultObserver(adaptor);
    CDialogObserver::AutoAttach();
}

void inVORNUIConnectDBDialogObserver::AutoDetach() {
    ObserverIPanelControlDataAdaptor adaptor(this);
    useProxy_.detachDefaultObserver(adaptor);
    user_.detachDefaultObserver(adaptor);
    proxyUser_.detachDefaultObserver(adaptor);
    CDialogObserver::AutoDetach();
}

// Sorts by the widget that changed. The three watched here are handled completely, and any other
// change goes to the base class.
void inVORNUIConnectDBDialogObserver::Update(ClassID theChange, ISubject* subject, PMIID protocol, void* changedBy) {
    InterfacePtr<IControlView> controlView(subject, IID_ICONTROLVIEW);
    InterfacePtr<IDialogController> dialogController(this, IID_IDIALOGCONTROLLER);
    if (!DTP_ASSERT(controlView) || !DTP_ASSERT(dialogController)) return;
    const WidgetID changed = controlView->GetWidgetID();
    ObserverIPanelControlDataAdaptor adaptor(this);
    if (changed == kinVORNUIConnectDBUserWidgetID) {
        // A password belongs to the user it was entered for, so another name empties it together
        // with the proxy password. Returning to the last user's name clears nothing, but does not
        // bring back emptied text either.
        if (dtpConnectLogIn::differsFromLastUser(user_.getString())) {
            emptyField(adaptor, kinVORNUIConnectDBPasswordWidgetID);
            emptyField(adaptor, kinVORNUIConnectDBProxyPasswordWidgetID);
        }
    } else if (changed == kinVORNUIConnectDBProxyUserWidgetID) {
        // A new proxy user affects the proxy password only; the database password stays.
        if (dtpConnectLogIn::differsFromLastProxyUser(proxyUser_.getString()))
            emptyField(adaptor, kinVORNUIConnectDBProxyPasswordWidgetID);
    } else if (changed == kinVORNUIConnectDBUseProxyWidgetID) {
        // showProxyFields is not part of IDialogController, hence the cast to the concrete
        // controller, which gives null for any other kind.
        auto* controller = dynamic_cast<inVORNUIConnectDBDialogController*>(dialogController.get());
        // Any message other than kTrueStateMessage counts as unchecked and hides the group.
        if (DTP_ASSERT(controller)) controller->showProxyFields(theChange == kTrueStateMessage);
    } else {
        CDialogObserver::Update(theChange, subject, protocol, changedBy);
    }
}

CREATE_PMINTERFACE(inVORNUIConnectDBDialogObserver, kinVORNUIConnectDBDialogObserverImpl);
