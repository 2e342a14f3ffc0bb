// End to end: both plug-ins in the host program against the test server over https, logged in
// through the connect dialog, with the publication view shown: its tree's rows in the three display
// modes with and without the objects' identifiers, the planned page "12" with its cells and its
// actual page's picture, the front document taken to the page the plan is mounted on, the variant
// line of the market plan "40" and a mounted variant's layers, the pop-up menu of the plan widget,
// a picture of the panel, and a server that answers 503.
#include "HttpsFlowTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::string kGolden = std::string(VORN_TEST_DIR) + "/golden/";

// Opens the publication "Tools catalogue 2024" and its section "Fasteners".
const char kOpen[] = "show panel 0xa7bdf\nexpand 0xa7b2a 0\nexpand 0xa7b2a 1\n";

class PublicationViewFlow : public HttpsFlowTest {
protected:
    // The four-page publication template with changes, saved under the name in the test's home.
    std::string publicationTemplate(const std::string& name,
                                    const std::vector<std::pair<std::string, std::string>>& changes) {
        std::string text = ReadFile(std::string(VORN_TESTSERVER_DATA) + "/templates/publication.vdoc");
        for (const auto& [from, to] : changes) replace(text, from, to);
        const std::string path = home + "/" + name;
        std::ofstream(path) << text;
        return path;
    }
    // The printed rows of the tree, from its heading to the end of its block.
    static std::string rowsOf(const std::string& output) {
        const size_t from = output.find("tree 0xa7b2a:");
        if (from == std::string::npos) return "";
        size_t to = from;
        while ((to = output.find('\n', to)) != std::string::npos && output.compare(to + 1, 4, "row ") == 0) ++to;
        return output.substr(from, to == std::string::npos ? std::string::npos : to + 1 - from);
    }
    // Plays the flow and compares the rows it prints with the golden file (written anew with
    // VORN_UPDATE_GOLDEN).
    void expectRows(const std::string& flow, const std::string& golden) {
        const ProgramOutcome run = play(logInAsDemo() + flow + "rows 0xa7b2a\n");
        ASSERT_EQ(run.status, 0) << run.output;
        const std::string rows = rowsOf(run.output);
        ASSERT_FALSE(rows.empty()) << run.output;
        if (std::getenv("VORN_UPDATE_GOLDEN")) std::ofstream(kGolden + golden, std::ios::binary) << rows;
        EXPECT_EQ(rows, ReadFile(kGolden + golden)) << golden;
    }
};

TEST_F(PublicationViewFlow, TheTreesRowsInEachDisplayModeWithAndWithoutIdentifiers) {
    struct Case {
        const char* sidan;
        const char* flow;
        const char* golden;
    };
    const Case cases[] = {
        {"0", "", "publicationView-mode0.txt"},
        {"1", "", "publicationView-mode0-ids.txt"},
        {"0", "ui-publication-mode 1\n", "publicationView-mode1.txt"},
        {"0", "ui-publication-mode 2\nexpand 0xa7b2a 0\n", "publicationView-mode2.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        freshWorkspaceWith("SIDAN", c.sidan);
        expectRows(std::string("show panel 0xa7bdf\n") + c.flow + (c.flow[0] ? "" : "expand 0xa7b2a 0\nexpand 0xa7b2a 1\n"),
                   c.golden);
    }
}

TEST_F(PublicationViewFlow, PlanTwelveShowsItsCellsAndItsActualPagesPictureAndAPersonSeesThePanel) {
    const std::string html = home + "/panel.html", picture = home + "/panel.png", pv4 = home + "/panel-pv4.png";
    freshWorkspaceWith("PV", "PT");
    ProgramOutcome run = play(logInAsDemo() + kOpen + "select 0xa7b2a 4\nui-publication-view\nrclick 0xa7bec\n" +
                              "menu 0xa7b00kinVORNUIPublicationViewPopupMenuNameKey\n" +
                              "snapshot panel 0xa7bdf " + html + "\nsnapshot panel 0xa7bdf " + picture + "\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("plan widget: a plan, 8 cell(s), shown"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("C-12-4  text"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("page preview: the picture "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("page-12.png, shown"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("0xa7b00kinVORNUIPublicationViewPopupMenuNameKey"), std::string::npos) << run.output;
    EXPECT_NE(ReadFile(html).find("Fasteners"), std::string::npos);
    // A PNG of the panel's width (its header's first field).
    const std::string png = ReadFile(picture);
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ((uint8_t(png[18]) << 8) | uint8_t(png[19]), 300);

    freshWorkspaceWith("PV", "PL");
    run = play(logInAsDemo() + kOpen + "select 0xa7b2a 4\nsnapshot panel 0xa7bdf " + pv4 + "\n" +
               "snapshot panel 0xa7bdf " + html + "\n");
    ASSERT_EQ(run.status, 0) << run.output;
    // Side by side: the plan widget takes the left half of the pages panel.
    EXPECT_NE(ReadFile(html).find("0xa7bec"), std::string::npos);
    if (const char* keep = std::getenv("VORN_KEEP_SNAPSHOTS")) {
        std::filesystem::copy_file(picture, std::string(keep) + "-pv2.png", std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(pv4, std::string(keep) + "-pv4.png", std::filesystem::copy_options::overwrite_existing);
    }
}

TEST_F(PublicationViewFlow, TheMarketPlansVariantLineListsItsDefaultsWithTheirChildren) {
    const std::string document = std::string(VORN_TESTSERVER_DATA) + "/templates/product.vdoc";
    const ProgramOutcome run =
        play(logInAsDemo() + "front \"" + document + "\"\n" + kOpen + "select 0xa7b2a 10\nui-publication-view\n");
    ASSERT_EQ(run.status, 0) << run.output;
    // The blank line, "Inland" with its child after two blanks, "UK"; none is mounted in the
    // product template, so only the blank line can be chosen. "Alpine" has no default: left out.
    EXPECT_NE(run.output.find("variant line: 4 line(s)"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("  \" \"\n  \"Inland (Default - Deutsch)\"  disabled\n"
                              "  \"  Inland dealers (Deutsch)\"  disabled\n  \"UK (Default - English)\"  disabled\n"),
              std::string::npos)
        << run.output;
}

// The publication template's third page marks plan "12" as mounted there: with "PVSC" on,
// selecting the plan takes the front layout view to that page; with it off, the view stays.
TEST_F(PublicationViewFlow, WithPVSCOnSelectingAPlanShowsThePageItIsMountedOn) {
    const std::string thirdPage = "<object uid=\"22\" class=\"0xf0009\">\n    <slot impl=\"0xa7a1d\">\n      ";
    const std::string document =
        publicationTemplate("mounted.vdoc", {{thirdPage + "<VORNPLACE />", thirdPage + "<VORNPLACE PL=\"PP-12\" />"}});
    const struct {
        const char* pvsc;
        const char* page;
    } cases[] = {{"1", "3"}, {"0", "1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pvsc);
        freshWorkspaceWith("PVSC", c.pvsc);
        const ProgramOutcome run =
            play(logInAsDemo() + "front \"" + document + "\"\n" + kOpen + "select 0xa7b2a 4\nui-publication-view\n");
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find(std::string("front layout view: page ") + c.page + "\n"), std::string::npos)
            << run.output;
    }
}

// A frame of the publication template mounted from the market plan "40" in its variant "Inland":
// that line of the drop-down can be chosen, and choosing it leaves only the frame's layer shown;
// the blank line shows every layer again.
TEST_F(PublicationViewFlow, ChoosingAMountedVariantShowsItsLayers) {
    // The frame 28 (on "Layer 1") placed in the version "V-MKT-DE", and its place element (54 its
    // tag, 55 the element under the structure's root 12, 56 the content link) naming the plan.
    const std::string frame = "<object uid=\"28\" class=\"0x6201\">\n    <slot impl=\"0xa7a04\">\n      ";
    const std::string document = publicationTemplate(
        "variant.vdoc",
        {{"nextuid=\"54\"", "nextuid=\"57\""},
         {"tags=\"13\"", "tags=\"13 54\""},
         {"<data impl=\"0xf1017\" tag=\"13\" parent=\"0\" children=\"\"",
          "<data impl=\"0xf1017\" tag=\"13\" parent=\"0\" children=\"55\""},
         {frame + "<VORNPAGEDATA AS=\"100\" ASO=\"4\" FT=\"1\" />",
          frame + "<VORNPAGEDATA AS=\"100\" ASO=\"4\" FT=\"1\"><VERS O=\"V-MKT-DE\" /></VORNPAGEDATA>"},
         {"</vorndocument>",
          "  <object uid=\"54\" class=\"0xf1003\">\n    <data impl=\"0xf1019\" name=\"VORNPLACE\" />\n  </object>\n"
          "  <object uid=\"55\" class=\"0xf1002\">\n"
          "    <data impl=\"0xf1017\" tag=\"54\" parent=\"12\" children=\"56\" content=\"0\" contentUID=\"0\">\n"
          "      <attribute name=\"PL\" value=\"PP-40\" />\n    </data>\n  </object>\n"
          "  <object uid=\"56\" class=\"0xf1002\">\n"
          "    <data impl=\"0xf1017\" tag=\"54\" parent=\"55\" children=\"\" content=\"1\" contentUID=\"28\" />\n"
          "  </object>\n</vorndocument>"}});
    const ProgramOutcome run =
        play(logInAsDemo() + "front \"" + document + "\"\n" + kOpen + "select 0xa7b2a 10\nui-publication-view\n" +
             "choose 0xa7bfa \"Inland (Default - Deutsch)\"\nui-publication-view\nchoose 0xa7bfa \" \"\n" +
             "ui-publication-view\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("variant line: 4 line(s), line -1 chosen\n  \" \"\n  \"Inland (Default - Deutsch)\"\n"
                              "  \"  Inland dealers (Deutsch)\"  disabled\n  \"UK (Default - English)\"  disabled\n"),
              std::string::npos)
        << run.output;
    const size_t chosen = run.output.find("line 1 chosen");
    ASSERT_NE(chosen, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("front layers: Layer 1 shown, Text hidden, Prices hidden\n", chosen), std::string::npos)
        << run.output;
    const size_t blank = run.output.find("line 0 chosen", chosen);
    ASSERT_NE(blank, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("front layers: Layer 1 shown, Text shown, Prices shown\n", blank), std::string::npos)
        << run.output;
}

// Every object request answered 503: the log-in's own request alerts as before, but the panel
// shows an empty tree, logs its failed root once, alerts nothing of its own, and drawn again asks
// the server nothing.
TEST_F(PublicationViewFlow, AServerAnswering503LeavesTheTreeEmptyLogsOnceAndAlertsNothingMore) {
    const std::string log = logWithoutRetries();
    server.server->inject(vorntest::Injection::HttpStatus(503, "ObjectRetrievalWS", 0));
    const size_t loggedIn = errorAlerts(play(logInAsDemo()).output);
    server.server->clearJournal();
    const ProgramOutcome shown = play(logInAsDemo() + "show panel 0xa7bdf\nrows 0xa7b2a\n");
    EXPECT_NE(shown.output.find("tree 0xa7b2a: 0 rows"), std::string::npos) << shown.output;
    EXPECT_EQ(errorAlerts(shown.output), loggedIn) << shown.output;
    const std::string logged = ReadFile(log);
    const size_t first = logged.find("Publication tree: no detail of");
    EXPECT_NE(first, std::string::npos) << logged;
    EXPECT_EQ(logged.find("Publication tree: no detail of", first + 1), std::string::npos) << "logged once";
    const size_t withPanel = server.requests("ObjectRetrievalWS");
    server.server->clearJournal();
    const ProgramOutcome redrawn = play(logInAsDemo() + "show panel 0xa7bdf\nsnapshot panel 0xa7bdf " + home +
                                        "/empty.html\nsnapshot panel 0xa7bdf " + home + "/empty.png\n");
    EXPECT_EQ(errorAlerts(redrawn.output), loggedIn) << redrawn.output;
    EXPECT_EQ(server.requests("ObjectRetrievalWS"), withPanel) << "the snapshots ask nothing";
}

}  // namespace
