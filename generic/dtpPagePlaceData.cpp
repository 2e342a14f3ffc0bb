// One page as the placement engines see it: its columns and the ranges already occupied.
#include "dtpPagePlaceData.h"

#include "dtpLog.h"
#include "dtpPageItem.h"

#include <algorithm>
#include <cmath>

namespace {

// Keeps the columns of a page and the vertical ranges taken in them. Items are reduced to their
// bounds, matched against the column rectangles and entered through addRange, which keeps the
// ranges ordered by top. Columns must be filled in before items are marked, because marking writes
// into existing columns and clearing them drops their ranges too.
struct ItemBounds {
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
};

ItemBounds boundsOf(dtpPageItem* item) {
    ItemBounds b;
    item->getLocation(b.left, b.top, b.right, b.bottom, false, false);
    return b;
}

// Touching edges count as overlapping.
bool overlaps(const dtpPagePlaceData::Column& column, const ItemBounds& item) {
    return column.right >= item.left && item.right >= column.left && item.top <= column.bottom &&
           item.bottom >= column.top;
}

}  // namespace

void dtpPagePlaceData::setColumnTop(uint64_t column, double value) {
    if (column >= columns.size()) {
        DTP_LOG_CATEGORY(dtpLog::kError, "columnBalancing", "setColumnTop illegal column index");
        return;
    }
    columns[column].top = value;
}

void dtpPagePlaceData::setColumnBottom(uint64_t column, double value) {
    if (column >= columns.size()) {
        DTP_LOG_CATEGORY(dtpLog::kError, "columnBalancing", "setColumnBottom illegal column index");
        return;
    }
    columns[column].bottom = value;
}

void dtpPagePlaceData::clearColumns() {
    columns.clear();
}

bool dtpPagePlaceData::sameColumnLayout(const dtpPagePlaceData& other) const {
    if (columns.size() != other.columns.size())
        return false;
    for (size_t i = 0; i < columns.size(); ++i) {
        double width = columns[i].right - columns[i].left;
        double otherWidth = other.columns[i].right - other.columns[i].left;
        // Written as a negated test so that a NaN width counts as different. Widths 200 and 201
        // match, 200 and 201.5 do not.
        if (!(std::fabs(width - otherWidth) <= 1.0))
            return false;
    }
    return true;
}

bool dtpPagePlaceData::isItemInColumn(dtpPageItem* item, uint64_t column) const {
    if (columns.size() < 2)
        return true;
    if (!item)
        return false;
    ItemBounds b = boundsOf(item);
    // The gap between the first two columns serves as tolerance for all of them. With columns
    // 0-100 and 110-210 it is 10: an item at 105-205 misses the first (205 > 110) and belongs to
    // the second (105 >= 100). An item at 100-110 fits both and goes to the first; one at 0-210
    // fits neither.
    double gutter = columns[1].left - columns[0].right;
    size_t last = columns.size() - 1;
    for (size_t i = 0; i <= last; ++i) {
        const Column& c = columns[i];
        bool fitsLeft = i == 0 || b.left >= c.left - gutter;
        bool fitsRight = i == last || b.right <= c.right + gutter;
        if (fitsLeft && fitsRight)
            return i == column;
    }
    return false;
}

std::vector<dtpPagePlaceData::Range> dtpPagePlaceData::getItemExtents(const std::vector<dtpPageItem*>& items) const {
    std::vector<Range> extents(columns.size(), Range(0.0, 0.0));
    for (dtpPageItem* item : items) {
        if (!item)
            continue;
        ItemBounds b = boundsOf(item);
        for (size_t i = 0; i < columns.size(); ++i) {
            if (!overlaps(columns[i], b))
                continue;
            Range& extent = extents[i];
            // (0, 0) means no item so far, so the first item replaces it; merging instead would
            // pull every extent's top up to 0.
            if (extent == Range(0.0, 0.0)) {
                extent = Range(b.top, b.bottom);
            } else {
                if (b.top < extent.first)
                    extent.first = b.top;
                if (b.bottom > extent.second)
                    extent.second = b.bottom;
            }
        }
    }
    return extents;
}

// Walks past the ranges that end above the new one, then inserts it before the first that starts
// below it or widens the first it touches. With (10, 20) and (30, 40), adding (22, 25) inserts
// between them, while adding (15, 35) gives (10, 35) and leaves (30, 40).
void dtpPagePlaceData::addRange(Column& column, const Range& range) {
    for (auto it = column.ranges.begin(); it != column.ranges.end(); ++it) {
        if (range.second < it->first) {
            column.ranges.insert(it, range);
            return;
        }
        if (range.first > it->second)
            continue;
        it->first = std::min(it->first, range.first);
        it->second = std::max(it->second, range.second);
        return;
    }
    column.ranges.push_back(range);
}

// Takes the items as one block per column, gaps included: items at 10-20 and 50-60 occupy 10-60,
// whereas markItemUsed on each would leave 20-50 free.
void dtpPagePlaceData::markItemsUsed(const std::vector<dtpPageItem*>& items) {
    std::vector<Range> extents = getItemExtents(items);
    for (size_t i = 0; i < columns.size(); ++i) {
        if (extents[i] != Range(0.0, 0.0))
            addRange(columns[i], extents[i]);
    }
}

void dtpPagePlaceData::markItemUsed(dtpPageItem* item) {
    if (!item || columns.empty())
        return;
    ItemBounds b = boundsOf(item);
    for (Column& column : columns) {
        if (overlaps(column, b))
            addRange(column, Range(b.top, b.bottom));
    }
}

void dtpPagePlaceData::cutColumnAt(double y, int32_t columnNumber) {
    if (columnNumber < 1 || static_cast<size_t>(columnNumber) > columns.size()) {
        DTP_LOG_CATEGORY(dtpLog::kError, "columnBalancing", "cutColumnAt illegal column number %d", columnNumber);
        return;
    }
    std::vector<Range>& ranges = columns[columnNumber - 1].ranges;
    // A range that crosses y is dropped whole, not shortened: at y = 50, (40, 60) goes and (40,
    // 50) stays.
    std::erase_if(ranges, [y](const Range& r) { return r.first > y || (r.first < y && y < r.second); });
}
