// The hierarchy of the update dialog's object-list tree.
#include "inVORNUIObjectListDBUpdateTreeViewHierarchyAdaptor.h"

#include "PlugInRegistration.h"
#include "dtpDBUpdateModel.h"
#include "inVORNUIUpdateID.h"

// Reports the shape of the object-list tree by passing the path on to the object-list side of the
// shared update model, under a node type constant separate from the update tree's.
int32_t inVORNUIObjectListDBUpdateTreeViewHierarchyAdaptor::getNodeType() const { return kinVORNUIObjectListDBUpdateTreeType; }

int32_t inVORNUIObjectListDBUpdateTreeViewHierarchyAdaptor::getNumChildren(const dtpIntPath& path) const {
    return dtpDBUpdateModel::getInstance().objectListGetNumChildren(path);
}

CREATE_PMINTERFACE(inVORNUIObjectListDBUpdateTreeViewHierarchyAdaptor, kinVORNUIObjectListDBUpdateTreeViewHierarchyAdaptorImpl);
