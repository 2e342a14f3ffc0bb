// The PDF export command: its output pages drawn in order as its preferences say, the same bytes
// for the same document, a failure and no file whenever something it needs is missing, and the
// session's preferences and presets kept in the workspace; the PDF read back shows every word
// inside its frame in the fonts it was set in, and nothing of the layers that do not print.
#include "PdfInfo.h"
#include "PdfWords.h"
#include "TestFolder.h"

#include "CmdUtils.h"
#include "DocumentModel.h"
#include "ErrorUtils.h"
#include "HostApp.h"
#include "HostSession.h"
#include "IOutputPages.h"
#include "IPDFExportPresetList.h"
#include "IPDFExportPrefs.h"
#include "IPDFSecurityPrefs.h"
#include "IDocumentLayer.h"
#include "IStructureCmdData.h"
#include "ISysFileData.h"
#include "ITextModel.h"
#include "IUIFlagData.h"
#include "IWorkspace.h"
#include "PageDrawing.h"
#include "TextFrames.h"
#include "TextStyles.h"
#include "TransformUtils.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <sstream>

namespace {

// Exports a small three-page document to PDF files and checks them with external readers, while
// the session's preferences and presets are checked through the workspace. The constructor puts a
// numbered label on each page, so the text read back tells which pages were written and in what
// order. command builds a complete, valid export; tests process it as it is or change one part
// first. The files go into the test folder. The app is constructed before the document, and both
// exist before the constructor adds the labels.
class PDFExport : public ::testing::Test {
protected:
    PDFExport() {
        // Indexes count from 0 and labels from 1: index 2 gives "page 3".
        for (int32_t index = 0; index < 3; ++index) label(index, u"page " + std::u16string(1, u'1' + index));
    }
    // Takes page 0 of the spread with that index, since each spread of this document holds a
    // single page.
    UID page(int32_t index) const { return DocumentModel::GetPageUID(db, index, 0); }
    // A text frame on the page showing the text, so that a reader can tell the pages apart.
    void label(int32_t index, const std::u16string& text) { frame(index, PMRect(20, 20, 200, 60), text); }
    // A text frame at the bounds on the page (page coordinates) showing the text; its story.
    InterfacePtr<ITextModel> frame(int32_t index, const PMRect& bounds, const std::u16string& text, UID layer = kInvalidUID) {
        // Text frames are placed in spread coordinates, so the box is shifted by the page's left
        // and top corner on its spread.
        const PMRect onSpread = SpreadBounds(db, page(index));
        const UID frame = TextFrames::CreateTextFrame(db, DocumentModel::GetSpread(db, page(index)),
                                                      bounds.Moved(onSpread.left, onSpread.top), {}, kInvalidUID, layer);
        InterfacePtr<ITextModel> model(db, TextFrames::GetStory(db, frame), IID_ITEXTMODEL);
        model->Insert(0, text);
        // The story is returned so that a test can style ranges of the text after it has been
        // inserted.
        return model;
    }
    // A command set up as the plug-ins set one up: the file, no dialog, the document, its pages.
    InterfacePtr<ICommand> command(const std::string& path, const std::vector<int32_t>& pages) const {
        InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kPDFExportCmdBoss));
        InterfacePtr<ISysFileData>(cmd, IID_ISYSFILEDATA)->Set(PMString(path.c_str()));
        // The export refuses to run with the full interface, so the dialog must be suppressed
        // here.
        InterfacePtr<IUIFlagData>(cmd, IID_IUIFLAGDATA)->Set(IUIFlagData::kSuppressUI);
        // The item list names the document by its root UID. The pages go into the output pages
        // instead; a page in this list makes the export fail.
        cmd->SetItemList(UIDList(UIDRef(db, db->GetRootUID())));
        InterfacePtr<IOutputPages> output(cmd, IID_IOUTPUTPAGES);
        // Must come before the pages are appended: initializing again discards the pages collected
        // so far, which the case without output pages relies on.
        output->InitializeFrom(db);
        for (int32_t index : pages) output->AppendOutputPageUID(page(index));
        output->SetName(PMString(u"Catalogue", false));
        return cmd;
    }
    std::string pdf(const char* name) const { return (folder / name).string(); }
    static std::string text(const std::string& path) {
        // The lone dash sends the text to standard output, and -layout keeps the arrangement of
        // the page. The quotes let the path contain spaces.
        return RunProgram("pdftotext -layout '" + path + "' -").output;
    }
    template <class T>
    InterfacePtr<T> workspace() const {
        // Queries the session each time, so a call after OpenWorkspace reads the workspace that
        // was opened and not the earlier one.
        InterfacePtr<IWorkspace> space(GetExecutionContextSession()->QueryWorkspace());
        return InterfacePtr<T>(space, UseDefaultIID());
    }

    std::filesystem::path folder = TestFolder();
    HostApp app;
    // The page size is set explicitly, because the tests compare it with what the PDF reports.
    IDataBase* db = DocumentModel::NewDocument([] {
        DocumentSetup setup;
        setup.pages = 3;
        setup.pageWidth = 300;
        setup.pageHeight = 400;
        return setup;
    }());
};

TEST_F(PDFExport, WritesTheOutputPagesInOrderAsThePreferencesSay) {
    // Kept from before the first export, to show at the end that neither export added an undo
    // step.
    const auto steps = app.GetJournal().UndoStepNames(db);
    const std::string two = pdf("two.pdf");
    // Deliberately out of document order and without the middle page, so both order and selection
    // show in the file.
    InterfacePtr<ICommand> cmd = command(two, {2, 0});
    ASSERT_EQ(CmdUtils::ProcessCommand(cmd.get()), kSuccess) << ErrorUtils::PMGetGlobalErrorString().GetPlatformString();
    const PdfInfo info = ReadPdfInfo(two);
    ASSERT_TRUE(info.read) << info.output;
    EXPECT_EQ(info.pages, 2);
    EXPECT_EQ(info.pageSize, "300 x 400 pts");
    EXPECT_EQ(info.version, "1.4");  // a new command's preferences
    // The output pages do have a name, but a new command's preferences leave the title out.
    EXPECT_EQ(info.title, "");
    const std::string shown = text(two);
    // Index 2 was given first, so its label "page 3" has to come before "page 1" in the extracted
    // text.
    EXPECT_LT(shown.find("page 3"), shown.find("page 1")) << shown;
    EXPECT_EQ(shown.find("page 2"), std::string::npos) << shown;

    // PDF 1.5 titled after the output pages.
    InterfacePtr<ICommand> titled = command(pdf("titled.pdf"), {1});
    // The second value turns on the title taken from the output pages' name, here "Catalogue".
    InterfacePtr<IPDFExportPrefs>(titled, IID_IPDFEXPORTPREFS)->Set({PDFExportSettings::kPDF15, 1});
    ASSERT_EQ(CmdUtils::ProcessCommand(titled.get()), kSuccess);
    const PdfInfo titledInfo = ReadPdfInfo(pdf("titled.pdf"));
    EXPECT_EQ(titledInfo.version, "1.5");
    EXPECT_EQ(titledInfo.title, "Catalogue");
    EXPECT_EQ(titledInfo.pages, 1);
    // The export changes nothing in the document: no undo step of its own.
    EXPECT_EQ(app.GetJournal().UndoStepNames(db), steps);
}

TEST_F(PDFExport, TheSameDocumentGivesTheSameBytes) {
    ASSERT_EQ(CmdUtils::ProcessCommand(command(pdf("a.pdf"), {0, 1, 2}).get()), kSuccess);
    ASSERT_EQ(CmdUtils::ProcessCommand(command(pdf("b.pdf"), {0, 1, 2}).get()), kSuccess);
    const std::string first = ReadFile(pdf("a.pdf"));
    // A search backwards from position 0 can match at the very start alone, so this checks that
    // the file begins with the PDF signature.
    EXPECT_EQ(first.rfind("%PDF-", 0), 0u);
    // The two files have different names and are written one after the other, so neither the name
    // nor the time of writing may find its way into the bytes.
    EXPECT_EQ(first, ReadFile(pdf("b.pdf")));
}

TEST_F(PDFExport, FailsWithoutAFileWhenSomethingItNeedsIsMissing) {
    IDataBase* other = DocumentModel::NewDocument();
    struct Case {
        const char* what;
        // Changes one thing in a command that would otherwise succeed, so the failure can be put
        // down to that change.
        std::function<void(ICommand*)> spoil;
    };
    const Case cases[] = {
        {"the dialog would be shown",
         [](ICommand* cmd) { InterfacePtr<IUIFlagData>(cmd, IID_IUIFLAGDATA)->Set(IUIFlagData::kFullUI); }},
        {"security asked for", [](ICommand* cmd) { InterfacePtr<IPDFSecurityPrefs>(cmd, IID_IPDFSECURITYPREFS)->SetUseSecurity(true); }},
        {"no output pages", [](ICommand* cmd) { InterfacePtr<IOutputPages>(cmd, IID_IOUTPUTPAGES)->InitializeFrom(nullptr); }},
        {"pages of another document",
         [other](ICommand* cmd) { InterfacePtr<IOutputPages>(cmd, IID_IOUTPUTPAGES)->InitializeFrom(other); }},
        {"an output page that is no page",
         [this](ICommand* cmd) { InterfacePtr<IOutputPages>(cmd, IID_IOUTPUTPAGES)->AppendOutputPageUID(db->GetRootUID()); }},
        {"no document in the item list", [this](ICommand* cmd) { cmd->SetItemList(UIDList(UIDRef(db, page(0)))); }},
        {"no file", [](ICommand* cmd) { InterfacePtr<ISysFileData>(cmd, IID_ISYSFILEDATA)->Set(PMString()); }},
        {"an unwritable folder",
         [this](ICommand* cmd) {
             // The folder "no" is never created, so the path is well formed but cannot be written
             // to.
             InterfacePtr<ISysFileData>(cmd, IID_ISYSFILEDATA)->Set(PMString((folder / "no" / "x.pdf").string().c_str()));
         }},
    };
    for (const Case& c : cases) {
        // The same name serves all cases. This works because no case may leave a file behind for
        // the next one to find.
        const std::string out = pdf("out.pdf");
        InterfacePtr<ICommand> cmd = command(out, {0});
        c.spoil(cmd.get());
        EXPECT_EQ(CmdUtils::ProcessCommand(cmd.get()), kFailure) << c.what;
        // The error text must carry the command's own prefix, so that the failure is reported as
        // one of the PDF export.
        EXPECT_NE(ErrorUtils::PMGetGlobalErrorString().GetPlatformString().find("Export PDF: "), std::string::npos) << c.what;
        EXPECT_FALSE(std::filesystem::exists(out)) << c.what;
    }
}

TEST_F(PDFExport, TheWorkspaceKeepsTheSessionsPreferencesAndItsPresets) {
    const std::string path = (folder / "workspace.vdoc").string();
    {
        // The block releases this pointer before another workspace is opened; the list is queried
        // afresh afterwards.
        auto presets = workspace<IPDFExportPresetList>();
        ASSERT_TRUE(presets);
        EXPECT_EQ(presets->GetNumPresets(), 0);  // "VORNworkflow" only where a setting adds it
        EXPECT_FALSE(presets->FindPreset(PMString("VORNworkflow")).has_value());
        presets->AddPreset(PMString("VORNworkflow"), {PDFExportSettings::kPDF15, 1});
        presets->AddPreset(PMString("Proof"), {PDFExportSettings::kPDF14, 0});
        // A name that exists already is overwritten in place: three calls leave two presets, and
        // this one stays at index 0 with its second value changed from 1 to 0.
        presets->AddPreset(PMString("VORNworkflow"), {PDFExportSettings::kPDF15, 0});  // replaces
        workspace<IPDFExportPrefs>()->Set({PDFExportSettings::kPDF15, 0});
        workspace<IPDFSecurityPrefs>()->SetUseSecurity(true);
        ASSERT_TRUE(app.SaveWorkspace(path));
    }
    // From here on the values come from the saved file, so presets, export preferences and the
    // security setting must all have been written to it.
    ASSERT_TRUE(app.OpenWorkspace(path));
    auto read = workspace<IPDFExportPresetList>();
    ASSERT_EQ(read->GetNumPresets(), 2);
    EXPECT_EQ(read->GetNthPresetName(0).GetPlatformString(), "VORNworkflow");
    // The second value is 0, from the replacing call; a 1 here would mean that the first version
    // had been kept.
    EXPECT_EQ(read->FindPreset(PMString("VORNworkflow")), (PDFExportSettings{PDFExportSettings::kPDF15, 0}));
    EXPECT_FALSE(read->FindPreset(PMString("vornworkflow")).has_value());  // names compare exactly
    EXPECT_EQ(workspace<IPDFExportPrefs>()->Get().compatibility, PDFExportSettings::kPDF15);
    EXPECT_TRUE(workspace<IPDFSecurityPrefs>()->GetUseSecurity());
}

}  // namespace

namespace {

// The names of the fonts the PDF embeds, as pdffonts lists them (subset prefixes taken off).
std::set<std::string> fontNames(const std::string& path) {
    std::set<std::string> names;
    std::istringstream lines(RunProgram("pdffonts '" + path + "'").output);
    std::string line;
    // Skips the two heading lines that pdffonts prints above its table, the column titles and the
    // dashes; the empty body is intended.
    for (int header = 0; header < 2 && std::getline(lines, line); ++header) {
    }
    while (std::getline(lines, line)) {
        // The name is the first column and ends at the first space.
        std::string name = line.substr(0, line.find(' '));
        // An embedded subset is listed with a tag and a plus sign, so "ABCDEF+DejaVuSans" becomes
        // "DejaVuSans". Names without a plus sign are kept whole.
        if (const size_t plus = name.find('+'); plus != std::string::npos) name = name.substr(plus + 1);
        if (!name.empty()) names.insert(name);
    }
    return names;
}

TEST_F(PDFExport, EveryWordStandsInsideItsFrameInTheFontsItWasSetIn) {
    const std::u16string text =
        u"Hexagon bolts of stainless steel, with a fine thread for tight fits. Made to last: bold where it "
        u"matters, italic where it whispers. Sold in boxes of fifty; WAVE-proof, AVAILABLE from stock.";
    // A narrow column, 140 points wide, that forces the text to wrap. It starts at 80, below the
    // label that ends at 60, so the two frames do not overlap.
    InterfacePtr<ITextModel> story = frame(0, PMRect(30, 80, 170, 380), text);
    const int32_t bold = static_cast<int32_t>(text.find(u"bold")), italic = static_cast<int32_t>(text.find(u"italic"));
    // The end is the start plus the length of the word, 4 here and 6 for "italic", so that the
    // neighbouring text keeps the regular style.
    story->SetCharOverrides(bold, bold + 4, {{TextOverride::kFontStyle, u"Bold"}});
    story->SetCharOverrides(italic, italic + 6, {{TextOverride::kFontStyle, u"Italic"}});
    const std::string out = pdf("words.pdf");
    ASSERT_EQ(CmdUtils::ProcessCommand(command(out, {0, 1}).get()), kSuccess);

    const PdfWords words = ReadPdfWords(out);
    ASSERT_TRUE(words.read) << words.output;
    ASSERT_EQ(words.pages.size(), 2u);
    // Keyed by PDF page number, counted from 1. The first page has the label's frame and the
    // story's frame, the second the label's alone.
    const PdfFrames frames{{1, {{20, 20, 200, 60}, {30, 80, 170, 380}}}, {2, {{20, 20, 200, 60}}}};
    // WordsOutside lists the offending words, so a failure shows which ones left their frames.
    EXPECT_EQ(WordsOutside(words, frames), std::vector<std::string>());
    // Every word of the story is there (the text wraps over several lines, none overset).
    EXPECT_NE(words.Text().find("stock."), std::string::npos) << words.Text();
    EXPECT_NE(words.Text().find("Hexagon"), std::string::npos) << words.Text();
    // Regular, bold and italic: three fonts.
    EXPECT_EQ(fontNames(out), (std::set<std::string>{"DejaVuSans", "DejaVuSans-Bold", "DejaVuSans-Oblique"}));
}

TEST_F(PDFExport, LayersThatDoNotPrintAreLeftOutOfThePdfButShowOnScreen) {
    InterfacePtr<ICommand> newLayer(CmdUtils::CreateCommand(kNewLayerCmdBoss));
    InterfacePtr<INewLayerCmdData>(newLayer, IID_INEWLAYERCMDDATA)
        ->Set(UIDRef(db, db->GetRootUID()), PMString("Notes"), true, false, true, false, 0, false, true);
    ASSERT_EQ(CmdUtils::ProcessCommand(newLayer.get()), kSuccess);
    // After processing, the command's item list holds the layer it made.
    const UID notes = newLayer->GetItemList()[0];
    EXPECT_FALSE(InterfacePtr<IDocumentLayer>(db, notes, IID_IDOCUMENTLAYER)->IsPrintable());
    // The note shares the page with the label but sits on the new layer, so the layer alone
    // decides whether it appears.
    frame(0, PMRect(20, 100, 200, 140), u"Check the prices", notes);

    const std::string out = pdf("notes.pdf");
    ASSERT_EQ(CmdUtils::ProcessCommand(command(out, {0}).get()), kSuccess);
    const PdfWords words = ReadPdfWords(out);
    ASSERT_TRUE(words.read) << words.output;
    EXPECT_EQ(words.Text(), "page 1");

    // On screen the note shows; drawn for print it does not.
    auto shown = [&](int32_t flags) {
        GraphicsPort port;
        // The area reaches 10000 points in each direction, far past the page, so nothing is
        // missing because of clipping.
        PageDrawing::DrawArea(db, DocumentModel::GetSpread(db, page(0)), PMRect(-1e4, -1e4, 1e4, 1e4), port, flags);
        std::u16string all;
        for (const DisplayItem& item : port.Items())
            if (item.op == DisplayItem::kShowText) all += item.text + u"|";
        return all;
    };
    EXPECT_EQ(shown(0), u"page 1|Check the prices|");
    // The same drawing call with the print flag leaves the note out, in agreement with the
    // exported file above.
    EXPECT_EQ(shown(PageDrawing::kPrintDrawFlag), u"page 1|");
}

}  // namespace
