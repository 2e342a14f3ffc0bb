// The rows of the image search panel's attribute list.
#include "inVORNUIIATreeViewWidgetMgr.h"

#include "IStringListControlData.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "ViewResources.h"
#include "dtpLog.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNTextWidget.h"
#include "inVORNUIImageSearchID.h"
#include "inVORNUIIntNodeID.h"

IControlView* inVORNUIIATreeViewWidgetMgr::CreateWidgetForNode(const NodeID&) const {
    return CreateWidgetFromResource(
        RsrcSpec{LocaleSetting::GetLocale(), kinVORNUIPluginID, kViewRsrcType, kinVORNImageSearchAttributeRowView});
}

WidgetID inVORNUIIATreeViewWidgetMgr::GetWidgetTypeForNode(const NodeID&) const {
    return WidgetID(uint32_t(kinVORNImageSearchAttributeRowType));
}

bool inVORNUIIATreeViewWidgetMgr::ApplyNodeIDToWidget(const NodeID& node, IControlView* widget, int32_t message) const {
    inVORNUIIntNodePtr nodeID(node);
    if (!nodeID) {
        dtpSoftwareAssert(__FILE__, __LINE__, DTP_FUNCTION, "nodeID");
        return false;
    }
    InterfacePtr<IStringListControlData> stringListData(this, IID_ISTRINGLISTCONTROLDATA);
    if (!DTP_ASSERT(stringListData)) return false;
    const dtpIntPath& path = nodeID->getPath();
    if (path.size() == 1 && path[0] >= 0 && path[0] < stringListData->Length()) {
        inVORNTextWidget text(kinVORNImageSearchAttributeTextWidgetID);
        text.activate(IControlViewIPanelControlDataAdaptor(widget));
        text.setText(stringListData->GetString(path[0]), false);
    }
    return CTreeViewWidgetMgr::ApplyNodeIDToWidget(node, widget, message);
}

CREATE_PMINTERFACE(inVORNUIIATreeViewWidgetMgr, kinVORNUIIATreeViewWidgetMgrImpl);
