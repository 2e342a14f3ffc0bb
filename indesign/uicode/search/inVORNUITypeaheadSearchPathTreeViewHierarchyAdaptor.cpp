// The hierarchy of the type-ahead search's path list.
#include "inVORNUITypeaheadSearchPathTreeViewHierarchyAdaptor.h"

#include "PlugInRegistration.h"
#include "dtpSearchState.h"
#include "inVORNUISearchID.h"

// The root's child count is read from the shared search state on every call and nothing is cached
// here: with three paths it answers 3, while a row answers 0 and so is a leaf.
int32_t inVORNUITypeaheadSearchPathTreeViewHierarchyAdaptor::getNodeType() const {
    return kinVORNUITypeaheadSearchPathRowView;
}

int32_t inVORNUITypeaheadSearchPathTreeViewHierarchyAdaptor::getNumChildren(const dtpIntPath& path) const {
    return path.isRoot() ? static_cast<int32_t>(getSearchState()->paths.size()) : 0;
}

CREATE_PMINTERFACE(inVORNUITypeaheadSearchPathTreeViewHierarchyAdaptor,
                   kinVORNUITypeaheadSearchPathTreeViewHierarchyAdaptorImpl);
