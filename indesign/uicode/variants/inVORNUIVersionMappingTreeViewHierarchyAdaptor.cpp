// The version mapping dialog's list hierarchy.
#include "inVORNUIVersionMappingTreeViewHierarchyAdaptor.h"

#include "PlugInRegistration.h"
#include "dtpVersionMappingModel.h"
#include "inVORNUIVariantsID.h"

// Presents the mapping model as a flat list: the root has as many children as the mapping has
// entries, every other path has none, and the count is read afresh on each call.
int32_t inVORNUIVersionMappingTreeViewHierarchyAdaptor::getNodeType() const { return kinVORNUIVersionMappingTreeType; }

int32_t inVORNUIVersionMappingTreeViewHierarchyAdaptor::getNumChildren(const dtpIntPath& path) const {
    return path.isRoot() ? getVersionMappingCount() : 0;
}

CREATE_PMINTERFACE(inVORNUIVersionMappingTreeViewHierarchyAdaptor, kinVORNUIVersionMappingTreeViewHierarchyAdaptorImpl);
