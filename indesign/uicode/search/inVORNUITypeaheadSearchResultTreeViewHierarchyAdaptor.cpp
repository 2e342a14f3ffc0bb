// The hierarchy of the type-ahead search's hit list.
#include "inVORNUITypeaheadSearchResultTreeViewHierarchyAdaptor.h"

#include "PlugInRegistration.h"
#include "dtpSearchState.h"
#include "inVORNUISearchID.h"

// Answers come straight from the hits in the shared search state and no count is kept here: with
// five hits the root has 5 children, and each row has 0, which keeps the list flat.
int32_t inVORNUITypeaheadSearchResultTreeViewHierarchyAdaptor::getNodeType() const {
    return kinVORNUITypeaheadSearchResultRowView;
}

int32_t inVORNUITypeaheadSearchResultTreeViewHierarchyAdaptor::getNumChildren(const dtpIntPath& path) const {
    return path.isRoot() ? static_cast<int32_t>(getSearchState()->results.size()) : 0;
}

CREATE_PMINTERFACE(inVORNUITypeaheadSearchResultTreeViewHierarchyAdaptor,
                   kinVORNUITypeaheadSearchResultTreeViewHierarchyAdaptorImpl);
