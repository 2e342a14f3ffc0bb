// The conversion client against the test server: the table read once per connection, read again
// after a failure, lookups by name, and the check that the table maps the less-than character.

#include "dtpConvInterface.h"
#include "serviceClientSupport.h"

#include <gtest/gtest.h>

using namespace servicetest;

namespace {

const char kLessThanKey[] = "0xa7a00kVORNltTagMappingNotSetStringKey";

class dtpConvInterfaceTest : public ServiceClientTest {
protected:
    // Sets the log level of the conversion client's source to info; the first test looks for a
    // table entry in the log.
    dtpConvInterfaceTest() : ServiceClientTest({{"generic/dbinterface/dtpConvInterface.cpp", "info"}}) {}

    // Replaces the server's table of the format "InDesign" by these entries.
    void serveTable(const std::string& entries) const {
        // Changes only the server's data. The client keeps a table it has already read, so a test
        // has to reconnect before the new entries count.
        dbtest::writeFile(server->folder + "/data/ConvWS.xml",
                          "<conversions><format name=\"InDesign\">" + entries + "</format></conversions>");
    }
    void TearDown() override {
        // Puts the original table back, so that entries written by serveTable do not stay in the
        // server's data.
        std::filesystem::copy_file(std::string(VORN_TESTSERVER_DATA) + "/ConvWS.xml", server->folder + "/data/ConvWS.xml",
                                   std::filesystem::copy_options::overwrite_existing);
        ServiceClientTest::TearDown();
    }
    // Counts only the messages about the less-than mapping, since failed requests may have added
    // others. Each comparison adds 0 or 1.
    size_t lessThanAlerts() const {
        size_t n = 0;
        for (const auto& message : alerts()) n += message.text.find(u"ltTagMappingNotSet") != std::u16string::npos;
        return n;
    }

    dtpConvInterface& conv = dtpConvInterface::getInstance();
};

}  // namespace

TEST_F(dtpConvInterfaceTest, TableIsReadOncePerConnection) {
    const std::vector<dtpConvDetail> table = conv.getConvDetails();
    // Asserted because the entries are indexed up to 5 below.
    ASSERT_EQ(table.size(), 6u);
    const dtpConvDetail& lt = table[0];
    EXPECT_EQ(lt.status, u"OK");
    EXPECT_EQ(lt.name, u"lt");
    EXPECT_EQ(lt.pubID, 1);
    EXPECT_EQ(lt.convNo, 2);
    EXPECT_EQ(lt.convStart, u"\\<");
    EXPECT_EQ(lt.convStop, u"");
    EXPECT_FALSE(lt.wrapInTags);
    EXPECT_TRUE(table[1].wrapInTags);
    EXPECT_EQ(table[2].convStop, u"<ct:>");
    // Numbers beyond 32 bits keep their low 32 bits.
    EXPECT_EQ(table[1].convNo, 2);
    EXPECT_EQ(table[2].convNo, -1);
    EXPECT_EQ(table[5].convNo, -1);
    EXPECT_NE(journal()[0].body.find("<format>InDesign</format>"), std::string::npos);
    // The logged order is status, pubID, convNo, name, start, stop and wrapInTags; the gap between
    // the two commas is the empty stop text.
    EXPECT_NE(data.log().find("dtpConvDetail: OK, 1, 2, lt, \\<, , false"), std::string::npos) << data.log();

    EXPECT_EQ(conv.getConvDetails().size(), 6u);
    EXPECT_EQ(conv.getConvDetailByName(u"multisep").convStart, u"; ");
    EXPECT_TRUE(conv.checkConvTableSettings());
    // The second fetch, the lookup by name and the check all use the table read by the first call.
    EXPECT_EQ(calls("getConvDetail"), 1u);
    EXPECT_TRUE(alerts().empty());

    reconnect();
    conv.getConvDetails();
    EXPECT_EQ(calls("getConvDetail"), 1u);
}

TEST_F(dtpConvInterfaceTest, LookupByNameAnswersTheLastEntryFoundForAnUnknownName) {
    // This lookup prepares the next one: an unknown name gives no error but the entry found last,
    // here br. A caller that must know whether the name exists has to compare the returned name.
    EXPECT_EQ(conv.getConvDetailByName(u"br").convStart, u"<0x000A>");
    const dtpConvDetail unknown = conv.getConvDetailByName(u"nothing");
    EXPECT_EQ(unknown.name, u"br");

    // Right after a connection change an unknown name answers the default entry.
    reconnect();
    const dtpConvDetail fresh = conv.getConvDetailByName(u"nothing");
    EXPECT_EQ(fresh.status, u"");
    EXPECT_EQ(fresh.name, u"");
    EXPECT_EQ(fresh.convStart, u"");
    EXPECT_EQ(fresh.pubID, 0);
    // The default entry wraps in tags, unlike the lt entry of the table.
    EXPECT_TRUE(fresh.wrapInTags);
}

TEST_F(dtpConvInterfaceTest, TableThatFailedToLoadIsReadAgainOnNextUse) {
    inject(serverFault("ConvWS", 0));
    EXPECT_TRUE(conv.getConvDetails().empty());
    EXPECT_EQ(alerts().size(), 1u);
    server->server->clearInjections();
    // Empties the journal of the failed attempts, so that the count of 1 below belongs to the new
    // read alone.
    server->server->clearJournal();
    EXPECT_EQ(conv.getConvDetails().size(), 6u);
    EXPECT_EQ(conv.getConvDetailByName(u"lt").convStart, u"\\<");
    EXPECT_EQ(calls("getConvDetail"), 1u);

    disconnect();
    server->server->clearJournal();
    // Drops the message of the injected fault, so that only messages from the time without a
    // connection are counted.
    dtpUserMessageRecorder::getInstance().clear();
    EXPECT_TRUE(conv.getConvDetails().empty());
    // Without a table the less-than is not mapped.
    EXPECT_FALSE(conv.checkConvTableSettings());
    EXPECT_EQ(lessThanAlerts(), 1u);
    // Without a connection nothing is sent, neither for the table nor for the check.
    EXPECT_TRUE(journal().empty());
    ASSERT_TRUE(login());
    EXPECT_EQ(conv.getConvDetails().size(), 6u);
}

TEST_F(dtpConvInterfaceTest, LessThanCheckLooksAtTheFirstLtEntryOnly) {
    struct Case {
        const char* entries;
        bool mapped;
    };
    // The start text counts as mapped if it has a backslash followed by less-than anywhere, even
    // between x and y. A bare less-than, a lone backslash or no start text does not count. In the
    // second case the first lt entry decides, although a later one would fit, and an entry named
    // gt never counts.
    const Case cases[] = {
        {"<conv name=\"lt\" pubID=\"1\" convNo=\"1\" start=\"x\\&lt;y\"/>", true},
        {"<conv name=\"lt\" pubID=\"1\" convNo=\"1\" start=\"&lt;\"/><conv name=\"lt\" pubID=\"1\" convNo=\"2\" "
         "start=\"\\&lt;\"/>",
         false},
        {"<conv name=\"lt\" pubID=\"1\" convNo=\"1\" start=\"\\\"/>", false},
        {"<conv name=\"lt\" pubID=\"1\" convNo=\"1\"/>", false},
        {"<conv name=\"gt\" pubID=\"1\" convNo=\"1\" start=\"\\&lt;\"/>", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries);
        serveTable(c.entries);
        // The order matters: the new table must be in place before the client drops its old one,
        // and the messages are cleared last so that each case counts its own.
        reconnect();
        dtpUserMessageRecorder::getInstance().clear();
        EXPECT_EQ(conv.checkConvTableSettings(), c.mapped);
        EXPECT_EQ(conv.isLessThanMapped(), c.mapped);
        EXPECT_EQ(lessThanAlerts(), c.mapped ? 0u : 1u);
        // One read serves both calls, even in the last case: an empty table that was read is not
        // asked for again, unlike one that failed to load. Only the check shows a message, which
        // keeps the count at one.
        EXPECT_EQ(calls("getConvDetail"), 1u);
    }
    EXPECT_NE(data.log().find(kLessThanKey), std::string::npos);
}

TEST_F(dtpConvInterfaceTest, CheckRunsAfterEveryLogInThroughTheConnection) {
    // Installs the check as a service that the connection calls on log-in. The table served next
    // has no lt entry, so the message it causes proves that the check ran.
    db.setServices({.checkConvTableSettings = [] { dtpConvInterface::getInstance().checkConvTableSettings(); }});
    serveTable("<conv name=\"gt\" pubID=\"1\" convNo=\"1\" start=\"&gt;\"/>");
    reconnect();
    // Removes the service again, as its effect would otherwise reach the log-ins of later tests.
    db.setServices({});
    EXPECT_EQ(lessThanAlerts(), 1u);
    EXPECT_EQ(calls("getConvDetail"), 0u);  // read during the log-in, before the journal was emptied
    conv.getConvDetails();
    // Still 0, because the table read by the check during the log-in also answers this call.
    EXPECT_EQ(calls("getConvDetail"), 0u);
}
