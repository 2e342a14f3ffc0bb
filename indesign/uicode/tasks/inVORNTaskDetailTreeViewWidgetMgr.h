#pragma once
// The rows of the task detail dialog's variable list: each visible variable's description and
// value. A value can be edited only in the return and complete modes and never for a variable
// marked 'D' (display only).

#include "CTreeViewWidgetMgr.h"

class inVORNTaskDetailTreeViewWidgetMgr : public CTreeViewWidgetMgr {
public:
    // The marking of a variable that is shown only.
    static constexpr int32_t kDisplayOnlyMarking = u'D';

    explicit inVORNTaskDetailTreeViewWidgetMgr(Boss* boss);
    IControlView* CreateWidgetForNode(const NodeID& node) const override;
    WidgetID GetWidgetTypeForNode(const NodeID& node) const override;
    bool ApplyNodeIDToWidget(const NodeID& node, IControlView* widget, int32_t message = 0) const override;
};
