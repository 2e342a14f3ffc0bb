#pragma once
// The state of a button: a press selects it and tells the observers kTrueStateMessage.

#include "IPMUnknown.h"
#include "UIIDs.h"

class IBooleanControlData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IBOOLEANCONTROLDATA.value };
    // With notifyOfChange the observers hear of it, also when the state was already there.
    virtual void Select(bool invalidate = true, bool notifyOfChange = true) = 0;
    virtual void Deselect(bool invalidate = true, bool notifyOfChange = true) = 0;
    virtual bool IsSelected() const = 0;
};
