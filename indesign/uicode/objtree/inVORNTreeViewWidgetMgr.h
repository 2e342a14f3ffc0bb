#pragma once
// The rows of the object tree: one node widget (view 3100) per row with its expander, icon, label
// and the label's placed look for data placed in the front document, indented by depth.

#include "CTreeViewWidgetMgr.h"

#include <string>

class inVORNTreeViewWidgetMgr : public CTreeViewWidgetMgr {
public:
    using CTreeViewWidgetMgr::CTreeViewWidgetMgr;
    IControlView* CreateWidgetForNode(const NodeID& node) const override;
    WidgetID GetWidgetTypeForNode(const NodeID& node) const override;
    bool ApplyNodeIDToWidget(const NodeID& node, IControlView* widget, int32_t message = 0) const override;
    // 10 per level below the root; 10 (reported "nodeID") for a node of another kind.
    double GetIndentForNode(const NodeID& node) const override;

    // The icon of an object node: a built-in image for a few types, else its user type's icon.
    static std::u16string iconName(const std::u16string& objectType, const std::u16string& userType);
};
