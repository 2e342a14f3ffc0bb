// The task detail dialog's variable rows.
#include "inVORNTaskDetailTreeViewWidgetMgr.h"

#include "IEditBoxAttributes.h"
#include "IObserver.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "dtpVORNTaskPanelUtils.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNTextWidget.h"
#include "inVORNUITasksID.h"
#include "inVORNUIIntNodeID.h"

namespace {

using TaskUtils = dtpVORNTaskPanelUtils;

constexpr char kTaskDetailLogCategory[] = "VORNtask";
// The part of a row its description takes, and the gap around the fields.
constexpr double kDescriptionShare = 0.4;
constexpr double kFieldGap = 2;
constexpr int32_t kTaskDetailLogLevel = 4;

bool isTaskVariableEditable(const dtpTaskInfo::Variable& variable) {
    const TaskUtils::DetailMode mode = TaskUtils::getDialogMode();
    return (mode == TaskUtils::kReturnMode || mode == TaskUtils::kCompleteMode) &&
           variable.marking != inVORNTaskDetailTreeViewWidgetMgr::kDisplayOnlyMarking;
}

}  // namespace

inVORNTaskDetailTreeViewWidgetMgr::inVORNTaskDetailTreeViewWidgetMgr(Boss* boss) : CTreeViewWidgetMgr(boss) {
    DTP_LOG_CATEGORY(kTaskDetailLogLevel, kTaskDetailLogCategory, "inVORNTaskDetailTreeViewWidgetMgr\n");
}

IControlView* inVORNTaskDetailTreeViewWidgetMgr::CreateWidgetForNode(const NodeID&) const {
    DTP_LOG_CATEGORY(kTaskDetailLogLevel, kTaskDetailLogCategory, "CreateWidgetForNode\n");
    IControlView* row = CreateWidgetFromResource(
        RsrcSpec{LocaleSetting::GetLocale(), kinVORNUIPluginID, kViewRsrcType, kinVORNUITaskDetailRowView});
    if (!DTP_ASSERT(row)) return nullptr;
    // Rows are made while the dialog is open, after it attached its observers: the row's observer
    // attaches itself now.
    if (InterfacePtr<IObserver> observer(row, IID_IOBSERVER); observer) observer->AutoAttach();
    return row;
}

WidgetID inVORNTaskDetailTreeViewWidgetMgr::GetWidgetTypeForNode(const NodeID&) const {
    DTP_LOG_CATEGORY(kTaskDetailLogLevel, kTaskDetailLogCategory, "GetWidgetTypeForNode\n");
    return kinVORNTDVariableRowWidgetID;
}

bool inVORNTaskDetailTreeViewWidgetMgr::ApplyNodeIDToWidget(const NodeID& node, IControlView* widget,
                                                           int32_t message) const {
    if (!widget) {
        dtpSoftwareAssert(__FILE__, __LINE__, DTP_FUNCTION, "pWidget");
        return false;
    }
    inVORNUIIntNodePtr nodeID(node);
    if (!nodeID) {
        dtpSoftwareAssert(__FILE__, __LINE__, DTP_FUNCTION, "nodeID");
        return false;
    }
    const dtpIntPath& path = nodeID->getPath();
    const size_t index = path.isRoot() ? 0 : size_t(path[0]);
    const std::optional<dtpTaskInfo::Variable> variable = TaskUtils::getVisibleVariable(TaskUtils::getCurrentTask(), index);
    if (variable) {
        IControlViewIPanelControlDataAdaptor row(widget);
        inVORNTextWidget description(kinVORNTDVariableNameWidgetID), value(kinVORNTDVariableValueWidgetID);
        description.activate(row);
        value.activate(row);
        description.setString(variable->description, false);
        value.setString(variable->value, false);
        InterfacePtr<IEditBoxAttributes> valueEditBoxAttributes(value.getControlView(), IID_IEDITBOXATTRIBUTES);
        if (!valueEditBoxAttributes) {
            dtpSoftwareAssert(__FILE__, __LINE__, DTP_FUNCTION, "valueEditBoxAttributes");
            return false;
        }
        valueEditBoxAttributes->SetReadOnly(!isTaskVariableEditable(*variable));
        // The row spans the list, whose width the dialog's mode decides: the description takes its
        // left part, the value the rest.
        if (InterfacePtr<IControlView> list(this, IID_ICONTROLVIEW); list) {
            const double width = list->GetFrame().Width();
            PMRect frame = widget->GetFrame();
            frame.right = frame.left + width;
            widget->SetFrame(frame, true);
            description.setRight(width * kDescriptionShare - kFieldGap);
            value.setLeft(width * kDescriptionShare + kFieldGap);
            value.setRight(width - 2 * kFieldGap);
        }
    }
    return CTreeViewWidgetMgr::ApplyNodeIDToWidget(node, widget, message);
}

CREATE_PMINTERFACE(inVORNTaskDetailTreeViewWidgetMgr, kinVORNTaskDetailTreeViewWidgetMgrImpl);
