// The resources of the type-ahead search and the search results dialogs.
#include "inVORNUIResourcePart.h"

#include "ActionIDs.h"
#include "DocumentIDs.h"
#include "DragDropIDs.h"
#include "HostIDs.h"
#include "IinVORNUIServices.h"
#include "inVORNUISearchID.h"
#include "inVORNUISearchViews.h"
#include "SelectionIDs.h"
#include "TreeViewIDs.h"
#include "UIIDs.h"

namespace {

PlugInResources searchResources() {
    return {
        // Classes.
        {
            // The search results and type-ahead search dialogs and their lists.
            {kinVORNSearchResultDialogBoss, {{IID_IDIALOGCONTROLLER, kinVORNSearchResultControllerImpl}},
             kDialogPanelBoss},
            {kinVORNSearchResultTreeWidgetBoss,
             {{IID_ITREEVIEWHIERARCHYADAPTER, kinVORNUISRTreeViewHierarchyAdaptorImpl},
              {IID_ITREEVIEWWIDGETMGR, kinVORNUISRTreeViewWidgetMgrImpl}},
             kTreeViewWidgetBoss},
            {kinVORNUITypeaheadSearchDialogBoss,
             {{IID_IDIALOGCONTROLLER, kinVORNUITypeaheadSearchDialogControllerImpl},
              {IID_IOBSERVER, kinVORNUITypeaheadSearchDialogObserverImpl},
              {IID_ICONTROLVIEW, kinVORNUITypeaheadSearchDialogControlViewImpl}},
             kDialogPanelBoss},
            {kinVORNUITypeaheadSearchResultTreeWidgetBoss,
             {{IID_ITREEVIEWHIERARCHYADAPTER, kinVORNUITypeaheadSearchResultTreeViewHierarchyAdaptorImpl},
              {IID_ITREEVIEWWIDGETMGR, kinVORNUITypeaheadSearchResultTreeViewWidgetMgrImpl}},
             kTreeViewWidgetBoss},
            {kinVORNUITypeaheadSearchPathTreeWidgetBoss,
             {{IID_ITREEVIEWHIERARCHYADAPTER, kinVORNUITypeaheadSearchPathTreeViewHierarchyAdaptorImpl},
              {IID_ITREEVIEWWIDGETMGR, kinVORNUITypeaheadSearchPathTreeViewWidgetMgrImpl}},
             kTreeViewWidgetBoss},
        },
        // Interfaces added to the host's classes.
        {},
        // Strings.
        {
            // The search results and type-ahead search dialogs.
            {"0xa7b00kinVORNUISearchResultTitleKey", "Search results"},
            {"0xa7b00kinVORNSearchShowPathsKey", "Show paths"},
            {"0xa7b00kinVORNUISearchResultStatusKey", "%%N%% objects found"},
        },
        {},
        // Views.
        {
            // The search results and type-ahead search dialogs and their rows.
            inVORNUISearchViews::searchResults(),
            inVORNUISearchViews::searchResultRow(),
            inVORNUISearchViews::typeaheadSearch(),
            inVORNUISearchViews::typeaheadResultRow(),
            inVORNUISearchViews::typeaheadPathRow(),
        },
        {},
        // Actions.
        {},
        {},
        {},
    };
}

const inVORNUIResourcePart searchPart("search", searchResources);

}  // namespace
