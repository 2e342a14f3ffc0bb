#pragma once
// The rows of the type-ahead search's hit list: the icon of the hit's kind and "name(key)".

#include "inVORNUISearchRowMgr.h"

class inVORNUITypeaheadSearchResultTreeViewWidgetMgr : public inVORNUISearchRowMgr {
public:
    using inVORNUISearchRowMgr::inVORNUISearchRowMgr;

protected:
    int32_t rowView() const override;
    void fillRow(int32_t index, IPanelControlData& row) const override;
};
