#pragma once
// The task panel's rows: a group shows its publication and its free/total count; a task its page
// or stage text, its object's icon when it is flow-specific, its comment as the row's tip, in red
// while overdue (against the host clock's date) and in bold while free. Rows are indented 10 units
// per level.

#include "CTreeViewWidgetMgr.h"

class inVORNTaskTreeViewWidgetMgr : public CTreeViewWidgetMgr {
public:
    static constexpr double kIndentPerLevel = 10;

    using CTreeViewWidgetMgr::CTreeViewWidgetMgr;
    IControlView* CreateWidgetForNode(const NodeID& node) const override;
    WidgetID GetWidgetTypeForNode(const NodeID& node) const override;
    double GetIndentForNode(const NodeID& node) const override;
    bool ApplyNodeIDToWidget(const NodeID& node, IControlView* widget, int32_t message = 0) const override;
};
