// The server table model: its XML text form, the column placement of spanning cells, the folding
// of empty rows and columns, the repair of header and footer rows, widths, rules and insets.

#include "dbTestSupport.h"
#include "dtpLineStyleMap.h"
#include "dtpTable.h"
#include "dtpUserMessageHandler.h"

#include <gtest/gtest.h>

using dbtest::DataFolder;
using dbtest::Settings;

namespace {

// Puts the text in fContent and adds no content item, so tests of references add theirs with
// addContent. The row span comes before the column span: cell(u"a", 1, 2) covers one row and two
// columns.
dtpTable::Cell cell(const std::u16string& content, int32_t rowSpan = 1, int32_t colSpan = 1) {
    dtpTable::Cell c;
    c.fContent = content;
    c.fRowSpan = rowSpan;
    c.fColSpan = colSpan;
    return c;
}

dtpTable::Column column(double width, int32_t unit = 1) {
    dtpTable::Column c;
    c.fWidth.fSize = width;
    c.fWidth.fUnit = unit;
    return c;
}

// A table of columns with the given widths (unit 1) and rows of the given cells.
dtpTable table(const std::vector<double>& widths, const std::vector<std::vector<dtpTable::Cell>>& rows) {
    dtpTable t;
    for (double w : widths) t.fColumns.push_back(column(w));
    // getRow makes a row that is not there yet, so asking for the index one past the end appends.
    // An empty list of cells still gives a row, which the tests of merging rely on.
    for (const auto& cells : rows) t.getRow(t.fRows.size()).fCells = cells;
    return t;
}

// The texts recorded since the last clear(), in order. Tests compare the whole list or its size,
// so an alert too many fails them just as a missing one does.
std::vector<std::u16string> alerts() {
    std::vector<std::u16string> texts;
    for (const auto& message : dtpUserMessageRecorder::getInstance().messages()) texts.push_back(message.text);
    return texts;
}

// The log level is "debug" because one test looks for a message in data.log(). The recorder is a
// singleton that outlives a test, so SetUp empties it; without that, alerts of an earlier test
// would be counted here.
class dtpTableTest : public testing::Test {
protected:
    dtpTableTest() : data(Settings{{"generic/dbinterface/dtpTable.cpp", "debug"}}) {}
    void SetUp() override { dtpUserMessageRecorder::getInstance().clear(); }
    DataFolder data;
};

}  // namespace

TEST_F(dtpTableTest, TextFormOfANewCell) {
    // The column span of 2 goes beyond the single column and is written as it stands: writing does
    // not fit spans to the columns.
    dtpTable t = table({10}, {{cell(u"A&B <x>", 1, 2)}});
    t.fRows[0].fCells[0].fRuleAbove = u"thin";
    const std::u16string xml = t.toXML();
    EXPECT_EQ(xml,
              u"<table SO=\"1\" >\n"
              u"\t<col W=\"10\" WU=\"1\" />\n"
              u"\t<tr >\n"
              u"\t\t<td RA=\"thin\" VJ=\"-1\" colspan=\"2\" rowspan=\"1\" >A&amp;B &lt;x&gt;</td>\n"
              u"\t</tr>\n"
              u"</table>\n");
}

// Either list being empty is enough: the result is an empty string, not a table element without
// children.
TEST_F(dtpTableTest, TextFormWithoutColumnsOrRowsIsEmpty) {
    EXPECT_EQ(table({}, {{cell(u"a")}}).toXML(), u"");
    EXPECT_EQ(table({10}, {}).toXML(), u"");
}

TEST_F(dtpTableTest, TextFormReadsStructureBackButNotContent) {
    dtpTable t = table({10, 20}, {{cell(u"x < y", 2), cell(u"b")}, {cell(u"c")}});
    // The values are unit, size and fNoGrow. The flag is set here and on the first row's height,
    // as it comes back for the row but not for the table.
    t.fHeight = {2, 55.5, true};
    t.fWidth = {1, 30, false};
    t.fMountPlugin = u"rowsPerFrame";
    t.fIncludeRulesInWidth = true;
    t.fStrokeDrawingOrder = 3;
    t.fRows[0].fHeight = {1, 6.25, true};
    t.fRows[0].fKeepWithNext = true;
    t.fRows[0].fRowKind = dtpTable::kHeaderRow;
    // The quotation mark would end the attribute early if it were written raw. It has to leave as
    // &quot; and come back as the same character.
    t.fRows[1].fCells[0].fRuleRight = u"a\"b";
    t.fRows[1].fCells[0].fTextStyle = u"Body";
    t.fRows[1].fCells[0].fRotation = 90;

    dtpTable back;
    back.fromXML(t.toXML());
    ASSERT_EQ(back.fColumns.size(), 2u);
    EXPECT_EQ(back.fColumns[1].fWidth.fSize, 20);
    EXPECT_EQ(back.fHeight.fUnit, 2);
    EXPECT_EQ(back.fHeight.fSize, 55.5);
    EXPECT_FALSE(back.fHeight.fNoGrow);  // not part of the form
    EXPECT_EQ(back.fMountPlugin, u"rowsPerFrame");
    EXPECT_TRUE(back.fIncludeRulesInWidth);
    EXPECT_EQ(back.fStrokeDrawingOrder, 3);
    ASSERT_EQ(back.fRows.size(), 2u);
    EXPECT_TRUE(back.fRows[0].fHeight.fNoGrow);
    EXPECT_TRUE(back.fRows[0].fKeepWithNext);
    EXPECT_EQ(back.fRows[0].fRowKind, dtpTable::kHeaderRow);
    EXPECT_EQ(back.fRows[0].fCells[0].fRowSpan, 2);
    const dtpTable::Cell& c = back.fRows[1].fCells[0];
    EXPECT_EQ(c.fRuleRight, u"a\"b");
    EXPECT_EQ(c.fTextStyle, u"Body");
    EXPECT_EQ(c.fRotation, 90);
    // Contents are not read: no items, no text; a second text form writes the empty content.
    EXPECT_TRUE(c.fContent.empty());
    EXPECT_FALSE(c.hasContent());
    EXPECT_NE(back.toXML().find(u"<td RO=\"90\" RR=\"a&quot;b\" TS=\"Body\" VJ=\"-1\" colspan=\"1\" rowspan=\"1\" ></td>"),
              std::u16string::npos);
}

// An attribute missing from the text reads as 0, while a new table writes SO as 1 and a new cell
// writes VJ as -1. Text written by hand therefore has to name every value for which 0 is not
// meant, the spans included.
TEST_F(dtpTableTest, ReadingTakesDefaultsOfTheFormNotOfANewTable) {
    dtpTable t;
    // The col stands after the tr on purpose, and foo is an element the form does not have.
    // Neither stops the reading: the row before them is kept.
    t.fromXML(u"<table><tr><td/></tr><col W=\"5\" WU=\"1\"/><foo/></table>");
    EXPECT_EQ(t.fStrokeDrawingOrder, 0);   // absent "SO"
    EXPECT_TRUE(t.fColumns.empty());       // a col after a tr is not read
    ASSERT_EQ(t.fRows.size(), 1u);
    EXPECT_EQ(t.fRows[0].fCells[0].fRowSpan, 0);
    EXPECT_EQ(t.fRows[0].fCells[0].fVJust, 0);

    // A wrong root element and text that is no XML both leave the table as it was, so a failed
    // read does not cost the caller the rows and columns already there.
    dtpTable untouched = table({10}, {{cell(u"a")}});
    untouched.fromXML(u"<tabel/>");
    untouched.fromXML(u"not xml");
    EXPECT_EQ(untouched.fRows.size(), 1u);
    EXPECT_EQ(untouched.fColumns.size(), 1u);
}

TEST_F(dtpTableTest, CellWithReferenceWritesItsAssets) {
    // Once the cell has an item with assets, its own text gives way to the asset names. Each name
    // is escaped and, as the expected text shows, followed by a comma and a space even when it is
    // the last one.
    dtpTable t = table({10}, {{cell(u"ignored")}});
    dtpTable::ContentItem item;
    item.fRefType = 1;
    dtpAssetDetail asset;
    asset.name = u"a&b.png";
    item.fAssets.push_back(asset);
    t.fRows[0].fCells[0].addContent(item);
    const std::u16string xml = t.toXML();
    EXPECT_EQ(xml.find(u"ignored"), std::u16string::npos);
    EXPECT_NE(xml.find(u">a&amp;b.png, "), std::u16string::npos);
}

// Types 2 and 3 count as content without assets, 1 and 5 are tested with them, and type 1 without
// any does not count. Type 4 does not count even with an asset. With fHasReferences off, type 2
// counts for nothing while type 7 still does. Of the types that count, 1 and 5 are not direct
// content.
TEST_F(dtpTableTest, ItemTestAndDirectContent) {
    const struct {
        uint32_t type;
        bool assets;
        bool hasReferences;
        bool content;
        bool direct;
    } cases[] = {
        {2, false, true, true, true},  {3, false, true, true, true},   {1, false, true, false, false},
        {1, true, true, true, false},  {5, true, true, true, false},   {4, true, true, false, false},
        {2, false, false, false, false}, {7, true, false, true, true},
    };
    for (const auto& c : cases) {
        dtpTable::Cell x;
        x.fHasReferences = c.hasReferences;
        dtpTable::ContentItem item;
        item.fRefType = c.type;
        if (c.assets) item.fAssets.emplace_back();
        x.addContent(item);
        EXPECT_EQ(x.hasContent(), c.content) << c.type << c.assets << c.hasReferences;
        EXPECT_EQ(x.hasDirectContent(), c.direct) << c.type << c.assets << c.hasReferences;
    }
    EXPECT_FALSE(dtpTable::Cell().hasContent());
}

// Cells are paired by row and by position in the row. A cell without items takes the partner's
// text; a cell with an item takes the partner's reference type and attribute ID, ends with both
// composite IDs empty, and leaves the partner's text "new b" behind.
TEST_F(dtpTableTest, UpdateCellContents) {
    dtpTable server = table({10, 10}, {{cell(u"new a"), cell(u"new b")}, {cell(u"new c")}});
    dtpTable::ContentItem reference;
    reference.fRefType = 2;
    reference.fAttribID = dtpAttribID(u"price");
    reference.fCompositeAttributeTypeID = u"kept?";
    server.fRows[0].fCells[1].addContent(reference);

    dtpTable placed;
    // The way through the text form gives cells with structure but without text, so "extra" is
    // already gone before the update. What the cells hold afterwards can only come from the server
    // table.
    placed.fromXML(table({10, 10}, {{cell(u""), cell(u"")}, {cell(u""), cell(u"extra")}}).toXML());
    dtpTable::ContentItem old;
    old.fRefType = 3;
    old.fCompositeAttributeObjectID = u"old";
    placed.fRows[0].fCells[1].addContent(old);
    placed.updateCellContents(server);
    EXPECT_EQ(placed.fRows[0].fCells[0].fContent, u"new a");
    EXPECT_EQ(placed.fRows[1].fCells[0].fContent, u"new c");
    EXPECT_EQ(placed.fRows[1].fCells[1].fContent, u"");  // no partner cell
    const dtpTable::ContentItem& taken = placed.fRows[0].fCells[1].fContentItems.front();
    EXPECT_EQ(taken.fRefType, 2u);
    EXPECT_EQ(taken.fAttribID.id, u"price");
    EXPECT_TRUE(taken.fCompositeAttributeObjectID.empty());
    EXPECT_TRUE(taken.fCompositeAttributeTypeID.empty());
    EXPECT_TRUE(placed.fRows[0].fCells[1].fContent.empty());

    // A referencing cell whose partner has no reference keeps what it has.
    dtpTable bare = table({10, 10}, {{cell(u"x"), cell(u"y")}});
    // This table has plain text where the placed cell has a reference. The text "y" must not
    // replace it: the item keeps type 2 from the update before, and fContent stays empty.
    placed.updateCellContents(bare);
    EXPECT_EQ(placed.fRows[0].fCells[1].fContentItems.front().fRefType, 2u);
    EXPECT_TRUE(placed.fRows[0].fCells[1].fContent.empty());
}

TEST_F(dtpTableTest, WidthsHeightsAndFlags) {
    dtpTable t = table({10, 20, 30}, {{cell(u"a")}, {cell(u"b")}});
    bool sized = true;
    // The second argument is the end of the range, not a count: (0, 3) adds 10 + 20 + 30, (1, 10)
    // is cut at the last column and gives 20 + 30, and (2, 2) is an empty range. The flag starts
    // as true to show that the call also writes false.
    EXPECT_EQ(t.getColumnsWidth(0, 3, &sized), 60.0);
    EXPECT_FALSE(sized);
    EXPECT_EQ(t.getColumnsWidth(1, 10, nullptr), 50.0);
    EXPECT_EQ(t.getColumnsWidth(2, 2, nullptr), 0.0);
    EXPECT_EQ(t.getColumnsWidth(-1, 2, nullptr), 0.0);
    // One sized column within the range is enough to set the flag; the sum stays the same.
    t.fColumns[2].fSized = true;
    EXPECT_EQ(t.getColumnsWidth(0, 3, &sized), 60.0);
    EXPECT_TRUE(sized);
    // One column with unit 0 among columns of unit 1 makes the whole sum 0, not the sum of the
    // other two, so a caller has to read 0 as no usable width.
    t.fColumns[1].fWidth.fUnit = 0;
    EXPECT_EQ(t.getColumnsWidth(0, 3, nullptr), 0.0);

    t.fRows[0].fHeight = {0, 5, false};
    t.fRows[1].fHeight = {1, 7, false};
    EXPECT_EQ(t.getRowsHeight(0, 2, nullptr), 12.0);  // units are not tested for rows
    // A single row without a height makes the total 0, although the other row still has 5.
    t.fRows[1].fHeight.fSize = 0;
    EXPECT_EQ(t.getRowsHeight(0, 2, nullptr), 0.0);

    EXPECT_TRUE(t.getColumnFlag(2));
    // An index outside the table, on either side, answers false and does not add a column or a
    // row.
    EXPECT_FALSE(t.getColumnFlag(3));
    EXPECT_FALSE(t.getColumnFlag(-1));
    EXPECT_FALSE(t.getRowFlag(2));
    // Unlike the flag queries, getRow changes the table: asking for row 4 of two rows adds rows 2,
    // 3 and 4.
    t.getRow(4);
    EXPECT_EQ(t.fRows.size(), 5u);
}

TEST_F(dtpTableTest, WidthRepeatSetting) {
    dtpTable t;
    // The name data hides the fixture's folder inside this loop. The cases show that the setting
    // is found by its exact spelling, so single quotes or capitals, though valid in XML, leave it
    // off.
    for (const auto& [data, enabled] : std::vector<std::pair<std::u16string, bool>>{
             {u"<s widthRepeatEnabled=\"true\"/>", true},
             {u"<s widthRepeatEnabled='true'/>", false},
             {u"<s widthRepeatEnabled=\"TRUE\"/>", false},
             {u"", false}}) {
        t.fMountPluginData = data;
        EXPECT_EQ(t.isWidthRepeatEnabled(), enabled);
    }
    EXPECT_FALSE(t.usesMountPlugin());
    // The flag alone is enough; no plugin name has been set on this table.
    t.fUseScriptMountPlugin = true;
    EXPECT_TRUE(t.usesMountPlugin());
}

TEST_F(dtpTableTest, MergeFoldsAColumnWhereNoCellStarts) {
    // In both rows the first cell covers columns 0 and 1, so no cell starts in column 1. It is
    // folded into column 0, whose width becomes 10 + 20 = 30, and both spans shrink from 2 to 1.
    dtpTable t = table({10, 20, 30}, {{cell(u"a", 1, 2), cell(u"b")}, {cell(u"c", 1, 2), cell(u"d")}});
    t.mergeEmpties();
    ASSERT_EQ(t.fColumns.size(), 2u);
    EXPECT_EQ(t.fColumns[0].fWidth.fSize, 30.0);
    EXPECT_EQ(t.fColumns[0].fHiddenColumns, 1);
    EXPECT_EQ(t.fColumns[1].fHiddenColumns, 0);
    for (dtpTable::Row& row : t.fRows) {
        EXPECT_EQ(row.fCells[0].fColSpan, 1);
        ASSERT_EQ(row.fColumnCells.size(), 2u);
        // fColumnCells has one entry per column that is left, pointing at the cell that covers it.
        // The entries are compared as addresses, because they must lead into this row's own
        // fCells.
        EXPECT_EQ(row.fColumnCells[0], &row.fCells[0]);
        EXPECT_EQ(row.fColumnCells[1], &row.fCells[1]);
    }
    EXPECT_TRUE(alerts().empty());

    // Units that differ keep the left column's width.
    dtpTable units = table({10, 20, 30}, {{cell(u"a", 1, 3)}});
    units.fColumns[1].fWidth.fUnit = 2;
    units.mergeEmpties();
    ASSERT_EQ(units.fColumns.size(), 1u);
    // The third column has the same unit as the first, yet its 30 is not added either: the width
    // is 10, not 40. Both folded columns are still counted as hidden.
    EXPECT_EQ(units.fColumns[0].fWidth.fSize, 10.0);
    EXPECT_EQ(units.fColumns[0].fHiddenColumns, 2);
    EXPECT_EQ(units.fRows[0].fCells[0].fColSpan, 1);
}

TEST_F(dtpTableTest, MergeDropsARowWithoutCellsUnderASpan) {
    dtpTable t = table({10}, {{cell(u"a", 2)}, {}, {cell(u"c")}});
    t.mergeEmpties();
    // The span of "a" has to shrink with the dropped row. If it stayed 2, "a" would now reach into
    // the row of "c" and take its column.
    ASSERT_EQ(t.fRows.size(), 2u);
    EXPECT_EQ(t.fRows[0].fCells[0].fRowSpan, 1);
    EXPECT_EQ(t.fRows[0].fHiddenRows, 1);
    EXPECT_EQ(t.fRows[1].fColumnCells[0], &t.fRows[1].fCells[0]);
    EXPECT_TRUE(alerts().empty());  // an empty row goes without an alert

    dtpTable first = table({10}, {{}, {cell(u"b")}});
    first.mergeEmpties();
    ASSERT_EQ(first.fRows.size(), 1u);
    // The dropped row was the first, so there is no row above to count it; the row that moves up
    // does not take it over.
    EXPECT_EQ(first.fRows[0].fHiddenRows, 0);
}

TEST_F(dtpTableTest, MergeDropsARowWhoseCellsFindNoColumn) {
    // "a" and "b" both reach down into the second row and fill its two columns, so "lost" gets as
    // far as column 2, counted from 0, where a table of two columns ends. The row is dropped with
    // its text, which is why this case alerts and logs while a row without cells does not.
    dtpTable t = table({10, 20}, {{cell(u"a", 2), cell(u"b", 2)}, {cell(u"lost")}, {cell(u"x", 1, 2)}});
    t.mergeEmpties();
    ASSERT_EQ(t.fRows.size(), 2u);
    EXPECT_EQ(t.fRows[0].fCells[0].fRowSpan, 1);
    EXPECT_EQ(t.fRows[0].fCells[1].fRowSpan, 1);
    EXPECT_EQ(t.fRows[0].fHiddenRows, 1);
    EXPECT_EQ(alerts(), std::vector<std::u16string>{u"0xa7a00kVORNTableRowIgnored"});
    EXPECT_NE(data.log().find("Cell column is invalid - is 2 of 2, content lost"), std::string::npos);

    // A third cell in a two-column row is simply not placed.
    dtpUserMessageRecorder::getInstance().clear();
    dtpTable extra = table({10, 20}, {{cell(u"a"), cell(u"b"), cell(u"c")}});
    extra.mergeEmpties();
    // "a" and "b" found their columns, so the row stays and nobody is alerted, although "c" is in
    // no column entry.
    EXPECT_EQ(extra.fRows.size(), 1u);
    EXPECT_EQ(extra.fRows[0].fColumnCells[1], &extra.fRows[0].fCells[1]);
    EXPECT_TRUE(alerts().empty());
}

TEST_F(dtpTableTest, MergeShowsTheRowAlertOncePerCall) {
    // "a" covers all three rows of the only column, so the rows of "b" and "c" are both dropped.
    // Two rows are counted as hidden and the span goes from 3 to 1, but the user sees one alert.
    dtpTable t = table({10}, {{cell(u"a", 3)}, {cell(u"b")}, {cell(u"c")}});
    t.mergeEmpties();
    EXPECT_EQ(t.fRows.size(), 1u);
    EXPECT_EQ(alerts().size(), 1u);
    EXPECT_EQ(t.fRows[0].fHiddenRows, 2);
    EXPECT_EQ(t.fRows[0].fCells[0].fRowSpan, 1);
}

// fColumnCells holds plain pointers into the table's own rows. Copied as they are, they would lead
// into the source and dangle once it is gone, so a copy has to set them anew. Here "a" spans both
// rows, which makes an entry of the second row point into the first.
TEST_F(dtpTableTest, CopiesPointTheirLayoutAtTheirOwnCells) {
    dtpTable t = table({10, 10}, {{cell(u"a", 2), cell(u"b")}, {cell(u"c")}});
    t.mergeEmpties();
    ASSERT_EQ(t.fRows[1].fColumnCells[0], &t.fRows[0].fCells[0]);
    // Gives the source computed rules and a rules width, so that the checks below can tell that a
    // copy starts without either.
    t.getRowColumnRules();
    t.fRulesWidth = 4;

    dtpTable copy(t);
    EXPECT_EQ(copy.fRows[1].fColumnCells[0], &copy.fRows[0].fCells[0]);
    EXPECT_EQ(copy.fRows[1].fColumnCells[1], &copy.fRows[1].fCells[0]);
    EXPECT_TRUE(copy.fRules.fRowRules.empty());
    EXPECT_EQ(copy.fRulesWidth, 0.0);

    dtpTable assigned;
    assigned = t;
    EXPECT_EQ(assigned.fRows[0].fColumnCells[1], &assigned.fRows[0].fCells[1]);

    dtpTable cleared;
    cleared.assign(t, false);
    for (const dtpTable::Row& row : cleared.fRows)
        for (const dtpTable::Cell* entry : row.fColumnCells) EXPECT_EQ(entry, nullptr);

    const dtpTable part = dtpTable::extractRows(t, 1, 1);
    EXPECT_EQ(part.fRows.size(), 1u);
    EXPECT_EQ(part.fColumns.size(), 1u);
    // Two cells remain beside a single column: the list of cells is not cut to the number of
    // columns. Two is the length of the first row of t; the second row holds just "c".
    EXPECT_EQ(part.fRows[0].fCells.size(), 2u);
    EXPECT_EQ(part.fRows[0].fColumnCells[0], &part.fRows[0].fCells[0]);
}

TEST_F(dtpTableTest, HeaderRowSpanningIntoTheBodyBecomesABodyRow) {
    // "h1" spans two header rows and may stay. "h3" reaches into the row of "body", so its row is
    // reset. "h4" asks for a row past the end of the table, which does not count as body. Its row
    // also shows that standing below a body row is no reason for a reset.
    dtpTable t = table({10}, {{cell(u"h1", 2)}, {cell(u"h2")}, {cell(u"h3", 2)}, {cell(u"body")}, {cell(u"h4", 2)}});
    for (size_t r : {0, 1, 2, 4}) t.fRows[r].fRowKind = dtpTable::kHeaderRow;
    t.removeBadHeaderRows();
    EXPECT_EQ(t.fRows[0].fRowKind, dtpTable::kHeaderRow);  // spans header rows only
    EXPECT_EQ(t.fRows[1].fRowKind, dtpTable::kHeaderRow);
    EXPECT_EQ(t.fRows[2].fRowKind, dtpTable::kBodyRow);
    EXPECT_EQ(t.fRows[4].fRowKind, dtpTable::kHeaderRow);  // its span ends with the table
    EXPECT_EQ(alerts(), std::vector<std::u16string>{u"0xa7a00kVORNTableHeaderReset"});

    dtpUserMessageRecorder::getInstance().clear();
    // The repair is stable: a second call finds nothing left to change and does not alert again.
    t.removeBadHeaderRows();
    EXPECT_TRUE(alerts().empty());
}

TEST_F(dtpTableTest, FooterRepair) {
    // Footer rows followed by a body row become body rows, once each.
    dtpTable t = table({10}, {{cell(u"f1")}, {cell(u"f2")}, {cell(u"body")}, {cell(u"f3")}});
    t.fRows[0].fRowKind = dtpTable::kFooterRow;
    t.fRows[1].fRowKind = dtpTable::kFooterRow;
    t.fRows[3].fRowKind = dtpTable::kFooterRow;
    t.removeBadFooterRows();
    EXPECT_EQ(t.fRows[0].fRowKind, dtpTable::kBodyRow);
    EXPECT_EQ(t.fRows[1].fRowKind, dtpTable::kBodyRow);
    EXPECT_EQ(t.fRows[3].fRowKind, dtpTable::kFooterRow);
    // Two rows were changed, but the call alerts once.
    EXPECT_EQ(alerts(), std::vector<std::u16string>{u"0xa7a00kVORNTableFooterReset"});

    // A body cell spanning into the footer turns the first such footer row into a body row.
    dtpTable spans = table({10}, {{cell(u"body", 3)}, {cell(u"f1")}, {cell(u"f2")}});
    spans.fRows[1].fRowKind = dtpTable::kFooterRow;
    spans.fRows[2].fRowKind = dtpTable::kFooterRow;
    spans.removeBadFooterRows();
    EXPECT_EQ(spans.fRows[1].fRowKind, dtpTable::kBodyRow);
    EXPECT_EQ(spans.fRows[2].fRowKind, dtpTable::kFooterRow);
}

TEST_F(dtpTableTest, RulesFromTheCells) {
    dtpTable t = table({10, 10}, {{cell(u"a", 1, 2)}, {cell(u"b"), cell(u"c")}});
    t.fRows[0].fCells[0].fRuleAbove = u"top";
    t.fRows[0].fCells[0].fRuleRight = u"outer";
    t.fRows[1].fCells[0].fRuleAbove = u"mid";
    t.fRows[1].fCells[0].fRuleRight = u"inner";
    t.fRows[1].fCells[1].fRuleLeft = u"inner2";
    t.fRows[1].fCells[1].fRuleBelow = u"bottom";
    const dtpTable::Rules& rules = t.getRowColumnRules();
    EXPECT_EQ(rules.fRowRules, (std::vector<std::u16string>{u"top", u"mid", u"bottom"}));
    // The later cell overwrites what the earlier set for the same line.
    EXPECT_EQ(rules.fColumnRules, (std::vector<std::u16string>{u"", u"inner2", u"outer"}));
    t.fRows[0].fCells[0].fRuleAbove = u"changed";
    EXPECT_EQ(t.getRowColumnRules().fRowRules[0], u"top");  // computed once

    dtpLineStyleMap styles;
    styles.fromString(u"<LineStyles VER=\"1\"><ST NA=\"outer\" WT=\"1.5\"/><ST NA=\"inner2\" WT=\"0.25\"/></LineStyles>");
    EXPECT_EQ(t.getRightRuleWeight(rules, styles, 1), 1.5);
    EXPECT_EQ(t.getLeftRuleWeight(rules, styles, 1), 0.25);
    EXPECT_EQ(t.getLeftRuleWeight(rules, styles, 0), 0.0);
    EXPECT_EQ(t.getRightRuleWeight(rules, styles, 5), 0.0);
}

TEST_F(dtpTableTest, InsetsFromTheRulesAroundACell) {
    dtpLineStyleMap styles;
    styles.fromString(u"<LineStyles VER=\"1\" LI=\"1\" RI=\"2\" AI=\"3\" BI=\"4\">"
                      u"<ST NA=\"own\" LI=\"10\" RI=\"11\" AI=\"12\" BI=\"13\"/>"
                      u"<ST NA=\"next\" LI=\"20\" RI=\"21\" AI=\"22\" BI=\"23\"/></LineStyles>");
    dtpTable t = table({10, 10, 10}, {{cell(u"a"), cell(u"b"), cell(u"c")}, {cell(u"d"), cell(u"e"), cell(u"f")}});
    t.mergeEmpties();
    double left = 0, top = 0, right = 0, bottom = 0;
    t.getInsets(0, 1, styles, left, top, right, bottom);
    // Without rules the values come from the LineStyles element itself. The order differs: the
    // list here is left, top, right, bottom, while the element gives left, right, above, below,
    // hence 1, 3, 2, 4.
    EXPECT_EQ(std::vector<double>({left, top, right, bottom}), std::vector<double>({1, 3, 2, 4}));

    t.fRows[0].fCells[1].fRuleLeft = u"own";
    t.fRows[0].fCells[1].fRuleRight = u"own";
    t.fRows[0].fCells[1].fRuleBelow = u"own";
    t.fRows[0].fCells[2].fRuleLeft = u"next";   // right neighbour wins over the cell's own right rule
    t.fRows[1].fCells[1].fRuleAbove = u"next";  // the cell below wins over the own bottom rule
    t.getInsets(0, 1, styles, left, top, right, bottom);
    // A rule gives the inset of its side that faces the cell. The left rule "own" lies left of the
    // cell, so its RI of 11 counts; the right neighbour's "next" gives its LI of 20, and the rule
    // above the cell below gives its AI of 22. The top has no rule and keeps the default 3. The
    // rules were changed after the first call, so the insets are worked out anew each time.
    EXPECT_EQ(std::vector<double>({left, top, right, bottom}), std::vector<double>({11, 3, 20, 22}));
}

// Stands outside the fixture because it needs a data folder with a setting of its own. The same
// layout without the setting would take 20 from the neighbour's "next"; with it, the cell's own
// right rule gives its LI of 10.
TEST(dtpTableInsets, CurrentCellOnlyWhenConfigured) {
    DataFolder data({}, Settings{{"useCurrentCellInsets", "1"}});
    dtpLineStyleMap styles;
    styles.fromString(u"<LineStyles VER=\"1\"><ST NA=\"own\" LI=\"10\" RI=\"11\"/><ST NA=\"next\" LI=\"20\"/></LineStyles>");
    dtpTable t = table({10, 10}, {{cell(u"a"), cell(u"b")}});
    t.mergeEmpties();
    t.fRows[0].fCells[0].fRuleRight = u"own";
    t.fRows[0].fCells[1].fRuleLeft = u"next";
    double left = 0, top = 0, right = 0, bottom = 0;
    t.getInsets(0, 0, styles, left, top, right, bottom);
    EXPECT_EQ(right, 10.0);  // the right neighbour is not consulted
}

// The limit applies to rows times columns and may be reached but not passed: 3 x 4 = 12 fits a
// limit of 12, and the default lets 1024 x 1024 through but not one row more.
TEST(dtpTableLimit, AGridOfMoreCellsThanTheSettingIsRefusedBeforeItIsBuilt) {
    struct Case {
        const char* setting;  // "maxTableCells"; empty for the default
        size_t rows, columns;
        bool fits;
    } cases[] = {
        {"", 1024, 1024, true},
        {"", 1025, 1024, false},
        {"", 20001, 20000, false},  // a few hundred KB of reply, billions of cells
        {"12", 3, 4, true},
        {"12", 4, 4, false},
        {"12", 0, 100, true},       // no grid at all
    };
    for (const Case& c : cases) {
        // Each case needs a folder of its own, so that its setting applies and the log holds no
        // message of the case before. With an empty setting the key is left out altogether, which
        // tests the built-in default.
        DataFolder data(Settings{{"generic/dbinterface/dtpTable.cpp", "warning"}},
                        c.setting[0] ? Settings{{"maxTableCells", c.setting}} : Settings{});
        dtpTable t;
        t.fColumns.assign(c.columns, column(10));
        t.fRows.resize(c.rows);
        // One cell per row keeps the test small. It also shows that the cells present are not what
        // is counted: the 4 x 4 case holds four cells and is still refused at a limit of 12.
        for (dtpTable::Row& row : t.fRows) row.fCells.push_back(cell(u""));
        EXPECT_EQ(t.withinCellLimit(), c.fits) << c.rows << " x " << c.columns;
        if (c.fits) continue;
        // No cell starts in any column but the first, so a merge that went ahead would fold the
        // others. A refused table also gets no rules, so callers must expect empty lists rather
        // than one entry per line.
        t.mergeEmpties();  // left alone: no grid, no rows dropped
        EXPECT_EQ(t.fRows.size(), c.rows);
        EXPECT_TRUE(t.getRowColumnRules().fRowRules.empty());
        EXPECT_NE(data.log().find("the limit of the setting \"maxTableCells\""), std::string::npos) << data.log();
    }
}
