// End to end: both plug-ins in the host program against the test server over https, logged in
// through the connect dialog, the object tree panel played by a flow: the rows of the top level and
// of P-100 against golden texts, the preview of its image and the values of an attribute, the
// identifiers, revealing P-200, a snapshot for a person, and an expansion with the server stopped.
#include "../HttpsFlowTest.h"

#include <filesystem>

namespace {

class ObjectTreeFlow : public HttpsFlowTest {
protected:
    static std::string golden(const std::string& name) { return std::string(VORN_TEST_DIR) + "/golden/" + name; }
    // The flow's rows of the tree checked against the golden text; with VORN_UPDATE_GOLDEN the run
    // writes them anew instead (the flow then ends there).
    ProgramOutcome playWithRows(const std::string& flow, const std::string& name, const std::string& rest = "") {
        if (!std::getenv("VORN_UPDATE_GOLDEN")) return play(flow + "rows 0xa7b01 " + golden(name) + "\n" + rest);
        ProgramOutcome printed = play(flow + "rows 0xa7b01\n");
        const size_t from = printed.output.find("tree 0xa7b01:");
        size_t to = printed.output.find('\n', from);
        while (to != std::string::npos && printed.output.compare(to + 1, 4, "row ") == 0)
            to = printed.output.find('\n', to + 1);
        if (from != std::string::npos) std::ofstream(golden(name), std::ios::binary) << printed.output.substr(from, to - from + 1);
        return printed;
    }
    // Logged in, the panel shown, the catalogue's root folder opened.
    std::string showTop() const { return logInAsDemo() + "show panel 0xa7b00\nexpand 0xa7b01 0\n"; }
    // Then F-products, PG-bolts and P-100 opened.
    std::string openP100() const { return showTop() + expandP100(); }
    static std::string expandP100() {
        return "expand 0xa7b01 2\n"    // F-products
               "expand 0xa7b01 3\n"    // PG-bolts
               "expand 0xa7b01 4\n";  // P-100
    }
    // Where the plug-in keeps the preview of an asset it downloaded.
    std::string previewFile(const std::string& name) const { return dataFolder + "tmp/LowRes/ctx-en/ws-main/" + name; }
};

TEST_F(ObjectTreeFlow, TheTopLevelAndP100ShowTheirRowsPreviewAndValues) {
    freshWorkspaceWith("V", "V-R-en");  // the range's English edition, which the heading names
    const ProgramOutcome top = playWithRows(showTop(), "top.txt");
    ASSERT_EQ(top.status, 0) << top.output;
    const std::string html = home + "/panel.html", png = home + "/panel.png";
    const ProgramOutcome run = playWithRows(
        openP100(), "p100.txt",
        "select 0xa7b01 19\n"  // the main image
        "expect 0xa7b0a \"" + previewFile("hexbolt-m8[A-1].png") + "\"\n"
        "snapshot panel 0xa7b00 " + png + "\n"
        "select 0xa7b01 6\n"  // features
        "expect 0xa7b05 \"DIN 933, Zinc plated, Fully threaded\"\n"
        "select 0xa7b01 4\n"  // P-100 previews its main image
        "expect 0xa7b0a \"" + previewFile("hexbolt-m8[A-1].png") + "\"\n"
        "snapshot panel 0xa7b00 " + html + "\n");
    ASSERT_EQ(run.status, 0) << run.output;
    if (std::getenv("VORN_UPDATE_GOLDEN")) GTEST_SKIP() << "golden texts written";
    // The heading names the version's parent and the version; the image is the bolt's.
    const std::string page = ReadFile(html);
    EXPECT_NE(page.find("Hand tools range 2027 / "), std::string::npos) << page;
    EXPECT_NE(page.find("data-id=\"0xa7b0a\""), std::string::npos);
    EXPECT_NE(page.find("Hex bolt M8x40"), std::string::npos);
    EXPECT_FALSE(ReadFile(png).empty());
    if (const char* keep = std::getenv("VORN_KEEP_SNAPSHOTS"))
        std::filesystem::copy_file(png, keep, std::filesystem::copy_options::overwrite_existing);
}

TEST_F(ObjectTreeFlow, IdentifiersFollowTheNamesInBrackets) {
    const ProgramOutcome run = play(openP100() + "ui-object-tree identifiers on\n"
                                                 "expect 0xa7b06@0xa7b01:4 \"Hex bolt M8x40 [P-100]\"\n"
                                                 "expect 0xa7b06@0xa7b01:6 \"Features [features] - DIN 933, Zinc plated, "
                                                 "Fully threaded\"\n");
    ASSERT_EQ(run.status, 0) << run.output;
}

TEST_F(ObjectTreeFlow, WithTheDocumentFilterOnTheRowsOfP100sPlacedDataTakeThePlacedLook) {
    freshWorkspaceWith("V", "V-R-en");
    // The product template with the bolt placed in the session's context and workspace.
    const std::string document = productTemplate(
        "placed.vdoc", "&lt;VORNREF A=&quot;name&quot; />",
        "&lt;VORNREF A=&quot;name&quot; O=&quot;P-100&quot; OT=&quot;Product&quot; C=&quot;ctx-en&quot; "
        "W=&quot;ws-main&quot; />");
    const std::string plain = home + "/plain.html", placed = home + "/placed.html", png = home + "/placed.png";
    // The filter fetches the front document's placed objects and builds the tree anew.
    const ProgramOutcome run = play(openP100() + "front \"" + document + "\"\n" + "snapshot panel 0xa7b00 " + plain +
                                    "\nui-object-tree filter on\nexpand 0xa7b01 0\n" + expandP100() +
                                    "snapshot panel 0xa7b00 " + placed + "\nsnapshot panel 0xa7b00 " + png + "\n");
    ASSERT_EQ(run.status, 0) << run.output;
    // The product's row and those of the values the template's frames place (its description, its
    // name and its first price) take the placed look; the rest keep the plain one.
    EXPECT_EQ(dbtest::countOf(ReadFile(plain), "data-id=\"0xa7b12\""), 0u);
    EXPECT_EQ(dbtest::countOf(ReadFile(placed), "data-id=\"0xa7b12\""), 4u);
    if (const char* keep = std::getenv("VORN_KEEP_PLACED_SNAPSHOT"))
        std::filesystem::copy_file(png, keep, std::filesystem::copy_options::overwrite_existing);
}

TEST_F(ObjectTreeFlow, RevealingP200OpensItsPathAndSelectsIt) {
    const ProgramOutcome run = play(logInAsDemo() + "show panel 0xa7b00\n"
                                                    "ui-object-tree reveal P-200 Product\n"
                                                    "rows 0xa7b01\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("\"Hex bolt M8x60\"  icon Product  expander closed  check -  selected  shown"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("\"Bolts\"  icon productgroup  expander open"), std::string::npos) << run.output;
}

TEST_F(ObjectTreeFlow, WithTheServerGoneAnExpansionChangesNothingLogsOnceAndAlertsNothing) {
    // Every object request after those that show the top level finds the connection closed
    // without an answer, as from a server that stopped.
    ASSERT_EQ(play(showTop()).status, 0);
    vorntest::Injection failing;
    failing.kind = vorntest::Injection::Kind::Raw;
    failing.path = "ObjectRetrievalWS";
    failing.skip = static_cast<int>(server.requests("ObjectRetrievalWS"));
    failing.count = 0;
    server.server->clearJournal();
    server.server->inject(failing);
    const ProgramOutcome run = play(showTop() + "expand 0xa7b01 2\nrows 0xa7b01\n");
    // The tree shows what it showed: F-products has no rows below it.
    EXPECT_NE(run.output.find("row 2  depth 1  indent 20  \"Products\"  icon folder  expander open"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("row 3  depth 1  indent 20  \"Hand tools catalogue\""), std::string::npos) << run.output;
    const std::string log = ReadFile(dataFolder + "logs/inVORN.0.log");
    EXPECT_EQ(dbtest::countOf(log, "Object tree: no detail of \"F-products\""), 1u) << log;
    EXPECT_EQ(run.output.find("alert"), std::string::npos) << run.output;
}

}  // namespace
