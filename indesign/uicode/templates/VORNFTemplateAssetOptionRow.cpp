// The asset option row.
#include "VORNFTemplateAssetOptionRow.h"

#include "inVORNUITemplatesID.h"

#include <array>

namespace VORNFTemplate {

namespace {

// The options of the drop-down's entries: with fitting the frame to the asset, and without.
struct AssetSizeEntry {
    int32_t fit;
    int32_t noFit;
};
constexpr std::array<AssetSizeEntry, 4> kAssetSizeEntries{{{5, 9}, {8, 4}, {0, 6}, {1, 7}}};

}  // namespace

AssetOptionRow::AssetOptionRow() : DropDownListRow(kinVORNTFPAssetOptionWidgetID, kinVORNTFPAssetOptionLabelWidgetID) {}

int32_t AssetOptionRow::optionOf(int32_t index, bool fit) {
    if (index < 0 || size_t(index) >= kAssetSizeEntries.size()) return -1;
    return fit ? kAssetSizeEntries[size_t(index)].fit : kAssetSizeEntries[size_t(index)].noFit;
}

int32_t AssetOptionRow::indexOf(int32_t option) {
    for (size_t i = 0; i < kAssetSizeEntries.size(); ++i)
        if (kAssetSizeEntries[i].fit == option || kAssetSizeEntries[i].noFit == option) return int32_t(i);
    return -1;
}

bool AssetOptionRow::fitsFrameToAsset(int32_t option) {
    const int32_t index = indexOf(option);
    return index >= 0 && kAssetSizeEntries[size_t(index)].fit == option;
}

void AssetOptionRow::loadValue(const dtpVORNPageItemDataHolder& data) {
    // An option outside the list leaves the drop-down as it was.
    if (const int32_t index = indexOf(data.getAssetSizeOption()); index >= 0) dropDown_.select(index, false);
}

void AssetOptionRow::storeSelection(dtpVORNPageItemDataHolder& data) {
    const int32_t option = optionOf(dropDown_.getSelection(), fitsFrameToAsset(data.getAssetSizeOption()));
    if (option >= 0) data.setAssetSizeOption(option, data.getAssetSizeValue());
}

}  // namespace VORNFTemplate
