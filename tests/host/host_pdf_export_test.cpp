// The PDF export command: its output pages drawn in order as its preferences say, the same bytes
// for the same document, a failure and no file whenever something it needs is missing, and the
// session's preferences and presets kept in the workspace.
#include "PdfInfo.h"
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
#include "ISysFileData.h"
#include "ITextModel.h"
#include "IUIFlagData.h"
#include "IWorkspace.h"
#include "TextFrames.h"
#include "TransformUtils.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class PDFExport : public ::testing::Test {
protected:
    PDFExport() {
        for (int32_t index = 0; index < 3; ++index) label(index, u"page " + std::u16string(1, u'1' + index));
    }
    UID page(int32_t index) const { return DocumentModel::GetPageUID(db, index, 0); }
    // A text frame on the page showing the text, so that a reader can tell the pages apart.
    void label(int32_t index, const std::u16string& text) {
        const PMRect onSpread = SpreadBounds(db, page(index));
        const UID frame = TextFrames::CreateTextFrame(db, DocumentModel::GetSpread(db, page(index)),
                                                      PMRect(20, 20, 200, 60).Moved(onSpread.left, onSpread.top));
        InterfacePtr<ITextModel>(db, TextFrames::GetStory(db, frame), IID_ITEXTMODEL)->Insert(0, text);
    }
    // A command set up as the plug-ins set one up: the file, no dialog, the document, its pages.
    InterfacePtr<ICommand> command(const std::string& path, const std::vector<int32_t>& pages) const {
        InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kPDFExportCmdBoss));
        InterfacePtr<ISysFileData>(cmd, IID_ISYSFILEDATA)->Set(PMString(path.c_str()));
        InterfacePtr<IUIFlagData>(cmd, IID_IUIFLAGDATA)->Set(IUIFlagData::kSuppressUI);
        cmd->SetItemList(UIDList(UIDRef(db, db->GetRootUID())));
        InterfacePtr<IOutputPages> output(cmd, IID_IOUTPUTPAGES);
        output->InitializeFrom(db);
        for (int32_t index : pages) output->AppendOutputPageUID(page(index));
        output->SetName(PMString(u"Catalogue", false));
        return cmd;
    }
    std::string pdf(const char* name) const { return (folder / name).string(); }
    static std::string text(const std::string& path) {
        return RunProgram("pdftotext -layout '" + path + "' -").output;
    }
    template <class T>
    InterfacePtr<T> workspace() const {
        InterfacePtr<IWorkspace> space(GetExecutionContextSession()->QueryWorkspace());
        return InterfacePtr<T>(space, UseDefaultIID());
    }

    std::filesystem::path folder = TestFolder();
    HostApp app;
    IDataBase* db = DocumentModel::NewDocument([] {
        DocumentSetup setup;
        setup.pages = 3;
        setup.pageWidth = 300;
        setup.pageHeight = 400;
        return setup;
    }());
};

TEST_F(PDFExport, WritesTheOutputPagesInOrderAsThePreferencesSay) {
    const auto steps = app.GetJournal().UndoStepNames(db);
    const std::string two = pdf("two.pdf");
    InterfacePtr<ICommand> cmd = command(two, {2, 0});
    ASSERT_EQ(CmdUtils::ProcessCommand(cmd.get()), kSuccess) << ErrorUtils::PMGetGlobalErrorString().GetPlatformString();
    const PdfInfo info = ReadPdfInfo(two);
    ASSERT_TRUE(info.read) << info.output;
    EXPECT_EQ(info.pages, 2);
    EXPECT_EQ(info.pageSize, "300 x 400 pts");
    EXPECT_EQ(info.version, "1.4");  // a new command's preferences
    EXPECT_EQ(info.title, "");
    const std::string shown = text(two);
    EXPECT_LT(shown.find("page 3"), shown.find("page 1")) << shown;
    EXPECT_EQ(shown.find("page 2"), std::string::npos) << shown;

    // PDF 1.5 titled after the output pages.
    InterfacePtr<ICommand> titled = command(pdf("titled.pdf"), {1});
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
    EXPECT_EQ(first.rfind("%PDF-", 0), 0u);
    EXPECT_EQ(first, ReadFile(pdf("b.pdf")));
}

TEST_F(PDFExport, FailsWithoutAFileWhenSomethingItNeedsIsMissing) {
    IDataBase* other = DocumentModel::NewDocument();
    struct Case {
        const char* what;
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
             InterfacePtr<ISysFileData>(cmd, IID_ISYSFILEDATA)->Set(PMString((folder / "no" / "x.pdf").string().c_str()));
         }},
    };
    for (const Case& c : cases) {
        const std::string out = pdf("out.pdf");
        InterfacePtr<ICommand> cmd = command(out, {0});
        c.spoil(cmd.get());
        EXPECT_EQ(CmdUtils::ProcessCommand(cmd.get()), kFailure) << c.what;
        EXPECT_NE(ErrorUtils::PMGetGlobalErrorString().GetPlatformString().find("Export PDF: "), std::string::npos) << c.what;
        EXPECT_FALSE(std::filesystem::exists(out)) << c.what;
    }
}

TEST_F(PDFExport, TheWorkspaceKeepsTheSessionsPreferencesAndItsPresets) {
    const std::string path = (folder / "workspace.vdoc").string();
    {
        auto presets = workspace<IPDFExportPresetList>();
        ASSERT_TRUE(presets);
        EXPECT_EQ(presets->GetNumPresets(), 0);  // "VORNworkflow" only where a setting adds it
        EXPECT_FALSE(presets->FindPreset(PMString("VORNworkflow")).has_value());
        presets->AddPreset(PMString("VORNworkflow"), {PDFExportSettings::kPDF15, 1});
        presets->AddPreset(PMString("Proof"), {PDFExportSettings::kPDF14, 0});
        presets->AddPreset(PMString("VORNworkflow"), {PDFExportSettings::kPDF15, 0});  // replaces
        workspace<IPDFExportPrefs>()->Set({PDFExportSettings::kPDF15, 0});
        workspace<IPDFSecurityPrefs>()->SetUseSecurity(true);
        ASSERT_TRUE(app.SaveWorkspace(path));
    }
    ASSERT_TRUE(app.OpenWorkspace(path));
    auto read = workspace<IPDFExportPresetList>();
    ASSERT_EQ(read->GetNumPresets(), 2);
    EXPECT_EQ(read->GetNthPresetName(0).GetPlatformString(), "VORNworkflow");
    EXPECT_EQ(read->FindPreset(PMString("VORNworkflow")), (PDFExportSettings{PDFExportSettings::kPDF15, 0}));
    EXPECT_FALSE(read->FindPreset(PMString("vornworkflow")).has_value());  // names compare exactly
    EXPECT_EQ(workspace<IPDFExportPrefs>()->Get().compatibility, PDFExportSettings::kPDF15);
    EXPECT_TRUE(workspace<IPDFSecurityPrefs>()->GetUseSecurity());
}

}  // namespace
