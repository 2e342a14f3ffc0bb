// End to end: the preferences dialog in the host program with both plug-ins against the test
// server, logged in through the connect dialog. The flow chooses a template folder, hides the
// object tree's tables and sets a call time-out (0 is refused at its field); the workspace keeps
// the settings, the object tree and the template drop-down follow them. With the server gone, OK
// still stores the settings and the failed reload is logged once.
#include "HttpsFlowTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>

namespace {

class PreferencesFlow : public HttpsFlowTest {
protected:
    // A folder with two stand-in documents, a text file and a sub-folder holding a third document.
    std::string templateFolder() {
        const std::string folder = home + "/templates";
        std::filesystem::create_directories(folder + "/older");
        const std::string document = ReadFile(std::string(VORN_TESTSERVER_DATA) + "/templates/product.vdoc");
        for (const char* name : {"/Product A.indd", "/Product B.indd", "/older/Product C.indd"})
            std::ofstream(folder + name) << document;
        std::ofstream(folder + "/notes.txt") << "not a template\n";
        return folder;
    }
    static std::string keep(const std::string& picture) {
        if (const char* folder = std::getenv("VORN_KEEP_SNAPSHOTS"))
            std::filesystem::copy_file(picture, std::string(folder) + "/" + std::filesystem::path(picture).filename().string(),
                                       std::filesystem::copy_options::overwrite_existing);
        return picture;
    }
};

TEST_F(PreferencesFlow, TheChosenSettingsAreKeptAndTheTreeAndTemplateListFollowThem) {
    const std::string folder = templateFolder(), refused = home + "/refused.html", dialogPicture = home + "/prefs.png",
                      panel = home + "/panel.html";
    const ProgramOutcome run = play(logInAsDemo() +
                                        "show panel 0xa7b00\n"
                                        "answer chooser \"" + folder + "\"\n"
                                        "on dialog 2320\n"
                                        "  press 0xa7b30\n"       // the template folder's chooser
                                        "  tick 0xa7b3e off\n"    // ST: no tables in the object tree
                                        "  type 0xa7bff 0\n"      // a call time-out of 0 seconds
                                        "  ok\n"
                                        "  snapshot " + refused + "\n"
                                        "  type 0xa7bff 60\n"
                                        "  snapshot " + dialogPicture + "\n"
                                        "  ok\n"
                                        "end\n"
                                        "job\n"
                                        "expect dialog 2320 ok\n"
                                        "ui-object-tree reveal P-100 Product\n"
                                        "rows 0xa7b01\n"
                                        "snapshot panel 0xa7b00 " + panel + "\n",
                                    "dialog 2320");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("dialog 2320 confirmed"), std::string::npos) << run.output;
    // The refused OK left the dialog open with the time-out's field marked.
    const std::string refusedPage = ReadFile(refused);
    const size_t field = refusedPage.find("data-id=\"0xa7bff\"");
    ASSERT_NE(field, std::string::npos) << refusedPage;
    const size_t element = refusedPage.rfind("<div", field);
    EXPECT_NE(refusedPage.substr(element, field - element).find(" selected"), std::string::npos) << refusedPage;
    keep(dialogPicture);
    // The workspace holds the new settings.
    const std::string settings = kept();
    EXPECT_NE(settings.find(" CTO=\"60\""), std::string::npos) << settings;
    EXPECT_NE(settings.find(" ST=\"0\""), std::string::npos) << settings;
    EXPECT_NE(settings.find(" TP=\"" + folder + "\""), std::string::npos) << settings;
    // P-100 shows its values and no table; the template list names the folder's own documents.
    EXPECT_NE(run.output.find("\"Hex bolt M8x40\""), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("\"facts - \""), std::string::npos) << run.output;
    EXPECT_NE(ReadFile(panel).find("title=\"Product A.indd&#10;Product B.indd\""), std::string::npos)
        << ReadFile(panel);
}

TEST_F(PreferencesFlow, AChosenFolderThatIsNoFolderOrHoldsSomebodysFilesIsRefused) {
    // A data folder chosen where the user's own "tmp" already is: the start-up clean-up would empty it.
    const std::string chosen = home + "/chosen";
    std::filesystem::create_directories(chosen + "/tmp");
    std::ofstream(chosen + "/tmp/mine.txt") << "the user's\n";
    const std::string fifo = home + "/pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        const char* button;
        std::string answer;
        const char* alert;
    };
    const Case cases[] = {
        {"0xa7b40", chosen, "Choose an empty folder or one the VORN plug-ins made for their data"},
        {"0xa7b30", "/dev/zero", "Choose an existing folder"},
        {"0xa7b30", fifo, "Choose an existing folder"},
        {"0xa7b30", home + "/missing", "Choose an existing folder"},
    };
    const std::string before = kept();
    for (const Case& c : cases) {
        const ProgramOutcome run = play(logInAsDemo() + "answer chooser \"" + c.answer + "\"\n"
                                            "on dialog 2320\n  press " + c.button + "\n  ok\nend\n",
                                        "dialog 2320");
        EXPECT_NE(run.output.find(std::string("error alert: ") + c.alert), std::string::npos) << c.answer << run.output;
        EXPECT_EQ(kept().find(c.answer + "\""), std::string::npos) << c.answer << kept();
    }
    // Started again, the plug-ins leave the user's file alone.
    ASSERT_EQ(play(logInAsDemo()).status, 0);
    EXPECT_TRUE(std::filesystem::exists(chosen + "/tmp/mine.txt"));

    // A folder named through parent steps is kept absolute and normal.
    const std::string templates = templateFolder();
    const std::string roundabout = templates + "/older/../";
    const ProgramOutcome run = play(logInAsDemo() + "answer chooser \"" + roundabout + "\"\n"
                                        "on dialog 2320\n  press 0xa7b30\n  ok\nend\n",
                                    "dialog 2320");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(kept().find(" TP=\"" + templates + "/\""), std::string::npos) << kept();
}

TEST_F(PreferencesFlow, WithTheServerGoneOKStillKeepsTheSettingsAndTheFailedReloadIsLoggedOnce) {
    // Every request after the log-in finds the connection closed without an answer, as from a
    // server that stopped.
    server.server->clearJournal();
    ASSERT_EQ(play(logInAsDemo()).status, 0);
    vorntest::Injection gone;
    gone.kind = vorntest::Injection::Kind::Raw;
    gone.skip = static_cast<int>(server.server->journal().size());
    gone.count = 0;
    server.server->inject(gone);
    // SIDAN's change reloads the session, which finds no server: the log-in's one error alert,
    // the run's only failed step, and none from the drop-downs and trees that refill.
    const ProgramOutcome run = play(logInAsDemo() +
                                        "on dialog 2320\n"
                                        "  tick 0xa7b41 on\n"
                                        "  ok\n"
                                        "end\n",
                                    "dialog 2320");
    EXPECT_NE(run.output.find("dialog 2320 confirmed"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("result: failed (1 failed step)"), std::string::npos) << run.output;
    EXPECT_NE(kept().find(" SIDAN=\"1\""), std::string::npos) << kept();
    EXPECT_EQ(dbtest::countOf(run.output, "\nerror alert: SOAP FAULT"), 1u) << run.output;
    const std::string log = ReadFile(dataFolder + "logs/inVORN.0.log");
    EXPECT_EQ(dbtest::countOf(log, "SOAP FAULT"), 1u) << log;
}

}  // namespace
