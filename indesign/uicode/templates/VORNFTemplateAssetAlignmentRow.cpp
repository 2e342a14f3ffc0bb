// The asset alignment row.
#include "VORNFTemplateAssetAlignmentRow.h"

#include "inVORNUITemplatesID.h"

namespace VORNFTemplate {

// Carries the drop-down's index unchanged into the item's asset alignment; a negative index,
// meaning no selection, leaves the stored alignment alone.
AssetAlignmentRow::AssetAlignmentRow()
    : DropDownListRow(kinVORNTFPAssetAlignmentWidgetID, kinVORNTFPAssetAlignmentLabelWidgetID) {}

void AssetAlignmentRow::storeSelection(dtpVORNPageItemDataHolder& data) {
    if (const int32_t index = dropDown_.getSelection(); index >= 0) data.assetAlignment = index;
}

}  // namespace VORNFTemplate
