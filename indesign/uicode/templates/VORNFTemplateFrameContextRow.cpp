// The frame context row.
#include "VORNFTemplateFrameContextRow.h"

#include "inVORNUITemplatesID.h"

namespace VORNFTemplate {

// Pairs a context drop-down, which has a blank entry text, with its label and maps the selection
// to the frame's context.
FrameContextRow::FrameContextRow()
    : contexts_(kinVORNTFPContextWidgetID, u" "), label_(kinVORNTFPContextLabelWidgetID) {
    setWidgets(contexts_, &label_);
}

void FrameContextRow::loadValue(const dtpVORNPageItemDataHolder& data) { contexts_.selectContext(data.context, false); }

// Stores only when this drop-down was the view that changed.
void FrameContextRow::storeValue(dtpVORNPageItemDataHolder& data, IControlView* changedView) {
    if (isViewOf(contexts_, changedView)) data.setContextID(contexts_.getSelectedContextID());
}

}  // namespace VORNFTemplate
