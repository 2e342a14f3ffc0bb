// The host table helper over the stand-in's tables, and the table kind of createPageItem.
#include "LogicTestSupport.h"

#include "IGeometry.h"
#include "IItemLockData.h"
#include "ISpreadList.h"
#include "ITableModel.h"
#include "ITextModel.h"
#include "StoryObjects.h"
#include "Tables.h"
#include "XMLStructure.h"
#include "dtpLog.h"
#include "dtpPageItem.h"
#include "dtpPageItemTable.h"
#include "dtpTable.h"
#include "dtpTableRef.h"
#include "dtpUserMessageHandler.h"
#include "inVORNLogicUtils.h"
#include "inVORNPageItemTableHelper.h"
#include "inVORNPageItemTableIterator.h"
#include "inVORNPageItemTextTableCellHelper.h"
#include "dtpVORNTextIterator.h"
#include "TextFrames.h"
#include "TransformUtils.h"

namespace {

class TableHelper : public LogicHost {
protected:
    TableHelper() {
        db = DocumentModel::NewDocument();
        story = StoryObjects::NewStory(db);
        dtpUserMessageRecorder::getInstance().clear();
    }
    // A 4 x 3 table tagged "VORNTABLE" with the type and the flag given.
    UID table(int32_t rows = 4, bool emptyLastRow = true) {
        UID uid = Tables::InsertTable(db, story, 0, TableData(rows, 3));
        tag(uid, u"variants", emptyLastRow);
        return uid;
    }
    // The table's "VORNTABLE" element with the type, the sample bolt and a placed value.
    void tag(UID uid, const std::u16string& type, bool emptyLastRow) {
        if (XMLStructure::ElementOf(db, story) == kInvalidUID)
            XMLStructure::SetContent(db, XMLStructure::NewElement(db, u"Story"), IXMLElement::kStory, story);
        UID element = Tables::TagTable(db, uid, u"VORNTABLE");
        dtpXMLElement reference;
        reference.name = dtpTableRef::kTagName;
        reference.setAttribute(dtpTableRef::kTableType, type);
        reference.setAttribute(u"O", u"P-100");
        reference.setAttribute(u"OT", u"Product");
        reference.setAttribute(dtpTableRef::kPlacedValue, u"<table/>");
        if (emptyLastRow) reference.setAttribute(dtpTableRef::kEmptyLastRow, u"1");
        inVORNLogicUtils::setElementAttributes(UIDRef(db, element), reference);
    }
    // Two threaded frames on the first spread; their story becomes the fixture's.
    std::pair<UID, UID> twoFrames(const PMRect& a, const PMRect& b) {
        UID first = TextFrames::CreateTextFrame(db, firstSpread(db), a);
        UID second = TextFrames::CreateTextFrame(db, firstSpread(db), b);
        EXPECT_TRUE(TextFrames::Link(db, first, second));
        story = TextFrames::GetStory(db, first);
        return {first, second};
    }
    // Two threaded frames of 100 pt on the first page, each showing the 15 pt header and four 20 pt
    // rows of a nine-row table of two 100 pt columns.
    UID twoPartTable() {
        twoFrames({36, 36, 336, 136}, {36, 300, 336, 400});
        TableData rows(9, 2, 20, 100);
        for (int32_t r = 0; r < 9; ++r) rows.SetRow(r, {r == 0 ? 15.0 : 20.0, 600, false, false});
        rows.SetHeaderRows(1);
        return Tables::InsertTable(db, story, 0, rows);
    }
    TableData data(UID uid) { return InterfacePtr<ITableModel>(db, uid, IID_ITABLEMODEL)->GetData(); }
    static dtpTable serverRows(size_t rows) {
        dtpTable t;
        t.getRow(rows - 1);
        return t;
    }

    IDataBase* db = nullptr;
    UID story = kInvalidUID;
};

TEST_F(TableHelper, TheWalkVisitsAnchorCellsAndCountsPositionsInTheRow) {
    UID uid = table();
    ASSERT_TRUE(Tables::EditTable(db, uid, [](TableData& d, std::vector<int32_t>& merged) { return d.Merge(2, 0, 3, 2, &merged); }));
    inVORNPageItemTableHelper helper(UIDRef(db, uid));
    std::vector<std::tuple<int32_t, int32_t, int32_t>> walk;
    for (auto cell = helper.firstItem(); cell; cell = helper.nextItem())
        walk.push_back({helper.getCurrentRow(), helper.getCurrentColumn(), helper.getIteratorNthCell()});
    ASSERT_EQ(walk.size(), 11u);
    EXPECT_EQ(walk[6], std::make_tuple(2, 0, 0));
    EXPECT_EQ(walk[7], std::make_tuple(2, 2, 1));  // after the merged cell of columns 0 and 1
    EXPECT_EQ(helper.nextItem(), nullptr);

    EXPECT_NE(helper.getItemAt(1, 4), nullptr);  // beyond the row's last cell: on in the next row
    EXPECT_EQ(helper.getItemAt(3, 3), nullptr);  // beyond the table's last cell
    EXPECT_EQ(helper.getNumRows(), 4);
    EXPECT_EQ(helper.getNumCols(), 3);
    EXPECT_EQ(helper.getRowHeight(4), 0.0);
    EXPECT_EQ(helper.getColWidth(3), 0.0);
    int64_t start = 0, end = 0;
    ASSERT_TRUE(helper.getPositionRange(start, end));
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(int64_t{0}, int64_t{12}));

    // A helper on anything else answers neutrally.
    inVORNPageItemTableHelper none(UIDRef(db, story));
    EXPECT_EQ(none.firstItem(), nullptr);
    EXPECT_EQ(none.getNumRows(), 0);
    EXPECT_EQ(none.getIteratorNthCell(), -1);
    EXPECT_FALSE(none.getPositionRange(start, end));
}

TEST_F(TableHelper, AppendingRowsUsesThePlaceholderRowAndClearsTheFlagAtTheEnd) {
    struct Case {
        size_t serverRows;
        int32_t rowsAfter;
        bool emptyLastRow;
    } cases[] = {{5, 5, false}, {10, 6, true}};
    for (const Case& k : cases) {
        UID uid = table(4);  // server rows 0-2 placed, then the placeholder row
        inVORNPageItemTableHelper helper(UIDRef(db, uid));
        helper.appendRows(serverRows(k.serverRows), 3, 5);
        EXPECT_EQ(helper.getNumRows(), k.rowsAfter) << k.serverRows;
        EXPECT_EQ(dtpTableRef(helper.getXMLElement(), nullptr).hasEmptyLastRow(), k.emptyLastRow) << k.serverRows;
        EXPECT_EQ(dtpTableRef(helper.getXMLElement(), nullptr).getAttribID().id, u"variants");
        Tables::DeleteTable(db, uid);
    }
}

TEST_F(TableHelper, HeaderAndFooterRowsAreRefusedWhereNoBodyRowWouldRemain) {
    UID uid = table(5);
    inVORNPageItemTableHelper helper(UIDRef(db, uid));
    helper.setHeader(0, 4);
    helper.setFooter(2, 3);
    EXPECT_EQ(data(uid).HeaderRows(), 0);
    EXPECT_EQ(data(uid).FooterRows(), 0);
    EXPECT_EQ(recordedAlerts(), (std::vector<std::u16string>{u"0xa7a00kVORNTableHeaderInvalid", u"0xa7a00kVORNTableFooterInvalid"}));

    helper.setHeader(0, 1);
    helper.setFooter(3, 4);
    helper.setKeepNext(2);
    helper.resize(false, 2, 3, 30, false);
    helper.resize(true, 0, 2, 40, false);
    TableData after = data(uid);
    EXPECT_EQ(std::make_pair(after.HeaderRows(), after.FooterRows()), std::make_pair(2, 2));
    EXPECT_TRUE(after.Rows()[2].keepWithNext);
    EXPECT_EQ(after.Rows()[2].height, 30);
    EXPECT_FALSE(after.Rows()[2].autoGrow);
    EXPECT_EQ(after.ColumnWidths(), (std::vector<double>{40, 40, TableDefaults::kColumnWidth}));
    helper.deleteRows(2, 3);
    EXPECT_EQ(helper.getNumRows(), 4);
    helper.deleteRows(3, 1);
    EXPECT_EQ(helper.getNumRows(), 4);
}

TEST_F(TableHelper, TheTableKindOfCreatePageItem) {
    UID uid = table();
    std::unique_ptr<dtpPageItem> item = inVORNLogicUtils::createPageItem(UIDRef(db, uid));
    ASSERT_NE(item, nullptr);
    EXPECT_STREQ(item->getTypeName(), "TABLE");
    EXPECT_EQ(item->getOversetState(), dtpPageItem::kOversetFits);
    inVORNPageItemTableHelper helper(UIDRef(db, uid));
    EXPECT_TRUE(helper.canModify());
    InterfacePtr<IItemLockData>(db, story, IID_IITEMLOCKDATA)->SetInsertLock(true);
    EXPECT_FALSE(helper.canModify());
    InterfacePtr<IItemLockData>(db, story, IID_IITEMLOCKDATA)->SetInsertLock(false);
    helper.deleteToTableEnd();
    EXPECT_FALSE(db->IsValidUID(uid));
}

TEST_F(TableHelper, TheTextWalkYieldsTheTablesOfTheFrame) {
    // Two threaded frames: the table's rows fill the first and go on in the second.
    auto [first, second] = twoFrames({0, 0, 300, 100}, {0, 200, 300, 300});
    InterfacePtr<ITextModel>(db, story, IID_ITEXTMODEL)->Insert(0, u"intro\r");
    TableData rows(8, 2, 20, 100);
    for (int32_t r = 0; r < 8; ++r) rows.SetRow(r, {20, 600, false, false});
    UID uid = Tables::InsertTable(db, story, 6, rows);
    ASSERT_EQ(Tables::Composition(db, uid).parts.size(), 2u);

    struct Case {
        UID frame;
        bool once;
        size_t entries;
    } cases[] = {{first, true, 1}, {second, true, 0}, {first, false, 1}, {second, false, 1}};
    for (const Case& k : cases) {
        dtpPageItemIteratorOptions options;
        options[dtpPageItemIteratorOptions::kTables] = true;
        options[dtpPageItemIteratorOptions::kTableOnce] = k.once;
        inVORNPageItemTableIterator walk(options);
        walk.setStory(UIDRef(db, k.frame));
        size_t entries = 0;
        while (walk.hasNext()) {
            ++entries;
            EXPECT_EQ(walk.getCurrentRef(), UIDRef(db, uid));
            EXPECT_EQ(walk.getAnchorIndex(), 6);
            EXPECT_STREQ(walk.getCurrentItem()->getTypeName(), "TABLE");
        }
        EXPECT_EQ(entries, k.entries) << (k.frame == first ? "first" : "second") << k.once;
    }
    // Without the tables flag the walk has no tables.
    dtpPageItemIteratorOptions none;
    none[dtpPageItemIteratorOptions::kTextFrames] = true;
    inVORNPageItemTableIterator walk(none);
    walk.setStory(UIDRef(db, first));
    EXPECT_FALSE(walk.hasNext());
}

TEST_F(TableHelper, PartsAreMeasuredAgainstTheirFramesAndPage) {
    UID uid = twoPartTable();
    inVORNPageItemTableHelper helper(UIDRef(db, uid));
    const TableComposition composed = Tables::Composition(db, uid);
    ASSERT_EQ(composed.parts.size(), 2u);

    EXPECT_DOUBLE_EQ(helper.getDistanceToFrameEnd(false), 5);
    // The part being filled is the first frame's: rows flowing on into the last frame do not make
    // it the last, or an update would keep them there instead of asking the mount plug-in.
    EXPECT_FALSE(helper.isLastFrame());
    EXPECT_FALSE(helper.isFilledToEndOfLastFrame());
    const double limit = composed.parts[0].bounds.bottom + 30;
    EXPECT_DOUBLE_EQ(helper.getRemainingSpace(2, limit, true), 30);
    EXPECT_DOUBLE_EQ(helper.getRemainingSpace(2, limit, false), 50);  // as if its last row were not there
    EXPECT_DOUBLE_EQ(helper.getRemainingSpace(9, limit, true), -1);
    // Rows that flowed on into the second frame are overset for the part being filled, however far
    // down the limit lies (the second frame's bottom is above 1000).
    for (const bool force : {true, false}) EXPECT_DOUBLE_EQ(helper.getRemainingSpace(6, 1000, force), -1) << force;
    EXPECT_DOUBLE_EQ(helper.getRemainingSpace(4, 1000, true), 1000 - composed.parts[0].bounds.bottom);
    EXPECT_EQ(helper.getPartPageIndex(), 0);
    ASSERT_NE(helper.getOwner(), nullptr);

    // The page is 841.89 pt high with a top margin of 36: rows may grow to 805.89 pt, not above.
    EXPECT_FALSE(helper.exceedsPageHeight(805.89));
    EXPECT_TRUE(helper.exceedsPageHeight(806));
    helper.adjustMaxRowSize(1, 3);
    EXPECT_DOUBLE_EQ(data(uid).Rows()[1].maxHeight, 841.89 - 36);
    EXPECT_EQ(data(uid).Rows()[3].maxHeight, 600);

    // One more row leaves the table without room: the thread is filled to its end.
    helper.resize(false, 8, 9, 25, false);
    EXPECT_TRUE(helper.isFilledToEndOfLastFrame());
    EXPECT_FALSE(Tables::Composition(db, uid).IsOverset());
}

// The limit comes on the pasteboard, where later spreads lie further down; the part is measured
// there too, so a frame on the second spread has the same room as one on the first.
TEST_F(TableHelper, TheRemainingSpaceIsMeasuredOnThePasteboard) {
    DocumentSetup setup;
    setup.pages = 2;
    db = DocumentModel::NewDocument(setup);
    const UID second = InterfacePtr<ISpreadList>(db, db->GetRootUID(), IID_ISPREADLIST)->GetNthSpreadUID(1);
    const UID frame = TextFrames::CreateTextFrame(db, second, {36, 36, 336, 236});
    story = TextFrames::GetStory(db, frame);
    TableData rows(3, 2, 20, 100);
    for (int32_t r = 0; r < 3; ++r) rows.SetRow(r, {20, 600, false, false});
    const UID uid = Tables::InsertTable(db, story, 0, rows);
    const PMRect pasteboard = PasteboardBounds(InterfacePtr<IGeometry>(db, frame, IID_IGEOMETRY).get());
    ASSERT_GT(pasteboard.bottom, 236 + 841.89) << "the second spread lies below the first";

    inVORNPageItemTableHelper helper(UIDRef(db, uid));
    EXPECT_DOUBLE_EQ(helper.getRemainingSpace(2, pasteboard.bottom, true), 200 - 3 * 20);
    EXPECT_NEAR(helper.getRemainingSpace(2, pasteboard.bottom - 150, true), 200 - 3 * 20 - 150, 1e-9);
}

TEST_F(TableHelper, ThePartsOfAPlacedTableAreItsTablesInTheFramesOfItsStory) {
    app.Startup();  // the page factory
    twoFrames({36, 36, 336, 136}, {36, 300, 336, 400});
    // Each part fills its frame: the second stands below the first and goes on to the next frame;
    // a third table of another type stands in the second frame too.
    auto part = [&](int32_t at, double height) {
        TableData rows(1, 2, height, 100);
        rows.SetRow(0, {height, 600, false, false});
        return Tables::InsertTable(db, story, at, rows);
    };
    UID first = part(0, 90);
    UID second = part(Tables::TextRange(db, first).second, 60);
    UID other = part(Tables::TextRange(db, second).second, 20);
    tag(first, u"variants", false);
    tag(second, u"variants", false);
    tag(other, u"specs", false);
    ASSERT_NE(Tables::Composition(db, second).parts.front().frame, Tables::Composition(db, first).parts.front().frame);

    auto identity = [&](UID uid) { return inVORNLogicUtils::createPageItem(UIDRef(db, uid))->getPageItemIDData(); };
    const std::vector<dtpPageItemIDData> expected = {identity(first), identity(second)};
    for (UID asked : {first, second}) {
        std::unique_ptr<dtpPageItem> item = inVORNLogicUtils::createPageItem(UIDRef(db, asked));
        auto* table = dynamic_cast<dtpPageItemTable*>(item.get());
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->getPageItemDataList(), expected) << asked;
        EXPECT_EQ(table->isFirstTablePart(table->getTableRef()), asked == first) << asked;
    }
    std::unique_ptr<dtpPageItem> alone = inVORNLogicUtils::createPageItem(UIDRef(db, other));
    EXPECT_EQ(alone->getPageItemDataList(), (std::vector<dtpPageItemIDData>{identity(other)}));
    app.Shutdown();
}

TEST_F(TableHelper, CellsAreFoundByPointInTheirPartAndASpannedColumnHasNoUsedWidth) {
    UID uid = twoPartTable();
    inVORNPageItemTableHelper helper(UIDRef(db, uid));
    const TableComposition composed = Tables::Composition(db, uid);
    ASSERT_EQ(composed.parts.size(), 2u);

    const TablePart& second = composed.parts[1];
    auto cellAt = [&](double x, double y) -> std::pair<int32_t, int32_t> {
        std::unique_ptr<dtpPageItem> cell = helper.getItemForTableLocation(x, y);
        auto* text = cell ? dynamic_cast<inVORNPageItemTextTableCellHelper*>(cell->getTextHelper()) : nullptr;
        return text ? std::pair{text->getCell().row, text->getCell().column} : std::pair{-1, -1};
    };
    EXPECT_EQ(cellAt(second.bounds.left + 150, second.rowTops[2] + 5), std::pair(second.rows[2], 1));
    EXPECT_EQ(cellAt(second.bounds.left + 5, second.rowTops[0] + 5), std::pair(0, 0)) << "the repeated header";
    EXPECT_EQ(cellAt(second.bounds.left + 5, second.bounds.bottom + 50), std::pair(-1, -1));

    // A column whose cells all span two columns has no width of its own.
    ASSERT_TRUE(Tables::EditTable(db, uid, [](TableData& d, std::vector<int32_t>& merged) {
        for (int32_t r = 0; r < d.RowCount(); ++r)
            if (!d.Merge(r, 0, r + 1, 2, &merged)) return false;
        return true;
    }));
    EXPECT_DOUBLE_EQ(helper.setColumnWidthToUsed(1), 0.0);
    EXPECT_DOUBLE_EQ(data(uid).ColumnWidths()[1], 100.0);
}

// A cell's used width is what its composed text needs: its widest paragraph, whatever the column's width.
TEST_F(TableHelper, AColumnTakesTheWidthItsWidestCellTextNeeds) {
    twoFrames({36, 36, 336, 436}, {36, 500, 336, 700});
    const UID uid = Tables::InsertTable(db, story, 0, TableData(3, 2, 20, 100));
    ASSERT_TRUE(Tables::SetCellText(db, uid, 0, 0, u"ab"));
    ASSERT_TRUE(Tables::SetCellText(db, uid, 1, 0, u"abcdef\rabc"));  // two paragraphs: the wider counts
    ASSERT_TRUE(Tables::SetCellText(db, uid, 1, 1, u"abcdefghijkl"));
    inVORNPageItemTableHelper helper(UIDRef(db, uid));
    EXPECT_DOUBLE_EQ(helper.setColumnWidthToUsed(0), DefaultTextWidth(u"abcdef"));
    EXPECT_DOUBLE_EQ(data(uid).ColumnWidths()[0], DefaultTextWidth(u"abcdef"));
    EXPECT_DOUBLE_EQ(data(uid).ColumnWidths()[1], 100.0);
    // Text that wraps in a narrow column needs the width of its paragraph on one line:
    // "abcdefghijkl" in 40 pt between 4 pt insets wraps over three lines.
    helper.resize(true, 1, 2, 40, false);
    ASSERT_DOUBLE_EQ(data(uid).ColumnWidths()[1], 40.0);
    EXPECT_DOUBLE_EQ(helper.setColumnWidthToUsed(1), DefaultTextWidth(u"abcdefghijkl"));
    EXPECT_DOUBLE_EQ(data(uid).ColumnWidths()[1], DefaultTextWidth(u"abcdefghijkl"));
    // A column without text keeps its width.
    ASSERT_TRUE(Tables::SetCellText(db, uid, 0, 0, u""));
    ASSERT_TRUE(Tables::SetCellText(db, uid, 1, 0, u""));
    EXPECT_DOUBLE_EQ(helper.setColumnWidthToUsed(0), 0.0);
    EXPECT_DOUBLE_EQ(data(uid).ColumnWidths()[0], DefaultTextWidth(u"abcdef"));
}

TEST_F(TableHelper, LimitsAreTheFrameOrItsPageColumnAndTheIteratorCoversTheTable) {
    app.Startup();  // the page factory
    auto [first, second] = twoFrames({36, 36, 336, 136}, {36, 300, 336, 900});
    UID uid = table();
    inVORNPageItemTableHelper helper(UIDRef(db, uid));
    double bottom = -1, height = -1;
    EXPECT_TRUE(helper.getLimits(nullptr, bottom, height));
    EXPECT_EQ(std::pair(bottom, height), std::pair(0.0, 0.0));

    // An A4 page with 36 pt margins: the first column runs from 36 to 805.89.
    const struct {
        UID frame;
        double bottom;
    } cases[] = {{first, 136}, {second, 841.89 - 36}};
    for (const auto& c : cases) {
        std::unique_ptr<dtpPageItem> item = inVORNLogicUtils::createPageItem(UIDRef(db, c.frame));
        EXPECT_TRUE(helper.getLimits(item.get(), bottom, height));
        EXPECT_DOUBLE_EQ(bottom, c.bottom) << c.frame;
        EXPECT_DOUBLE_EQ(height, 841.89 - 72) << c.frame;
    }
    const UID aside = TextFrames::CreateTextFrame(db, firstSpread(db), {-400, 36, -100, 136});
    std::unique_ptr<dtpPageItem> pasteboard = inVORNLogicUtils::createPageItem(UIDRef(db, aside));
    EXPECT_FALSE(helper.getLimits(pasteboard.get(), bottom, height)) << "an item on no page";

    // The iterator's current element is the table's whole text.
    const auto [start, end] = Tables::TextRange(db, uid);
    std::unique_ptr<dtpVORNTextIterator> iterator = helper.createVORNTextIterator();
    ASSERT_NE(iterator, nullptr);
    EXPECT_EQ(iterator->getStart(), start);
    EXPECT_EQ(iterator->getEnd(), end);
    app.Shutdown();
}

}  // namespace
