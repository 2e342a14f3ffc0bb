// Server tables placed from their tags and kept up to date against the test server, through the
// host's table helpers: the placed value is the server's table, unchanged data leaves the document
// alone, a changed value rewrites its cell, a changed structure asks once, and nothing changes
// where the server cannot be reached.
#include "TableServerTest.h"

#include "Tables.h"
#include "dtpPageItemTable.h"
#include "dtpTableRef.h"
#include "dtpUpdateOptions.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNStringUtils.h"

#include <gtest/gtest.h>

using namespace clienttest;

namespace {

// The tag of one of the bolt's tables in the sample catalogue.
std::u16string tableTag(const char16_t* table) {
    return u"<VORNTABLE TT=\"" + std::u16string(table) + u"\" C=\"ctx-en\" O=\"P-100\" OT=\"Product\" W=\"ws-main\" />";
}

// Edits of the sample catalogue: the length of the specs' cell, and of the facts' cell (written
// apart), the bolt's length itself, a row of the bolt's weight after the facts' and after the
// specs' last row (other structures).
const char* const kSpecsLength = "<cell>40 mm<reference object=\"P-100\" attribute=\"length\"";
const char* const kSpecsLengthChanged = "<cell>45 mm<reference object=\"P-100\" attribute=\"length\"";
const char* const kFactsLength = "<cell>40 mm<reference attribute=\"length\"";
const char* const kFactsLengthChanged = "<cell>45 mm<reference attribute=\"length\"";
const char* const kBoltLength = "<attribute id=\"length\"><value>40 mm</value></attribute>";
const char* const kBoltLengthChanged = "<attribute id=\"length\"><value>45 mm</value></attribute>";
const char* const kFactsEnd = "end=\"5\"/></cell></row>\n            </table>";
const char* const kFactsEndWithWeight =
    "end=\"5\"/></cell></row>\n"
    "              <row><cell>17.6 g<reference attribute=\"weight\" object=\"P-100\" start=\"0\" end=\"6\"/></cell></row>\n"
    "            </table>";

const char* const kSpecsEnd = "attribute=\"price\" priceN=\"1\" start=\"0\" end=\"4\"/></cell>\n              </row>\n";
const char* const kSpecsEndWithWeight =
    "attribute=\"price\" priceN=\"1\" start=\"0\" end=\"4\"/></cell>\n              </row>\n"
    "              <row><cell>Weight</cell>"
    "<cell>17.6 g<reference object=\"P-100\" attribute=\"weight\" start=\"0\" end=\"6\"/></cell></row>\n";

struct CellText {
    int32_t row, column;
    std::u16string text;
};
// The specs as the server gives them.
const std::vector<CellText> kSpecsCells{{0, 0, u"Technical data"}, {1, 0, u"Thread"}, {1, 1, u"M8"},
                                        {2, 0, u"Length"},         {2, 1, u"40 mm"},  {3, 0, u"Price"},
                                        {3, 1, u"0.35"}};

class TableServerUpdate : public TableServerTest {
protected:
    // The one table that the bolt's table tag became.
    UID placeTag(const char16_t* table) {
        InterfacePtr<ITextModel>(db, story(), IID_ITEXTMODEL)->Insert(0, tableTag(table));
        EXPECT_EQ(processStory(), 1);
        const std::vector<UID> tables = storyTables();
        EXPECT_EQ(tables.size(), 1u);
        return tables.empty() ? kInvalidUID : tables.front();
    }
    std::u16string storyText() const { return InterfacePtr<ITextModel>(db, story(), IID_ITEXTMODEL)->GetContent().Text(); }
    void expectCells(UID table, const std::vector<CellText>& cells) const {
        for (const CellText& c : cells)
            EXPECT_EQ(Tables::CellText(db, table, c.row, c.column), c.text) << c.row << "/" << c.column;
    }
    int32_t rows(UID table) const { return InterfacePtr<ITableModel>(db, table, IID_ITABLEMODEL)->GetData().RowCount(); }
    int32_t counted() {
        int32_t all = 0;
        for (int32_t kind = 0; kind < dtpUpdateCounts::kKindCount; ++kind)
            all += run.counts().getCount(kind);
        return all;
    }
};

TEST_F(TableServerUpdate, ATagBecomesTheServersTableAndItsPlacedValueIsTheServersTable) {
    const UID table = placeTag(u"specs");
    EXPECT_EQ(rows(table), 4);
    EXPECT_EQ(InterfacePtr<ITableModel>(db, table, IID_ITABLEMODEL)->GetData().Cells().front().columnSpan, 2)
        << "the merged header";
    expectCells(table, kSpecsCells);
    EXPECT_EQ(InterfacePtr<ITextModel>(db, story(), IID_ITEXTMODEL)->GetContent().Text().find(u"VORNTABLE"),
              std::u16string::npos)
        << "the tag text is gone";
    EXPECT_EQ(run.counts().getCount(dtpUpdateCounts::kTable), 1);

    // The placed value is the server's table as the layout takes it: what an update compares with.
    std::unique_ptr<dtpPageItem> text = inVORNLogicUtils::createPageItem(UIDRef(db, frame));
    dtpTable server;
    ASSERT_TRUE(dtpTableRef::getValue(server, kEnglish, kMain, kBolt, dtpAttribID(u"specs"), text.get(), u""));
    const dtpTableRef written(tableElement(table), nullptr);
    EXPECT_EQ(written.getAttribute(dtpTableRef::kTableType), u"specs");
    EXPECT_EQ(written.getPlacedValue(), server.toXML());
}

// Mended: the label cells, placed without a reference, were rewritten (and counted) by the first
// update, and every unchanged cell's element was written again, one host command each.
TEST_F(TableServerUpdate, UnchangedServerDataChangesCountsAndAsksNothing) {
    const UID table = placeTag(u"specs");
    const std::string before = saved();
    freshComparison();
    EXPECT_TRUE(updateTable(table));
    EXPECT_EQ(app.Commands().TotalCount(), 0) << "no host command for an unchanged table";
    EXPECT_EQ(counted(), 0);
    EXPECT_TRUE(recordedAlerts().empty());
    EXPECT_EQ(saved(), before);
}

TEST_F(TableServerUpdate, AChangedValueRewritesItsCellOnly) {
    const UID table = placeTag(u"specs");
    dbtest::SampleEdit catalogue(sample("catalogue.xml"));
    catalogue.replace(kSpecsLength, kSpecsLengthChanged);
    freshComparison();
    EXPECT_TRUE(updateTable(table));
    ASSERT_EQ(storyTables(), std::vector<UID>{table}) << "the table stays, only its cells change";
    expectCells(table, {{0, 0, u"Technical data"}, {1, 1, u"M8"}, {2, 0, u"Length"}, {2, 1, u"45 mm"},
                        {3, 0, u"Price"}, {3, 1, u"0.35"}});
    EXPECT_EQ(run.counts().getCount(dtpUpdateCounts::kText), 1) << "one cell";
    EXPECT_TRUE(recordedAlerts().empty());
    const std::u16string placedValue = dtpTableRef(tableElement(table), nullptr).getPlacedValue();
    EXPECT_NE(placedValue.find(u"45 mm"), std::u16string::npos) << "the placed value follows the server";
    EXPECT_EQ(placedValue.find(u"40 mm"), std::u16string::npos);
}

// Without "tryTableContent" an update that includes tables rebuilds each server table from the
// server, changed or not, and asks nothing. Mended: the rebuild asserted four host slots (the
// replace brackets, the location of the deleted table, re-binding the table's text adaptor).
TEST_F(TableServerUpdate, TheDefaultUpdateRebuildsTheTableFromTheServerWithoutAsking) {
    const UID table = placeTag(u"specs");
    const std::u16string text = storyText();
    const std::u16string placedValue = dtpTableRef(tableElement(table), nullptr).getPlacedValue();
    freshComparison();

    ASSERT_TRUE(updateDocumentWithDefaults(db));
    const std::vector<UID> tables = storyTables();
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_NE(tables.front(), table) << "a new host table";
    EXPECT_EQ(rows(tables.front()), 4);
    expectCells(tables.front(), kSpecsCells);
    EXPECT_EQ(storyText(), text);
    EXPECT_EQ(dtpTableRef(tableElement(tables.front()), nullptr).getPlacedValue(), placedValue);
    EXPECT_EQ(run.counts().getCount(dtpUpdateCounts::kTable), 1) << "rebuilt once";
    EXPECT_EQ(counted(), 1);
    EXPECT_TRUE(recordedAlerts().empty());
    EXPECT_EQ(data.log().find("software assert"), std::string::npos) << data.log();
}

// A changed structure asks once; without a user to answer, the setting TMM answers: keep the
// page's rows and refresh each cell through its own reference (mended: a cell's walk missed the
// reference on the cell's own element, so nothing refreshed), rebuild from the server, or skip.
TEST_F(TableServerUpdate, AChangedStructureAsksOnceAndTheSettingAnswers) {
    struct Case {
        int32_t tmm;
        std::vector<CellText> cells;
        int32_t tablesCounted, textsCounted;
        bool rebuilt;
    };
    const Case cases[] = {
        {1, {{0, 0, u"M8"}, {1, 0, u"45 mm"}}, 0, 1, false},
        {2, {{0, 0, u"M8"}, {1, 0, u"45 mm"}, {2, 0, u"17.6 g"}}, 1, 0, true},
        {3, {{0, 0, u"M8"}, {1, 0, u"40 mm"}}, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tmm);
        newDocument();
        const UID placed = placeTag(u"facts");
        const std::u16string placedValue = dtpTableRef(tableElement(placed), nullptr).getPlacedValue();
        dbtest::SampleEdit catalogue(sample("catalogue.xml"));
        catalogue.replace(kFactsEnd, kFactsEndWithWeight);
        catalogue.replace(kFactsLength, kFactsLengthChanged);
        catalogue.replace(kBoltLength, kBoltLengthChanged);
        data.changeSettings([&](dtpVORNAppDataHolder& settings) { settings.TMM = c.tmm; });
        const std::string before = saved();
        freshComparison();

        EXPECT_TRUE(updateTable(placed));
        EXPECT_EQ(recordedAlerts(), std::vector<std::u16string>{u"0xa7a00kVORNTableStructErrKey"});
        const std::vector<UID> tables = storyTables();
        ASSERT_EQ(tables.size(), 1u);
        EXPECT_EQ(tables.front() != placed, c.rebuilt);
        EXPECT_EQ(rows(tables.front()), static_cast<int32_t>(c.cells.size()));
        expectCells(tables.front(), c.cells);
        EXPECT_EQ(run.counts().getCount(dtpUpdateCounts::kTable), c.tablesCounted);
        EXPECT_EQ(run.counts().getCount(dtpUpdateCounts::kText), c.textsCounted);
        const std::u16string placedNow = dtpTableRef(tableElement(tables.front()), nullptr).getPlacedValue();
        if (c.rebuilt) {
            EXPECT_NE(placedNow.find(u"17.6 g"), std::u16string::npos) << "the placed value is the server's";
        } else {
            EXPECT_EQ(placedNow, placedValue) << "the page's structure stays what was placed";
        }
        if (c.tmm == 3) {
            EXPECT_EQ(saved(), before);
        }
        EXPECT_EQ(data.log().find("software assert"), std::string::npos) << data.log();
    }
}

// Where the structure differs only beside cells that hold free text (the specs' labels), the user
// confirms a rebuild instead of being asked the structure question.
TEST_F(TableServerUpdate, AStructureBesideFreeTextIsRebuiltOnConfirmation) {
    const UID placed = placeTag(u"specs");
    dbtest::SampleEdit catalogue(sample("catalogue.xml"));
    catalogue.replace(kSpecsEnd, kSpecsEndWithWeight);
    freshComparison();

    EXPECT_TRUE(updateTable(placed));
    EXPECT_EQ(recordedAlerts(), std::vector<std::u16string>{u"0xa7a00kVORNTableFreeTextStructErrKey"});
    const std::vector<UID> tables = storyTables();
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_NE(tables.front(), placed);
    EXPECT_EQ(rows(tables.front()), 5);
    expectCells(tables.front(), {{3, 1, u"0.35"}, {4, 0, u"Weight"}, {4, 1, u"17.6 g"}});
    EXPECT_EQ(run.counts().getCount(dtpUpdateCounts::kTable), 1);
    EXPECT_EQ(data.log().find("software assert"), std::string::npos) << data.log();
}

TEST_F(TableServerUpdate, WithTheServerStoppedNothingChangesAndTheFailureIsReported) {
    const UID table = placeTag(u"specs");
    const UID tagged = TextFrames::CreateTextFrame(db, spread(), {36, 450, 336, 550});
    InterfacePtr<ITextModel>(db, TextFrames::GetStory(db, tagged), IID_ITEXTMODEL)->Insert(0, tableTag(u"specs"));
    const std::string before = saved();
    freshComparison();
    stopServer();

    EXPECT_FALSE(updateTable(table)) << "a table that cannot be compared is not up to date";
    std::unique_ptr<dtpPageItem> item = inVORNLogicUtils::createPageItem(UIDRef(db, tagged));
    EXPECT_EQ(dynamic_cast<dtpPageItemText&>(*item).processRefs(dtpPageItemText::kProcessAll), 0)
        << "the tag is not placed";
    EXPECT_EQ(saved(), before);
    EXPECT_EQ(counted(), 0);
    EXPECT_NE(data.log().find("Table specs not updated: its server table could not be fetched"), std::string::npos)
        << data.log();
    server = std::make_unique<dbtest::RunningServer>();
}

}  // namespace
