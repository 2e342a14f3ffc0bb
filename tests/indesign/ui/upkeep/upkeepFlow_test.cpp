// Document upkeep end to end in the host program against the test server, logged in through the
// connect dialog: the layer version dialog 2200 switching a layer to another version, the unlock
// and remount dialog 4725 on a plan's document, the line styles dialog writing a document's styles
// and importing another document's, the object tree's asset options sizing a dragged image, and
// the dialogs' OK against a server answering 503. Pictures of each dialog for a person
// (VORN_KEEP_SNAPSHOTS=FOLDER keeps them).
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
        return productTemplate("product.vdoc", productFile::kNameReference, productFile::nameFrom("V-AP"));
    }
    // The document's stories as the host program lists them.
    std::string textOf(const std::string& document) { return play("", "text " + document).output; }
    // The document of plan "12", made by the host program.
    std::string planDocument() {
        const std::string plan = home + "/plan.vdoc";
        const ProgramOutcome made = play("", "plan PP-12 ctx-de Main --save " + plan, "VORN_DB_PASSWORD=demo",
                                         "--db-server " + url() + " --db-user demo");
        EXPECT_EQ(made.status, 0) << made.output;
        return plan;
    }
    // Logged in, the document in front, the dialog answered with the steps when the action opens it,
    // the document saved after.
    std::string dialogRun(const std::string& document, const std::string& dialog, const std::string& steps,
                          const std::string& action, const std::string& saved) const {
        return logInAsDemo() + "front \"" + document + "\"\non dialog " + dialog + "\n" + steps + "end\naction " + action +
               "\nsave \"" + saved + "\"\n";
    }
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
    const std::string plan = planDocument();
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

// The server answering 503 once dialog 2200 is open (every request after those of a run that
// cancels it): OK reports that the versions could not be changed, and the document saved after is
// the one saved after the cancel, byte for byte, without the English name.
TEST_F(UpkeepFlow, WithTheServerAnswering503TheLayerDialogsOKReportsAndChangesNothing) {
    const std::string document = nameFromHandTools(), cancelled = home + "/cancelled.vdoc", failed = home + "/failed.vdoc";
    const auto flow = [&](const std::string& button, const std::string& saved) {
        return dialogRun(document, "2200", "  choose 0xa7b34@0xa7b2c:0 \"Hand tools, English edition\"\n  " + button + "\n",
                         "0xa7b08", saved);
    };
    failAfter(flow("cancel", cancelled));
    const ProgramOutcome run = play(flow("ok", failed) + "expect alert 0xa7b00kinVORNUILVUApplyFailedKey\n");
    server.server->clearInjections();
    // The run ends failed, by the alerts it gave and the errors it logged, after its last step.
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_EQ(run.output.find("failed: expect alert"), std::string::npos) << run.output;
    ASSERT_TRUE(std::filesystem::exists(failed)) << run.output;
    EXPECT_EQ(ReadFile(failed), ReadFile(cancelled));
    EXPECT_EQ(textOf(failed).find(kEnglishName), std::string::npos);
}

// A remount against a server answering 503 once dialog 4725 is open: reported, and each item keeps
// the content it had; only the lock the remount takes off first is gone.
TEST_F(UpkeepFlow, WithTheServerAnswering503ARemountReportsAndEachItemKeepsItsContent) {
    const std::string plan = planDocument(), cancelled = home + "/cancelled.vdoc", failed = home + "/failed.vdoc";
    const auto flow = [&](const std::string& button, const std::string& saved) {
        return dialogRun(plan, "4725", "  select 0xa7be0 1\n  " + button + "\n", "0xa7b61", saved);
    };
    failAfter(flow("cancel", cancelled));
    const ProgramOutcome run = play(flow("ok", failed));
    server.server->clearInjections();
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("error alert: SOAP FAULT: HTTP 503"), std::string::npos) << run.output;
    ASSERT_TRUE(std::filesystem::exists(failed)) << run.output;
    EXPECT_EQ(textOf(failed), textOf(cancelled));
}

// Another document's line styles imported through the document chooser replace the map, its four
// numbers included; OK writes them into the front document.
TEST_F(UpkeepFlow, LineStylesImportedFromAnotherDocumentReplaceTheMap) {
    const std::string other = home + "/other.vdoc", document = nameFromHandTools(), saved = home + "/imported.vdoc";
    // The other document: the product template with the style "Double" and the numbers 1 to 4.
    const ProgramOutcome made = play(logInAsDemo() + "front \"" + nameFromHandTools() + "\"\n"
                                     "on dialog 4300\n  type 0xa7bf2 Double\n  choose 0xa7bf3 Blue\n  ok\nend\n"
                                     "on dialog 4200\n"
                                     "  press 0xa7be0\n"
                                     "  type 0xa7b32 1\n  type 0xa7b34 2\n  type 0xa7b33 3\n  type 0xa7b35 4.5\n"
                                     "  ok\n"
                                     "end\n"
                                     "action 0xa7b22\n"
                                     "save \"" + other + "\"\n");
    ASSERT_EQ(made.status, 0) << made.output;
    const ProgramOutcome run = play(logInAsDemo() + "front \"" + document + "\"\n"
                                    "answer chooser \"" + other + "\"\n"
                                    "on dialog 4200\n"
                                    "  expect 0xa7b35 0\n"
                                    "  press 0xa7b31\n"
                                    "  expect 0xa7b2d@0xa7b2b:0 Double\n"
                                    "  expect 0xa7b2e@0xa7b2b:0 Blue\n"
                                    "  expect 0xa7b32 1\n  expect 0xa7b34 2\n  expect 0xa7b33 3\n  expect 0xa7b35 4.5\n"
                                    "  ok\n"
                                    "end\n"
                                    "action 0xa7b22\n"
                                    "save \"" + saved + "\"\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string file = ReadFile(saved);
    for (const char* stored : {"NA=&amp;quot;Double&amp;quot;", "LI=&amp;quot;1&amp;quot;", "RI=&amp;quot;2&amp;quot;",
                               "AI=&amp;quot;3&amp;quot;", "BI=&amp;quot;4.5&amp;quot;"})
        EXPECT_NE(file.find(stored), std::string::npos) << stored;
}

// Entry 2 of the object tree's asset options (scale, code 5) with 50 typed: P-100's main image
// dragged onto page 1 is placed in a graphic frame at half its size, its record holding option 5
// and the value 50.
TEST_F(UpkeepFlow, TheAssetOptionsChosenSizeTheImageDraggedFromTheObjectTree) {
    const std::string document = home + "/empty.vdoc", saved = home + "/placed.vdoc";
    ASSERT_EQ(RunProgram("HOME=" + home + " " + VORNHOST_PROGRAM + " new " + document + " --pages 1").status, 0);
    // The session's version, and no question for it: the drop asks nothing.
    freshWorkspaceWith("V", "V-AP");
    keepSetting("PFV", "0");
    const ProgramOutcome run = play(logInAsDemo() + "show panel 0xa7b00\n"
                                    "expand 0xa7b01 0\nexpand 0xa7b01 2\nexpand 0xa7b01 3\nexpand 0xa7b01 4\n"  // P-100
                                    "choose 0xa7b19 \"Scale (%)\"\n"
                                    "type 0xa7b1c 50\n"
                                    "front \"" + document + "\"\n"
                                    "drag 0xa7b00 0xa7b01 19 to 1 100 150\n"  // its main image
                                    "save \"" + saved + "\"\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const ProgramOutcome info = RunProgram("HOME=" + home + " " + VORNHOST_PROGRAM + " info " + saved);
    ASSERT_EQ(info.status, 0) << info.output;
    // The picture (179 by 110 pixels) at 50 %, the frame's left snapped to the page's column.
    EXPECT_NE(info.output.find("class 0xf5a00 on layer \"Layer 1\" at 36 150 125.5 205\n"), std::string::npos) << info.output;
    const ProgramOutcome dump =
        RunProgram("HOME=" + home + " " + VORNHOST_PROGRAM + " doc " + saved + " dumpDocumentToString 0");
    EXPECT_NE(dump.output.find("AS=\"50\" ASO=\"5\""), std::string::npos) << dump.output;
}

// Other publications for the layers through the publication chooser 4320: the market edition
// (row 7) is refused with its alert and changes nothing; the one whose versions have other names
// (row 8) clears the layer's new version and its apply flag. A workspace for all layers is chosen
// once "all layers in" is ticked.
TEST_F(UpkeepFlow, AMarketPublicationIsRefusedAndRenamedVersionsClearTheLayersChoice) {
    const std::string document = nameFromHandTools();
    const ProgramOutcome run = play(logInAsDemo() + "front \"" + document + "\"\n"
                                    "on dialog 4320\n  select 0xa7bd1 7\n  ok\nend\n"
                                    "on dialog 4320\n  select 0xa7bd1 8\n  ok\nend\n"
                                    "on dialog 2200\n"
                                    "  choose 0xa7b34@0xa7b2c:0 \"Hand tools, English edition\"\n"
                                    "  press 0xa7b2b\n"
                                    "  expect 0xa7b2a \"Hand tools catalogue\"\n"
                                    "  expect 0xa7b36@0xa7b2c:0 on\n"
                                    "  press 0xa7b2b\n"
                                    "  expect 0xa7b2a \"Hand tools catalogue, new names\"\n"
                                    "  expect 0xa7b34@0xa7b2c:0 \"\"\n"
                                    "  expect 0xa7b36@0xa7b2c:0 off\n"
                                    "  expect 0xa7b2e off\n"
                                    "  tick 0xa7b2e on\n"
                                    "  choose 0xa7b2f Draft\n"
                                    "  expect 0xa7b2e on\n"
                                    "  cancel\n"
                                    "end\n"
                                    "action 0xa7b08\n"
                                    "expect alert 0xa7b00kVORNLVUMarketPubAssign\n");
    // The refusal's alert is the run's one failure.
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("failed: error alert: A market publication cannot give the layers their versions\n"
                              "result: failed (1 failed step)"),
              std::string::npos)
        << run.output;
}

// Unlocking end to end: every item of plan "12"'s document locked in the file; row 1 (P-100,
// its flag shown ticked) unlocked with OK loses the lock of its items, the other items keep theirs.
TEST_F(UpkeepFlow, UnlockingARowClearsTheLockOfItsItemsOnly) {
    const std::string locked = home + "/locked.vdoc", saved = home + "/unlocked.vdoc";
    const std::string lockFlag = "IL=\"1\" ";
    std::string text = ReadFile(planDocument());
    const std::string record = "<VORNPAGEDATA ";
    size_t records = 0;
    for (size_t at = text.find(record); at != std::string::npos; at = text.find(record, at + 1), ++records)
        text.insert(at + record.size(), lockFlag);
    std::ofstream(locked, std::ios::trunc) << text;
    const auto count = [&](const std::string& file) {
        const std::string content = ReadFile(file);
        size_t found = 0;
        for (size_t at = content.find(lockFlag); at != std::string::npos; at = content.find(lockFlag, at + 1)) ++found;
        return found;
    };
    ASSERT_GT(records, 0u);
    ASSERT_EQ(count(locked), records);
    const ProgramOutcome run = play(dialogRun(locked, "4725", "  expect 0xa7b2c@0xa7be0:1 on\n  select 0xa7be0 1\n  ok\n", "0xa7b60", saved));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_LT(count(saved), records);
    EXPECT_GT(count(saved), 0u);
}

}  // namespace
