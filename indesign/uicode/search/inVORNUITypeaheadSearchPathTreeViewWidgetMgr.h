#pragma once
// The rows of the type-ahead search's path list: the names above the hit, joined by "/".

#include "inVORNUITypeaheadSearchRowMgr.h"

class inVORNUITypeaheadSearchPathTreeViewWidgetMgr : public inVORNUITypeaheadSearchRowMgr {
public:
    using inVORNUITypeaheadSearchRowMgr::inVORNUITypeaheadSearchRowMgr;

protected:
    int32_t rowView() const override;
    void fillRow(int32_t index, IPanelControlData& row) const override;
};
