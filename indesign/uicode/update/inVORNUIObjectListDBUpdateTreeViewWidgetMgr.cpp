// The rows of the update dialog's object-list tree.
#include "inVORNUIObjectListDBUpdateTreeViewWidgetMgr.h"

#include "PlugInRegistration.h"
#include "dtpDBUpdateModel.h"
#include "inVORNUIUpdateID.h"

// Supplies the content of an object-list row from the object-list side of the shared update model,
// while the base class lays the row out. The expander depends on the node's whole list of
// children; unlike the update tree, no separate list of visible ones is consulted.
inVORNUIDBUpdateTreeWidgetMgrBase::RowContent inVORNUIObjectListDBUpdateTreeViewWidgetMgr::rowContent(
    const dtpIntPath& path) const {
    const dtpDBUpdateModel& model = dtpDBUpdateModel::getInstance();
    const dtpDBUpdateModel::ObjectListNode& node = model.objectListNodeAtPath(path);
    return {.label = model.objectListGetLabel(node),
            .iconName = model.objectListGetIconName(node),
            .hasCheckBox = model.objectListHasCheckBox(path),
            .checkState = model.objectListGetCheckState(path),
            .hasChildren = !node.children.empty()};
}

CREATE_PMINTERFACE(inVORNUIObjectListDBUpdateTreeViewWidgetMgr, kinVORNUIObjectListDBUpdateTreeViewWidgetMgrImpl);
