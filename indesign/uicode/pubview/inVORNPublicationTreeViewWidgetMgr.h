#pragma once
// The publication tree's rows (view 4401): the expander, the object's icon and its name, with the
// planned page's status after it, indented 10 points a level and highlighted while selected.

#include "CTreeViewWidgetMgr.h"

#include <string>

class dtpPublicationTreeNode;

class inVORNPublicationTreeViewWidgetMgr : public CTreeViewWidgetMgr {
public:
    static constexpr double kIndentPerLevel = 10.0;

    using CTreeViewWidgetMgr::CTreeViewWidgetMgr;
    IControlView* CreateWidgetForNode(const NodeID& node) const override;
    WidgetID GetWidgetTypeForNode(const NodeID& node) const override;
    bool ApplyNodeIDToWidget(const NodeID& node, IControlView* widget, int32_t message = 0) const override;
    double GetIndentForNode(const NodeID& node) const override;

    // The row's text: the name, " [ID]" with the setting "SIDAN" on, " - " and the extra text when
    // there is one.
    static std::u16string rowText(const dtpPublicationTreeNode& node, bool showIDs, const std::u16string& extra);
    // "Version.gif" for a version object, else the icon of its user type.
    static std::u16string rowIcon(const dtpPublicationTreeNode& node);
};
