// The content row of a whole-number field.
#include "VORNCTemplatePlaceDataNumberEntryRow.h"

#include "dtpPlaceData.h"

#include <cmath>
#include <limits>

namespace VORNCTemplate {

PlaceDataNumberEntryRow::PlaceDataNumberEntryRow(WidgetID number, WidgetID label, Field field)
    : number_(number), label_(label), field_(field) {
    widgets.bind(number_, &label_);
}

void PlaceDataNumberEntryRow::loadValue(const dtpPlaceData& request) {
    number_.setValue(request.*field_, false);
}

bool PlaceDataNumberEntryRow::adaptToState(const dtpPlaceData& request) {
    if (!isApplicable(request.structureRefKind)) return setViewState(VORNTemplate::kHidden);
    if (!request.defaultText.empty()) return setViewState(VORNTemplate::kDisabled);
    loadValue(request);
    return setViewState(VORNTemplate::kEditable);
}

void PlaceDataNumberEntryRow::storeValue(dtpPlaceData& request, const IControlView* changed) {
    if (concerns(changed)) request.*field_ = toField(number_.getValue());
}

int32_t PlaceDataNumberEntryRow::toField(double number) {
    // A plain conversion of a value outside the range is undefined; the user typed it, so it is
    // held at the nearest bound instead.
    if (std::isnan(number)) return 0;
    const double whole = std::trunc(number);
    if (whole <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    if (whole >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(whole);
}

}  // namespace VORNCTemplate
