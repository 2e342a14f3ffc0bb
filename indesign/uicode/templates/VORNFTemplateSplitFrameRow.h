#pragma once
// The frame row of whether a text frame may split (CSF); every edit clears the older single split
// flag CS.

#include "VORNFTemplateWidgetRow.h"

namespace VORNFTemplate {

class SplitFrameRow : public DropDownListRow {
public:
    SplitFrameRow();
    bool isEditable(TemplateRowContext& context) const override;
    void loadValue(const dtpVORNPageItemDataHolder& data) override;
    void storeSelection(dtpVORNPageItemDataHolder& data) override;
};

}  // namespace VORNFTemplate
