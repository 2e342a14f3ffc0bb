#pragma once
// The frame row of the context (C) in which a graphic frame's data is read.

#include "VORNFTemplateWidgetRow.h"
#include "inVORNContextDropDownWidget.h"

namespace VORNFTemplate {

class FrameContextRow : public WidgetRow {
public:
    FrameContextRow();
    TemplateRowContext::Test getApplicabilityTest() const override {
        return &TemplateRowContext::isAssetFrameSelection;
    }
    void loadValue(const dtpVORNPageItemDataHolder& data) override;
    void storeValue(dtpVORNPageItemDataHolder& data, IControlView* changedView) override;

private:
    inVORNContextDropDownWidget contexts_;
    inVORNWidget label_;
};

}  // namespace VORNFTemplate
