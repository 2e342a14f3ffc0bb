// The asset scale row.
#include "VORNFTemplateAssetScaleRow.h"

#include "PMString.h"
#include "dtpLog.h"
#include "inVORNUITemplatesID.h"

namespace VORNFTemplate {

namespace {

// A scale or maximum size below this is allowed but warned about.
constexpr double kSmallScale = 25.0;
// Lower end of the range loadValue displays, and also the floor of the warning in checkEdit.
constexpr double kMinimumScale = 5.0;
constexpr double kMaximumScale = 500.0;

bool isScaleOption(int32_t option) { return option == 5 || option == 9; }

}  // namespace

AssetScaleRow::AssetScaleRow()
    : NumberEntryRow(kinVORNTFPAssetScaleWidgetID, kinVORNTFPAssetScaleLabelWidgetID, kinVORNTFPAssetScaleUnitWidgetID) {}

void AssetScaleRow::loadValue(const dtpVORNPageItemDataHolder& data) {
    // Decides the caption only; the number goes through the same range test for a scale and a
    // maximum size.
    const bool scale = isScaleOption(data.getAssetSizeOption());
    label_.setText(PMString(scale ? "0xa7b00kinVORNTPScaleKey" : "0xa7b00kinVORNTPMaxScaleKey").Translated(), false);
    const double value = data.getAssetSizeValue();
    if (value >= kMinimumScale && value <= kMaximumScale)
        edit_.setValue(value, false);
    else
        edit_.clearValue();
}

bool AssetScaleRow::checkEdit(TemplateRowContext& context) {
    if (!isViewOf(edit_, context.changedView)) return true;
    const double value = edit_.getValue();
    // The warning does not change the outcome, since true is returned either way. An entry of 10
    // warns, while 25 and 3 do not.
    if (value >= kMinimumScale && value < kSmallScale) DTP_ERROR_ALERT("0xa7b00kinVORNTPScaleWarningKey", false);
    return true;
}

// Passes the current option back together with the new number, because the setter takes both; the
// option itself stays as it was.
void AssetScaleRow::storeValue(dtpVORNPageItemDataHolder& data, IControlView* changedView) {
    // The holder keeps the value within 5 to 500 (else AS 100, AMS 0).
    if (isViewOf(edit_, changedView)) data.setAssetSizeOption(data.getAssetSizeOption(), edit_.getValue());
}

}  // namespace VORNFTemplate
