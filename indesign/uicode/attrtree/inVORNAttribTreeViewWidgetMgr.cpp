// The attribute tree's rows.
#include "inVORNAttribTreeViewWidgetMgr.h"

#include "IObserver.h"
#include "ITreeViewController.h"
#include "IinVORNUIAttribTreeData.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "TreeViewIDs.h"
#include "dtpAttrTreeController.h"
#include "dtpAttrTreeFilter.h"
#include "dtpLog.h"
#include "inVORNAttribTreeHierarchyAdaptor.h"
#include "inVORNCheckBoxWidget.h"
#include "inVORNObjectIconWidget.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNTextWidget.h"
#include "inVORNUIAttribTreeID.h"
#include "inVORNUIIntNodeID.h"

// Makes the rows of the attribute tree and fills them with a node's data. A row is created from
// the view resource without looking at the node, so everything specific to the node is written
// when the node is applied. Applying turns the shown path into a model key through the filter,
// takes check state, icon and expandability by that key, and takes the label by the path itself.
// The widgets are then placed from left to right, starting at the indent, and the base class does
// its own filling last.
IControlView* inVORNAttribTreeViewWidgetMgr::CreateWidgetForNode(const NodeID&) const {
    IControlView* row = CreateWidgetFromResource(
        RsrcSpec{LocaleSetting::GetLocale(), kinVORNUIPluginID, kViewRsrcType, kinVORNAttribTreeRowView});
    // Without a row there is nothing to ask for an observer, so the null goes straight back to the
    // caller.
    if (!DTP_ASSERT(row)) return nullptr;
    // Rows are made while the tree is shown: the row's observer attaches to its box now, and
    // detaches when the row goes.
    if (InterfacePtr<IObserver> observer(row, IID_IOBSERVER); observer) observer->AutoAttach();
    return row;
}

WidgetID inVORNAttribTreeViewWidgetMgr::GetWidgetTypeForNode(const NodeID&) const { return kinVORNAttribTreeRowWidgetID; }

double inVORNAttribTreeViewWidgetMgr::GetIndentForNode(const NodeID& node) const {
    inVORNUIIntNodePtr nodeID(node);
    if (!nodeID) {
        dtpSoftwareAssert(__FILE__, __LINE__, DTP_FUNCTION, "nodeID");
        return kIndentPerLevel;
    }
    // One step for each entry of the path: three entries give 10.0 * 3 = 30 points, an empty path
    // gives 0. A foreign node has no path to count and got a single step above.
    return kIndentPerLevel * double(nodeID->getPath().size());
}

bool inVORNAttribTreeViewWidgetMgr::ApplyNodeIDToWidget(const NodeID& node, IControlView* widget,
                                                        int32_t message) const {
    inVORNUIIntNodePtr nodeID(node);
    if (!nodeID) {
        dtpSoftwareAssert(__FILE__, __LINE__, DTP_FUNCTION, "nodeID");
        return false;
    }
    InterfacePtr<IinVORNUIAttribTreeData> treeData(this, IID_IINVORNUIATTRIBTREEDATA);
    if (!treeData) {
        dtpSoftwareAssert(__FILE__, __LINE__, DTP_FUNCTION, "treeData");
        return false;
    }
    InterfacePtr<ITreeViewController> treeController(this, IID_ITREEVIEWCONTROLLER);
    if (!treeController) {
        dtpSoftwareAssert(__FILE__, __LINE__, DTP_FUNCTION, "treeController");
        return false;
    }
    // Built anew on each call from the current all-groups option, so a row applied after the
    // option changed is read under the new setting.
    const dtpAttrTreeFilter filter(treeData->getAllGroups());
    const dtpIntPath key = filter.getRealKey(nodeID->getPath());
    dtpAttrTreeModel& model = dtpAttrTreeModel::getInstance();
    // Tested before getNode is called. On this way out none of the row's widgets has been touched
    // yet.
    if (!model.hasNode(key)) return CTreeViewWidgetMgr::ApplyNodeIDToWidget(node, widget, message);
    const dtpAttrTreeNode& modelNode = model.getNode(key);
    dtpAttrTreeController& tree = dtpAttrTreeController::getInstance();

    IControlViewIPanelControlDataAdaptor adaptor(widget);
    inVORNWidget expander(kTreeNodeExpanderWidgetID);
    inVORNObjectIconWidget icon(kinVORNAttribTreeRowIconWidgetID);
    inVORNCheckBoxWidget box(kinVORNAttribTreeRowCheckBoxWidgetID);
    inVORNTextWidget text(kinVORNAttribTreeRowTextWidgetID);
    // The wrappers are locals bound to the widgets of this one row. Binding has to come before any
    // of the calls below that set, show or move them.
    expander.activate(adaptor);
    icon.activate(adaptor);
    box.activate(adaptor);
    text.activate(adaptor);

    icon.setIconName(tree.getIconName(key));
    expander.setVisible(tree.isExpandable(key, treeData->getExpandAttributes()));
    if (treeData->getShowCheckBoxes()) {
        box.show();
        switch (modelNode.checkState) {
        case dtpAttrTreeNode::kUnchecked: box.setState(ITriStateControlData::kUnselected, false); break;
        case dtpAttrTreeNode::kChecked: box.setState(ITriStateControlData::kSelected, false); break;
        case dtpAttrTreeNode::kMixed: box.setState(ITriStateControlData::kUnknown, false); break;
        default: break;  // a state the box cannot show leaves it as it was
        }
        // The enabled state is set apart from the check state, so a disabled node still shows
        // whether it is checked.
        box.setEnabled(modelNode.enabled != 0);
    } else {
        box.hide();
    }
    text.setString(filter.getFilteredNode(nodeID->getPath()).label, false);

    // The expander stands at the node's indent (counted from the check box's column while there
    // is one), the icon right of it and the text right of that.
    expander.moveToX((treeData->getShowCheckBoxes() ? box.getRight() : 0) + GetIndentForNode(node));
    // The order counts: each position uses the right edge that the widget before it has just been
    // given. With the frames of the row resource, a shown box ending at 14 and a path of two
    // entries, the expander goes to 14 + 20 = 34, the icon to 46 and the text starts at 62.
    icon.moveToX(expander.getRight());
    text.setLeft(icon.getRight());
    // Written for selected and unselected nodes alike, so a highlight left from an earlier filling
    // is taken away too.
    widget->SetHighlight(treeController->IsSelected(node));
    return CTreeViewWidgetMgr::ApplyNodeIDToWidget(node, widget, message);
}

CREATE_PMINTERFACE(inVORNAttribTreeViewWidgetMgr, kinVORNAttribTreeViewWidgetMgrImpl);
