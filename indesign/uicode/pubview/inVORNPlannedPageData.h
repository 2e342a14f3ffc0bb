#pragma once
// The plan widget's data: the planned page's model, its page size (A4 proportions until a plan
// says otherwise) and the tips of the cells drawn last.

#include "CPMUnknown.h"
#include "IinVORNPlannedPageData.h"
#include "dtpVORNPlannedPageData.h"

#include <vector>

class inVORNPlannedPageData : public CPMUnknown<IinVORNPlannedPageData> {
public:
    static constexpr double kDefaultWidth = 210.0;
    static constexpr double kDefaultHeight = 297.0;

    explicit inVORNPlannedPageData(Boss* boss) : CPMUnknown<IinVORNPlannedPageData>(boss) {}

    void setPlan(const dtpObjectDetail& detail) override;
    PMRect getPageRect(const PMPoint& viewSize) const override;
    PMRect getCellRect(int32_t index, const PMPoint& viewSize) const override;
    void clearTips() override { tips_.clear(); }
    void addTip(const PMRect& rect, const PMString& text) override;
    PMString getTooltip(const PMPoint& point) const override;
    dtpVORNPlannedPageData& getPlannedPageData() override { return model_; }
    const dtpVORNPlannedPageData& getPlannedPageData() const override { return model_; }
    PMRect mapToView(const PMRect& rect, const PMPoint& viewSize) const override;

private:
    struct Tip {
        PMRect rect;
        PMString text;
    };
    dtpVORNPlannedPageData model_;
    double width_ = kDefaultWidth;
    double height_ = kDefaultHeight;
    std::vector<Tip> tips_;
};
