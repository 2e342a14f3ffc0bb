// The spacing and group alignment rows.
#include "VORNFTemplateSpacingRows.h"

#include "inVORNUIID.h"

namespace VORNFTemplate {

// Binds two number entries and the group alignment list to their widgets; the list's index is the
// stored value.
MaxDistanceRow::MaxDistanceRow() : NumberEntryRow(kinVORNTFPMaxDistanceWidgetID, kinVORNTFPMaxDistanceLabelWidgetID) {}

GapRow::GapRow() : NumberEntryRow(kinVORNTFPGapWidgetID, kinVORNTFPGapLabelWidgetID) {}

GroupAlignRow::GroupAlignRow() : DropDownListRow(kinVORNTFPGroupAlignWidgetID, kinVORNTFPGroupAlignLabelWidgetID) {}

void GroupAlignRow::storeSelection(dtpVORNPageItemDataHolder& data) {
    // A negative index means no selection and must not overwrite the stored alignment.
    if (const int32_t index = dropDown_.getSelection(); index >= 0) data.groupAlign = index;
}

}  // namespace VORNFTemplate
