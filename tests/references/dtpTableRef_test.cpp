// The table reference's blocks of rows that pagination keeps together.
#include "dtpTableRef.h"

#include "dtpLineStyleMap.h"
#include "dtpTable.h"

#include <gtest/gtest.h>

namespace {

// One cell per row unless said; kinds and keeps per row; a row span by (row, span).
dtpTable rows(std::vector<int32_t> kinds, std::vector<int32_t> keeps = {}, std::pair<size_t, int32_t> span = {0, 1},
              size_t cellsPerRow = 2) {
    dtpTable t;
    for (size_t r = 0; r < kinds.size(); ++r) {
        dtpTable::Row& row = t.getRow(r);
        row.fRowKind = kinds[r];
        // The keeps list holds row indices, not one flag per row: {1, 2} marks rows 1 and 2 and
        // leaves the others unmarked.
        row.fKeepWithNext = std::find(keeps.begin(), keeps.end(), static_cast<int32_t>(r)) != keeps.end();
        row.fCells.resize(cellsPerRow);
    }
    // The default span writes 1 into the first cell of row 0, so kinds must not be empty; the case
    // without rows takes a plain dtpTable() instead.
    t.fRows[span.first].fCells[0].fRowSpan = span.second;
    return t;
}

TEST(dtpTableRef, MountRangesKeepRowsThatBelongTogether) {
    struct Case {
        const char* what;
        dtpTable table;
        int32_t start;
        // One past the block's last row: start 1 with end 2 is row 1 alone. When rows 1 and 2 keep
        // with the next, the block from row 1 runs through row 3 and ends at 4.
        int32_t end;
    } cases[] = {
        {"body rows break anywhere", rows({0, 0, 0, 0}), 1, 2},
        {"a header and the row after it stay with the next", rows({1, 0, 0, 0}), 0, 3},
        {"a row keeping with the next never ends a block", rows({0, 0, 0, 0}, {1, 2}), 1, 4},
        {"a cell spanning three rows keeps two more rows", rows({0, 0, 0, 0, 0}, {}, {1, 3}), 1, 4},
        {"footer rows go with the rows before them", rows({0, 0, 99, 99}), 2, 4},
        {"the first block holds two cells at least", rows({0, 0, 0}, {}, {0, 1}, 1), 0, 2},
        {"a start at the end is the end", rows({0, 0}), 2, 2},
        {"a table without rows", dtpTable(), 0, 0},
    };
    for (const Case& k : cases) EXPECT_EQ(dtpTableRef::getMountRange(k.table, k.start, 100.0), k.end) << k.what;
}

TEST(dtpTableRef, ATableTypeMakesTheReferenceValidAndPVHoldsThePlacedTable) {
    dtpXMLElement element;
    element.name = dtpTableRef::kTagName;
    dtpTableRef reference(element, nullptr);
    EXPECT_FALSE(reference.isValid());
    reference.setAttribute(dtpTableRef::kTableType, u"");
    EXPECT_FALSE(reference.isValid());  // an empty type is a plain table
    reference.setAttribute(dtpTableRef::kTableType, u"specs");
    EXPECT_TRUE(reference.isValid());
    // Being valid and holding a table are separate: the type alone places nothing.
    EXPECT_FALSE(reference.hasPlacedTable());
    reference.setPlacedValue(u"<table/>");
    EXPECT_TRUE(reference.hasPlacedTable());
}

// Columns: 0 automatic, a size with unit 0 a weight, with unit 3 fixed points.
dtpTable columns(std::vector<std::pair<int32_t, double>> units, double width, int32_t widthUnit = 3) {
    dtpTable t;
    for (auto [unit, size] : units) {
        dtpTable::Column c;
        c.fWidth.fUnit = unit;
        c.fWidth.fSize = size;
        t.fColumns.push_back(c);
    }
    t.fWidth.fUnit = widthUnit;
    t.fWidth.fSize = width;
    return t;
}

TEST(dtpTableRef, ColumnWidthsAreMeasuredSharedAndShrunk) {
    const dtpLineStyleMap noStyles;
    // The frame is 200 wide and 56.7 is the least width of a weighted column. Measured 30 and 80
    // exceed 70 by 40: the narrower column gives 25, down to 5, and the other gives the remaining
    // 15. An excess of 20 is split evenly, 10 to each column. Weights 1 and 3 share what the fixed
    // column leaves: 200 - 40 = 160 gives 40 and 120, while 50 percent of 200 leaves 60 and gives
    // 15 and 45.
    struct Case {
        const char* what;
        dtpTable table;
        std::vector<double> measured;
        bool shareExcess;
        std::vector<double> widths;
    } cases[] = {
        {"shrunk narrowest first", columns({{3, 0}, {3, 0}}, 70), {30, 80}, false, {5, 65}},
        {"the excess shared", columns({{3, 0}, {3, 0}}, 100), {30, 50}, true, {40, 60}},
        {"the excess kept without the setting", columns({{3, 0}, {3, 0}}, 100), {30, 50}, false, {30, 50}},
        {"nothing measured", columns({{3, 0}, {3, 40}}, 0), {0, 0}, false, {5, 40}},
        {"relative shares of the frame", columns({{3, 40}, {0, 1}, {0, 3}}, 0), {}, false, {40, 40, 120}},
        {"a width without unit is a percentage", columns({{3, 40}, {0, 1}, {0, 3}}, 50, 0), {}, false, {40, 15, 45}},
        {"a share of nothing gets the least width", columns({{3, 250}, {0, 1}}, 0), {}, false, {250, 56.7}},
    };
    // The cases are not const because the widths are written back into the table's own columns.
    for (Case& k : cases) {
        dtpTableRef::distributeColumnWidths(k.table, k.measured, 200, 56.7, k.shareExcess, noStyles);
        std::vector<double> widths;
        for (const dtpTable::Column& c : k.table.fColumns) widths.push_back(c.fWidth.fSize);
        EXPECT_EQ(widths, k.widths) << k.what;
    }
}

}  // namespace
