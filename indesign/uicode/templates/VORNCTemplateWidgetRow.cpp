// The content rows' base: activation, observers, view states and the request's tag kind.
#include "VORNCTemplateWidgetRow.h"

#include "dtpLog.h"
#include "dtpPlaceData.h"

namespace VORNCTemplate {

// Passes activation, observers and view states on to the shared widgets member, so a derived row
// mainly supplies how its value is loaded and stored. adaptToState ties the steps together: the
// request's tag kind decides between hiding the row and loading it before it becomes editable.
void WidgetRow::activate(const inVORNPanelControlDataAdaptor& adaptor) {
    widgets.activate(adaptor, VORNTemplate::RowWidgets::Scope::kAll);
}

void WidgetRow::attachObservers(const inVORNPanelControlDataAdaptor& adaptor) {
    widgets.attachObservers(adaptor, VORNTemplate::RowWidgets::Scope::kAll);
}

void WidgetRow::detachObservers(const inVORNPanelControlDataAdaptor& adaptor) {
    widgets.detachObservers(adaptor);
}

bool WidgetRow::setViewState(int32_t state) {
    std::vector<WidgetID> unreachable;
    const bool shown = widgets.setViewState(state, &unreachable);
    for (WidgetID id : unreachable) DTP_LOG(dtpLog::kError, "Should be active... %d\n", static_cast<int32_t>(id.Get()));
    return shown;
}

bool WidgetRow::adaptToState(const dtpPlaceData& request) {
    // Returns before loadValue, so a row that does not apply is hidden without its value being
    // refreshed.
    if (!isApplicable(request.structureRefKind)) return setViewState(VORNTemplate::kHidden);
    loadValue(request);
    return setViewState(VORNTemplate::kEditable);
}

bool WidgetRow::concerns(const IControlView* changed) const {
    return !changed || widgets.isValueView(changed);
}

}  // namespace VORNCTemplate
