// The wrapper of a numeric edit box.
#include "inVORNNumberEditWidget.h"

#include "CAlert.h"
#include "IControlView.h"
#include "PMString.h"

#include <cmath>
#include <limits>

namespace {

// Wraps a numeric edit box through its text value data, held from activate to deactivate.
// wholeNumber tells whether a value fits 32 bits, and refuseWholeValue answers one that does not,
// with this string key for its warning.
constexpr char kWholeNumberRangeKey[] = "0xa7b00kinVORNUIWholeNumberRangeKey";

}  // namespace

void inVORNNumberEditWidget::activate(const inVORNPanelControlDataAdaptor& adaptor) {
    inVORNWidget::activate(adaptor);
    takeControlData(tv, IID_ITEXTVALUE, "tv");
}

void inVORNNumberEditWidget::deactivate() {
    inVORNWidget::deactivate();
    tv.reset();
}

double inVORNNumberEditWidget::getValue() const {
    return isActive() && tv ? tv->GetTextAsValue() : 0;
}

void inVORNNumberEditWidget::setValue(double value, bool notify) {
    // A blank box is always written, even if its value reads as equal, so setting 0 replaces the
    // blank with a visible 0.
    if (!isActive() || !tv || (!tv->IsBlank() && tv->GetTextAsValue() == value)) return;
    tv->SetTextFromValue(value, true, notify);
}

void inVORNNumberEditWidget::clearValue() {
    if (isActive() && tv) tv->SetBlank();
}

std::optional<int32_t> inVORNNumberEditWidget::wholeNumber(double value) {
    // NaN would pass both range comparisons below, as each is false for it.
    if (!std::isfinite(value)) return std::nullopt;
    const double whole = std::trunc(value);
    // Tested after truncation and before the cast, which is undefined out of range: 2147483647.9
    // gives 2147483647, while 2147483648 gives none.
    if (whole < std::numeric_limits<int32_t>::min() || whole > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(whole);
}

void inVORNNumberEditWidget::markRefused(bool refused) {
    if (IControlView* view = getControlView(); view && view->GetHighlight() != refused) view->SetHighlight(refused);
}

void inVORNNumberEditWidget::refuseWholeValue(int32_t kept) {
    // The kept value goes back without a change message, so observers do not take it for new
    // input.
    setValue(kept, false);
    markRefused(true);
    CAlert::WarningAlert(PMString(kWholeNumberRangeKey));
}
