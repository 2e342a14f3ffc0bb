#pragma once
// A splitter's state: its position (the top of the bar, in its panel's coordinates) and a mode its
// owner chooses (how the neighbours share a change of the panel's height is the owner's matter).

#include "IPMUnknown.h"
#include "SplitterIDs.h"

class ISplitterControlData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ISPLITTERCONTROLDATA.value };
    // The bar's top when nothing has been set.
    virtual double GetSplitterPosition() const = 0;
    virtual void SetSplitterPosition(double position) = 0;
    virtual int32_t GetSplitterMode() const = 0;
    virtual void SetSplitterMode(int32_t mode) = 0;
};
