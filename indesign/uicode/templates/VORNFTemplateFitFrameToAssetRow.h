#pragma once
// The frame row that switches the asset size option to its partner with or without fitting the
// frame to the asset.

#include "VORNFTemplateWidgetRow.h"

namespace VORNFTemplate {

class FitFrameToAssetRow : public ProductTemplateCheckBoxRow {
public:
    FitFrameToAssetRow();
    TemplateRowContext::Test getApplicabilityTest() const override {
        return &TemplateRowContext::isAssetFrameSelection;
    }
    bool getFlag(const dtpVORNPageItemDataHolder& data) const override;
    // Switches the option to its partner with or without fitting; an option without one stays.
    void setFlag(dtpVORNPageItemDataHolder& data, bool fit) const override;
};

}  // namespace VORNFTemplate
