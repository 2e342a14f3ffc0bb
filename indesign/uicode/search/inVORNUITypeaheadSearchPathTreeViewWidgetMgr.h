#pragma once
// The rows of the type-ahead search's path list: the names above the hit, joined by "/".

#include "inVORNUISearchRowMgr.h"

class inVORNUITypeaheadSearchPathTreeViewWidgetMgr : public inVORNUISearchRowMgr {
public:
    using inVORNUISearchRowMgr::inVORNUISearchRowMgr;

protected:
    int32_t rowView() const override;
    void fillRow(int32_t index, IPanelControlData& row) const override;
};
