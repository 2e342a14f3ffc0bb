// Tests of the page mount record and of locating items in pages and columns.
#include "dtpAutoPlaceHandler2.h"

#include "pagedDocumentFakes.h"

#include <gtest/gtest.h>

using namespace pagination_test;
using Handler = dtpAutoPlaceHandler2;

namespace {

class MountRecordTest : public testing::Test {
protected:
    explicit MountRecordTest(int32_t pages = 6)
        : helper(model, std::vector<FakePage>(static_cast<size_t>(pages), threeColumnPage()),
                 std::make_shared<SaveLog>()) {}

    // Records an item of the section item on the page (page-relative bounds).
    bool record(int32_t page, double left, double top, double right, double bottom, const std::u16string& section,
                int32_t nth, bool balancing = false) {
        const HostItem& host = addSectionItem(model, page, left, top, right, bottom, section, nth);
        docmodel_test::FakeItem item(model, host.uid);
        return mountRecord.recordItem(&item, balancing, helper.getNumPages());
    }
    // Column lefts of the page and the section items recorded under each.
    std::map<double, std::vector<std::pair<std::u16string, int32_t>>> columnsOf(int32_t page) const {
        std::map<double, std::vector<std::pair<std::u16string, int32_t>>> columns;
        const auto found = mountRecord.getPages().find(page);
        if (found == mountRecord.getPages().end()) return columns;
        for (const auto& [left, entries] : found->second)
            for (const auto& entry : entries) columns[left].push_back({entry.sectionID, entry.nth});
        return columns;
    }

    HostModel model;
    docmodel_test::FakeFactory factory{model};
    PagedDocumentHelper helper;
    Handler::ItemColumnLocation location{&helper, u"", 0};
    Handler::PageMountRecord mountRecord{location};
};

using Columns = std::map<double, std::vector<std::pair<std::u16string, int32_t>>>;

TEST_F(MountRecordTest, RecordsEachSectionItemOncePerColumnAndWideItemsInEveryColumnTheyCover) {
    EXPECT_FALSE(record(0, 36, 100, 204, 200, u"S1", 1));
    // The same item again at the same page and column: found there, not appended.
    EXPECT_FALSE(record(0, 36, 100, 204, 200, u"S1", 1));
    // Two columns wide, starting in the gutter before column 2: columns 2 and 3.
    record(0, 210, 300, 564, 400, u"S1", 2);
    // Not mounted for a section: never recorded.
    record(0, 36, 500, 204, 600, u"", 3);
    EXPECT_EQ(columnsOf(0), (Columns{{36.0, {{u"S1", 1}}}, {216.0, {{u"S1", 2}}}, {396.0, {{u"S1", 2}}}}));
}

TEST_F(MountRecordTest, ColumnLocationSnapsALeftInAGutterToTheNextColumn) {
    const struct {
        double left;
        double snapped;
    } cases[] = {{36, 36}, {100, 36}, {204, 216}, {210, 216}, {400, 396}, {570, 396}};
    for (const auto& c : cases) {
        const HostItem& host = addSectionItem(model, 1, c.left, 50, c.left + 10, 60, u"S", 0);
        docmodel_test::FakeItem item(model, host.uid);
        Handler::ItemColumnLocation::Location at;
        ASSERT_TRUE(location.calcColumnLocation(&item, at));
        EXPECT_EQ(at.pageIndex, 1);
        EXPECT_EQ(at.left, c.snapped) << c.left;
        EXPECT_EQ(at.top, 1050);
        EXPECT_EQ(at.bottom, 1060);
    }
    // A page the document does not have: no location, and an empty page information.
    const HostItem& lost = addSectionItem(model, 9, 36, 50, 100, 60, u"S", 0);
    docmodel_test::FakeItem item(model, lost.uid);
    Handler::ItemColumnLocation::Location at;
    EXPECT_FALSE(location.calcColumnLocation(&item, at));
    EXPECT_TRUE(location.getPageInfo(9).columns.empty());
    EXPECT_FALSE(location.calcColumnLocation(nullptr, at));
}

TEST_F(MountRecordTest, AnotherObjectBelowTheContinuationOfASplitItemIsReported) {
    // (S1, 1) ends page 0; (S1, 2) was mounted at the top of page 1 before the rest of (S1, 1).
    record(0, 396, 600, 564, 764, u"S1", 1);
    record(1, 36, 36, 204, 200, u"S1", 2);
    EXPECT_TRUE(record(1, 36, 36, 204, 100, u"S1", 1));
    // An item of a balancing trial does not count as another object.
    record(2, 396, 600, 564, 764, u"S2", 1);
    record(3, 36, 36, 204, 200, u"S2", 2, true);
    EXPECT_FALSE(record(3, 36, 36, 204, 100, u"S2", 1));
    // Without an earlier part there is nothing to push.
    record(4, 36, 36, 204, 200, u"S3", 2);
    EXPECT_FALSE(record(4, 36, 36, 204, 100, u"S3", 1));
}

TEST_F(MountRecordTest, RollbackRemovesTheItemsEntryOnly) {
    record(0, 36, 100, 204, 200, u"S1", 1);
    const HostItem& host = addSectionItem(model, 0, 36, 300, 204, 400, u"S1", 2);
    docmodel_test::FakeItem item(model, host.uid);
    mountRecord.recordItem(&item, false, 6);
    mountRecord.rollbackItem(&item, false);
    mountRecord.rollbackItem(&item, true);
    EXPECT_EQ(columnsOf(0), (Columns{{36.0, {{u"S1", 1}}}}));
    // Once rolled back, recording it again appends it again.
    mountRecord.recordItem(&item, false, 6);
    EXPECT_EQ(columnsOf(0), (Columns{{36.0, {{u"S1", 1}, {u"S1", 2}}}}));
}

TEST_F(MountRecordTest, ContinuedPagesAndLaterItemsFollowTheSectionItems) {
    record(2, 396, 600, 564, 764, u"S1", 4);
    record(3, 36, 36, 204, 300, u"S1", 4);
    record(3, 396, 600, 564, 764, u"S1", 5);
    record(4, 36, 36, 204, 300, u"S1", 6);
    EXPECT_EQ(mountRecord.lastContinuedPage(2), 3);
    EXPECT_EQ(mountRecord.lastContinuedPage(4), 4);
    EXPECT_EQ(mountRecord.lastContinuedPage(5), 5);

    EXPECT_TRUE(mountRecord.isDifferentSectionNthMountedLater(2, u"S1", 4));
    EXPECT_FALSE(mountRecord.isDifferentSectionNthMountedLater(3, u"S1", 6));
    EXPECT_FALSE(mountRecord.isDifferentSectionNthMountedLater(4, u"S1", 1));
    EXPECT_TRUE(mountRecord.hasItemsAfter(3));
    EXPECT_FALSE(mountRecord.hasItemsAfter(4));
}

TEST(PageMountRecord, CountsEachSectionItemOncePerColumn) {
    const Handler::PageMountRecord::Column column{
        {u"S1", 1, 10, 100, false}, {u"S1", 1, 200, 240, false}, {u"S1", 2, 300, 400, false}};
    int32_t onPage = 0, inColumn = 0;
    Handler::PageMountRecord::countItemsInColumn(column, 250, true, onPage, inColumn);
    EXPECT_EQ(onPage, 1);
    EXPECT_EQ(inColumn, 1);
    onPage = inColumn = 0;
    Handler::PageMountRecord::countItemsInColumn(column, 250, false, onPage, inColumn);
    EXPECT_EQ(onPage, 2);
    EXPECT_EQ(inColumn, 0);

    EXPECT_EQ(Handler::PageMountRecord::findExtremeItem(column, true)->top, 10);
    EXPECT_EQ(Handler::PageMountRecord::findExtremeItem(column, false)->top, 300);
    EXPECT_EQ(Handler::PageMountRecord::findExtremeItem({}, false), nullptr);
}

// Columns at 36, 300 and 564 points, as wide as the record keys them.
class WideColumnsTest : public MountRecordTest {
protected:
    WideColumnsTest() {
        for (FakePage& page : helper.pages()) {
            page.columns = {{36, 36, 288, 764}, {300, 36, 552, 764}, {564, 36, 816, 764}};
            page.right = 852;
        }
    }
};

TEST_F(WideColumnsTest, CountItemsBeforeTakesThePointsColumnAsTheColumnAfterTheColumnsBefore) {
    record(0, 36, 40, 288, 100, u"S", 0);
    record(0, 300, 40, 552, 100, u"S", 1);
    record(0, 300, 400, 552, 500, u"S", 2);
    record(0, 564, 40, 816, 100, u"S", 3);
    record(1, 300, 40, 552, 100, u"S", 4);
    record(1, 564, 40, 816, 100, u"S", 5);
    const struct {
        int32_t page;
        double x, y;
        std::pair<int32_t, int32_t> counts;
    } cases[] = {
        // 36 before the point; 300 is the point's column (one item above y); 564 passed over.
        {0, 150, 300, {2, 1}},
        // 36 before; 300 and 564 both taken as the point's column.
        {0, 300, 300, {3, 2}},
        {0, 300.0005, 300, {3, 2}},
        // Only columns at 300 and 564 recorded: just 300 counts.
        {1, 300, 1300, {1, 1}},
        {5, 300, 5300, {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mountRecord.countItemsBefore(c.page, c.x, c.y), c.counts) << c.page << " " << c.x;
}

TEST_F(MountRecordTest, TrailingEmptyPagesGoDownToTheMinimum) {
    const struct {
        int32_t minPages;
        int32_t pagesLeft;
    } cases[] = {{4, 4}, {2, 3}, {7, 6}};
    for (const auto& c : cases) {
        HostModel pagesModel;
        docmodel_test::FakeFactory pagesFactory{pagesModel};
        PagedDocumentHelper pages(pagesModel, std::vector<FakePage>(6, threeColumnPage()), std::make_shared<SaveLog>());
        Handler::ItemColumnLocation at{&pages, u"", 0};
        Handler::PageMountRecord pageRecord{at};
        pageRecord.ensurePages(6);
        for (int32_t page = 0; page < 3; ++page) {
            docmodel_test::FakeItem item(pagesModel, addSectionItem(pagesModel, page, 36, 40, 200, 90, u"S", page).uid);
            pageRecord.recordItem(&item, false, 6);
        }
        EXPECT_EQ(pageRecord.deleteTrailingEmptyPages(c.minPages, pages), c.pagesLeft) << c.minPages;
        EXPECT_EQ(pages.getNumPages(), c.pagesLeft);
        EXPECT_EQ(static_cast<int32_t>(pageRecord.getPages().size()), c.pagesLeft);
    }
}

TEST_F(MountRecordTest, ShiftingPagesMovesTheLaterPagesAndTheirIndex) {
    mountRecord.ensurePages(6);
    record(4, 36, 40, 200, 90, u"S", 1);
    record(5, 36, 40, 200, 90, u"S", 2);
    mountRecord.shiftPages(3, 2);
    std::vector<int32_t> pages;
    for (const auto& [page, columns] : mountRecord.getPages()) pages.push_back(page);
    EXPECT_EQ(pages, (std::vector<int32_t>{0, 1, 2, 3, 6, 7}));
    EXPECT_EQ(columnsOf(6), (Columns{{36.0, {{u"S", 1}}}}));
    EXPECT_EQ(columnsOf(7), (Columns{{36.0, {{u"S", 2}}}}));
}

}  // namespace

namespace {

TEST_F(MountRecordTest, TrackersKeepTheStartOfUnmountedAndTheEndOfKeptItems) {
    struct Box {
        int32_t page;
        double left, top, bottom;
        int32_t nth;
    };
    const auto track = [&](Handler::ItemColumnLocation& at, const std::vector<Box>& boxes, bool keptEnd) {
        bool found = false;
        int32_t page = -1;
        Handler::ItemColumnLocation::Point point;
        for (const Box& box : boxes) {
            docmodel_test::FakeItem item(
                model, addSectionItem(model, box.page, box.left, box.top, box.left + 100, box.bottom, u"S", box.nth).uid);
            if (keptEnd)
                at.trackKeptItemEnd(&item, found, page, point);
            else
                at.trackUnmountStart(&item, found, page, point);
        }
        return std::make_tuple(found, page, point.x, point.y - PagedDocumentHelper::offset(page));
    };
    const std::vector<Box> boxes = {
        {1, 216, 100, 300, 1}, {1, 36, 500, 600, 2}, {1, 36, 200, 400, 3}, {2, 396, 50, 90, 4}, {0, 396, 40, 80, 5}};
    // The end of the kept items: the latest page, then the largest column left, then the largest
    // bottom; the point is that column's left and the item's bottom.
    EXPECT_EQ(track(location, boxes, true), std::make_tuple(true, 2, 396.0, 90.0));
    EXPECT_EQ(track(location, {boxes[0], boxes[1], boxes[2]}, true), std::make_tuple(true, 1, 216.0, 300.0));
    EXPECT_EQ(track(location, {boxes[1], boxes[2]}, true), std::make_tuple(true, 1, 36.0, 600.0));
    // The start of the unmounted items: the earliest page, leftmost column, topmost item.
    EXPECT_EQ(track(location, {boxes[0], boxes[1], boxes[2]}, false), std::make_tuple(true, 1, 36.0, 200.0));
    EXPECT_EQ(track(location, boxes, false), std::make_tuple(true, 0, 396.0, 40.0));
    // With a section item to start from, the others no longer count once it was met.
    Handler::ItemColumnLocation fromThird{&helper, u"S", 3};
    EXPECT_EQ(track(fromThird, boxes, false), std::make_tuple(true, 1, 36.0, 200.0));
    EXPECT_TRUE(fromThird.getFlag());
}

}  // namespace
