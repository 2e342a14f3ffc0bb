// The asset frame rows.
#include "VORNFTemplateAssetRows.h"

#include "PMString.h"
#include "dtpLog.h"
#include "dtpUIDBFacade.h"
#include "dtpUIDBInterface.h"
#include "inVORNUIID.h"

#include <array>

namespace VORNFTemplate {

namespace {

// The options of the drop-down's entries: with fitting the frame to the asset, and without.
struct AssetSizeEntry {
    int32_t fit;
    int32_t noFit;
};
// The order is that of the drop-down's indexes, and no option number occurs twice, so an option
// leads back to one index and one fit state: 8 is index 1 with fitting, 4 is index 1 without.
constexpr std::array<AssetSizeEntry, 4> kAssetSizeEntries{{{5, 9}, {8, 4}, {0, 6}, {1, 7}}};
// A scale or maximum size below this is allowed but warned about.
constexpr double kSmallScale = 25.0;
constexpr double kMinimumScale = 5.0;
constexpr double kMaximumScale = 500.0;

// 5 and 9 are the two halves of the first table entry, so toggling the fit turns one scale option
// into the other and never into a maximum size.
bool isScaleOption(int32_t option) { return option == 5 || option == 9; }

}  // namespace

FrameContextRow::FrameContextRow()
    : contexts_(kinVORNTFPContextWidgetID, u" "), label_(kinVORNTFPContextLabelWidgetID) {
    setWidgets({&contexts_, &label_});
}

void FrameContextRow::loadValue(const dtpVORNPageItemDataHolder& data) { contexts_.selectContext(data.context, false); }

void FrameContextRow::storeValue(dtpVORNPageItemDataHolder& data, IControlView* changedView) {
    // Without a match in isViewOf the item keeps its context, so a change in another row's widget
    // does not overwrite it.
    if (isViewOf(contexts_, changedView)) data.setContextID(contexts_.getSelectedContextID());
}

AssetReferenceRow::AssetReferenceRow()
    : DropDownListWithIDRow(kinVORNTFPAssetReferenceWidgetID, kinVORNTFPAssetReferenceLabelWidgetID) {}

void AssetReferenceRow::loadValue(const dtpVORNPageItemDataHolder& data) {
    // Starting from an empty list keeps repeated loads from piling up entries, and lets the
    // server's types follow the current context ID.
    dropDown_.clear();
    dropDown_.addString(u" ", u"");
    dropDown_.addString(PMString("0xa7a00kVORNAssetContentAttrKey").Translated().GetText(), u"");
    for (const dtpAttributeDetail& type : dtpUIDBInterface::getAssetReferenceList(getUIDBFacade().getContextID()))
        dropDown_.addString(type.name, type.id.id);
    // Position 1 is fixed by the order of the addString calls above; storeSelection relies on the
    // same order.
    if (data.attribute.id == dtpAttribID::assetContentID().id)
        dropDown_.select(1, false);
    else
        dropDown_.selectID(data.attribute.id, false);
}

void AssetReferenceRow::storeSelection(dtpVORNPageItemDataHolder& data) {
    const int32_t index = dropDown_.getSelection();
    // No selection leaves the attribute as it is, unlike index 0, which resets it to a default
    // one.
    if (index < 0) return;
    if (index == 0)
        data.attribute = dtpAttribID();
    else if (index == 1)
        data.attribute = dtpAttribID::assetContentID();
    else
        data.attribute = dtpAttribID(dropDown_.getSelectedID());
}

AssetOptionRow::AssetOptionRow() : DropDownListRow(kinVORNTFPAssetOptionWidgetID, kinVORNTFPAssetOptionLabelWidgetID) {}

int32_t AssetOptionRow::optionOf(int32_t index, bool fit) {
    // The -1 of a failed indexOf may be passed straight in and comes out as -1 again, so callers
    // need to test only the final result.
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
    // The index is tested before the table is read, so an unknown option counts as not fitting.
    return index >= 0 && kAssetSizeEntries[size_t(index)].fit == option;
}

void AssetOptionRow::loadValue(const dtpVORNPageItemDataHolder& data) {
    // An option outside the list leaves the drop-down as it was.
    if (const int32_t index = indexOf(data.getAssetSizeOption()); index >= 0) dropDown_.select(index, false);
}

void AssetOptionRow::storeSelection(dtpVORNPageItemDataHolder& data) {
    // The fit state comes from the option stored so far, so a new choice keeps it: picking index 2
    // stores 0 when 5 was set, but 6 when 9 was set.
    const int32_t option = optionOf(dropDown_.getSelection(), fitsFrameToAsset(data.getAssetSizeOption()));
    if (option >= 0) data.setAssetSizeOption(option, data.getAssetSizeValue());
}

AssetScaleRow::AssetScaleRow()
    : NumberEntryRow(kinVORNTFPAssetScaleWidgetID, kinVORNTFPAssetScaleLabelWidgetID, kinVORNTFPAssetScaleUnitWidgetID) {}

void AssetScaleRow::loadValue(const dtpVORNPageItemDataHolder& data) {
    const bool scale = isScaleOption(data.getAssetSizeOption());
    // The caption depends on the stored option, so this row must be loaded again after the option
    // changes.
    label_.setText(PMString(scale ? "0xa7b00kinVORNTPScaleKey" : "0xa7b00kinVORNTPMaxScaleKey").Translated(), false);
    const double value = data.getAssetSizeValue();
    // Both limits are included; a value outside them, such as 0, empties the field instead of
    // being shown.
    if (value >= kMinimumScale && value <= kMaximumScale)
        edit_.setValue(value, false);
    else
        edit_.clearValue();
}

bool AssetScaleRow::checkEdit(TemplateRowContext& context) {
    if (!isViewOf(edit_, context.changedView)) return true;
    const double value = edit_.getValue();
    // Covers 5 up to but not including 25: 24.9 warns, 25 does not, and 4 passes without this
    // warning.
    if (value >= kMinimumScale && value < kSmallScale) DTP_ERROR_ALERT("0xa7b00kinVORNTPScaleWarningKey", false);
    return true;
}

void AssetScaleRow::storeValue(dtpVORNPageItemDataHolder& data, IControlView* changedView) {
    // The holder keeps the value within 5 to 500 (else AS 100, AMS 0).
    if (isViewOf(edit_, changedView)) data.setAssetSizeOption(data.getAssetSizeOption(), edit_.getValue());
}

FitFrameToAssetRow::FitFrameToAssetRow() : ProductTemplateCheckBoxRow(kinVORNTFPFitFrameToAssetWidgetID) {}

bool FitFrameToAssetRow::getFlag(const dtpVORNPageItemDataHolder& data) const {
    // The check box has no field of its own; its state is read from the same option number that
    // AssetOptionRow writes.
    return AssetOptionRow::fitsFrameToAsset(data.getAssetSizeOption());
}

void FitFrameToAssetRow::setFlag(dtpVORNPageItemDataHolder& data, bool fit) const {
    // Looks up the current option's entry and takes the half asked for: 4 lies in entry 1, so
    // switching fit on gives 8 and switching it off gives 4 again. The size value is handed back
    // unchanged.
    const int32_t option = AssetOptionRow::optionOf(AssetOptionRow::indexOf(data.getAssetSizeOption()), fit);
    if (option >= 0) data.setAssetSizeOption(option, data.getAssetSizeValue());
}

AssetAlignmentRow::AssetAlignmentRow()
    : DropDownListRow(kinVORNTFPAssetAlignmentWidgetID, kinVORNTFPAssetAlignmentLabelWidgetID) {}

void AssetAlignmentRow::storeSelection(dtpVORNPageItemDataHolder& data) {
    // The test keeps the negative index of an empty selection out of the stored alignment.
    if (const int32_t index = dropDown_.getSelection(); index >= 0) data.assetAlignment = index;
}

}  // namespace VORNFTemplate
