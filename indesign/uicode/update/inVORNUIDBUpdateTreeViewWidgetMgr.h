#pragma once
// The rows of the update dialog's update tree: each node's text and icon, its check box (none on
// value rows) in the model's state, and the expander while the node has shown children.

#include "inVORNUIDBUpdateTreeWidgetMgrBase.h"

class inVORNUIDBUpdateTreeViewWidgetMgr : public inVORNUIDBUpdateTreeWidgetMgrBase {
public:
    using inVORNUIDBUpdateTreeWidgetMgrBase::inVORNUIDBUpdateTreeWidgetMgrBase;

protected:
    RowContent rowContent(const dtpIntPath& path) const override;
};
