// End to end: both plug-ins in the host program against the test server over https, logged in
// through the connect dialog, on the product template with P-100's name placed: the selection menu
// for a text selection in the name, a picture frame and no document (HTML for a person, a golden
// text), the update of the name after the server changed it, the placement options kept in the
// workspace, the document dump written where the chooser says, relinking through the script engine,
// and the update with the server stopped.
#include "../HttpsFlowTest.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// The name's story and frame, and the picture frame, in the product template.
constexpr const char* kNameStory = "16";
constexpr const char* kPictureFrame = "24";

class ActionsFlow : public HttpsFlowTest {
protected:
    void SetUp() override {
        HttpsFlowTest::SetUp();
        const std::string document = productTemplate(
            "product.vdoc", "&lt;VORNREF A=&quot;name&quot; />",
            "&lt;VORNREF A=&quot;name&quot; O=&quot;P-100&quot; OT=&quot;Product&quot; C=&quot;ctx-en&quot; "
            "W=&quot;ws-main&quot; />");
        placed = home + "/placed.vdoc";
        const ProgramOutcome placing = play(logInAsDemo(), "doc " + document + " update --save " + placed);
        ASSERT_EQ(placing.status, 0) << placing.output;
        ASSERT_NE(ReadFile(placed).find("Hex bolt M8x40"), std::string::npos);
    }
    static std::string golden(const std::string& name) { return std::string(VORN_TEST_DIR) + "/golden/" + name; }
    // The lines of the menu the run wrote, from its heading to its last item, without the log's
    // prefix.
    static std::string menuLines(const std::string& output, const std::string& path) {
        const std::string prefix = "user: ";
        size_t at = output.find(prefix + "menu " + path + "\n");
        std::string lines;
        while (at != std::string::npos && output.compare(at, prefix.size(), prefix) == 0) {
            const size_t end = output.find('\n', at);
            const std::string line = output.substr(at + prefix.size(), end - at - prefix.size() + 1);
            if (!lines.empty() && line.rfind("  ", 0) != 0) break;
            lines += line;
            at = end == std::string::npos ? end : end + 1;
        }
        return lines;
    }
    // The text selection inside P-100's name in the placed document, in front.
    std::string nameSelected() const { return "front \"" + placed + "\"\nselect text " + kNameStory + " 2 6\n"; }
    std::string placed;
};

// "Show in the Object Tree" on the name's text reveals P-100, found by its identifier.
TEST_F(ActionsFlow, RevealingTheSelectedNameSelectsItsProductInTheObjectTree) {
    const ProgramOutcome run =
        play(logInAsDemo() + "show panel 0xa7b00\n" + nameSelected() + "action 0xa7b18\nrows 0xa7b01\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("\"Hex bolt M8x40\"  icon Product"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("  selected  shown"), std::string::npos) << run.output;
}

// The task link of P-100 selected in the object tree, shown in dialog 4724, then changed to name
// P-200: the tree shows P-200.
TEST_F(ActionsFlow, AChangedTaskLinkLeadsToItsObject) {
    const std::string link = home + "/link.html";
    const ProgramOutcome run = play(logInAsDemo() + "show panel 0xa7b00\nui-object-tree reveal P-100 Product\n"
                                                    "on dialog 4724\n"
                                                    "  snapshot " + link + "\n"
                                                    "  type 0xa7be0 \"vorn://Product?id=P-200\"\n"
                                                    "  ok\n"
                                                    "end\n"
                                                    "action 0xa7b5e\nrows 0xa7b01\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(ReadFile(link).find("P-100"), std::string::npos) << ReadFile(link);
    EXPECT_NE(run.output.find("\"Hex bolt M8x60\"  icon Product  expander closed  check -  selected"), std::string::npos)
        << run.output;
}

TEST_F(ActionsFlow, TheSelectionMenuFollowsTheSelection) {
    const std::string text = home + "/text.html", picture = home + "/picture.html", none = home + "/none.html";
    const ProgramOutcome withDocument =
        play(logInAsDemo() + nameSelected() + "menu \"Main:VORN:Selection\" \"" + text + "\"\n" +
             "select items " + kPictureFrame + "\nmenu \"Main:VORN:Selection\" \"" + picture + "\"\n");
    ASSERT_EQ(withDocument.status, 0) << withDocument.output;
    const ProgramOutcome withoutDocument = play(logInAsDemo() + "menu \"Main:VORN:Selection\" \"" + none + "\"\n");
    ASSERT_EQ(withoutDocument.status, 0) << withoutDocument.output;

    // The three menus one after the other: the text, the picture frame, no document.
    std::string menus = menuLines(withDocument.output, "Main:VORN:Selection");
    const size_t second = withDocument.output.find("user: menu Main:VORN:Selection\n") + 1;
    menus += menuLines(withDocument.output.substr(second), "Main:VORN:Selection");
    menus += menuLines(withoutDocument.output, "Main:VORN:Selection");
    if (std::getenv("VORN_UPDATE_GOLDEN")) {
        std::ofstream(golden("selectionMenus.txt"), std::ios::binary) << menus;
        GTEST_SKIP() << "golden text written";
    }
    EXPECT_EQ(menus, ReadFile(golden("selectionMenus.txt")));
    for (const std::string& page : {text, picture, none}) {
        const std::string html = ReadFile(page);
        EXPECT_NE(html.find("<h1>Main:VORN:Selection</h1>"), std::string::npos) << page;
        EXPECT_NE(html.find("Update Selection"), std::string::npos) << page;
    }
}

// The server's name of P-100 changed: the update rewrites it as one step that can be undone.
TEST_F(ActionsFlow, UpdatingTheSelectionTakesTheServersNewName) {
    std::string catalogue = ReadFile(server.folder + "/data/catalogue.xml");
    replace(catalogue, "<value>Hex bolt M8x40</value>", "<value>Hex bolt M8x45</value>");
    std::ofstream(server.folder + "/data/catalogue.xml", std::ios::trunc) << catalogue;
    ASSERT_TRUE(server.restart());
    const std::string updated = home + "/updated.vdoc";
    const ProgramOutcome run =
        play(logInAsDemo() + nameSelected() + "action 0xa7b1b\nsave \"" + updated + "\"\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string text = ReadFile(updated);
    EXPECT_NE(text.find("Hex bolt M8x45"), std::string::npos);
    EXPECT_EQ(text.find("Hex bolt M8x40"), std::string::npos);
}

// With the server gone after the log-in the update fails and says so, and what is saved afterwards
// is byte for byte what the same run saves without the update.
TEST_F(ActionsFlow, UpdatingWithTheServerGoneReportsItAndChangesNothing) {
    const std::string untouched = home + "/untouched.vdoc", updated = home + "/updated.vdoc";
    server.server->clearJournal();
    const ProgramOutcome plain = play(logInAsDemo() + nameSelected() + "save \"" + untouched + "\"\n");
    ASSERT_EQ(plain.status, 0) << plain.output;
    // Every object request after as many as that run made gets its connection closed without a
    // reply, as from a server that stopped.
    vorntest::Injection gone;
    gone.kind = vorntest::Injection::Kind::Raw;
    gone.path = "ObjectRetrievalWS";
    gone.count = 0;
    gone.skip = static_cast<int>(server.requests(gone.path));
    server.server->inject(gone);
    const ProgramOutcome run = play(logInAsDemo() + nameSelected() + "action 0xa7b1b\nsave \"" + updated + "\"\n");
    EXPECT_NE(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("error alert: The update from the VORN server failed"), std::string::npos) << run.output;
    EXPECT_EQ(ReadFile(updated), ReadFile(untouched));
}

// "GP" and "FS" exclude each other; what the toggles set is kept in the workspace.
TEST_F(ActionsFlow, ThePlacementOptionsLandInTheWorkspaceAndGroupingDisablesFreeSpace) {
    const ProgramOutcome run = play(logInAsDemo() + "action 0xa7b0d\naction 0xa7b0c\nmenu \"Main:VORN:Placement\"\n"
                                                    "action 0xa7b0d\n");
    EXPECT_NE(run.status, 0) << "the last step finds free space disabled";
    EXPECT_NE(run.output.find("Group Placed Items [checked]"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Place into Free Space [disabled]"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("the action 0xa7b0d is disabled"), std::string::npos) << run.output;
    const std::string settings = kept();
    EXPECT_NE(settings.find(" GP=\"1\""), std::string::npos) << settings;
    EXPECT_EQ(settings.find(" FS="), std::string::npos) << "off, the default left out: " << settings;
}

// The dump goes to the chosen file; relinking runs its script through the host's script engine
// into the logic plug-in's XML action, which reports what it relinked.
TEST_F(ActionsFlow, TheDumpGoesWhereTheChooserSaysAndRelinkingRunsTheLogicsAction) {
    const std::string dump = home + "/dump.xml";
    const ProgramOutcome run = play(logInAsDemo() + "front \"" + placed + "\"\nanswer chooser \"" + dump +
                                    "\"\naction 0xa7b5d\naction 0xa7b5f\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("question alert: Include the frame identifiers? (answer 1)"), std::string::npos);
    EXPECT_NE(ReadFile(dump).find("Hex bolt M8x40"), std::string::npos);
    EXPECT_NE(run.output.find("information alert: Relink images"), std::string::npos) << run.output;
}

}  // namespace
