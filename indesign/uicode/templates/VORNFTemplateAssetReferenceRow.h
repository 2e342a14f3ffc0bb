#pragma once
// The frame row of a graphic frame's asset (A): none, the asset content, or one of the server's
// asset reference types.

#include "VORNFTemplateWidgetRow.h"

namespace VORNFTemplate {

// Blank (no attribute), the asset content, then the server's asset reference types.
class AssetReferenceRow : public DropDownListWithIDRow {
public:
    AssetReferenceRow();
    TemplateRowContext::Test getApplicabilityTest() const override {
        return &TemplateRowContext::isAssetFrameSelection;
    }
    void loadValue(const dtpVORNPageItemDataHolder& data) override;
    void storeSelection(dtpVORNPageItemDataHolder& data) override;
};

}  // namespace VORNFTemplate
