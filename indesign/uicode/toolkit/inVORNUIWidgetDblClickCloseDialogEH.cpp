// The double click that confirms the dialog around the widget.
#include "inVORNUIWidgetDblClickCloseDialogEH.h"

#include "IBooleanControlData.h"
#include "IControlView.h"
#include "IDialogController.h"
#include "IObserver.h"
#include "IPanelControlData.h"
#include "ISubject.h"
#include "IWidgetParent.h"
#include "PlugInRegistration.h"
#include "UIIDs.h"
#include "dtpLog.h"
#include "inVORNUIID.h"

namespace {

// Tells the dialog's observer that its OK button was pressed, as the button itself does.
void pressOK(IObserver* dialogObserver) {
    // Turns a double click on a widget into a press of the surrounding dialog's OK button. The
    // click goes to the delegated handler first; then the dialog's observer gets the message that
    // the button would send, so the dialog's own OK handling runs.
    InterfacePtr<IPanelControlData> dialogPanel(dialogObserver, IID_IPANELCONTROLDATA);
    IControlView* okButton = dialogPanel ? dialogPanel->FindWidget(kOKButtonWidgetID) : nullptr;
    // A dialog without an OK button gives a null view here and so a null subject, and the dialog
    // is left alone.
    InterfacePtr<ISubject> okSubject(okButton, IID_ISUBJECT);
    if (!okSubject) return;
    dialogObserver->Update(kTrueStateMessage, okSubject.get(), IID_IBOOLEANCONTROLDATA, nullptr);
}

}  // namespace

bool inVORNUIWidgetDblClickCloseDialogEH::ButtonDblClk(IEvent* e) {
    InterfacePtr<IControlView> controlView(this, IID_ICONTROLVIEW);
    if (!DTP_ASSERT(controlView)) return false;
    InterfacePtr<IWidgetParent> widgetParent(this, IID_IWIDGETPARENT);
    if (!DTP_ASSERT(widgetParent)) return false;
    InterfacePtr<IDialogController> dialogController(
        static_cast<IDialogController*>(widgetParent->QueryParentFor(IID_IDIALOGCONTROLLER)));
    if (!dialogController) return false;
    InterfacePtr<IObserver> observer(dialogController, IID_IOBSERVER);
    if (!DTP_ASSERT(observer)) return false;
    // The delegate must run before OK, while the dialog is still open, so that the selection it
    // makes is there for the dialog to read. Its result is returned whatever OK does.
    const bool handled = inVORNUIDelegateEH::ButtonDblClk(e);
    pressOK(observer.get());
    return handled;
}

CREATE_PMINTERFACE(inVORNUIWidgetDblClickCloseDialogEH, kinVORNUIWidgetDblClickCloseDialogEHImpl);
