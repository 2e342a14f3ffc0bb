// The hierarchy of the update dialog's update tree.
#include "inVORNUIDBUpdateTreeViewHierarchyAdaptor.h"

#include "PlugInRegistration.h"
#include "dtpDBUpdateModel.h"
#include "inVORNUIUpdateID.h"

// Answers the tree's questions about its shape straight from the shared update model and keeps no
// copy, so the counts are those of the moment of the call.
int32_t inVORNUIDBUpdateTreeViewHierarchyAdaptor::getNodeType() const { return kinVORNUIDBUpdateTreeType; }

int32_t inVORNUIDBUpdateTreeViewHierarchyAdaptor::getNumChildren(const dtpIntPath& path) const {
    return dtpDBUpdateModel::getInstance().getNumChildren(path);
}

CREATE_PMINTERFACE(inVORNUIDBUpdateTreeViewHierarchyAdaptor, kinVORNUIDBUpdateTreeViewHierarchyAdaptorImpl);
