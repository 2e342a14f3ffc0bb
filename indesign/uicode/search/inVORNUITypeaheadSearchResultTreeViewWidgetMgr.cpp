// The rows of the type-ahead search's hit list.
#include "inVORNUITypeaheadSearchResultTreeViewWidgetMgr.h"

#include "IPanelControlData.h"
#include "PlugInRegistration.h"
#include "dtpSearchState.h"
#include "inVORNObjectIconWidget.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNTextWidget.h"
#include "inVORNUISearchID.h"

// Each fill looks up the hit by row index in the shared search state, binds an icon and a text
// widget to the row's panel and sets both from that hit.
int32_t inVORNUITypeaheadSearchResultTreeViewWidgetMgr::rowView() const {
    return kinVORNUITypeaheadSearchResultRowView;
}

void inVORNUITypeaheadSearchResultTreeViewWidgetMgr::fillRow(int32_t index, IPanelControlData& row) const {
    const std::vector<dtpTypeAheadResult>& results = getSearchState()->results;
    // Tested before the cast index is used; a row outside the current hits keeps its widgets
    // untouched.
    if (index < 0 || static_cast<size_t>(index) >= results.size()) return;
    const dtpTypeAheadResult& hit = results[static_cast<size_t>(index)];
    const inVORNPanelControlDataAdaptor adaptor(&row);
    inVORNObjectIconWidget icon(kinVORNTypeaheadRowIconWidgetID);
    inVORNTextWidget text(kinVORNTypeaheadRowTextWidgetID);
    // The widget IDs are the same for every row, so both are bound to this row's panel before they
    // are set.
    icon.activate(adaptor);
    text.activate(adaptor);
    icon.setIconName(hit.getIconName());
    // A hit named Chair with the key 4711 reads "Chair(4711)".
    text.setString(hit.name + u"(" + hit.getObjectKey() + u")", false);
}

CREATE_PMINTERFACE(inVORNUITypeaheadSearchResultTreeViewWidgetMgr, kinVORNUITypeaheadSearchResultTreeViewWidgetMgrImpl);
