#pragma once
// The rows of the update dialog's object-list tree: template sections, repeat areas and attribute
// groups with their check boxes, and their additions and deletions; no icons.

#include "inVORNUIDBUpdateTreeWidgetMgrBase.h"

class inVORNUIObjectListDBUpdateTreeViewWidgetMgr : public inVORNUIDBUpdateTreeWidgetMgrBase {
public:
    using inVORNUIDBUpdateTreeWidgetMgrBase::inVORNUIDBUpdateTreeWidgetMgrBase;

protected:
    RowContent rowContent(const dtpIntPath& path) const override;
};
