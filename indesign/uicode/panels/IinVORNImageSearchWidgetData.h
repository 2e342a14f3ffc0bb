#pragma once
// The image search grid's data as its drag source reads it: the selected item and the detail of
// an item by index.

#include "IPMUnknown.h"
#include "dtpObjectDetail.h"
#include "inVORNUIID.h"

class IinVORNImageSearchWidgetData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IINVORNIMAGESEARCHWIDGETDATA.value };
    static constexpr int32_t kNoSelection = -1;
    // The selected item's index; kNoSelection when none.
    virtual int32_t getSelectedIndex() const = 0;
    // A copy of the item's detail; an empty detail for an index outside the items.
    virtual dtpObjectDetail getItemDetail(int32_t index) const = 0;
};
