// The invalid transformations dialog's observer.
#include "inVORNUIITDialogObserver.h"

#include "IControlView.h"
#include "ISubject.h"
#include "PlugInRegistration.h"
#include "dtpInvalidTransformationList.h"
#include "dtpLog.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNTreeViewWidget.h"
#include "inVORNUISaveDocID.h"

// Turns the state of the "all" box into a choice of every pair or none in the shared list, then
// rebuilds the rows from that list. Attaching and detaching mirror each other, each handling the
// box first and the base class after it. Changes from other widgets go on to the base class.
void inVORNUIITDialogObserver::AutoAttach() {
    all_.attachDefaultObserver(ObserverIPanelControlDataAdaptor(this));
    CDialogObserver::AutoAttach();
    // The box starts unticked to match the empty choice the dialog's controller sets when it
    // initializes the fields.
    all_.setChecked(false, false);
}

void inVORNUIITDialogObserver::AutoDetach() {
    all_.detachDefaultObserver(ObserverIPanelControlDataAdaptor(this));
    CDialogObserver::AutoDetach();
}

void inVORNUIITDialogObserver::Update(ClassID theChange, ISubject* subject, PMIID protocol, void* changedBy) {
    InterfacePtr<IControlView> controlView(subject, IID_ICONTROLVIEW);
    if (!DTP_ASSERT(controlView)) return;
    if (controlView->GetWidgetID() != kinVORNITAllWidgetID) {
        CDialogObserver::Update(theChange, subject, protocol, changedBy);
        return;
    }
    dtpInvalidTransformationList& list = dtpInvalidTransformationList::getInstance();
    if (all_.isChecked())
        list.chooseAll();
    else
        list.chooseNone();
    inVORNTreeViewWidget rows(kinVORNITListWidgetID);
    rows.activate(ObserverIPanelControlDataAdaptor(this));
    rows.changeRoot(true);
}

CREATE_PMINTERFACE(inVORNUIITDialogObserver, kinVORNUIITDialogObserverImpl);
