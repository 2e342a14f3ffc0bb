// The update dialog 3200 end to end: P-100 placed through TPL-product into a document whose version
// list holds V-2024, then the server's copy of the data changes P-100's German description and its
// first price term. The update menu action opens the dialog on the document's differences: its rows
// by frame and by object match golden texts; the description ticked alone and OK takes over the new
// description and leaves the price; Cancel changes nothing; with the server answering 503 nothing
// is listed and nothing changes. In process: a row's layer shown alone while the dialog's abortable
// sequence lasts, the layers rolled back when it ends.
#include "../HttpsFlowTest.h"
#include "WrittenValues.h"
#include "DocumentModel.h"
#include "DocumentStructure.h"
#include "FrontDocument.h"
#include "IDocumentLayer.h"
#include "IItemLayer.h"
#include "ILayerList.h"
#include "TextFrames.h"
#include "inVORNBaseCommandSequence.h"
#include "inVORNUIDBUpdateDialogObserver.h"
#include "HostApp.h"
#include "dtpVORNDocDataHolder.h"
#include "inVORNRecordAccess.h"

#include <filesystem>
#include <set>

namespace {

// "1" for each visible layer of the document, "0" for each hidden one, in list order.
std::string layersShown(IDataBase* db) {
    InterfacePtr<ILayerList> layers(db, db->GetRootUID(), IID_ILAYERLIST);
    std::string shown;
    for (int32_t i = 0; i < layers->GetCount(); ++i)
        shown += InterfacePtr<IDocumentLayer>(db, layers->GetNthLayerUID(i), IID_IDOCUMENTLAYER)->IsVisible() ? "1" : "0";
    return shown;
}

TEST(UpdateDialogLayers, ARowsLayerIsShownAloneUntilTheDialogsSequenceEnds) {
    HostApp app;
    IDataBase* db = NewFrontDocument();
    InterfacePtr<ILayerList> layers(db, db->GetRootUID(), IID_ILAYERLIST);
    const UID first = layers->GetNthLayerUID(0);
    const UID prices = DocumentStructure::NewLayer(db, PMString("Prices"), true, false, true);
    const UID hidden = DocumentStructure::NewLayer(db, PMString("Notes"), false, false, true);
    const UID frame = TextFrames::CreateTextFrame(db, DocumentModel::GetSpread(db, DocumentModel::GetPageUID(db, 0, 0)),
                                                  {0, 0, 100, 50});
    InterfacePtr<IItemLayer>(db, frame, IID_IITEMLAYER)->SetLayerUID(prices);
    const std::string before = layersShown(db);
    ASSERT_EQ(layers->GetCount(), 3);
    const size_t steps = app.GetJournal().UndoStepNames(db).size();
    {
        inVORNBaseCommandSequence sequence(PMString("0xa7b00kinVORNUIDBUDialogTitleKey"), true);
        EXPECT_EQ(inVORNUIDBUpdateDialogObserver::getLayerUID(UIDRef(db, frame)), prices);
        EXPECT_EQ(inVORNUIDBUpdateDialogObserver::getLayerUID(UIDRef()), kInvalidUID);
        inVORNUIDBUpdateDialogObserver::setVisibleLayer(prices);
        std::string onlyPrices(3, '0');
        onlyPrices[static_cast<size_t>(layers->GetLayerIndex(prices))] = '1';
        EXPECT_EQ(layersShown(db), onlyPrices);
        // Another row on another layer, the hidden one included, while the dialog stays open.
        inVORNUIDBUpdateDialogObserver::setVisibleLayer(hidden);
        EXPECT_EQ(InterfacePtr<IDocumentLayer>(db, hidden, IID_IDOCUMENTLAYER)->IsVisible(), true);
        EXPECT_EQ(InterfacePtr<IDocumentLayer>(db, first, IID_IDOCUMENTLAYER)->IsVisible(), false);
        EXPECT_EQ(InterfacePtr<IDocumentLayer>(db, prices, IID_IDOCUMENTLAYER)->IsVisible(), false);
    }
    EXPECT_EQ(layersShown(db), before) << "closing the dialog rolls the layers back";
    EXPECT_EQ(app.GetJournal().UndoStepNames(db).size(), steps);
}

// The object and workspace a write request of the object write service names.
std::string writeTarget(const std::string& body) {
    auto element = [&body](const std::string& name) {
        const size_t at = body.find("<" + name + ">");
        if (at == std::string::npos) return std::string("?");
        const size_t from = at + name.size() + 2;
        return body.substr(from, body.find('<', from) - from);
    };
    return element("objectID") + " in " + element("workspaceID");
}

// The line the layout step printed at the n-th time (from 0).
std::string layoutLine(const std::string& output, int n) {
    size_t at = output.find("layout: ");
    for (; at != std::string::npos && n > 0; --n) at = output.find("layout: ", at + 1);
    return at == std::string::npos ? "" : output.substr(at, output.find('\n', at) - at);
}

class UpdateDialogFlow : public HttpsFlowTest {
protected:
    void SetUp() override {
        HttpsFlowTest::SetUp();
        document = home + "/update.vdoc";
        writeDocument(document);
        std::filesystem::remove(workspace);
        ASSERT_EQ(play(logInAsDemo()).status, 0);
        keepSetting("PFV", "0");
        keepSetting("TN", "TPL-product");
        placed = home + "/placed.vdoc";
        ASSERT_TRUE(place(document, "drag 0xa7b00 0xa7b01 4 to 1 100 150\n", placed, "Sechskantschraube M8x40"));  // P-100
    }
    // The object tree's row dragged onto the document, saved as saved; true when the text is in it.
    bool place(const std::string& document, const std::string& drag, const std::string& saved, const std::string& text) {
        const ProgramOutcome placing = play(logInAsDemo() + "front \"" + document + "\"\n" +
                                            "show panel 0xa7b00\nexpand 0xa7b01 0\nexpand 0xa7b01 2\nexpand 0xa7b01 3\n" +
                                            drag + "save \"" + saved + "\"\n");
        EXPECT_EQ(placing.status, 0) << placing.output;
        return ReadFile(saved).find(text) != std::string::npos;
    }
    static std::string golden(const std::string& name) { return std::string(VORN_TEST_DIR) + "/golden/" + name; }
    static void writeDocument(const std::string& path) {
        HostApp app;
        ASSERT_TRUE(app.LoadPlugIn(LOGIC_PLUGIN));
        app.Startup();
        IDataBase* db = DocumentModel::NewDocument({.name = u"update", .pages = 2});
        dtpVORNDocDataHolder record;
        record.versions = {u"V-2024"};
        ASSERT_TRUE(inVORNRecordAccess::setVORNDocDataHolder(UIDRef(db, db->GetRootUID()), record));
        ASSERT_TRUE(DocumentModel::SaveAs(db, path));
        app.Shutdown();
    }
    // The server's copy of the data with P-100's German description and first price term changed,
    // read anew.
    void changeServerData() {
        const std::string catalogue = server.folder + "/data/catalogue.xml";
        std::string text = ReadFile(catalogue);
        replace(text, "Stahl verzinkt, ", "Stahl feuerverzinkt, ");
        replace(text, "<term number=\"1\" value=\"0.35\"/>", "<term number=\"1\" value=\"0.39\"/>");
        std::ofstream(catalogue, std::ios::trunc) << text;
        ASSERT_TRUE(server.restart());
    }
    // The server's copy of the data answers every write of the attribute with an attribute error.
    void markReadOnly(const std::string& attribute) {
        const std::string data = server.folder + "/data/ObjectWriteWS.xml";
        std::string text = ReadFile(data);
        replace(text, "<objectWrite>", "<objectWrite>\n  <readOnly attribute=\"" + attribute + "\" result=\"2\"/>");
        std::ofstream(data, std::ios::trunc) << text;
        ASSERT_TRUE(server.restart());
    }
    // The tree's rows as the flow printed them.
    static std::string rowsOf(const std::string& output, const std::string& tree, size_t from = 0) {
        const size_t at = output.find("tree " + tree + ":", from);
        if (at == std::string::npos) return "";
        size_t to = output.find('\n', at);
        while (to != std::string::npos && output.compare(to + 1, 4, "row ") == 0) to = output.find('\n', to + 1);
        return output.substr(at, to - at + 1);
    }
    // The placed document with P-400 placed beside P-100; its path.
    std::string placedBoth() {
        const std::string both = home + "/both.vdoc";
        EXPECT_TRUE(place(placed, "expand 0xa7b01 8\ndrag 0xa7b00 0xa7b01 10 to 2 100 150\n", both, "Sechskantmutter M8"));
        return both;
    }
    // The write-back dialog's steps, everything ticked, and the results dialog's rows, on the
    // document.
    ProgramOutcome writeBackAll(const std::string& document) {
        return play(logInAsDemo() + "front \"" + document + "\"\n" +
                    "on dialog 3200\n  tick 0xa7b34 on\n  ok\nend\non dialog 4310\n  rows 0xa7be1\n  ok\nend\n"
                    "action 0xa7b3a\n");
    }
    // The update dialog's steps played as the menu action opens it on the placed document.
    ProgramOutcome update(const std::string& steps, const std::string& after = "") {
        return play(logInAsDemo() + "front \"" + placed + "\"\non dialog 3200\n" + steps + "end\naction 0xa7b1c\n" + after);
    }
    std::string document, placed;
};

TEST_F(UpdateDialogFlow, RowsByFrameAndByObjectAndUnderTheFilter) {
    changeServerData();
    const std::string html = home + "/update.html", png = home + "/update.png", objectHtml = home + "/byObject.html",
                      objectPng = home + "/byObject.png";
    // Every row opened: by frame, the description's frame and the price's, each down to the placed
    // and the server's value; by object, the two placements (their versions differ) down to theirs.
    const ProgramOutcome run = update("  expand 0xa7be0 0\n  expand 0xa7be0 1\n  expand 0xa7be0 2\n  expand 0xa7be0 3\n"
                                      "  expand 0xa7be0 6\n  expand 0xa7be0 7\n  expand 0xa7be0 8\n  expand 0xa7be0 9\n"
                                      "  rows 0xa7be0\n"
                                      "  snapshot " + html + "\n  snapshot " + png + "\n"
                                      "  choose 0xa7b2d \"0xa7b00kinVORNUIDBUByObjectKey\"\n"
                                      "  expand 0xa7be0 0\n  expand 0xa7be0 1\n  expand 0xa7be0 2\n"
                                      "  expand 0xa7be0 5\n  expand 0xa7be0 6\n  expand 0xa7be0 7\n"
                                      "  rows 0xa7be0\n"
                                      "  snapshot " + objectHtml + "\n  snapshot " + objectPng + "\n"
                                      "  choose 0xa7b2d \"0xa7b00kinVORNUIDBUByFrameKey\"\n"
                                      "  tick 0xa7b33 on\n"
                                      "  rows 0xa7be0\n"
                                      "  cancel\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string byFrame = rowsOf(run.output, "0xa7be0");
    const std::string byObject = rowsOf(run.output, "0xa7be0", run.output.find(byFrame) + byFrame.size());
    const std::string filtered = rowsOf(run.output, "0xa7be0", run.output.find(byObject) + byObject.size());
    if (std::getenv("VORN_UPDATE_GOLDEN")) {
        std::ofstream(golden("updateByFrame.txt"), std::ios::binary) << byFrame;
        std::ofstream(golden("updateByObject.txt"), std::ios::binary) << byObject;
        std::ofstream(golden("updateFiltered.txt"), std::ios::binary) << filtered;
    }
    EXPECT_EQ(byFrame, ReadFile(golden("updateByFrame.txt")));
    EXPECT_EQ(byObject, ReadFile(golden("updateByObject.txt")));
    EXPECT_EQ(filtered, ReadFile(golden("updateFiltered.txt")));
    EXPECT_NE(ReadFile(html).find("feuerverzinkt"), std::string::npos);
    EXPECT_FALSE(ReadFile(png).empty());
    EXPECT_FALSE(ReadFile(objectPng).empty());
    if (const char* keep = std::getenv("VORN_KEEP_SNAPSHOTS")) {
        std::filesystem::copy_file(png, std::string(keep) + "-byFrame.png", std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(objectPng, std::string(keep) + "-byObject.png", std::filesystem::copy_options::overwrite_existing);
    }
}

// The description ticked alone and OK: the frame shows the new description, the price stays; the
// dialog opened again lists only the price.
TEST_F(UpdateDialogFlow, TheDescriptionTickedAloneIsTakenOver) {
    changeServerData();
    const std::string updated = home + "/updated.vdoc";
    // The row selected first shows its layer alone; OK takes that back with the rest of browsing.
    const ProgramOutcome run = update("  expand 0xa7be0 0\n  expand 0xa7be0 1\n  expand 0xa7be0 2\n"
                                      "  select 0xa7be0 3\n  tick 0xa7b2c@0xa7be0:3 on\n"
                                      "  expect 0xa7b35 \"1 / 2 selected\"\n"
                                      "  ok\n",
                                      "layout\nsave \"" + updated + "\"\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string layers = layoutLine(run.output, 0);
    EXPECT_NE(layers.find("; layers "), std::string::npos) << run.output;
    EXPECT_EQ(layers.find(" hidden"), std::string::npos) << layers;
    const std::string text = ReadFile(updated);
    EXPECT_NE(text.find("Stahl feuerverzinkt, Festigkeit"), std::string::npos);
    EXPECT_NE(text.find("name=\"PV\" value=\"0.35\""), std::string::npos) << "the price stays";
    placed = updated;
    const ProgramOutcome again = update("  rows 0xa7be0\n  cancel\n");
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_NE(again.output.find("tree 0xa7be0: 1 rows"), std::string::npos) << again.output;
    EXPECT_NE(again.output.find("\"Frame: Price\""), std::string::npos) << again.output;
}

// Browsing the rows: the description's row selects its text with the text tool and shows its
// frame's layer alone, the price's row likewise its own; once the dialog is closed every layer
// shows again as before.
TEST_F(UpdateDialogFlow, ARowSelectsItsTextAndShowsOnlyItsLayerWhileTheDialogIsOpen) {
    changeServerData();
    const ProgramOutcome run = play(logInAsDemo() + "front \"" + placed + "\"\nlayout\n"
                                    "on dialog 3200\n"
                                    "  expand 0xa7be0 0\n  expand 0xa7be0 1\n  expand 0xa7be0 2\n"
                                    "  select 0xa7be0 3\n  layout\n"
                                    "  expand 0xa7be0 4\n  expand 0xa7be0 5\n  expand 0xa7be0 6\n"
                                    "  select 0xa7be0 7\n  layout\n"
                                    "  cancel\nend\n"
                                    "action 0xa7b1c\nlayout\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string before = layoutLine(run.output, 0), description = layoutLine(run.output, 1),
                      price = layoutLine(run.output, 2), after = layoutLine(run.output, 3);
    ASSERT_FALSE(after.empty()) << run.output;
    const std::string layersBefore = before.substr(before.find("; layers "));
    EXPECT_EQ(layersBefore.find(" hidden"), std::string::npos) << before;
    EXPECT_NE(description.find("layout: tool text; text of story "), std::string::npos) << description;
    EXPECT_NE(description.find(" \"Stahl verzinkt, Festigkeit 8.8, Gewinde bis Kopf.\";"), std::string::npos) << description;
    EXPECT_NE(price.find(" \"0.35\";"), std::string::npos) << price;
    // One layer shown in each, and not the same one: the two frames lie on different layers.
    for (const std::string* line : {&description, &price}) {
        const std::string layers = line->substr(line->find("; layers "));
        size_t shown = 0;
        for (size_t at = layers.find(" shown"); at != std::string::npos; at = layers.find(" shown", at + 1)) ++shown;
        EXPECT_EQ(shown, 1u) << *line;
    }
    EXPECT_NE(description.substr(description.find("; layers ")), price.substr(price.find("; layers ")));
    EXPECT_EQ(after.substr(after.find("; layers ")), layersBefore) << "the layers as before once the dialog closed";
}

// P-100 placed through the template with its technical data table, whose first row the server then
// changes: the table's row selects the table's text and shows the layer of the frame that shows
// the table alone.
TEST_F(UpdateDialogFlow, ATablesRowSelectsItsTableAndShowsItsFramesLayer) {
    // P-100's default template is the one with the table.
    const std::string catalogue = server.folder + "/data/catalogue.xml";
    std::string data = ReadFile(catalogue);
    replace(data, "nameParaStyle=\"ProductName\"\n                  defaultTemplate=\"TPL-product\">",
            "nameParaStyle=\"ProductName\"\n                  defaultTemplate=\"TPL-product-table\">");
    std::ofstream(catalogue, std::ios::trunc) << data;
    ASSERT_TRUE(server.restart());
    const std::string withTable = home + "/table.vdoc";
    const ProgramOutcome place = play(logInAsDemo() + "front \"" + document + "\"\n" +
                                      "show panel 0xa7b00\nexpand 0xa7b01 0\nexpand 0xa7b01 2\nexpand 0xa7b01 3\n"
                                      "drag 0xa7b00 0xa7b01 4 to 1 100 150\n"  // P-100
                                      "save \"" + withTable + "\"\n");
    ASSERT_EQ(place.status, 0) << place.output;
    ASSERT_NE(ReadFile(withTable).find("HB-M8-010"), std::string::npos) << place.output;
    data = ReadFile(catalogue);
    replace(data, "<cell>HB-M8-010</cell><cell>10 mm</cell><cell>100</cell><cell>0.18</cell>",
            "<cell>HB-M8-010</cell><cell>10 mm</cell><cell>100</cell><cell>0.19</cell>");
    std::ofstream(catalogue, std::ios::trunc) << data;
    ASSERT_TRUE(server.restart());
    const ProgramOutcome run = play(logInAsDemo() + "front \"" + withTable + "\"\n"
                                    "on dialog 3200\n"
                                    "  expand 0xa7be0 0\n  expand 0xa7be0 1\n  expand 0xa7be0 2\n"
                                    "  rows 0xa7be0\n"
                                    "  select 0xa7be0 3\n  layout\n"
                                    "  cancel\nend\n"
                                    "action 0xa7b1c\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string rows = rowsOf(run.output, "0xa7be0");
    EXPECT_NE(rows.find("row 3  depth 3  indent 30  \"variants: "), std::string::npos) << rows;
    const std::string shown = layoutLine(run.output, 0);
    EXPECT_NE(shown.find("layout: tool text; text of story "), std::string::npos) << shown;
    const std::string layers = shown.substr(shown.find("; layers "));
    EXPECT_EQ(dbtest::countOf(layers, " shown"), 1u) << shown;
}

// A document without placed server data: empty trees, everything (nothing) selected.
TEST_F(UpdateDialogFlow, ADocumentWithoutServerDataOpensEmpty) {
    const ProgramOutcome run = play(logInAsDemo() + "front \"" + document + "\"\n"
                                    "on dialog 3200\n  rows 0xa7be0\n  expect 0xa7b35 \"0 / 0 selected\"\n  cancel\nend\n"
                                    "action 0xa7b1c\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("tree 0xa7be0: 0 rows"), std::string::npos) << run.output;
}

TEST_F(UpdateDialogFlow, CancelChangesNothing) {
    changeServerData();
    const std::string untouched = home + "/untouched.vdoc", cancelled = home + "/cancelled.vdoc";
    ASSERT_EQ(play(logInAsDemo() + "front \"" + placed + "\"\nsave \"" + untouched + "\"\n").status, 0);
    const ProgramOutcome run = update("  tick 0xa7b34 on\n  cancel\n", "save \"" + cancelled + "\"\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(ReadFile(cancelled), ReadFile(untouched));
}

// The placed name edited in the document and written back with everything ticked: one write for
// P-100 with its name, written (the description, unedited, is not offered); groups without results
// show 0.
TEST_F(UpdateDialogFlow, AnEditedNameIsWrittenBackAndTheResultsShowByGroup) {
    std::string text = ReadFile(placed);
    replace(text, "Sechskantschraube M8x40", "Sechskantschraube M8x45");
    const std::string edited = home + "/edited.vdoc";
    std::ofstream(edited, std::ios::binary) << text;
    const std::string html = home + "/results.html", png = home + "/results.png";
    server.server->clearJournal();
    const ProgramOutcome run = play(logInAsDemo() + "front \"" + edited + "\"\n"
                                    "on dialog 3200\n  rows 0xa7be0\n  tick 0xa7b34 on\n  ok\nend\n"
                                    "on dialog 4310\n  expand 0xa7be1 0\n  rows 0xa7be1\n  snapshot " + html + "\n  snapshot " + png +
                                    "\n  ok\nend\n"
                                    "action 0xa7b3a\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(server.requests("ObjectWriteWS"), 1u) << run.output;
    const std::string results = rowsOf(run.output, "0xa7be1");
    if (std::getenv("VORN_UPDATE_GOLDEN")) std::ofstream(golden("writeResults.txt"), std::ios::binary) << results;
    EXPECT_EQ(results, ReadFile(golden("writeResults.txt")));
    EXPECT_NE(ReadFile(html).find("Sechskantschraube M8x45"), std::string::npos);
    EXPECT_FALSE(ReadFile(png).empty());
    if (const char* keep = std::getenv("VORN_KEEP_SNAPSHOTS"))
        std::filesystem::copy_file(png, std::string(keep) + "-results.png", std::filesystem::copy_options::overwrite_existing);
}

// Write back offers what the document changed, compared as the server stores it: with the name
// edited alone, the description (server markup around the same text) is neither listed nor sent;
// with a word of the description edited, the description is sent with the server's markup kept.
TEST_F(UpdateDialogFlow, WriteBackOffersOnlyEditedValuesAndKeepsTheirMarkup) {
    const struct {
        const char* what;
        const char* from;
        const char* to;
        const char* listed;   // the one frame row of the tree
        const char* written;  // the value element the write sends, as XML text
    } cases[] = {
        {"the name", "Sechskantschraube M8x40", "Sechskantschraube M8x45", "\"Frame: Name\"",
         "Sechskantschraube M8x45"},
        {"a word of the description", "Stahl verzinkt, ", "Stahl verzinkx, ", "\"Frame: Description\"",
         "&lt;ParaStyle:Body&gt;Stahl verzinkx, &lt;CharStyle:Bold&gt;Festigkeit 8.8&lt;CharStyle:&gt;, Gewinde bis "
         "Kopf."},
    };
    for (const auto& c : cases) {
        std::string text = ReadFile(placed);
        replace(text, c.from, c.to);
        const std::string edited = home + "/edited.vdoc";
        std::ofstream(edited, std::ios::binary | std::ios::trunc) << text;
        // The server holds what an earlier case wrote: each case starts from the sample data.
        server.server->writtenValues().clear();
        server.server->clearJournal();
        const ProgramOutcome run = play(logInAsDemo() + "front \"" + edited + "\"\n"
                                        "on dialog 3200\n  rows 0xa7be0\n  tick 0xa7b34 on\n  ok\nend\n"
                                        "on dialog 4310\n  ok\nend\n"
                                        "action 0xa7b3a\n");
        ASSERT_EQ(run.status, 0) << c.what << "\n" << run.output;
        const std::string rows = rowsOf(run.output, "0xa7be0");
        EXPECT_EQ(dbtest::countOf(rows, "\"Frame: "), 1u) << c.what << "\n" << rows;
        EXPECT_NE(rows.find(c.listed), std::string::npos) << c.what << "\n" << rows;
        std::vector<std::string> writes;
        for (const vorntest::JournalEntry& entry : server.server->journal())
            if (entry.path.find("ObjectWriteWS") != std::string::npos) writes.push_back(entry.body);
        ASSERT_EQ(writes.size(), 1u) << c.what << "\n" << run.output;
        EXPECT_EQ(dbtest::countOf(writes.front(), "<attribID>"), 1u) << c.what << "\n" << writes.front();
        EXPECT_NE(writes.front().find(std::string(">") + c.written + "<"), std::string::npos)
            << c.what << "\n" << writes.front();
    }
}

// The name edited and text selected in it: the selection's write back writes the name and shows
// the results; the end of the same story, outside the name's tag, writes and opens nothing.
TEST_F(UpdateDialogFlow, TheSelectionsWriteBackWritesItsEditedValueAndShowsTheResults) {
    std::string text = ReadFile(placed);
    replace(text, "Sechskantschraube M8x40", "Sechskantschraube M8x45");
    const std::string edited = home + "/edited.vdoc";
    std::ofstream(edited, std::ios::binary) << text;
    const std::string nameStory = "20";  // a marker, the name, a marker and the paragraph's end
    const struct {
        const char* what;
        const char* range;
        size_t writes;
    } cases[] = {
        {"inside the name", " 2 5", 1},
        {"the paragraph's end", " 25 26", 0},
    };
    for (const auto& c : cases) {
        server.server->clearJournal();
        const ProgramOutcome run = play(logInAsDemo() + "front \"" + edited + "\"\n"
                                        "select text " + nameStory + c.range + "\n"
                                        "on dialog 4310\n  expand 0xa7be1 0\n  rows 0xa7be1\n  ok\nend\n"
                                        "action 0xa7b1f\n");
        EXPECT_EQ(server.requests("ObjectWriteWS"), c.writes) << c.what << "\n" << run.output;
        if (c.writes == 0) {
            EXPECT_EQ(run.output.find("dialog 4310 opened"), std::string::npos) << c.what << "\n" << run.output;
            continue;
        }
        ASSERT_EQ(run.status, 0) << c.what << "\n" << run.output;
        const std::string results = rowsOf(run.output, "0xa7be1");
        EXPECT_NE(results.find("\"Written - 1\""), std::string::npos) << results;
        EXPECT_NE(results.find(": name = Sechskantschraube M8x45\""), std::string::npos) << results;
    }
}

// P-400 placed beside P-100, P-100's name, description and price and P-400's name edited in the
// document, and everything ticked; the server's copy of the data holds "description" read-only. One
// write per object: P-100's name is written and its description refused (attribute error). The
// server holds P-400 locked by another user and refuses its whole write, so its name lands under
// system errors, told by the results alone, without an alert. The groups that got nothing show 0.
// A placed price never takes part: a value of a price number is not written back.
TEST_F(UpdateDialogFlow, WriteBackResultsOfAWrittenNameAReadOnlyAttributeAndALockedObject) {
    std::string text = ReadFile(placedBoth());
    // Same lengths: the file keeps its sizes. The price is its story's text between its markers.
    const std::string marker = "\xEF\xBB\xBF";
    replace(text, "Sechskantmutter M8", "Sechskantmutter M9");
    replace(text, "Sechskantschraube M8x40", "Sechskantschraube M8x45");
    replace(text, "Stahl verzinkt, ", "Stahl verzinkx, ");
    replace(text, marker + "0.35" + marker, marker + "0.36" + marker);
    markReadOnly("description");
    const std::string edited = home + "/lockedEdited.vdoc";
    std::ofstream(edited, std::ios::binary) << text;
    const std::string html = home + "/results.html", png = home + "/results.png", writeBackPng = home + "/writeBack.png";
    server.server->clearJournal();
    // By object, P-100's name ticked alone first: its object's box shows mixed, its sibling's
    // none, and the count follows; then everything.
    const ProgramOutcome run = play(logInAsDemo() + "front \"" + edited + "\"\n"
                                    "on dialog 3200\n"
                                    "  choose 0xa7b2d \"0xa7b00kinVORNUIDBUByObjectKey\"\n  expand 0xa7be0 0\n"
                                    "  tick 0xa7b2c@0xa7be0:1 on\n  rows 0xa7be0\n  expect 0xa7b35 \"1 / 3 selected\"\n"
                                    "  tick 0xa7b34 on\n  expect 0xa7b35 \"3 / 3 selected\"\n"
                                    "  snapshot " + writeBackPng + "\n  ok\nend\n"
                                    "on dialog 4310\n"
                                    "  expand 0xa7be1 5\n  expand 0xa7be1 2\n  expand 0xa7be1 0\n"
                                    "  rows 0xa7be1\n  snapshot " + html + "\n  snapshot " + png + "\n  ok\nend\n"
                                    "action 0xa7b3a\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("error alert"), std::string::npos) << run.output;
    // Model states 2, 1 and 0 shown as a mixed, a ticked and an empty box.
    const std::string ticked = rowsOf(run.output, "0xa7be0");
    EXPECT_NE(ticked.find("row 0  depth 0  indent 0  \"Context ctx-de / Workspace ws-main / Object P-100 / Type Product\"  "
                          "icon Product  expander open  check mixed"),
              std::string::npos)
        << ticked;
    EXPECT_NE(ticked.find("\"Attribute: Name\"  icon Attribute.gif  expander closed  check on"), std::string::npos) << ticked;
    EXPECT_NE(ticked.find("\"Attribute: Description\"  icon Attribute.gif  expander closed  check off"), std::string::npos)
        << ticked;
    std::multiset<std::string> writes;
    for (const vorntest::JournalEntry& entry : server.server->journal())
        if (entry.path.find("ObjectWriteWS") != std::string::npos) writes.insert(writeTarget(entry.body));
    EXPECT_EQ(writes, (std::multiset<std::string>{"P-100 in ws-main", "P-400 in ws-main"})) << run.output;
    const std::string results = rowsOf(run.output, "0xa7be1");
    if (std::getenv("VORN_UPDATE_GOLDEN")) std::ofstream(golden("writeResultsByGroup.txt"), std::ios::binary) << results;
    EXPECT_EQ(results, ReadFile(golden("writeResultsByGroup.txt")));
    EXPECT_NE(ReadFile(html).find("Sechskantmutter M9"), std::string::npos);
    EXPECT_FALSE(ReadFile(png).empty());
    EXPECT_FALSE(ReadFile(writeBackPng).empty());
    if (const char* keep = std::getenv("VORN_KEEP_SNAPSHOTS")) {
        std::filesystem::copy_file(png, std::string(keep) + "-resultsByGroup.png",
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(writeBackPng, std::string(keep) + "-writeBack.png",
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

// The server answers 503 to the write itself (every request after those of opening the dialog):
// the checked attribute is recorded as a system error, nothing as written.
TEST_F(UpdateDialogFlow, AWriteBackTheServerRefusesRecordsASystemErrorPerAttribute) {
    std::string text = ReadFile(placed);
    replace(text, "Sechskantschraube M8x40", "Sechskantschraube M8x45");
    const std::string edited = home + "/edited.vdoc";
    std::ofstream(edited, std::ios::binary) << text;
    const std::string opening = logInAsDemo() + "front \"" + edited + "\"\n";
    failAfter(opening + "on dialog 3200\n  cancel\nend\naction 0xa7b3a\n");
    const ProgramOutcome run = play(opening + "on dialog 3200\n  tick 0xa7b34 on\n  ok\nend\n"
                                              "on dialog 4310\n  rows 0xa7be1\n  ok\nend\n"
                                              "action 0xa7b3a\n");
    const std::string results = rowsOf(run.output, "0xa7be1");
    EXPECT_NE(results.find("\"Written - 0\""), std::string::npos) << run.output;
    EXPECT_NE(results.find("\"System errors - 1\""), std::string::npos) << run.output;
}

// With the server failing every write, the first write uses up its retries and the write back
// gives up: the other object's write is not sent, and every offered attribute (the two edited
// names) is a system error.
TEST_F(UpdateDialogFlow, AWriteBackGivesUpAfterTheFirstFailingWrite) {
    std::string text = ReadFile(placedBoth());
    replace(text, "Sechskantmutter M8", "Sechskantmutter M9");
    replace(text, "Sechskantschraube M8x40", "Sechskantschraube M8x45");
    const std::string edited = home + "/bothEdited.vdoc";
    std::ofstream(edited, std::ios::binary) << text;
    failAfter(logInAsDemo() + "front \"" + edited + "\"\non dialog 3200\n  cancel\nend\naction 0xa7b3a\n");
    const ProgramOutcome run = writeBackAll(edited);
    EXPECT_EQ(server.requests("ObjectWriteWS"), 1u) << run.output;
    const std::string results = rowsOf(run.output, "0xa7be1");
    EXPECT_NE(results.find("\"Written - 0\""), std::string::npos) << run.output;
    EXPECT_NE(results.find("\"System errors - 2\""), std::string::npos) << run.output;
}

// Each write's reply comes past the call time-out, after the server carried the write out: the
// plug-in asks the server, which holds the values, so the results say written, and no write goes
// out twice.
TEST_F(UpdateDialogFlow, AWriteBackWhoseRepliesComeTooLateIsWrittenAndSentOnce) {
    std::string text = ReadFile(placed);
    replace(text, "Sechskantschraube M8x40", "Sechskantschraube M8x45");
    const std::string edited = home + "/edited.vdoc";
    std::ofstream(edited, std::ios::binary) << text;
    keepSetting("STO", "1");
    vorntest::Injection late;
    late.kind = vorntest::Injection::Kind::Late;
    late.path = "ObjectWriteWS";
    late.count = 0;
    late.delayMs = 2500;
    server.server->clearJournal();
    server.server->inject(late);
    const ProgramOutcome run = writeBackAll(edited);
    server.server->clearInjections();
    EXPECT_EQ(server.requests("ObjectWriteWS"), 1u) << run.output;
    const std::string results = rowsOf(run.output, "0xa7be1");
    // The one edited value, the name, is offered and written.
    EXPECT_NE(results.find("\"Written - 1\""), std::string::npos) << run.output;
    EXPECT_NE(results.find("\"System errors - 0\""), std::string::npos) << run.output;
}

TEST_F(UpdateDialogFlow, WithTheServerAnswering503TheUpdateShowsNoDifferencesAndChangesNothing) {
    changeServerData();
    const std::string untouched = home + "/untouched.vdoc", after = home + "/after503.vdoc";
    const std::string opened = logInAsDemo() + "front \"" + placed + "\"\n";
    ASSERT_EQ(play(opened + "save \"" + untouched + "\"\n").status, 0);
    // Every request after those that log in and open the document is answered with 503.
    failAfter(opened);
    const ProgramOutcome run = update("  rows 0xa7be0\n  tick 0xa7b34 on\n  ok\n", "save \"" + after + "\"\n");
    const std::string rows = rowsOf(run.output, "0xa7be0");
    EXPECT_EQ(rows.find("row "), std::string::npos) << run.output;
    EXPECT_EQ(ReadFile(after), ReadFile(untouched)) << run.output;
}

}  // namespace
