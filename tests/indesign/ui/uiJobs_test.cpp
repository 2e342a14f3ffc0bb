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

// The password goes in through the environment and HOME points at the test's own folder, so
// settings and logs stay apart from the real user's. The arguments are pasted into one command
// line without quoting, so a path given here must hold no blanks.
ProgramOutcome runHost(const Home& home, const std::string& arguments, const std::string& password = "demo") {
    return RunProgram("HOME=" + home.path + " VORN_DB_PASSWORD=" + password + " " + VORNHOST_PROGRAM + " --plugins " +
                      PLUGINS_DIR + " " + arguments);
}

// The text ends in a blank because the job's name is appended directly behind it.
std::string onServer(const std::u16string& url) {
    return "--db-server " + dtpVORNStringUtils::toUTF8(url) + " --db-user demo ";
}

// A log-in without a saved version asks for one (dialog 4320): the flow that cancels it.
std::string versionCancelled(const Home& home) {
    const std::string path = home.path + "/version.flow";
    // The stream is a temporary, closed at the end of this statement, so the whole flow is on disk
    // before the caller starts the host program with the path.
    std::ofstream(path) << "on dialog 4320\ncancel\nend\n";
    return "--ui-flow " + path + " ";
}

// Both runs do without a server: listing the plug-ins and printing the help need no log-in.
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

// Reads the built library's symbol table instead of running it. Only defined symbols are listed,
// so a mere reference to a client function would not count, while client code linked into the
// library would.
TEST(UIPlugInJobs, ThePlugInCarriesNoServerClient) {
    const ProgramOutcome symbols = RunProgram(std::string("nm -C --defined-only ") + PLUGINS_DIR + "/libinVORNUI.so");
    ASSERT_EQ(symbols.status, 0) << symbols.output;
    // Shows that the listing holds real symbols. With an empty one the two checks for absent names
    // below would pass without proving anything.
    EXPECT_NE(symbols.output.find("GetPlugIn"), std::string::npos);
    EXPECT_EQ(symbols.output.find("soap_"), std::string::npos);
    EXPECT_EQ(symbols.output.find("dtpDBInterface"), std::string::npos);
}

// The version dialog is cancelled, yet the session ends on V-AP: the version comes from the job's
// argument, and the cancelled dialog does not fail the run.
TEST(UIPlugInJobs, TheSessionJobLogsInAndShowsTheChosenVersion) {
    dbtest::RunningServer server;
    Home home;
    const ProgramOutcome done = runHost(home, versionCancelled(home) + onServer(server.http()) + "ui-session V-AP ctx-de");
    EXPECT_EQ(done.status, 0) << done.output;
    EXPECT_NE(done.output.find("log-in to " + dtpVORNStringUtils::toUTF8(server.http()) + " as demo accepted"),
              std::string::npos)
        << done.output;
    // The literals join into one string, so these lines must follow each other directly and in
    // this order.
    EXPECT_NE(done.output.find("version: V-AP\n"
                               "parent / version name: Hand tools catalogue / Hand tools, German edition\n"
                               "context: ctx-de\n"
                               "workspace: ws-main (Main)\n"
                               "icons: 44 built-in image(s); user types: Version\n"),
              std::string::npos)
        << done.output;
}

// Exit status 1 stands for a job that ran and failed, 2 for a command line that lacks something
// the job needs.
TEST(UIPlugInJobs, ARefusedOrUnreachableLogInFailsWithTheSessionUnchanged) {
    dbtest::RunningServer server;
    Home home;
    const ProgramOutcome refused = runHost(home, onServer(server.http()) + "ui-session V-AP", "wrong-secret");
    EXPECT_EQ(refused.status, 1) << refused.output;
    EXPECT_NE(refused.output.find("the log-in to " + dtpVORNStringUtils::toUTF8(server.http()) +
                                  " as demo was refused or failed"),
              std::string::npos)
        << refused.output;
    // The line break right after the blank proves that the version is empty: the requested V-AP is
    // not taken over when the log-in fails.
    EXPECT_NE(refused.output.find("version: \n"), std::string::npos);
    // The password that was tried must not be echoed in the messages.
    EXPECT_EQ(refused.output.find("wrong-secret"), std::string::npos);
    // Port 1 of the local machine stands for a server that does not answer; the outcome must be
    // the same as for a refused password.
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
    // Each search starts one character behind the last hit; starting at the hit itself would find
    // it again and never end.
    for (size_t at = html.find("<li>"); at != std::string::npos; at = html.find("<li>", at + 1)) ++items;
    EXPECT_EQ(items, 44u);
    // Compares positions in the page, which puts the names in alphabetical order. If Adaptor.gif
    // were missing, find would give npos, the largest value, and the check would fail.
    EXPECT_LT(html.find("Adaptor.gif</li>"), html.find("EntityReference.gif</li>"));
    EXPECT_NE(html.find("data:image/gif;base64,R0lGODlh"), std::string::npos);  // "GIF89a"
    // The eight bytes of the PNG signature in base64.
    EXPECT_NE(html.find("data:image/png;base64,iVBORw0KGgo"), std::string::npos);
    EXPECT_EQ(runHost(home, "ui-images").status, 2);
    EXPECT_EQ(runHost(home, "ui-images " + page + " Product").status, 2);  // user types need a server
    // The names of the views come from the page's name: images.html gives images-views.html and
    // images-views.png beside it.
    EXPECT_NE(done.output.find("icon views written to " + home.path + "/images-views.html and " + home.path +
                               "/images-views.png"),
              std::string::npos)
        << done.output;
    EXPECT_TRUE(std::filesystem::exists(home.path + "/images-views.png"));
}

// A file that cannot be opened gives an empty text, so a missing output shows up as a failed check
// in the caller, not as an exception.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Overlapping hits count too, as the search moves on by one character: "aa" is found twice in
// "aaa".
size_t countOf(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// With no user type named, the job reports those of the server; the asset argument adds a picture
// from the server's asset folder.
TEST(UIPlugInJobs, TheImagesJobShowsTheServersUserTypesAndAnAssetThroughTheViews) {
    dbtest::RunningServer server;
    Home home;
    const std::string page = home.path + "/icons.html";
    const ProgramOutcome done = runHost(home, versionCancelled(home) + onServer(server.http()) + "ui-images " + page + " asset:assets/hexbolt-m8.png");
    EXPECT_EQ(done.status, 0) << done.output;
    // Each line is looked for by itself, so their order is free, but the line break at its end
    // pins the full wording.
    for (const char* line : {"user type folder: GIF of 16 x 16 pixels\n",  // the built-in "folderc.gif"
                             "user type productgroup: GIF of 16 x 16 pixels\n", "user type Product: GIF of 16 x 16 pixels\n",
                             "user type Publication: PNG\n", "user type PublicationSection: empty icon: MissingIcon.gif\n",
                             "user type Planned Page: GIF of 16 x 16 pixels\n", "user type Asset: GIF of 16 x 16 pixels\n",
                             "user type DTPDocument: PNG\n"})
        EXPECT_NE(done.output.find(line), std::string::npos) << line << done.output;
    // The custom views drawn as pictures: 44 built-in images and 9 names, twice each, the three
    // previews and the three coloured headings.
    const std::string views = readText(home.path + "/icons-views.html");
    // That makes 2 * 53 + 6 = 112. The pattern leaves the class attribute open, so elements with
    // further class names behind "image" count as well.
    EXPECT_EQ(countOf(views, "class=\"w image"), 2 * (44 + 9) + 3 + 3u);
    EXPECT_GT(readText(home.path + "/icons-views.png").size(), 1000u);
    // The user types' PNG icons went into "tmp" of the data folder.
    EXPECT_TRUE(std::filesystem::exists(home.path + "/vorn-dtp/indesign/tmp/DTPDocument.png"));

    // A path that climbs out of the asset folder with ".." is refused by name, as a failed job and
    // not as a usage error.
    const ProgramOutcome outside = runHost(home, onServer(server.http()) + "ui-images " + page + " asset:../ObjectTypeWS.xml");
    EXPECT_EQ(outside.status, 1) << outside.output;
    EXPECT_NE(outside.output.find("../ObjectTypeWS.xml is no file of the server's asset folder"), std::string::npos);
}

// While the object type service answers 503, the user types show "MissingIcon.gif": each failure
// is logged once, no alert is raised, and drawing again asks the server nothing.
TEST(UIPlugInJobs, WhileTheServerFailsUserTypesShowTheMissingIconAndAreAskedForOnce) {
    dbtest::RunningServer server;
    Home home;
    // The failure is limited to the object type service, so the log-in can still succeed and the
    // icon requests are what fails.
    const vorntest::Injection failing = vorntest::Injection::HttpStatus(503, "ObjectTypeWS", 0);
    server.server->inject(failing);
    // Starts the journal empty, so the calls counted at the end belong to this run alone.
    server.server->clearJournal();
    // One request per call, so that the server's answer is seen at once.
    std::filesystem::create_directories(home.path + "/vorn-dtp/indesign");
    const std::string log = home.path + "/vorn-dtp/indesign/logs/inVORN.0.log";
    // The file must be complete before the host program starts. With retries left on, one failing
    // call could leave several journal entries and the count at the end would not hold.
    std::ofstream(home.path + "/vorn-dtp/indesign/inVORNLogOptions.xml")
        << "<dtpLogOptions>\n\t<dtpLogFile file=\"" + log + "\" targetName=\"dtpLog\" maxsize=\"10M\" />\n"
        << "\t<dtpDynamicConfig name=\"maxSOAPRetries\" value=\"0\" />\n</dtpLogOptions>\n";
    const std::string page = home.path + "/icons.html";
    const ProgramOutcome done = runHost(home, versionCancelled(home) + onServer(server.http()) + "ui-images " + page + " productgroup Asset");
    EXPECT_NE(done.output.find("user type productgroup: no icon from the server: MissingIcon.gif"), std::string::npos)
        << done.output;
    EXPECT_NE(done.output.find("user type Asset: no icon from the server: MissingIcon.gif"), std::string::npos);
    EXPECT_EQ(countOf(done.output, "alert"), 0u) << done.output;
    EXPECT_EQ(done.status, 1);  // the failures are the job's failed steps
    // Three faults are logged but only one step fails. The closing result line does not match,
    // since its "failed" has no colon.
    EXPECT_EQ(countOf(done.output, "failed: "), 1u) << done.output;
    EXPECT_EQ(countOf(readText(log), "SOAP FAULT"), 3u) << readText(log);
    // One call per name the server lacks (the two user types and "NoSuchIcon.gif"), however often
    // the views were drawn: the page draws each twice.
    size_t iconCalls = 0;
    // The journal also holds requests other than those for icons, so the entries are picked by the
    // operation named in the body.
    for (const vorntest::JournalEntry& entry : server.server->journal())
        if (entry.body.find("getObjectUserTypeIcon") != std::string::npos) ++iconCalls;
    // More calls would mean that a failure was not remembered between drawings, fewer that a name
    // was never asked for.
    EXPECT_EQ(iconCalls, 3u) << done.output;
}

}  // namespace
