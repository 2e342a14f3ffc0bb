// The content row of a whole-number field.
#include "VORNCTemplatePlaceDataNumberEntryRow.h"

#include "dtpPlaceData.h"

#include <optional>

namespace VORNCTemplate {

// Edits one int32_t member of the request, picked by a member pointer, so the same code can serve
// each delete count. Loading copies the member into the number box, and storing goes through
// storeWholeValue, which may refuse the entry.
PlaceDataNumberEntryRow::PlaceDataNumberEntryRow(WidgetID number, WidgetID label, Field field)
    : number_(number), label_(label), field_(field) {
    widgets.bind(number_, &label_);
}

void PlaceDataNumberEntryRow::loadValue(const dtpPlaceData& request) {
    number_.setValue(request.*field_, false);
}

bool PlaceDataNumberEntryRow::adaptToState(const dtpPlaceData& request) {
    if (!isApplicable(request.structureRefKind)) return setViewState(VORNTemplate::kHidden);
    // Tested before loadValue, so a request with a default text does not put its count into the
    // box.
    if (!request.defaultText.empty()) return setViewState(VORNTemplate::kDisabled);
    loadValue(request);
    return setViewState(VORNTemplate::kEditable);
}

void PlaceDataNumberEntryRow::storeValue(dtpPlaceData& request, const IControlView* changed) {
    if (concerns(changed)) storeWholeValue(number_, request.*field_);
}

void PlaceDataNumberEntryRow::storeWholeValue(inVORNNumberEditWidget& number, int32_t& field) {
    if (const std::optional<int32_t> whole = number.getWholeValue()) {
        field = *whole;
        // A good value lifts the mark that an earlier refused entry may have left on the box.
        number.markRefused(false);
    } else {
        number.refuseWholeValue(field);
    }
}

}  // namespace VORNCTemplate
