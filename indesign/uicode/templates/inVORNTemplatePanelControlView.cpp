// The template panel's view.
#include "inVORNTemplatePanelControlView.h"

#include "IObserver.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "inVORNUITemplatesID.h"
#include "inVORNWidget.h"

// Holds the panel to its minimum size and passes each resize on to the observer on the same boss,
// which is called directly instead of through a subject's change message.
PMPoint inVORNTemplatePanelControlView::ConstrainDimensions(const PMPoint& dimensions) const {
    return inVORNWidget::atLeast(dimensions, kMinWidth, kMinHeight);
}

void inVORNTemplatePanelControlView::Resize(const PMPoint& dimensions, bool invalidate) {
    // The base resizes first, so the observer already finds the new dimensions when it is called.
    PalettePanelView::Resize(dimensions, invalidate);
    InterfacePtr<IObserver> observer(this, IID_IOBSERVER);
    // Without an observer the resize itself still stands; only the follow-up call is dropped, with
    // an assert.
    if (!observer) {
        dtpSoftwareAssert(__FILE__, __LINE__, DTP_FUNCTION, "observer");
        return;
    }
    // An empty change: no change, no subject, no protocol.
    observer->Update(ClassID(), nullptr, PMIID(), nullptr);
}

CREATE_PMINTERFACE(inVORNTemplatePanelControlView, kinVORNTemplatePanelControlViewImpl);
