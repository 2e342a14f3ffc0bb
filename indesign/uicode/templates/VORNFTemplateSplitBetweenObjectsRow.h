#pragma once
// The frame row of whether a mount may split between its objects (CSBO); every edit clears the
// older single split flag CS.

#include "VORNFTemplateWidgetRow.h"

namespace VORNFTemplate {

class SplitBetweenObjectsRow : public DropDownListRow {
public:
    SplitBetweenObjectsRow();
    bool isEditable(TemplateRowContext& context) const override;
    void loadValue(const dtpVORNPageItemDataHolder& data) override;
    void storeSelection(dtpVORNPageItemDataHolder& data) override;
};

}  // namespace VORNFTemplate
