#pragma once
// The frame row of aligning an item only to items that share one of its versions (AMB).

#include "VORNFTemplateWidgetRow.h"

namespace VORNFTemplate {

class AlignMountBottomRow : public ProductTemplateCheckBoxRow {
public:
    AlignMountBottomRow();
    bool isEditable(TemplateRowContext& context) const override;
    bool getFlag(const dtpVORNPageItemDataHolder& data) const override { return data.alignMountBottom; }
    void setFlag(dtpVORNPageItemDataHolder& data, bool value) const override { data.alignMountBottom = value; }
};

}  // namespace VORNFTemplate
