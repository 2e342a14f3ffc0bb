// End to end: the publication view's actions in the host program against the test server over
// https, logged in through the connect dialog, with the panel shown and a stand-in document in
// front: plan "12" mounted on its page, then (no second mount offered) remounted there and
// unmounted; a document created from plan "13"; the pop-up menu's items, their states and its page;
// a server that fails during a mount; and a cell the server's plan gained after the mount, mounted
// alone. The "already mounted" question is played in process (pubview/pubViewActionsServer_test),
// the plan-changed alert of "mount another variant" in variants/marketPlanFlow_test.
#include "HttpsFlowTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>
#include <string>

namespace {

// Opens the publication "Tools catalogue 2024" and its section "Fasteners".
const char kOpenSection[] = "show panel 0xa7bdf\nexpand 0xa7b2a 0\nexpand 0xa7b2a 1\n";
// The rows of the plans "12" and "13" below it.
const char kSelectTwelve[] = "select 0xa7b2a 4\n";
const char kSelectThirteen[] = "select 0xa7b2a 5\n";
const char kMenu[] = "0xa7b00kinVORNUIPublicationViewPopupMenuNameKey";

// The page numbers on which the cells of a plan are placed, one per place element of a cell, in
// the order the host program's text lists them; the pages found by their vertical extent in the
// document's info.
std::vector<std::string> cellPages(const std::string& text, const std::string& info, const std::string& plan) {
    struct Page {
        std::string number;
        double top, bottom;
    };
    std::vector<Page> pages;
    std::istringstream infoLines(info);
    for (std::string line; std::getline(infoLines, line);) {
        const size_t number = line.find(" number \"");
        const size_t at = line.find(" at ");
        if (line.rfind("  page ", 0) != 0 || number == std::string::npos || at == std::string::npos) continue;
        const size_t end = line.find('"', number + 9);
        double left = 0, top = 0, right = 0, bottom = 0;
        std::istringstream(line.substr(at + 4)) >> left >> top >> right >> bottom;
        pages.push_back({line.substr(number + 9, end - number - 9), top, bottom});
    }
    std::vector<std::string> found;
    std::istringstream textLines(text);
    for (std::string line; std::getline(textLines, line);) {
        if (line.find("VORNPLACE") == std::string::npos || line.find(" CID=") == std::string::npos ||
            line.find(" PL=\"" + plan + "\"") == std::string::npos)
            continue;
        const size_t y = line.find(" Y=\"");
        const double at = y == std::string::npos ? -1 : std::stod(line.substr(y + 4));
        std::string page = "?";
        for (const Page& p : pages)
            if (at >= p.top && at <= p.bottom) page = p.number;
        found.push_back(page);
    }
    return found;
}

class PublicationActionsFlow : public HttpsFlowTest {
protected:
    // A copy of the test server's publication template in the test's home.
    std::string document(const std::string& name) {
        const std::string path = home + "/" + name;
        std::filesystem::copy_file(std::string(VORN_TESTSERVER_DATA) + "/templates/publication.vdoc", path,
                                   std::filesystem::copy_options::overwrite_existing);
        return path;
    }
    // The flow's first steps: logged in, the document in front, the section open.
    std::string start(const std::string& file) { return logInAsDemo() + "front \"" + file + "\"\n" + kOpenSection; }
    std::string host(const std::string& use, const std::string& file) {
        return RunProgram(std::string(VORNHOST_PROGRAM) + " " + use + " \"" + file + "\"").output;
    }
    // The pages of the plan's cells in the saved document.
    std::vector<std::string> pagesOf(const std::string& file, const std::string& plan) {
        return cellPages(host("text", file), host("info", file), plan);
    }
};

TEST_F(PublicationActionsFlow, PlanTwelveIsMountedOnItsPageRemountedThereAndUnmounted) {
    const std::string file = document("front.vdoc"), mounted = home + "/mounted.vdoc",
                      remounted = home + "/remounted.vdoc", unmounted = home + "/unmounted.vdoc";
    ProgramOutcome run = play(start(file) + kSelectTwelve + "action 0xa7b26\nsave \"" + mounted + "\"\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<std::string> pages = pagesOf(mounted, "PP-12");
    ASSERT_GE(pages.size(), 6u);
    EXPECT_EQ(pages, std::vector<std::string>(pages.size(), "12"));

    // Mounted, it cannot be mounted again; it is remounted where it is and then taken out.
    run = play(start(mounted) + kSelectTwelve + "menu " + kMenu + "\naction 0xa7b28\nsave \"" + remounted +
               "\"\naction 0xa7b27\nsave \"" + unmounted + "\"\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Mount planned page [disabled]"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Remount planned page [enabled]"), std::string::npos) << run.output;
    EXPECT_EQ(pagesOf(remounted, "PP-12"), pages);
    EXPECT_TRUE(pagesOf(unmounted, "PP-12").empty());
    // The publication template's own frames stay.
    EXPECT_NE(host("text", unmounted).find("Continued on the next page"), std::string::npos);
}

// The new document is in front: saved, it holds the plan's cells.
TEST_F(PublicationActionsFlow, ADocumentIsCreatedFromPlanThirteen) {
    const std::string file = document("front.vdoc"), created = home + "/created.vdoc";
    const ProgramOutcome run = play(start(file) + kSelectThirteen + "action 0xa7b4c\nsave \"" + created + "\"\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<std::string> pages = pagesOf(created, "PP-13");
    EXPECT_FALSE(pages.empty()) << host("text", created);
    EXPECT_TRUE(pagesOf(created, "PP-12").empty());
}

// The pop-up menu of a selected plan that is not mounted, as text and as a page a person opens:
// the variant actions joined it before it showed.
TEST_F(PublicationActionsFlow, ThePopUpMenusPageListsItsActionsWithTheirStates) {
    const std::string file = document("front.vdoc"), page = home + "/menu.html";
    const ProgramOutcome run =
        play(start(file) + kSelectTwelve + "rclick 0xa7bec\nmenu " + kMenu + " \"" + page + "\"\n");
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* item : {"Mount planned page [enabled]", "Unmount planned page [disabled]",
                             "Mount cells [disabled]", "Create document from plan [enabled]",
                             "Plan above actual page [checked]", "Mount another variant [disabled]",
                             "Copy sibling variant content [disabled]", "Refresh [enabled]"})
        EXPECT_NE(run.output.find(item), std::string::npos) << item << "\n" << run.output;
    const std::string html = ReadFile(page);
    EXPECT_NE(html.find("<h1>Publication view</h1>"), std::string::npos) << html;
    EXPECT_NE(html.find("Remove common sibling variant content"), std::string::npos) << html;
    if (const char* keep = std::getenv("VORN_KEEP_SNAPSHOTS"))
        std::filesystem::copy_file(page, std::string(keep) + "-popup.html", std::filesystem::copy_options::overwrite_existing);
}

// Every request after the plan was selected answered 503: the mount fails with its error alert,
// and the document saved afterwards is the one saved without the mount, byte for byte.
TEST_F(PublicationActionsFlow, AServerFailingDuringAMountLeavesTheDocumentAsItWas) {
    const std::string file = document("front.vdoc"), before = home + "/before.vdoc", after = home + "/after.vdoc";
    logWithoutRetries();
    server.server->clearJournal();
    ASSERT_EQ(play(start(file) + kSelectTwelve + "save \"" + before + "\"\n").status, 0);
    vorntest::Injection failing = vorntest::Injection::HttpStatus(503, "", 0);
    failing.skip = int(server.server->journal().size());
    server.server->inject(failing);
    const ProgramOutcome run = play(start(file) + kSelectTwelve + "action 0xa7b26\nsave \"" + after + "\"\n");
    server.server->clearInjections();
    EXPECT_NE(run.output.find("error alert: The page plan could not be mounted"), std::string::npos) << run.output;
    EXPECT_EQ(ReadFile(after), ReadFile(before));
}

// The server's plan "12" gains a text cell after the plan was mounted: clicked in the plan widget,
// that cell alone offers "Mount cells", which mounts it beside what was mounted before.
TEST_F(PublicationActionsFlow, ACellAddedToTheMountedPlanIsMountedAlone) {
    const std::string file = document("front.vdoc"), mounted = home + "/mounted.vdoc", celled = home + "/celled.vdoc";
    ASSERT_EQ(play(start(file) + kSelectTwelve + "action 0xa7b26\nsave \"" + mounted + "\"\n").status, 0);
    const size_t before = pagesOf(mounted, "PP-12").size();

    const std::string catalogue = server.folder + "/data/catalogue.xml";
    std::string data = ReadFile(catalogue);
    const std::string lastCell = "text=\"New photo from the studio\"/>";
    const size_t at = data.find(lastCell);
    ASSERT_NE(at, std::string::npos);
    data.insert(at + lastCell.size(),
                "\n              <cell id=\"C-12-9\" l=\"12.7\" t=\"270\" r=\"102.3\" b=\"290\" mode=\"1\" "
                "text=\"Mounted later\"/>");
    std::ofstream(catalogue, std::ios::binary | std::ios::trunc) << data;
    ASSERT_TRUE(server.restart());

    // The plan widget (300 by 190) draws the page (210 by 297 mm) 5 from its edges, centred: the
    // new cell's middle (57.5, 280) lies there.
    const double scale = (190 - 2 * 5) / 297.0;
    const int x = int(57.5 * scale + (300 - 210 * scale) / 2), y = int(280 * scale + 5);
    const ProgramOutcome run = play(start(mounted) + kSelectTwelve + "click 0xa7bec " + std::to_string(x) + " " +
                                    std::to_string(y) + "\nmenu " + kMenu + "\naction 0xa7b44\nsave \"" + celled + "\"\n");
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* item : {"Mount cells [enabled]", "Unmount cells [disabled]", "Remount cells [disabled]"})
        EXPECT_NE(run.output.find(item), std::string::npos) << item << "\n" << run.output;
    const std::vector<std::string> pages = pagesOf(celled, "PP-12");
    EXPECT_EQ(pages, std::vector<std::string>(before + 1, "12"));
    EXPECT_NE(host("text", celled).find("Mounted later"), std::string::npos);
}

}  // namespace
