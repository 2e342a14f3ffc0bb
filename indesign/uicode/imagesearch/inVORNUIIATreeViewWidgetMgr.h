#pragma once
// The rows of the image search panel's attribute list: one row view per string of the list's
// string-list data, showing that string.

#include "CTreeViewWidgetMgr.h"

class inVORNUIIATreeViewWidgetMgr : public CTreeViewWidgetMgr {
public:
    using CTreeViewWidgetMgr::CTreeViewWidgetMgr;
    IControlView* CreateWidgetForNode(const NodeID& node) const override;
    WidgetID GetWidgetTypeForNode(const NodeID& node) const override;
    bool ApplyNodeIDToWidget(const NodeID& node, IControlView* widget, int32_t message = 0) const override;
};
