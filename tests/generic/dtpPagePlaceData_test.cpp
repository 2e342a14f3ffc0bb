// Tests of the placement view of a page: columns and occupied ranges.
#include "dtpPagePlaceData.h"

#include "dtpRecordFakes.h"

#include <gtest/gtest.h>

namespace {

using Ranges = std::vector<dtpPagePlaceData::Range>;

// Top 0 and bottom 500 match those of page(), so a test varies just the horizontal edges and the
// occupied ranges.
dtpPagePlaceData::Column column(double left, double right, Ranges ranges = {}) {
    return dtpPagePlaceData::Column{left, right, 0.0, 500.0, std::move(ranges)};
}

dtpPagePlaceData page(std::vector<dtpPagePlaceData::Column> columns) {
    dtpPagePlaceData data;
    data.top = 0.0;
    data.bottom = 500.0;
    data.columns = std::move(columns);
    return data;
}

}  // namespace

TEST(dtpPagePlaceData, DefaultIsEmptyWithPlainBounds) {
    dtpPagePlaceData data;
    EXPECT_TRUE(data.plainBounds);
    EXPECT_TRUE(data.columns.empty());
    EXPECT_EQ(data.left + data.right + data.top + data.bottom, 0.0);
}

TEST(dtpPagePlaceData, MarkingKeepsRangesSortedAndExtendsOverlaps) {
    struct Case {
        const char* name;
        Ranges before;
        double top, bottom;
        Ranges after;
    };
    // 40..60 overlaps 0..50 and extends it to 60, which now reaches into 55..70. The two stay
    // separate, so code that reads ranges must not count on them being disjoint. Equal edges count
    // as overlap: 50..80 joins 0..50 to give 0..80.
    const Case cases[] = {
        {"inserted between", {{0, 50}, {200, 300}}, 100, 150, {{0, 50}, {100, 150}, {200, 300}}},
        {"extends the first, not merged on", {{0, 50}, {55, 70}}, 40, 60, {{0, 60}, {55, 70}}},
        {"appended", {{0, 50}}, 300, 320, {{0, 50}, {300, 320}}},
        {"touching extends", {{0, 50}}, 50, 80, {{0, 80}}},
        {"into empty", {}, 10, 20, {{10, 20}}},
    };
    for (const Case& c : cases) {
        dtpPagePlaceData data = page({column(0, 100, c.before)});
        // 10 to 90 lies inside the column at 0 to 100, so the vertical edges alone decide the
        // result.
        FakePageItem item(10, c.top, 90, c.bottom);
        data.markItemUsed(&item);
        EXPECT_EQ(data.columns[0].ranges, c.after) << c.name;
    }
}

TEST(dtpPagePlaceData, MarkItemsUsedAddsPerColumnExtents) {
    dtpPagePlaceData data = page({column(0, 100), column(110, 210), column(220, 320)});
    FakePageItem a(0, 10, 150, 40);    // columns 1 and 2
    FakePageItem b(120, 100, 200, 130);  // column 2
    FakePageItem outside(400, 0, 500, 50);
    std::vector<dtpPageItem*> items{&a, nullptr, &b, &outside};
    // A column's extent runs from the smallest top to the largest bottom of its items. Column 2
    // holds a at 10..40 and b at 100..130, giving 10..130 with the gap included. {0, 0} stands for
    // a column without items, and the null entry is skipped.
    EXPECT_EQ(data.getItemExtents(items), (Ranges{{10, 40}, {10, 130}, {0, 0}}));
    data.markItemsUsed(items);
    EXPECT_EQ(data.columns[0].ranges, (Ranges{{10, 40}}));
    EXPECT_EQ(data.columns[1].ranges, (Ranges{{10, 130}}));
    // The {0, 0} extent must not be added as a range.
    EXPECT_TRUE(data.columns[2].ranges.empty());

    // With a single column isItemInColumn accepts an item at any position, yet marking still has
    // to leave out one that lies beyond the column's edges.
    dtpPagePlaceData untouched = page({column(0, 100)});
    std::vector<dtpPageItem*> onlyOutside{&outside};
    untouched.markItemsUsed(onlyOutside);
    EXPECT_TRUE(untouched.columns[0].ranges.empty());
}

TEST(dtpPagePlaceData, CutColumnDropsRangesAtAndBelow) {
    dtpPagePlaceData data = page({column(0, 100, {{0, 50}, {80, 120}, {100, 130}, {150, 200}})});
    // The column number counts from 1 here, so 1 means columns[0]; isItemInColumn and the
    // setColumn methods count from 0.
    data.cutColumnAt(100, 1);
    EXPECT_EQ(data.columns[0].ranges, (Ranges{{0, 50}, {100, 130}}));
    data.cutColumnAt(100, 2);  // no such column: nothing happens
    EXPECT_EQ(data.columns[0].ranges.size(), 2u);
}

TEST(dtpPagePlaceData, SameColumnLayoutComparesWidthsWithinAPoint) {
    // The widths of a are 170, 170.5 and 169.2 against three times 170 in b, so the largest
    // difference is 0.8. Where the columns start does not matter. c differs from a in the number
    // of columns, and from d because 170 and 172 are 2 apart.
    dtpPagePlaceData a = page({column(0, 170.0), column(180, 350.5), column(360, 529.2)});
    dtpPagePlaceData b = page({column(10, 180.0), column(200, 370.0), column(400, 570.0)});
    dtpPagePlaceData c = page({column(0, 170.0), column(180, 350.0)});
    dtpPagePlaceData d = page({column(0, 170.0), column(180, 352.0)});
    EXPECT_TRUE(a.sameColumnLayout(b));
    EXPECT_FALSE(a.sameColumnLayout(c));
    EXPECT_FALSE(c.sameColumnLayout(d));
}

TEST(dtpPagePlaceData, ItemInColumnUsesTheGutter) {
    dtpPagePlaceData one = page({column(0, 100)});
    FakePageItem anywhere(500, 0, 900, 10);
    // With one column, neither the position nor the index rules the item out.
    EXPECT_TRUE(one.isItemInColumn(&anywhere, 0));
    EXPECT_TRUE(one.isItemInColumn(&anywhere, 7));

    dtpPagePlaceData three = page({column(0, 100), column(110, 210), column(220, 320)});  // gutter 10
    struct Case {
        double left, right;
        int column;
    };
    // An item belongs to a column when it stays within the column widened by the gutter. For
    // column 1 that is 100 to 220, so 101..215 fits, while 95..230 fits nowhere. The first column
    // is open to the left and the last to the right, which lets -50..90 and 215..400 in.
    const Case cases[] = {{0, 105, 0}, {100, 115, 1}, {101, 215, 1}, {95, 230, -1}, {215, 400, 2}, {-50, 90, 0}};
    for (const Case& c : cases) {
        FakePageItem item(c.left, 0, c.right, 10);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(three.isItemInColumn(&item, i), i == c.column) << c.left << ".." << c.right << " in " << i;
    }
}

TEST(dtpPagePlaceData, ColumnTopAndBottomIgnoreIllegalIndexes) {
    dtpPagePlaceData data = page({column(0, 100), column(110, 210), column(220, 320)});
    data.setColumnTop(1, 42);
    data.setColumnBottom(2, 400);
    EXPECT_EQ(data.columns[1].top, 42);
    EXPECT_EQ(data.columns[2].bottom, 400);
    dtpPagePlaceData before = data;
    // 3 is one past the last index; comparing with the copy shows that no column changed.
    data.setColumnBottom(3, 1);
    data.setColumnTop(3, 1);
    EXPECT_EQ(data, before);
    data.clearColumns();
    EXPECT_TRUE(data.columns.empty());
}
