// The user-interface plug-in in the host program: loaded beside the logic plug-in, its session
// job against the test server, and its images job.
#include "ProgramRun.h"
#include "TestHome.h"
#include "testServerSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

ProgramOutcome runHost(const Home& home, const std::string& arguments, const std::string& password = "demo") {
    return RunProgram("HOME=" + home.path + " VORN_DB_PASSWORD=" + password + " " + VORNHOST_PROGRAM + " --plugins " +
                      PLUGINS_DIR + " " + arguments);
}

std::string onServer(const std::u16string& url) {
    return "--db-server " + dtpVORNStringUtils::toUTF8(url) + " --db-user demo ";
}

TEST(UIPlugInJobs, BothPlugInsLoadAndTheHelpListsTheUIJobs) {
    Home home;
    const ProgramOutcome plugins = runHost(home, "plugins");
    EXPECT_EQ(plugins.status, 0) << plugins.output;
    EXPECT_NE(plugins.output.find("plug-in inVORNUI (0xa7b00)"), std::string::npos) << plugins.output;
    EXPECT_NE(plugins.output.find("plug-in VORNInDesignLogic (0xa7a00)"), std::string::npos);
    const ProgramOutcome help = runHost(home, "--help");
    EXPECT_NE(help.output.find("Jobs and flow steps of the plug-in inVORNUI:"), std::string::npos) << help.output;
    EXPECT_NE(help.output.find("ui-session [VERSION [CONTEXT]]"), std::string::npos);
    EXPECT_NE(help.output.find("ui-images OUT.html"), std::string::npos);
}

TEST(UIPlugInJobs, ThePlugInCarriesNoServerClient) {
    const ProgramOutcome symbols = RunProgram(std::string("nm -C --defined-only ") + PLUGINS_DIR + "/libinVORNUI.so");
    ASSERT_EQ(symbols.status, 0) << symbols.output;
    EXPECT_NE(symbols.output.find("GetPlugIn"), std::string::npos);
    EXPECT_EQ(symbols.output.find("soap_"), std::string::npos);
    EXPECT_EQ(symbols.output.find("dtpDBInterface"), std::string::npos);
}

TEST(UIPlugInJobs, TheSessionJobLogsInAndShowsTheChosenVersion) {
    dbtest::RunningServer server;
    Home home;
    const ProgramOutcome done = runHost(home, onServer(server.http()) + "ui-session V-AP ctx-de");
    EXPECT_EQ(done.status, 0) << done.output;
    EXPECT_NE(done.output.find("log-in to " + dtpVORNStringUtils::toUTF8(server.http()) + " as demo accepted"),
              std::string::npos)
        << done.output;
    EXPECT_NE(done.output.find("version: V-AP\n"
                               "parent / version name: Hand tools catalogue / Hand tools, German edition\n"
                               "context: ctx-de\n"
                               "workspace: ws-main (Main)\n"
                               "icons: 44 built-in image(s); user types: Version\n"),
              std::string::npos)
        << done.output;
}

TEST(UIPlugInJobs, ARefusedOrUnreachableLogInFailsWithTheSessionUnchanged) {
    dbtest::RunningServer server;
    Home home;
    const ProgramOutcome refused = runHost(home, onServer(server.http()) + "ui-session V-AP", "wrong-secret");
    EXPECT_EQ(refused.status, 1) << refused.output;
    EXPECT_NE(refused.output.find("the log-in to " + dtpVORNStringUtils::toUTF8(server.http()) +
                                  " as demo was refused or failed"),
              std::string::npos)
        << refused.output;
    EXPECT_NE(refused.output.find("version: \n"), std::string::npos);
    EXPECT_EQ(refused.output.find("wrong-secret"), std::string::npos);
    const ProgramOutcome unreachable = runHost(home, onServer(u"http://127.0.0.1:1") + "ui-session V-AP");
    EXPECT_EQ(unreachable.status, 1) << unreachable.output;
    EXPECT_NE(unreachable.output.find("was refused or failed"), std::string::npos);
    const ProgramOutcome noServer = runHost(home, "ui-session");
    EXPECT_EQ(noServer.status, 2);
    EXPECT_NE(noServer.output.find("needs --db-server"), std::string::npos);
}

TEST(UIPlugInJobs, TheImagesJobWritesThe44ImagesByName) {
    Home home;
    const std::string page = home.path + "/images.html";
    const ProgramOutcome done = runHost(home, "ui-images " + page);
    EXPECT_EQ(done.status, 0) << done.output;
    std::ifstream in(page);
    const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t items = 0;
    for (size_t at = html.find("<li>"); at != std::string::npos; at = html.find("<li>", at + 1)) ++items;
    EXPECT_EQ(items, 44u);
    EXPECT_LT(html.find("Adaptor.gif</li>"), html.find("EntityReference.gif</li>"));
    EXPECT_NE(html.find("data:image/gif;base64,R0lGODlh"), std::string::npos);  // "GIF89a"
    EXPECT_NE(html.find("data:image/png;base64,iVBORw0KGgo"), std::string::npos);
    EXPECT_EQ(runHost(home, "ui-images").status, 2);
}

}  // namespace
