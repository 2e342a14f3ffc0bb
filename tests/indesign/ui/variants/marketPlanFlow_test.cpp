// End to end: the market plan "15" through the publication view's actions in the host program
// against the test server over https, logged in through the connect dialog, on a copy of the
// publication template: two variants ticked in dialog 4800 are mounted (and make a new document),
// the second's copied content removed and copied again, a sibling's common content copied and
// removed through dialog 4802, another variant mounted while the plan is unchanged and refused
// with its alert once the server's plan changed, and a drop placed on the ticked variant's layer.
#include "../HttpsFlowTest.h"

#include <cairo.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

const char kPopupMenu[] = "0xa7b00kinVORNUIPublicationViewPopupMenuNameKey";
const std::string kStandardText = "Standard (Default - Deutsch) - Text";
const std::string kExportText = "Export (Deutsch) - Text";
const std::string kExportPrefix = "Export (Deutsch) - ";

// One frame of plan "15" in a document: its layer, cell and mounted version.
struct PlanFrame {
    std::string layer, cell, version;
    bool operator<(const PlanFrame& other) const {
        return std::tie(layer, cell, version) < std::tie(other.layer, other.cell, other.version);
    }
    bool operator==(const PlanFrame& other) const = default;
};

// The value of the attribute in a line of the document dump; empty without it.
std::string attributeOf(const std::string& line, const std::string& name) {
    const std::string key = " " + name + "=\"";
    const size_t at = line.find(key);
    if (at == std::string::npos) return {};
    const size_t start = at + key.size();
    return line.substr(start, line.find('"', start) - start);
}

class MarketPlanFlow : public HttpsFlowTest {
protected:
    void SetUp() override {
        HttpsFlowTest::SetUp();
        // No version question at a drop; templates from the server's mount rules, as the plan's
        // variants want them.
        freshWorkspaceWith("PFV", "0");
        keepSetting("SD", "2");
    }
    // A copy of the test server's publication template (its own layers "Text" and "Prices").
    std::string document(const std::string& name) const {
        const std::string path = home + "/" + name;
        std::filesystem::copy_file(std::string(VORN_TESTSERVER_DATA) + "/templates/publication.vdoc", path,
                                   std::filesystem::copy_options::overwrite_existing);
        return path;
    }
    // Logged in, the document in front, the publication view open on plan "15".
    std::string onPlan15(const std::string& file) const {
        return logInAsDemo() + "front \"" + file + "\"\nshow panel 0xa7bdf\nexpand 0xa7b2a 0\nexpand 0xa7b2a 1\n"
                               "select 0xa7b2a 7\n";
    }
    // The answer of dialog 4800 that ticks the rows (0 Standard, 1 Export), drawn into the files
    // named (HTML and PNG) when given.
    static std::string tickVariants(const std::vector<int>& rows, const std::string& snapshot = "") {
        std::string block = "on dialog 4800\n  expand 0xa7be0 0\n";
        for (int row : rows) block += "  tick 0xa7b2b@0xa7be0:" + std::to_string(row) + " on\n";
        if (!snapshot.empty()) block += "  snapshot " + snapshot + ".html\n  snapshot " + snapshot + ".png\n";
        return block + "  ok\nend\n";
    }
    // The answer of dialog 4802 that takes Export as the source and ticks its sibling Swiss (row 2
    // of the tree opened fully), drawn into the files named (HTML and PNG).
    static std::string tickExportsSibling(const std::string& snapshot) {
        return "on dialog 4802\n  choose 0xa7b2e \"Export (Deutsch)\"\n  tick 0xa7b2b@0xa7b2d:2 on\n  snapshot " +
               snapshot + ".html\n  snapshot " + snapshot + ".png\n  ok\nend\n";
    }
    // Plan "15" mounted through the view with both variants ticked, saved as the file named.
    std::string mountBoth(const std::string& name) {
        const std::string saved = home + "/" + name;
        const ProgramOutcome run =
            play(onPlan15(document("front-" + name)) + tickVariants({0, 1}) + "action 0xa7b26\nsave \"" + saved + "\"\n");
        EXPECT_EQ(run.status, 0) << run.output;
        return saved;
    }
    // The frames placed from plan "15" as the logic plug-in's document dump lists them.
    std::multiset<PlanFrame> planFrames(const std::string& file) const {
        const ProgramOutcome dump = RunProgram("HOME=" + home + " " + VORNHOST_PROGRAM + " --plugins " + PLUGINS_DIR +
                                               " doc \"" + file + "\" dumpDocumentToString 0");
        EXPECT_EQ(dump.status, 0) << dump.output;
        std::multiset<PlanFrame> frames;
        PlanFrame frame;
        std::string plan;
        std::istringstream lines(dump.output);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("<PAGEITEM ", 0) == 0) frame = {}, plan.clear();
            if (line.rfind("<LOCATION ", 0) == 0) frame.layer = attributeOf(line, "LAYER");
            if (line.rfind("<VORNPAGEDATA ", 0) == 0) frame.version = attributeOf(line, "MO");
            if (line.rfind("<VORNPLACE ", 0) == 0) frame.cell = attributeOf(line, "CID"), plan = attributeOf(line, "PL");
            if (line == "</PAGEITEM>" && plan == "PP-15" && !frame.cell.empty()) frames.insert(frame);
        }
        return frames;
    }
    // The cells of the frames on the layer.
    static std::multiset<std::string> cellsOn(const std::multiset<PlanFrame>& frames, const std::string& layer) {
        std::multiset<std::string> cells;
        for (const PlanFrame& frame : frames)
            if (frame.layer == layer) cells.insert(frame.cell);
        return cells;
    }
    // A picture a person can open, kept in VORN_KEEP_SNAPSHOTS when that names a folder.
    static void expectOpenablePicture(const std::string& png) {
        cairo_surface_t* picture = cairo_image_surface_create_from_png(png.c_str());
        EXPECT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS) << png;
        EXPECT_GT(cairo_image_surface_get_height(picture), 200) << png;
        cairo_surface_destroy(picture);
        if (const char* keep = std::getenv("VORN_KEEP_SNAPSHOTS"))
            for (const char* kind : {".png", ".html"}) {
                const std::filesystem::path file = std::filesystem::path(png).replace_extension(kind);
                std::filesystem::copy_file(file, std::filesystem::path(keep) / file.filename(),
                                           std::filesystem::copy_options::overwrite_existing);
            }
    }
};

// Standard and Export ticked: each gets its own layers, Export a copy of each common frame beside
// its own cell C-15-2. Removing Export's copied content leaves its own cell; copying the content
// again gives the document of the mount back, frame for frame.
TEST_F(MarketPlanFlow, TwoTickedVariantsAreMountedAndTheCopiedContentRemovedAndCopiedAgain) {
    const std::string file = document("front.vdoc"), mounted = home + "/mounted.vdoc",
                      removed = home + "/removed.vdoc", copied = home + "/copied.vdoc";
    const std::string mounting = home + "/variants-mount-two", removing = home + "/variants-remove",
                      copying = home + "/variants-copy";
    const ProgramOutcome run = play(onPlan15(file) + tickVariants({0, 1}, mounting) + "action 0xa7b26\nsave \"" +
                                    mounted + "\"\nmenu " + kPopupMenu + "\n" + tickVariants({1}, removing) +
                                    "action 0xa7b63\nsave \"" + removed + "\"\n" + tickVariants({1}, copying) +
                                    "action 0xa7b65\nsave \"" + copied + "\"\n");
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* item : {"Mount planned page [disabled]", "Remove copied variant content [enabled]",
                             "Copy variant content [enabled]", "Mount another variant [enabled]"})
        EXPECT_NE(run.output.find(item), std::string::npos) << item << "\n" << run.output;

    const std::multiset<PlanFrame> both = planFrames(mounted);
    const std::multiset<std::string> standardCells = cellsOn(both, kStandardText), exportCells = cellsOn(both, kExportText);
    ASSERT_FALSE(standardCells.empty());
    EXPECT_EQ(standardCells.count("C-15-2"), 0u) << "Export's own cell";
    std::multiset<std::string> copiedCells = exportCells;
    const size_t own = copiedCells.erase("C-15-2");
    EXPECT_GT(own, 0u);
    EXPECT_EQ(copiedCells, standardCells) << "a copy of each of Standard's text frames";
    for (const PlanFrame& frame : both)
        if (frame.layer.rfind(kExportPrefix, 0) == 0) {
            EXPECT_EQ(frame.version, "V-EXP") << frame.layer;
        }

    std::multiset<PlanFrame> expected;
    for (const PlanFrame& frame : both)
        if (frame.layer.rfind(kExportPrefix, 0) != 0 || frame.cell == "C-15-2") expected.insert(frame);
    EXPECT_EQ(planFrames(removed), expected) << "Standard's frames and Export's own";
    EXPECT_EQ(planFrames(copied), both);

    // Each dialog as a person sees it, with the task in its title.
    EXPECT_NE(ReadFile(mounting + ".html").find("Export (Deutsch)"), std::string::npos);
    EXPECT_NE(ReadFile(removing + ".html").find("<title>Remove Copied Variant Content</title>"), std::string::npos);
    EXPECT_NE(ReadFile(copying + ".html").find("<title>Copy Variant Content</title>"), std::string::npos);
    for (const std::string& picture : {mounting, removing, copying}) expectOpenablePicture(picture + ".png");
}

// A document from plan "15" with both variants ticked: the first makes the new document, the second
// is mounted into it, not into the document the action came from.
TEST_F(MarketPlanFlow, ADocumentFromThePlanHoldsBothTickedVariants) {
    const std::string file = document("front.vdoc"), created = home + "/created.vdoc", folder = home + "/documents";
    std::filesystem::create_directories(folder);
    const ProgramOutcome run = play(onPlan15(file) + tickVariants({0, 1}) + "action 0xa7b4c\nsave \"" + created + "\"\n",
                                    "plugins", "", "--documents " + folder);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::multiset<PlanFrame> made = planFrames(created);
    EXPECT_FALSE(cellsOn(made, kStandardText).empty());
    EXPECT_GT(cellsOn(made, kExportText).count("C-15-2"), 0u);
    EXPECT_TRUE(planFrames(file).empty()) << "the front document stays as it was";
}

// The test server's plan "15" gains "Swiss", a sibling of Export, which the document lacks. Export's
// content common to its siblings (the cell C-15-1, which filters no version) is copied onto Swiss's
// own layers through dialog 4802, and removed again through the same dialog.
TEST_F(MarketPlanFlow, ContentCopiedFromASiblingIsRemovedAgainThroughTheSourceTargetDialog) {
    const std::string catalogue = server.folder + "/data/catalogue.xml", versions = server.folder + "/data/VersionWS.xml";
    std::string data = ReadFile(catalogue);
    const std::string exportVariant = "<variant name=\"Export\" versionObject=\"V-EXP\" context=\"ctx-de\" "
                                      "info=\"Export edition\">\n                <layer>Text</layer>\n              </variant>";
    replace(data, exportVariant,
            exportVariant + "\n              <variant name=\"Swiss\" versionObject=\"V-CH\" context=\"ctx-de\" "
                            "info=\"Swiss edition\">\n                <layer>Text</layer>\n              </variant>");
    std::ofstream(catalogue, std::ios::binary | std::ios::trunc) << data;
    std::string known = ReadFile(versions);
    const std::string exportVersion = "<version id=\"V-EXP\" context=\"ctx-de\" workspace=\"ws-main\"/>";
    replace(known, exportVersion, exportVersion + "\n  <version id=\"V-CH\" context=\"ctx-de\" workspace=\"ws-main\"/>");
    std::ofstream(versions, std::ios::binary | std::ios::trunc) << known;
    ASSERT_TRUE(server.restart());

    const std::string file = document("front.vdoc"), mounted = home + "/mounted.vdoc", copied = home + "/copied.vdoc",
                      removed = home + "/removed.vdoc";
    const std::string copying = home + "/variants-sibling-copy", removing = home + "/variants-sibling-remove";
    const ProgramOutcome run = play(onPlan15(file) + tickVariants({0, 1}) + "action 0xa7b26\nsave \"" + mounted +
                                    "\"\nmenu " + kPopupMenu + "\n" + tickExportsSibling(copying) +
                                    "action 0xa7b66\nsave \"" + copied + "\"\n" + tickExportsSibling(removing) +
                                    "action 0xa7b64\nsave \"" + removed + "\"\n");
    ASSERT_EQ(run.status, 0) << run.output;

    const std::multiset<PlanFrame> both = planFrames(mounted), withSwiss = planFrames(copied);
    std::multiset<std::string> common = cellsOn(both, kExportText);
    std::erase_if(common, [](const std::string& cell) { return cell != "C-15-1"; });
    ASSERT_FALSE(common.empty());
    EXPECT_EQ(cellsOn(withSwiss, "Swiss (Deutsch) - Text"), common);
    std::multiset<PlanFrame> others;
    for (const PlanFrame& frame : withSwiss) {
        if (frame.layer.rfind("Swiss (Deutsch) - ", 0) != 0) {
            others.insert(frame);
        } else {
            EXPECT_EQ(frame.version, "V-CH") << frame.layer;
        }
    }
    EXPECT_EQ(others, both) << "the mounted variants as they were";
    EXPECT_EQ(planFrames(removed), both);

    EXPECT_NE(ReadFile(copying + ".html").find("<title>Copy Content to Sibling Variants</title>"), std::string::npos);
    EXPECT_NE(ReadFile(removing + ".html").find("<title>Remove Content Shared with Sibling Variants</title>"),
              std::string::npos);
    for (const std::string& picture : {copying, removing}) expectOpenablePicture(picture + ".png");
}

// Standard mounted alone: "mount another variant" offers Export while the server's plan is as it
// was. Once the plan's cell C-15-3 mounts another product, it alerts and mounts nothing.
TEST_F(MarketPlanFlow, MountAnotherVariantMountsWhileThePlanIsUnchangedAndAlertsOnceItChanged) {
    const std::string file = document("front.vdoc"), standard = home + "/standard.vdoc",
                      another = home + "/another.vdoc";
    ProgramOutcome run = play(onPlan15(file) + tickVariants({0}) + "action 0xa7b26\nsave \"" + standard +
                              "\"\nmenu " + kPopupMenu + "\non dialog 4800\n  expand 0xa7be0 0\n"
                              "  expect 0xa7b2b@0xa7be0:0 on\n"  // mounted
                              "  tick 0xa7b2b@0xa7be0:1 on\n  ok\nend\naction 0xa7b62\nsave \"" + another + "\"\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(cellsOn(planFrames(standard), kExportText).empty());
    EXPECT_GT(cellsOn(planFrames(another), kExportText).count("C-15-2"), 0u) << "Export mounted";

    const std::string catalogue = server.folder + "/data/catalogue.xml";
    std::string data = ReadFile(catalogue);
    replace(data, "<mount object=\"P-300\" template=\"TPL-product\" isTemplate=\"true\">\n                  <filterVersion id=\"V-STD\"/>",
            "<mount object=\"P-400\" template=\"TPL-product\" isTemplate=\"true\">\n                  <filterVersion id=\"V-STD\"/>");
    std::ofstream(catalogue, std::ios::binary | std::ios::trunc) << data;
    ASSERT_TRUE(server.restart());
    const std::string before = home + "/before.vdoc", after = home + "/after.vdoc";
    run = play(onPlan15(standard) + "save \"" + before + "\"\nmenu " + kPopupMenu +
               "\naction 0xa7b62\nexpect alert 0xa7b00kinVORNUIPlanChangeSinceMountKey\nsave \"" + after + "\"\n");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("failed: error alert: The page plan changed since it was mounted: remount the planned "
                              "page first\nresult: failed (1 failed step)"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("dialog 4800 opened"), std::string::npos) << "no variant offered\n" << run.output;
    EXPECT_EQ(ReadFile(after), ReadFile(before));
}

// A name dropped onto the page of plan "15" with only Export ticked (dialog 4800 in the drop's
// mode) is placed on Export's own text layer, not on the template's layer "Text" the document has too.
TEST_F(MarketPlanFlow, ADropWithOnlyTheSecondVariantTickedIsPlacedOnItsOwnLayer) {
    const std::string mounted = mountBoth("both.vdoc"), dropped = home + "/dropped.vdoc";
    keepSetting("V", "V-R-en");  // the session's version: the drop asks for none
    const ProgramOutcome run = play(logInAsDemo() + "show panel 0xa7b00\n"
                                                    "expand 0xa7b01 0\nexpand 0xa7b01 2\nexpand 0xa7b01 3\n"
                                                    "expand 0xa7b01 4\n"  // P-100
                                                    "front \"" + mounted + "\"\n" + tickVariants({1}) +
                                    "drag 0xa7b00 0xa7b01 8 to 15 100 80\n"  // P-100's name, onto its frame
                                    "ui-drag-request\nexpect dialog 4800 ok\nsave \"" + dropped + "\"\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("accepted, at 100 80, result 0"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("layer=\"" + kExportText + "\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("versionid=\"V-EXP\""), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("versionid=\"V-STD\""), std::string::npos) << run.output;
}

}  // namespace
