// The text tag options dialog as a view resource.
#include "inVORNUITextTagOptionsDialogViews.h"

#include "UIIDs.h"
#include "inVORNUIDialogViews.h"
#include "inVORNUIFormRows.h"
#include "inVORNUITemplatesID.h"

namespace inVORNUITextTagOptionsDialogViews {

// Builds the dialog's widget tree from a table, one entry per option, with a running top that
// places the rows one below another. The root starts with a provisional height, which the final
// top replaces once all rows are in. The buttons are added last, and the finished tree is returned
// together with the view's ID.
ViewResource dialog() {
    using namespace inVORNUIFormRows;
    // The bottom of 300 holds only until the rows are placed; width and left edge stay as given
    // here.
    WidgetSpec root{.kind = WidgetKind::kPanel, .id = kinVORNTTOBodyWidgetID, .frame = {0, 0, kWidth, 300},
                    .label = "0xa7b00kinVORNTTODialogTitleKey", .cls = kinVORNUITextTagOptionsDialogBoss};
    double top = kFirstRow;
    // Each entry gives the field's kind, its widget ID, its label's widget ID and the string key.
    // The check box has no label widget of its own, hence kInvalidWidgetID in that place. The
    // order of the entries is the order on screen.
    const Row rows[] = {
        {WidgetKind::kNumberEdit, kinVORNTTODeleteBeforeWidgetID, kinVORNTTODeleteBeforeLabelWidgetID,
         "0xa7b00kinVORNTTODeleteBeforeKey"},
        {WidgetKind::kNumberEdit, kinVORNTTODeleteAfterWidgetID, kinVORNTTODeleteAfterLabelWidgetID,
         "0xa7b00kinVORNTTODeleteAfterKey"},
        {WidgetKind::kTextEdit, kinVORNTTODefaultTextWidgetID, kinVORNTTODefaultTextLabelWidgetID,
         "0xa7b00kinVORNTTODefaultTextKey"},
        {WidgetKind::kTextEdit, kinVORNTTORepeatSeparatorWidgetID, kinVORNTTORepeatSeparatorLabelWidgetID,
         "0xa7b00kinVORNTTORepeatSeparatorKey"},
        {WidgetKind::kCheckBox, kinVORNTTOConditionWidgetID, kInvalidWidgetID, "0xa7b00kinVORNTTORequireAllKey"},
        {WidgetKind::kDropDown, kinVORNTTOFirstLineStyleWidgetID, kinVORNTTOFirstLineStyleLabelWidgetID,
         "0xa7b00kinVORNTTOFirstLineStyleKey"},
        {WidgetKind::kDropDown, kinVORNTTOOddLineStyleWidgetID, kinVORNTTOOddLineStyleLabelWidgetID,
         "0xa7b00kinVORNTTOOddLineStyleKey"},
        {WidgetKind::kDropDown, kinVORNTTOEvenLineStyleWidgetID, kinVORNTTOEvenLineStyleLabelWidgetID,
         "0xa7b00kinVORNTTOEvenLineStyleKey"},
        {WidgetKind::kDropDown, kinVORNTTOLastOddLineStyleWidgetID, kinVORNTTOLastOddLineStyleLabelWidgetID,
         "0xa7b00kinVORNTTOLastOddLineStyleKey"},
        {WidgetKind::kDropDown, kinVORNTTOLastEvenLineStyleWidgetID, kinVORNTTOLastEvenLineStyleLabelWidgetID,
         "0xa7b00kinVORNTTOLastEvenLineStyleKey"},
        {WidgetKind::kDropDown, kinVORNTTONodeFilterWidgetID, kinVORNTTONodeFilterLabelWidgetID,
         "0xa7b00kinVORNTTONodeFilterKey"},
    };
    for (const Row& row : rows) {
        addRow(root, row, top);
        top += kRowStep;
    }
    // After the loop top lies one kRowStep below the last row's top: with the 11 rows above that
    // is kFirstRow + 11 * kRowStep. A row added to the table makes the dialog taller without a
    // change here.
    root.frame.bottom = top;
    inVORNUIDialogViews::addButtons(root, kButtonLeft);
    return {kinVORNUITextTagOptionsDialogView, root};
}

}  // namespace inVORNUITextTagOptionsDialogViews
