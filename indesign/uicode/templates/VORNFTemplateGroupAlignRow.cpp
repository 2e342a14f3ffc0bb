// The group align row.
#include "VORNFTemplateGroupAlignRow.h"

#include "inVORNUITemplatesID.h"

namespace VORNFTemplate {

// Stores the drop-down's index itself as groupAlign, so the order of the entries defines the
// stored values; no selection changes nothing.
GroupAlignRow::GroupAlignRow() : DropDownListRow(kinVORNTFPGroupAlignWidgetID, kinVORNTFPGroupAlignLabelWidgetID) {}

void GroupAlignRow::storeSelection(dtpVORNPageItemDataHolder& data) {
    if (const int32_t index = dropDown_.getSelection(); index >= 0) data.groupAlign = index;
}

}  // namespace VORNFTemplate
