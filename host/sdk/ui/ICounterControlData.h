#pragma once
// A counter (a scroll bar): a value within a minimum and a maximum.

#include "IPMUnknown.h"
#include "UIIDs.h"

class ICounterControlData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ICOUNTERCONTROLDATA.value };
    // Clamped to the range; with notifyOfChange the observers hear kCounterChangeMessage.
    virtual void SetValue(int32_t value, bool invalidate = true, bool notifyOfChange = true) = 0;
    virtual int32_t GetValue() const = 0;
    virtual void SetMinimum(int32_t minimum, bool invalidate = true, bool notifyOfChange = true) = 0;
    virtual void SetMaximum(int32_t maximum, bool invalidate = true, bool notifyOfChange = true) = 0;
    virtual int32_t GetMinimum() const = 0;
    virtual int32_t GetMaximum() const = 0;
};
