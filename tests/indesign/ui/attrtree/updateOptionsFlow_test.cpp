// End to end: both plug-ins in the host program against the test server over https, logged in
// through the connect dialog, on the product template with P-100's name, description and price
// placed, after the server changed the description and the price: the update action's options
// dialog with only the description ticked updates the description and not the price (the dialog
// drawn for a person), and the forced update box alone updates nothing.
#include "../HttpsFlowTest.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

class UpdateOptionsFlow : public HttpsFlowTest {
protected:
    void SetUp() override {
        HttpsFlowTest::SetUp();
        std::string text = ReadFile(std::string(VORN_TESTSERVER_DATA) + "/templates/product.vdoc");
        const std::string ofP100 = " O=&quot;P-100&quot; OT=&quot;Product&quot; C=&quot;ctx-en&quot; W=&quot;ws-main&quot; />";
        replace(text, "A=&quot;description&quot; />", "A=&quot;description&quot;" + ofP100);
        replace(text, "A=&quot;price&quot; PN=&quot;1&quot; />", "A=&quot;price&quot; PN=&quot;1&quot;" + ofP100);
        const std::string document = home + "/product.vdoc";
        std::ofstream(document) << text;
        placed = home + "/placed.vdoc";
        const ProgramOutcome placing = play(logInAsDemo(), "doc " + document + " update --save " + placed);
        ASSERT_EQ(placing.status, 0) << placing.output;
        ASSERT_NE(ReadFile(placed).find("Zinc-plated steel"), std::string::npos);
        ASSERT_NE(ReadFile(placed).find("0.35"), std::string::npos);
        // The server's description and price change.
        std::string catalogue = ReadFile(server.folder + "/data/catalogue.xml");
        replace(catalogue, "Zinc-plated steel, ", "Hot-dip galvanised steel, ");
        replace(catalogue, "<term number=\"1\" value=\"0.35\"/>", "<term number=\"1\" value=\"0.41\"/>");
        std::ofstream(server.folder + "/data/catalogue.xml", std::ios::trunc) << catalogue;
        ASSERT_TRUE(server.restart());
    }
    // Updates the placed document through the options dialog answered with the steps; saved.
    std::string update(const std::string& answers) {
        const std::string updated = home + "/updated.vdoc";
        const ProgramOutcome run = play(logInAsDemo() + "front \"" + placed + "\"\non dialog 2140\n" + answers +
                                        "end\naction 0xa7b07\nsave \"" + updated + "\"\n");
        EXPECT_EQ(run.status, 0) << run.output;
        return ReadFile(updated);
    }
    std::string placed;
};

TEST_F(UpdateOptionsFlow, OnlyTheTickedDescriptionIsUpdated) {
    const std::string picture = home + "/options.png", page = home + "/options.html";
    // Rows: 0 Attributes, 1 Media, 2 Product data; opened: 3 Technical data, 4 Description.
    const std::string text = update("  expand 0xa7b2a 0\n"
                                    "  expand 0xa7b2a 2\n"
                                    "  tick 0xa7b4d@0xa7b2a:4 on\n"
                                    "  expect 0xa7b2e mixed\n"
                                    "  snapshot " + page + "\n"
                                    "  snapshot " + picture + "\n"
                                    "  ok\n");
    EXPECT_NE(text.find("Hot-dip galvanised steel"), std::string::npos);
    EXPECT_EQ(text.find("Zinc-plated steel"), std::string::npos);
    EXPECT_NE(text.find("0.35"), std::string::npos);
    EXPECT_EQ(text.find("0.41"), std::string::npos);
    const std::string html = ReadFile(page);
    EXPECT_NE(html.find("Description"), std::string::npos) << html;
    EXPECT_NE(html.find("1 / "), std::string::npos) << html;
    if (const char* keep = std::getenv("VORN_KEEP_SNAPSHOTS"))
        std::filesystem::copy_file(picture, std::string(keep) + "/updateOptions.png",
                                   std::filesystem::copy_options::overwrite_existing);
}

TEST_F(UpdateOptionsFlow, TheForcedUpdateBoxAloneUpdatesNothing) {
    const std::string text = update("  tick 0xa7be0 on\n  ok\n");
    EXPECT_NE(text.find("Zinc-plated steel"), std::string::npos);
    EXPECT_EQ(text.find("Hot-dip galvanised steel"), std::string::npos);
    EXPECT_NE(text.find("0.35"), std::string::npos);
}

}  // namespace
