// The rows of the search results list.
#include "inVORNUISRTreeViewWidgetMgr.h"

#include "IControlView.h"
#include "IPanelControlData.h"
#include "ITextControlData.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "ViewResources.h"
#include "dtpLog.h"
#include "dtpSearchState.h"
#include "inVORNUIID.h"
#include "inVORNUIIntNodeID.h"

IControlView* inVORNUISRTreeViewWidgetMgr::CreateWidgetForNode(const NodeID&) const {
    IControlView* row = CreateWidgetFromResource(
        RsrcSpec{LocaleSetting::GetLocale(), kinVORNUIPluginID, kViewRsrcType, kinVORNSearchResultRowView});
    DTP_ASSERT(row);
    return row;
}

WidgetID inVORNUISRTreeViewWidgetMgr::GetWidgetTypeForNode(const NodeID&) const {
    return WidgetID(static_cast<uint32_t>(kinVORNSearchResultRowView));
}

bool inVORNUISRTreeViewWidgetMgr::ApplyNodeIDToWidget(const NodeID& node, IControlView* widget, int32_t message) const {
    inVORNUIIntNodePtr nodeID(node);
    if (!DTP_ASSERT(nodeID)) return false;
    if (nodeID->getPath().size() == 1) {
        InterfacePtr<IPanelControlData> row(widget, IID_IPANELCONTROLDATA);
        InterfacePtr<ITextControlData> text(row ? row->FindWidget(kinVORNSearchResultTextWidgetID) : nullptr,
                                            IID_ITEXTCONTROLDATA);
        if (DTP_ASSERT(text)) text->SetString(PMString(getSearchState()->searchResultText(nodeID->getPath()[0]), false));
    }
    return CTreeViewWidgetMgr::ApplyNodeIDToWidget(node, widget, message);
}

CREATE_PMINTERFACE(inVORNUISRTreeViewWidgetMgr, kinVORNUISRTreeViewWidgetMgrImpl);
