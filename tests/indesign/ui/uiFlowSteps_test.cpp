// The plug-in's flow steps through the host program with both plug-ins, logged in through the
// connect dialog over https: the selection suite's answers for a text frame, a graphic frame, two
// items and a text range of the product template, and the items of planned page 13 compared with
// the plan its draft version has; the printed lines against a golden text. The settings choose
// version V-AP in context ctx-de, so the items' descriptions are the German ones.
#include "HttpsFlowTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using UIFlowSteps = HttpsFlowTest;

TEST_F(UIFlowSteps, TheSuitesAnswersAndAPlannedPagesItemsArePrinted) {
    const std::string document = home + "/product.vdoc";
    freshWorkspaceWith("V", "V-AP");
    keepSetting("DC", "ctx-de");
    std::filesystem::copy_file(std::string(VORN_TESTSERVER_DATA) + "/templates/product.vdoc", document);
    // Items 17 (a text frame), 24 (a graphic frame) and story 20 (the description) of the template.
    const ProgramOutcome run = play(logInAsDemo() + "job\n"
                                                    "front \"" + document + "\"\n"
                                                    "select items 17\nui-suite\n"
                                                    "select items 24\nui-suite\n"
                                                    "select items 17 24\nui-suite\n"
                                                    "select text 20 2 9\nui-suite\n"
                                                    "ui-planned-page PP-13 V-TC24-draft\n");
    ASSERT_EQ(run.status, 0) << run.output;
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
