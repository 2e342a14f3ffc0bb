// What the user-interface plug-in asks of the stand-in around documents: the save command of the
// document command utilities, binding a document to a file, the command that shows a page in the
// layout view, and the locale setting.
#include "FrontDocument.h"
#include "TestFolder.h"

#include "CmdUtils.h"
#include "DocumentModel.h"
#include "ErrorUtils.h"
#include "HostApp.h"
#include "HostSession.h"
#include "IActiveContext.h"
#include "IDocument.h"
#include "IDocumentCommands.h"
#include "ILayoutCmdData.h"
#include "ILayoutControlData.h"
#include "IPageList.h"
#include "IUIDData.h"
#include "InterfacePtr.h"
#include "SelectionIDs.h"
#include "ViewResources.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Checks saving by command, binding a document to a file, scrolling the layout view to a page and
// the locale setting. The save command comes ready-made from the document commands interface,
// while the scroll command is filled in by the test with a layout and a page. Binding and saving
// are separate steps: the first sets path and name, the second writes the file.
class DocumentFileCommands : public ::testing::Test {
protected:
    HostApp app;
    InterfacePtr<IDocumentCommands> commands{GetUtilsBoss(), IID_IDOCUMENTCOMMANDS};
    static UIDRef root(IDataBase* db) { return UIDRef(db, db->GetRootUID()); }
    ErrorCode save(IDataBase* db) {
        InterfacePtr<ICommand> saveCmd(commands->CreateSaveCommand(root(db), 2));
        return CmdUtils::ProcessCommand(saveCmd.get());
    }
};

TEST_F(DocumentFileCommands, TheSaveCommandSavesToTheFileTheDocumentIsBoundTo) {
    ASSERT_TRUE(commands);
    IDataBase* db = DocumentModel::NewDocument();
    EXPECT_EQ(save(db), kFailure);  // no file yet: nothing written
    // The failed save must also leave a message, not just an error code.
    EXPECT_FALSE(ErrorUtils::PMGetGlobalErrorString().IsEmpty());
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);

    const std::filesystem::path file = TestFolder() / "Bound Name.vdoc";
    InterfacePtr<IDocument> document(db, db->GetRootUID(), IID_IDOCUMENT);
    document->SetFile(file.string());
    EXPECT_EQ(db->GetFilePath(), file.string());
    // The name follows from the file name without its folder and extension: "Bound Name.vdoc"
    // gives "Bound Name".
    EXPECT_EQ(document->GetName().GetText(), u"Bound Name");
    EXPECT_FALSE(std::filesystem::exists(file));  // binding writes nothing

    // Marks the document as changed, so that the cleared flag after saving is the work of the save
    // command.
    db->SetModified(true);
    EXPECT_EQ(save(db), kSuccess);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_FALSE(db->IsModified());
}

TEST_F(DocumentFileCommands, TheScrollCommandShowsItsPageInTheLayoutView) {
    DocumentSetup setup;
    setup.pages = 2;
    IDataBase* db = NewFrontDocument(setup);
    InterfacePtr<IActiveContext> context(GetExecutionContextSession(), IID_IACTIVECONTEXT);
    InterfacePtr<IDocument> document(db, db->GetRootUID(), IID_IDOCUMENT);
    InterfacePtr<ILayoutControlData> layout(context->GetContextView(), IID_ILAYOUTCONTROLDATA);
    InterfacePtr<IPageList> pages(document, IID_IPAGELIST);
    ASSERT_TRUE(layout && pages);
    auto scroll = [&](UID page) {
        InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kScrollPageCmdBoss));
        // The command needs both parts: the layout data says which view to move, the UID data says
        // which page to show.
        InterfacePtr<ILayoutCmdData>(cmd, IID_ILAYOUTCMDDATA)->Set(root(db), layout.get());
        InterfacePtr<IUIDData>(cmd, IID_IUIDDATA)->Set(UIDRef(db, page));
        return CmdUtils::ProcessCommand(cmd.get());
    };
    // Page indexes start at 0, so this is the second of the two pages.
    EXPECT_EQ(scroll(pages->GetNthPageUID(1)), kSuccess);
    EXPECT_EQ(layout->GetPage(), pages->GetNthPageUID(1));
    EXPECT_EQ(scroll(kInvalidUID), kFailure);  // no page: the view stays
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    EXPECT_EQ(layout->GetPage(), pages->GetNthPageUID(1));
}

TEST(LocaleSettingTest, TheStandardLocaleUntilATestSetsAnother) {
    EXPECT_EQ(LocaleSetting::GetLocale(), LocaleSetting::kDefaultLocale);
    LocaleSetting::SetLocale(0x2A3);
    EXPECT_EQ(LocaleSetting::GetLocale(), 0x2A3);
    // The setting is static and outlives the test, so the default is put back for the tests that
    // follow.
    LocaleSetting::SetLocale(LocaleSetting::kDefaultLocale);
}

}  // namespace
