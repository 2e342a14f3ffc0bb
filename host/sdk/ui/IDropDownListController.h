#pragma once
// The selection of a drop-down list and which of its entries are enabled. The list's selected
// entry is also its text (ITextControlData).

#include "IPMUnknown.h"
#include "UIIDs.h"

class IDropDownListController : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IDROPDOWNLISTCONTROLLER.value };
    // -1 (or an index outside the list) deselects. With notifyOfChange the observers hear
    // kPopupChangeStateMessage under the string list's protocol, also for an equal selection.
    virtual void Select(int32_t index, bool invalidate = true, bool notifyOfChange = true) = 0;
    void Deselect(bool invalidate = true, bool notifyOfChange = true) { Select(-1, invalidate, notifyOfChange); }
    // -1 when nothing is selected.
    virtual int32_t GetSelected() const = 0;
    virtual void EnableItem(int32_t index, bool invalidate = true, bool notifyOfChange = true) = 0;
    virtual void DisableItem(int32_t index, bool invalidate = true, bool notifyOfChange = true) = 0;
    virtual bool IsItemEnabled(int32_t index) const = 0;
};
