#pragma once
// The frame row of how an asset is sized (ASO): four choices, each with and without fitting the
// frame to the asset.

#include "VORNFTemplateWidgetRow.h"

namespace VORNFTemplate {

class AssetOptionRow : public DropDownListRow {
public:
    AssetOptionRow();
    TemplateRowContext::Test getApplicabilityTest() const override {
        return &TemplateRowContext::isAssetFrameSelection;
    }
    void loadValue(const dtpVORNPageItemDataHolder& data) override;
    void storeSelection(dtpVORNPageItemDataHolder& data) override;

    // The option of a drop-down index with or without fitting; -1 for an index outside the list.
    static int32_t optionOf(int32_t index, bool fit);
    // The drop-down index of an option; -1 for an option not in the list.
    static int32_t indexOf(int32_t option);
    static bool fitsFrameToAsset(int32_t option);
};

}  // namespace VORNFTemplate
