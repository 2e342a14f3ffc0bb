#pragma once
// The column guides of a page inside its margins: start/end pairs measured from the margin box.

#include "HostIDs.h"
#include "IPMUnknown.h"
#include <vector>

class IColumns : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ICOLUMNS.value };
    int32_t GetColumnCount() const { return static_cast<int32_t>(GetColumnPositions().size() / 2); }
    // Two per column (start, end), from the left (or, for bands, the top) of the margin box.
    virtual std::vector<double> GetColumnPositions() const = 0;
    // False for columns side by side (the usual), true for columns stacked as bands.
    virtual bool IsHorizontalBands() const = 0;
    virtual void SetColumns(const std::vector<double>& positions, bool horizontalBands) = 0;
};

// The positions of count equal columns with the gutter between them across the extent.
std::vector<double> EvenColumnPositions(int32_t count, double gutter, double extent);
