// The plug-in's flow steps through the host program with both plug-ins, logged in as the job
// ui-session does: the selection suite's answers for a text frame, a graphic frame, two items and
// a text range of the product template, and the items of planned page 13 compared with the plan
// its draft version has; the printed lines against a golden text.
#include "FileContent.h"
#include "ProgramRun.h"
#include "TestHome.h"
#include "testServerSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

TEST(UIFlowSteps, TheSuitesAnswersAndAPlannedPagesItemsArePrinted) {
    dbtest::RunningServer server;
    Home folder;  // the home, a copy of the template and the flow
    const std::string document = folder.path + "/product.vdoc";
    std::filesystem::copy_file(std::string(VORN_TEST_DIR) + "/../../../tools/testserver/data/templates/product.vdoc", document);
    const std::string flow = folder.path + "/flow.txt";
    // Items 17 (a text frame), 24 (a graphic frame) and story 20 (the description) of the template.
    std::ofstream(flow) << "job\n"
                           "front \"" << document << "\"\n"
                           "select items 17\nui-suite\n"
                           "select items 24\nui-suite\n"
                           "select items 17 24\nui-suite\n"
                           "select text 20 2 9\nui-suite\n"
                           "ui-planned-page PP-13 V-TC24-draft\n";
    const ProgramOutcome run = RunProgram("HOME=" + folder.path + " VORN_DB_PASSWORD=demo " + VORNHOST_PROGRAM +
                                          " --plugins " + PLUGINS_DIR + " --db-server " +
                                          dtpVORNStringUtils::toUTF8(server.http()) + " --db-user demo --ui-flow " +
                                          flow + " ui-session V-AP ctx-de");
    ASSERT_EQ(run.status, 0) << run.output;
    // From the suite's first answer on: the session's lines name the server's port.
    const size_t first = run.output.find("suite:");
    ASSERT_NE(first, std::string::npos) << run.output;
    std::string printed;
    std::istringstream lines(run.output.substr(first));
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("suite:", 0) == 0 || line.rfind("       ", 0) == 0 || line.rfind("planned page", 0) == 0 ||
            line.rfind("  C-", 0) == 0)
            printed += line + "\n";
    const std::string golden = std::string(VORN_TEST_DIR) + "/golden/flowSteps.txt";
    if (std::getenv("VORN_UPDATE_GOLDEN")) std::ofstream(golden, std::ios::binary) << printed;
    EXPECT_EQ(printed, ReadFile(golden));
}

}  // namespace
