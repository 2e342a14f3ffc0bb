#pragma once
// The attribute tree's rows (view 3140): the expander, an optional tri-state check box, the node's
// icon and its text, indented 10 points a level and highlighted while selected.

#include "CTreeViewWidgetMgr.h"

class inVORNAttribTreeViewWidgetMgr : public CTreeViewWidgetMgr {
public:
    static constexpr double kIndentPerLevel = 10.0;

    using CTreeViewWidgetMgr::CTreeViewWidgetMgr;
    IControlView* CreateWidgetForNode(const NodeID& node) const override;
    WidgetID GetWidgetTypeForNode(const NodeID& node) const override;
    // 0 (after a software assertion) for a foreign node or without the tree's options or
    // controller; a node the model does not hold gets only the host's filling.
    bool ApplyNodeIDToWidget(const NodeID& node, IControlView* widget, int32_t message = 0) const override;
    double GetIndentForNode(const NodeID& node) const override;
};
