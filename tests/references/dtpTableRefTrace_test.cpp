// The test traces of table pagination: a fetched table's row and column structure and each mount
// step written as lines a mount plug-in's own unit test can replay, and the step summary.
#include "dtpTableRef.h"

#include "dbTestSupport.h"
#include "storyFakes.h"

#include <gtest/gtest.h>

namespace {

using dbtest::countOf;
using dbtest::DataFolder;

// A paginated table: its mount plug-in data names one row type always repeated and one column
// type repeated last; rows H H B B B F, columns K K C.
class PaginatedValues : public story_test::FakeValues {
public:
    dtpFetchResult<dtpTable> fetchTableValue(const dtpContextID&, const dtpWorkspaceID&, const dtpVORNObjectRef&,
                                             const dtpAttribID&, const std::u16string&,
                                             const std::u16string&) override {
        dtpTable t;
        t.fMountPlugin = u"rowsPerFrame";
        t.fMountPluginData =
            u"<data><alwaysRepeatedRowTypes><type ID=\"H\"/></alwaysRepeatedRowTypes>"
            u"<repeatLastColumnTypes><type ID=\"C\"/></repeatLastColumnTypes><other><type ID=\"B\"/></other></data>";
        for (const char16_t* type : {u"K", u"K", u"C"}) {
            dtpTable::Column column;
            column.fColumnTypeID = type;
            t.fColumns.push_back(column);
        }
        for (const char16_t* type : {u"H", u"H", u"B", u"B", u"B", u"F"}) {
            dtpTable::Row row;
            row.fRowTypeID = type;
            row.fCells.resize(3);
            for (dtpTable::Cell& cell : row.fCells) cell.fContent = u"x";
            t.fRows.push_back(row);
        }
        return dtpFetchResult<dtpTable>(t);
    }
};

bool fetch() {
    dtpTable table;
    return dtpTableRef::getValue(table, dtpContextID(u"ctx"), dtpWorkspaceID(u"ws"), dtpVORNObjectRef(u"P-1", u"Product"),
                                 dtpAttribID(u"variants"), nullptr, u"");
}

TEST(TableRefTrace, AFetchedPaginatedTableIsWrittenAsRunsOfRowAndColumnKinds) {
    PaginatedValues server;
    {
        DataFolder data(dbtest::Settings{{"writeTableForUnitTest", "debug"}});
        ASSERT_TRUE(fetch());
        const std::string log = data.log();
        // Types without a kind are "NR" and "NC"; a type under an unknown element has none.
        const size_t rows = log.find("addRows(table, ARRt, 2);");
        ASSERT_NE(rows, std::string::npos) << log;
        EXPECT_LT(rows, log.find("addRows(table, NR, 4);")) << log;
        EXPECT_LT(log.find("addRows(table, NR, 4);"), log.find("addColumns(table, NC, 2);")) << log;
        EXPECT_LT(log.find("addColumns(table, NC, 2);"), log.find("addColumns(table, RLCt, 1);")) << log;
        EXPECT_EQ(countOf(log, "addRows("), 2u) << log;
        EXPECT_EQ(countOf(log, "addColumns("), 2u) << log;
    }
    {
        DataFolder quiet;  // the category is not enabled: nothing is written
        ASSERT_TRUE(fetch());
        EXPECT_EQ(countOf(quiet.log(), "addRows("), 0u);
    }
}

TEST(TableRefTrace, AMountStepIsWrittenAsAReplayableCallAndASummary) {
    dtpTableMount::Request request;
    request.rowHeights = {12.5, 20};
    request.colWidths = {100, 76.25};
    request.frameWidth = 176.25;
    request.frameHeight = 240;
    request.pageColumnHeight = 250.5;
    request.state = u"next=9";
    dtpTableMount::Response response;
    response.fPaginationReply = dtpTableMount::Response::kContinueInNewColumn;
    response.fState = u"next=18";
    response.fTable.fColumns.resize(2);
    response.fTable.fRows.resize(3);

    DataFolder data(dbtest::Settings{{"writeTableForUnitTest", "debug"}, {"TableMountPlugin", "debug"}});
    dtpTableRef::traceTableMountResponse(request, response);
    const std::string log = data.log();
    EXPECT_NE(log.find("rowHeights = new Double[]{12.500000,20.000000};\n"
                       "colWidths = new Double[]{100.000000,76.250000};\n"
                       "stateString = checkState(getPaginationState(paginationPlugin, table, stateString, rowHeights, "
                       "colWidths, 176.250000, 240.000000, 250.500000), PaginationReply.ContinueInNewColumn, 3, 2);"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("tableMount response next=18 (ContinueInNewColumn) \n"
                       "           response.fTable rows 3 / cols 2\n"
                       "           request rowCount 2, state next=9\n"),
              std::string::npos)
        << log;

    // A reply outside the known ones is named as such.
    response.fPaginationReply = 42;
    dtpTableRef::traceTableMountResponse(request, response);
    EXPECT_NE(data.log().find("PaginationReply.default???, 3, 2);"), std::string::npos) << data.log();
}

}  // namespace
