// The document model, the document file and the alerts.
#include "HostTestSupport.h"
#include "TestFolder.h"

#include "BinaryStream.h"
#include "CAlert.h"
#include "DocumentFile.h"
#include "DocumentModel.h"
#include "IColumns.h"
#include "IDocument.h"
#include "IDocumentLayer.h"
#include "IDocumentList.h"
#include "IApplication.h"
#include "HostSession.h"
#include "IGeometry.h"
#include "IHierarchy.h"
#include "IItemLayer.h"
#include "ILayerList.h"
#include "IMargins.h"
#include "IMasterPage.h"
#include "IMasterSpread.h"
#include "IMasterSpreadList.h"
#include "ISpread.h"
#include "ISpreadList.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

namespace {

std::string temp(const char* name) { return TestFile(name); }

// The stream is a temporary that is flushed and closed at the end of the statement, so the file is
// complete when the next line opens it. Existing content is replaced, and binary mode keeps the
// bytes as given.
void writeFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Follows one document from its setup values through spreads, pages, margins and columns to its
// removal from the application's document list.
TEST(HostDocument, ANewDocumentHasALayerAMasterAndASpreadPerPage) {
    HostApp app;
    DocumentSetup setup;
    setup.pages = 3;
    setup.pageWidth = 400;
    setup.pageHeight = 600;
    setup.columns = 3;
    setup.gutter = 10;
    setup.marginLeft = setup.marginRight = 40;  // 320 points between the margins
    IDataBase* db = DocumentModel::NewDocument(setup);
    EXPECT_FALSE(db->IsModified());
    UIDRef root(db, db->GetRootUID());
    EXPECT_EQ(InterfacePtr<IDocument>(root, IID_IDOCUMENT)->GetName().GetPlatformString(), "Untitled-1");
    InterfacePtr<IDocument> document(root, IID_IDOCUMENT);
    // The document's workspace is an object in the document's own database, so its UID is looked
    // up there.
    EXPECT_EQ(db->GetClass(document->GetDocWorkSpace()), kDocWorkspaceBoss);

    InterfacePtr<ILayerList> layers(root, IID_ILAYERLIST);
    ASSERT_EQ(layers->GetCount(), 1);
    EXPECT_EQ(layers->FindByName(PMString("Layer 1")), layers->GetNthLayerUID(0));
    EXPECT_EQ(layers->FindByName(PMString("Layer 2")), kInvalidUID);
    InterfacePtr<IMasterSpreadList> masters(root, IID_IMASTERSPREADLIST);
    ASSERT_EQ(masters->GetMasterSpreadCount(), 1);
    UID master = masters->GetNthMasterSpreadUID(0);
    EXPECT_EQ(InterfacePtr<IMasterSpread>(db, master, IID_IMASTERSPREAD)->GetName().GetPlatformString(), "A-Master");

    InterfacePtr<ISpreadList> spreads(root, IID_ISPREADLIST);
    ASSERT_EQ(spreads->GetSpreadCount(), 3);
    // Both indexes count from 0: this is the first page of the third spread.
    UID page = DocumentModel::GetPageUID(db, 2, 0);
    EXPECT_EQ(InterfacePtr<IGeometry>(db, page, IID_IGEOMETRY)->GetBounds(), (PMRect{0, 0, 400, 600}));
    EXPECT_EQ(InterfacePtr<IMasterPage>(db, page, IID_IMASTERPAGE)->GetMasterSpreadUID(), master);
    double left = 0, top = 0, right = 0, bottom = 0;
    InterfacePtr<IMargins>(db, page, IID_IMARGINS)->GetMargins(&left, &top, &right, &bottom);
    // PMRect serves here only to compare four numbers at once; they are margins, not edges. Left
    // and right are the 40 set above, while 36 is what the setup holds for top and bottom when
    // nothing is assigned.
    EXPECT_EQ((PMRect{left, top, right, bottom}), (PMRect{40, 36, 40, 36}));
    InterfacePtr<IColumns> columns(db, page, IID_ICOLUMNS);
    EXPECT_EQ(columns->GetColumnCount(), 3);
    // Positions come in pairs, the left and right edge of each column, measured from the left
    // margin and not from the page edge. Two gutters of 10 leave 300 of the 320 points, so each
    // column is 100 wide: 0 to 100, 110 to 210, 220 to 320.
    EXPECT_EQ(columns->GetColumnPositions(), (std::vector<double>{0, 100, 110, 210, 220, 320}));
    // With three spreads the last index is 2; an index past the end gives kInvalidUID and no
    // failure.
    EXPECT_EQ(DocumentModel::GetPageUID(db, 3, 0), kInvalidUID);

    // A spread added later takes over the page settings of the document, here seen in its three
    // columns.
    UID added = DocumentModel::AddSpread(db);
    InterfacePtr<ISpread> addedPages(db, added, IID_ISPREAD);
    ASSERT_EQ(addedPages->GetNumPages(), 1);
    EXPECT_EQ(InterfacePtr<IColumns>(db, addedPages->GetNthPageUID(0), IID_ICOLUMNS)->GetColumnCount(), 3);

    InterfacePtr<IDocumentList> list(InterfacePtr<IApplication>(GetExecutionContextSession()->QueryApplication())
                                         ->QueryDocumentList());
    EXPECT_EQ(list->GetDocCount(), 1);
    EXPECT_EQ(list->GetNthDoc(0), db);
    // The database must not be used after this call, so only the list is asked from here on.
    DocumentModel::Close(db);
    EXPECT_EQ(list->GetDocCount(), 0);
}

// Builds a group holding a child beside a second item, then checks that removing the group takes
// the child along and leaves the other item in place.
TEST(HostDocument, PageItemsFormAHierarchyAndDeleteWithTheirChildren) {
    HostApp app;
    IDataBase* db = DocumentModel::NewDocument();
    UID spread = InterfacePtr<ISpreadList>(db, db->GetRootUID(), IID_ISPREADLIST)->GetNthSpreadUID(0);
    UID group = DocumentModel::CreatePageItem(db, spread, {0, 0, 50, 50}, kInvalidUID, kGroupItemBoss);
    UID child = DocumentModel::CreatePageItem(db, group, {5, 5, 10, 10});
    UID other = DocumentModel::CreatePageItem(db, spread, {60, 0, 70, 10});
    // An item needs a fitting parent and a fitting class: the document object is refused as
    // parent, and a page is refused as an item. Both calls return kInvalidUID and add nothing, as
    // the child count of 2 below confirms.
    EXPECT_EQ(DocumentModel::CreatePageItem(db, db->GetRootUID(), {0, 0, 1, 1}), kInvalidUID);
    EXPECT_EQ(DocumentModel::CreatePageItem(db, spread, {0, 0, 1, 1}, kInvalidUID, kPageBoss), kInvalidUID);
    // The child's parent is the group, so the search has to climb two levels to reach the spread.
    EXPECT_EQ(DocumentModel::GetSpread(db, child), spread);
    InterfacePtr<IHierarchy> top(db, spread, IID_IHIERARCHY);
    ASSERT_EQ(top->GetChildCount(), 2);
    EXPECT_EQ(top->GetChildUID(0), group);
    EXPECT_EQ(top->GetChildUID(1), other);
    EXPECT_EQ(InterfacePtr<IHierarchy>(db, child, IID_IHIERARCHY)->GetParentUID(), group);
    InterfacePtr<ILayerList> layers(db, db->GetRootUID(), IID_ILAYERLIST);
    // No layer was named when the child was made, and it landed on the document's first one.
    EXPECT_EQ(InterfacePtr<IItemLayer>(db, child, IID_IITEMLAYER)->GetLayerUID(), layers->GetNthLayerUID(0));

    EXPECT_TRUE(DocumentModel::DeletePageItem(db, group));
    EXPECT_FALSE(db->IsValidUID(group));
    EXPECT_FALSE(db->IsValidUID(child));
    // The hierarchy interface was obtained before the deletion and still shows the current state:
    // only the second item is left.
    EXPECT_EQ(top->GetChildCount(), 1);
    // Only page items can be deleted this way; a spread is turned down and the call returns false.
    EXPECT_FALSE(DocumentModel::DeletePageItem(db, spread));
}

// Keeps a reference, a list and an interface across the closing of their document, and checks that
// none of them leads to a dead database or to a newer one.
TEST(HostDocument, ReferencesToAClosedDocumentFindNothing) {
    HostApp app;
    IDataBase* db = DocumentModel::NewDocument();
    UID spread = InterfacePtr<ISpreadList>(db, db->GetRootUID(), IID_ISPREADLIST)->GetNthSpreadUID(0);
    UID item = DocumentModel::CreatePageItem(db, spread, {0, 0, 10, 10});
    UIDRef ref(db, item);
    UIDList list(ref);
    InterfacePtr<IGeometry> held(ref, IID_IGEOMETRY);  // keeps the object past its document
    ASSERT_TRUE(held);
    // Read before closing, because the pointer is useless afterwards while the serial can still be
    // looked up.
    uint32_t serial = db->GetSerial();
    DocumentModel::Close(db);

    // Documents opened later never take the closed one's place.
    IDataBase* later = DocumentModel::NewDocument();
    // References resolve their database through its serial. As a serial is not given out again, an
    // old reference cannot reach a new document, even one that happens to lie at the same address.
    EXPECT_NE(later->GetSerial(), serial);
    EXPECT_EQ(IDataBase::FromSerial(serial), nullptr);
    EXPECT_EQ(ref.GetDataBase(), nullptr);
    EXPECT_EQ(list.GetDataBase(), nullptr);
    EXPECT_EQ(list.GetRef(0).GetDataBase(), nullptr);
    EXPECT_FALSE(InterfacePtr<IGeometry>(ref, IID_IGEOMETRY));
    EXPECT_EQ(GetUIDRef(held.get()).GetDataBase(), nullptr);
    // The held interface keeps its object alive, so the last bounds stay readable though the
    // object belongs to no database any more.
    EXPECT_EQ(held->GetBounds(), (PMRect{0, 0, 10, 10}));
    held->SetBounds({1, 1, 2, 2});  // a change with no database to tell
    EXPECT_FALSE(later->IsModified());
    // FromSerial gives null for the closed document, so both sides are references with no database
    // and the same UID, and such references compare equal.
    EXPECT_EQ(UIDRef(nullptr, item), UIDRef(IDataBase::FromSerial(serial), item));
}

// Checks the file format in three steps: two saves of one document, a save of the reopened
// document, and an opening as a copy.
TEST(HostDocument, SavingTwiceGivesTheSameBytesAndOpeningTheSameObjects) {
    HostApp app;
    RegisterTestLibrary(app);
    DocumentSetup setup;
    setup.pages = 2;
    IDataBase* db = DocumentModel::NewDocument(setup);
    UID spread = InterfacePtr<ISpreadList>(db, db->GetRootUID(), IID_ISPREADLIST)->GetNthSpreadUID(1);
    // The bounds mix a very small and a fairly large number, so the file must hold enough digits
    // to give back the very same doubles; they are compared exactly after opening.
    UID item = DocumentModel::CreatePageItem(db, spread, {1.5, 2.25, 1e-7, 123456.789});
    // Text that XML cannot carry as it is, and text it can.
    SetTextDirectly(UIDRef(db, item), std::u16string(u"tab\there\x01 <&> \xd800 end"));
    // The last character lies outside the basic plane and takes two UTF-16 units. This valid pair
    // must survive, as must the unpaired \xd800 in the item's text above.
    SetTextDirectly(UIDRef(db, db->GetRootUID()), u"VORN \u00e9\U0001F600");
    InterfacePtr<IDocumentLayer>(db, InterfacePtr<ILayerList>(db, db->GetRootUID(), IID_ILAYERLIST)->GetNthLayerUID(0),
                                 IID_IDOCUMENTLAYER)
        ->SetLocked(true);
    std::string first = temp("twice-1.vdoc"), second = temp("twice-2.vdoc");
    ASSERT_TRUE(DocumentModel::SaveAs(db, first));
    EXPECT_FALSE(db->IsModified());
    EXPECT_EQ(InterfacePtr<IDocument>(db, db->GetRootUID(), IID_IDOCUMENT)->GetName().GetPlatformString(), "twice-1");
    // Only the path differs between the two saves, so nothing that depends on the path or the time
    // may find its way into the file.
    ASSERT_TRUE(DocumentModel::SaveAs(db, second));
    EXPECT_EQ(ReadFile(first), ReadFile(second));

    IDataBase* opened = DocumentModel::Open(first);
    ASSERT_NE(opened, nullptr);
    EXPECT_FALSE(opened->IsModified());
    EXPECT_EQ(opened->GetFilePath(), first);
    EXPECT_EQ(opened->GetUIDs(), db->GetUIDs());
    // The counter for new UIDs is restored too, so objects added after opening get the same
    // numbers they would have got in the original.
    EXPECT_EQ(opened->GetNextUID(), db->GetNextUID());
    for (UID uid : db->GetUIDs()) EXPECT_EQ(opened->GetClass(uid), db->GetClass(uid));
    EXPECT_EQ(TextOf(UIDRef(opened, item)), TextOf(UIDRef(db, item)));
    EXPECT_EQ(TextOf(UIDRef(opened, opened->GetRootUID())), u"VORN \u00e9\U0001F600");
    EXPECT_EQ(InterfacePtr<IGeometry>(opened, item, IID_IGEOMETRY)->GetBounds(), (PMRect{1.5, 2.25, 1e-7, 123456.789}));
    // The bytes must also match when the writer is a document that came from a file, which shows
    // that opening loses nothing that saving writes.
    ASSERT_TRUE(DocumentModel::SaveAs(opened, second));
    EXPECT_EQ(ReadFile(first), ReadFile(second));

    // Opened as a copy, the document is not tied to its file: the path is empty and the name is
    // the next untitled one, number 1 having gone to the document made at the start.
    IDataBase* copy = DocumentModel::Open(first, true);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->GetFilePath().empty());
    EXPECT_EQ(InterfacePtr<IDocument>(copy, copy->GetRootUID(), IID_IDOCUMENT)->GetName().GetPlatformString(),
              "Untitled-2");
}

// A save of a document with nothing changed since it wrote its file leaves that file alone (a
// written file always takes a new inode); whatever else happened, the document's own bytes are
// written again.
TEST(HostDocument, OnlyAFileThatStillHoldsTheUnchangedDocumentIsNotWrittenAgain) {
    HostApp app;
    IDataBase* db = DocumentModel::NewDocument();
    const UID spread = InterfacePtr<ISpreadList>(db, db->GetRootUID(), IID_ISPREADLIST)->GetNthSpreadUID(0);
    const std::string path = temp("unchanged.vdoc"), reference = temp("unchanged-reference.vdoc");
    // Gives 0 when the file does not exist, so a removed file can be compared like any other
    // state. The path is captured by reference and read at each call.
    const auto inode = [&path] {
        struct stat status {};
        return ::stat(path.c_str(), &status) == 0 ? status.st_ino : ino_t(0);
    };
    ASSERT_TRUE(DocumentModel::SaveAs(db, path));
    const ino_t written = inode();
    ASSERT_TRUE(DocumentModel::SaveAs(db, path));
    EXPECT_EQ(inode(), written) << "nothing changed";

    IDataBase* other = DocumentModel::NewDocument();
    // Each case pairs a name with what happens between two saves. The lambdas capture local
    // variables by reference, so they may run only within this test.
    const struct {
        const char* name;
        std::function<void()> meanwhile;
    } cases[] = {
        {"the document changed", [&] { DocumentModel::CreatePageItem(db, spread, {0, 0, 10, 10}); }},
        {"the file was overwritten", [&] { std::ofstream(path, std::ios::trunc) << "<vorndocument/>"; }},
        {"the file was removed", [&] { std::filesystem::remove(path); }},
        {"another document was saved there", [&] { ASSERT_TRUE(DocumentModel::SaveAs(other, path)); }},
    };
    // The cases build on each other: every round ends with the document saved to the path and
    // unchanged, which is the state the next interference starts from.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.meanwhile();
        // Taken after the interference, so a difference can only come from the save that follows.
        // Where the file was removed this is 0, and any new file differs from it.
        const ino_t before = inode();
        ASSERT_TRUE(DocumentModel::SaveAs(db, path));
        EXPECT_NE(inode(), before);
        // Writes the same database straight to a second path, to give the bytes that the saved
        // file must hold.
        ASSERT_TRUE(DocumentFile::Write(db, reference));
        EXPECT_EQ(ReadFile(path), ReadFile(reference));
        // Bound to the file again, and left alone again while nothing changes.
        ASSERT_TRUE(DocumentModel::SaveAs(db, path));
        // Read after one more save, so it is the save below that has to leave the file alone.
        const ino_t rebound = inode();
        ASSERT_TRUE(DocumentModel::SaveAs(db, path));
        EXPECT_EQ(inode(), rebound);
    }
}

TEST(HostDocument, FilesThatAreNoDocumentsAreRefused) {
    HostApp app;
    std::string path = temp("bad.vdoc");
    // Most of the texts are nearly right and differ from a valid document in one point: format 1
    // for 2, a root of 5 where only object 1 exists, a UID that is no number, an escape cut off
    // after two digits, a slot with neither bytes nor text, or a word where a number belongs.
    for (const char* text : {
             "not xml at all",
             "<other/>",
             "<vorndocument format=\"1\" root=\"1\" nextuid=\"2\"><object uid=\"1\" class=\"0xf0004\"/></vorndocument>",
             "<vorndocument format=\"2\" root=\"5\" nextuid=\"2\"><object uid=\"1\" class=\"0xf0004\"/></vorndocument>",
             "<vorndocument format=\"2\" root=\"1\" nextuid=\"2\"><object uid=\"x\" class=\"0xf0004\"/></vorndocument>",
             "<vorndocument format=\"2\" root=\"1\" nextuid=\"2\"><object uid=\"1\" class=\"0xf0004\">"
             "<slot impl=\"0x99001\" bytes=\"abc\"/></object></vorndocument>",
             "<vorndocument format=\"2\" root=\"1\" nextuid=\"2\"><object uid=\"1\" class=\"0xf0004\">"
             "<slot impl=\"0x99001\" text=\"broken \\u12\"/></object></vorndocument>",
             "<vorndocument format=\"2\" root=\"1\" nextuid=\"2\"><object uid=\"1\" class=\"0xf0004\">"
             "<slot impl=\"0x99001\"/></object></vorndocument>",
             "<vorndocument format=\"2\" root=\"1\" nextuid=\"2\"><object uid=\"1\" class=\"0xf0004\">"
             "<data impl=\"0xf0006\" workspace=\"two\"/></object></vorndocument>",
         }) {
        writeFile(path, text);
        EXPECT_EQ(DocumentModel::Open(path), nullptr) << text;
    }
    // A workspace is no document, and a document no workspace.
    writeFile(path, "<vorndocument format=\"2\" root=\"1\" nextuid=\"2\"><object uid=\"1\" class=\"0xf0003\"/></vorndocument>");
    // The same file opens as a workspace in the next line. It is therefore well formed, and the
    // class of its root object alone is why it is refused here.
    EXPECT_EQ(DocumentModel::Open(path), nullptr);
    EXPECT_TRUE(app.OpenWorkspace(path));
    IDataBase* db = DocumentModel::NewDocument();
    ASSERT_TRUE(DocumentModel::SaveAs(db, path));
    EXPECT_FALSE(app.OpenWorkspace(path));
    // A path that cannot be written makes the save return false.
    EXPECT_FALSE(DocumentModel::SaveAs(db, "/nonexistent/folder/x.vdoc"));
    // Only the document made above is listed: neither the refused files nor the workspace left an
    // entry behind.
    EXPECT_TRUE(app.Documents().size() == 1);
}

// The Xfer calls serve both directions, so the reader has to make them in the same order as the
// writer.
TEST(HostDocument, StreamsReadWhatTheyWroteAndFailOnShortInput) {
    Bytes bytes;
    BinaryStream out(bytes);
    bool flag = true;
    int32_t number = -7;
    double real = 0.1;
    std::u16string text = u"a\u00e9";
    out.XferBool(flag);
    out.XferInt32(number);
    out.XferReal(real);
    out.XferWideString(text);
    // The starting values differ from the written ones, so a read that did nothing could not pass.
    bool flag2 = false;
    int32_t number2 = 0;
    double real2 = 0;
    std::u16string text2;
    BinaryStream in(bytes, nullptr);
    in.XferBool(flag2);
    in.XferInt32(number2);
    in.XferReal(real2);
    in.XferWideString(text2);
    EXPECT_EQ(std::tie(flag2, number2, real2, text2), std::tie(flag, number, real, text));
    EXPECT_TRUE(in.AtEnd());
    EXPECT_FALSE(in.Failed());
    // A read past the end marks the stream as failed and leaves the variable alone, so callers
    // keep the value they put in beforehand.
    int32_t beyond = 42;
    in.XferInt32(beyond);
    EXPECT_TRUE(in.Failed());
    EXPECT_EQ(beyond, 42);

    // Read lowest byte first, the length is 2147483647, but only two bytes follow it. The read
    // must fail on that and leave the target string as it was.
    Bytes huge{0xff, 0xff, 0xff, 0x7f, 'a', 0};  // a length far beyond the bytes
    BinaryStream hugeIn(huge, nullptr);
    std::u16string kept = u"kept";
    hugeIn.XferWideString(kept);
    EXPECT_TRUE(hugeIn.Failed());
    EXPECT_EQ(kept, u"kept");
}

TEST(HostAlerts, AlertsAreRecordedAndQuestionsAnsweredFromTheScript) {
    HostApp app;
    RegisterTestLibrary(app);
    // An alert with a single button answers 1. Its message is a string key, which the record holds
    // in translated form, "Set Text".
    EXPECT_EQ(CAlert::ErrorAlert(PMString("kTestSetTextKey")), 1);
    PMString plain("kTestSetTextKey");
    // Marked as not translatable, the same characters are recorded as they stand and not replaced
    // by the library's string.
    plain.SetTranslatable(false);
    CAlert::WarningAlert(plain);
    // Answers are used up in the order they were queued, one per question. The first question gets
    // 2; the second gets 9, which fits neither button, so its default 1 counts; the third finds
    // the queue empty and falls back to its default 2.
    app.Alerts().QueueAnswer(2);
    app.Alerts().QueueAnswer(9);
    EXPECT_EQ(CAlert::ModalAlert(PMString("Save?"), PMString("OK"), PMString("Cancel"), PMString(), 1), 2);
    EXPECT_EQ(CAlert::ModalAlert(PMString("Again?"), PMString("OK"), PMString("Cancel"), PMString(), 1), 1);
    EXPECT_EQ(CAlert::ModalAlert(PMString("Default?"), PMString("OK"), PMString("Cancel"), PMString(), 2), 2);
    const auto& records = app.Alerts().Records();
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[0].kind, AlertRecord::kError);
    EXPECT_EQ(records[0].message, u"Set Text");
    EXPECT_EQ(records[1].kind, AlertRecord::kWarning);
    EXPECT_EQ(records[1].message, u"kTestSetTextKey");
    // The third label was empty and made no button, so only two are recorded.
    EXPECT_EQ(records[2].buttons, (std::vector<std::u16string>{u"OK", u"Cancel"}));
    EXPECT_EQ(records[3].answer, 1);  // 9 names no button
    EXPECT_EQ(records[4].answer, 2);
}

}  // namespace
