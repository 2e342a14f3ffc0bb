// The split frame row.
#include "VORNFTemplateSplitFrameRow.h"

#include "inVORNUITemplatesID.h"

namespace VORNFTemplate {

// Binds one drop-down to the record's text frame split setting, the mirror image of the split
// between objects row.
SplitFrameRow::SplitFrameRow() : DropDownListRow(kinVORNTFPSplitFrameWidgetID, kinVORNTFPSplitFrameLabelWidgetID) {}

bool SplitFrameRow::isEditable(TemplateRowContext& context) const {
    return !context.suite->isInsideGroup() && context.suite->canApplyinVORNTemplateTextFrameData();
}

void SplitFrameRow::loadValue(const dtpVORNPageItemDataHolder& data) { dropDown_.select(data.getCanSplitFrame(), false); }

void SplitFrameRow::storeSelection(dtpVORNPageItemDataHolder& data) {
    // Hidden counts as 0, so a stale selection can't reach the record.
    data.setCanSplitFrame(dropDown_.isVisible() ? dropDown_.getSelection() : 0);
    // The getter is read while CS still has its old value; clearing CS first could change what is
    // written back here.
    data.setCanSplitObject(data.getCanSplitObject());
    data.setCanSplit(0);
}

}  // namespace VORNFTemplate
