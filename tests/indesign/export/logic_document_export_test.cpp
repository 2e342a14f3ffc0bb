// Proofs and exports of a stand-in document for scripts: page ranges, presets, zooms, versions and
// layers, PDFs uploaded to the test server, the page information of a save, and the work file
// gone on every way out.
#include "FileContent.h"
#include "JpegReader.h"
#include "LogicScriptTest.h"
#include "LogicTestSupport.h"
#include "PdfInfo.h"
#include "clientTestSupport.h"

#include "CAlert.h"
#include "CmdUtils.h"
#include "DocumentStructure.h"
#include "IPDFExportPresetList.h"
#include "IPDFSecurityPrefs.h"
#include "ITextModel.h"
#include "TextFrames.h"
#include "TransformUtils.h"
#include "dtpBase64.h"
#include "dtpXMLElement.h"
#include "inVORNDocumentExport.h"
#include "inVORNLogicScriptUtils.h"

#include <gtest/gtest.h>

using namespace clienttest;

namespace {

using Export = inVORNDocumentExport;
// Both in points. The PDFs read back must report 300 x 400 pts, and the page previews are twice as
// many pixels wide, 600, because they are drawn at zoom 200.
constexpr double kPageWidth = 300, kPageHeight = 400;
// The tests rely on this count: pages 6 and 9 stand for pages that do not exist. With ten pages or
// more, a search for "page 1" would also match "page 10".
constexpr int32_t kPages = 5;

// Needs no document, so it runs without the fixture. The pieces and the numbers are checked apart
// because an odd piece is kept as text and only turns into a number, possibly 0, in the second
// step.
TEST(DocumentExportText, PageRangesSplitAndReadAsTheirLeadingNumbers) {
    struct Case {
        std::u16string text;
        std::vector<std::u16string> pieces;
        std::vector<int32_t> numbers;
    };
    const Case cases[] = {
        {u"1,3,5", {u"1", u"3", u"5"}, {1, 3, 5}},
        {u"2-4", {u"2-4"}, {2}},                     // a hyphen ends the number
        {u"", {}, {}},                                // all pages
        {u"1,,3", {u"1", u"", u"3"}, {1, 0, 3}},      // two commas add page 0
        {u"1,", {u"1"}, {1}},                         // no empty last piece
        {u",", {u""}, {0}},
        {u" 7,+2,-1,x9", {u" 7", u"+2", u"-1", u"x9"}, {7, 2, -1, 0}},
        {u"99999999999", {u"99999999999"}, {INT32_MAX}},  // held at the largest, not wrapped
    };
    // Both calls get the whole text: pageNumbers does its own splitting at commas, so "1,,3" must
    // give three pieces from one and 1, 0, 3 from the other.
    for (const Case& c : cases) {
        EXPECT_EQ(Export::splitPageRange(c.text, u','), c.pieces) << dtpVORNStringUtils::toUTF8(c.text);
        EXPECT_EQ(Export::pageNumbers(c.text), c.numbers) << dtpVORNStringUtils::toUTF8(c.text);
    }
    // The separator is the caller's choice; a comma is not built into the splitting.
    EXPECT_EQ(Export::splitPageRange(u"a;b", u';'), (std::vector<std::u16string>{u"a", u"b"}));
}

// A document of five pages, each with a text frame "page N" on "Layer 1", and a frame "dealer
// price" on page 1 on the hidden layer "Prices dealer"; a "Text DE" layer shown and empty.
class DocumentExport : public ServerScriptTest {
protected:
    // A derived fixture passes its own dynamic values through here, while the debug entry for
    // inVORNDocumentExport stays the same for both.
    explicit DocumentExport(const dbtest::Settings& dynamicValues = {})
        : ServerScriptTest(dynamicValues, {{"inVORNDocumentExport", "debug"}}) {}
    void SetUp() override {
        ServerScriptTest::SetUp();
        // Start-up takes the workspace's settings: back to the test's data folder and its log.
        dtpVORNAppDataHolder settings = dtpVORNUtils::getVORNAppDataHolder();
        // The work file is looked for below this folder. Without this line workFileLeft would fail
        // its check that the path starts with the test's data folder.
        settings.PF = dtpVORNStringUtils::fromUTF8(data.path);
        dtpVORNUtils::setVORNAppDataHolder(settings);
        DocumentSetup setup;
        setup.name = u"Catalogue";
        setup.pages = kPages;
        setup.pageWidth = kPageWidth;
        setup.pageHeight = kPageHeight;
        // The title the PDFs carry without a preset comes from this document's name, "Catalogue".
        db = DocumentModel::NewDocument(setup);
        // The first of the three flags is the one that differs between the two layers: true shows
        // "Text DE", false hides "Prices dealer".
        DocumentStructure::NewLayer(db, PMString(u"Text DE"), true, false, true);
        const UID dealer = DocumentStructure::NewLayer(db, PMString(u"Prices dealer"), false, false, true);
        // Each of these frames reaches from 20 to 60 points below the top of its page, so the
        // dealer frame on page 1, from 200 to 240, does not cover one.
        for (int32_t index = 0; index < kPages; ++index)
            label(index, u"page " + dtpVORNStringUtils::fromUTF8(std::to_string(index + 1)), kInvalidUID, 20);
        label(0, u"dealer price", dealer, 200);
        // Drops whatever start-up sent to the server, so that fileUploads counts only the requests
        // of the test itself.
        server->server->clearJournal();
    }
    // Puts a frame of 260 x 40 points on the page with this index, counted from 0, and fills it
    // with the text. The picture tests derive their pixel sizes from these measures.
    void label(int32_t index, const std::u16string& text, UID layer, double top) {
        const UID page = DocumentModel::GetPageUID(db, index, 0);
        // Frames are placed in the coordinates of the spread, but top is meant from the page's own
        // corner. The rectangle is therefore moved by the page's left and top on the spread;
        // otherwise the frames of different pages could land on the same spot.
        const PMRect onSpread = SpreadBounds(db, page);
        const UID frame = TextFrames::CreateTextFrame(db, DocumentModel::GetSpread(db, page),
                                                      PMRect(20, top, 280, top + 40).Moved(onSpread.left, onSpread.top));
        // With kInvalidUID the frame stays on the layer it was created on, which is "Layer 1"
        // here.
        if (layer != kInvalidUID) DocumentStructure::SetItemLayer(db, frame, layer);
        InterfacePtr<ITextModel>(db, TextFrames::GetStory(db, frame), IID_ITEXTMODEL)->Insert(0, text);
    }
    UIDRef document() const { return UIDRef(db, db->GetRootUID()); }
    // Parses the text of one action into the element that getProof, savePDFToPath and getDocInfo
    // take, so that the cases can be written as XML.
    static dtpXMLElement action(const std::u16string& xml) {
        dtpXMLElement element;
        element.fromString(xml);
        return element;
    }
    // The PDF of a Base64 reply, written into the data folder for the readers.
    std::string pdfOf(const std::u16string& reply) const {
        // The reply is Base64 in UTF-16, so it is narrowed to UTF-8 before it is decoded to the
        // PDF's bytes.
        const std::vector<uint8_t> bytes = base64Decode(dtpVORNStringUtils::toUTF8(reply));
        // The name is the same for every reply. A second call overwrites the first PDF, so read
        // one before asking for the next.
        const std::string path = data.path + "reply.pdf";
        dbtest::writeFile(path, std::string(bytes.begin(), bytes.end()));
        return path;
    }
    // The final dash sends the text to standard output, where RunProgram picks it up. The program
    // pdftotext must be installed for these tests.
    static std::string textOf(const std::string& pdf) { return RunProgram("pdftotext -layout '" + pdf + "' -").output; }
    // Asks for the path the export itself uses, built from the current settings and kWorkFileName,
    // and tells whether a file is still there.
    bool workFileLeft() const {
        const std::u16string file = dtpVORNUtils::getVORNAppDataHolder().getWorkingFile(dtpVORNAppDataHolder::kTmpFolder,
                                                                                        Export::kWorkFileName);
        // A search from the end limited to position 0 is a test for a prefix. It guards the answer
        // below: in a wrong folder the file would be missing as well, and every check for a
        // leftover would pass.
        EXPECT_EQ(file.rfind(dtpVORNStringUtils::fromUTF8(data.path), 0), 0u);
        return dtpVORNAppDataHolder::fileExists(file);
    }
    template <class T>
    static InterfacePtr<T> workspace() {
        // The query hands out a counted reference, which InterfacePtr releases at the end of the
        // scope.
        InterfacePtr<IWorkspace> space(GetExecutionContextSession()->QueryWorkspace());
        // The interface belongs to the session's workspace, so what a test sets through it holds
        // for the exports that follow, until it is set back.
        return InterfacePtr<T>(space, UseDefaultIID());
    }
    // The uploads to the file endpoint: path and bytes.
    static std::vector<std::pair<std::string, std::string>> fileUploads() {
        std::vector<std::pair<std::string, std::string>> uploads;
        for (const vorntest::JournalEntry& entry : journal()) {
            // The journal holds other requests too, such as those that read versions, and keeps
            // them in the order they came.
            if (entry.path != "/IntegrationAPI/fileupload") continue;
            // The body is multipart form data. The target path is the value of the part named
            // "path", which must be present for the positions below to mean anything.
            const size_t name = entry.body.find("name=\"path\"");
            // An empty line ends the headers of a part, so the value begins four characters after
            // the start of that double line break.
            const size_t start = entry.body.find("\r\n\r\n", name) + 4;
            // The value runs to the next line break: for a part holding /proofs/saved.pdf the
            // first member is exactly that text, and the second is the uploaded file.
            uploads.emplace_back(entry.body.substr(start, entry.body.find("\r\n", start) - start), uploadedBytes(entry.body));
        }
        return uploads;
    }

    IDataBase* db = nullptr;
};

// A range is reduced to its page numbers and the proof is exported with those pages. So "2-4"
// gives page 2 alone, and the page 0 from "1,,3" adds nothing to pages 1 and 3.
TEST_F(DocumentExport, PageRangesChooseThePagesByTheirNumbers) {
    struct Case {
        std::u16string range;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {u"1,3,5", {"page 1", "page 3", "page 5"}},
        {u"2-4", {"page 2"}},
        {u"", {"page 1", "page 2", "page 3", "page 4", "page 5"}},
        {u"1,,3", {"page 1", "page 3"}},
        {u"5,1", {"page 1", "page 5"}},  // in document order
    };
    for (const Case& c : cases) {
        std::optional<std::u16string> reply;
        // Without a jpeg or pdfPath attribute the reply is the PDF itself in Base64.
        ASSERT_EQ(Export::getProof(document(), action(u"<getProof pdfPageRange=\"" + c.range + u"\"/>"), reply), kSuccess);
        ASSERT_TRUE(reply.has_value());
        const std::string pdf = pdfOf(*reply);
        const PdfInfo info = ReadPdfInfo(pdf);
        ASSERT_TRUE(info.read) << info.output;
        EXPECT_EQ(info.pages, static_cast<int>(c.shown.size())) << dtpVORNStringUtils::toUTF8(c.range);
        EXPECT_EQ(info.pageSize, "300 x 400 pts");
        // Each expected page must be found no earlier in the text than the one before it. For
        // "5,1" this shows that page 1 still comes first, which the page count alone would not.
        const std::string text = textOf(pdf);
        size_t last = 0;
        for (const std::string& page : c.shown) {
            const size_t at = text.find(page);
            EXPECT_TRUE(at != std::string::npos && at >= last) << page << " in " << text;
            // A page that is missing leaves the position as it was, so one failure does not spoil
            // the comparison for the pages after it.
            last = at == std::string::npos ? last : at;
        }
        EXPECT_FALSE(workFileLeft());
    }
}

// The steps build on each other: the first two need a workspace without presets, the later ones
// the two presets added in between.
TEST_F(DocumentExport, PresetsByNameTheWorkflowPresetOrTheSessionsSettings) {
    // Without presets an empty name takes the session's settings with the workflow's: PDF 1.5,
    // titled after the document.
    std::optional<std::u16string> reply;
    ASSERT_EQ(Export::getPDFReturnData(document(), u"", u"", {}, reply), kSuccess);
    PdfInfo info = ReadPdfInfo(pdfOf(reply.value()));
    EXPECT_EQ(info.version, "1.5");
    EXPECT_EQ(info.title, "Catalogue");
    EXPECT_EQ(info.pages, kPages);

    // An unknown name is shown to the user and gives no reply, yet succeeds.
    app.Alerts().Clear();
    // Empties the reply of the export before, so that an old PDF cannot pass for an answer to the
    // unknown name.
    reply.reset();
    EXPECT_EQ(Export::getPDFReturnData(document(), u"Press", u"", {}, reply), kSuccess);
    EXPECT_FALSE(reply.has_value());
    const auto& alerts = app.Alerts().Records();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].message.find(u"Unknown PDF Preset: Press"), std::u16string::npos);

    // With "VORNworkflow" in the workspace an empty name takes it, as its own name does.
    workspace<IPDFExportPresetList>()->AddPreset(PMString(Export::kWorkflowPreset), {PDFExportSettings::kPDF14, 0});
    workspace<IPDFExportPresetList>()->AddPreset(PMString("Proof"), {PDFExportSettings::kPDF15, 0});
    for (const std::u16string name : {u"", u"VORNworkflow"}) {
        // The list {2} also checks that the chosen pages reach an export with a preset: one page
        // instead of five.
        ASSERT_EQ(Export::getPDFReturnData(document(), name, u"", {2}, reply), kSuccess);
        info = ReadPdfInfo(pdfOf(reply.value()));
        EXPECT_EQ(info.version, "1.4") << dtpVORNStringUtils::toUTF8(name);
        // The title is a second sign of the preset: the session's settings gave "Catalogue" above,
        // the preset gives none.
        EXPECT_EQ(info.title, "");
        EXPECT_EQ(info.pages, 1);
    }
    // A name that exists wins over the workflow preset, which is still in the workspace and would
    // have given 1.4.
    ASSERT_EQ(Export::getPDFReturnData(document(), u"Proof", u"", {}, reply), kSuccess);
    EXPECT_EQ(ReadPdfInfo(pdfOf(reply.value())).version, "1.5");
}

TEST_F(DocumentExport, AFailedExportGivesNoReplyAndLeavesNoWorkFile) {
    workspace<IPDFSecurityPrefs>()->SetUseSecurity(true);  // the stand-in cannot encrypt
    std::optional<std::u16string> reply;
    // An export that fails on the way is still answered with kSuccess; only the empty reply tells
    // the caller. Compare the missing page below, which is an error code.
    EXPECT_EQ(Export::getPDFReturnData(document(), u"", u"", {}, reply), kSuccess);
    EXPECT_FALSE(reply.has_value());
    EXPECT_FALSE(workFileLeft());
    // A page the document does not have: an error, and nothing exported.
    EXPECT_EQ(Export::getPDFReturnData(document(), u"", u"", {9}, reply), inVORNLogicScriptUtils::kOperationFailed);
    EXPECT_FALSE(reply.has_value());
    EXPECT_FALSE(workFileLeft());
    // One page that exists does not help: with 1 and 6 of five pages the whole request is refused,
    // and page 1 is not exported alone.
    EXPECT_EQ(Export::getPDFReturnData(document(), u"", u"", {1, 6}, reply), inVORNLogicScriptUtils::kOperationFailed);
    EXPECT_FALSE(reply.has_value());
    // The same document exported twice gives the same bytes.
    workspace<IPDFSecurityPrefs>()->SetUseSecurity(false);
    std::optional<std::u16string> first, second;
    ASSERT_EQ(Export::getPDFReturnData(document(), u"", u"", {}, first), kSuccess);
    ASSERT_EQ(Export::getPDFReturnData(document(), u"", u"", {}, second), kSuccess);
    // Equal replies mean that nothing in the file, such as a time of creation, changes from one
    // export to the next.
    EXPECT_EQ(first, second);
}

// The width is 260 points times the zoom in percent: 26 at zoom 10 and 2080 at 800, so both ends
// of the range are allowed. Zoom 5 lies below it and gives the 520 of zoom 200, the same as no
// zoom at all, but with a message in the log.
TEST_F(DocumentExport, PagePicturesAtTheZoomInRangeElseAt200) {
    struct Case {
        std::u16string attributes;
        int width;  // of the page's items (260 x 40 points), 72 dpi at the zoom
        bool logged;
    };
    const Case cases[] = {
        {u"", 520, false}, {u" zoom=\"5\"", 520, true}, {u" zoom=\"10\"", 26, false}, {u" zoom=\"800\"", 2080, false},
    };
    for (const Case& c : cases) {
        // The log grows over all cases. Remembering its length lets each case search only what it
        // added; otherwise the message for zoom 5 would count for the cases after it.
        const size_t logged = data.log().size();
        std::optional<std::u16string> reply;
        ASSERT_EQ(Export::getProof(document(), action(u"<getProof jpeg=\"1\" pageIndex=\"1\"" + c.attributes + u"/>"), reply),
                  kSuccess);
        const JpegImage image = ReadJpeg(base64Decode(dtpVORNStringUtils::toUTF8(reply.value())));
        EXPECT_EQ(image.width, c.width) << dtpVORNStringUtils::toUTF8(c.attributes);
        // The picture keeps the proportions of the frame: 520 wide gives 80 high, and 26 gives 4.
        EXPECT_EQ(image.height, c.width * 40 / 260);
        const std::string log = data.log();
        EXPECT_EQ(log.substr(logged).find("Zoom should be in range 10 to 800.  Received zoom 5. Defaulting to 200.") !=
                      std::string::npos,
                  c.logged)
            << dtpVORNStringUtils::toUTF8(c.attributes);
    }
}

TEST_F(DocumentExport, VersionsAndLayersChooseWhatTheProofShowsAndAnAbortedSequenceRestoresThem) {
    inVORNDocumentHelper helper(document());
    // With true the helper names only the layers that are shown; with false it names all of them.
    const std::set<std::u16string> shownBefore = helper.getLayers(true);
    // Taken before the first case, so that every case is compared with the untouched document and
    // not with what the case before it left.
    const auto steps = app.GetJournal().UndoStepNames(db);
    struct Case {
        std::u16string attributes;
        std::vector<std::string> shown, hidden;
    };
    const Case cases[] = {
        // No mappings: the layers shown stay.
        {u" versionID=\"V-2024-dealer\"", {"page 1"}, {"dealer price"}},
        // A hidden layer named is shown as well.
        {u" layer=\"Prices dealer\"", {"page 1", "dealer price"}, {}},
        // The version's mapped layers alone: "Layer 1" goes.
        {u" versionID=\"V-2024\"", {"dealer price"}, {"page 1"}},
    };
    // The cases share one document. If the abort did not restore the layers, the "Prices dealer"
    // shown by the second case would still be visible in the third.
    for (const Case& c : cases) {
        // The document's own XML actions run in a sequence that is aborted afterwards.
        IAbortableCmdSeq* sequence = CmdUtils::BeginAbortableCmdSeq();
        std::optional<std::u16string> reply;
        // The proof changes which layers are shown while it exports, so the call has to lie
        // between the begin and the abort of the sequence.
        ASSERT_EQ(Export::getProof(document(), action(u"<getProof pdfPageRange=\"1\"" + c.attributes + u"/>"), reply),
                  kSuccess);
        CmdUtils::AbortCommandSequence(sequence);
        // Reading after the abort is fine, because the reply already holds the finished PDF.
        const std::string text = textOf(pdfOf(reply.value()));
        for (const std::string& shown : c.shown) EXPECT_NE(text.find(shown), std::string::npos) << shown;
        for (const std::string& hidden : c.hidden) EXPECT_EQ(text.find(hidden), std::string::npos) << hidden;
        EXPECT_EQ(helper.getLayers(true), shownBefore) << dtpVORNStringUtils::toUTF8(c.attributes);
        // An aborted sequence must not leave a step that the user could undo.
        EXPECT_EQ(app.GetJournal().UndoStepNames(db), steps);
    }
}

TEST_F(DocumentExport, UploadsStoreThePDFsBytesAndAnswerOKOnlyWhenTheServerTookThem) {
    std::optional<std::u16string> reply;
    // With pdfPath the PDF goes to the server, and the reply is the word OK instead of the Base64
    // text.
    ASSERT_EQ(Export::getProof(document(), action(u"<getProof pdfPath=\"/proofs/catalogue.pdf\"/>"), reply), kSuccess);
    EXPECT_EQ(reply, u"OK");
    reply.reset();
    ASSERT_EQ(Export::savePDFToPath(document(), action(u"<savePDFToPath path=\"/proofs/saved.pdf\"/>"), reply), kSuccess);
    EXPECT_EQ(reply, u"OK");
    const auto uploads = fileUploads();
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(uploads[0].first, "/proofs/catalogue.pdf");
    EXPECT_EQ(uploads[1].first, "/proofs/saved.pdf");
    for (const auto& [path, bytes] : uploads) {
        // Every PDF starts with these characters, so the upload holds the raw bytes and not their
        // Base64 form.
        EXPECT_EQ(bytes.rfind("%PDF-", 0), 0u) << path;
        dbtest::writeFile(data.path + "uploaded.pdf", bytes);
        EXPECT_EQ(ReadPdfInfo(data.path + "uploaded.pdf").pages, kPages) << path;
    }

    // A refused path (403) and a stopped server are failures, never "OK".
    for (const std::u16string xml : {u"<savePDFToPath path=\"/readonly/report.pdf\"/>",
                                     u"<getProof pdfPath=\"/readonly/report.pdf\"/>"}) {
        // Drops the OK of an earlier upload; the check for an empty reply below would otherwise
        // see the old one.
        reply.reset();
        const dtpXMLElement element = action(xml);
        // The element's name picks the function, so both ways of uploading go through the same
        // checks.
        const ErrorCode code = element.name == u"getProof" ? Export::getProof(document(), element, reply)
                                                                 : Export::savePDFToPath(document(), element, reply);
        EXPECT_EQ(code, inVORNLogicScriptUtils::kOperationFailed) << dtpVORNStringUtils::toUTF8(xml);
        EXPECT_FALSE(reply.has_value());
        EXPECT_FALSE(workFileLeft());
    }
    EXPECT_NE(data.log().find("The server did not take the PDF for /readonly/report.pdf"), std::string::npos);
    // Has to stay at the end, since no upload after it can succeed.
    stopServer();
    EXPECT_EQ(Export::savePDFToPath(document(), action(u"<savePDFToPath path=\"/proofs/saved.pdf\"/>"), reply),
              inVORNLogicScriptUtils::kOperationFailed);
}

// An absent version and an empty one are different: without the attribute the layers stay as they
// are, with an empty value no layer is shown, and the PDF has neither text.
TEST_F(DocumentExport, SavePDFToPathShowsTheVersionsLayersEvenNone) {
    struct Case {
        std::u16string versionAttribute;
        std::vector<std::string> shown, hidden;
    };
    const Case cases[] = {
        {u"", {"page 1"}, {"dealer price"}},                       // no attribute: the layers as they are
        {u" versionID=\"V-2024\"", {"dealer price"}, {"page 1"}},  // its mapped layers alone
        {u" versionID=\"\"", {}, {"page 1", "dealer price"}},      // an empty set
    };
    for (const Case& c : cases) {
        IAbortableCmdSeq* sequence = CmdUtils::BeginAbortableCmdSeq();
        std::optional<std::u16string> reply;
        // Each case uploads once. Clearing the journal first keeps the uploads of earlier cases
        // out of the count.
        server->server->clearJournal();
        ASSERT_EQ(Export::savePDFToPath(document(), action(u"<savePDFToPath path=\"/proofs/v.pdf\"" + c.versionAttribute + u"/>"),
                                        reply),
                  kSuccess);
        // Brings back the layers for the next case; after the second one "Layer 1" would otherwise
        // stay hidden.
        CmdUtils::AbortCommandSequence(sequence);
        const auto uploads = fileUploads();
        ASSERT_EQ(uploads.size(), 1u);
        dbtest::writeFile(data.path + "uploaded.pdf", uploads[0].second);
        const std::string text = textOf(data.path + "uploaded.pdf");
        for (const std::string& shown : c.shown) EXPECT_NE(text.find(shown), std::string::npos) << shown;
        for (const std::string& hidden : c.hidden) EXPECT_EQ(text.find(hidden), std::string::npos) << hidden;
    }
    // All three layers must still exist: choosing layers only changes what is shown and removes
    // none.
    EXPECT_EQ(inVORNDocumentHelper(document()).getLayers(false),
              (std::set<std::u16string>{u"Layer 1", u"Text DE", u"Prices dealer"}));
}

TEST_F(DocumentExport, DocInfoGivesThePageSaveInformation) {
    std::optional<std::u16string> reply;
    ASSERT_EQ(Export::getDocInfo(document(), action(u"<getDocInfo zoom=\"5\"/>"), reply), kSuccess);
    dtpXMLElement info;
    info.fromString(reply.value());
    EXPECT_EQ(info.name, u"VSDI");
    // One child for each page of the document, in which the preview is an attribute.
    ASSERT_EQ(info.children.size(), static_cast<size_t>(kPages));
    const JpegImage preview = ReadJpeg(base64Decode(dtpVORNStringUtils::toUTF8(info.children.front().getAttribute(u"Preview"))));
    // The preview covers the whole page, 300 points at zoom 200, which is 600 pixels. The pictures
    // of getProof cover only the page's items.
    EXPECT_EQ(preview.width, static_cast<int>(kPageWidth * 2));
    // This message has one space after "800.", the one from getProof has two. The searches are
    // exact, so the two texts cannot be shared.
    EXPECT_NE(data.log().find("Zoom should be in range 10 to 800. Received zoom 5. Defaulting to 200."), std::string::npos);
}

TEST_F(DocumentExport, ScriptsExportAPageAsJPEGAndTheDocumentAsPDF) {
    const size_t logged = data.log().size();
    // The script counts pages from 0, so this is the first page.
    const JpegImage page = ReadJpeg(base64Decode(dtpVORNStringUtils::toUTF8(runValue("app.documents[0].exportPageAsJPEG(0)"))));
    EXPECT_EQ(page.width, 520) << "the page's items (260 points wide) at zoom 200";
    const std::string log = data.log().substr(logged);
    EXPECT_LT(log.find("Message Enter export to JPEG, error 0"), log.find("Message Done export to JPEG, error 0")) << log;
    // A missing page index is a failed operation, whereas a missing preset in exportPDF below is a
    // parameter error.
    EXPECT_EQ(errorCode("app.documents[0].exportPageAsJPEG()"), inVORNLogicScriptUtils::kOperationFailed);

    const std::u16string pdf = runValue("app.documents[0].exportPDF('')");
    const PdfInfo info = ReadPdfInfo(pdfOf(pdf));
    EXPECT_EQ(info.pages, kPages) << info.output;
    EXPECT_EQ(info.pageSize, "300 x 400 pts");
    EXPECT_EQ(runValue("app.documents[0].exportPDF('')"), pdf) << "the same bytes again";
    // An unknown preset answers nothing; a missing one is the script's error.
    EXPECT_EQ(runValue("String(app.documents[0].exportPDF('Press'))"), u"undefined");
    EXPECT_EQ(errorCode("app.documents[0].exportPDF()"), inVORNLogicScriptUtils::kParameterError);
    EXPECT_NE(data.log().find("Message Export to PDF failed - bad parameter, error 0"), std::string::npos);

    // With a server path: the PDF is uploaded, "OK" only when the server took it.
    EXPECT_EQ(runValue("app.documents[0].exportPDF('', '/proofs/all.pdf')"), u"OK");
    ASSERT_EQ(fileUploads().size(), 1u);
    EXPECT_EQ(fileUploads()[0].second.rfind("%PDF-", 0), 0u);
    EXPECT_EQ(errorCode("app.documents[0].exportPDF('', '/readonly/report.pdf')"), inVORNLogicScriptUtils::kOperationFailed);
}

// Here the test opens no sequence of its own: xmlAction has to put the layers, the undo steps and
// the modified flag back by itself.
TEST_F(DocumentExport, OwnXMLActionsLeaveTheDocumentAsItWas) {
    inVORNDocumentHelper helper(document());
    const std::set<std::u16string> shown = helper.getLayers(true);
    // Cleared after the document was built, so that the check at the end speaks only of the
    // actions run below.
    db->SetModified(false);
    const auto steps = app.GetJournal().UndoStepNames(db);
    // The version maps to "Prices dealer" alone, which would hide "page 1". Naming "Layer 1" as
    // well adds it to the version's layers, so both texts appear.
    const std::string pdf = pdfOf(runValue(
        "app.documents[0].xmlAction('<getProof versionID=\"V-2024\" layer=\"Layer 1\" pdfPageRange=\"1\"/>')"));
    const std::string text = textOf(pdf);
    EXPECT_NE(text.find("dealer price"), std::string::npos) << text;
    EXPECT_NE(text.find("page 1"), std::string::npos) << text;
    EXPECT_EQ(runValue("app.documents[0].xmlAction('<savePDFToPath path=\"/proofs/v.pdf\" versionID=\"V-2024\"/>')"), u"OK");
    dtpXMLElement info;
    info.fromString(runValue("app.documents[0].xmlAction('<getDocInfo/>')"));
    EXPECT_EQ(info.name, u"VSDI");
    EXPECT_EQ(info.children.size(), static_cast<size_t>(kPages));
    // A failing action is run last on purpose for the checks below: the document must be unchanged
    // after an error too.
    EXPECT_EQ(errorCode("app.documents[0].xmlAction('<savePDFToPath path=\"/readonly/report.pdf\"/>')"),
              inVORNLogicScriptUtils::kOperationFailed);

    EXPECT_EQ(helper.getLayers(true), shown);
    EXPECT_EQ(helper.getLayers(false), (std::set<std::u16string>{u"Layer 1", u"Text DE", u"Prices dealer"}));
    EXPECT_EQ(app.GetJournal().UndoStepNames(db), steps);
    EXPECT_FALSE(db->IsModified());
    EXPECT_FALSE(workFileLeft());
}

class DocumentExportNoPdf : public DocumentExport {
protected:
    // Sets the dynamic value under which getPDFReturnData does not read the exported file;
    // everything else is as in the base fixture.
    DocumentExportNoPdf() : DocumentExport({{"getPDFReturnData", "no_pdf"}}) {}
};

TEST_F(DocumentExportNoPdf, TheExportIsNotReadBack) {
    std::optional<std::u16string> reply;
    ASSERT_EQ(Export::getPDFReturnData(document(), u"", u"", {}, reply), kSuccess);
    // The reply is present but empty, unlike a failed export, which gives no reply at all.
    EXPECT_EQ(reply, u"");
    ASSERT_EQ(Export::getPDFReturnData(document(), u"", u"/proofs/empty.pdf", {}, reply), kSuccess);
    EXPECT_EQ(reply, u"OK");
    ASSERT_EQ(fileUploads().size(), 1u);
    // The upload still takes place and is answered with OK, but it carries no bytes.
    EXPECT_EQ(fileUploads()[0].second, "");
    EXPECT_FALSE(workFileLeft());
}

}  // namespace
