#pragma once
// The frame row of an asset's scale (AS, options 5 and 9) or largest scale (AMS), 5 to 500 per
// cent.

#include "VORNFTemplateWidgetRow.h"

namespace VORNFTemplate {

// The scale (options 5 and 9) or the maximum size of the other options, 5 to 500 per cent.
class AssetScaleRow : public NumberEntryRow {
public:
    AssetScaleRow();
    TemplateRowContext::Test getApplicabilityTest() const override {
        return &TemplateRowContext::isAssetFrameSelection;
    }
    Field numberField() const override { return nullptr; }
    void loadValue(const dtpVORNPageItemDataHolder& data) override;
    void storeValue(dtpVORNPageItemDataHolder& data, IControlView* changedView) override;
    // Warns about a scale below 25 per cent (which is stored all the same).
    bool checkEdit(TemplateRowContext& context) override;
};

}  // namespace VORNFTemplate
