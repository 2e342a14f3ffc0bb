// The pages panel's layout.
#include "inVORNPagesPanelControlView.h"

#include "IPanelControlData.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "dtpPublicationViewGeometry.h"
#include "dtpUIDBFacade.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNPublicationViewUtils.h"
#include "inVORNUIPublicationViewID.h"
#include "inVORNViewDrawing.h"

namespace {
// Divides the panel's area between the planned page view and the page preview when the panel gets
// a frame. SetFrame finds both widgets, checks whether the selected planned page's plan uses
// markets, and has pagesLayout turn this and the PV setting into frames and visibility, which
// place applies. A widget being hidden keeps its former frame.
void place(IControlView* widget, bool shown, const dtpRect& frame, bool invalidate) {
    widget->Show(shown);
    if (shown) widget->SetFrame(inVORNViewDrawing::toPMRect(frame), invalidate);
}
}  // namespace

void inVORNPagesPanelControlView::SetFrame(const PMRect& frame, bool invalidate) {
    InterfacePtr<IPanelControlData> panel(this, IID_IPANELCONTROLDATA);
    IControlView* planned = panel ? panel->FindWidget(kinVORNPublicationViewPlanWidgetID) : nullptr;
    IControlView* preview = panel ? panel->FindWidget(kinVORNPublicationViewPreviewWidgetID) : nullptr;
    // While the panel is being made its views are not there yet (nor is there a selection).
    if (planned && preview) {
        const bool marketPlan = dtpVORNPublicationViewUtils::isPlannedPageSelected() &&
                                dtpVORNPublicationViewUtils::getSelectedPlannedPageDetail().pagePlan.useMarkets;
        // The area starts at 0, 0 whatever the panel's own position is; only its width and height
        // count.
        const dtpPublicationViewGeometry::PagesLayout layout = dtpPublicationViewGeometry::pagesLayout(
            {0, 0, frame.Width(), frame.Height()}, marketPlan, dtpUIDBFacade::hostAppData().PV);
        // An invalid layout leaves both widgets untouched, while the panel itself still takes the
        // new frame below.
        if (layout.valid) {
            place(planned, layout.plannedShown, layout.planned, invalidate);
            place(preview, layout.previewShown, layout.preview, invalidate);
        }
    }
    CControlView::SetFrame(frame, invalidate);
}

CREATE_PMINTERFACE(inVORNPagesPanelControlView, kinVORNPagesPanelControlViewImpl);
