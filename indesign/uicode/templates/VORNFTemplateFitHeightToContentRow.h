#pragma once
// The frame row of a product template text frame whose height follows its content (FH).

#include "VORNFTemplateWidgetRow.h"

namespace VORNFTemplate {

class FitHeightToContentRow : public ProductTemplateCheckBoxRow {
public:
    FitHeightToContentRow();
    TemplateRowContext::Test getApplicabilityTest() const override {
        return &TemplateRowContext::isProductTextSelection;
    }
    bool isEditable(TemplateRowContext& context) const override;
    bool getFlag(const dtpVORNPageItemDataHolder& data) const override { return data.fitHeightToContent; }
    void setFlag(dtpVORNPageItemDataHolder& data, bool value) const override { data.fitHeightToContent = value; }
};

}  // namespace VORNFTemplate
