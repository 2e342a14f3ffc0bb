#pragma once
// The rows of the plug-in's option forms: a label left of each field, a check box labelling itself,
// the rows stacked at a fixed step and the buttons right of the fields.

#include "ViewResources.h"

#include <vector>

namespace inVORNUIFormRows {

// Columns of a row: the label, then the field; the buttons right of the fields.
constexpr double kLabelLeft = 10, kLabelRight = 150, kFieldLeft = 155, kFieldRight = 400;
constexpr double kButtonLeft = 415, kWidth = 505;
// Rows are drawn where they would stand with every row shown; the controller moves the shown ones.
constexpr double kRowHeight = 22, kRowStep = 27, kFirstRow = 5;

// One option: its field, the label beside it and the label's string key; a check box has no label
// widget and shows the key itself. A drop-down starts with nothing chosen among its entries.
struct Row {
    WidgetKind kind;
    WidgetID field, label;
    const char* key;
    std::vector<const char*> entries{};
};

// The row's label and field at top, the field ending at fieldRight, added to the form's panel.
void addRow(WidgetSpec& form, const Row& row, double top, double fieldRight = kFieldRight);

}  // namespace inVORNUIFormRows
