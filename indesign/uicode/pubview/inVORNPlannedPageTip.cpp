// The plan widget's tip, from the tips its last drawing left.
#include "inVORNPlannedPageTip.h"

#include "IControlView.h"
#include "IinVORNPlannedPageData.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "inVORNUIPublicationViewID.h"

namespace {
constexpr char kPlannedPageTipCategory[] = "PlannedPageTip";
}

PMString inVORNPlannedPageTip::GetTipText(const PMPoint& mousePosition) {
    InterfacePtr<IControlView> cv(this, IID_ICONTROLVIEW);
    if (!DTP_ASSERT(cv)) return PMString(std::u16string(), false);
    // The stand-in hands the tip the point in the widget's own coordinates already.
    const PMPoint point = mousePosition;
    InterfacePtr<IinVORNPlannedPageData> pageData(this, IID_IINVORNPLANNEDPAGEDATA);
    if (!DTP_ASSERT(pageData)) return PMString(std::u16string(), false);
    PMString text = pageData->getTooltip(point);
    DTP_LOG_CATEGORY(dtpLog::kDebug, kPlannedPageTipCategory, "Found %s, from point %d/%d (translated from %d/%d)",
                     text.GetPlatformString().c_str(), int(int16_t(point.x)), int(int16_t(point.y)),
                     int(int16_t(mousePosition.x)), int(int16_t(mousePosition.y)));
    return text;
}

CREATE_PMINTERFACE(inVORNPlannedPageTip, kinVORNPlannedPageTipImpl);
