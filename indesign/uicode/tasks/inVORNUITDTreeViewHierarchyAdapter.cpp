// The task detail dialog's variable list.
#include "inVORNUITDTreeViewHierarchyAdapter.h"

#include "PlugInRegistration.h"
#include "dtpVORNTaskPanelUtils.h"
#include "inVORNUITasksID.h"

int32_t inVORNUITDTreeViewHierarchyAdapter::getNodeType() const { return kinVORNUITDTreeType; }

// The count is taken anew from the current task at each call, not cached here. Rows are leaves, so
// a path below the root returns before the task is read.
int32_t inVORNUITDTreeViewHierarchyAdapter::getNumChildren(const dtpIntPath& path) const {
    if (!path.isRoot()) return 0;
    return int32_t(dtpVORNTaskPanelUtils::countVisibleVariables(dtpVORNTaskPanelUtils::getCurrentTask()));
}

CREATE_PMINTERFACE(inVORNUITDTreeViewHierarchyAdapter, kinVORNUITDTreeViewHierarchyAdapterImpl);
