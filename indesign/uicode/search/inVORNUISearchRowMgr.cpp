// The searches' list rows.
#include "inVORNUISearchRowMgr.h"

#include "IControlView.h"
#include "IPanelControlData.h"
#include "InterfacePtr.h"
#include "ViewResources.h"
#include "dtpLog.h"
#include "inVORNUIID.h"
#include "inVORNUIIntNodeID.h"

// Creates rows from the view a subclass names, lets the subclass fill them, and then passes
// control to the host's base manager.
IControlView* inVORNUISearchRowMgr::CreateWidgetForNode(const NodeID&) const {
    IControlView* retval =
        CreateWidgetFromResource(RsrcSpec{LocaleSetting::GetLocale(), kinVORNUIPluginID, kViewRsrcType, rowView()});
    DTP_ASSERT(retval);
    return retval;
}

WidgetID inVORNUISearchRowMgr::GetWidgetTypeForNode(const NodeID&) const {
    return WidgetID(static_cast<uint32_t>(rowView()));
}

bool inVORNUISearchRowMgr::ApplyNodeIDToWidget(const NodeID& node, IControlView* widget,
                                                        int32_t message) const {
    inVORNUIIntNodePtr nodeID(node);
    if (!DTP_ASSERT(nodeID)) return false;
    InterfacePtr<IPanelControlData> row(widget, IID_IPANELCONTROLDATA);
    // Just a direct child of the root, with a path of length one, is filled. Other nodes of the
    // plug-in, or a widget without panel data, skip this step and still reach the base class.
    if (row && nodeID->getPath().size() == 1) fillRow(nodeID->getPath()[0], *row);
    return CTreeViewWidgetMgr::ApplyNodeIDToWidget(node, widget, message);
}
