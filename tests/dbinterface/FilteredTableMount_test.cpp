// The table a script paginates: its "FilteredTable" XML with filters and part numbers, the
// script's answers (filters, action, the script flag), and the round trip of the XML.

#include "FilteredTableMount.h"

#include "dtpVORNStringUtils.h"
#include "dtpXMLElement.h"

#include <gtest/gtest.h>

namespace {

// Three columns, four rows, every cell with its position as content.
dtpTable sampleTable() {
    // A cell's content is its row letter and column digit, so row 2, column 1 holds "c1"; after
    // filtering, the text still tells where a cell came from.
    dtpTable table;
    table.fTableType = dtpAttribID(u"specs");
    table.fMountPlugin = u"catalogueTables";
    for (int c = 0; c < 3; ++c) {
        dtpTable::Column& column = table.fColumns.emplace_back();
        column.fColumnTypeID = u"col" + std::u16string(1, static_cast<char16_t>(u'A' + c));
    }
    for (int r = 0; r < 4; ++r) {
        dtpTable::Row& row = table.fRows.emplace_back();
        row.fRowTypeID = r == 0 ? u"head" : u"body";
        for (int c = 0; c < 3; ++c) {
            dtpTable::Cell& cell = row.fCells.emplace_back();
            cell.fContent = std::u16string(1, static_cast<char16_t>(u'a' + r)) + std::u16string(1, static_cast<char16_t>(u'0' + c));
            cell.fRuleBelow = r == 0 ? u"thick" : u"";
        }
    }
    table.mergeEmpties();
    return table;
}

dtpXMLElement parsed(const std::u16string& text) {
    dtpXMLElement element;
    element.fromString(text);
    return element;
}

// Takes direct children in document order, so an index into the result is the column or row
// number.
std::vector<dtpXMLElement> childrenNamed(const dtpXMLElement& element, const std::u16string& name) {
    std::vector<dtpXMLElement> found;
    for (const dtpXMLElement& child : element.children)
        if (child.name == name) found.push_back(child);
    return found;
}

// Reduces the filters to one number per original row or column: its position among those left in,
// or -1 when it is filtered out.
std::vector<int64_t> partIndexes(const std::vector<FilteredTableMount::Filter>& filters) {
    std::vector<int64_t> indexes;
    for (const FilteredTableMount::Filter& filter : filters) indexes.push_back(filter.fPartIndex);
    return indexes;
}

// The answer that filters the second row and the third column.
const std::u16string kFilterAnswer =
    u"<FilteredTable useScriptMountPlugin=\"1\">"
    u"<FilteredColumn/><FilteredColumn isFiltered=\"0\"/><FilteredColumn isFiltered=\"1\"/>"
    u"<FilteredRow/><FilteredRow isFiltered=\"1\"/></FilteredTable>";

class FilteredTableMountTest : public testing::Test {
protected:
    void SetUp() override {
        // Two widths and three heights make a step smaller than the 3 by 4 table, so one column
        // and one row lie past its end. They also match the two columns and three rows that
        // kFilterAnswer leaves.
        request.colWidths = {40.0, 30.0};
        request.rowHeights = {10.0, 10.0, 10.0};
        request.state = u"step 2";
    }

    FilteredTableMount mount{sampleTable()};
    dtpTableMount::Request request;
    dtpTableMount::Response response;
};

}  // namespace

// With no request and no answer, a part index equals the position in the table, and the XML leaves
// out the script flag, filter marks and part numbers instead of writing them as zero or empty.
TEST_F(FilteredTableMountTest, FreshRecordNumbersEveryRowAndColumn) {
    EXPECT_EQ(partIndexes(mount.fRowFilters), (std::vector<int64_t>{0, 1, 2, 3}));
    EXPECT_EQ(partIndexes(mount.fColumnFilters), (std::vector<int64_t>{0, 1, 2}));
    EXPECT_EQ(mount.fFiltered.fRows.size(), 4u);
    EXPECT_EQ(mount.fResponse, nullptr);

    const dtpXMLElement xml = parsed(mount.toXML());
    EXPECT_EQ(xml.name, u"FilteredTable");
    EXPECT_EQ(xml.getAttribute(u"tableType"), u"specs");
    EXPECT_EQ(xml.getAttribute(u"mountPlugin"), u"catalogueTables");
    EXPECT_FALSE(xml.hasAttribute(u"useScriptMountPlugin"));
    const auto columns = childrenNamed(xml, u"FilteredColumn");
    const auto rows = childrenNamed(xml, u"FilteredRow");
    ASSERT_EQ(columns.size(), 3u);
    ASSERT_EQ(rows.size(), 4u);
    for (const dtpXMLElement& entry : columns) {
        EXPECT_FALSE(entry.hasAttribute(u"isFiltered"));
        EXPECT_FALSE(entry.hasAttribute(u"partColumnNumber"));
    }
    EXPECT_EQ(columns[1].getAttribute(u"columnTypeID"), u"colB");
    EXPECT_EQ(rows[0].getAttribute(u"rowTypeID"), u"head");
    for (const dtpXMLElement& entry : rows) EXPECT_FALSE(entry.hasAttribute(u"partRowNumber"));
    const auto cells = childrenNamed(rows[0], u"Cell");
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[2].getAttribute(u"content"), u"a2");
    EXPECT_EQ(cells[2].getAttribute(u"ruleBelow"), u"thick");
}

// The request's sizes decide which part numbers are written: with two widths, part indexes 0 and 1
// belong to the step; with three heights, 0 to 2. Column 2 and row 3 lie past that and get none,
// which looks the same in the XML as index 0.
TEST_F(FilteredTableMountTest, PartNumbersFollowTheStepsRequest) {
    mount.setMountRequest(request, &response);
    EXPECT_EQ(response.fPaginationReply, dtpTableMount::Response::kError);
    EXPECT_EQ(mount.fRequest.state, u"step 2");

    const dtpXMLElement xml = parsed(mount.toXML());
    const auto columns = childrenNamed(xml, u"FilteredColumn");
    const auto rows = childrenNamed(xml, u"FilteredRow");
    // Index 0 is written as no number at all.
    EXPECT_FALSE(columns[0].hasAttribute(u"partColumnNumber"));
    EXPECT_EQ(columns[1].getAttribute(u"partColumnNumber"), u"1");
    EXPECT_FALSE(columns[2].hasAttribute(u"partColumnNumber"));
    EXPECT_FALSE(rows[0].hasAttribute(u"partRowNumber"));
    EXPECT_EQ(rows[1].getAttribute(u"partRowNumber"), u"1");
    EXPECT_EQ(rows[2].getAttribute(u"partRowNumber"), u"2");
    EXPECT_FALSE(rows[3].hasAttribute(u"partRowNumber"));
}

TEST_F(FilteredTableMountTest, AnswerFiltersRowsAndColumns) {
    mount.setMountRequest(request, &response);
    mount.fromXML(kFilterAnswer);
    EXPECT_TRUE(mount.fOriginal.fUseScriptMountPlugin);
    // Part indexes run on without a gap past a filtered entry: rows 0, 1, 2, 3 with row 1 out
    // become 0, -1, 1, 2. The answer names two rows of the four, and the unnamed ones stay in.
    EXPECT_EQ(partIndexes(mount.fRowFilters), (std::vector<int64_t>{0, -1, 1, 2}));
    EXPECT_EQ(partIndexes(mount.fColumnFilters), (std::vector<int64_t>{0, 1, -1}));
    ASSERT_EQ(mount.fFiltered.fRows.size(), 3u);
    EXPECT_EQ(mount.fFiltered.fColumns.size(), 2u);
    EXPECT_EQ(mount.fFiltered.fRows[1].fCells[0].fContent, u"c0");
    // What is filtered out is hidden behind the row or column before it, for the mount requests.
    EXPECT_EQ(mount.fFiltered.fRows[0].fHiddenRows, 1);
    EXPECT_EQ(mount.fFiltered.fRows[1].fHiddenRows, 0);
    EXPECT_EQ(mount.fFiltered.fColumns[1].fHiddenColumns, 1);
    EXPECT_EQ(mount.fFiltered.fColumns[0].fHiddenColumns, 0);
    for (const dtpTable::Row& row : mount.fFiltered.fRows) {
        EXPECT_EQ(row.fColumnCells.size(), 2u);
        ASSERT_EQ(row.fCells.size(), 2u) << "the filtered column's cell goes";
        // Dropping the row letter leaves the column digit: a 1 here shows that the cell of column
        // 2 was the one removed.
        EXPECT_EQ(row.fCells[1].fContent.substr(1), u"1");
        for (const dtpTable::Cell* cell : row.fColumnCells) EXPECT_EQ(cell, nullptr);
    }
    // The original stays whole; the response gets the filtered table.
    EXPECT_EQ(mount.fOriginal.fRows.size(), 4u);
    EXPECT_EQ(response.fTable.fRows.size(), 3u);
    EXPECT_EQ(response.fTable.fColumns.size(), 2u);
    // The answer carries no action, so the reply remains an error even though the filters were
    // applied.
    EXPECT_EQ(response.fPaginationReply, dtpTableMount::Response::kError);

    const dtpXMLElement xml = parsed(mount.toXML());
    EXPECT_EQ(xml.getAttribute(u"useScriptMountPlugin"), u"1");
    const auto columns = childrenNamed(xml, u"FilteredColumn");
    const auto rows = childrenNamed(xml, u"FilteredRow");
    EXPECT_EQ(columns[2].getAttribute(u"isFiltered"), u"1");
    EXPECT_FALSE(columns[2].hasAttribute(u"partColumnNumber"));
    EXPECT_EQ(rows[1].getAttribute(u"isFiltered"), u"1");
    EXPECT_FALSE(rows[1].hasAttribute(u"partRowNumber"));
    // The step is matched by part index, not by table position: original row 3 now has part index
    // 2, within the three heights, so it gets a number here though it has none when nothing is
    // filtered.
    EXPECT_EQ(rows[2].getAttribute(u"partRowNumber"), u"1");
    EXPECT_EQ(rows[3].getAttribute(u"partRowNumber"), u"2");
    // Filtered entries keep their cells in the XML.
    EXPECT_EQ(childrenNamed(rows[1], u"Cell").size(), 3u);
}

// A cell spanning a filtered column narrows; one spanning only filtered columns goes, and a cell
// reaching down from the row above is not taken for the lower row's own.
TEST(FilteredTableMount, FilteredColumnsNarrowOrDropTheirCells) {
    dtpTable table;
    for (int c = 0; c < 3; ++c) table.fColumns.emplace_back();
    const auto row = [&](std::vector<std::pair<int32_t, int32_t>> spans) {  // (column span, row span)
        dtpTable::Row& added = table.fRows.emplace_back();
        for (const auto& [columns, rows] : spans) {
            dtpTable::Cell& cell = added.fCells.emplace_back();
            // The digit after c counts the cells listed in this row, not the table's columns: r2c0
            // stands in column 1. Both sizes are taken after the new entry was added, hence the
            // minus one.
            cell.fContent = u"r" + std::u16string(1, static_cast<char16_t>(u'0' + table.fRows.size() - 1)) + u"c" +
                            std::u16string(1, static_cast<char16_t>(u'0' + added.fCells.size() - 1));
            cell.fColSpan = columns;
            cell.fRowSpan = rows;
        }
    };
    row({{3, 1}});                  // one cell over all columns
    row({{1, 2}, {2, 1}});          // the first cell reaches into the next row
    row({{1, 1}, {1, 1}});          // under the first row's reaching cell: columns 1 and 2
    table.mergeEmpties();
    FilteredTableMount mount(table);
    // No request was set on this mount: an answer's filters take effect on the filtered table
    // without one.
    mount.fromXML(u"<FilteredTable useScriptMountPlugin=\"1\"><FilteredColumn/>"
                  u"<FilteredColumn isFiltered=\"1\"/><FilteredColumn isFiltered=\"1\"/></FilteredTable>");
    const auto contents = [&](size_t r) {
        std::vector<std::pair<std::u16string, int32_t>> found;
        for (const dtpTable::Cell& cell : mount.fFiltered.fRows[r].fCells) found.push_back({cell.fContent, cell.fColSpan});
        return found;
    };
    ASSERT_EQ(mount.fFiltered.fRows.size(), 3u);
    // The cell spanned three columns and two of them are filtered, so its span shrinks from 3 to
    // 1.
    EXPECT_EQ(contents(0), (std::vector<std::pair<std::u16string, int32_t>>{{u"r0c0", 1}}));
    EXPECT_EQ(contents(1), (std::vector<std::pair<std::u16string, int32_t>>{{u"r1c0", 1}}));
    // Column 0 of this row is taken by r1c0 from above, so r2c0 and r2c1 stand in columns 1 and 2.
    // Matching cells to columns by their index in the row would wrongly keep r2c0.
    EXPECT_TRUE(contents(2).empty()) << "both cells stood in filtered columns";
}

// The result of fromXML tells whether the root was a FilteredTable, not whether the answer took
// effect. A flag of "true", or none, gives true and still changes nothing, so one mount can serve
// all the cases in turn.
TEST_F(FilteredTableMountTest, AnswerWithoutTheExactScriptFlagIsIgnoredAndOneThatIsNoFilteredTableRefused) {
    mount.setMountRequest(request, &response);
    struct Case {
        const char16_t* text;
        bool accepted;
    };
    for (const Case& c :
         {Case{u"<FilteredTable useScriptMountPlugin=\"true\" action=\"3\"><FilteredRow isFiltered=\"1\"/></FilteredTable>", true},
          Case{u"<FilteredTable action=\"3\"><FilteredRow isFiltered=\"1\"/></FilteredTable>", true},
          Case{u"<Table useScriptMountPlugin=\"1\"><FilteredRow isFiltered=\"1\"/></Table>", false},
          Case{u"not xml at all", false}, Case{u"", false}}) {
        SCOPED_TRACE(dtpVORNStringUtils::toUTF8(c.text));
        EXPECT_EQ(mount.fromXML(c.text), c.accepted);
        EXPECT_FALSE(mount.fOriginal.fUseScriptMountPlugin);
        EXPECT_FALSE(mount.fRowFilters[0].fIsFiltered);
        EXPECT_EQ(mount.fFiltered.fRows.size(), 4u);
        EXPECT_EQ(response.fPaginationReply, dtpTableMount::Response::kError);
        EXPECT_TRUE(response.fTable.fRows.empty());
    }
}

// The action becomes the pagination reply. 0, 3 and 6 pass through; 9 and -1 are out of range and
// become 6, the error value, as does a missing action. Text that is no number reads as 0 and so is
// not reported as an error.
TEST_F(FilteredTableMountTest, ActionOfTheAnswer) {
    struct Case {
        const char16_t* action;  // null: no attribute
        int32_t reply;
    };
    for (const Case& c : {Case{u"3", 3}, Case{u"0", 0}, Case{u"6", 6}, Case{u"9", 6}, Case{u"-1", 6}, Case{nullptr, 6},
                          Case{u"next", 0}}) {
        SCOPED_TRACE(c.action ? dtpVORNStringUtils::toUTF8(c.action) : "none");
        mount.setMountRequest(request, &response);
        const std::u16string action = c.action ? u" action=\"" + std::u16string(c.action) + u"\"" : u"";
        mount.fromXML(u"<FilteredTable useScriptMountPlugin=\"1\"" + action + u"/>");
        EXPECT_EQ(response.fPaginationReply, c.reply);
    }
}

TEST_F(FilteredTableMountTest, AnswersChangeOnlyTheFiltersTheyName) {
    // Only "1" filters; extra rows in an answer are ignored.
    mount.fromXML(u"<FilteredTable useScriptMountPlugin=\"1\"><FilteredRow isFiltered=\"true\"/>"
                  u"<FilteredRow/><FilteredRow/><FilteredRow/><FilteredRow isFiltered=\"1\"/><Other isFiltered=\"1\"/>"
                  u"</FilteredTable>");
    // Entries are matched to rows by their position among the FilteredRow elements: the fifth has
    // no row to go with, and Other is not counted.
    EXPECT_EQ(partIndexes(mount.fRowFilters), (std::vector<int64_t>{0, 1, 2, 3}));
    EXPECT_EQ(mount.fRowFilters.size(), 4u);

    mount.fromXML(kFilterAnswer);
    // A later answer that names only the first row keeps the second one filtered.
    mount.fromXML(u"<FilteredTable useScriptMountPlugin=\"1\"><FilteredRow isFiltered=\"1\"/></FilteredTable>");
    // Filters add up over answers: row 1 from kFilterAnswer and row 0 from this one are out, so
    // rows 2 and 3 become parts 0 and 1.
    EXPECT_EQ(partIndexes(mount.fRowFilters), (std::vector<int64_t>{-1, -1, 0, 1}));
    EXPECT_EQ(partIndexes(mount.fColumnFilters), (std::vector<int64_t>{0, 1, -1}));
    EXPECT_EQ(mount.fFiltered.fRows.size(), 2u);
    EXPECT_EQ(mount.fFiltered.fRows[0].fCells[0].fContent, u"c0");
    EXPECT_EQ(mount.fFiltered.fRows[0].fHiddenRows, 0) << "the first rows have no row to hide behind";
}

// toXML writes the flag as 1 once an answer has taken effect, so its output can itself be read as
// an answer. A fresh mount given that text must reach the same filters and write the same text
// again.
TEST_F(FilteredTableMountTest, XmlRoundTrips) {
    mount.setMountRequest(request, &response);
    mount.fromXML(kFilterAnswer);
    const std::u16string written = mount.toXML();

    FilteredTableMount other(sampleTable());
    // The same request is needed, because the part numbers in the text depend on its widths and
    // heights.
    other.setMountRequest(request, &response);
    other.fromXML(written);
    EXPECT_EQ(other.toXML(), written);
    EXPECT_EQ(partIndexes(other.fRowFilters), partIndexes(mount.fRowFilters));
    EXPECT_EQ(partIndexes(other.fColumnFilters), partIndexes(mount.fColumnFilters));
    EXPECT_EQ(parsed(written).toString(dtpXMLElement::kTree), written);
}
