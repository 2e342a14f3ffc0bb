// The rows of the update dialog's update tree.
#include "inVORNUIDBUpdateTreeViewWidgetMgr.h"

#include "PlugInRegistration.h"
#include "dtpDBUpdateModel.h"
#include "inVORNUIUpdateID.h"

// Turns a path of the update tree into the content of its row, read from the shared update model
// when the row is filled; the base class does the layout. The path must lead to an existing node,
// as the returned reference is used unchecked.
inVORNUIDBUpdateTreeWidgetMgrBase::RowContent inVORNUIDBUpdateTreeViewWidgetMgr::rowContent(const dtpIntPath& path) const {
    const dtpDBUpdateModel& model = dtpDBUpdateModel::getInstance();
    const dtpDBUpdateModel::Node& node = model.nodeAtPath(path);
    return {.label = model.getLabel(node),
            .iconName = model.getIconName(node),
            .hasCheckBox = model.hasCheckBox(path),
            .checkState = model.getCheckState(path),
            .hasChildren = !node.visibleChildren.empty()};
}

CREATE_PMINTERFACE(inVORNUIDBUpdateTreeViewWidgetMgr, kinVORNUIDBUpdateTreeViewWidgetMgrImpl);
