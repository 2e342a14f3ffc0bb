#pragma once
// The frame row of how assets align in their frame (IA).

#include "VORNFTemplateWidgetRow.h"

namespace VORNFTemplate {

class AssetAlignmentRow : public DropDownListRow {
public:
    AssetAlignmentRow();
    TemplateRowContext::Test getApplicabilityTest() const override {
        return &TemplateRowContext::isAssetFrameSelection;
    }
    void loadValue(const dtpVORNPageItemDataHolder& data) override { dropDown_.select(data.assetAlignment, false); }
    void storeSelection(dtpVORNPageItemDataHolder& data) override;
};

}  // namespace VORNFTemplate
