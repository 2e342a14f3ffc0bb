#pragma once
// The rows of the transformation select dialog's tree (view 2401): a group row with its expander
// and title, or a transformation row with its name.

#include "CTreeViewWidgetMgr.h"

class inVORNUITransSelectTreeViewWidgetMgr : public CTreeViewWidgetMgr {
public:
    using CTreeViewWidgetMgr::CTreeViewWidgetMgr;
    IControlView* CreateWidgetForNode(const NodeID& node) const override;
    WidgetID GetWidgetTypeForNode(const NodeID& node) const override;
    // Groups at the left edge, their transformations one level in.
    double GetIndentForNode(const NodeID& node) const override;
    bool ApplyNodeIDToWidget(const NodeID& node, IControlView* widget, int32_t message = 0) const override;
};
