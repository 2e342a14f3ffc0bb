// The drop-down of the server's contexts.
#include "inVORNContextDropDownWidget.h"

#include "dtpUIDBFacade.h"

#include <algorithm>
#include <tuple>

// Fills the drop-down with the server's contexts and translates between the selected text and a
// context ID. The host list holds names only, so both directions read the context details again
// and match by name.
void inVORNContextDropDownWidget::buildList() {
    if (!isActive()) return;
    startList();
    const dtpContextID current = getUIDBFacade().getCurrentVersion().context;
    // The extra first entry stays the choice when the current context is not among those listed.
    std::u16string toSelect = extraFirstEntry();
    std::vector<dtpContextDetail> contexts = dtpUIDBInterface::getContextDetail();
    std::sort(contexts.begin(), contexts.end(), [](const dtpContextDetail& a, const dtpContextDetail& b) {
        return std::tie(a.name, a.id.id) < std::tie(b.name, b.id.id);
    });
    for (const dtpContextDetail& context : contexts) {
        addString(context.name);
        if (context.id == current) toSelect = context.name;
    }
    // Selected without a change message, so filling the list does not look like a user's choice.
    select(toSelect, false);
}

dtpContextID inVORNContextDropDownWidget::getSelectedContextID() const {
    return selectedIDOf(dtpUIDBInterface::getContextDetail());
}

void inVORNContextDropDownWidget::selectContext(const dtpContextID& context, bool notify) {
    for (const dtpContextDetail& detail : dtpUIDBInterface::getContextDetail())
        if (detail.id == context) return select(detail.name, notify);
    deselect(notify);
}
