// End to end: both plug-ins in the host program against the test server over https, logged in
// through the connect dialog. A document comes to the front and its layers' versions are checked
// as the setting "ASVU" says, the layer version dialog opening when a layer differs; a table update
// that must ask the user asks in the alert dialog, and the button pressed is the logic's answer.
#include "HttpsFlowTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class LayerVersionsFlow : public HttpsFlowTest {
protected:
    // The product template with its layer "Text" named "Text DE" and the product's name on it
    // placed from version V-2024 in the workspace given.
    std::string documentOnTextDE(const std::string& workspaceID) {
        const std::string path = productTemplate("product-" + workspaceID + ".vdoc", productFile::kNameReference,
                                                 productFile::nameFrom("V-2024", workspaceID, "ctx-de"));
        std::string text = ReadFile(path);
        replace(text, "name=\"Text\" visible", "name=\"Text DE\" visible");
        std::ofstream(path, std::ios::trunc) << text;
        return path;
    }
    // How often a run opened the layer version dialog.
    static int dialogOpenings(const std::string& output) {
        int count = 0;
        for (size_t at = output.find("dialog 2200 opened"); at != std::string::npos;
             at = output.find("dialog 2200 opened", at + 1))
            ++count;
        return count;
    }
};

// "V-2024" is of the workspace "ws-main"; "V-2024-dealer" is of "ws-draft". The dialog, when it
// opens, is cancelled.
TEST_F(LayerVersionsFlow, TheDialogOpensOnlyWithTheSettingOnAndALayerNotAsItsVersionSays) {
    struct Case {
        const char* what;
        const char* checkVersions;  // the setting "ASVU"
        const char* workspaceID;    // of the content on "Text DE"
        int openings;
    };
    const Case cases[] = {
        {"on, the dealer version's workspace chosen", "1", "ws-draft", 1},
        {"off", "0", "ws-draft", 0},
        {"on, the layer as its version says", "1", "ws-main", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshWorkspaceWith("ASVU", c.checkVersions);
        const std::string answer = c.openings ? "on dialog 2200\n  expect 0xa7b30@0xa7b2c:0 \"Text DE\"\n  cancel\nend\n" : "";
        const ProgramOutcome run = play(logInAsDemo() + answer + "front \"" + documentOnTextDE(c.workspaceID) + "\"\n");
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(dialogOpenings(run.output), c.openings) << run.output;
    }
}

// The facts table of the bolt placed in the product template's description, then a row more on
// the server: another structure. With the setting "skip unless asked", the second button of the
// question rebuilds the table; the question has the table's frame selected.
TEST_F(LayerVersionsFlow, AChangedTableIsAskedAboutInTheAlertDialogAndTheSecondButtonRebuildsIt) {
    const std::string document = productTemplate(
        "table.vdoc", "&lt;VORNREF A=&quot;description&quot; />",
        "&lt;VORNTABLE TT=&quot;facts&quot; C=&quot;ctx-en&quot; O=&quot;P-100&quot; OT=&quot;Product&quot; "
        "W=&quot;ws-main&quot; />");
    const std::string placed = home + "/placed.vdoc", updated = home + "/updated.vdoc", alert = home + "/alert";
    freshWorkspaceWith("TMM", "3");
    const ProgramOutcome placing = play(logInAsDemo(), "doc " + document + " update --save " + placed);
    ASSERT_EQ(placing.status, 0) << placing.output;
    const std::string weight = "17.6 g";
    ASSERT_EQ(ReadFile(placed).find(weight), std::string::npos);

    std::string catalogue = ReadFile(server.folder + "/data/catalogue.xml");
    replace(catalogue, "end=\"5\"/></cell></row>\n            </table>",
            "end=\"5\"/></cell></row>\n"
            "              <row><cell>17.6 g<reference attribute=\"weight\" object=\"P-100\" start=\"0\" "
            "end=\"6\"/></cell></row>\n            </table>");
    std::ofstream(server.folder + "/data/catalogue.xml", std::ios::trunc) << catalogue;
    ASSERT_TRUE(server.restart());

    const ProgramOutcome run = play(logInAsDemo() + "on dialog 2350\n"
                                                    "  snapshot " + alert + ".html\n"
                                                    "  snapshot " + alert + ".png\n"
                                                    "  press 0xa7b2a\n"
                                                    "end\n"
                                                    "job\n"
                                                    "ui-suite\n",
                                    "doc " + placed + " update compare-tables --save " + updated);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("user: dialog 2350 opened"), std::string::npos) << run.output;
    // The question selected the table in its frame (item 21, the description's) with the text tool.
    EXPECT_NE(run.output.find("text selection yes, in frame yes"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("target item 21,"), std::string::npos) << run.output;
    EXPECT_NE(ReadFile(updated).find(weight), std::string::npos) << "answer 2 rebuilds the table from the server";
    EXPECT_NE(ReadFile(alert + ".html").find("structure differs"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(alert + ".png"));
    if (const char* keep = std::getenv("VORN_KEEP_SNAPSHOTS"))
        std::filesystem::copy_file(alert + ".png", keep, std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
