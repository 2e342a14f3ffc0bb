// The document helper on whole stand-in documents: open, open a copy, adopt, windows, save,
// save-as with its result codes, close with the local copy removed afterwards, the file's bytes, the
// name and the document record.
#include "LogicTestSupport.h"
#include "ScopedInstall.h"

#include "CmdUtils.h"
#include "ErrorUtils.h"
#include "IDocumentUtils.h"
#include "HostSession.h"
#include "dtpVORNDocDataHolder.h"
#include "dtpVORNStringUtils.h"
#include "inVORNDocumentHelper.h"
#include "inVORNUserMessageHandler.h"

#include <fstream>

namespace {

namespace fs = std::filesystem;


// Each test works on whole documents in the host and judges the helper by what is left behind:
// open documents, window counts, files on disk and recorded alerts.
class DocumentFiles : public LogicHost {
protected:
    ScopedSetting<dtpUserMessageHandler*> installedHandler{dtpUserMessageHandler::install, &handler};

    // The database's root UID stands for the whole document, the same form in which the tests
    // compare getDocument().
    static UIDRef root(IDataBase* db) { return UIDRef(db, db->GetRootUID()); }
    int32_t windows(const UIDRef& document) const { return utils->CountLayoutWindows(document); }
    // The last alert's text, and the alerts cleared.
    std::u16string lastAlert() {
        const auto& records = app.Alerts().Records();
        // The text is copied before Clear(), because records refers to the host's own list. No
        // alert gives an empty text, and clearing means each call sees only what was raised since
        // the one before.
        std::u16string text = records.empty() ? u"" : records.back().message;
        app.Alerts().Clear();
        return text;
    }
    // A saved document of its own.
    fs::path savedDocument(const char* name) {
        // Nothing here closes the document, so it is still open in the host when a test uses the
        // returned path.
        IDataBase* db = DocumentModel::NewDocument();
        const fs::path path = home / name;
        EXPECT_TRUE(DocumentModel::SaveAs(db, path.string()));
        return path;
    }

    inVORNUserMessageHandler handler;
    InterfacePtr<IDocumentUtils> utils{GetUtilsBoss(), IID_IDOCUMENTUTILS};
};

TEST_F(DocumentFiles, OpeningBindsOnlyOnSuccessAndShowsAWindowUnlessToldNot) {
    const fs::path path = savedDocument("a.vdoc");
    IDataBase* other = DocumentModel::NewDocument();
    // Bound to another document first, so that a failed open can be seen to keep the old binding
    // instead of clearing it.
    inVORNDocumentHelper helper(root(other));
    EXPECT_FALSE(helper.open(u16(home / "missing.vdoc"), false));
    EXPECT_EQ(helper.getDocument(), root(other));
    app.Alerts().Clear();

    ASSERT_TRUE(helper.open(u16(path), true));
    EXPECT_EQ(helper.getDocument().GetDataBase()->GetFilePath(), path.string());
    EXPECT_EQ(windows(helper.getDocument()), 0);
    ASSERT_TRUE(helper.open(u16(path), false));
    EXPECT_EQ(windows(helper.getDocument()), 1);
    // The name comes without folder or extension: a.vdoc gives "a".
    EXPECT_EQ(helper.getDocumentName(), u"a");

    inVORNDocumentHelper adopter(root(other));
    EXPECT_FALSE(adopter.adoptOpenDocument(u16(home / "missing.vdoc")));
    EXPECT_EQ(adopter.getDocument(), root(other));
    // Adopting binds to a document that the host already has open, found by its path; the missing
    // path above left the binding on the other document.
    EXPECT_TRUE(adopter.adoptOpenDocument(u16(path)));
    EXPECT_EQ(adopter.getDocument().GetDataBase()->GetFilePath(), path.string());
}

TEST_F(DocumentFiles, ACopyNeedsASavedDocumentAndIsNotBoundToItsFile) {
    inVORNDocumentHelper unsaved(root(DocumentModel::NewDocument()));
    EXPECT_EQ(unsaved.openCopy(), nullptr);
    EXPECT_NE(lastAlert().find(u"Document has never been saved - can't open copy"), std::u16string::npos);

    inVORNDocumentHelper saved(UIDRef{});
    ASSERT_TRUE(saved.open(u16(savedDocument("b.vdoc")), true));
    std::unique_ptr<dtpDocumentHelper> copy = saved.openCopy();
    ASSERT_NE(copy, nullptr);
    const UIDRef copyRef = static_cast<inVORNDocumentHelper&>(*copy).getDocument();
    EXPECT_NE(copyRef, saved.getDocument());
    // The copy has an empty path, so it is not tied to b.vdoc although its content came from
    // there.
    EXPECT_EQ(copyRef.GetDataBase()->GetFilePath(), "");
    EXPECT_EQ(windows(copyRef), 0);
}

TEST_F(DocumentFiles, SavingNeedsAFileAndSaveAsReportsItsFailures) {
    IDataBase* db = DocumentModel::NewDocument();
    inVORNDocumentHelper helper(root(db));
    helper.saveDocument();
    EXPECT_NE(lastAlert().find(u"Document has never been saved - can't save it"), std::u16string::npos);

    // With relative set, the path is taken from the Documents folder: "named.vdoc" lands in
    // home/Documents, while "../escaped.vdoc" would land in home itself and must be refused. The
    // file is where the save would write, so a refused case can be checked for leaving nothing
    // there.
    struct Case {
        const char* what;
        std::u16string path;
        bool relative, saved;
        fs::path file;  // written when saved
    } cases[] = {
        {"a name in the document folder", u"named.vdoc", true, true, home / "Documents/named.vdoc"},
        {"an absolute path", u16(home / "absolute.vdoc"), false, true, home / "absolute.vdoc"},
        {"a name that leaves the document folder", u"../escaped.vdoc", true, false, home / "escaped.vdoc"},
        {"a folder that does not exist", u16(home / "no/such.vdoc"), false, false, home / "no/such.vdoc"},
    };
    // The cases share one helper and their order matters: absolute.vdoc is the last save that
    // succeeds, so it is the document's file when saveDocument() runs after the loop.
    for (const Case& c : cases) {
        EXPECT_EQ(helper.saveDocumentAs(c.path, c.relative), c.saved) << c.what;
        EXPECT_EQ(fs::exists(c.file), c.saved) << c.what;
        // True on both sides only when the alert appears for a failed save and stays away for a
        // good one. Reading it also clears it for the next case.
        EXPECT_EQ(lastAlert().find(u"SaveDocumentAs failed with error 1") != std::u16string::npos, !c.saved) << c.what;
        // The error code is global to the host, so a failed save must not leave it set for the
        // commands that follow.
        EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kSuccess) << c.what;
    }

    // Saved again to its file after a change.
    const auto before = fs::file_size(home / "absolute.vdoc");
    // The added spread makes the file larger, so the size shows that the save really wrote to it.
    DocumentModel::AddSpread(db);
    helper.saveDocument();
    EXPECT_TRUE(lastAlert().empty());
    EXPECT_GT(fs::file_size(home / "absolute.vdoc"), before);

    // A save the host reports as cancelled (code 2, through its global error code) fails without an alert.
    ErrorUtils::PMSetGlobalErrorCode(kCancel);
    EXPECT_FALSE(helper.saveDocumentAs(u16(home / "cancelled.vdoc"), false));
    EXPECT_TRUE(lastAlert().empty());
    // Put back because the code is global and would otherwise outlast this check.
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
}

TEST_F(DocumentFiles, TheFileBytesAreReadWhole) {
    inVORNDocumentHelper helper(UIDRef{});
    const fs::path path = savedDocument("c.vdoc");
    ASSERT_TRUE(helper.open(u16(path), true));
    // An empty file, then sizes around powers of two: 1023 is one below 1024, 2048 is exact and
    // 2049 is one over, where reading in blocks could lose or repeat the end.
    for (size_t size : {size_t{0}, size_t{1023}, size_t{2048}, size_t{2049}}) {
        const std::string bytes(size, 'x');
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // they are read. The helper stays bound throughout, which shows that the data comes from
        // the file and not from the open document.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        const std::vector<uint8_t> read = helper.getDocumentData();
        EXPECT_EQ(std::string(read.begin(), read.end()), bytes) << size;
    }
    fs::remove(path);
    // A removed file and a document without one both give an empty result, the same as a file of
    // zero length.
    EXPECT_TRUE(helper.getDocumentData().empty());
    EXPECT_TRUE(inVORNDocumentHelper(root(DocumentModel::NewDocument())).getDocumentData().empty());
}

TEST_F(DocumentFiles, ClosingRemovesTheLocalCopyOnlyAfterTheClose) {
    const fs::path path = dataFolder() / "tmp/local[1].vdoc";
    fs::create_directories(path.parent_path());
    IDataBase* db = DocumentModel::NewDocument();
    ASSERT_TRUE(DocumentModel::SaveAs(db, path.string()));
    // The helper is a temporary that is gone after this statement, so the later deletion cannot
    // depend on it.
    inVORNDocumentHelper(root(db)).close(true);
    EXPECT_TRUE(app.Documents().empty());
    EXPECT_TRUE(fs::exists(path));  // until the scheduled command runs
    // Runs the queued commands by hand, which lets the test look at the file both before and after
    // the deletion.
    CmdUtils::ProcessScheduledCmds();
    EXPECT_FALSE(fs::exists(path));

    // A document without a file closes; the scheduled command has nothing to delete.
    inVORNDocumentHelper(root(DocumentModel::NewDocument())).closeDocument(1, true);
    EXPECT_TRUE(app.Documents().empty());
    EXPECT_EQ(CmdUtils::ProcessScheduledCmds(), kSuccess);
}

TEST_F(DocumentFiles, TheDocumentRecordIsStoredByCommandAndDefaultsWhenMissing) {
    IDataBase* db = DocumentModel::NewDocument();
    inVORNDocumentHelper helper(root(db));
    dtpVORNDocDataHolder record;
    record.fromString(u"<VORNDOCDATA W=\"WS1\"/>");
    // The record must differ from a default one, or the comparison after storing would also pass
    // if nothing had been stored.
    ASSERT_FALSE(record == dtpVORNDocDataHolder());
    helper.setVORNDocData(record);
    EXPECT_TRUE(helper.getVORNDocData() == record);
    // An undo step shows that the record was written through a command.
    EXPECT_FALSE(app.GetJournal().UndoStepNames(db).empty());
    // Without the interface on the document boss there is nowhere to read the record from, and the
    // helper must answer with a default one.
    app.Registry().RemoveInterface(kDocBoss, IID_IINVORNLOGICDOCPERSISTDATA);
    EXPECT_TRUE(helper.getVORNDocData() == dtpVORNDocDataHolder());
}

}  // namespace
