// The publication tree choice dialog's observer.
#include "inVORNUICVDialogObserver.h"

#include "IControlView.h"
#include "IDialogController.h"
#include "ISubject.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNUIPublicationViewID.h"
#include "inVORNWidget.h"

// Keeps the OK button in step with the tree's selection. While attached, the observer gets the
// tree's changes on the tree controller protocol; each one makes the dialog controller of the same
// boss validate, and the answer sets the button. The base observer does its own attaching and
// detaching after the tree's.
void inVORNUICVDialogObserver::AutoAttach() {
    inVORNWidget tree(kinVORNCVTreeWidgetID);
    tree.attachObserver(ObserverIPanelControlDataAdaptor(this), IID_ITREEVIEWCONTROLLER);
    inVORNUICloseableDialogObserver::AutoAttach();
}

void inVORNUICVDialogObserver::AutoDetach() {
    ObserverIPanelControlDataAdaptor adaptor(this);
    inVORNWidget tree(kinVORNCVTreeWidgetID);
    tree.activate(adaptor);  // a wrapper detaches only from the widget it holds
    tree.detachObserver(adaptor, IID_ITREEVIEWCONTROLLER);
    inVORNUICloseableDialogObserver::AutoDetach();
}

void inVORNUICVDialogObserver::Update(ClassID theChange, ISubject* subject, PMIID protocol, void* changedBy) {
    InterfacePtr<IControlView> controlView(subject, IID_ICONTROLVIEW);
    if (controlView && controlView->GetWidgetID() == kinVORNCVTreeWidgetID) {
        InterfacePtr<IDialogController> controller(this, IID_IDIALOGCONTROLLER);
        // Without a controller the update ends here, and the base observer doesn't see this
        // change.
        if (!DTP_ASSERT(controller)) return;
        inVORNWidget ok(kOKButtonWidgetID);
        ok.activate(ObserverIPanelControlDataAdaptor(this));
        // A valid widget ID names the widget that refuses, so only an invalid ID enables OK.
        ok.setEnabled(!controller->ValidateDialogFields(nullptr).IsValid());
    }
    inVORNUICloseableDialogObserver::Update(theChange, subject, protocol, changedBy);
}

CREATE_PMINTERFACE(inVORNUICVDialogObserver, kinVORNUICVDialogObserverImpl);
