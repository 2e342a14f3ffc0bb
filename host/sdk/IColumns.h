#pragma once
// The column guides of a page inside its margins.

#include "HostIDs.h"
#include "IPMUnknown.h"
#include <vector>

class IColumns : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ICOLUMNS.value };
    virtual int32_t GetColumnCount() const = 0;
    virtual double GetGutter() const = 0;
    // True for columns side by side (the usual), false for columns stacked as rows.
    virtual bool IsHorizontal() const = 0;
    virtual void SetColumns(int32_t count, double gutter, bool horizontal) = 0;
    // The column edges from the start of the margin box, two per column (start, end), for a margin
    // box of the given extent across the columns.
    virtual std::vector<double> GetColumnPositions(double extent) const = 0;
};
