// The text item's split and adjust where a server table is placed, on stand-in documents against
// the test server: whether the mount plug-in breaks a table crossing the split point, a split that
// carries a table still being placed into the new part, and adjust placing the rest of it.
#include "TableServerTest.h"

#include "IFrameList.h"
#include "IGeometry.h"
#include "Tables.h"
#include "TransformUtils.h"
#include "dtpTableRef.h"
#include "dtpUpdateOptions.h"
#include "dtpVORNPageItemDataHolder.h"
#include "inVORNPageItemHelper.h"

#include <gtest/gtest.h>

using namespace clienttest;

namespace {

class TextSplitTable : public TableServerTest {
protected:
    // A new document whose frame, with frame split mode 1, holds the variants between the texts;
    // placed by an update. Threaded, a second frame on the next page follows, and the first part
    // fills the first frame.
    void place(const std::u16string& before, bool threaded, const std::u16string& after = u"") {
        DocumentSetup setup;
        setup.pages = 2;
        newDocument(setup, {36, 36, 536, threaded ? 276.0 : 800.0});
        if (threaded) {
            const UID next = TextFrames::CreateTextFrame(db, spread(1), {36, 36, 536, 800});
            ASSERT_TRUE(TextFrames::Link(db, frame, next));
        }
        dtpVORNPageItemDataHolder record;
        record.setCanSplitFrame(1);
        inVORNPageItemHelper(UIDRef(db, frame)).setVORNPageItemData(record);
        InterfacePtr<ITextModel>(db, story(), IID_ITEXTMODEL)->Insert(0, before + kVariantsTag + after);
        std::unique_ptr<dtpPageItem> placing = item(frame);
        dtpUpdateOptions options;
        options.initDefaults(false);
        ASSERT_TRUE(placing && placing->update(options));
    }
    std::unique_ptr<dtpPageItem> item(UID uid) { return inVORNLogicUtils::createPageItem(UIDRef(db, uid)); }
    static dtpPageItemText& text(const std::unique_ptr<dtpPageItem>& made) {
        return *dynamic_cast<dtpPageItemText*>(made.get());
    }
    PMRect bounds(UID uid) const { return PasteboardBounds(InterfacePtr<IGeometry>(db, uid, IID_IGEOMETRY).get()); }
    PMRect tableBounds(UID table) const {
        const TableComposition composed = Tables::Composition(db, table);
        return composed.parts.empty() ? PMRect() : composed.parts.front().bounds;
    }
    int32_t frameCount() const {
        return InterfacePtr<IFrameList>(db, TableServerTest::story(), IID_IFRAMELIST)->GetFrameCount();
    }
    static size_t mountRequests() {
        size_t count = 0;
        for (const vorntest::JournalEntry& entry : journal())
            if (entry.body.find("<obj:tableMount>") != std::string::npos) ++count;
        return count;
    }
};

// Where a placed table crosses the split point, the mount plug-in says whether it breaks there:
// in the story's last frame "rowsPerFrame" holds every row in the part (done), so the table moves
// whole to the next frame, or, starting at the frame's top, the frame cannot split; in a frame
// followed by another it continues the rows there, and the point stays. Asking changes nothing.
TEST_F(TextSplitTable, ATableCrossingThePointSplitsWhereThePluginBreaksItElseMovesWhole) {
    struct Case {
        const char* name;
        std::u16string before;  // the text before the table
        bool threaded;
        bool result;
        bool pointAtTableTop;
    };
    const Case cases[] = {{"after a line, last frame", u"Intro\r", false, true, true},
                          {"at the top, last frame", u"", false, false, false},
                          {"at the top, a frame follows", u"", true, true, false},
                          {"after a line, a frame follows", u"Intro\r", true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        place(c.before, c.threaded);
        const std::vector<UID> tables = storyTables();
        ASSERT_FALSE(tables.empty());
        const PMRect table = tableBounds(tables.front());
        const PMRect frameBefore = bounds(frame);
        const std::string before = saved();
        const size_t mounts = mountRequests();
        std::unique_ptr<dtpPageItem> made = item(frame);
        const double asked = table.top + 100;
        double point = asked;
        EXPECT_EQ(text(made).canSplitFrame(false, &point, true), c.result);
        EXPECT_EQ(point, c.pointAtTableTop ? table.top : asked);
        EXPECT_EQ(mountRequests(), mounts + 1);
        EXPECT_EQ(bounds(frame), frameBefore);
        EXPECT_EQ(saved(), before);
    }
}

// A table above the split point leaves the answer to the text: the frame splits when text shows.
TEST_F(TextSplitTable, ATableAboveThePointLeavesTheAnswerToTheText) {
    place(u"", false, u"\rAfter the table");
    const PMRect table = tableBounds(storyTables().front());
    const size_t mounts = mountRequests();
    std::unique_ptr<dtpPageItem> made = item(frame);
    double point = table.bottom + 30;
    EXPECT_TRUE(text(made).canSplitFrame(false, &point, true));
    EXPECT_EQ(point, table.bottom + 30);
    EXPECT_EQ(mountRequests(), mounts);
}

// A frame too short for the variants: placing leaves the table pending; its split gives the frame
// the rows above the point and the plug-in's next rows to the new threaded part, which carries
// the pending table on.
class TextSplitPendingTable : public TextSplitTable {
protected:
    void SetUp() override {
        TextSplitTable::SetUp();
        newDocument({}, {36, 36, 536, kBottom});
        dtpVORNPageItemDataHolder record;
        record.setCanSplitFrame(1);
        inVORNPageItemHelper(UIDRef(db, frame)).setVORNPageItemData(record);
        InterfacePtr<ITextModel>(db, story(), IID_ITEXTMODEL)->Insert(0, kVariantsTag);
        made = item(frame);
        text(made).processRefs(dtpPageItemText::kProcessAll);
        ASSERT_NE(dynamic_cast<dtpTableRef*>(text(made).getPendingRef()), nullptr);
    }
    std::vector<std::u16string> firstColumn(UID table) const {
        std::vector<std::u16string> cells;
        const int32_t rows = InterfacePtr<ITableModel>(db, table, IID_ITABLEMODEL)->GetData().RowCount();
        for (int32_t row = 0; row < rows; ++row) cells.push_back(Tables::CellText(db, table, row, 0));
        return cells;
    }

    static constexpr double kBottom = 276, kSplit = 156;
    std::unique_ptr<dtpPageItem> made;
};

TEST_F(TextSplitPendingTable, TheNewPartTakesTheRowsBelowThePointAndGoesOnPlacing) {
    std::unique_ptr<dtpPageItem> part;
    bool done = false;
    ASSERT_TRUE(text(made).split(part, kSplit, done));
    EXPECT_TRUE(done);
    EXPECT_EQ(bounds(frame).bottom, kSplit);
    ASSERT_EQ(frameCount(), 2);
    const std::vector<UID> tables = storyTables();
    ASSERT_EQ(tables.size(), 2u);
    // Header and four body rows fit above the point; the second part goes on with the fifth.
    EXPECT_EQ(firstColumn(tables[0]),
              (std::vector<std::u16string>{u"Article", u"HB-M8-010", u"HB-M8-012", u"HB-M8-016", u"HB-M8-020"}));
    const std::vector<std::u16string> second = firstColumn(tables[1]);
    ASSERT_GE(second.size(), 2u);
    EXPECT_EQ(second[0], u"Article");
    EXPECT_EQ(second[1], u"HB-M8-025");
    // The part stands in the new frame and carries the placing on; this frame is done with it.
    EXPECT_EQ(bounds(inVORNLogicUtils::getUIDRef(part->getPageItemIDData()).GetUID()).top, kSplit);
    EXPECT_NE(dynamic_cast<dtpTableRef*>(text(part).getPendingRef()), nullptr);
    EXPECT_EQ(text(made).getPendingRef(), nullptr);
    EXPECT_EQ(text(part).getVORNPageItemData().getCanSplitFrame(), 1);
}

// The table still being placed is asked about though it ends above the point.
TEST_F(TextSplitPendingTable, ThePendingTableIsAskedAboutWhereverItEnds) {
    const PMRect table = tableBounds(storyTables().front());
    const size_t mounts = mountRequests();
    double point = table.bottom + 50;
    EXPECT_TRUE(text(made).canSplitFrame(false, &point, true));
    EXPECT_EQ(point, table.bottom + 50);
    EXPECT_EQ(mountRequests(), mounts + 1);
    EXPECT_EQ(bounds(frame).bottom, kBottom);
}

// A frame whose height follows its content goes on placing the pending table when adjusted: up to
// a limit too low for it the table stays pending; below a limit that holds it the table is placed
// whole, the pending table is gone, and the frame ends where the story does.
TEST_F(TextSplitPendingTable, AdjustGoesOnPlacingThePendingTableAndFitsTheFrameToIt) {
    dtpVORNPageItemDataHolder record = text(made).getVORNPageItemData();
    record.fitHeightToContent = true;
    inVORNPageItemHelper(UIDRef(db, frame)).setVORNPageItemData(record);
    double newBottom = 0;
    EXPECT_TRUE(text(made).adjust(400, &newBottom));
    EXPECT_NE(text(made).getPendingRef(), nullptr);
    EXPECT_EQ(bounds(frame).bottom, 400);
    const size_t placed = firstColumn(storyTables().front()).size();
    EXPECT_GT(placed, 3u);
    EXPECT_LT(placed, 25u);

    EXPECT_TRUE(text(made).adjust(800, &newBottom));
    EXPECT_EQ(text(made).getPendingRef(), nullptr);
    const std::vector<UID> tables = storyTables();
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(firstColumn(tables[0]).size(), 25u);
    EXPECT_FALSE(Tables::Composition(db, tables[0]).IsOverset());
    constexpr double kEmptyLastLine = 14.4;  // the story's end after the table, in the default style
    EXPECT_NEAR(newBottom, tableBounds(tables[0]).bottom + kEmptyLastLine, 1e-9);
    EXPECT_EQ(bounds(frame).bottom, newBottom);
}

TEST_F(TextSplitPendingTable, AFailingPluginGivesTheFrameItsBottomBackAndRemovesThePartsFrame) {
    failObjectRequests("mount plug-in failed");
    std::unique_ptr<dtpPageItem> part;
    bool done = true;
    text(made).split(part, kSplit, done);
    EXPECT_FALSE(done);
    EXPECT_EQ(bounds(frame).bottom, kBottom);
    EXPECT_EQ(frameCount(), 1);
    EXPECT_NE(data.log().find("mount plug-in failed"), std::string::npos);
}

}  // namespace
