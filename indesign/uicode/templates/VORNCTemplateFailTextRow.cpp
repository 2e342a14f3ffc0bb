// The content row of the default text.
#include "VORNCTemplateFailTextRow.h"

#include "dtpPlaceData.h"

namespace VORNCTemplate {

// Ties the shared text row to the default text and switches it by the delete counts: with
// deleteBefore 2 it returns disabled before loading, with both at 0 it loads, then allows editing.
FailTextRow::FailTextRow(WidgetID text, WidgetID label) : TextEntryRow(text, label, &dtpPlaceData::defaultText) {}

bool FailTextRow::adaptToState(const dtpPlaceData& request) {
    if (request.deleteBefore > 0 || request.deleteAfter > 0) return setViewState(VORNTemplate::kDisabled);
    loadValue(request);
    return setViewState(VORNTemplate::kEditable);
}

}  // namespace VORNCTemplate
