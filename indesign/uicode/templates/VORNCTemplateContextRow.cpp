// The content row of the request's context.
#include "VORNCTemplateContextRow.h"

#include "dtpPlaceData.h"

namespace VORNCTemplate {

// Loading selects the request's context ID in the drop-down, and storing reads the selection back
// only when the change concerns this row, so another widget's change leaves the ID alone.
ContextRow::ContextRow(WidgetID dropDown, WidgetID label) : contexts_(dropDown, u" "), label_(label) {
    widgets.bind(contexts_, &label_);
}

void ContextRow::loadValue(const dtpPlaceData& request) { contexts_.selectContext(request.contextID, false); }

void ContextRow::storeValue(dtpPlaceData& request, const IControlView* changed) {
    if (concerns(changed)) request.contextID = contexts_.getSelectedContextID();
}

}  // namespace VORNCTemplate
