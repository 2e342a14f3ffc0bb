// The task filter dialog's list hierarchy.
#include "inVORNUITaskFilterTreeViewHierarchyAdaptor.h"

#include "PlugInRegistration.h"
#include "dtpTaskFilter.h"
#include "inVORNUITasksID.h"

// Presents the stages of the filter to the tree view as one flat level, asking the dtpTaskFilter
// singleton for the count at each call and keeping no copy.
int32_t inVORNUITaskFilterTreeViewHierarchyAdaptor::getNodeType() const { return kinVORNUITaskFilterTreeType; }

int32_t inVORNUITaskFilterTreeViewHierarchyAdaptor::getNumChildren(const dtpIntPath& path) const {
    // Only the root has children: with 5 items the root answers 5 and the path [2] answers 0, so
    // no row has a level below it.
    return path.isRoot() ? dtpTaskFilter::getInstance().getItemCount() : 0;
}

CREATE_PMINTERFACE(inVORNUITaskFilterTreeViewHierarchyAdaptor, kinVORNUITaskFilterTreeViewHierarchyAdaptorImpl);
