// End to end: a traced run followed in the diagnostic panel 405 by `vornhost --ui-flow`. The flow
// reports the stages itself (nothing in the product feeds the display); each break holds its step
// while the later steps look at the panel and press Continue. Also: a hidden panel lets every break
// pass, and a run whose last step is held ends at once instead of at the watchdog.
#include "FileContent.h"
#include "ProgramRun.h"
#include "TestHome.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The start-up opens the connect dialog; these runs need no log-in, so the flow cancels it first.
const char* const kDiagnosticFlowStart = "limit 60\ncancel\nexpect dialog 2100 cancelled\n";

ProgramOutcome runDiagnosticFlow(const Home& home, const std::string& flow) {
    const std::string file = home.path + "/flow.txt";
    std::ofstream(file) << kDiagnosticFlowStart << flow;
    return RunProgram("HOME=" + home.path + " " + VORNHOST_PROGRAM + " --plugins " + PLUGINS_DIR + " --ui-flow " +
                      file + " plugins");
}

std::string diagnosticPluginLog(const Home& home) {
    return ReadFile(home.path + "/vorn-dtp/indesign/logs/inVORN.0.log");
}

// The row dumps of the trace tree the flow printed, in order.
std::vector<std::string> printedTraceDumps(const std::string& output) {
    std::vector<std::string> dumps;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("tree 0xa7b2a:", 0) == 0)
            dumps.push_back(line + "\n");
        else if (line.rfind("row ", 0) == 0 && !dumps.empty())
            dumps.back() += line + "\n";
    }
    return dumps;
}

// The classes of the snapshot's widget with that ID.
std::string snapshotClassesOf(const std::string& html, const std::string& id) {
    const size_t at = html.find("data-id=\"" + id + "\"");
    if (at == std::string::npos) return "(none)";
    const size_t start = html.rfind("class=\"", at);
    return html.substr(start + 7, html.find('"', start + 7) - start - 7);
}

// The texts were printed, each after the one before.
void expectPrintedInOrder(const std::string& output, const std::vector<std::string>& texts) {
    size_t last = 0;
    for (const std::string& text : texts) {
        const size_t at = output.find(text, last);
        EXPECT_NE(at, std::string::npos) << text << " after the texts before it\n" << output;
        if (at != std::string::npos) last = at;
    }
}

TEST(DiagnosticFlow, EachBreakHoldsItsStepUntilContinueWhileThePanelShowsTheHeldStage) {
    Home home;
    const std::string held = home.path + "/held", done = home.path + "/done";
    // Lines 4 on: the steps (the first three are the flow's start).
    const ProgramOutcome run = runDiagnosticFlow(home, "show panel 405\n"
                                             "diagnostic enter Place\n"   // line 5: holds until line 10
                                             "rows 0xa7b2a\n"
                                             "snapshot panel 405 " + held + ".html\n"
                                             "snapshot panel 405 " + held + ".png\n"
                                             "press 0xa7b2c\n"
                                             "diagnostic enter Mount\n"   // line 10: holds until line 12
                                             "rows 0xa7b2a\n"
                                             "press 0xa7b2c\n"
                                             "diagnostic message \"two frames\"\n"  // a new stage breaks on messages
                                             "press 0xa7b2c\n"
                                             "diagnostic leave Mount\n"
                                             "diagnostic leave Place\n"
                                             "snapshot panel 405 " + done + ".html\n"
                                             "press 0xa7b32\n"
                                             "expand 0xa7b2a 0\n"
                                             "expect 0xa7b2f@0xa7b2a:0 on\n"
                                             "expect 0xa7b2f@0xa7b2a:1 on\n");
    ASSERT_EQ(run.status, 0) << run.output;

    // Each held step returns only after the steps that ran inside it: its rows, then the press.
    expectPrintedInOrder(run.output,
                         {"tree 0xa7b2a: 1 rows", "line 5: diagnostic enter \"Place\" returned", "tree 0xa7b2a: 2 rows",
                          "line 10: diagnostic enter \"Mount\" returned",
                          "line 13: diagnostic message \"two frames\" returned",
                          "line 15: diagnostic leave \"Mount\" returned",
                          "line 16: diagnostic leave \"Place\" returned"});

    const std::vector<std::string> dumps = printedTraceDumps(run.output);
    ASSERT_EQ(dumps.size(), 2u) << run.output;
    const std::string golden = std::string(VORN_TEST_DIR) + "/golden/diagnosticHeld";
    if (std::getenv("VORN_UPDATE_GOLDEN"))
        for (size_t i = 0; i < dumps.size(); ++i)
            std::ofstream(golden + std::to_string(i + 1) + ".txt", std::ios::binary) << dumps[i];
    for (size_t i = 0; i < dumps.size(); ++i)
        EXPECT_EQ(dumps[i], ReadFile(golden + std::to_string(i + 1) + ".txt")) << "held at break " << i + 1;

    // Held: the stage selected in the tree with its three boxes, the log's last line, Continue enabled.
    const std::string heldPage = ReadFile(held + ".html");
    EXPECT_EQ(snapshotClassesOf(heldPage, "0xa7b2c").find("disabled"), std::string::npos) << heldPage;
    for (const char* shown : {"Place", "(1) Place enter", "Continue", "Enter", "Message", "Exit"})
        EXPECT_NE(heldPage.find(shown), std::string::npos) << shown;
    for (const char* box : {"0xa7b2d", "0xa7b2e", "0xa7b2f"})
        EXPECT_NE(snapshotClassesOf(heldPage, box), "(none)") << box;
    cairo_surface_t* picture = cairo_image_surface_create_from_png((held + ".png").c_str());
    ASSERT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(picture), 320);
    EXPECT_EQ(cairo_image_surface_get_height(picture), 300);
    cairo_surface_destroy(picture);

    // After the last leave the run is back at the root: nothing held, Continue disabled.
    const std::string donePage = ReadFile(done + ".html");
    EXPECT_NE(snapshotClassesOf(donePage, "0xa7b2c").find("disabled"), std::string::npos) << donePage;
    EXPECT_NE(donePage.find("(1) Place exit"), std::string::npos) << donePage;
}

TEST(DiagnosticFlow, AHiddenPanelLetsEveryBreakPass) {
    Home home;
    const ProgramOutcome run = runDiagnosticFlow(home, "show panel 405\n"
                                             "hide panel 405\n"
                                             "diagnostic enter Place\n"
                                             "diagnostic enter Mount\n"
                                             "diagnostic message text\n"
                                             "diagnostic leave Mount\n"
                                             "diagnostic leave Place\n");
    ASSERT_EQ(run.status, 0) << run.output;
    expectPrintedInOrder(run.output,
                         {"line 6: diagnostic enter \"Place\" returned", "line 7: diagnostic enter \"Mount\" returned",
                          "line 8: diagnostic message \"text\" returned", "line 9: diagnostic leave \"Mount\" returned",
                          "line 10: diagnostic leave \"Place\" returned"});
}

TEST(DiagnosticFlow, ARunWhoseLastStepIsHeldEndsAtOnceWithTheWaitsLogLine) {
    Home home;
    const ProgramOutcome run = runDiagnosticFlow(home, "show panel 405\ndiagnostic enter Place\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("line 5: diagnostic enter \"Place\" returned"), std::string::npos) << run.output;
    EXPECT_NE(diagnosticPluginLog(home).find("The host stops while a traced run is held at a break"), std::string::npos)
        << diagnosticPluginLog(home);

    const ProgramOutcome wrong = runDiagnosticFlow(home, "diagnostic pause Place\n");
    EXPECT_EQ(wrong.status, 2) << wrong.output;
    EXPECT_NE(wrong.output.find("diagnostic takes enter TITLE, leave TITLE or message TEXT"), std::string::npos)
        << wrong.output;
}

}  // namespace
