// The split between objects row.
#include "VORNFTemplateSplitBetweenObjectsRow.h"

#include "inVORNUITemplatesID.h"

namespace VORNFTemplate {

// Binds one drop-down to the record's split-between-objects setting through the base row, which
// calls the store only for a change in this drop-down.
SplitBetweenObjectsRow::SplitBetweenObjectsRow()
    : DropDownListRow(kinVORNTFPSplitObjectsWidgetID, kinVORNTFPSplitObjectsLabelWidgetID) {}

// Both conditions must hold: a mount inside a group stays disabled even when it has a source
// reference.
bool SplitBetweenObjectsRow::isEditable(TemplateRowContext& context) const {
    return !context.suite->isInsideGroup() && !context.pageItemData.attribute.sourceRef.id.empty();
}

void SplitBetweenObjectsRow::loadValue(const dtpVORNPageItemDataHolder& data) {
    dropDown_.select(data.getCanSplitObject(), false);
}

void SplitBetweenObjectsRow::storeSelection(dtpVORNPageItemDataHolder& data) {
    // A hidden drop-down stores 0, whatever it still has selected.
    data.setCanSplitObject(dropDown_.isVisible() ? dropDown_.getSelection() : 0);
    // Written back from its getter before CS is cleared, so the frame setting is stored as it
    // reads at this point.
    data.setCanSplitFrame(data.getCanSplitFrame());
    data.setCanSplit(0);
}

}  // namespace VORNFTemplate
