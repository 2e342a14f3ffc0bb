#pragma once
// How a table composed in its story's frames: row heights, cells whose text does not fit, and the
// parts (one per column of a frame) with the rows each shows. Composes the story when it changed.

#include "IPMUnknown.h"
#include "TableIDs.h"
#include "TextComposition.h"

class ITableLayout : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ITABLELAYOUT.value };
    // An empty composition (no parts) when the table's story has no frames.
    virtual TableComposition GetComposition() const = 0;
    // The row heights (fixed, or grown to the cells' text): the same as the composition's, but
    // measured for the table alone when the story's composition is not current.
    virtual std::vector<double> GetRowHeights() const = 0;
    // One row's height, measured for that row alone when the composition is not current; -1
    // outside the table.
    virtual double GetRowHeight(int32_t row) const = 0;
};
