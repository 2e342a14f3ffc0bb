// The rows of the option forms: a label and a field, or a check box that labels itself.
#include "inVORNUIFormRows.h"

namespace inVORNUIFormRows {

void addRow(WidgetSpec& form, const Row& row, double top, double fieldRight) {
    const bool labelled = row.label.IsValid();
    if (labelled)
        form.children.push_back({.kind = WidgetKind::kStaticText, .id = row.label,
                                 .frame = {kLabelLeft, top, kLabelRight, top + kRowHeight}, .label = row.key});
    WidgetSpec value{.kind = row.kind, .id = row.field,
                     .frame = {labelled ? kFieldLeft : kLabelLeft, top, fieldRight, top + kRowHeight}};
    if (!labelled) value.label = row.key;
    if (row.kind == WidgetKind::kDropDown) {
        value.value = -1;
        value.entries = row.entries;
    }
    form.children.push_back(std::move(value));
}

}  // namespace inVORNUIFormRows
