// The rows of the write results.
#include "inVORNUIMWRTreeViewWidgetMgr.h"

#include "PlugInRegistration.h"
#include "TreeViewIDs.h"
#include "dtpDBUpdateModel.h"
#include "dtpLog.h"
#include "dtpVORNStringUtils.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNTextWidget.h"
#include "inVORNUIUpdateID.h"
#include "inVORNUIIntNodeID.h"

// Builds and fills the rows of the write results from the shared update model. One row layout
// serves groups and results alike, so each filling decides by the length of the path: one index is
// a group, two are a result. That choice sets the text, the expander's visibility and the label's
// left edge.
IControlView* inVORNUIMWRTreeViewWidgetMgr::CreateWidgetForNode(const NodeID&) const {
    return CreateWidgetFromResource(
        RsrcSpec{LocaleSetting::GetLocale(), kinVORNUIPluginID, kViewRsrcType, kinVORNUIMWRRowView});
}

WidgetID inVORNUIMWRTreeViewWidgetMgr::GetWidgetTypeForNode(const NodeID&) const {
    return WidgetID(kinVORNUIMWRRowView);
}

double inVORNUIMWRTreeViewWidgetMgr::GetIndentForNode(const NodeID& node) const {
    inVORNUIIntNodePtr nodeID(node);
    if (!DTP_ASSERT(nodeID)) return kIndentPerLevel;
    // A group is indented by 10 * 1 = 10 and a result by 10 * 2 = 20.
    return kIndentPerLevel * static_cast<double>(nodeID->getPath().size());
}

bool inVORNUIMWRTreeViewWidgetMgr::ApplyNodeIDToWidget(const NodeID& node, IControlView* widget, int32_t message) const {
    // The base class goes first, so that the expander and label settings made below are the ones
    // that stand.
    const bool result = CTreeViewWidgetMgr::ApplyNodeIDToWidget(node, widget, message);
    inVORNUIIntNodePtr nodeID(node);
    if (!DTP_ASSERT(nodeID)) return false;
    const dtpIntPath& path = nodeID->getPath();
    const dtpDBUpdateModel& model = dtpDBUpdateModel::getInstance();
    IControlViewIPanelControlDataAdaptor row(widget);
    inVORNWidget expander(kTreeNodeExpanderWidgetID);
    inVORNTextWidget label(kinVORNMWRRowLabelWidgetID);
    expander.activate(row);
    label.activate(row);
    std::u16string text;
    if (path.size() == 1) {
        text = model.getWriteResultGroupLabel(path[0]) + u" - " +
               dtpVORNStringUtils::toString(model.getWriteResultCount(path[0]), false);
    } else if (path.size() == 2) {
        // The model may answer with a null pointer; the text then stays empty, and setting it
        // below clears what a reused row showed before.
        const std::u16string* written = model.getWriteResult(path[0], path[1]);
        if (written) text = *written;
    }
    if (path.size() == 2) {
        expander.hide();
        label.setLeft(GetIndentForNode(node));
    } else {
        expander.show();
        expander.moveToX(GetIndentForNode(node));
        label.setLeft(expander.getRight());
    }
    label.setString(text, false);
    return result;
}

CREATE_PMINTERFACE(inVORNUIMWRTreeViewWidgetMgr, kinVORNUIMWRTreeViewWidgetMgrImpl);
