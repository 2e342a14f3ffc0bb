// The rows of the update dialog's trees.
#include "inVORNUIDBUpdateTreeWidgetMgrBase.h"

#include "IObserver.h"
#include "ITriStateControlData.h"
#include "InterfacePtr.h"
#include "TreeViewIDs.h"
#include "dtpLog.h"
#include "inVORNCheckBoxWidget.h"
#include "inVORNObjectIconWidget.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNTextWidget.h"
#include "inVORNUIUpdateID.h"
#include "inVORNUIIntNodeID.h"

// Builds and fills the rows that both trees of the dialog share. A single row resource serves all
// nodes: creating a row also attaches its observer, and applying a node asks the derived class for
// the content through rowContent, then sets the parts. Placement runs from left to right, each
// part taking its position from the one before it, so the order of the expander, icon and label
// steps matters.
IControlView* inVORNUIDBUpdateTreeWidgetMgrBase::CreateWidgetForNode(const NodeID&) const {
    IControlView* row = CreateWidgetFromResource(
        RsrcSpec{LocaleSetting::GetLocale(), kinVORNUIPluginID, kViewRsrcType, kinVORNUIDBUpdateRowView});
    if (!DTP_ASSERT(row)) return nullptr;
    // Rows are made while the dialog is open: the row's check-box observer attaches itself now.
    if (InterfacePtr<IObserver> observer(row, IID_IOBSERVER); observer) observer->AutoAttach();
    return row;
}

// One type for all nodes means that a row widget may be used again for a different node, so
// ApplyNodeIDToWidget has to set the visibility, state and position of the parts each time.
WidgetID inVORNUIDBUpdateTreeWidgetMgrBase::GetWidgetTypeForNode(const NodeID&) const { return kinVORNDBUTreeWidgetID; }

double inVORNUIDBUpdateTreeWidgetMgrBase::GetIndentForNode(const NodeID& node) const {
    inVORNUIIntNodePtr nodeID(node);
    if (!DTP_ASSERT(nodeID)) return 0;
    const size_t depth = nodeID->getPath().size();
    // A path of one index gives 0 and a path of three gives 10 * (3 - 1) = 20. The empty root path
    // is caught first, because depth is unsigned and depth - 1 would wrap round to a huge number.
    return depth < 1 ? 0 : kIndentPerLevel * static_cast<double>(depth - 1);
}

int32_t inVORNUIDBUpdateTreeWidgetMgrBase::boxStateOf(int32_t modelState) {
    switch (modelState) {
    case 1: return ITriStateControlData::kSelected;
    case 2: return ITriStateControlData::kUnknown;
    default: return ITriStateControlData::kUnselected;
    }
}

bool inVORNUIDBUpdateTreeWidgetMgrBase::ApplyNodeIDToWidget(const NodeID& node, IControlView* widget,
                                                             int32_t message) const {
    inVORNUIIntNodePtr nodeID(node);
    if (!DTP_ASSERT(nodeID)) return false;
    const RowContent content = rowContent(nodeID->getPath());
    IControlViewIPanelControlDataAdaptor row(widget);
    inVORNTextWidget label(kinVORNDBURowLabelWidgetID);
    inVORNCheckBoxWidget box(kinVORNDBURowCheckBoxWidgetID);
    inVORNWidget expander(kTreeNodeExpanderWidgetID);
    inVORNObjectIconWidget icon(kinVORNDBURowIconWidgetID);
    for (inVORNWidget* part : std::initializer_list<inVORNWidget*>{&label, &box, &expander, &icon}) part->activate(row);
    box.setVisible(content.hasCheckBox);
    const int32_t state = boxStateOf(content.checkState);
    if (box.getState() != state) box.setState(state, false);
    expander.setVisible(content.hasChildren);
    label.setString(content.label, false);
    // At a depth of three the expander goes to 18 + 20 = 38. The check box is not moved, so the
    // boxes stay in one column at every depth.
    expander.moveToX(kBoxRoom + GetIndentForNode(node));
    if (!content.iconName.empty()) {
        icon.moveToX(expander.getRight());
        icon.setIconName(content.iconName);
        icon.show();
    } else {
        icon.moveToX(expander.getLeft());
        icon.hide();
    }
    // The label starts where the icon ends; without an icon, right after the expander.
    label.setLeft(content.iconName.empty() ? expander.getRight() : icon.getRight());
    return CTreeViewWidgetMgr::ApplyNodeIDToWidget(node, widget, message);
}
