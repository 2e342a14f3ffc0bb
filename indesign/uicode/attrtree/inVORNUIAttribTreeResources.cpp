// The resources of the attribute tree's rows and drag source.
#include "inVORNUIResourcePart.h"

#include "ActionIDs.h"
#include "DocumentIDs.h"
#include "DragDropIDs.h"
#include "HostIDs.h"
#include "IinVORNUIServices.h"
#include "inVORNAttribTreeViews.h"
#include "inVORNUIAttribTreeID.h"
#include "SelectionIDs.h"
#include "TreeViewIDs.h"
#include "UIIDs.h"

namespace {

PlugInResources attrtreeResources() {
    return {
        // Classes.
        {
            {kinVORNAttribTreeWidgetBoss,
             {{IID_IDRAGDROPSOURCE, kinVORNAttribTreeViewDragDropSourceImpl},
              {IID_IINVORNUIATTRIBTREEDATA, kinVORNUIAttribTreeDataPersistImpl},
              {IID_IINVORNPLACEDATA, kinVORNPlaceDataImpl},
              {IID_ITREEVIEWHIERARCHYADAPTER, kinVORNAttribTreeHierarchyAdaptorImpl},
              {IID_ITREEVIEWWIDGETMGR, kinVORNAttribTreeViewWidgetMgrImpl}},
             kTreeViewWidgetBoss},
            // The attribute tree view: a row with its check box's observer, and the expander that
            // loads a node's children before it opens.
            {kinVORNAttribTreeRowWidgetBoss, {{IID_IOBSERVER, kinVORNAttribTreeViewObserverImpl}}, kTreeNodeWidgetBoss},
        },
        // Interfaces added to the host's classes.
        {},
        // Strings.
        {},
        {},
        // Views.
        {
            // The attribute tree's row and the update options dialog.
            inVORNAttribTreeViews::row(),
        },
        {},
        // Actions.
        {},
        {},
        {},
    };
}

const inVORNUIResourcePart attrtreePart("attrtree", attrtreeResources);

}  // namespace
