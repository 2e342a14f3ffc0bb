// The convert-to-links dialog as a view resource.
#include "inVORNUIConvertToVORNLinksDialogViews.h"

#include "UIIDs.h"
#include "inVORNUIFormRows.h"
#include "inVORNUIConvertID.h"
#include "inVORNUITemplatesID.h"

namespace inVORNUIConvertToVORNLinksDialogViews {

// Builds the widget tree of the dialog from one table of rows. Each row is added at a running top
// position, two of them get an extra widget in space taken from their field, and the final
// position becomes the panel's height. OK and Cancel are added after the rows, in a column of
// their own. The result holds the rows of both modes together; choosing which ones show is left to
// the controller.
ViewResource dialog() {
    using namespace inVORNUIFormRows;
    // The bottom of 300 is provisional: it is overwritten once the rows have been placed.
    WidgetSpec root{.kind = WidgetKind::kPanel, .id = WidgetID(), .frame = {0, 0, kWidth, 300},
                    .label = "0xa7b00kinVORNUIConvertToVORNTagsKey", .cls = kinVORNUIConvertToVORNLinksDialogBoss};
    double top = kFirstRow;
    // Table order is the order from top to bottom. An entry holds the kind, the field's ID, the
    // label's ID, the text key and the choices of a drop-down. Check boxes pass kInvalidWidgetID
    // as they have no separate label, and the colour drop-down gets no choices from this table.
    const Row rows[] = {
        {WidgetKind::kDropDown, kinVORNC2SLColourWidgetID, kinVORNC2SLColourLabelWidgetID,
         "0xa7b00kinVORNC2SLColourKey", {}},
        {WidgetKind::kNumberEdit, kinVORNTTODeleteBeforeWidgetID, kinVORNTTODeleteBeforeLabelWidgetID,
         "0xa7b00kinVORNTTODeleteBeforeKey", {}},
        {WidgetKind::kNumberEdit, kinVORNTTODeleteAfterWidgetID, kinVORNTTODeleteAfterLabelWidgetID,
         "0xa7b00kinVORNTTODeleteAfterKey", {}},
        {WidgetKind::kTextEdit, kinVORNTTODefaultTextWidgetID, kinVORNTTODefaultTextLabelWidgetID,
         "0xa7b00kinVORNTTODefaultTextKey", {}},
        {WidgetKind::kTextEdit, kinVORNTPTransformationWidgetID, kinVORNTPTransformationLabelWidgetID,
         "0xa7b00kinVORNC2SLTransformationKey", {}},
        {WidgetKind::kTextEdit, kinVORNTTORepeatSeparatorWidgetID, kinVORNTTORepeatSeparatorLabelWidgetID,
         "0xa7b00kinVORNTTORepeatSeparatorKey", {}},
        {WidgetKind::kCheckBox, kinVORNTFPDeleteNoContentWidgetID, kInvalidWidgetID, "0xa7b00kinVORNTPDeleteNoContentKey",
         {}},
        {WidgetKind::kCheckBox, kinVORNTFPKeepWithNextWidgetID, kInvalidWidgetID, "0xa7b00kinVORNTPKeepWithNextKey", {}},
        {WidgetKind::kCheckBox, kinVORNTFPFitHeightWidgetID, kInvalidWidgetID, "0xa7b00kinVORNTPFitHeightKey", {}},
        {WidgetKind::kCheckBox, kinVORNTFPAlignMountBottomWidgetID, kInvalidWidgetID,
         "0xa7b00kinVORNTPAlignMountBottomKey", {}},
        {WidgetKind::kCheckBox, kinVORNTFPRightToLeftWidgetID, kInvalidWidgetID, "0xa7b00kinVORNTPRightToLeftKey", {}},
        {WidgetKind::kDropDown, kinVORNTFPSplitFrameWidgetID, kinVORNTFPSplitFrameLabelWidgetID,
         "0xa7b00kinVORNTPSplitFrameLabelKey",
         {"0xa7b00kinVORNTPSplitNeverKey", "0xa7b00kinVORNTPSplitAlwaysKey", "0xa7b00kinVORNTPSplitUnlessForbiddenKey"}},
        {WidgetKind::kDropDown, kinVORNTFPAssetOptionWidgetID, kinVORNTFPAssetOptionLabelWidgetID,
         "0xa7b00kinVORNTPAssetOptionLabelKey",
         {"0xa7b00kinVORNTPAssetScaleOptionKey", "0xa7b00kinVORNTPAssetFitProportionallyKey",
          "0xa7b00kinVORNTPAssetFitWidthKey", "0xa7b00kinVORNTPAssetFitHeightKey"}},
        {WidgetKind::kNumberEdit, kinVORNTFPAssetScaleWidgetID, kinVORNTFPAssetScaleLabelWidgetID,
         "0xa7b00kinVORNTPScaleKey", {}},
        {WidgetKind::kCheckBox, kinVORNTFPFitFrameToAssetWidgetID, kInvalidWidgetID, "0xa7b00kinVORNTPFitFrameToAssetKey",
         {}},
        {WidgetKind::kDropDown, kinVORNTFPAssetAlignmentWidgetID, kinVORNTFPAssetAlignmentLabelWidgetID,
         "0xa7b00kinVORNTPAssetAlignmentLabelKey",
         {"0xa7b00kinVORNTPAlignNoneKey", "0xa7b00kinVORNTPAlignCentreKey", "0xa7b00kinVORNTPAlignRightKey"}},
        {WidgetKind::kCheckBox, kinVORNTFPTileAcrossWidgetID, kInvalidWidgetID, "0xa7b00kinVORNTPTileAcrossKey", {}},
        {WidgetKind::kNumberEdit, kinVORNTFPMaxDistanceWidgetID, kinVORNTFPMaxDistanceLabelWidgetID,
         "0xa7b00kinVORNTPMaxDistanceLabelKey", {}},
    };
    for (const Row& row : rows) {
        // Reset for each row, so that the narrowing for one field does not carry over to the next.
        double right = kFieldRight;
        // The transformation field leaves room for its chooser button, the scale for its unit.
        if (row.field == kinVORNTPTransformationWidgetID || row.field == kinVORNTFPAssetScaleWidgetID) right -= 45;
        // The shortened right edge has to be known before the field is made, or the field would
        // lie under the widget added beside it.
        addRow(root, row, top, right);
        // The button starts 5 past the shortened field and ends at kFieldRight, so of the 45 taken
        // off the field 5 are the gap and 40 are the button's width.
        if (row.field == kinVORNTPTransformationWidgetID)
            root.children.push_back({.kind = WidgetKind::kButton, .id = kinVORNTPTransformationChooserWidgetID,
                                     .frame = {right + 5, top, kFieldRight, top + kRowHeight}, .label = "..."});
        // The percent sign takes the same 40 wide place beside the scale field. It is a static
        // text with its own ID, so code that hides or moves the scale row has to handle it as
        // well.
        if (row.field == kinVORNTFPAssetScaleWidgetID)
            root.children.push_back({.kind = WidgetKind::kStaticText, .id = kinVORNTFPAssetScaleUnitWidgetID,
                                     .frame = {right + 5, top, kFieldRight, top + kRowHeight},
                                     .label = "0xa7b00kinVORNTPPercentKey"});
        // Each entry takes one step whatever its kind, so the row at index 2 starts at kFirstRow +
        // 2 * kRowStep.
        top += kRowStep;
    }
    // After the 18 entries top is kFirstRow + 18 * kRowStep, the height that has room for all rows
    // at once. A row added to the table makes the panel taller by itself.
    root.frame.bottom = top;
    // Close together at the top: object mode's dialog is only one row high.
    root.children.push_back({.kind = WidgetKind::kButton, .id = kOKButtonWidgetID,
                             .frame = {kButtonLeft, kFirstRow, kButtonLeft + 80, kFirstRow + kRowHeight}, .label = "OK"});
    root.children.push_back({.kind = WidgetKind::kButton, .id = kCancelButtonWidgetID,
                             .frame = {kButtonLeft, kFirstRow + kRowStep, kButtonLeft + 80, kFirstRow + kRowStep + kRowHeight},
                             .label = "Cancel"});
    return {kinVORNUIConvertToVORNLinksDialogView, root};
}

}  // namespace inVORNUIConvertToVORNLinksDialogViews
