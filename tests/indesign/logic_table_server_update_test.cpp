// Server tables placed from their tags and kept up to date against the test server, through the
// host's table helpers: the placed value is the server's table, and unchanged data leaves the
// document alone.
#include "TableServerTest.h"

#include "ICommandInterceptor.h"
#include "ICommandProcessor.h"
#include "Tables.h"
#include "dtpPageItemTable.h"
#include "dtpTableRef.h"
#include "dtpUpdateOptions.h"

#include <gtest/gtest.h>

using namespace clienttest;

namespace {

// The tag of one of the bolt's tables in the sample catalogue.
std::u16string tableTag(const char16_t* table) {
    return u"<VORNTABLE TT=\"" + std::u16string(table) + u"\" C=\"ctx-en\" O=\"P-100\" OT=\"product\" W=\"ws-main\" />";
}

struct CellText {
    int32_t row, column;
    std::u16string text;
};

// Counts the commands the host is asked to process or schedule while it is installed.
class CommandCount : public ICommandInterceptor {
public:
    CommandCount() { processor()->InstallInterceptor(this); }
    ~CommandCount() { processor()->DeinstallInterceptor(this); }
    CommandCount(const CommandCount&) = delete;
    CommandCount& operator=(const CommandCount&) = delete;
    IPMUnknown* QueryInterface(PMIID) const override { return nullptr; }
    void AddRef() const override {}
    void Release() const override {}
    InterceptResult InterceptProcessCommand(ICommand*) override {
        ++seen;
        return kCmdNotHandled;
    }
    InterceptResult InterceptScheduleCommand(ICommand*) override {
        ++seen;
        return kCmdNotHandled;
    }
    int seen = 0;

private:
    static InterfacePtr<ICommandProcessor> processor() {
        return InterfacePtr<ICommandProcessor>(GetExecutionContextSession()->QueryCommandProcessor());
    }
};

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
    // A comparing update of the placed table, as the update of a document's tables runs it.
    bool updateTable(UID table) {
        std::unique_ptr<dtpPageItem> item = inVORNLogicUtils::createPageItem(UIDRef(db, table));
        EXPECT_TRUE(dynamic_cast<dtpPageItemTable*>(item.get()));
        dtpUpdateOptions options;
        options.initDefaults(false);
        options.tryTableContent = true;
        return item && item->update(options);
    }
    void expectCells(UID table, const std::vector<CellText>& cells) const {
        for (const CellText& c : cells)
            EXPECT_EQ(Tables::CellText(db, table, c.row, c.column), c.text) << c.row << "/" << c.column;
    }
    int32_t rows(UID table) const { return InterfacePtr<ITableModel>(db, table, IID_ITABLEMODEL)->GetData().RowCount(); }
    static int32_t counted() {
        int32_t all = 0;
        for (int32_t kind = 0; kind < dtpUpdateCounts::kKindCount; ++kind)
            all += dtpUpdateCounts::getInstance().getCount(kind);
        return all;
    }
    // Starts comparing afresh: what the server says now, nothing counted or asked yet.
    void freshComparison() {
        client.clearCaches(false);
        dtpUpdateCounts::getInstance().reset();
        dtpUserMessageRecorder::getInstance().clear();
    }
};

TEST_F(TableServerUpdate, ATagBecomesTheServersTableAndItsPlacedValueIsTheServersTable) {
    const UID table = placeTag(u"specs");
    EXPECT_EQ(rows(table), 4);
    EXPECT_EQ(InterfacePtr<ITableModel>(db, table, IID_ITABLEMODEL)->GetData().Cells().front().columnSpan, 2)
        << "the merged header";
    expectCells(table, {{0, 0, u"Technical data"}, {1, 0, u"Thread"}, {1, 1, u"M8"}, {2, 0, u"Length"},
                        {2, 1, u"40 mm"}, {3, 0, u"Price"}, {3, 1, u"0.35"}});
    EXPECT_EQ(InterfacePtr<ITextModel>(db, story(), IID_ITEXTMODEL)->GetContent().Text().find(u"VORNTABLE"),
              std::u16string::npos)
        << "the tag text is gone";
    EXPECT_EQ(dtpUpdateCounts::getInstance().getCount(dtpUpdateCounts::kTable), 1);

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
    {
        CommandCount commands;
        EXPECT_TRUE(updateTable(table));
        EXPECT_EQ(commands.seen, 0) << "no host command for an unchanged table";
    }
    EXPECT_EQ(counted(), 0);
    EXPECT_TRUE(recordedAlerts().empty());
    EXPECT_EQ(saved(), before);
}

}  // namespace
