#pragma once
// What the rows of the update dialog's two trees share (view 3220): a label, a tri-state check box,
// the host's expander and an object icon, laid out from the row's indent; the concrete tree says
// what a node shows.

#include "CTreeViewWidgetMgr.h"
#include "dtpIntPath.h"

#include <string>

class inVORNUIDBUpdateTreeWidgetMgrBase : public CTreeViewWidgetMgr {
public:
    using CTreeViewWidgetMgr::CTreeViewWidgetMgr;
    // Indent per level below the first; the check box keeps the row's first kBoxRoom points.
    static constexpr double kIndentPerLevel = 10;
    static constexpr double kBoxRoom = 18;

    IControlView* CreateWidgetForNode(const NodeID& node) const override;
    WidgetID GetWidgetTypeForNode(const NodeID& node) const override;
    bool ApplyNodeIDToWidget(const NodeID& node, IControlView* widget, int32_t message = 0) const override;
    double GetIndentForNode(const NodeID& node) const override;

    // A model check state (0 unchecked, 1 checked, 2 mixed) as the box's tri-state.
    static int32_t boxStateOf(int32_t modelState);

protected:
    struct RowContent {
        std::u16string label;
        std::u16string iconName;
        bool hasCheckBox = false;
        int32_t checkState = 0;
        bool hasChildren = false;
    };
    virtual RowContent rowContent(const dtpIntPath& path) const = 0;
};
