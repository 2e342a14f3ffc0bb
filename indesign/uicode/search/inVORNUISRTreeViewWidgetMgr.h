#pragma once
// The rows of the search results list: one row view per entry, showing the entry's text.

#include "CTreeViewWidgetMgr.h"

class inVORNUISRTreeViewWidgetMgr : public CTreeViewWidgetMgr {
public:
    using CTreeViewWidgetMgr::CTreeViewWidgetMgr;
    IControlView* CreateWidgetForNode(const NodeID& node) const override;
    WidgetID GetWidgetTypeForNode(const NodeID& node) const override;
    // False (reported "nodeID") for a node that is not the plug-in's.
    bool ApplyNodeIDToWidget(const NodeID& node, IControlView* widget, int32_t message = 0) const override;
};
