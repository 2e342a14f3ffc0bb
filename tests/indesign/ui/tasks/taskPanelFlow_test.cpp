// The task panel (0xa7b87) and the task detail dialog (4150) end to end in the host program, logged
// in through dialog 2100 against the test server: the rows with their counts, the red overdue row,
// the tips and the menu; accepting with both options, returning with an edited variable,
// completing with a save to the server (written before the task is released), the same save
// refused by the server, a read-only variable, the stage filter without a server call, and a
// server answering 503. Pictures and pages for a person: the panel, and the dialog in modes 1 and 3.
#include "../HttpsFlowTest.h"

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace {

// The rows of the expanded tree, by task: the groups' rows come first in each group.
constexpr int kRowT10 = 2, kRowT14 = 3, kRowT11 = 5;

class TaskPanelFlow : public HttpsFlowTest {
protected:
    void SetUp() override {
        HttpsFlowTest::SetUp();
        // A workspace that keeps the session's settings, listing only the session's version: without
        // one kept that is every version, and the panel opens every group after each build.
        ASSERT_EQ(play(logInAsDemo()).status, 0);
        keepSetting("STFCP", "1");
        server.server->clearJournal();
    }
    // Logged in, the panel shown (its tree starts closed) and refreshed, which opens every group.
    std::string panel() const { return logInAsDemo() + "show panel 0xa7b87\naction 0xa7b31\n"; }
    // The flow's dialog answers, the action that opens the dialog, and the dialog's outcome checked.
    ProgramOutcome playAction(int row, const std::string& action, const std::string& answers, const std::string& outcome,
                              const std::string& before = "", const std::string& after = "") {
        return play(panel() + before + "select 0xa7be0 " + std::to_string(row) + "\non dialog 4150\n" + answers +
                    "end\naction " + action + "\nexpect dialog 4150 " + outcome + "\n" + after);
    }
    // The server paths and workflow operations the run sent after logging in, in order.
    std::vector<std::string> calls() {
        std::vector<std::string> all;
        for (const vorntest::JournalEntry& entry : server.server->journal()) {
            std::string name = entry.path.substr(entry.path.rfind('/') + 1);
            for (const char* operation : {"lockTask", "releaseTask", "getTaskList"})
                if (entry.body.find(std::string("<wfm:") + operation) != std::string::npos) name = operation;
            all.push_back(name);
        }
        return all;
    }
    std::vector<std::string> bodies(const std::string& operation) {
        std::vector<std::string> all;
        for (const vorntest::JournalEntry& entry : server.server->journal())
            if (entry.body.find("<wfm:" + operation) != std::string::npos) all.push_back(entry.body);
        return all;
    }
    static size_t position(const std::vector<std::string>& calls, const std::string& name) {
        return size_t(std::find(calls.begin(), calls.end(), name) - calls.begin());
    }
    static void expectPicture(const std::string& png, int width, int height) {
        cairo_surface_t* picture = cairo_image_surface_create_from_png(png.c_str());
        ASSERT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS) << png;
        EXPECT_EQ(cairo_image_surface_get_width(picture), width);
        EXPECT_EQ(cairo_image_surface_get_height(picture), height);
        cairo_surface_destroy(picture);
        if (const char* keep = std::getenv("VORN_KEEP_SNAPSHOTS"))
            std::filesystem::copy_file(png, std::string(keep) + "/" + std::filesystem::path(png).filename().string(),
                                       std::filesystem::copy_options::overwrite_existing);
    }
    // A document saved to disk in the test's home, for the complete dialog to save.
    std::string savedDocument() {
        const std::string path = home + "/page.vdoc";
        std::filesystem::copy_file(std::string(VORN_TESTSERVER_DATA) + "/templates/layout.vdoc", path);
        return path;
    }
};

TEST_F(TaskPanelFlow, ThePanelShowsTheGroupedTasksTheRedOverdueRowTheTipsAndTheMenu) {
    const std::string html = home + "/taskPanel.html", png = home + "/taskPanel.png";
    const ProgramOutcome run = play(panel() + "select 0xa7be0 " + std::to_string(kRowT11) + "\nrows 0xa7be0\n" +
                                    "tip 0xa7b1e@0xa7be0:" + std::to_string(kRowT10) + "\n" +
                                    "menu inVORNTaskPanelMenu\nsnapshot panel 0xa7b87 " + html +
                                    "\nsnapshot panel 0xa7b87 " + png + "\n");
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* shown : {"\"Publication: Tools catalogue 2024 (2/3)\"", "\"12 (left) - Layout\"",
                              "\"13 (Right) - Layout\"", "\"Review: Mount page 13\"", "\"Without publication (1/2)\"",
                              "tip 0xa7b1e at 150 9: \"12 (left) - Layout\nKeep the hero image\""})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    const std::string page = ReadFile(html);
    EXPECT_NE(page.find("5/8 Tasks"), std::string::npos) << page;
    // The overdue review is red; the task due in 2099 is not.
    const size_t review = page.find(">Review: Mount page 13<"), far = page.find(">12 (left) - Layout<");
    ASSERT_NE(review, std::string::npos);
    ASSERT_NE(far, std::string::npos);
    EXPECT_GT(page.rfind("color:rgb(230,0,0)", review), page.rfind("<div", review));
    EXPECT_GT(page.rfind("<div", far), page.rfind("color:rgb(230,0,0)", far));
    expectPicture(png, 300, 400);

    // "SIDAN" adds the planned page's identifier to the flow-specific rows.
    keepSetting("SIDAN", "1");
    const ProgramOutcome ids = play(panel() + "rows 0xa7be0\n");
    ASSERT_EQ(ids.status, 0) << ids.output;
    EXPECT_NE(ids.output.find("\"12 (left) [PP-12] - Layout\""), std::string::npos) << ids.output;
}

// The sample planned page's path names no actual page, so the task's document cannot be opened: the
// first option stays unticked and disabled.
TEST_F(TaskPanelFlow, AcceptingLocksTheTaskAndShowsItsPlannedPageInThePublicationView) {
    const std::string html = home + "/accept.html", png = home + "/accept.png";
    const ProgramOutcome run = playAction(kRowT10, "0xa7b2d",
                                          "  expect 0xa7b2f off\n  expect 0xa7b32 on\n  snapshot " + html +
                                              "\n  snapshot " + png + "\n  ok\n",
                                          "ok", "", "show panel 0xa7bdf\nrows 0xa7b2a\n");
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_EQ(bodies("lockTask").size(), 1u);
    EXPECT_NE(bodies("lockTask")[0].find("<taskID>T-10</taskID>"), std::string::npos);
    EXPECT_TRUE(bodies("releaseTask").empty());
    // The publication view selects the planned page "12".
    const size_t tree = run.output.rfind("tree 0xa7b2a:");
    ASSERT_NE(tree, std::string::npos) << run.output;
    const size_t selected = run.output.find("  selected", tree);
    ASSERT_NE(selected, std::string::npos) << run.output.substr(tree);
    const size_t line = run.output.rfind('\n', selected);
    EXPECT_NE(run.output.substr(line, selected - line).find("\"12"), std::string::npos) << run.output.substr(tree);
    EXPECT_NE(ReadFile(html).find("Show in the publication view"), std::string::npos);
    expectPicture(png, 600, 340);
}

TEST_F(TaskPanelFlow, ReturningSendsTheEditedVariableWithTheCancelFlag) {
    const ProgramOutcome run =
        playAction(kRowT14, "0xa7b2e", "  type 0xa7b2c@0xa7be0:0 \"Tighter grid\"\n  ok\n", "ok");
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_EQ(bodies("releaseTask").size(), 1u);
    const std::string release = bodies("releaseTask")[0];
    EXPECT_NE(release.find("<isCancel>true</isCancel>"), std::string::npos) << release;
    EXPECT_NE(release.find("<name>layoutNote</name><type>0</type><value>Tighter grid</value>"), std::string::npos)
        << release;
    EXPECT_EQ(release.find("<name>designer</name>"), std::string::npos) << release;

    // A variable marked 'D' cannot be typed into: the step fails and the dialog is cancelled.
    server.server->clearJournal();
    const ProgramOutcome readOnly = playAction(kRowT14, "0xa7b2e", "  type 0xa7b2c@0xa7be0:1 \"bob\"\n  ok\n", "cancelled");
    EXPECT_NE(readOnly.output.find("read-only"), std::string::npos) << readOnly.output;
    EXPECT_TRUE(bodies("releaseTask").empty());
}

TEST_F(TaskPanelFlow, CompletingWithASaveWritesTheDocumentBeforeTheRelease) {
    const std::string html = home + "/complete.html", png = home + "/complete.png";
    const ProgramOutcome run = playAction(kRowT14, "0xa7b2f",
                                          "  expect 0xa7b2f on\n  choose 0xa7b31 \"Document and page data\"\n"
                                          "  select 0xa7b30 0\n  type 0xa7b2c@0xa7be0:0 \"Tighter grid\"\n"
                                          "  type 0xa7b34 \"Grid fixed\"\n  snapshot " + html + "\n  snapshot " + png +
                                              "\n  ok\n",
                                          "ok", "front " + savedDocument() + "\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<std::string> sentCalls = calls();
    const size_t write = position(sentCalls, "ObjectWriteWS"), release = position(sentCalls, "releaseTask");
    ASSERT_LT(write, sentCalls.size()) << run.output;
    ASSERT_LT(release, sentCalls.size()) << run.output;
    EXPECT_LT(write, release);
    // The pre-write, the file, the write, then the release.
    const std::vector<std::string> tail(sentCalls.begin() + write, sentCalls.begin() + release + 1);
    EXPECT_EQ(tail, (std::vector<std::string>{"ObjectWriteWS", "documentupload", "ObjectWriteWS", "releaseTask"}));
    const std::string released = bodies("releaseTask")[0];
    EXPECT_NE(released.find("<isCancel>false</isCancel>"), std::string::npos) << released;
    EXPECT_NE(released.find("<note>Grid fixed</note>"), std::string::npos) << released;
    EXPECT_NE(released.find("<value>Tighter grid</value>"), std::string::npos) << released;
    expectPicture(png, 600, 340);
}

TEST_F(TaskPanelFlow, ASaveTheServerRefusesKeepsTheTaskLockedAndNamesTheFailure) {
    vorntest::Injection fault;
    fault.path = "ObjectWriteWS";
    fault.code = "Server";
    fault.text = "Disk full";
    fault.skip = 1;  // past the pre-write
    server.server->inject(fault);
    logWithoutRetries();
    const ProgramOutcome run = playAction(kRowT14, "0xa7b2f",
                                          "  choose 0xa7b31 \"Document and page data\"\n  select 0xa7b30 0\n  ok\n", "ok",
                                          "front " + savedDocument() + "\n");
    EXPECT_NE(run.output.find("Disk full"), std::string::npos) << run.output;
    // Nothing is handed back: the task stays the user's.
    EXPECT_TRUE(bodies("releaseTask").empty()) << run.output;
    EXPECT_EQ(bodies("lockTask").size(), 1u);
    const std::vector<std::string> sentCalls = calls();
    EXPECT_EQ(std::count(sentCalls.begin(), sentCalls.end(), "documentupload"), 1) << "the write was reached";
}

TEST_F(TaskPanelFlow, TheFilterHidesAStageWithoutAServerCall) {
    ASSERT_EQ(play(panel()).status, 0);
    const size_t lists = bodies("getTaskList").size();
    server.server->clearJournal();
    // The stages in code-unit order: Approval, Approve, Check, Layout, ...
    const ProgramOutcome run = play(panel() +
                                    "on dialog 4710\n  tick 0xa7b2b@0xa7b2c:3 off\n  ok\nend\naction 0xa7b5a\n"
                                    "expect dialog 4710 ok\nrows 0xa7be0\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(bodies("getTaskList").size(), lists) << run.output;
    const std::string rows = run.output.substr(run.output.rfind("tree 0xa7be0:"));
    EXPECT_EQ(rows.find("- Layout\""), std::string::npos) << rows;
    EXPECT_NE(rows.find("\"Review: Mount page 13\""), std::string::npos) << rows;
}

// The task list answered 503: the panel shows no count and an empty tree, its task actions stay
// disabled, and its own requests alert nothing (they are logged).
TEST_F(TaskPanelFlow, AServerAnswering503LeavesTheCountEmptyTheTreeEmptyAndTheActionsDisabled) {
    logWithoutRetries();
    server.server->inject(vorntest::Injection::HttpStatus(503, "WfmWS", 0));
    const std::string html = home + "/unavailable.html";
    const ProgramOutcome run =
        play(logInAsDemo() + "show panel 0xa7b87\nrows 0xa7be0\nmenu inVORNTaskPanelMenu\nsnapshot panel 0xa7b87 " +
             html + "\n");
    EXPECT_EQ(errorAlerts(run.output), 0u) << run.output;
    const std::string page = ReadFile(html);
    const size_t count = page.find("data-id=\"0xa7b2b\"");
    ASSERT_NE(count, std::string::npos) << page;
    EXPECT_EQ(page.substr(count, page.find("</div>", count) - count).find("Tasks"), std::string::npos) << page;
    EXPECT_NE(run.output.find("tree 0xa7be0: 0 rows"), std::string::npos) << run.output;
    for (const char* disabled : {"Accept Task", "Return Task", "Task Completed", "Task Details..."})
        EXPECT_NE(run.output.find(std::string(disabled) + " [disabled]"), std::string::npos) << disabled << run.output;
}

}  // namespace
