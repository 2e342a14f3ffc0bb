// The text tag options dialog as a view resource.
#include "inVORNUITextTagOptionsDialogViews.h"

#include "UIIDs.h"
#include "inVORNUIDialogViews.h"
#include "inVORNUIID.h"

namespace inVORNUITextTagOptionsDialogViews {

namespace {

// Columns of a row: the label, then the field; the buttons right of the fields.
constexpr double kLabelLeft = 10, kLabelRight = 150, kFieldLeft = 155, kFieldRight = 400;
constexpr double kButtonLeft = 415, kWidth = 505;
// Rows are drawn where they would stand with every row shown; the controller moves the shown ones.
constexpr double kRowHeight = 22, kRowStep = 27, kFirstRow = 5;

}  // namespace

ViewResource dialog() {
    WidgetSpec root{.kind = WidgetKind::kPanel, .id = kinVORNTTOBodyWidgetID, .frame = {0, 0, kWidth, 300},
                    .label = "0xa7b00kinVORNTTODialogTitleKey", .cls = kinVORNUITextTagOptionsDialogBoss};
    double top = kFirstRow;
    const struct {
        WidgetKind kind;
        WidgetID field, label;
        const char* key;
    } rows[] = {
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
    for (const auto& row : rows) {
        // A check box carries its own label.
        const bool labelled = row.label.IsValid();
        if (labelled)
            root.children.push_back({.kind = WidgetKind::kStaticText, .id = row.label,
                                     .frame = {kLabelLeft, top, kLabelRight, top + kRowHeight}, .label = row.key});
        WidgetSpec value{.kind = row.kind, .id = row.field,
                         .frame = {labelled ? kFieldLeft : kLabelLeft, top, kFieldRight, top + kRowHeight}};
        if (!labelled) value.label = row.key;
        if (row.kind == WidgetKind::kDropDown) value.value = -1;
        root.children.push_back(std::move(value));
        top += kRowStep;
    }
    root.frame.bottom = top;
    inVORNUIDialogViews::addButtons(root, kButtonLeft);
    return {kinVORNUITextTagOptionsDialogView, root};
}

}  // namespace inVORNUITextTagOptionsDialogViews
