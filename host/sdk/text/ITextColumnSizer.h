#pragma once
// The columns of a text frame: their number, the gutter between them, and a fixed column width
// (0: the columns share the frame's width).

#include "IPMUnknown.h"
#include "TextIDs.h"

class ITextColumnSizer : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ITEXTCOLUMNSIZER.value };
    virtual int32_t GetNumberOfColumns() const = 0;
    virtual double GetGutter() const = 0;
    virtual double GetFixedWidth() const = 0;
    // A count below 1 becomes 1; a negative gutter or width 0.
    virtual void SetColumns(int32_t count, double gutter, double fixedWidth = 0) = 0;
};
