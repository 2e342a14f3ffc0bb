#pragma once
// The frame row of right-to-left text and tiling (RTL).

#include "VORNFTemplateWidgetRow.h"

namespace VORNFTemplate {

class RightToLeftRow : public ProductTemplateCheckBoxRow {
public:
    RightToLeftRow();
    TemplateRowContext::Test getApplicabilityTest() const override {
        return &TemplateRowContext::isProductTextOrGroupSelection;
    }
    bool getFlag(const dtpVORNPageItemDataHolder& data) const override { return data.rightToLeft; }
    void setFlag(dtpVORNPageItemDataHolder& data, bool value) const override { data.rightToLeft = value; }
};

}  // namespace VORNFTemplate
