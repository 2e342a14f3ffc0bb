// The hierarchy adapter of a composite tree.
#include "inVORNUITreeViewHierarchyAdapterBridge.h"

#include "IinVORNUITreeComposite.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "inVORNUIID.h"

// Answers the tree's questions about its type and child counts by querying the composite on the
// same boss each time. No count is cached, so a change in the composite shows at the next call;
// without a composite the tree counts as empty.
int32_t inVORNUITreeViewHierarchyAdapterBridge::getNodeType() const {
    InterfacePtr<IinVORNUITreeComposite> treeComposite(this, IID_IINVORNUITREECOMPOSITE);
    return DTP_ASSERT(treeComposite) ? treeComposite->getNodeType() : 0;
}

int32_t inVORNUITreeViewHierarchyAdapterBridge::getNumChildren(const dtpIntPath& path) const {
    InterfacePtr<IinVORNUITreeComposite> treeComposite(this, IID_IINVORNUITREECOMPOSITE);
    return DTP_ASSERT(treeComposite) ? treeComposite->getNumChildren(path) : 0;
}

CREATE_PMINTERFACE(inVORNUITreeViewHierarchyAdapterBridge, kinVORNUITreeViewHierarchyAdapterBridgeImpl);
