// The rows of the search results list.
#include "inVORNUISRTreeViewWidgetMgr.h"

#include "IPanelControlData.h"
#include "PlugInRegistration.h"
#include "dtpSearchState.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNTextWidget.h"
#include "inVORNUISearchID.h"

// Names the row view and writes a result's text into it. The base class calls fillRow with the
// row's position under the root, which serves unchanged as the index into the search state.
int32_t inVORNUISRTreeViewWidgetMgr::rowView() const { return kinVORNSearchResultRowView; }

void inVORNUISRTreeViewWidgetMgr::fillRow(int32_t index, IPanelControlData& row) const {
    inVORNTextWidget text(kinVORNSearchResultTextWidgetID);
    text.activate(inVORNPanelControlDataAdaptor(&row));
    text.setString(getSearchState()->searchResultText(index), false);
}

CREATE_PMINTERFACE(inVORNUISRTreeViewWidgetMgr, kinVORNUISRTreeViewWidgetMgrImpl);
