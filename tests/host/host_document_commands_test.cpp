// Whole-document operations of the stand-in: the open-file command, saving and closing through the
// document utilities, layout windows, and the undoable XML element commands.
#include "TestFolder.h"

#include "CmdUtils.h"
#include "DocumentModel.h"
#include "ErrorUtils.h"
#include "HostApp.h"
#include "HostSession.h"
#include "IDocument.h"
#include "IDocumentUtils.h"
#include "IOpenFileCmdData.h"
#include "IXMLElementCommands.h"
#include "ILayoutUIUtils.h"
#include "InterfacePtr.h"
#include "SDKLayoutHelper.h"
#include "XMLStructure.h"

#include <gtest/gtest.h>

namespace {

// Checks whole-document work from the outside: the returned codes, the global error code, the
// app's list of documents, the windows and the bytes on disk. Documents are passed around as a
// UIDRef to their root object, which the helpers build or get from the open command. Opening goes
// through a command or the layout helper, while saving, closing and windows go through the
// document utilities. The last test edits the XML structure with undoable commands and uses the
// journal to step back.
class DocumentCommands : public ::testing::Test {
protected:
    HostApp app;
    // Both interfaces come from the utilities object and are initialised after the app, since
    // members are set up in declaration order.
    InterfacePtr<IDocumentUtils> utils{GetUtilsBoss(), IID_IDOCUMENTUTILS};
    InterfacePtr<IXMLElementCommands> xml{GetUtilsBoss(), IID_IXMLELEMENTCOMMANDS};

    static UIDRef root(IDataBase* db) { return UIDRef(db, db->GetRootUID()); }
    // Opens through the command; the new document's reference, or the null one.
    static UIDRef open(const std::string& path, int32_t option) {
        InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kOpenDocCmdBoss));
        InterfacePtr<IOpenFileCmdData>(cmd, IID_IOPENFILECMDDATA)->Set(path, 0, option);
        // A failed open gives the null reference, so callers compare with UIDRef() and read the
        // reason from the global error code.
        if (CmdUtils::ProcessCommand(cmd.get()) != kSuccess) return UIDRef();
        return cmd->GetItemList().Length() == 1 ? cmd->GetItemList().GetRef(0) : UIDRef();
    }
};

TEST_F(DocumentCommands, OpenAsCopyIsNotBoundAndSaveNeedsAFile) {
    IDataBase* db = DocumentModel::NewDocument();
    EXPECT_FALSE(utils->CanSave(root(db)));
    EXPECT_EQ(utils->Save(root(db), 0), kFailure);
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    const std::string path = TestFile("doc.vdoc");
    // Saving under a path also binds the document to it. That is why CanSave turns true afterwards
    // without a further call.
    ASSERT_EQ(utils->SaveAs(root(db), path, 0), kSuccess);
    EXPECT_TRUE(utils->CanSave(root(db)));
    EXPECT_EQ(db->GetFilePath(), path);

    const UIDRef original = open(path, IOpenFileCmdData::kOpenDefault);
    const UIDRef copy = open(path, IOpenFileCmdData::kOpenCopy);
    ASSERT_NE(original, UIDRef());
    ASSERT_NE(copy, UIDRef());
    EXPECT_EQ(original.GetDataBase()->GetFilePath(), path);
    // A copy has no file path, so a later plain save cannot overwrite the file it was read from.
    EXPECT_EQ(copy.GetDataBase()->GetFilePath(), "");
    // The three are the new document and the two opened ones: opening the same path again makes a
    // separate document each time.
    EXPECT_EQ(app.Documents().size(), 3u);

    EXPECT_EQ(open(TestFile("missing.vdoc"), IOpenFileCmdData::kOpenDefault), UIDRef());
    EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kFailure);
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    EXPECT_EQ(utils->SaveAs(root(db), "/nonexistent-folder/doc.vdoc", 0), kFailure);
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
}

TEST_F(DocumentCommands, WindowsAreCountedPerDocumentAndCloseWithIt) {
    IDataBase* a = DocumentModel::NewDocument();
    IDataBase* b = DocumentModel::NewDocument();
    utils->OpenLayoutWindow(root(a));
    utils->OpenLayoutWindow(root(a));
    EXPECT_EQ(utils->CountLayoutWindows(root(a)), 2);
    EXPECT_EQ(utils->CountLayoutWindows(root(b)), 0);
    // Takes the reference before closing. Calling root(a) later would read the root UID through a
    // database that is already closed.
    const UIDRef closed = root(a);
    ASSERT_EQ(utils->Close(closed, false, 0, 1), kSuccess);
    EXPECT_EQ(app.Documents(), std::vector<IDataBase*>{b});
    EXPECT_EQ(utils->CountLayoutWindows(closed), 0);
    EXPECT_FALSE(utils->CanClose(closed));
    // A second close of the same reference must be answered with a failure, not with success or a
    // change to the other document.
    EXPECT_EQ(utils->Close(closed, false, 0, 1), kFailure);
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
}

// A document opened for work behind the scenes stays behind the front document, and closing it
// unsaved leaves its file as it was, however it was changed; asked to, the close saves it.
TEST_F(DocumentCommands, APickupDocumentStaysBehindTheFrontAndClosesUnsaved) {
    const std::string path = TestFile("pickup.vdoc");
    IDataBase* source = DocumentModel::NewDocument({u"pickup", 2});
    ASSERT_EQ(utils->SaveAs(root(source), path, 0), kSuccess);
    // Closes the source, so the file is all that remains of it, and then keeps the file's bytes
    // for comparison after the pickup is closed.
    ASSERT_EQ(utils->Close(root(source), false, 0, 0), kSuccess);
    const std::string bytes = ReadFile(path);
    IDataBase* front = DocumentModel::NewDocument();
    utils->OpenLayoutWindow(root(front));
    Utils<ILayoutUIUtils> layout;

    SDKLayoutHelper helper;
    const UIDRef pickup = helper.OpenDocument(PMString(path.c_str()));
    ASSERT_NE(pickup, UIDRef());
    EXPECT_EQ(pickup.GetDataBase()->GetName(), u"pickup");
    EXPECT_EQ(utils->CountLayoutWindows(pickup), 0);
    // The pickup has no window, so the document with the layout window stays the front one
    // although the pickup was opened later.
    EXPECT_EQ(::GetDataBase(layout->GetFrontDocument()), front);
    IDataBase* db = pickup.GetDataBase();
    // Changes the document for real, so that an unwanted save on closing would show as different
    // bytes.
    DocumentModel::CreatePageItem(db, DocumentModel::GetSpread(db, DocumentModel::GetPageUID(db, 0, 0)),
                                  PMRect(0, 0, 10, 10));
    EXPECT_EQ(helper.CloseDocument(pickup), kSuccess);
    EXPECT_EQ(ReadFile(path), bytes);
    EXPECT_EQ(app.Documents(), std::vector<IDataBase*>{front});
    EXPECT_EQ(::GetDataBase(layout->GetFrontDocument()), front);
    // The reference is stale after the first close, and closing through the helper reports that as
    // a failure too.
    EXPECT_EQ(helper.CloseDocument(pickup), kFailure);
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);

    const UIDRef saved = helper.OpenDocument(PMString(path.c_str()));
    ASSERT_NE(saved, UIDRef());
    // Adds a spread so that the saved file has to differ. Without a change, equal bytes would not
    // tell whether the save had run.
    DocumentModel::AddSpread(saved.GetDataBase());
    EXPECT_EQ(helper.CloseDocument(saved, true), kSuccess);
    EXPECT_NE(ReadFile(path), bytes);
}

// A file that holds no document opens nothing and says why.
TEST_F(DocumentCommands, APickupOfAFileWithoutADocumentOpensNothing) {
    const std::string damaged = TestFile("damaged.vdoc");
    // The stream is a temporary and is destroyed at the end of the statement, which flushes and
    // closes the file before it is opened below.
    std::ofstream(damaged) << "<not a document";
    SDKLayoutHelper helper;
    for (const std::string& path : {TestFile("missing.vdoc"), damaged, std::string()}) {
        // Clears the code before each path. Otherwise the failure left by the previous path would
        // satisfy the check for this one.
        ErrorUtils::PMSetGlobalErrorCode(kSuccess);
        EXPECT_EQ(helper.OpenDocument(PMString(path.c_str())), UIDRef()) << path;
        EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kFailure) << path;
    }
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    EXPECT_TRUE(app.Documents().empty());
}

TEST_F(DocumentCommands, ElementCommandsChangeTheStructureAndUndo) {
    IDataBase* db = DocumentModel::NewDocument();
    const UID item = DocumentModel::CreatePageItem(db, DocumentModel::GetSpread(db, DocumentModel::GetPageUID(db, 0, 0)),
                                                   PMRect(0, 0, 10, 10));
    const UIDRef rootElement(db, XMLStructure::GetRoot(db));
    const UID tag = XMLStructure::AcquireTag(db, u"VORNPLACE");
    UID place = kInvalidUID, child = kInvalidUID;
    ASSERT_EQ(xml->CreateElement(rootElement, tag, IXMLElement::kNoContent, kInvalidUID, -1, &place), kSuccess);
    // The place has no content of its own, and its child element is bound to the page item.
    // ElementOf then finds the child when asked for the item.
    ASSERT_EQ(xml->CreateElement(UIDRef(db, place), tag, IXMLElement::kPageItem, item, -1, &child), kSuccess);
    EXPECT_EQ(XMLStructure::ElementOf(db, item), child);
    ASSERT_EQ(xml->SetAttributes(UIDRef(db, place), {{u"O", u"42"}, {u"PL", u"P1"}}), kSuccess);
    // Setting attributes replaces the whole set: after O=42, PL=P1, setting just O=43 leaves no
    // PL. Callers must pass the attributes they want to keep.
    ASSERT_EQ(xml->SetAttributes(UIDRef(db, place), {{u"O", u"43"}}), kSuccess);
    InterfacePtr<IXMLElement> placeElement(db, place, IID_IXMLELEMENT);
    EXPECT_EQ(placeElement->GetAttributes(), (IXMLElement::Attributes{{u"O", u"43"}}));

    // A second item's element cannot be given content the first already has.
    UID twice = kInvalidUID;
    EXPECT_EQ(xml->CreateElement(rootElement, tag, IXMLElement::kPageItem, item, -1, &twice), kFailure);
    // A failed creation leaves the out value at kInvalidUID, so a caller does not pick up the UID
    // of a half-made element.
    EXPECT_EQ(twice, kInvalidUID);
    EXPECT_EQ(xml->MoveElement(UIDRef(db, place), child, -1), kFailure);  // under its own child
    EXPECT_EQ(xml->DeleteElement(rootElement), kFailure);
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);

    // The refused commands in between left no undo step, so this undo reaches the second attribute
    // change and brings back both O=42 and PL=P1.
    ASSERT_TRUE(app.GetJournal().Undo(db));  // the attribute change
    EXPECT_EQ(placeElement->GetAttributes(), (IXMLElement::Attributes{{u"O", u"42"}, {u"PL", u"P1"}}));
    ASSERT_EQ(xml->DeleteElement(UIDRef(db, place)), kSuccess);
    EXPECT_FALSE(db->IsValidUID(child));
    ASSERT_TRUE(app.GetJournal().Undo(db));
    // Undoing the deletion of the place restores its child under the same UID, together with the
    // link from the item to it.
    EXPECT_EQ(XMLStructure::ElementOf(db, item), child);

    // Deleting the item takes its element with it.
    ASSERT_TRUE(DocumentModel::DeletePageItem(db, item));
    EXPECT_FALSE(db->IsValidUID(child));
    // The place itself survives with no children: deleting the item removes the element bound to
    // it, not that element's parent.
    EXPECT_EQ(placeElement->GetChildCount(), 0);
}

}  // namespace
