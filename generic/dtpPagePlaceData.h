#pragma once
// One page as the placement engines see it: the page area and, per text column, the column
// rectangle and the vertical ranges that placed items already occupy. A plain value without
// XML form; the document helper fills it from the page's margins and column guides.

#include <cstdint>
#include <utility>
#include <vector>

class dtpPageItem;

class dtpPagePlaceData {
public:
    using Range = std::pair<double, double>;  // top, bottom

    struct Column {
        double left = 0.0;
        double right = 0.0;
        double top = 0.0;
        double bottom = 0.0;
        // Occupied ranges in ascending order of top. Extending one range does not merge the
        // ranges after it, so stored ranges may overlap.
        std::vector<Range> ranges;

        bool operator==(const Column&) const = default;
    };

    int32_t spreadIndex = 0;
    int32_t pageIndex = 0;
    double left = 0.0;
    double right = 0.0;
    double top = 0.0;
    double bottom = 0.0;
    bool plainBounds = true;
    // The page is a left-hand page (the default where the host cannot tell).
    bool leftPage = true;
    std::vector<Column> columns;

    bool operator==(const dtpPagePlaceData&) const = default;

    // An index at or beyond the number of columns changes nothing and logs an error.
    void setColumnTop(uint64_t column, double value);
    void setColumnBottom(uint64_t column, double value);
    void clearColumns();

    // Same number of columns, and column by column widths within one point of each other.
    bool sameColumnLayout(const dtpPagePlaceData& other) const;
    // Whether the item belongs to that column; true on a page with fewer than two columns.
    bool isItemInColumn(dtpPageItem* item, uint64_t column) const;

    // Per column the (top, bottom) extent of the items overlapping it; (0, 0) where none does.
    std::vector<Range> getItemExtents(const std::vector<dtpPageItem*>& items) const;
    void markItemsUsed(const std::vector<dtpPageItem*>& items);
    void markItemUsed(dtpPageItem* item);
    // Drops the ranges of column columnNumber (counted from 1) at and below y.
    void cutColumnAt(double y, int32_t columnNumber);

private:
    static void addRange(Column& column, const Range& range);
};
