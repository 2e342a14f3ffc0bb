#pragma once
// The frame row of delete when empty (D).

#include "VORNFTemplateWidgetRow.h"

namespace VORNFTemplate {

class DeleteNoContentRow : public ProductTemplateCheckBoxRow {
public:
    DeleteNoContentRow();
    bool isEditable(TemplateRowContext& context) const override;
    bool getFlag(const dtpVORNPageItemDataHolder& data) const override { return data.deleteNoContent; }
    void setFlag(dtpVORNPageItemDataHolder& data, bool value) const override { data.deleteNoContent = value; }
};

}  // namespace VORNFTemplate
