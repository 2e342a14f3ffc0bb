// The publication tree's rows.
#include "inVORNPublicationTreeViewWidgetMgr.h"

#include "ITreeViewController.h"
#include "PlugInRegistration.h"
#include "TreeViewIDs.h"
#include "dtpLog.h"
#include "dtpPublicationTreeController.h"
#include "dtpUIDBFacade.h"
#include "dtpVORNAppDataHolder.h"
#include "inVORNObjectIconWidget.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNPublicationTreeViewHierarchyAdaptor.h"
#include "inVORNTextWidget.h"
#include "inVORNUIPublicationViewID.h"
#include "inVORNUIIntNodeID.h"

namespace {
// Builds and fills the rows of the publication tree. Each node gets the same row resource, and
// ApplyNodeIDToWidget gives it its content: the node's path is turned into a model path for the
// current display mode, the record found there supplies icon and text, and the row is then moved
// to its indent. The tree data comes from the shared dtpPublicationTreeController and the
// highlight from the tree view's controller, so nothing is kept here between calls.
constexpr char16_t kVersionType[] = u"Version";
constexpr char16_t kVersionIcon[] = u"Version.gif";
}  // namespace

IControlView* inVORNPublicationTreeViewWidgetMgr::CreateWidgetForNode(const NodeID&) const {
    return CreateWidgetFromResource(
        RsrcSpec{LocaleSetting::GetLocale(), kinVORNUIPluginID, kViewRsrcType, kinVORNPublicationTreeRowView});
}

WidgetID inVORNPublicationTreeViewWidgetMgr::GetWidgetTypeForNode(const NodeID&) const {
    return kinVORNPublicationTreeRowWidgetID;
}

double inVORNPublicationTreeViewWidgetMgr::GetIndentForNode(const NodeID& node) const {
    inVORNUIIntNodePtr nodeID(node);
    // A node of another ID class has no path to measure, so it is asserted and gets the indent of
    // one level.
    if (!nodeID) {
        dtpSoftwareAssert(__FILE__, __LINE__, DTP_FUNCTION, "nodeID");
        return kIndentPerLevel;
    }
    // The path's length is the level: a path of three indexes gives 30 points.
    return kIndentPerLevel * double(nodeID->getPath().size());
}

std::u16string inVORNPublicationTreeViewWidgetMgr::rowText(const dtpPublicationTreeNode& node, bool showIDs,
                                                          const std::u16string& extra) {
    // With IDs shown, the name "Sports", the ID "77" and the extra text "Done" give "Sports [77] -
    // Done"; with IDs off and no extra text it is just "Sports".
    std::u16string text = node.name;
    if (showIDs) text += u" [" + node.objectRef.objectID + u"]";
    if (!extra.empty()) text += u" - " + extra;
    return text;
}

std::u16string inVORNPublicationTreeViewWidgetMgr::rowIcon(const dtpPublicationTreeNode& node) {
    return node.objectRef.objectTypeID == kVersionType ? std::u16string(kVersionIcon) : node.userType;
}

bool inVORNPublicationTreeViewWidgetMgr::ApplyNodeIDToWidget(const NodeID& node, IControlView* widget,
                                                            int32_t message) const {
    inVORNUIIntNodePtr nodeID(node);
    if (!nodeID) {
        dtpSoftwareAssert(__FILE__, __LINE__, DTP_FUNCTION, "nodeID");
        return false;
    }
    const int32_t mode = inVORNPublicationTreeViewHierarchyAdaptor::displayMode(this);
    dtpIntPath path = nodeID->getPath();
    dtpPublicationTreeController& tree = dtpPublicationTreeController::getInstance();
    // When no model path can be made for this display mode, the base class handles the row alone
    // and none of the widgets below is touched.
    if (!tree.toModelPath(path, mode)) return CTreeViewWidgetMgr::ApplyNodeIDToWidget(node, widget, message);
    InterfacePtr<ITreeViewController> treeController(this, IID_ITREEVIEWCONTROLLER);
    if (!treeController) {
        dtpSoftwareAssert(__FILE__, __LINE__, DTP_FUNCTION, "treeController");
        return false;
    }
    IControlViewIPanelControlDataAdaptor adaptor(widget);
    inVORNWidget expander(kTreeNodeExpanderWidgetID);
    inVORNObjectIconWidget icon(kinVORNPublicationTreeRowIconWidgetID);
    inVORNTextWidget text(kinVORNPublicationTreeRowTextWidgetID);
    expander.activate(adaptor);
    icon.activate(adaptor);
    text.activate(adaptor);

    dtpPublicationTreeModel& model = tree.getModel();
    const bool expandable = model.canExpand(path, mode);
    dtpPublicationTreeNode& record = model.getNode(path);
    if (record.plannedPage) {
        // A planned page's status comes from its plan (its detail is the one it was made from).
        const std::u16string status = record.getDetail().pagePlan.status;
        // A planned page shows no expander, whatever canExpand answered for its path.
        expander.hide();
        icon.setIconName(rowIcon(record));
        icon.show();
        text.setString(rowText(record, dtpUIDBFacade::hostAppData().SIDAN, status), false);
    } else {
        // Set in both directions, so that a row widget filled earlier for another node does not
        // keep that node's expander state.
        expander.setVisible(expandable);
        icon.setIconName(rowIcon(record));
        icon.show();
        text.setString(rowText(record, dtpUIDBFacade::hostAppData().SIDAN, u""), false);
    }

    // Indent the row's content; the text reaches the row's right edge.
    const double indent = GetIndentForNode(node);
    if (!widget) {
        dtpSoftwareAssert(__FILE__, __LINE__, DTP_FUNCTION, "pWidget");
        return false;
    }
    if (!text.isActive()) {
        dtpSoftwareAssert(__FILE__, __LINE__, DTP_FUNCTION, "pTextWidget");
    } else {
        PMRect frame = widget->GetFrame();
        // The width is read before the left edge moves, since it depends on both edges. A row from
        // 0 to 200 with an indent of 20 becomes 20 to 220 and stays 200 wide. The indent is
        // assigned, not added, so applying the same node again gives the same frame.
        const double width = frame.Width();
        frame.left = indent;
        frame.right = indent + width;
        widget->SetFrame(frame, true);
        text.setRight(frame.Width());
    }
    // Taken from the controller each time the row is filled, so a row that now shows an unselected
    // node loses its highlight.
    widget->SetHighlight(treeController->IsSelected(node));
    return CTreeViewWidgetMgr::ApplyNodeIDToWidget(node, widget, message);
}

CREATE_PMINTERFACE(inVORNPublicationTreeViewWidgetMgr, kinVORNPublicationTreeViewWidgetMgrImpl);
