// The text tag options dialog's observer.
#include "inVORNUITextTagOptionsDialogObserver.h"

#include "IControlView.h"
#include "IDialogController.h"
#include "ISubject.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNUITemplatesID.h"
#include "inVORNUITextTagOptionsDialogController.h"

#include <vector>

// Keeps the dialog's one place request in step with its widgets while the user edits. The
// controller owns both the rows and the request, so every path here first looks it up on the same
// boss. Attach and detach run one step over all rows and go on to the base only if the controller
// was found. A change is handled in two passes, store and then adapt, before the base sees it.
inVORNUITextTagOptionsDialogController* inVORNUITextTagOptionsDialogObserver::queryController() const {
    InterfacePtr<IDialogController> dialogController(this, IID_IDIALOGCONTROLLER);
    // The pointer goes out uncounted: dialogController drops its reference on return, so a caller
    // must not release it.
    return dynamic_cast<inVORNUITextTagOptionsDialogController*>(dialogController.get());
}

bool inVORNUITextTagOptionsDialogObserver::forEveryRow(RowStep step) {
    ObserverIPanelControlDataAdaptor adaptor(this);
    inVORNUITextTagOptionsDialogController* controller = queryController();
    if (!DTP_ASSERT(controller)) return false;
    for (VORNCTemplate::WidgetRow* row : controller->getRows()) (row->*step)(adaptor);
    return true;
}

void inVORNUITextTagOptionsDialogObserver::AutoAttach() {
    if (forEveryRow(&VORNCTemplate::WidgetRow::attachObservers)) CDialogObserver::AutoAttach();
}

void inVORNUITextTagOptionsDialogObserver::AutoDetach() {
    if (forEveryRow(&VORNCTemplate::WidgetRow::detachObservers)) CDialogObserver::AutoDetach();
}

void inVORNUITextTagOptionsDialogObserver::Update(ClassID theChange, ISubject* subject, PMIID protocol,
                                                   void* changedBy) {
    InterfacePtr<IControlView> view(subject, IID_ICONTROLVIEW);
    if (!view) return CDialogObserver::Update(theChange, subject, protocol, changedBy);
    inVORNUITextTagOptionsDialogController* controller = queryController();
    if (!DTP_ASSERT(controller)) return;
    // A change sent by a row while it adapts comes back in here; the flag skips the two passes for
    // it, but the base still gets it.
    if (!following_) {
        following_ = true;
        dtpPlaceData& request = controller->getRequest();
        const std::vector<VORNCTemplate::WidgetRow*>& rows = controller->getRows();
        // The shown rows are picked once, before anything is stored, so both passes cover the same
        // rows and hidden ones leave the request alone.
        std::vector<VORNCTemplate::WidgetRow*> shown;
        for (VORNCTemplate::WidgetRow* row : rows)
            if (row->hasVisibleWidget()) shown.push_back(row);
        // All rows store before one adapts; otherwise an early row would adapt to a request that
        // still lacks a later row's new value.
        for (VORNCTemplate::WidgetRow* row : shown) row->storeValue(request, nullptr);
        for (VORNCTemplate::WidgetRow* row : shown) row->adaptToState(request);
        following_ = false;
    }
    CDialogObserver::Update(theChange, subject, protocol, changedBy);
}

CREATE_PMINTERFACE(inVORNUITextTagOptionsDialogObserver, kinVORNUITextTagOptionsDialogObserverImpl);
