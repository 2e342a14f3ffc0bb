#pragma once
// The rows of the version mapping dialog's list (view 4501): the name of the entry's source version
// and a drop-down of the target versions' names with the entry's target selected (none while the
// entry is unmapped).

#include "CTreeViewWidgetMgr.h"

class inVORNUIVersionMappingTreeViewWidgetMgr : public CTreeViewWidgetMgr {
public:
    using CTreeViewWidgetMgr::CTreeViewWidgetMgr;
    IControlView* CreateWidgetForNode(const NodeID& node) const override;
    WidgetID GetWidgetTypeForNode(const NodeID& node) const override;
    bool ApplyNodeIDToWidget(const NodeID& node, IControlView* widget, int32_t message = 0) const override;
};
