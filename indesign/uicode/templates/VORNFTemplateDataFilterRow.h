#pragma once
// The frame row of the node filter (NF) under which a frame mounts the object's children.

#include "VORNFTemplateWidgetRow.h"

namespace VORNFTemplate {

class DataFilterRow : public DropDownListRow {
public:
    DataFilterRow();
    // Editable while the frame mounts the object's children.
    bool isEditable(TemplateRowContext& context) const override;
    void loadValue(const dtpVORNPageItemDataHolder& data) override;
    void storeSelection(dtpVORNPageItemDataHolder& data) override;
};

}  // namespace VORNFTemplate
