// Document upkeep end to end in the host program against the test server, logged in through the
// connect dialog: the layer version dialog 2200 switching a layer to another version, the unlock
// and remount dialog 4725 on a plan's document, and the line styles dialog writing a document's
// styles. Pictures of each dialog for a person (VORN_KEEP_SNAPSHOTS=FOLDER keeps them).
#include "../HttpsFlowTest.h"

#include <cairo.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

constexpr char kGermanName[] = "Sechskantschraube M8x40";
constexpr char kEnglishName[] = "Hex bolt M8x40";

class UpkeepFlow : public HttpsFlowTest {
protected:
    // The product template with P-100's name on its layer "Text" placed from V-AP (German).
    std::string nameFromHandTools() {
        return productTemplate("product.vdoc", "&lt;VORNREF A=&quot;name&quot; />",
                               "&lt;VORNREF A=&quot;name&quot; O=&quot;P-100&quot; OT=&quot;Product&quot; "
                               "W=&quot;ws-main&quot; VO=&quot;V-AP&quot; />");
    }
    // The document's stories as the host program lists them.
    std::string textOf(const std::string& document) { return play("", "text " + document).output; }
    // Checks a picture a snapshot wrote and keeps it where VORN_KEEP_SNAPSHOTS says.
    void expectPicture(const std::string& png) {
        cairo_surface_t* picture = cairo_image_surface_create_from_png(png.c_str());
        ASSERT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS) << png;
        EXPECT_GT(cairo_image_surface_get_width(picture), 300);
        cairo_surface_destroy(picture);
        if (const char* keep = std::getenv("VORN_KEEP_SNAPSHOTS"))
            std::filesystem::copy_file(png, std::string(keep) + "/" + std::filesystem::path(png).filename().string(),
                                       std::filesystem::copy_options::overwrite_existing);
    }
};

// The layer versions action opens dialog 2200 on the front document: its row of "Text" shows V-AP;
// choosing the English edition marks it; OK places the name in English.
TEST_F(UpkeepFlow, ChoosingTheEnglishEditionOfTheLayerPlacesTheEnglishName) {
    const std::string document = nameFromHandTools(), saved = home + "/english.vdoc";
    const std::string html = home + "/layerVersions.html", png = home + "/layerVersions.png";
    const ProgramOutcome run = play(logInAsDemo() + "front \"" + document + "\"\n"
                                    "on dialog 2200\n"
                                    "  rows 0xa7b2c\n"
                                    "  expect 0xa7b30@0xa7b2c:0 Text\n"
                                    "  expect 0xa7b31@0xa7b2c:0 \"Hand tools, German edition\"\n"
                                    "  choose 0xa7b34@0xa7b2c:0 \"Hand tools, English edition\"\n"
                                    "  expect 0xa7b36@0xa7b2c:0 on\n"
                                    "  snapshot " + html + "\n"
                                    "  snapshot " + png + "\n"
                                    "  ok\n"
                                    "end\n"
                                    "action 0xa7b08\n"
                                    "expect dialog 2200 ok\n"
                                    "save \"" + saved + "\"\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string text = textOf(saved);
    EXPECT_NE(text.find(kEnglishName), std::string::npos) << text;
    EXPECT_EQ(text.find(kGermanName), std::string::npos) << text;
    const std::string page = ReadFile(html);
    for (const char* shown : {"Hand tools catalogue", "Hand tools, English edition", "Text"})
        EXPECT_NE(page.find(shown), std::string::npos) << shown;
    expectPicture(png);
}

// The unlock and remount dialog on plan "12"'s document, the first row chosen: unlocking asks the
// server nothing, remounting fetches the item's plan again.
TEST_F(UpkeepFlow, TheUnlockDialogUnlocksTheChosenItemAndRemountFetchesItAgain) {
    const std::string plan = home + "/plan.vdoc";
    const ProgramOutcome made = play("", "plan PP-12 ctx-de Main --save " + plan, "VORN_DB_PASSWORD=demo",
                                     "--db-server " + url() + " --db-user demo");
    ASSERT_EQ(made.status, 0) << made.output;
    const std::string html = home + "/mountedItems.html", png = home + "/mountedItems.png";
    struct Case {
        const char* what;
        const char* action;
        bool fetched;
    };
    const Case cases[] = {{"unlock", "0xa7b60", false}, {"remount", "0xa7b61", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string saved = home + "/" + c.what + ".vdoc";
        server.server->clearJournal();
        const ProgramOutcome run = play(logInAsDemo() + "front \"" + plan + "\"\n"
                                        "on dialog 4725\n"
                                        "  rows 0xa7be0\n"
                                        "  select 0xa7be0 0\n"
                                        "  snapshot " + html + "\n"
                                        "  snapshot " + png + "\n"
                                        "  ok\n"
                                        "end\n"
                                        "action " + c.action + "\n"
                                        "expect dialog 4725 ok\n"
                                        "save \"" + saved + "\"\n");
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_TRUE(std::filesystem::exists(saved));
        bool planFetched = false;
        for (const auto& entry : server.server->journal())
            planFetched = planFetched || entry.body.find("PP-12") != std::string::npos;
        EXPECT_EQ(planFetched, c.fetched);
    }
    EXPECT_NE(ReadFile(html).find("Template"), std::string::npos);
    expectPicture(png);
}

// The line styles dialog on the product template: "Thin" added in dialog 4300 with its tints at
// 100, its colour edited in place; OK writes the style into the document's data.
TEST_F(UpkeepFlow, ALineStyleAddedAndEditedIsWrittenIntoTheDocument) {
    const std::string document = nameFromHandTools(), saved = home + "/styles.vdoc";
    const std::string html = home + "/lineStyles.html", png = home + "/lineStyles.png";
    const ProgramOutcome run = play(logInAsDemo() + "front \"" + document + "\"\n"
                                    "on dialog 4300\n"
                                    "  expect 0xa7b3a 100\n"
                                    "  expect 0xa7b3e 100\n"
                                    "  type 0xa7bf2 Thin\n"
                                    "  choose 0xa7bf3 Black\n"
                                    "  ok\n"
                                    "end\n"
                                    "on dialog 4200\n"
                                    "  press 0xa7be0\n"
                                    "  expect 0xa7b2d@0xa7b2b:0 Thin\n"
                                    "  choose 0xa7b2e@0xa7b2b:0 Red\n"
                                    "  type 0xa7b2f@0xa7b2b:0 0.5\n"
                                    "  snapshot " + html + "\n"
                                    "  snapshot " + png + "\n"
                                    "  ok\n"
                                    "end\n"
                                    "action 0xa7b22\n"
                                    "expect dialog 4200 ok\n"
                                    "save \"" + saved + "\"\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string file = ReadFile(saved);
    for (const char* stored : {"NA=&amp;quot;Thin&amp;quot;", "COL=&amp;quot;Red&amp;quot;"})
        EXPECT_NE(file.find(stored), std::string::npos) << stored;
    EXPECT_NE(ReadFile(html).find("Thin"), std::string::npos);
    expectPicture(png);
}

}  // namespace
