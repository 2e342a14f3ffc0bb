// The diagnostic panel's view: its smallest size and the layout of its lists.
#include "inVORNUIDiagnosticPanelControlView.h"

#include "IPanelControlData.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "inVORNUIID.h"

#include <algorithm>

namespace {
// Sizes a hair below the minimum count as the minimum, as the host's own rounding leaves them.
constexpr double kSizeTolerance = 1e-8;
}  // namespace

PMPoint inVORNUIDiagnosticPanelControlView::ConstrainDimensions(const PMPoint& dimensions) const {
    PMPoint constrained = dimensions;
    if (constrained.x < kMinWidth - kSizeTolerance) constrained.x = kMinWidth;
    if (constrained.y < kMinHeight - kSizeTolerance) constrained.y = kMinHeight;
    return constrained;
}

void inVORNUIDiagnosticPanelControlView::Resize(const PMPoint& dimensions, bool invalidate) {
    PalettePanelView::Resize(dimensions, invalidate);
    InterfacePtr<IPanelControlData> panel(this, IID_IPANELCONTROLDATA);
    if (!DTP_ASSERT(panel)) return;
    IControlView* lists = panel->FindWidget(kinVORNUIDiagnosticListsWidgetID);
    IControlView* continueButton = panel->FindWidget(kinVORNUIDiagnosticContinueWidgetID);
    if (!DTP_ASSERT(lists) || !DTP_ASSERT(continueButton)) return;
    const double below = continueButton->GetFrame().Height();
    lists->Resize({dimensions.x, std::max(0.0, dimensions.y - below)}, invalidate);
}

CREATE_PMINTERFACE(inVORNUIDiagnosticPanelControlView, kinVORNUIDiagnosticPanelControlViewImpl);
