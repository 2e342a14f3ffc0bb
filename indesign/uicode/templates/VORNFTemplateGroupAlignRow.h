#pragma once
// The frame row of how a group's items anchor to their neighbours (GA).

#include "VORNFTemplateWidgetRow.h"

namespace VORNFTemplate {

class GroupAlignRow : public DropDownListRow {
public:
    GroupAlignRow();
    TemplateRowContext::Test getApplicabilityTest() const override {
        return &TemplateRowContext::isProductGroupSelection;
    }
    void loadValue(const dtpVORNPageItemDataHolder& data) override { dropDown_.select(data.groupAlign, false); }
    void storeSelection(dtpVORNPageItemDataHolder& data) override;
};

}  // namespace VORNFTemplate
