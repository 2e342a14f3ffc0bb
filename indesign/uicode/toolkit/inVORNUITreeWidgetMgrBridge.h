#pragma once
// The widget manager of a composite tree: node widgets, their type, indent and filling come from the
// composite on the tree widget's boss.

#include "CTreeViewWidgetMgr.h"

class inVORNUITreeWidgetMgrBridge : public CTreeViewWidgetMgr {
public:
    using CTreeViewWidgetMgr::CTreeViewWidgetMgr;
    IControlView* CreateWidgetForNode(const NodeID& node) const override;
    WidgetID GetWidgetTypeForNode(const NodeID& node) const override;
    bool ApplyNodeIDToWidget(const NodeID& node, IControlView* widget, int32_t message = 0) const override;
    double GetIndentForNode(const NodeID& node) const override;
};
