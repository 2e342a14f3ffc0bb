// The variant dialogs and the version mapping dialog end to end: both plug-ins in the host program
// against the test server over https, logged in through the connect dialog, on documents of the
// variant plan "15" mounted by the logic plug-in. A name dropped onto the plan's page is placed on
// the layer of the one variant ticked in dialog 4800; dialog 4800 mounts an unmounted variant, dialog
// 4802 chooses a source and its sibling, dialog 4500 refuses OK until the rows map to different
// versions; each dialog is drawn for a person.
#include "../HttpsFlowTest.h"
#include "DocumentModel.h"
#include "HostApp.h"

#include <cairo.h>

#include <cstdlib>
#include <filesystem>

namespace {

// Each test plays a script of steps in the host program and judges the run by the text it printed
// and the files it left. Answers for a dialog, the block from "on dialog" to "end", stand before
// the step that opens it. Documents come from planDocument, itself a run of the program, so
// settings or server data that a run depends on must be in place before it starts.
class VariantsFlow : public HttpsFlowTest {
protected:
    void SetUp() override {
        HttpsFlowTest::SetUp();
        // Removing a file that does not exist only returns false, so a missing workspace is no
        // error here.
        std::filesystem::remove(workspace);
        // A failed login ends SetUp at this line, and googletest then skips the test body.
        ASSERT_EQ(play(logInAsDemo()).status, 0);
        keepSetting("PFV", "0");
        // Templates come from the server's mount rules, as the plan's variants want them.
        keepSetting("SD", "2");
    }
    // A document of two pages with plan "15" mounted for the versions, in order (as a script
    // mounts them); saved in the test's home.
    std::string planDocument(const std::string& name, const std::vector<std::string>& versions) {
        const std::string path = home + "/" + name, script = home + "/mount-" + name + ".jsx";
        {
            // The empty document is made by a host in this process. The inner scope shuts that
            // host down and destroys it before play starts the run that opens the saved file.
            HostApp app;
            EXPECT_TRUE(app.LoadPlugIn(LOGIC_PLUGIN));
            app.Startup();
            // EXPECT rather than ASSERT, because googletest's ASSERT macros return without a value
            // and do not compile in a function that returns a string.
            EXPECT_TRUE(DocumentModel::SaveAs(DocumentModel::NewDocument({.name = u"plan15", .pages = 2}), path));
            app.Shutdown();
        }
        std::ofstream out(script);
        out << "var doc = app.activeDocument;\n";
        // One mount call per version, in the order given: {"V-STD", "V-EXP"} writes two calls
        // between the activeDocument and save lines. All go to the same planned page, so the
        // documents differ only in their versions.
        for (const std::string& version : versions)
            out << "doc.mountPlannedPage('ctx-de', 'Main', 'PP-15', 'Planned Page', '" << version << "');\n";
        out << "doc.save();\n";
        // The stream is still in scope during the run below, so it is closed by hand to get the
        // whole script onto the disk first.
        out.close();
        // The script works on app.activeDocument, so "front" has to bring this document forward
        // before the script runs.
        const ProgramOutcome made = play(logInAsDemo() + "front \"" + path + "\"\n", "run " + script);
        EXPECT_EQ(made.status, 0) << made.output;
        // Finding each version's ID in the file read back shows that the mounts were saved, which
        // the exit status alone does not tell.
        const std::string saved = ReadFile(path);
        for (const std::string& version : versions)
            EXPECT_NE(saved.find(version), std::string::npos) << version << made.output;
        return path;
    }
    // Logged in, the document in front, the publication view open on plan "15".
    std::string onPlan15(const std::string& document) const {
        // The text ends in a newline so that a test can append its own steps. Rows are addressed
        // by number, so rows 0 and 1 must be opened, in this order, before row 7 is selected; a
        // further row above it in the server's data would shift that number.
        return logInAsDemo() + "front \"" + document + "\"\nshow panel 0xa7bdf\nexpand 0xa7b2a 0\nexpand 0xa7b2a 1\n"
                               "select 0xa7b2a 7\n";
    }
    // A picture a person can open: a PNG of some size.
    static void expectPicture(const std::string& png) {
        // For an unreadable file cairo returns a surface in an error state, not null, so the
        // status is checked before the width is read. The ASSERT leaves only this helper; the
        // calling test goes on.
        cairo_surface_t* picture = cairo_image_surface_create_from_png(png.c_str());
        ASSERT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS) << png;
        // 200 pixels is a floor that rules out an empty or stunted drawing, not the expected
        // width.
        EXPECT_GT(cairo_image_surface_get_width(picture), 200);
        cairo_surface_destroy(picture);
        // With the variable set to a folder, the picture is kept there under its own file name,
        // replacing the one from an earlier run. The folder must exist already, since copy_file
        // throws when it cannot write.
        if (const char* keep = std::getenv("VORN_KEEP_SNAPSHOTS"))
            std::filesystem::copy_file(png, std::string(keep) + "/" + std::filesystem::path(png).filename().string(),
                                       std::filesystem::copy_options::overwrite_existing);
    }
};

TEST_F(VariantsFlow, ANameDroppedOntoThePlansPageIsPlacedOnTheTickedVariantsLayer) {
    // Both variants are mounted so that the dialog has a real choice to offer. The result is saved
    // under a second name, which leaves the built document as it was.
    const std::string document = planDocument("both.vdoc", {"V-STD", "V-EXP"}), saved = home + "/dropped.vdoc";
    keepSetting("V", "V-R-en");  // the session's version: the drop asks for none
    const std::string html = home + "/variants-drop.html", png = home + "/variants-drop.png";
    // The expansions go from the top down, since opening a row moves those beneath it; row 8 of
    // the drag counts in the tree as opened here. A target such as 0xa7b2b@0xa7be0:0 reads as
    // widget, tree and row. The dialog's answers must be waiting before the drag, and the
    // snapshots come after the tick but before OK closes the dialog.
    const ProgramOutcome run = play(logInAsDemo() + "show panel 0xa7b00\n"
                                                    "expand 0xa7b01 0\nexpand 0xa7b01 2\nexpand 0xa7b01 3\n"
                                                    "expand 0xa7b01 4\n"  // P-100
                                                    "front \"" + document + "\"\n"
                                                    "on dialog 4800\n"
                                                    "  expand 0xa7be0 0\n"
                                                    "  rows 0xa7be0\n"
                                                    "  tick 0xa7b2b@0xa7be0:0 on\n"  // Standard
                                                    "  snapshot " + html + "\n"
                                                    "  snapshot " + png + "\n"
                                                    "  ok\n"
                                                    "end\n"
                                                    "drag 0xa7b00 0xa7b01 8 to 15 100 80\n"  // P-100's name, onto its frame
                                                    "ui-drag-request\n"
                                                    "expect dialog 4800 ok\n"
                                                    "save \"" + saved + "\"\n");
    ASSERT_EQ(run.status, 0) << run.output;
    // The position echoes the 100 80 given to the drag step.
    EXPECT_NE(run.output.find("accepted, at 100 80, result 0"), std::string::npos) << run.output;
    // Both variants are mounted and offered; Standard alone was ticked and is placed on its text layer.
    EXPECT_NE(run.output.find("tree 0xa7be0: 2 rows"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\"Standard (Default - Deutsch)\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\"Export (Deutsch)\""), std::string::npos) << run.output;
    // The layer's name is the variant's name with " - Text" added, so this ties the placement to
    // the ticked variant.
    EXPECT_NE(run.output.find("layer=\"Standard (Default - Deutsch) - Text\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("versionid=\"V-STD\""), std::string::npos) << run.output;
    // Export is mounted too, so only its missing tick keeps this attribute out of the output.
    EXPECT_EQ(run.output.find("versionid=\"V-EXP\""), std::string::npos) << run.output;
    EXPECT_NE(ReadFile(html).find("Tick the variants to place the dropped content on"), std::string::npos);
    expectPicture(png);
}


TEST_F(VariantsFlow, TheVariantDialogMountsAVariantTheDocumentLacks) {
    // Only V-STD is mounted, so the dialog should open with row 0 ticked and row 1, Export, still
    // free to tick.
    const std::string document = planDocument("standard.vdoc", {"V-STD"});
    const std::string html = home + "/variants-mount.html", png = home + "/variants-mount.png";
    const ProgramOutcome run = play(onPlan15(document) + "on dialog 4800\n"
                                                         "  expect 0xa7b2c \"Tick the variants\"\n"
                                                         "  expand 0xa7be0 0\n"
                                                         "  rows 0xa7be0\n"
                                                         "  expect 0xa7b2b@0xa7be0:0 on\n"  // mounted
                                                         "  tick 0xa7b2b@0xa7be0:1 on\n"
                                                         "  snapshot " + html + "\n"
                                                         "  snapshot " + png + "\n"
                                                         "  ok\n"
                                                         "end\n"
                                                         "ui-variants 0\n");
    ASSERT_EQ(run.status, 0) << run.output;
    // The text is pinned at both ends, by the label and the newline, so V-EXP must be the only one
    // named. V-STD is ticked as well but, being mounted already, is not reported as chosen.
    EXPECT_NE(run.output.find("variants chosen: V-EXP\n"), std::string::npos) << run.output;
    EXPECT_NE(ReadFile(html).find("Export (Deutsch)"), std::string::npos);
    expectPicture(png);
}

// Plan "15" gets a third variant on the test's server, "Swiss", a sibling of "Export".
TEST_F(VariantsFlow, TheSourceTargetDialogTakesTheChosenSourceAndItsSibling) {
    const std::string catalogue = server.folder + "/data/catalogue.xml";
    std::string data = ReadFile(catalogue);
    // The searched text has to match the catalogue down to its indentation. The replacement
    // repeats the Export element unchanged and puts Swiss after it.
    replace(data, "<variant name=\"Export\" versionObject=\"V-EXP\" context=\"ctx-de\" info=\"Export edition\">\n"
                  "                <layer>Text</layer>\n              </variant>",
            "<variant name=\"Export\" versionObject=\"V-EXP\" context=\"ctx-de\" info=\"Export edition\">\n"
            "                <layer>Text</layer>\n              </variant>\n"
            "              <variant name=\"Swiss\" versionObject=\"V-CH\" context=\"ctx-de\" info=\"Swiss edition\">\n"
            "                <layer>Text</layer>\n              </variant>");
    // The unnamed stream is destroyed at the end of this statement, so the file is complete before
    // the server restarts.
    std::ofstream(catalogue, std::ios::trunc) << data;
    // The restart stands before the test's first run, so that the document is built and the dialog
    // opened against the changed catalogue.
    ASSERT_TRUE(server.restart());
    // V-CH stays unmounted, which leaves Swiss as the sibling to tick.
    const std::string document = planDocument("both.vdoc", {"V-STD", "V-EXP"});
    const std::string html = home + "/variants-siblings.html", png = home + "/variants-siblings.png";
    // The rows are listed before and after the source changes. With Standard as source the tree
    // has one row, so row 2 exists only once Export is chosen; the tick must therefore follow the
    // choice.
    const ProgramOutcome run = play(onPlan15(document) + "on dialog 4802\n"
                                                         "  expect 0xa7b2e \"Standard (Default - Deutsch)\"\n"
                                                         "  rows 0xa7b2d\n"
                                                         "  choose 0xa7b2e \"Export (Deutsch)\"\n"
                                                         "  rows 0xa7b2d\n"
                                                         "  tick 0xa7b2b@0xa7b2d:2 on\n"  // Swiss
                                                         "  snapshot " + html + "\n"
                                                         "  snapshot " + png + "\n"
                                                         "  ok\n"
                                                         "end\n"
                                                         "ui-variants 5\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("tree 0xa7b2d: 1 rows"), std::string::npos) << "a default source: closed\n"
                                                                           << run.output;
    EXPECT_NE(run.output.find("tree 0xa7b2d: 3 rows"), std::string::npos) << "opened fully\n" << run.output;
    // Both lines are matched as one text: Swiss is the only target, and Export appears as the
    // source and not among the chosen variants.
    EXPECT_NE(run.output.find("variants chosen: V-CH\nsource variant: V-EXP\n"), std::string::npos) << run.output;
    EXPECT_NE(ReadFile(html).find("Swiss (Deutsch)"), std::string::npos);
    expectPicture(png);
}

TEST_F(VariantsFlow, TheVersionMappingDialogRefusesOKUntilTheRowsMapToDifferentVersions) {
    const std::string html = home + "/version-mapping.html", png = home + "/version-mapping.png";
    // The quotation marks are part of the strings, because each name goes into the script as one
    // argument despite its spaces.
    const std::string english = "\"Hand tools range, English edition\"", german = "\"Hand tools range, German edition\"";
    // Row 0 is V-EXP and row 1 is V-STD, although the command lists them the other way round. Row
    // 0 keeps English throughout, while row 1 goes from English to German, which makes the third
    // OK valid. The last command has no answers queued before it.
    const ProgramOutcome run = play(logInAsDemo() + "on dialog 4500\n"
                                                    "  rows 0xa7bf0\n"
                                                    "  ok\n"  // nothing mapped
                                                    "  choose 0xa7bf3@0xa7bf0:0 " + english + "\n"
                                                    "  choose 0xa7bf3@0xa7bf0:1 " + english + "\n"
                                                    "  ok\n"  // one version for both
                                                    "  choose 0xa7bf3@0xa7bf0:1 " + german + "\n"
                                                    "  snapshot " + html + "\n"
                                                    "  snapshot " + png + "\n"
                                                    "  ok\n"
                                                    "end\n"
                                                    "ui-version-mapping V-STD,V-EXP V-R,V-R-en\n"
                                                    "expect dialog 4500 ok\n"
                                                    "on dialog 4500\n"
                                                    "  cancel\n"
                                                    "end\n"
                                                    "ui-version-mapping V-STD,V-EXP V-R,V-R-en\n"
                                                    "ui-version-mapping V-STD V-R\n");
    // The two refusals are the run's only failure.
    EXPECT_EQ(run.status, 1) << run.output;
    // The leading newline matters: the closing summary repeats the alert after "failed: ", and
    // that copy must not be counted as a refusal.
    const std::string refusal = "\nerror alert: Choose a version of the plan for every version of the pages";
    // With no refusal at all, first is npos and first + 1 wraps to 0, so the second search runs
    // from the start and also finds nothing. The check below then fails as it should.
    const size_t first = run.output.find(refusal), second = run.output.find(refusal, first + 1);
    EXPECT_NE(second, std::string::npos) << "OK refused twice\n" << run.output;
    // A third alert would mean that OK was refused even with two different versions chosen.
    EXPECT_EQ(run.output.find(refusal, second + 1), std::string::npos) << run.output;
    // Both refusals fall within one dialog, and the summary counts them as one failed step.
    EXPECT_NE(run.output.find("failed: error alert: Choose a version of the plan for every version of the pages, a "
                              "different one for each\nresult: failed (1 failed step)"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("version mapping: confirmed\n  V-EXP -> V-R-en\n  V-STD -> V-R\n"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("version mapping: not confirmed\n"), std::string::npos) << run.output;
    // One version onto one: mapped without the dialog.
    EXPECT_NE(run.output.find("version mapping: confirmed\n  V-STD -> V-R\n"), std::string::npos) << run.output;
    EXPECT_NE(ReadFile(html).find("Hand tools range, German edition"), std::string::npos);
    expectPicture(png);
}

}  // namespace
