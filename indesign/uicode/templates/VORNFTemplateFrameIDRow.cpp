// The frame ID row.
#include "VORNFTemplateFrameIDRow.h"

#include "dtpLog.h"
#include "inVORNUITemplatesID.h"

namespace VORNFTemplate {

// Checks an edited frame ID with the suite before it is kept. storeValue does not repeat the
// check, so checkEdit has to come first and its false result has to stop the store.
FrameIDRow::FrameIDRow() : TextEntryRow(kinVORNTFPFrameIDWidgetID, kinVORNTFPFrameIDLabelWidgetID) {}

bool FrameIDRow::checkEdit(TemplateRowContext& context) {
    if (!isViewOf(text_, context.changedView) || !context.suite) return true;
    if (context.suite->canSetFrameIDTo(text_.getString())) return true;
    DTP_ERROR_ALERT("0xa7b00kinVORNTPFrameIDInUseKey", false);
    text_.setString(context.pageItemData.frameID, false);
    return false;
}

void FrameIDRow::storeValue(dtpVORNPageItemDataHolder& data, IControlView* changedView) {
    // A disabled entry stores an empty ID, whatever text it shows.
    if (isViewOf(text_, changedView)) data.frameID = text_.isEnabled() ? text_.getString() : std::u16string();
}

}  // namespace VORNFTemplate
