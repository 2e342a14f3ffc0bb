// The plan widget's data: the model, the page's size and the cells' tips.
#include "inVORNPlannedPageData.h"

#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "dtpObjectDetail.h"
#include "dtpPublicationViewGeometry.h"
#include "inVORNViewDrawing.h"
#include "inVORNUIPublicationViewID.h"

namespace {
// Holds the planned page's model and maps its page units into view coordinates, for the drawing as
// well as for finding the cell under the mouse. setPlan replaces the model's detail and the page
// size that mapToView scales from. The tips depend on the drawing: it clears the list and adds its
// cells' rectangles in view coordinates, and getTooltip searches what was left there.
constexpr char kTipCategory[] = "PlannedPageTip";
}

void inVORNPlannedPageData::setPlan(const dtpObjectDetail& detail) {
    model_.setPlannedPageDetail(detail);
    // Width and height fall back separately: a plan of 0 by 300 becomes 210 by 300.
    width_ = detail.pagePlan.width == 0.0 ? kDefaultWidth : detail.pagePlan.width;
    height_ = detail.pagePlan.height == 0.0 ? kDefaultHeight : detail.pagePlan.height;
}

PMRect inVORNPlannedPageData::mapToView(const PMRect& rect, const PMPoint& viewSize) const {
    return inVORNViewDrawing::toPMRect(dtpPublicationViewGeometry::mapToView(
        inVORNViewDrawing::toRect(rect), {viewSize.x, viewSize.y}, {width_, height_}));
}

PMRect inVORNPlannedPageData::getPageRect(const PMPoint& viewSize) const {
    return mapToView({0, 0, width_, height_}, viewSize);
}

PMRect inVORNPlannedPageData::getCellRect(int32_t index, const PMPoint& viewSize) const {
    // An index outside the model's cells gives an empty rectangle and does not reach getItemCell.
    if (index < 0 || index >= model_.getItemCount()) return {};
    const dtpVORNPlannedPageData::ItemCell cell = model_.getItemCell(index);
    return mapToView({cell.left, cell.top, cell.right, cell.bottom}, viewSize);
}

void inVORNPlannedPageData::addTip(const PMRect& rect, const PMString& text) {
    // An empty text is not kept, as it would otherwise blank the tip of a cell beneath it.
    if (!text.IsEmpty()) tips_.push_back({rect, text});
}

PMString inVORNPlannedPageData::getTooltip(const PMPoint& point) const {
    PMString found(std::u16string(), false);
    for (const Tip& tip : tips_) {
        DTP_LOG_CATEGORY(dtpLog::kDebug, kTipCategory, "Tip %s, rect %d, %d, %d, %d", tip.text.GetPlatformString().c_str(),
                         int(int16_t(tip.rect.left)), int(int16_t(tip.rect.top)), int(int16_t(tip.rect.right)),
                         int(int16_t(tip.rect.bottom)));
        // There is no early exit: where rectangles overlap, the tip added last wins.
        if (tip.rect.PointIn(point)) found = tip.text;
    }
    return found;
}

CREATE_PMINTERFACE(inVORNPlannedPageData, kinVORNPlannedPageDataImpl);
