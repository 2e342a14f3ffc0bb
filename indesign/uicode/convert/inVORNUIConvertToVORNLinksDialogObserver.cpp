// The convert-to-links dialog's observer.
#include "inVORNUIConvertToVORNLinksDialogObserver.h"

#include "IControlView.h"
#include "IDialogController.h"
#include "ISubject.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNUIConvertToVORNLinksDialogController.h"
#include "inVORNUIConvertID.h"

// Ties the dialog's widgets to the controller found on the same boss. Attaching and detaching both
// give the controller an adaptor for the panel's widgets before the base class does its own part.
// Update offers a widget's change to the controller first and then passes the notification on to
// the base; without a controller it stops before either.
inVORNUIConvertToVORNLinksDialogController* inVORNUIConvertToVORNLinksDialogObserver::queryController() const {
    InterfacePtr<IDialogController> dialogController(this, IID_IDIALOGCONTROLLER);
    return dynamic_cast<inVORNUIConvertToVORNLinksDialogController*>(dialogController.get());
}

void inVORNUIConvertToVORNLinksDialogObserver::AutoAttach() {
    inVORNUIConvertToVORNLinksDialogController* controller = queryController();
    if (!DTP_ASSERT(controller)) return;
    controller->attachObservers(ObserverIPanelControlDataAdaptor(this));
    CDialogObserver::AutoAttach();
}

void inVORNUIConvertToVORNLinksDialogObserver::AutoDetach() {
    inVORNUIConvertToVORNLinksDialogController* controller = queryController();
    if (!DTP_ASSERT(controller)) return;
    controller->detachObservers(ObserverIPanelControlDataAdaptor(this));
    CDialogObserver::AutoDetach();
}

void inVORNUIConvertToVORNLinksDialogObserver::Update(ClassID theChange, ISubject* subject, PMIID protocol,
                                                      void* changedBy) {
    InterfacePtr<IControlView> view(subject, IID_ICONTROLVIEW);
    if (view) {
        inVORNUIConvertToVORNLinksDialogController* controller = queryController();
        if (!DTP_ASSERT(controller)) return;
        // A row that sets another widget while the controller is handling a change can bring a
        // nested call here. The nested change skips the controller but still reaches the base
        // below.
        if (!handling_) {
            handling_ = true;
            controller->handleWidgetChange(theChange, view.get());
            handling_ = false;
        }
    }
    CDialogObserver::Update(theChange, subject, protocol, changedBy);
}

CREATE_PMINTERFACE(inVORNUIConvertToVORNLinksDialogObserver, kinVORNUIConvertToVORNLinksDialogObserverImpl);
