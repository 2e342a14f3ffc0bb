// End to end: the object tree panel's search button opens the type-ahead search dialog in the host
// program, both plug-ins against the test server, logged in through the connect dialog. Each edit
// that reaches the minimum length, with a kind ticked, sends one query; the paths to the hit in
// focus are listed; OK on a path shows the object in the tree. A failing server leaves empty lists.
#include "HttpsFlowTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class TypeaheadSearchFlow : public HttpsFlowTest {
protected:
    size_t queries() const {
        size_t n = 0;
        for (const vorntest::JournalEntry& entry : server.server->journal())
            n += entry.body.find("typeAheadSearch") != std::string::npos;
        return n;
    }
    static void keep(const std::string& picture) {
        if (const char* folder = std::getenv("VORN_KEEP_SNAPSHOTS"))
            std::filesystem::copy_file(picture, std::string(folder) + "/" + std::filesystem::path(picture).filename().string(),
                                       std::filesystem::copy_options::overwrite_existing);
    }
};

TEST_F(TypeaheadSearchFlow, TheSearchButtonFindsP100AndItsPathShowsItInTheTree) {
    const std::string html = home + "/typeahead.html", png = home + "/typeahead.png";
    ASSERT_EQ(play(logInAsDemo()).status, 0);
    server.server->clearJournal();
    const ProgramOutcome run = play(logInAsDemo() +
                                    "show panel 0xa7b00\n"
                                    "on dialog 251\n"
                                    "  type 0xa7be0 H\n"      // no kind yet: nothing asked
                                    "  tick 0xa7b34 on\n"     // products
                                    "  type 0xa7be0 He\n"
                                    "  type 0xa7be0 Hex\n"
                                    "  rows 0xa7b2a\n"
                                    "  select 0xa7b2a 0\n"
                                    "  tick 0xa7b3d on\n"     // show paths
                                    "  rows 0xa7b3c\n"
                                    "  select 0xa7b3c 1\n"   // .../Products/Bolts
                                    "  snapshot " + html + "\n"
                                    "  snapshot " + png + "\n"
                                    "  ok\n"
                                    "end\n"
                                    "press 0xa7b0d\n"
                                    "expect dialog 251 ok\n"
                                    "rows 0xa7b01\n");
    ASSERT_EQ(run.status, 0) << run.output;
    // The tick and the two edits after it; the first edit had no kind.
    EXPECT_EQ(queries(), 3u);
    const size_t m40 = run.output.find("\"Hex bolt M8x40(P-100)\""), m60 = run.output.find("\"Hex bolt M8x60(P-200)\"");
    ASSERT_NE(m40, std::string::npos) << run.output;
    EXPECT_LT(m40, m60) << run.output;
    EXPECT_NE(run.output.find("\"VORN sample catalogue/Products/Bolts\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\"Bolts\"  icon productgroup  expander open"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\"Hex bolt M8x40\"  icon Product  expander closed  check -  selected"), std::string::npos)
        << run.output;
    EXPECT_NE(ReadFile(html).find("Hex bolt M8x40(P-100)"), std::string::npos);
    keep(png);
}

TEST_F(TypeaheadSearchFlow, AFailingServerGivesAnEmptyListLoggedOnceWithoutAlert) {
    // One request per query, so that the server's answer is seen at once.
    std::ofstream(dataFolder + "inVORNLogOptions.xml")
        << "<dtpLogOptions>\n\t<dtpLogFile file=\"" << dataFolder << "logs/inVORN.0.log\" targetName=\"dtpLog\" />\n"
        << "\t<dtpDynamicConfig name=\"maxSOAPRetries\" value=\"0\" />\n</dtpLogOptions>\n";
    ASSERT_EQ(play(logInAsDemo()).status, 0);
    server.server->clearJournal();
    ASSERT_EQ(play(logInAsDemo()).status, 0);
    const int logIn = static_cast<int>(server.server->journal().size());
    server.server->clearJournal();
    vorntest::Injection unavailable = vorntest::Injection::HttpStatus(503, "", 0);
    unavailable.skip = logIn;
    server.server->inject(unavailable);
    const ProgramOutcome run = play(logInAsDemo() +
                                    "on dialog 251\n"        // opened by itself: a template search
                                    "  tick 0xa7b30 on\n"    // attributes
                                    "  type 0xa7be0 Wid\n"
                                    "  rows 0xa7b2a\n"
                                    "  expect 0xa7b2a \"\"\n"
                                    "  cancel\n"
                                    "end\n",
                                    "dialog 251");
    // The failure's log line is the run's only failed step.
    EXPECT_NE(run.output.find("failed: error in the log: SOAP FAULT: HTTP 503\nresult: failed (1 failed step)"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("tree 0xa7b2a: 0 rows"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("alert"), std::string::npos) << run.output;
    const std::string log = ReadFile(dataFolder + "logs/inVORN.0.log");
    EXPECT_EQ(dbtest::countOf(log, "SOAP FAULT: HTTP 503"), 1u) << log;
}

}  // namespace
