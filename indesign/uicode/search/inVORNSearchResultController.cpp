// The search results dialog's controller.
#include "inVORNSearchResultController.h"

#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "dtpSearchResultLimit.h"
#include "dtpSearchState.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNRecordAccess.h"
#include "inVORNTextWidget.h"
#include "inVORNTreeViewWidget.h"
#include "inVORNUISearchID.h"
#include "inVORNUIIntNodeID.h"

// Connects the results dialog with the shared search state: opening it rebuilds the list and
// writes the count into the status line, and applying it stores the index of the selected row. The
// rows themselves are not passed here, since the list's own classes read them from the same state.
std::u16string inVORNSearchResultController::statusText(std::u16string text, int32_t count) {
    static constexpr std::u16string_view kMarker = u"%%N%%";
    // A text that is too short and one without the marker both end as npos, so one test covers
    // them. With a count of 7, "%%N%% objects found" becomes "7 objects found".
    const size_t at = text.size() > 4 ? text.find(kMarker) : std::u16string::npos;
    if (at != std::u16string::npos) text.replace(at, kMarker.size(), searchResultCountText(count));
    return text;
}

void inVORNSearchResultController::InitializeDialogFields(IActiveContext*) {
    const int32_t count = getSearchState()->searchResultCount();
    DialogControllerIPanelControlDataAdaptor adaptor(this);
    inVORNTreeViewWidget list(kinVORNSearchResultListWidgetID);
    inVORNTextWidget status(kinVORNSearchResultStatusWidgetID);
    list.activate(adaptor);
    status.activate(adaptor);
    list.changeRoot(true);
    status.setString(
        statusText(inVORNRecordAccess::translateStringKey("0xa7b00kinVORNUISearchResultStatusKey"), count), false);
}

void inVORNSearchResultController::ApplyDialogFields(IActiveContext*, const WidgetID&) {
    DialogControllerIPanelControlDataAdaptor adaptor(this);
    inVORNTreeViewWidget list(kinVORNSearchResultListWidgetID);
    list.activate(adaptor);
    NodeIDList selected;
    list.getSelectedNodes(selected);
    // With no row or several rows selected, the state keeps the choice it had.
    if (selected.size() != 1) return;
    inVORNUIIntNodePtr nodeID(selected.front());
    if (!DTP_ASSERT(nodeID)) return;
    // A path of length one is a direct child of the root, and its number is the entry's index.
    if (nodeID->getPath().size() == 1) getSearchState()->setSelectedSearchResult(nodeID->getPath()[0]);
}

CREATE_PMINTERFACE(inVORNSearchResultController, kinVORNSearchResultControllerImpl);
