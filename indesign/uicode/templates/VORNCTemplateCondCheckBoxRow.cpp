// The content row of a condition tag's flag.
#include "VORNCTemplateCondCheckBoxRow.h"

#include "dtpPlaceData.h"

namespace VORNCTemplate {

// Shows the request's conditionRA flag in a check box and writes it back when a change concerns
// this row.
CondCheckBoxRow::CondCheckBoxRow(WidgetID box) : box_(box) {
    widgets.bind(box_);
}

void CondCheckBoxRow::loadValue(const dtpPlaceData& request) {
    box_.setChecked(request.conditionRA, false);
}

bool CondCheckBoxRow::setViewState(int32_t state) {
    // Disabling also clears the tick, so an inactive row doesn't show an old choice; other states
    // keep it.
    if (state == VORNTemplate::kDisabled) box_.setChecked(false, false);
    return WidgetRow::setViewState(state);
}

void CondCheckBoxRow::storeValue(dtpPlaceData& request, const IControlView* changed) {
    // A hidden box stores false even while it is ticked, so a choice the user can't see has no
    // effect.
    if (concerns(changed)) request.conditionRA = box_.isVisible() && box_.isChecked();
}

}  // namespace VORNCTemplate
