// The hierarchy of the write results.
#include "inVORNUIMWRTreeViewHierarchyAdaptor.h"

#include "PlugInRegistration.h"
#include "dtpDBUpdateModel.h"
#include "inVORNUIUpdateID.h"

// Gives the results tree a fixed depth of two: the root has a constant number of groups, a group
// has as many children as results, and longer paths are leaves.
int32_t inVORNUIMWRTreeViewHierarchyAdaptor::getNodeType() const { return kinVORNUIMWRTreeType; }

int32_t inVORNUIMWRTreeViewHierarchyAdaptor::getNumChildren(const dtpIntPath& path) const {
    if (path.isRoot()) return dtpDBUpdateModel::kWriteResultGroupCount;
    if (path.size() == 1) return dtpDBUpdateModel::getInstance().getWriteResultCount(path[0]);
    return 0;
}

CREATE_PMINTERFACE(inVORNUIMWRTreeViewHierarchyAdaptor, kinVORNUIMWRTreeViewHierarchyAdaptorImpl);
