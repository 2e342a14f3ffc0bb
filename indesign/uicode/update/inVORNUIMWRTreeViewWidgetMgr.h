#pragma once
// The rows of the write results (view 4311): a group row reads its label, " - " and its count, with
// the expander; a result row reads the result's label at the second level's indent.

#include "CTreeViewWidgetMgr.h"

class inVORNUIMWRTreeViewWidgetMgr : public CTreeViewWidgetMgr {
public:
    using CTreeViewWidgetMgr::CTreeViewWidgetMgr;
    static constexpr double kIndentPerLevel = 10;

    IControlView* CreateWidgetForNode(const NodeID& node) const override;
    WidgetID GetWidgetTypeForNode(const NodeID& node) const override;
    bool ApplyNodeIDToWidget(const NodeID& node, IControlView* widget, int32_t message = 0) const override;
    double GetIndentForNode(const NodeID& node) const override;
};
