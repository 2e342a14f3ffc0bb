// The table page item against a table helper of our own: the comparison with the server table and
// the question it leads to, the cell position map, and filling rows and columns from a server table.
#include "dtpPageItemTable.h"

#include "docmodelFakes.h"
#include "dtpPageItemHelper.h"
#include "dtpPageItemText.h"
#include "dtpTableRef.h"
#include "dtpUpdateOptions.h"
#include "dtpUserMessageHandler.h"
#include "dtpVORNStringUtils.h"
#include "logicEventObserver.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Two objects of the same type that differ in ID alone, so swapping one for the other in a content
// item changes the object and nothing else about a cell.
const dtpVORNObjectRef kBolt(u"P-100", u"Product");
const dtpVORNObjectRef kNut(u"P-300", u"Product");

// Kind 1: a value of a text attribute.
dtpTable::ContentItem item(const char16_t* attribute, const dtpVORNObjectRef& object, uint32_t kind = 1) {
    // Kind 0 is also used below, together with an empty attribute and an empty object, to stand
    // for free text in a cell.
    dtpTable::ContentItem i;
    i.fRefType = kind;
    i.fAttribID = dtpAttribID(attribute);
    i.fObject = object;
    return i;
}

// The content items are taken by value so that braced lists can be passed in place. The text
// defaults to empty for cells where only the items matter.
dtpTable::Cell cell(std::vector<dtpTable::ContentItem> items, const char16_t* content = u"") {
    dtpTable::Cell c;
    c.fContentItems = std::move(items);
    c.fContent = content;
    return c;
}

// The "specs" table of the sample bolt: a merged header, then label and value cells.
dtpTable specs() {
    // The table starts without rows and getRow(n) brings row n into being, which is also how tests
    // add a fourth row with getRow(3). Indexing fRows directly needs the row to exist already. The
    // rows hold 1, 2 and 2 cells, and the count of 5 in many expectations below comes from here.
    dtpTable t;
    t.fTableType = dtpAttribID(u"specs");
    t.getRow(0).fCells = {cell({item(u"title", kBolt)}, u"Technical data")};
    t.getRow(1).fCells = {cell({item(u"label", kBolt)}, u"Thread"), cell({item(u"thread", kBolt)}, u"M8")};
    t.getRow(2).fCells = {cell({item(u"label", kBolt)}, u"Length"), cell({item(u"length", kBolt)}, u"40 mm")};
    t.fColumns.resize(2);
    return t;
}

// A host table as rows of anchor cells, recording what is done to it.
class FakeTableHelper : public dtpPageItemTableHelper {
public:
    class CellItem : public dtpPageItem {
    public:
        // A cell item holds a reference to its helper plus a position, not a copy of the cell.
        // Writes through it change the helper's rows, and it must not outlive the helper.
        CellItem(FakeTableHelper& owner, size_t row, size_t index) : owner(owner), row(row), index(index) {}
        dtpTable::Cell getCellContent() override { return owner.rows[row][index]; }
        void setTableCellData(const dtpTable::Cell& data, const dtpRef& reference, const dtpTable& table,
                              dtpPageItemTableHelper& tables) override {
            // The three ways of filling a cell leave different words in the log: "cell" for
            // setting data, "refresh" for updating from a given table, "self" for a cell updating
            // itself. Tests tell by these prefixes which path the table took, so changing a word
            // breaks the filters that look for it.
            owner.calls.push_back("cell " + where());
            take(data, reference, table, tables);
        }
        void updateTableCell(const dtpTable::Cell& data, const dtpRef& reference, const dtpTable& table,
                             dtpPageItemTableHelper& tables, const dtpUpdateOptions&) override {
            owner.calls.push_back("refresh " + where());
            take(data, reference, table, tables);
        }
        bool update(const dtpUpdateOptions&) override {
            owner.calls.push_back("self " + where());
            // The call is logged before the result is decided, so a failing cell still appears as
            // the last entry of an interrupted walk.
            return where() != owner.failingCell;
        }
        bool layerAction(const dtpLayerVersionMap&, bool, bool, int32_t, bool) override {
            owner.calls.push_back("layer " + where());
            return true;
        }
        // A cell's text without a reference of its own.
        void getPlaceInfo(dtpPageInfo::FrameInfo& info) override { info.usages.emplace_back().kind = dtpPageInfo::kPlainText; }
        // Text that does not fit: the row is lower than its cells need.
        int32_t getOversetState() override {
            // The comparison is strict: a row of height 12 whose cells need 12 still fits, while
            // 11.9 would be overset.
            return owner.heights[row] < owner.needed[row] ? dtpPageItem::kOversetDoesNotFit : dtpPageItem::kOversetFits;
        }
        std::string where() const { return std::to_string(row) + "/" + std::to_string(index); }
        // A cell is filled under the table's reference, from the given table, by its own table helper.
        void take(const dtpTable::Cell& data, const dtpRef& reference, const dtpTable& table,
                  dtpPageItemTableHelper& tables) {
            // The address is compared, not the content: the cell must be handed this very helper.
            // A mismatch is reported with the cell's position and the filling still goes on.
            EXPECT_EQ(&tables, &owner) << where();
            owner.objects.push_back(reference.getAttribute(u"O"));
            owner.tables.push_back(&table);
            // Just the text is taken over. The content items stay those of the shown table, so a
            // later comparison still sees the original attributes and objects.
            owner.rows[row][index].fContent = data.fContent;
        }
        FakeTableHelper& owner;
        size_t row, index;
    };

    std::vector<std::vector<dtpTable::Cell>> rows;
    // Stands for the reference stored on the host table. Tests write attributes straight into it
    // and read back what the table stored through setXMLElement.
    dtpXMLElement element;
    std::vector<std::string> calls;
    std::vector<std::u16string> objects;  // per filled cell: the object of the reference it got
    std::vector<const dtpTable*> tables;  // per filled cell: the table it was filled from
    std::vector<double> heights;
    std::vector<double> needed;      // per row: the least height its cells fit in
    // The default can't equal a position, since those have the form "row/index" with digits, so by
    // default no cell update fails.
    std::string failingCell = "-";   // "row/index" of a cell whose own update fails
    int32_t finished = 0;

    // Rows start 10 high with a need of 0, so nothing is overset until a test says so. The table
    // type goes into the element as an attribute; a shown table with an empty type gives the plain
    // tables used further down.
    explicit FakeTableHelper(const dtpTable& shown) {
        for (const dtpTable::Row& r : shown.fRows) rows.push_back(r.fCells);
        heights.assign(rows.size(), 10.0);
        needed.assign(rows.size(), 0.0);
        element.name = dtpTableRef::kTagName;
        element.setAttribute(dtpTableRef::kTableType, shown.fTableType.id);
    }
    std::unique_ptr<dtpPageItem> firstItem() override {
        cursor = {0, 0};
        return current();
    }
    // Advances the index without checking it. current() then moves on to the next row when the
    // index has run past the end: after cell 0/0 of the sample the cursor is {0, 1}, row 0 has one
    // cell, and the item returned is 1/0.
    std::unique_ptr<dtpPageItem> nextItem() override {
        ++cursor.second;
        return current();
    }
    int32_t getCurrentRow() override { return static_cast<int32_t>(cursor.first); }
    int32_t getIteratorNthCell() override { return static_cast<int32_t>(cursor.second); }
    // Column and cell index are the same number here because the fake ignores spans.
    int32_t getCurrentColumn() override { return static_cast<int32_t>(cursor.second); }
    std::unique_ptr<dtpPageItem> getItemAt(int32_t row, int32_t index) override {
        // A negative index needs no test of its own: cast to size_t it becomes a huge number and
        // fails the size check. The row must be tested first, because rows[row] is read in the
        // last condition.
        if (row < 0 || static_cast<size_t>(row) >= rows.size() || static_cast<size_t>(index) >= rows[row].size()) return nullptr;
        return std::make_unique<CellItem>(*this, row, index);
    }
    dtpXMLElement getXMLElement() override { return element; }
    void setXMLElement(const dtpRef& reference) override { element = reference; }
    void finishTableUpdate() override { ++finished; }
    int32_t getNumRows() override { return static_cast<int32_t>(rows.size()); }
    // The end is exclusive, so "rows 0-3 12" covers rows 0, 1 and 2. The log holds the size asked
    // for, while heights holds the outcome: a growing row asked for 12 with grown at 15 ends up 15
    // high. Column widths are logged but not stored.
    void resize(bool columns, int32_t first, int32_t end, double size, bool autoGrow) override {
        std::ostringstream s;
        s << (columns ? "columns " : "rows ") << first << "-" << end << " " << size << (autoGrow ? " grow" : "");
        calls.push_back(s.str());
        if (!columns)
            for (int32_t r = first; r < end; ++r) heights[r] = autoGrow ? std::max(size, grown) : size;
    }
    // Uses at(), so a row outside the table throws instead of reading past the heights.
    double getRowHeight(int32_t row) override { return heights.at(static_cast<size_t>(row)); }
    // Unlike in resize, the last row is inclusive here: two header rows at the top are logged as
    // "header 0-1".
    void setHeader(int32_t first, int32_t last) override { calls.push_back("header " + range(first, last)); }
    void setFooter(int32_t first, int32_t last) override { calls.push_back("footer " + range(first, last)); }
    void setKeepNext(int32_t row) override { calls.push_back("keep " + std::to_string(row)); }

    // With 0 a growing row takes exactly the size asked for.
    double grown = 0;  // the height a growing row takes from its text

private:
    static std::string range(int32_t a, int32_t b) { return std::to_string(a) + "-" + std::to_string(b); }
    // Skips rows that are empty or used up, then returns the item under the cursor, or null once
    // the rows have run out. Both starting and stepping end here, so a table whose first row has
    // no cells still starts at its first real cell.
    std::unique_ptr<dtpPageItem> current() {
        while (cursor.first < rows.size() && cursor.second >= rows[cursor.first].size()) cursor = {cursor.first + 1, 0};
        return cursor.first < rows.size() ? std::make_unique<CellItem>(*this, cursor.first, cursor.second) : nullptr;
    }
    std::pair<size_t, size_t> cursor{0, 0};
};

// Answers questions with a fixed answer and records them.
class Answers : public dtpUserMessageHandler {
public:
    // The question is recorded even when nobody can be asked. Cases that leave this at -1
    // therefore see both the key of the question and the option the table falls back to.
    int32_t answer = -1;  // -1: no user can be asked
    bool confirmAnswer = true;
    std::vector<std::string> asked;

    // The handler is registered for as long as this object lives. The destructor clears the
    // registration instead of restoring an earlier one, so two of these must not overlap: the
    // inner one would leave the outer one uninstalled.
    Answers() { install(this); }
    ~Answers() override { install(nullptr); }
    // Returning the key as the text lets a confirm() question be recorded in the same form as an
    // askUser() one.
    std::u16string translate(const std::string& key) override { return std::u16string(key.begin(), key.end()); }
    void showAlert(int32_t, const std::u16string&) override {}
    bool askUser(const std::string& key, const std::string&, const std::string&, const std::string&, const dtpPageItem*,
                 int32_t, int32_t& out) override {
        asked.push_back(key);
        if (answer < 0) return false;
        out = answer;
        return true;
    }
    bool confirm(const std::u16string& text) override {
        // Narrows character by character, which keeps the text intact for ASCII such as the
        // translated keys.
        asked.emplace_back(text.begin(), text.end());
        return confirmAnswer;
    }
    void selectPageItem(const dtpPageItem*) override {}
};

// Puts a table over a fake helper and no page item helper, so it has no location on a page.
struct TableUnderTest {
    explicit TableUnderTest(const dtpTable& shown) {
        auto owned = std::make_unique<FakeTableHelper>(shown);
        // The pointer has to be taken before ownership moves into the table. It stays valid as
        // long as the table does, and lets tests set up the fake and inspect it afterwards.
        helper = owned.get();
        table = std::make_unique<dtpPageItemTable>(nullptr, std::move(owned));
    }
    FakeTableHelper* helper;
    std::unique_ptr<dtpPageItemTable> table;
};

// Options that name attributes instead of setting the general flags. Cells are included by their
// attribute: with "weight" no cell of the sample takes part, with "thread" one does.
dtpUpdateOptions attributes(std::initializer_list<const char16_t*> ids) {
    dtpUpdateOptions o;
    for (const char16_t* id : ids) o.attributes.insert(dtpAttribID(id));
    return o;
}

TEST(dtpPageItemTable, ComparisonAndTheQuestionItLeadsTo) {
    const dtpUpdateOptions all(true, true, true, 0, 0);
    // The last two cases change the same cell, the length now pointing to the nut. With everything
    // included this still counts as a match; with just "thread" included, the changed cell is
    // outside the update and the difference leads to a question. The free text case shows that a
    // page cell holding plain text matches whatever items the server has there, even two against
    // one.
    struct Case {
        const char* what;
        std::function<void(dtpTable& page)> change;
        dtpUpdateOptions options;
        int32_t comparison;
        int32_t option;
        std::vector<std::string> asked;
        // Placed last with a do-nothing default, so that cases which change the page alone can
        // leave it out.
        std::function<void(dtpTable& server)> serverChange = [](dtpTable&) {};
    } cases[] = {
        {"equal", [](dtpTable&) {}, all, dtpPageItemTable::kStructureMatches, dtpPageItemTable::kRefreshCells, {}},
        {"nothing included", [](dtpTable&) {}, attributes({u"weight"}), dtpPageItemTable::kNothingToCompare,
         dtpPageItemTable::kLeave, {}},
        {"one more row", [](dtpTable& p) { p.getRow(3).fCells = {cell({item(u"label", kBolt)})}; }, all,
         dtpPageItemTable::kStructureDiffers, dtpPageItemTable::kKeepStructure, {"0xa7a00kVORNTableStructErrKey"}},
        {"another attribute", [](dtpTable& p) { p.fRows[2].fCells[1].fContentItems[0].fAttribID = dtpAttribID(u"weight"); },
         all, dtpPageItemTable::kStructureDiffers, dtpPageItemTable::kKeepStructure, {"0xa7a00kVORNTableStructErrKey"}},
        {"free text against two items",
         [](dtpTable& p) { p.fRows[1].fCells[1].fContentItems = {item(u"", dtpVORNObjectRef(), 0)}; }, all,
         dtpPageItemTable::kStructureMatches, dtpPageItemTable::kRefreshCells, {},
         [](dtpTable& s) { s.fRows[1].fCells[1].fContentItems.push_back(item(u"unit", kBolt)); }},
        {"object differs, cell included", [](dtpTable& p) { p.fRows[2].fCells[1].fContentItems[0].fObject = kNut; }, all,
         dtpPageItemTable::kStructureMatches, dtpPageItemTable::kRefreshCells, {}},
        {"object differs, cell excluded", [](dtpTable& p) { p.fRows[2].fCells[1].fContentItems[0].fObject = kNut; },
         attributes({u"thread"}), dtpPageItemTable::kObjectsDiffer, dtpPageItemTable::kRefreshCells,
         {"0xa7a00kVORNTableObjectErrKey"}},
    };
    for (const Case& k : cases) {
        dtpTable server = specs();
        k.serverChange(server);
        dtpTable shown = specs();
        k.change(shown);
        TableUnderTest t(shown);
        Answers answers;
        // A copy, because getUpdateOption writes into the options it is given, as the check of
        // forced below shows.
        dtpUpdateOptions options = k.options;
        dtpTable page;
        int32_t pageNumber = -1;
        EXPECT_EQ(t.table->compareTableToPage(server, options, page, pageNumber, false, nullptr), k.comparison) << k.what;
        EXPECT_EQ(pageNumber, -1);  // no document
        // Gets the page table filled by the comparison above. No user can be asked here, so a
        // differing structure falls back to keeping the page's structure and differing objects to
        // refreshing the cells.
        EXPECT_EQ(t.table->getUpdateOption(server, options, page), k.option) << k.what;
        EXPECT_EQ(answers.asked, k.asked) << k.what;
        if (k.comparison == dtpPageItemTable::kObjectsDiffer) {
            EXPECT_TRUE(options.forced) << k.what;
        }
    }

    // Answers to the structure question; with dontUpdateValue every answer leaves the table.
    dtpTable shown = specs();
    shown.getRow(3).fCells = {cell({item(u"label", kBolt)})};
    TableUnderTest t(shown);
    Answers answers;
    dtpTable page;
    // Answer and resulting option are different numbers: 1 gives 0, 2 gives 1 and 3 gives 3, the
    // option that leaves the table. The last tuple repeats answer 2 with dontUpdateValue set and
    // gets 3 instead of 1. The page table is passed in without a comparison before it.
    for (auto [answer, dontUpdate, option] : {std::tuple{1, false, 0}, {2, false, 1}, {3, false, 3}, {2, true, 3}}) {
        answers.answer = answer;
        dtpUpdateOptions options = all;
        options.dontUpdateValue = dontUpdate;
        EXPECT_EQ(t.table->getUpdateOption(specs(), options, page), option) << answer << dontUpdate;
    }
}

TEST(dtpPageItemTable, StructureMatchForWriteBackNamesTheChangedCells) {
    dtpTable server = specs();
    server.fRows[2].fCells[1].fContent = u"45 mm";
    TableUnderTest t(specs());
    // Used for both calls on purpose: the second one must turn the flag from the first back to
    // false.
    dtpFrameUpdateData::UpdateItem update;
    EXPECT_TRUE(t.table->setUpdateStructureMatch(server, update));
    EXPECT_TRUE(update.tableStructureMatch);
    // The labels and the thread hold the same text on both sides, so the length, 45 mm against 40
    // mm, is the one attribute named.
    EXPECT_EQ(update.changedAttributes, (std::set<dtpAttribID>{dtpAttribID(u"length")}));

    // Two server rows against three on the page: the structure no longer matches, whatever the
    // cells hold.
    server.fRows.pop_back();
    EXPECT_FALSE(t.table->setUpdateStructureMatch(server, update));
    EXPECT_FALSE(update.tableStructureMatch);
}

TEST(dtpPageItemTable, CellPositionsFindTheFirstMatchingServerCell) {
    dtpTable page = specs(), server = specs();
    page.fRows[2].fCells[0].fContentItems[0].fObject = kNut;  // found nowhere
    // Keys are positions on the page, values positions on the server, both as row and cell index.
    // A page cell without a counterpart has no entry, which is why at() is used for the found ones
    // and count() for the missing one.
    dtpPageItemTable::CellPositionMap map = dtpPageItemTable::getCellPositionMap(page, server);
    EXPECT_EQ(map.at({1, 0}), std::make_pair(1, 0));
    EXPECT_EQ(map.at({2, 1}), std::make_pair(2, 1));
    EXPECT_EQ(map.count({2, 0}), 0u);
    // Two page cells with the same content find the same server cell.
    page.fRows[2].fCells[0] = page.fRows[1].fCells[0];
    map = dtpPageItemTable::getCellPositionMap(page, server);
    EXPECT_EQ(map.at({2, 0}), std::make_pair(1, 0));
}

// Records the rows of the row events.
struct RowEvents : LogicEventObserver {
    // The callback captures this and appends to rows, a member that is constructed after the base
    // class. That works as long as no event arrives during construction, and the object must stay
    // where it was built.
    RowEvents()
        : LogicEventObserver([this](dtpVORNLogicEvent& logic) {
              if (logic.getEventCode() == dtpVORNLogicEvent::kAfterSetRowData)
                  rows.push_back(dtpVORNStringUtils::toUTF8(logic.getValue(u"rowNumber")));
          }) {}
    std::vector<std::string> rows;
};

TEST(dtpPageItemTable, RowDataSetsCellsRunsKeepsAndHeights) {
    struct Case {
        const char* what;
        std::vector<int32_t> kinds;   // per row
        std::vector<double> heights;  // per row; 0 or less: grows with its text
        bool fixed;
        std::vector<std::string> calls;  // leaving out the cells
        // Sum of the row heights after the call. A size of 0 leaves a row at its 10, so ten such
        // rows give 100 and three rows of 12 plus one untouched give 46. In the growing case the
        // sizes add up to 32, and growth to 15 adds 3 for each of the first two rows and 7 for the
        // third, 45 in total.
        double total;
    } cases[] = {
        {"header and footer runs", {1, 1, 0, 0, 0, 0, 0, 0, 99, 99}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false,
         {"header 0-1", "footer 8-9"}, 100},
        {"a header row apart from the run", {1, 0, 0, 1, 0}, {0, 0, 0, 0, 0}, false, {"header 0-0"}, 50},
        {"equal fixed rows in one group", {0, 0, 0, 0}, {12, 12, 12, 0}, true, {"rows 0-3 12"}, 46},
        {"growing groups report their growth", {0, 0, 0}, {12, 12, 8}, false, {"rows 0-2 12 grow", "rows 2-3 8 grow"}, 32 + 2 * 3 + 7},
    };
    for (const Case& k : cases) {
        dtpTable server;
        for (size_t r = 0; r < k.kinds.size(); ++r) {
            dtpTable::Row& row = server.getRow(r);
            // Kind 1 marks header rows and 99 footer rows. A header run has to start at row 0
            // without a gap: with kinds 1, 0, 0, 1, 0 the header is row 0 alone.
            row.fRowKind = k.kinds[r];
            // Neighbouring rows with the same size are set in one call, so 12, 12, 8 needs two,
            // and rows of size 0 cause none.
            row.fHeight.fSize = k.heights[r];
            row.fHeight.fNoGrow = k.fixed;
            row.fCells = {cell({}, u"x")};
        }
        // The server table also serves as the shown one, so the helper has a row and a height for
        // each row being set.
        TableUnderTest t(server);
        t.helper->grown = 15;
        // Has to exist before setRowData runs, or the row events would go unrecorded.
        RowEvents events;
        EXPECT_DOUBLE_EQ(t.table->setRowData(nullptr, server, t.table->getTableRef(), 0,
                                             static_cast<int32_t>(k.kinds.size())),
                         k.total)
            << k.what;
        std::vector<std::string> calls;
        for (const std::string& c : t.helper->calls)
            if (c.rfind("cell ", 0) != 0) calls.push_back(c);
        EXPECT_EQ(calls, k.calls) << k.what;
        // Must stop the test on a mismatch: back() on an empty list below would be undefined. One
        // event per row is expected, numbered from 0, so ten rows end with "9".
        ASSERT_EQ(events.rows.size(), k.kinds.size()) << k.what;
        EXPECT_EQ(events.rows.back(), std::to_string(k.kinds.size() - 1)) << k.what;
    }

    // Keep-with-next, and the cells of a range get their server data under the table's reference.
    dtpTable server = specs();
    server.fRows[0].fKeepWithNext = true;
    server.fRows[2].fCells[1].fContent = u"45 mm";
    TableUnderTest t(specs());
    // A copy of the table's reference; the object is set on the copy and not in the helper's
    // element. Finding it in the cells proves they got the reference passed to setRowData.
    dtpTableRef reference = t.table->getTableRef();
    reference.setAttribute(u"O", kBolt.objectID);
    // The range is half open, so 1 to 3 fills rows 1 and 2. Row 0 carries the keep flag but lies
    // outside, hence no "keep 0" in the log until the second call.
    t.table->setRowData(nullptr, server, reference, 1, 3);
    EXPECT_EQ(t.helper->calls, (std::vector<std::string>{"cell 1/0", "cell 1/1", "cell 2/0", "cell 2/1"}));
    EXPECT_EQ(t.helper->rows[2][1].fContent, u"45 mm");
    EXPECT_EQ(t.helper->objects, std::vector<std::u16string>(4, kBolt.objectID));
    // Compares addresses: the cells must be filled from the caller's table itself, not from a copy
    // of it.
    EXPECT_EQ(t.helper->tables, std::vector<const dtpTable*>(4, &server));
    t.helper->calls.clear();
    t.table->setRowData(nullptr, server, reference, 0, 1);
    EXPECT_EQ(t.helper->calls, (std::vector<std::string>{"cell 0/0", "keep 0"}));
}

TEST(dtpPageItemTable, ColumnWidthsAreSetInRunsAndTheLastRunLeavesRoomForTheRules) {
    dtpTable server;
    // Equal neighbours form a run and a width of 0 is skipped, which gives columns 0-2 and 3-5
    // with exclusive ends. The last run reaches the final column, so its width is lowered by the
    // rules: 30 - 1.5 = 28.5, for both of its columns.
    for (double w : {50.0, 50.0, 0.0, 30.0, 30.0}) {
        dtpTable::Column c;
        c.fWidth.fSize = w;
        server.fColumns.push_back(c);
    }
    server.fRulesWidth = 1.5;
    TableUnderTest t(specs());
    t.table->applyColumnWidths(server);
    EXPECT_EQ(t.helper->calls, (std::vector<std::string>{"columns 0-2 50", "columns 3-5 28.5"}));

    // Now the run of 30 covers column 3 alone and ends before the last column, so nothing is taken
    // off its width.
    server.fColumns.back().fWidth.fSize = 0;  // the last column keeps its width: no room to leave
    t.helper->calls.clear();
    t.table->applyColumnWidths(server);
    EXPECT_EQ(t.helper->calls, (std::vector<std::string>{"columns 0-2 50", "columns 3-4 30"}));
}

TEST(dtpPageItemTable, WithoutAHostTableNothingIsComparedOrChanged) {
    // Both helpers are null. Queries must answer with neutral values, an invalid reference and
    // heights of 0, and no question may reach the user.
    dtpPageItemTable table(nullptr, nullptr);
    Answers answers;
    dtpUpdateOptions options(true, true, true, 0, 0);
    dtpTable page;
    EXPECT_EQ(table.getUpdateOption(specs(), options, page), dtpPageItemTable::kLeave);
    EXPECT_TRUE(answers.asked.empty());
    EXPECT_FALSE(table.getTableRef().isValid());
    EXPECT_EQ(table.setRowData(nullptr, specs(), table.getTableRef(), 0, 3), 0.0);
    EXPECT_EQ(table.getMaximumRowHeight(), 0.0);
    EXPECT_STREQ(table.getTypeName(), "TABLE");
}

// The server's tables by table type; a failing server answers nothing.
class TableRetrieval : public docmodel_test::FakeRetrieval {
public:
    std::map<std::u16string, dtpTable> tables;
    int32_t fetches = 0;
    dtpFetchResult<dtpTable> fetchTableValue(const dtpContextID&, const dtpWorkspaceID&, const dtpVORNObjectRef&,
                                             const dtpAttribID& attribute, const std::u16string&,
                                             const std::u16string&) override {
        // Counted before the failure check, so failed attempts count as fetches too.
        ++fetches;
        if (failing) return dtpFetchResult<dtpTable>::failure(dtpFetchReason::kUnreachable);
        // An unknown type does not fail: operator[] adds and returns an empty table. A test that
        // wants a failure has to set failing.
        return dtpFetchResult<dtpTable>(tables[attribute.id]);
    }
};

// A placed server table: the reference names the bolt's "specs" and holds the placed value.
struct ServerTable : TableUnderTest {
    // Shown cells and placed value are set separately, so a test can let them differ. The
    // attributes are added after the table has been built over the helper, which works because the
    // element is read when an operation runs.
    explicit ServerTable(const dtpTable& shown, const dtpTable& placed = specs()) : TableUnderTest(shown) {
        helper->element.setAttribute(u"O", kBolt.objectID);
        helper->element.setAttribute(u"OT", kBolt.objectTypeID);
        helper->element.setAttribute(dtpTableRef::kPlacedValue, placed.toXML());
    }
    std::u16string placedValue() const { return helper->element.getAttribute(dtpTableRef::kPlacedValue); }
    // Picks the log entries of one kind, such as "refresh", in the order they were made.
    std::vector<std::string> calls(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& c : helper->calls)
            if (c.rfind(prefix, 0) == 0) found.push_back(c);
        return found;
    }
};

dtpUpdateOptions tryContent() {
    dtpUpdateOptions o(true, true, true, 0, 0);
    // Turns on the comparing update: the server table is fetched and compared before it is decided
    // how the cells are filled.
    o.tryTableContent = true;
    return o;
}

TEST(dtpPageItemTable, ComparingUpdateRefreshesCellsFromTheServerAndTakesItsValues) {
    Answers answers;
    TableRetrieval server;
    server.tables[u"specs"] = specs();
    // The text of one cell changes while attributes and objects stay the same, so the structure
    // matches and no question is due.
    server.tables[u"specs"].fRows[2].fCells[1].fContent = u"45 mm";
    ServerTable t(specs());
    EXPECT_TRUE(t.table->update(tryContent()));
    EXPECT_EQ(server.fetches, 1);
    EXPECT_TRUE(answers.asked.empty());
    EXPECT_EQ(t.calls("refresh").size(), 5u);
    EXPECT_EQ(t.helper->rows[2][1].fContent, u"45 mm");
    EXPECT_EQ(t.helper->objects, std::vector<std::u16string>(5, kBolt.objectID));
    EXPECT_TRUE(t.calls("self").empty());
    // The placed table takes the server's values: the new length is the placed value now.
    EXPECT_EQ(t.placedValue(), server.tables[u"specs"].toXML());
    // Once for the whole table, not once per cell.
    EXPECT_EQ(t.helper->finished, 1);
}

TEST(dtpPageItemTable, AFailedFetchOrCellUpdateKeepsThePlacedValue) {
    Answers answers;
    TableRetrieval server;
    server.tables[u"specs"] = specs();
    server.tables[u"specs"].fRows.pop_back();  // structure differs: the answer keeps it, cells update themselves

    // The server cannot be asked: nothing is compared, asked or touched.
    server.failing = true;
    // A failed fetch has to end the update before any cell is touched, and the placed value must
    // survive, since it records what the page was last filled from.
    ServerTable unreachable(specs());
    EXPECT_FALSE(unreachable.table->update(tryContent()));
    EXPECT_TRUE(answers.asked.empty());
    EXPECT_TRUE(unreachable.helper->calls.empty());
    EXPECT_EQ(unreachable.placedValue(), specs().toXML());

    // Keep structure: each cell updates itself; the first failing cell stops the walk.
    server.failing = false;
    answers.answer = 1;
    ServerTable kept(specs());
    // The walk runs in row order: 0/0 and 1/0 succeed, 1/1 fails, and 2/0 and 2/1 are not reached.
    // The update as a whole then fails and the old placed value stays.
    kept.helper->failingCell = "1/1";
    EXPECT_FALSE(kept.table->update(tryContent()));
    EXPECT_EQ(answers.asked, std::vector<std::string>{"0xa7a00kVORNTableStructErrKey"});
    EXPECT_EQ(kept.calls("self"), (std::vector<std::string>{"self 0/0", "self 1/0", "self 1/1"}));
    EXPECT_EQ(kept.placedValue(), specs().toXML());

    // "Skip" leaves the table as it is.
    answers.answer = 3;
    ServerTable skipped(specs());
    // Skipping is a decision of the user and not an error, so the update reports success although
    // no cell was called.
    EXPECT_TRUE(skipped.table->update(tryContent()));
    EXPECT_TRUE(skipped.helper->calls.empty());
}

TEST(dtpPageItemTable, KeepingPlacedValuesRefreshesCellsFromThePageWithoutTheServer) {
    Answers answers;
    TableRetrieval server;
    ServerTable t(specs());
    dtpUpdateOptions options = tryContent();
    options.dontUpdateValue = true;
    dtpTableRef reference = t.table->getTableRef();
    // Called directly instead of through update(). The values come from the page itself, so the
    // text is the same before and after; the five refresh calls are what proves the cells were
    // filled, and the fetch count that the server was left out.
    EXPECT_TRUE(t.table->handleTableUpdate(options, reference, *t.table->createTextItem(&options)));
    EXPECT_EQ(server.fetches, 0);
    EXPECT_EQ(t.calls("refresh").size(), 5u);
    EXPECT_EQ(t.helper->rows[2][1].fContent, u"40 mm");
}

TEST(dtpPageItemTable, CellsBeyondTheServerRowAreLeftAlone) {
    dtpTable shown = specs();
    // Row 1 now has three cells on the page against two on the server. Cell 1/2 has no server cell
    // to take data from, so it must be passed over without ending the walk, which goes on with row
    // 2.
    shown.fRows[1].fCells.push_back(cell({item(u"unit", kBolt)}, u"metric"));
    TableUnderTest t(shown);
    const dtpUpdateOptions all(true, true, true, 0, 0);
    const dtpTable server = specs();
    EXPECT_TRUE(t.table->performTableUpdate(dtpTable(), server, true, all, t.table->getTableRef(), false));
    std::vector<std::string> refreshed;
    for (const std::string& c : t.helper->calls) refreshed.push_back(c);
    EXPECT_EQ(refreshed, (std::vector<std::string>{"refresh 0/0", "refresh 1/0", "refresh 1/1", "refresh 2/0",
                                                   "refresh 2/1"}));
    EXPECT_EQ(t.helper->rows[1][2].fContent, u"metric");
    EXPECT_EQ(t.helper->tables, std::vector<const dtpTable*>(5, &server));
}

TEST(dtpPageItemTable, SpannedRowsShrinkToTheirCellsAndTheSpanKeepsItsHeight) {
    struct Case {
        const char* what;
        double needed;  // the least height row 0 fits in
        std::vector<double> heights;
    } cases[] = {
        // 30 -> 12 loses 18 of the span's 40; rows 0 and 1 (both growing, below the last row of
        // the range) share the 8 the spanning row still needs.
        {"shrunk, shortfall shared", 12, {16, 14, 10}},
        {"already at its minimum", 30, {30, 10, 10}},
        {"the span still tall enough", 25, {25, 10, 10}},
    };
    for (const Case& k : cases) {
        dtpTable server;
        for (size_t r = 0; r < 3; ++r) server.getRow(r).fCells = {cell({}, u"x")};
        // The cell in row 0 spans rows 0 and 1. Rows 1 and 2 need nothing, yet they are not
        // shrunk, since no spanning cell starts in them.
        server.fRows[0].fCells[0].fRowSpan = 2;
        TableUnderTest t(server);
        // Set after construction, because the helper's constructor gives every row 10.
        t.helper->heights = {30, 10, 10};
        t.helper->needed = {k.needed, 0, 0};
        t.table->adjustSpannedRowHeights(nullptr, server, 0, 3);
        // At 12 the two spanned rows come to 22, which is 8 short of the 30 row 0 had before; 4 go
        // to each, giving 16 and 14. At 25 they come to 35, which is enough, so nothing is added.
        EXPECT_EQ(t.helper->heights, k.heights) << k.what;
    }
}

TEST(dtpPageItemTable, LayerActionsReachTheCellsOrSwitchTheServerTable) {
    Answers answers;
    TableRetrieval server;
    server.tables[u"specs"] = specs();
    dtpLayerVersionMap layers;
    layers[u""].versionID = u"V-2";

    // A plain table: every cell takes the layer action.
    dtpTable plain = specs();
    // Without a table type there is no server table behind it, so the action goes to the cells.
    plain.fTableType = dtpAttribID();
    TableUnderTest p(plain);
    EXPECT_TRUE(p.table->layerAction(layers, false, true, 0, false));
    EXPECT_EQ(p.helper->calls.size(), 5u);
    EXPECT_EQ(p.helper->calls.front(), "layer 0/0");

    // A server table takes the version and, with an unchanged structure, the server's cells.
    ServerTable t(specs());
    EXPECT_TRUE(t.table->layerAction(layers, false, true, 0, false));
    // The version from the layer map must end up in the stored reference, because later fetches
    // rely on what the table says about itself.
    EXPECT_EQ(t.helper->element.getAttribute(u"VO"), u"V-2");
    EXPECT_EQ(t.calls("refresh").size(), 5u);
    EXPECT_EQ(server.fetches, 1);

    // The object's layer action likewise refreshes the cells and takes the server's table as placed.
    server.tables[u"specs"].fRows[2].fCells[1].fContent = u"45 mm";
    ServerTable o(specs());
    EXPECT_TRUE(o.table->layerActionForObject(kBolt, layers, true, 0, false));
    EXPECT_EQ(o.calls("refresh").size(), 5u);
    EXPECT_EQ(o.helper->rows[2][1].fContent, u"45 mm");
    EXPECT_EQ(o.placedValue(), server.tables[u"specs"].toXML());
    EXPECT_EQ(o.helper->finished, 1);

    // Without the server there is no version switch.
    server.failing = true;
    ServerTable unreachable(specs());
    EXPECT_FALSE(unreachable.table->layerAction(layers, false, true, 0, false));
    EXPECT_TRUE(unreachable.helper->calls.empty());
}

TEST(dtpPageItemTable, WriteBackIsAllowedOnlyWhileTheServerHoldsThePlacedTable) {
    TableRetrieval server;
    struct Case {
        const char* what;
        std::function<void(dtpTable&)> change;
        bool failing;
        bool allowed;
    } cases[] = {
        {"unchanged", [](dtpTable&) {}, false, true},
        {"a value changed, the structure kept", [](dtpTable& t) { t.fRows[2].fCells[1].fContent = u"45 mm"; }, false,
         false},
        {"a row less", [](dtpTable& t) { t.fRows.pop_back(); }, false, false},
        {"the server cannot be asked", [](dtpTable&) {}, true, false},
    };
    for (const Case& k : cases) {
        // Rebuilt for each case, since the change works on the stored table and would otherwise
        // carry over into the next one.
        server.tables[u"specs"] = specs();
        k.change(server.tables[u"specs"]);
        server.failing = k.failing;
        ServerTable t(specs());
        dtpFrameUpdateData data;
        dtpFrameUpdateData::UpdateItem item;
        item.kind = dtpFrameUpdateData::kTable;
        // The placed value as XML text is what the server's current table is held against. This is
        // stricter than setUpdateStructureMatch: a length changed to 45 mm passes there with the
        // attribute named, but forbids the write back here.
        item.dataValue = t.placedValue();
        EXPECT_EQ(t.table->compareFrameUpdateDataWithDB(data, item, dtpFrameUpdateData::FrameKey(), false), k.allowed)
            << k.what;
    }
}

TEST(dtpPageItemTable, DescriptionObjectsAndVersionsReachTheCells) {
    // A plain table describes only its cells.
    dtpTable plain = specs();
    plain.fTableType = dtpAttribID();
    TableUnderTest p(plain);
    dtpXMLElement description;
    p.table->writeXMLDescription(description);
    // One child per cell. The fatal check protects front() and back() below. Positions count from
    // 0, so the last cell is row 2, column 1.
    ASSERT_EQ(description.children.size(), 5u);
    EXPECT_EQ(description.children.front().name, u"CELL");
    EXPECT_EQ(description.children.back().getAttribute(u"R"), u"2");
    EXPECT_EQ(description.children.back().getAttribute(u"C"), u"1");

    // A server table names its type first, its object, and loses its version.
    ServerTable t(specs());
    t.helper->element.setAttribute(u"VO", u"V-1");
    dtpXMLElement server;
    t.table->writeXMLDescription(server);
    // The table's own entry plus the five cells. It has to come before them, so a reader knows the
    // type when the cells follow.
    ASSERT_EQ(server.children.size(), 6u);
    EXPECT_EQ(server.children.front().name, u"TABLE");
    EXPECT_EQ(server.children.front().getAttribute(u"TYPE"), u"specs");
    std::set<dtpVORNObjectRef> objects;
    t.table->collectObjectIDs(objects);
    // The table's reference and its content items name the same bolt; the set keeps it once.
    EXPECT_EQ(objects, std::set<dtpVORNObjectRef>{kBolt});
    t.table->eraseVersionInformation();
    EXPECT_FALSE(t.helper->element.hasAttribute(u"VO"));
}

TEST(dtpPageItemTable, PlaceInfoOfAServerTableAndTheObjectsItsCellsShare) {
    // Cell content items: three of the bolt; bolt and nut; one of the bolt; none, nut, nut.
    dtpTable shown;
    shown.fTableType = dtpAttribID(u"specs");
    shown.getRow(0).fCells = {cell({item(u"a", kBolt), item(u"b", kBolt), item(u"c", kBolt)}),
                              cell({item(u"a", kBolt), item(u"b", kNut)})};
    shown.getRow(1).fCells = {cell({item(u"a", kBolt)}),
                              cell({item(u"a", dtpVORNObjectRef()), item(u"b", kNut), item(u"c", kNut)})};
    // An entry names an object when at least two of the cell's items have one and they agree.
    // Three bolts give the bolt, bolt and nut disagree, a single item is not enough, and an item
    // without an object is ignored beside two nuts.
    const std::vector<std::u16string> cellObjects = {u"P-100", u"", u"", u"P-300"};

    docmodel_test::HostModel model;
    model.addBox(1, 10, 20, 110, 220);
    for (const bool located : {true, false}) {
        auto helper = std::make_unique<FakeTableHelper>(shown);
        helper->element.setAttribute(u"O", kBolt.objectID);
        helper->element.setAttribute(u"OT", kBolt.objectTypeID);
        // The page item helper is what gives the table its location; without one there are no
        // bounds to report.
        dtpPageItemTable table(located ? std::make_unique<docmodel_test::FakeHelper>(model, 1) : nullptr,
                               std::move(helper));
        dtpPageInfo::FrameInfo info;
        table.getPlaceInfo(info);
        // The table's own entry, placed when it has a location, else among the entries without bounds.
        const size_t own = located ? 1 : 0;
        ASSERT_EQ(info.usages.size(), own + cellObjects.size()) << located;
        ASSERT_EQ(info.oversets.size(), 1 - own) << located;
        // Generic because usages and oversets hold entries of different types that share these
        // fields.
        const auto check = [&](const auto& entry) {
            EXPECT_EQ(entry.kind, dtpPageInfo::kTable);
            EXPECT_EQ(entry.object, kBolt);
            EXPECT_EQ(entry.attribute.id, u"specs");
        };
        if (located) {
            check(info.usages[0]);
            EXPECT_EQ(info.usages[0].areas, (std::vector<dtpRect>{{10, 20, 110, 220}}));
        } else {
            check(info.oversets[0]);
        }
        for (size_t k = 0; k < cellObjects.size(); ++k)
            EXPECT_EQ(info.usages[own + k].object.objectID, cellObjects[k]) << k;
    }

    // A plain table adds nothing, its cells included.
    dtpTable plainTable = specs();
    plainTable.fTableType = dtpAttribID();
    TableUnderTest plain(plainTable);
    dtpPageInfo::FrameInfo info;
    // The fake's cells would each add a plain text entry if they were asked, so the empty record
    // shows that the walk over the cells does not take place.
    plain.table->getPlaceInfo(info);
    EXPECT_TRUE(info.usages.empty() && info.oversets.empty());
}

}  // namespace
