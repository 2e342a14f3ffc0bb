#pragma once
// The rows of the task filter dialog's list (view 4711): one check box per stage, labelled with its
// name and ticked while its tasks are shown.

#include "CTreeViewWidgetMgr.h"

class inVORNUITaskFilterTreeViewWidgetMgr : public CTreeViewWidgetMgr {
public:
    using CTreeViewWidgetMgr::CTreeViewWidgetMgr;
    IControlView* CreateWidgetForNode(const NodeID& node) const override;
    WidgetID GetWidgetTypeForNode(const NodeID& node) const override;
    bool ApplyNodeIDToWidget(const NodeID& node, IControlView* widget, int32_t message = 0) const override;
};
