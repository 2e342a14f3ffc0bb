// The hierarchy of the search results list.
#include "inVORNUISRTreeViewHierarchyAdaptor.h"

#include "PlugInRegistration.h"
#include "dtpSearchState.h"
#include "inVORNUISearchID.h"

// Describes the results as a flat tree: the root has one child for each result in the search
// state, and a child has none, so nesting stops after one level.
int32_t inVORNUISRTreeViewHierarchyAdaptor::getNodeType() const { return kinVORNSearchResultRowView; }

int32_t inVORNUISRTreeViewHierarchyAdaptor::getNumChildren(const dtpIntPath& path) const {
    return path.isRoot() ? getSearchState()->searchResultCount() : 0;
}

CREATE_PMINTERFACE(inVORNUISRTreeViewHierarchyAdaptor, kinVORNUISRTreeViewHierarchyAdaptorImpl);
