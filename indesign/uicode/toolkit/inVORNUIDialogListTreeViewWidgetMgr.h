#pragma once
// The rows of a list tree in a dialog: one row view (the controller's row widget number) per row,
// filled by the controller.

#include "CTreeViewWidgetMgr.h"

class inVORNUIListTreeDialogController;

class inVORNUIDialogListTreeViewWidgetMgr : public CTreeViewWidgetMgr {
public:
    using CTreeViewWidgetMgr::CTreeViewWidgetMgr;
    IControlView* CreateWidgetForNode(const NodeID& node) const override;
    WidgetID GetWidgetTypeForNode(const NodeID& node) const override;
    bool ApplyNodeIDToWidget(const NodeID& node, IControlView* widget, int32_t message = 0) const override;

private:
    // Null (reported) when the tree has no view, no parent or no list dialog controller above it.
    const inVORNUIListTreeDialogController* queryTreeViewDialogController() const;
};
