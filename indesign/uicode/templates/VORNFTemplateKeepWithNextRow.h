#pragma once
// The frame row of keep with next (KWN), which only a frame that does not split can have.

#include "VORNFTemplateWidgetRow.h"

namespace VORNFTemplate {

// Shows unticked while the frame may split in any way; editable only then and outside groups.
class KeepWithNextRow : public ProductTemplateCheckBoxRow {
public:
    KeepWithNextRow();
    bool isEditable(TemplateRowContext& context) const override;
    bool getFlag(const dtpVORNPageItemDataHolder& data) const override { return data.isKeepWithNext(); }
    void setFlag(dtpVORNPageItemDataHolder& data, bool value) const override { data.setKeepWithNext(value); }
};

}  // namespace VORNFTemplate
