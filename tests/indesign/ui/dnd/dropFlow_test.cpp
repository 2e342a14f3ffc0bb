// End to end: both plug-ins in the host program against the test server over https, logged in
// through the connect dialog, the object tree panel shown and a document in front whose version
// list holds V-2024 (the German edition). P-100 dragged onto page 1 is placed through TPL-product;
// the drag's request matches a golden text, the panel is drawn for a person and the saved file
// shows the bolt. A name dropped onto a layer whose content shows V-2024 takes that version without
// asking. The export-manager object is placed after the drop returned; with the server gone the drop
// fails and the document stays as it was.
#include "../HttpsFlowTest.h"
#include "DocumentModel.h"
#include "HostApp.h"
#include "PdfWords.h"
#include "dtpVORNDocDataHolder.h"
#include "inVORNRecordAccess.h"

#include <filesystem>

namespace {

class DropFlow : public HttpsFlowTest {
protected:
    void SetUp() override {
        HttpsFlowTest::SetUp();
        document = home + "/drop.vdoc";
        writeDocument(document);
        // Logged in once: no question about the versions, products mounted through TPL-product.
        std::filesystem::remove(workspace);
        ASSERT_EQ(play(logInAsDemo()).status, 0);
        keepSetting("PFV", "0");
        keepSetting("TN", "TPL-product");
    }
    static std::string golden(const std::string& name) { return std::string(VORN_TEST_DIR) + "/golden/" + name; }
    // A new document of two pages whose version list holds V-2024, saved as the stand-in saves it.
    static void writeDocument(const std::string& path) {
        HostApp app;
        ASSERT_TRUE(app.LoadPlugIn(LOGIC_PLUGIN));
        app.Startup();
        IDataBase* db = DocumentModel::NewDocument({.name = u"drop", .pages = 2});
        dtpVORNDocDataHolder record;
        record.versions = {u"V-2024"};
        ASSERT_TRUE(inVORNRecordAccess::setVORNDocDataHolder(UIDRef(db, db->GetRootUID()), record));
        ASSERT_TRUE(DocumentModel::SaveAs(db, path));
        app.Shutdown();
    }
    // Logged in, the panel shown with the bolts open, the document in front.
    std::string ready() const {
        return logInAsDemo() + "show panel 0xa7b00\n"
                               "expand 0xa7b01 0\n"   // the catalogue
                               "expand 0xa7b01 2\n"   // F-products
                               "expand 0xa7b01 3\n"   // PG-bolts
                               "front \"" + document + "\"\n";
    }
    std::string document;
};

TEST_F(DropFlow, P100DraggedOntoPageOneIsPlacedThroughTheProductTemplate) {
    const std::string html = home + "/panel.html", png = home + "/panel.png", saved = home + "/placed.vdoc",
                      pdf = home + "/placed.pdf";
    const ProgramOutcome run = play(ready() + "drag 0xa7b00 0xa7b01 4 to 1 100 150\n"  // P-100
                                              "ui-drag-request\n"
                                              "snapshot panel 0xa7b00 " + html + "\n"
                                              "snapshot panel 0xa7b00 " + png + "\n"
                                              "save \"" + saved + "\"\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("flavours 0x4550, accepted"), std::string::npos) << run.output;

    // The request as the logic read it: P-100 at the page's point, in the document's version.
    const size_t from = run.output.find("<placedata");
    const size_t to = run.output.find("</placedata>", from);
    ASSERT_NE(to, std::string::npos) << run.output;
    const std::string request = run.output.substr(from, to + 12 - from) + "\n";
    if (std::getenv("VORN_UPDATE_GOLDEN")) std::ofstream(golden("dropP100.txt"), std::ios::binary) << request;
    EXPECT_EQ(request, ReadFile(golden("dropP100.txt")));

    // The panel shows the dragged row selected; the saved document draws the bolt's block on page 1,
    // in the German edition V-2024.
    EXPECT_NE(ReadFile(html).find("Hex bolt M8x40"), std::string::npos);
    EXPECT_FALSE(ReadFile(png).empty());
    const ProgramOutcome render = RunProgram("HOME=" + home + " " + VORNHOST_PROGRAM + " --plugins " + PLUGINS_DIR +
                                             " render " + saved + " " + pdf);
    ASSERT_EQ(render.status, 0) << render.output;
    const PdfWords words = ReadPdfWords(pdf);
    ASSERT_TRUE(words.read) << words.output;
    EXPECT_NE(words.Text().find("Sechskantschraube M8x40"), std::string::npos) << words.Text();
    if (const char* keep = std::getenv("VORN_KEEP_SNAPSHOTS"))
        std::filesystem::copy_file(png, keep, std::filesystem::copy_options::overwrite_existing);
}

TEST_F(DropFlow, TheExportManagerObjectIsPlacedAfterTheDropReturned) {
    const std::string saved = home + "/placed.vdoc";
    const ProgramOutcome run = play(logInAsDemo() + "show panel 0xa7b00\n"
                                                    "expand 0xa7b01 0\n"
                                                    "expand 0xa7b01 6\n"  // F-layout
                                                    "front \"" + document + "\"\n"
                                                    "drag 0xa7b00 0xa7b01 21 to 1 100 150\n"  // EMC-1, its last row
                                                    "save \"" + saved + "\"\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string placed = ReadFile(saved);
    EXPECT_NE(placed.find("EMC-1"), std::string::npos) << "placed by the scheduled command";
    EXPECT_NE(placed.find("PDF proof export"), std::string::npos);
}

// EMC-1 dragged first, then P-100 while the server is gone: the second drag's request keeps
// nothing of the first, so its failed placing is reported, not handed to a scheduled command.
TEST_F(DropFlow, ADropAfterTheExportManagerObjectReportsItsOwnFailure) {
    const std::string emcDropped = logInAsDemo() + "show panel 0xa7b00\n"
                                                   "expand 0xa7b01 0\n"
                                                   "expand 0xa7b01 6\n"  // F-layout
                                                   "front \"" + document + "\"\n"
                                                   "drag 0xa7b00 0xa7b01 21 to 1 100 150\n"  // EMC-1
                                                   "expand 0xa7b01 2\n"   // F-products
                                                   "expand 0xa7b01 3\n";  // PG-bolts
    server.server->clearJournal();
    ASSERT_EQ(play(emcDropped).status, 0);
    vorntest::Injection failing;
    failing.kind = vorntest::Injection::Kind::Raw;
    failing.skip = static_cast<int>(server.requests(""));
    failing.count = 0;
    server.server->clearJournal();
    server.server->inject(failing);
    const ProgramOutcome run = play(emcDropped + "drag 0xa7b00 0xa7b01 4 to 1 300 500\n");  // P-100
    EXPECT_EQ(run.status, 1) << run.output;
    const size_t second = run.output.rfind("accepted, at 300 500");
    ASSERT_NE(second, std::string::npos) << run.output;
    EXPECT_EQ(run.output.substr(second, run.output.find('\n', second) - second), "accepted, at 300 500, result 1")
        << run.output;
}

// The product template with its name placed from V-2024 on the layer "Text", which comes first and
// so is the active layer; the document itself lists no versions and the session is on V-R-en.
TEST_F(DropFlow, ANameDroppedOntoALayerMappedToV2024TakesThatVersionWithoutAsking) {
    keepSetting("V", "V-R-en");
    std::string text = ReadFile(productTemplate(
        "mapped.vdoc", "&lt;VORNREF A=&quot;name&quot; />",
        "&lt;VORNREF A=&quot;name&quot; O=&quot;P-100&quot; OT=&quot;Product&quot; C=&quot;ctx-de&quot; "
        "W=&quot;ws-main&quot; VO=&quot;V-2024&quot; />"));
    replace(text, "layers=\"3 14 15\"", "layers=\"14 3 15\"");
    const std::string mapped = home + "/mapped.vdoc";
    std::ofstream(mapped, std::ios::trunc) << text;
    const ProgramOutcome run = play(logInAsDemo() + "show panel 0xa7b00\n"
                                                    "expand 0xa7b01 0\nexpand 0xa7b01 2\nexpand 0xa7b01 3\n"
                                                    "expand 0xa7b01 4\n"  // P-100
                                                    "front \"" + mapped + "\"\n"
                                                    "drag 0xa7b00 0xa7b01 8 to 1 100 10\n"  // its name, onto its frame
                                                    "ui-drag-request\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("accepted, at 100 10, result 0"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("<attribplace A=\"name\" texttype=\"1\" >"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("layer=\"Text\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("versionid=\"V-2024\""), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("4321"), std::string::npos) << "nothing was asked: " << run.output;
}

TEST_F(DropFlow, WithTheServerGoneTheDropFailsAndTheDocumentStaysAsItWas) {
    ASSERT_EQ(play(ready()).status, 0);
    const std::string before = ReadFile(document);
    // Every request after those that bring the panel and the document up finds the connection
    // closed without an answer.
    vorntest::Injection failing;
    failing.kind = vorntest::Injection::Kind::Raw;
    failing.skip = static_cast<int>(server.requests(""));
    failing.count = 0;
    server.server->clearJournal();
    server.server->inject(failing);
    const ProgramOutcome run = play(ready() + "drag 0xa7b00 0xa7b01 4 to 1 100 150\n");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("accepted, at"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("result 1"), std::string::npos) << run.output;
    EXPECT_EQ(ReadFile(document), before);
}

}  // namespace
