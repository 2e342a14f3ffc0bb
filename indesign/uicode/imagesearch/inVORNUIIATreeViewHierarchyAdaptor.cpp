// The image search panel's attribute list as a tree.
#include "inVORNUIIATreeViewHierarchyAdaptor.h"

#include "IStringListControlData.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "inVORNUIImageSearchID.h"

int32_t inVORNUIIATreeViewHierarchyAdaptor::getNodeType() const { return kinVORNImageSearchAttributeTreeType; }

int32_t inVORNUIIATreeViewHierarchyAdaptor::getNumChildren(const dtpIntPath& path) const {
    InterfacePtr<IStringListControlData> stringListData(this, IID_ISTRINGLISTCONTROLDATA);
    if (!DTP_ASSERT(stringListData)) return 0;
    return path.isRoot() ? stringListData->Length() : 0;
}

CREATE_PMINTERFACE(inVORNUIIATreeViewHierarchyAdaptor, kinVORNUIIATreeViewHierarchyAdaptorImpl);
