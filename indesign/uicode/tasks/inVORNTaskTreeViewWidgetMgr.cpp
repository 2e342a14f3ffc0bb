// The task panel's rows.
#include "inVORNTaskTreeViewWidgetMgr.h"

#include "EventLoop.h"
#include "HostApp.h"
#include "IInterfaceFonts.h"
#include "IStringData.h"
#include "ITreeViewController.h"
#include "IUIColorSpec.h"
#include "IUIFontSpec.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "TreeViewIDs.h"
#include "dtpLog.h"
#include "dtpTaskTreeController.h"
#include "dtpUIDBFacade.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNTaskPanelUtils.h"
#include "inVORNObjectIconWidget.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNTextWidget.h"
#include "inVORNUITasksID.h"
#include "inVORNUIIntNodeID.h"

namespace {

using TaskUtils = dtpVORNTaskPanelUtils;

// An overdue task's text.
constexpr RealAGMColor kOverdueTaskRed{0.9, 0, 0};

// The date and time the host's clock tells.
int64_t taskHostNow() { return HostApp::Current()->Events().Clock().EpochSeconds(); }

// The row's text drawn red when overdue, else in the standard colour; bold when free. False
// (reported) when the text lacks its colour or font. Rows are reused: every row sets both.
bool styleTaskRowText(const inVORNTextWidget& text, bool overdue, bool free) {
    // Both interfaces are fetched before either is changed, so text that lacks one of them is left
    // as it was rather than half styled.
    InterfacePtr<IUIFontSpec> fontSpec(text.getControlView(), IID_IUIFONTSPEC);
    if (!fontSpec) {
        dtpSoftwareAssert(__FILE__, __LINE__, DTP_FUNCTION, "fontSpec");
        return false;
    }
    InterfacePtr<IUIColorSpec> colorSpec(text.getControlView(), IID_IUICOLORSPEC);
    if (!colorSpec) {
        dtpSoftwareAssert(__FILE__, __LINE__, DTP_FUNCTION, "colorSpec");
        return false;
    }
    if (overdue) {
        // The highlight colour is set along with the normal one, so an overdue task stays red
        // while its row is selected.
        colorSpec->SetColor(IUIColorSpec::Color::RGB(kOverdueTaskRed));
        colorSpec->SetHiliteColor(IUIColorSpec::Color::RGB(kOverdueTaskRed));
    } else {
        colorSpec->SetColor(IUIColorSpec::Color::Standard(IUIColorSpec::kStandardTextColor));
        colorSpec->SetHiliteColor(IUIColorSpec::Color::Standard(IUIColorSpec::kStandardHiliteTextColor));
    }
    fontSpec->SetFontID(free ? IInterfaceFonts::kPaletteBoldFont : IInterfaceFonts::kPaletteFont);
    return true;
}

}  // namespace

IControlView* inVORNTaskTreeViewWidgetMgr::CreateWidgetForNode(const NodeID&) const {
    return CreateWidgetFromResource(
        RsrcSpec{LocaleSetting::GetLocale(), kinVORNUIPluginID, kViewRsrcType, kinVORNTaskPanelRowView});
}

// Groups and tasks share one widget type because CreateWidgetForNode builds both from the same row
// view. What differs between them is set later, in ApplyNodeIDToWidget.
WidgetID inVORNTaskTreeViewWidgetMgr::GetWidgetTypeForNode(const NodeID&) const {
    return WidgetID(uint32_t(kinVORNTaskPanelRowView));
}

double inVORNTaskTreeViewWidgetMgr::GetIndentForNode(const NodeID& node) const {
    inVORNUIIntNodePtr nodeID(node);
    if (!nodeID) {
        dtpSoftwareAssert(__FILE__, __LINE__, DTP_FUNCTION, "nodeID");
        return kIndentPerLevel;
    }
    // The number of indexes in the path is the level: one index gives 10 units, two give 20.
    return kIndentPerLevel * double(nodeID->getPath().size());
}

// Fills a reused row from the model's record for the node: visibility first, then text, icon, tip
// and style, and last the horizontal layout, which depends on whether the icon ended up shown. A
// missing node ID, tree controller, text colour or text font makes it return false.
bool inVORNTaskTreeViewWidgetMgr::ApplyNodeIDToWidget(const NodeID& node, IControlView* widget, int32_t message) const {
    inVORNUIIntNodePtr nodeID(node);
    if (!nodeID) {
        dtpSoftwareAssert(__FILE__, __LINE__, DTP_FUNCTION, "nodeID");
        return false;
    }
    InterfacePtr<ITreeViewController> treeController(this, IID_ITREEVIEWCONTROLLER);
    if (!treeController) {
        dtpSoftwareAssert(__FILE__, __LINE__, DTP_FUNCTION, "treeController");
        return false;
    }
    const dtpIntPath& path = nodeID->getPath();
    // The model as it is: a fetch while the tree fills its rows would rebuild the tree under them.
    const dtpTaskTreeModel& model = dtpTaskTreeModel::getInstance();
    // A path the model does not hold is left to the base class before any of the row's own widgets
    // is touched, so getNode is asked only for paths that exist.
    if (!model.hasNode(path)) return CTreeViewWidgetMgr::ApplyNodeIDToWidget(node, widget, message);
    const dtpTaskTreeNode record = model.getNode(path);

    IControlViewIPanelControlDataAdaptor adaptor(widget);
    inVORNWidget expander(kTreeNodeExpanderWidgetID);
    inVORNObjectIconWidget icon(kinVORNTaskPanelRowIconWidgetID);
    inVORNTextWidget text(kinVORNTaskPanelRowTextWidgetID);
    expander.activate(adaptor);
    icon.activate(adaptor);
    text.activate(adaptor);
    expander.setVisible(record.childCount > 0);
    // The icon is hidden first because the row may have shown another task's icon before; only a
    // flow-specific task shows it again below.
    icon.hide();

    const bool showIDs = dtpUIDBFacade::hostAppData().SIDAN;
    // Only a group has a count; for the other kinds an empty text is passed on to getRowText.
    const std::u16string countText =
        record.kind == dtpTaskTreeNode::kGroup ? dtpTaskTreeController::getInstance().getCountText(path) : u"";
    const std::u16string rowText = TaskUtils::getRowText(record, countText, showIDs);
    text.setString(rowText, false);
    if (record.kind == dtpTaskTreeNode::kTask) {
        if (record.task.vornFlowSpecifics) {
            icon.setIconName(record.task.nodeUserObjectType);
            icon.show();
        }
    }
    const bool task = record.kind == dtpTaskTreeNode::kTask;
    // The tip is set for groups too, to an empty text, so that a row reused for a group loses the
    // tip of the task it showed before.
    if (InterfacePtr<IStringData> tip(widget, IID_ISTRINGDATA); tip)
        tip->Set(PMString(task ? TaskUtils::getTipText(rowText, record.task) : std::u16string(), false));
    // The task test stands first in both conditions, so a group is never judged by its task data
    // and gets the standard colour and the normal font.
    if (!styleTaskRowText(text, task && TaskUtils::isOverdue(record.task, taskHostNow()),
                      task && TaskUtils::getLockState(record.task) == TaskUtils::kNotLocked))
        return false;

    // The expander at the node's indent, the icon (when shown) and the text after it.
    const double indent = GetIndentForNode(node);
    // The expander's width is added even when the expander is hidden, so texts on the same level
    // line up whether or not the node has children. With an indent of 20, an expander 16 wide and
    // an icon 16 wide, the expander goes to 20, the icon to 36 and the text to 54; without the
    // icon the text starts at 36.
    const double width = expander.getRight() - expander.getLeft();
    expander.moveToX(indent);
    double left = indent + width;
    if (icon.isVisible()) {
        const double iconWidth = icon.getRight() - icon.getLeft();
        icon.moveToX(left);
        left += iconWidth + 2;
    }
    text.setLeft(left);
    // The highlight is taken from the tree controller at each fill, since a reused row may still
    // carry the state of another node.
    widget->SetHighlight(treeController->IsSelected(node));
    return CTreeViewWidgetMgr::ApplyNodeIDToWidget(node, widget, message);
}

CREATE_PMINTERFACE(inVORNTaskTreeViewWidgetMgr, kinVORNTaskTreeViewWidgetMgrImpl);
