// Showing the image search panel's attribute list.
#include "inVORNImageSearchPaletteUtils.h"

#include "IControlView.h"
#include "IPanelControlData.h"
#include "IPanelMgr.h"
#include "InterfacePtr.h"
#include "dtpLog.h"
#include "inVORNUIImageSearchID.h"
#include "inVORNUIUtils.h"

namespace {

// The distance between the grid's bottom and the separator's top, measured once per load.
double attributeGap = 0.0;

}  // namespace

namespace inVORNImageSearchPaletteUtils {

// Showing and hiding are exact opposites only if the gap was measured while the list was visible:
// once hidden, the grid already reaches down past the separator. In the layout panel() gives, the
// separator's top at 418 less the grid's bottom at 360 makes a gap of 58.
void showAttributes(bool show, bool measure) {
    InterfacePtr<IPanelMgr> panelMgr = inVORNUIUtils::queryPanelMgr();
    if (!panelMgr) return;
    InterfacePtr<IPanelControlData> pcd(panelMgr->GetPanelFromWidgetID(kinVORNImageSearchPanelWidgetID),
                                        IID_IPANELCONTROLDATA);
    if (!DTP_ASSERT(pcd)) return;
    IControlView* imagesCV = pcd->FindWidget(kinVORNImageSearchGridWidgetID);
    IControlView* scrollCV = pcd->FindWidget(kinVORNImageSearchScrollBarWidgetID);
    IControlView* attrListCV = pcd->FindWidget(kinVORNImageSearchAttributeListWidgetID);
    IControlView* attrSepCV = pcd->FindWidget(kinVORNImageSearchSeparatorWidgetID);
    // All four widgets are checked before the first change, so a missing one never leaves the list
    // hidden with the grid still short.
    if (!DTP_ASSERT(imagesCV) || !DTP_ASSERT(scrollCV) || !DTP_ASSERT(attrListCV) || !DTP_ASSERT(attrSepCV)) return;
    if (measure) attributeGap = attrSepCV->GetFrame().top - imagesCV->GetFrame().bottom;
    attrListCV->Show(show);
    attrSepCV->Show(show);
    // Shown, the grid ends at 418 - 58 = 360 again; hidden, it runs to the list's bottom at 560.
    const double bottom = show ? attrSepCV->GetFrame().top - attributeGap : attrListCV->GetFrame().bottom;
    for (IControlView* view : {imagesCV, scrollCV}) {
        PMRect frame = view->GetFrame();
        frame.bottom = bottom;
        view->SetFrame(frame, true);
    }
}

}  // namespace inVORNImageSearchPaletteUtils
