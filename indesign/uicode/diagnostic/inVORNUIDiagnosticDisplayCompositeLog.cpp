// The diagnostic panel's log list: each row fetches its line by index.
#include "inVORNUIDiagnosticDisplayCompositeLog.h"

#include "HostUI.h"
#include "PlugInRegistration.h"
#include "dtpDiagnosticDisplay.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNTextWidget.h"
#include "inVORNUIIntNodeID.h"
#include "inVORNUIDiagnosticID.h"

using dtpDiagnosticDisplay::Model;

// Shows the model's log as a flat list, with one child of the root for each line. Row widgets are
// made from a view resource without any text, and applyNodeIDToWidget later fills them with the
// line whose index is the node's path. The lines are read from the model at each call and no copy
// is kept here.
IControlView* inVORNUIDiagnosticDisplayCompositeLog::createWidgetForNode(const NodeID&) const {
    HostUI& ui = HostUI::Current();
    const ViewResource* view = ui.FindView(kinVORNUIPluginID, kinVORNUIDiagnosticLogNodeView);
    if (!DTP_ASSERT(view)) return nullptr;
    return ui.MakeWidgets(view->root, nullptr);
}

void inVORNUIDiagnosticDisplayCompositeLog::getWidgetTypeForNode(const NodeID&, WidgetID& widgetType) const {
    widgetType = kinVORNUIDiagnosticLogWidgetID;
}

bool inVORNUIDiagnosticDisplayCompositeLog::applyNodeIDToWidget(const NodeID& node, IControlView* widget,
                                                                 int32_t) const {
    inVORNUIIntNodePtr nodeID(node);
    if (!DTP_ASSERT(nodeID)) return false;
    const dtpIntPath& path = nodeID->getPath();
    const auto& lines = Model::getInstance().getLogLines();
    // The length is tested before path[0] is read, and the sign before the cast to an unsigned
    // type. With 3 lines, {2} shows the last one, while {3}, the root and any deeper path are
    // logged as errors and leave the row's text alone.
    if (path.size() == 1 && path[0] >= 0 && static_cast<size_t>(path[0]) < lines.size()) {
        IControlViewIPanelControlDataAdaptor row(widget);
        inVORNTextWidget text(kinVORNUIDiagnosticLogLineWidgetID);
        text.activate(row);
        text.setString(lines[static_cast<size_t>(path[0])], false);
    } else {
        DTP_LOG(dtpLog::kError, "Apply node to widget - node is not in model");
    }
    return true;
}

// Lines have no children, so any path but the root answers 0 and the list stays one level deep.
int32_t inVORNUIDiagnosticDisplayCompositeLog::getNumChildren(const dtpIntPath& path) const {
    return path.isRoot() ? static_cast<int32_t>(Model::getInstance().getLogLines().size()) : 0;
}

int32_t inVORNUIDiagnosticDisplayCompositeLog::getNodeType() const { return kinVORNUIDiagnosticLogTreeType; }

CREATE_PMINTERFACE(inVORNUIDiagnosticDisplayCompositeLog, kinVORNUIDiagnosticDisplayCompositeLogImpl);
