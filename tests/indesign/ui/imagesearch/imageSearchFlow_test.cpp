// End to end: both plug-ins in the host program against the test server over https, logged in
// through the connect dialog, the image search panel played by a flow: the top level (the test
// server's is its root folder, no classification: a second top-level object would change every
// other panel's tree), the classification "Images" found by a search, a double click into it and
// one deeper with the status and path texts, up again, a selected asset's attributes, a search
// from the top level, a picture of the panel for a person; and a server answering 503.
#include "../HttpsFlowTest.h"

#include <filesystem>

namespace {

// The grid is 304 wide: three columns of 101.3, their thumbnails' centres at these points.
const char kFirst[] = "50 50", kSecond[] = "152 50";

class ImageSearchFlow : public HttpsFlowTest {
protected:
    // Shown and drawn once, as a screen shows it: the grid's items are hit where they were drawn.
    std::string showPanel() const {
        return logInAsDemo() + "show panel 0xa7b55\nsnapshot panel 0xa7b55 " + home + "/shown.html\n";
    }
    static std::string at(const char* point) { return std::string("0xa7b2f ") + point; }
    // The stand-in draws only when asked; a screen draws the grid anew after every change, and the
    // grid's items are hit where they were drawn.
    std::string drawn() const { return "snapshot panel 0xa7b55 " + home + "/drawn.html\n"; }
};

TEST_F(ImageSearchFlow, BrowsingTheClassificationsSelectingAnAssetAndSearching) {
    const std::string html = home + "/panel.html", picture = home + "/panel.png";
    // The first of the server's paths to the classification: through the range's publication.
    const std::string images = "/VORN sample catalogue/Hand tools range 2027/Hand tools range/Range pictures/Images";
    const ProgramOutcome run = play(showPanel() +
                                    // The top level: the server's root folder only, which is no classification.
                                    "expect 0xa7b33 \"Found 0 images\"\nexpect 0xa7b2b \"/\"\n" +
                                    "type 0xa7be0 \"Images\"\npress 0xa7b2a\nexpect 0xa7b33 \"Found 1 images\"\n" +
                                    drawn() + "dblclick " + at(kFirst) + "\n" +
                                    "expect 0xa7b33 \"Found 3 images\"\nexpect 0xa7b2b \"" + images + "\"\n" + drawn() +
                                    "dblclick " + at(kSecond) + "\n" +
                                    // Deep sockets, hex-socket.png, socket-set.png; the product left out.
                                    "expect 0xa7b33 \"Found 3 images\"\nexpect 0xa7b2b \"" + images + "/Sockets\"\n" +
                                    "press 0xa7b2e\nexpect 0xa7b2b \"" + images + "\"\n" + drawn() +
                                    "dblclick " + at(kSecond) + "\n" +
                                    "action 0xa7b5b\n" + drawn() +  // the attribute list shown
                                    "click " + at(kSecond) + "\n" +
                                    "expect 0xa7b2d \"" + images + "/Sockets/hex-socket.png\"\n" +
                                    "rows 0xa7b31\n" +
                                    "snapshot panel 0xa7b55 " + picture + "\n" +
                                    "snapshot panel 0xa7b55 " + html + "\n" +
                                    // A search from the top level.
                                    "press 0xa7b2c\nexpect 0xa7b2b \"/\"\nexpect 0xa7b33 \"Found 0 images\"\n" +
                                    "type 0xa7be0 \"hex\"\npress 0xa7b2a\n" +
                                    "expect 0xa7b33 \"Found 4 images\"\n" + drawn() +
                                    "click " + at(kFirst) + "\n" +
                                    "expect 0xa7b2d \"" + images + "/Pliers pictures/hex-pliers.png\"\n");
    ASSERT_EQ(run.status, 0) << run.output;
    // The asset's attributes, sorted by their names, "asset." dropped, "assetWidth" and "asset" whole.
    const size_t rows = run.output.find("tree 0xa7b31: 3 rows");
    ASSERT_NE(rows, std::string::npos) << run.output;
    const size_t asset = run.output.find("\"asset=socket picture\"", rows);
    const size_t assetWidth = run.output.find("\"assetWidth=160\"", rows);
    const size_t width = run.output.find("\"width=160 px\"", rows);
    EXPECT_TRUE(asset != std::string::npos && asset < assetWidth && assetWidth < width && width != std::string::npos)
        << run.output;
    const std::string page = ReadFile(html);
    EXPECT_NE(page.find("hex-socket.png"), std::string::npos);
    const std::string png = ReadFile(picture);
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ((uint8_t(png[18]) << 8) | uint8_t(png[19]), 320);
    // The pictures went into the data folder's low-resolution files, nowhere else.
    std::vector<std::string> pictures;
    for (const auto& file : std::filesystem::recursive_directory_iterator(home))
        if (file.path().filename().string().find("[IA-") != std::string::npos) pictures.push_back(file.path().string());
    EXPECT_FALSE(pictures.empty());
    for (const std::string& file : pictures) EXPECT_EQ(file.rfind(dataFolder + "tmp/LowRes/", 0), 0u) << file;
    if (const char* keep = std::getenv("VORN_KEEP_SNAPSHOTS")) {
        std::filesystem::copy_file(picture, std::string(keep) + "-imagesearch.png",
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(html, std::string(keep) + "-imagesearch.html",
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

// The asset selected in the grid dragged onto page 1 of a new document: a graphic frame with the
// asset's picture, sized as the asset options say (by default option 5 at 100), on the session's
// version.
TEST_F(ImageSearchFlow, TheSelectedAssetDraggedOntoAPageIsPlacedAsAGraphicFrame) {
    const std::string document = home + "/empty.vdoc", saved = home + "/placed.vdoc";
    ASSERT_EQ(RunProgram("HOME=" + home + " " + VORNHOST_PROGRAM + " new " + document + " --pages 1").status, 0);
    // The session's version, and no question for it: the drop asks nothing.
    freshWorkspaceWith("V", "V-AP");
    keepSetting("PFV", "0");
    const ProgramOutcome run = play(showPanel() + "front \"" + document + "\"\n" +
                                    "type 0xa7be0 \"hex\"\npress 0xa7b2a\n" + drawn() +
                                    "click " + at(kFirst) + "\n" +
                                    "drag 0xa7b55 0xa7b2f - to 1 100 150\n"
                                    "save \"" + saved + "\"\n");
    ASSERT_EQ(run.status, 0) << run.output;
    // A frame at the drop point holding the image, 160 by 110 as the picture is at 100 %.
    const ProgramOutcome info = RunProgram("HOME=" + home + " " + VORNHOST_PROGRAM + " info " + saved);
    ASSERT_EQ(info.status, 0) << info.output;
    EXPECT_NE(info.output.find("class 0xf5a00 on layer \"Layer 1\" at 100 150 260 260\n    item"), std::string::npos)
        << info.output;
    const ProgramOutcome dump =
        RunProgram("HOME=" + home + " " + VORNHOST_PROGRAM + " doc " + saved + " dumpDocumentToString 0");
    for (const char* part : {"<ASSET ID=\"IA-pliers-hex\" />", "AS=\"100\" ASO=\"5\" MC=\"ctx-de\" MO=\"V-AP\""})
        EXPECT_NE(dump.output.find(part), std::string::npos) << part << "\n" << dump.output;
}

// Every object request answered 503: the log-in alerts as before; the panel shows an empty grid,
// logs the failed fetch once and alerts nothing while it is drawn; a search shows an empty grid.
TEST_F(ImageSearchFlow, AServerAnswering503ShowsAnEmptyGridLogsOnceAndAlertsNothingMore) {
    const std::string log = logWithoutRetries();
    server.server->inject(vorntest::Injection::HttpStatus(503, "ObjectRetrievalWS", 0));
    const size_t loggedIn = errorAlerts(play(logInAsDemo()).output);
    const ProgramOutcome shown =
        play(showPanel() + "expect 0xa7b33 \"\"\nsnapshot panel 0xa7b55 " + home + "/empty.png\n");
    ASSERT_EQ(shown.output.find("user: failed"), std::string::npos) << shown.output;
    EXPECT_EQ(errorAlerts(shown.output), loggedIn) << shown.output;
    const std::string logged = ReadFile(log);
    const size_t first = logged.find("Image search: the children of");
    EXPECT_NE(first, std::string::npos) << logged;
    EXPECT_EQ(logged.find("Image search: the children of", first + 1), std::string::npos) << "logged once";

    const ProgramOutcome searched = play(showPanel() + "type 0xa7be0 \"hex\"\npress 0xa7b2a\n" +
                                         "expect 0xa7b33 \"Found 0 images\"\nsnapshot panel 0xa7b55 " + home +
                                         "/empty.html\n");
    ASSERT_EQ(searched.output.find("user: failed"), std::string::npos) << searched.output;
    EXPECT_EQ(errorAlerts(searched.output), loggedIn) << searched.output;
}

}  // namespace
