// The diagnostic panel's view: its smallest size and the layout of its lists.
#include "inVORNUIDiagnosticPanelControlView.h"

#include "IPanelControlData.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "inVORNUIDiagnosticID.h"
#include "inVORNWidget.h"

#include <algorithm>

// Keeps the panel at or above its smallest size and, on each resize, gives the lists the full
// width and the height that the Continue button leaves free.
PMPoint inVORNUIDiagnosticPanelControlView::ConstrainDimensions(const PMPoint& dimensions) const {
    return inVORNWidget::atLeast(dimensions, kMinWidth, kMinHeight);
}

void inVORNUIDiagnosticPanelControlView::Resize(const PMPoint& dimensions, bool invalidate) {
    PalettePanelView::Resize(dimensions, invalidate);
    InterfacePtr<IPanelControlData> panel(this, IID_IPANELCONTROLDATA);
    if (!DTP_ASSERT(panel)) return;
    IControlView* lists = panel->FindWidget(kinVORNUIDiagnosticListsWidgetID);
    IControlView* continueButton = panel->FindWidget(kinVORNUIDiagnosticContinueWidgetID);
    if (!DTP_ASSERT(lists) || !DTP_ASSERT(continueButton)) return;
    const double below = continueButton->GetFrame().Height();
    // With a button 20 high, a panel 300 high leaves 280 for the lists. A panel lower than its
    // button would give a negative height, so the result stops at 0.
    lists->Resize({dimensions.x, std::max(0.0, dimensions.y - below)}, invalidate);
}

CREATE_PMINTERFACE(inVORNUIDiagnosticPanelControlView, kinVORNUIDiagnosticPanelControlViewImpl);
