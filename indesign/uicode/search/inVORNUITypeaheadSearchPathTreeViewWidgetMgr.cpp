// The rows of the type-ahead search's path list.
#include "inVORNUITypeaheadSearchPathTreeViewWidgetMgr.h"

#include "IPanelControlData.h"
#include "PlugInRegistration.h"
#include "dtpSearchState.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNTextWidget.h"
#include "inVORNUISearchID.h"

// A row's text is looked up by index in the search state's paths at the moment the row is filled,
// so it shows what the state holds then.
int32_t inVORNUITypeaheadSearchPathTreeViewWidgetMgr::rowView() const { return kinVORNUITypeaheadSearchPathRowView; }

void inVORNUITypeaheadSearchPathTreeViewWidgetMgr::fillRow(int32_t index, IPanelControlData& row) const {
    const std::vector<dtpSearchState::Path>& paths = getSearchState()->paths;
    // A row whose index no longer fits the paths is left as it is.
    if (index < 0 || static_cast<size_t>(index) >= paths.size()) return;
    const dtpSearchState::Path& path = paths[static_cast<size_t>(index)];
    // The hit itself, last, is left out.
    std::u16string shown;
    // Written as i + 1 < size() because size() - 1 would wrap on an empty path. Names A, B, C give
    // "A/B"; a path of one name gives an empty text.
    for (size_t i = 0; i + 1 < path.size(); ++i) shown += (i ? u"/" : u"") + path[i].name;
    inVORNTextWidget text(kinVORNTypeaheadRowTextWidgetID);
    text.activate(inVORNPanelControlDataAdaptor(&row));
    text.setString(shown, false);
}

CREATE_PMINTERFACE(inVORNUITypeaheadSearchPathTreeViewWidgetMgr, kinVORNUITypeaheadSearchPathTreeViewWidgetMgrImpl);
