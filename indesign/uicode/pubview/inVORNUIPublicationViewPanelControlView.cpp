// The publication view panel's view.
#include "inVORNUIPublicationViewPanelControlView.h"

#include "IPanelControlData.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "inVORNUIPublicationViewID.h"

// Lets the palette panel take its new size first, then gives the sized area the full new width and
// the height that the fixed area leaves over. With a new height of 400 and a fixed area 60 high,
// the sized area becomes 340 high. If either area is not found, only the panel itself is resized.
void inVORNUIPublicationViewPanelControlView::Resize(const PMPoint& newSize, bool invalidate) {
    PalettePanelView::Resize(newSize, invalidate);
    InterfacePtr<IPanelControlData> panel(this, IID_IPANELCONTROLDATA);
    IControlView* sized = panel ? panel->FindWidget(kinVORNPublicationViewSizedAreaWidgetID) : nullptr;
    IControlView* fixed = panel ? panel->FindWidget(kinVORNPublicationViewFixedAreaWidgetID) : nullptr;
    if (!sized || !fixed) return;
    sized->Resize({newSize.x, newSize.y - fixed->GetFrame().Height()}, invalidate);
}

CREATE_PMINTERFACE(inVORNUIPublicationViewPanelControlView, kinVORNUIPublicationViewPanelControlViewImpl);
