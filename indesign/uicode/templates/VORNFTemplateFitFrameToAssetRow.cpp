// The fit frame to asset row.
#include "VORNFTemplateFitFrameToAssetRow.h"

#include "VORNFTemplateAssetOptionRow.h"
#include "inVORNUITemplatesID.h"

namespace VORNFTemplate {

// Derives its tick from the asset size option through AssetOptionRow instead of keeping a flag of
// its own.
FitFrameToAssetRow::FitFrameToAssetRow() : ProductTemplateCheckBoxRow(kinVORNTFPFitFrameToAssetWidgetID) {}

bool FitFrameToAssetRow::getFlag(const dtpVORNPageItemDataHolder& data) const {
    return AssetOptionRow::fitsFrameToAsset(data.getAssetSizeOption());
}

void FitFrameToAssetRow::setFlag(dtpVORNPageItemDataHolder& data, bool fit) const {
    // The index and the wanted fit together give the new option; a negative result leaves the data
    // untouched, and the size value is carried over.
    const int32_t option = AssetOptionRow::optionOf(AssetOptionRow::indexOf(data.getAssetSizeOption()), fit);
    if (option >= 0) data.setAssetSizeOption(option, data.getAssetSizeValue());
}

}  // namespace VORNFTemplate
