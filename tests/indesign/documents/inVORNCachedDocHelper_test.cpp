// The host side of cached documents: opened without a window, closed unless a window shows it,
// copied, saved once, and all closed when the plug-in shuts down.
#include "LogicTestSupport.h"
#include "ScopedInstall.h"

#include "CmdUtils.h"
#include "DocumentHelperFakes.h"
#include "ErrorUtils.h"
#include "DocumentCache.h"
#include "HostSession.h"
#include "IDocumentUtils.h"
#include "IinVORNLogicDocPersistData.h"
#include "dtpVORNDocDataHolder.h"
#include "dtpVORNStringUtils.h"
#include "inVORNCachedDocHelper.h"
#include "inVORNDocumentHelper.h"
#include "inVORNUserMessageHandler.h"

#include <fstream>

namespace {

namespace fs = std::filesystem;


// The fixture writes real files under home and reads them back through the helper, so a test sees
// what a document holds after a save and a fresh open.
class CachedDocuments : public LogicHost {
protected:
    ScopedSetting<dtpUserMessageHandler*> installedHandler{dtpUserMessageHandler::install, &handler};
    // Makes a document with record on its root, saves it and closes it, so the helper under test
    // has to open it from disk. A failed save fails the test, but the path is still returned.
    fs::path saved(const char* name) {
        IDataBase* db = DocumentModel::NewDocument();
        InterfacePtr<IinVORNLogicDocPersistData>(db, db->GetRootUID(), IID_IINVORNLOGICDOCPERSISTDATA)
            ->set(record);
        const fs::path path = home / name;
        EXPECT_TRUE(DocumentModel::SaveAs(db, path.string()));
        DocumentModel::Close(db);
        return path;
    }
    inVORNUserMessageHandler handler;
    HostItemFactory factory;
    InterfacePtr<IDocumentUtils> utils{GetUtilsBoss(), IID_IDOCUMENTUTILS};
    const dtpVORNDocDataHolder record = [] {
        dtpVORNDocDataHolder r;
        r.fromString(u"<VORNDOCDATA O=\"T1\" OT=\"PageTemplate\" V=\"7\"/>");
        return r;
    }();
};

TEST_F(CachedDocuments, AreOpenedWithoutAWindowAndReportTheirServerObject) {
    inVORNCachedDocHelper missing;
    EXPECT_FALSE(missing.open(u16(home / "missing.vdoc")));
    EXPECT_TRUE(app.Alerts().Records().empty());  // no command ran
    EXPECT_EQ(missing.createDocumentHelper(), nullptr);

    inVORNCachedDocHelper cached;
    ASSERT_TRUE(cached.open(u16(saved("t.vdoc"))));
    EXPECT_TRUE(cached.isOpen());
    // Being open and being shown are separate states: the document is there with a window count of
    // 0.
    EXPECT_EQ(utils->CountLayoutWindows(cached.getDocument()), 0);
    const dtpAssetDetail basic = cached.getBasicData();
    // The name is the file name without its extension: "t.vdoc" gives "t".
    EXPECT_EQ(basic.name, u"t");
    EXPECT_EQ(basic.assetRef, record.object);
    EXPECT_EQ(basic.version, record.version);
    // The path is joined from the two arguments alone; the open document, t.vdoc under home, plays
    // no part in it.
    EXPECT_EQ(cached.getFilePath(u"/a/b", u"c.vdoc"), u"/a/b/c.vdoc");
}

TEST_F(CachedDocuments, AWindowKeepsTheDocumentOpenAndAClosedOneGivesNoCopy) {
    inVORNCachedDocHelper cached;
    ASSERT_TRUE(cached.open(u16(saved("t.vdoc"))));
    utils->OpenLayoutWindow(cached.getDocument());
    // The layout window makes this close do nothing. The same call further down, on a document
    // without a window, does close it.
    cached.close(false);
    EXPECT_TRUE(cached.isOpen());

    inVORNCachedDocHelper other;
    ASSERT_TRUE(other.open(u16(saved("u.vdoc"))));
    std::unique_ptr<dtpDocumentHelper> copy = other.openCopy();
    ASSERT_NE(copy, nullptr);
    // The copy has no file of its own yet, so its path is empty rather than that of u.vdoc.
    EXPECT_EQ(static_cast<inVORNDocumentHelper&>(*copy).getDocument().GetDataBase()->GetFilePath(), "");
    other.close(false);
    EXPECT_FALSE(other.isOpen());
    EXPECT_EQ(other.openCopy(), nullptr);
    EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kSuccess);
}

TEST_F(CachedDocuments, ADocumentIsSavedOnceReplacingAFileInTheWay) {
    IDataBase* db = DocumentModel::NewDocument();
    inVORNCachedDocHelper cached(UIDRef(db, db->GetRootUID()));
    const fs::path path = home / "once.vdoc";
    { std::ofstream(path) << "in the way"; }
    cached.ensureSaved(u16(path));
    EXPECT_EQ(db->GetFilePath(), path.string());
    // The text in the way is 10 bytes long, so a larger file shows that the document took its
    // place.
    EXPECT_GT(fs::file_size(path), std::string("in the way").size());
    cached.ensureSaved(u16(home / "elsewhere.vdoc"));  // saved before: nothing happens
    EXPECT_FALSE(fs::exists(home / "elsewhere.vdoc"));

    inVORNCachedDocHelper unsaved(UIDRef(DocumentModel::NewDocument(), 1));
    // The folder does not exist, so the save fails. The failure has to reach the user as an alert,
    // and the global error code must be back at kSuccess so that later commands can run.
    unsaved.ensureSaved(u16(home / "no/such/folder.vdoc"));
    EXPECT_FALSE(app.Alerts().Records().empty());
    EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kSuccess);
}

TEST_F(CachedDocuments, ShutdownClosesEveryCachedDocumentNotShownInAWindow) {
    app.Startup();
    DocumentCache::getInstance().openAndAdd(0, u16(saved("a.vdoc")), false, false);
    const fs::path local = saved("b.vdoc");
    DocumentCache::getInstance().openAndAdd(0, u16(local), false, true);
    EXPECT_EQ(app.Documents().size(), 2u);
    app.Shutdown();
    EXPECT_TRUE(app.Documents().empty());
    // The documents are gone straight after Shutdown, but the cache's entries are checked only
    // once the scheduled commands have run.
    CmdUtils::ProcessScheduledCmds();
    EXPECT_TRUE(DocumentCache::getInstance().getEntries().empty());
}

}  // namespace
