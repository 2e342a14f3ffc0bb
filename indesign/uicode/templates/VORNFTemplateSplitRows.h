#pragma once
// The two split rows: whether a text frame may split (CSF) and whether a mount may split between
// its objects (CSBO), each 0 none, 1 allowed, 2 allowed unless the caller forbids it. The
// holder keeps the two consistent; every edit clears the older single split flag CS.

#include "VORNFTemplateWidgetRow.h"

namespace VORNFTemplate {

class SplitFrameRow : public DropDownListRow {
public:
    SplitFrameRow();
    bool isEditable(TemplateRowContext& context) const override;
    void loadValue(const dtpVORNPageItemDataHolder& data) override;
    void storeSelection(dtpVORNPageItemDataHolder& data) override;
};

class SplitBetweenObjectsRow : public DropDownListRow {
public:
    SplitBetweenObjectsRow();
    bool isEditable(TemplateRowContext& context) const override;
    void loadValue(const dtpVORNPageItemDataHolder& data) override;
    void storeSelection(dtpVORNPageItemDataHolder& data) override;
};

}  // namespace VORNFTemplate
