#pragma once
// Lays a splitter's neighbours out around it: the widget before it in its panel ends at the bar,
// the widget after it starts below the bar and keeps its bottom.

#include "IPMUnknown.h"
#include "SplitterIDs.h"

class ISplitterController : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ISPLITTERCONTROLLER.value };
    // Moves the bar to the position (its data follows) and lays the neighbours out.
    virtual void RepositionSplitter(double position) = 0;
};
