// The rows of the object tree.
#include "inVORNTreeViewWidgetMgr.h"

#include "IPanelControlData.h"
#include "ITreeViewController.h"
#include "PlugInRegistration.h"
#include "TreeViewIDs.h"
#include "dtpLog.h"
#include "dtpTreeController.h"
#include "inVORNObjectIconWidget.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNTextWidget.h"
#include "inVORNUIObjectTreeID.h"
#include "inVORNUIIntNodeID.h"

// Supplies the rows of the object tree from a single widget type and fits each one to its node.
// The tree asks for a widget, then ApplyNodeIDToWidget looks the node up in the shared model by
// its path and sets the texts, visibility, icon, indent and highlight. Because one row widget can
// serve different nodes in turn, each of these is set or hidden on every pass for a valid node.
// The icon name comes from the node's object type and user type, and the first match wins.
std::u16string inVORNTreeViewWidgetMgr::iconName(const std::u16string& objectType, const std::u16string& userType) {
    // Tested before the user type, so a "Version" whose user type is "Actual Page" still gets
    // Version.gif.
    if (objectType == u"Version") return u"Version.gif";
    if (userType == u"Actual Page") return u"FlatPlannerPage.gif";
    if (userType == u"InDesign Document" || userType == u"Quark Document") return u"PublicationDocument.gif";
    if (userType == u"zorva.ProductTemplate.InDesign" || userType == u"zorva.PriceTemplate.InDesign")
        return u"ProductTemplate.png";
    if (userType == u"zorva.PageTemplate.InDesign") return u"PageTemplate.png";
    if (userType == u"zorva.Master Document.InDesign") return u"PublicationTemplate.png";
    // Not a file name like those above: the icon widget receives the bare user type.
    return userType;
}

IControlView* inVORNTreeViewWidgetMgr::CreateWidgetForNode(const NodeID&) const {
    return CreateWidgetFromResource(
        RsrcSpec{LocaleSetting::GetLocale(), kinVORNUIPluginID, kViewRsrcType, kinVORNObjectTreeNodeView});
}

WidgetID inVORNTreeViewWidgetMgr::GetWidgetTypeForNode(const NodeID&) const { return kinVORNObjectTreeNodeWidgetType; }

double inVORNTreeViewWidgetMgr::GetIndentForNode(const NodeID& node) const {
    inVORNUIIntNodePtr nodeID(node);
    if (!DTP_ASSERT(nodeID)) return 10;
    // The path holds one index per level, so {2, 0} is indented by 20 and the root, with its empty
    // path, by 0.
    return 10.0 * static_cast<double>(nodeID->getPath().size());
}

bool inVORNTreeViewWidgetMgr::ApplyNodeIDToWidget(const NodeID& node, IControlView* widget, int32_t message) const {
    inVORNUIIntNodePtr nodeID(node);
    if (!DTP_ASSERT(nodeID)) return false;
    const dtpTreeModel& model = dtpTreeModel::getInstance();
    // A row can still carry the ID of a node that has left the model. It goes to the base class
    // without being filled, since getNode needs a valid path.
    if (!model.isValid(nodeID->getPath())) {
        DTP_LOG_CATEGORY(dtpLog::kDebug, "inVORNTreeViewWidgetMgr", "Called to ApplyNodeIDToWidget for invalid key!!!!\n");
        return CTreeViewWidgetMgr::ApplyNodeIDToWidget(node, widget, message);
    }
    InterfacePtr<ITreeViewController> treeController(this, IID_ITREEVIEWCONTROLLER);
    if (!DTP_ASSERT(treeController)) return false;
    const dtpTreeModel::Node& treeNode = model.getNode(nodeID->getPath());
    const bool placed = model.isPlacedInDocument(treeNode);
    const bool selected = treeController->IsSelected(node);

    InterfacePtr<IPanelControlData> parts(widget, IID_IPANELCONTROLDATA);
    const inVORNPanelControlDataAdaptor adaptor(parts.get());
    inVORNTextWidget label(kinVORNObjectTreeLabelWidgetID), placedLabel(kinVORNObjectTreePlacedLabelWidgetID);
    label.activate(adaptor);
    placedLabel.activate(adaptor);
    // Exactly one of the two labels is visible. A placed node switches to the ordinary label while
    // selected and returns to its placed look afterwards, which is why a selection change has to
    // redraw the rows.
    label.setVisible(selected || !placed);
    placedLabel.setVisible(placed && !selected);
    const std::u16string text = dtpTreeController::getInstance().getNodeLabel(nodeID->getPath());
    label.setString(text, false);
    placedLabel.setString(text, false);

    const bool object = treeNode.kind == dtpTreeModel::Node::kObject;
    inVORNWidget expander(kTreeNodeExpanderWidgetID);
    inVORNObjectIconWidget icon(kinVORNObjectTreeIconWidgetID);
    expander.activate(adaptor);
    icon.activate(adaptor);
    // Depends on the kind alone: an object shows its expander before its children have been
    // loaded, as the click is what loads them.
    expander.setVisible(object);
    // Other kinds leave the old name in place, which does no harm because the icon is hidden for
    // them.
    if (object) icon.setIconName(iconName(treeNode.objectRef.objectTypeID, treeNode.userType));
    icon.setVisible(object);

    // The row starts at its indent and ends at the tree's right edge; both texts end with it.
    if (DTP_ASSERT(widget) && DTP_ASSERT(label.isActive())) {
        // The texts are measured inside the row, so they end at its width and not at its right
        // edge: with a right edge of 260 and an indent of 20, the row is 240 wide and both texts
        // end at 240.
        PMRect row = widget->GetFrame();
        row.left = GetIndentForNode(node);
        widget->SetFrame(row, false);
        label.setRight(row.Width());
        placedLabel.setLeft(label.getLeft());
        placedLabel.setRight(row.Width());
    }
    if (widget) widget->SetHighlight(selected);
    return CTreeViewWidgetMgr::ApplyNodeIDToWidget(node, widget, message);
}

CREATE_PMINTERFACE(inVORNTreeViewWidgetMgr, kinVORNTreeViewWidgetMgrImpl);
