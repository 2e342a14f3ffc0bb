// The transformation select dialog's tree rows.
#include "inVORNUITransSelectTreeViewWidgetMgr.h"

#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "TreeViewIDs.h"
#include "VORNCTemplateTransformationRow.h"
#include "dtpLog.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNTextWidget.h"
#include "inVORNUITemplatesID.h"
#include "inVORNUIIntNodeID.h"
#include "inVORNUITransSelectDialogController.h"

namespace {

// A level's indent: the expander's width and the gap after it, so that a transformation's name
// starts under its group's title.
constexpr double kIndentPerLevel = 14;

}  // namespace

// Creates the tree's row widgets from one view resource and fills them according to the length of
// the node's path. One index is a group, which gets a translated title and an expander; two are a
// transformation, which gets its name from the target row's lists. Because both kinds share a
// widget type, a row may have served the other kind before, so filling sets the expander's
// visibility and both positions each time.
IControlView* inVORNUITransSelectTreeViewWidgetMgr::CreateWidgetForNode(const NodeID&) const {
    return CreateWidgetFromResource(
        RsrcSpec{LocaleSetting::GetLocale(), kinVORNUIPluginID, kViewRsrcType, kinVORNUITransSelectRowView});
}

// One type for all nodes lets a group's widget be used again for a transformation and the other
// way round.
WidgetID inVORNUITransSelectTreeViewWidgetMgr::GetWidgetTypeForNode(const NodeID&) const {
    return WidgetID(kinVORNUITransSelectRowView);
}

double inVORNUITransSelectTreeViewWidgetMgr::GetIndentForNode(const NodeID& node) const {
    inVORNUIIntNodePtr nodeID(node);
    // The root's empty path must be caught here: size() - 1 would not give a sensible level for
    // it.
    if (!DTP_ASSERT(nodeID) || nodeID->getPath().size() == 0) return 0;
    // A group's path has one index and gives 0; a transformation's has two and gives 14.
    return kIndentPerLevel * static_cast<double>(nodeID->getPath().size() - 1);
}

bool inVORNUITransSelectTreeViewWidgetMgr::ApplyNodeIDToWidget(const NodeID& node, IControlView* widget,
                                                               int32_t message) const {
    inVORNUIIntNodePtr nodeID(node);
    if (!DTP_ASSERT(nodeID)) return false;
    const dtpIntPath& path = nodeID->getPath();
    const VORNCTemplate::TransformationRow* target = inVORNUITransSelectDialogController::getTarget();
    // Without a target, or for the root, the row is left unfilled and only the base gets the call.
    if (target && (path.size() == 1 || path.size() == 2)) {
        IControlViewIPanelControlDataAdaptor row(widget);
        inVORNWidget expander(kTreeNodeExpanderWidgetID);
        expander.activate(row);
        // Transformations have no children, so their expander is hidden rather than left without
        // effect.
        expander.setVisible(path.size() == 1);
        inVORNTextWidget text(kinVORNTransSelectTextWidgetID);
        text.activate(row);
        const bool specific = path[0] == inVORNUITransSelectDialogController::kSpecific;
        if (path.size() == 1) {
            const char* key = specific ? "0xa7b00kinVORNTransSelectSpecificKey" : "0xa7b00kinVORNTransSelectGenericKey";
            text.setText(PMString(key).Translated(), false);
        } else {
            const auto& list = specific ? target->getSpecificList() : target->getGenericList();
            if (path[1] >= 0 && static_cast<size_t>(path[1]) < list.size())
                text.setString(list[static_cast<size_t>(path[1])].name, false);
        }
        // Rows are reused across levels: the expander and the text placed for this one.
        const double indent = GetIndentForNode(node);
        expander.moveToX(indent);
        // The text starts one step right of the expander's place: at 14 for a group and at 28 for
        // a transformation.
        text.setLeft(indent + kIndentPerLevel);
    }
    return CTreeViewWidgetMgr::ApplyNodeIDToWidget(node, widget, message);
}

CREATE_PMINTERFACE(inVORNUITransSelectTreeViewWidgetMgr, kinVORNUITransSelectTreeViewWidgetMgrImpl);
