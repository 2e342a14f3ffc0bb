#pragma once
// The rows of the search results list: one row view per entry, showing the entry's text.

#include "inVORNUISearchRowMgr.h"

class inVORNUISRTreeViewWidgetMgr : public inVORNUISearchRowMgr {
public:
    using inVORNUISearchRowMgr::inVORNUISearchRowMgr;

protected:
    int32_t rowView() const override;
    void fillRow(int32_t index, IPanelControlData& row) const override;
};
