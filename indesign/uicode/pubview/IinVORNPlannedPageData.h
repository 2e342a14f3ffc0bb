#pragma once
// The data of the plan widget: the planned page it shows (its plan's items in a
// dtpVORNPlannedPageData), the page's size, where the page and its cells lie in the view, and the
// tip of each drawn cell.
//
// @code
//   InterfacePtr<IinVORNPlannedPageData> pageData(planWidget, IID_IINVORNPLANNEDPAGEDATA);
//   pageData->setPlan(plannedPageDetail);
//   PMRect cell = pageData->getCellRect(0, {frame.Width(), frame.Height()});
// @endcode

#include "IPMUnknown.h"
#include "PMRect.h"
#include "PMString.h"
#include "inVORNUIPublicationViewID.h"

class dtpObjectDetail;
class dtpVORNPlannedPageData;

class IinVORNPlannedPageData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IINVORNPLANNEDPAGEDATA.value };
    // The planned page's detail into the model; the page's size from its plan (a side of exactly
    // 0 taking the size of a new widget's empty page).
    virtual void setPlan(const dtpObjectDetail& detail) = 0;
    virtual PMRect getPageRect(const PMPoint& viewSize) const = 0;
    // The cell's rectangle in the view; empty for an index out of range.
    virtual PMRect getCellRect(int32_t index, const PMPoint& viewSize) const = 0;
    virtual void clearTips() = 0;
    // An empty text adds nothing.
    virtual void addTip(const PMRect& rect, const PMString& text) = 0;
    // The text of the last tip whose rectangle holds the point; empty when none does.
    virtual PMString getTooltip(const PMPoint& point) const = 0;
    virtual dtpVORNPlannedPageData& getPlannedPageData() = 0;
    virtual const dtpVORNPlannedPageData& getPlannedPageData() const = 0;
    // A rectangle of the page into the view, the page centred.
    virtual PMRect mapToView(const PMRect& rect, const PMPoint& viewSize) const = 0;
};
