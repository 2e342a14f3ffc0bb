// The responder to documents being opened: a warning for a document last saved on another platform,
// and with "ARA" the relinking of assets, which needs the server.
#include "LogicTestSupport.h"
#include "testServerSupport.h"

#include "IDocumentUtils.h"
#include "IResponder.h"
#include "dtpDBInterface.h"
#include "dtpLog.h"
#include "dtpRelinkAssetHandler.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNUtils.h"
#include "inVORNDocumentHelper.h"

namespace {

// These tests open documents with a prepared save history and check what is logged meanwhile.
// savedOn writes such a file and gives its path, and warningsOpening opens it and collects the
// warnings from the monitored log. The fixture keeps the settings found at the start and puts them
// back at the end, since some tests switch on ARA in settings that the generic code shares. The
// last test turns to the other side, the entries that saving adds to the history.
class DocResponder : public LogicHost {
protected:
    // The settings are copied in the initializer list, before a test body can change them.
    DocResponder() : previous(dtpVORNUtils::getVORNAppDataHolder()) {
        dtpLog::getInstance().configure();
        dtpLog::getInstance().startMonitoring();
    }
    // Runs also after a failed assertion, so a changed ARA does not reach later tests.
    ~DocResponder() override {
        dtpLog::getInstance().stopMonitoring(true);
        dtpVORNUtils::setVORNAppDataHolder(previous);
    }
    // A document file whose history ends with the platforms.
    std::u16string savedOn(const char* name, std::initializer_list<int32_t> platforms) {
        IDataBase* db = DocumentModel::NewDocument();
        InterfacePtr<IDocumentLog> history(db, db->GetRootUID(), IID_IDOCUMENTLOG);
        // Entries are added in the order of the list, so its last platform is the last save. The
        // file is then written through DocumentModel, which must not add this platform, or the
        // "elsewhere" case could not warn.
        for (int32_t platform : platforms) history->NoteSave(platform);
        const std::string path = (home / name).string();
        EXPECT_TRUE(DocumentModel::SaveAs(db, path));
        DocumentModel::Close(db);
        return dtpVORNStringUtils::fromUTF8(path);
    }
    // The warnings logged while the file opens.
    std::vector<std::u16string> warningsOpening(const std::u16string& path) {
        dtpLog::getInstance().copyMonitoredEntries();
        // Monitoring is stopped and started anew, so that entries from making the file, or from an
        // earlier round of the loop, are not counted for this opening.
        dtpLog::getInstance().stopMonitoring(true);
        dtpLog::getInstance().startMonitoring();
        EXPECT_TRUE(inVORNDocumentHelper(UIDRef{}).open(path, true));
        std::vector<std::u16string> warnings;
        for (const auto& entry : dtpLog::getInstance().copyMonitoredEntries())
            if (entry.level == dtpLog::kWarning) warnings.push_back(entry.message);
        return warnings;
    }
    const dtpVORNAppDataHolder previous;
};

TEST_F(DocResponder, ADocumentLastSavedElsewhereIsWarnedAboutOnce) {
    // Only the last entry decides: other then this platform gives no warning, this then other
    // gives one. An empty history and a platform value that is neither of the two, here 3, give
    // none.
    const struct {
        const char* name;
        std::initializer_list<int32_t> platforms;
        bool warned;
    } cases[] = {
        {"never-saved.vdoc", {}, false},
        {"here.vdoc", {IDocumentLog::kOtherPlatform, IDocumentLog::kThisPlatform}, false},
        {"unknown.vdoc", {3}, false},
        {"elsewhere.vdoc", {IDocumentLog::kThisPlatform, IDocumentLog::kOtherPlatform}, true},
    };
    for (const auto& c : cases) {
        const std::vector<std::u16string> warnings = warningsOpening(savedOn(c.name, c.platforms));
        // An assertion rather than an expectation, because the next line reads the first element.
        ASSERT_EQ(warnings.size(), c.warned ? 1u : 0u) << c.name;
        if (c.warned) { EXPECT_NE(warnings[0].find(u"was last saved on a different platform"), std::u16string::npos); }
    }
}

TEST_F(DocResponder, RelinkingNeedsTheServerAndReplacesThePlatformWarning) {
    dtpVORNAppDataHolder settings = previous;
    settings.ARA = true;
    dtpVORNUtils::setVORNAppDataHolder(settings);
    const std::vector<std::u16string> warnings =
        warningsOpening(savedOn("elsewhere.vdoc", {IDocumentLog::kOtherPlatform}));
    // The file's last save was on the other platform, yet there is one warning in all: the message
    // about relinking takes the place of the platform warning.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(u"Not connected to database. Cannot relink assets for document \"elsewhere\""),
              std::u16string::npos);
}

TEST_F(DocResponder, ConnectedTheDocumentsMissingImagesAreRelinkedWithoutAnAlert) {
    dbtest::RunningServer server;
    app.Startup();
    dtpDBInterface& db = dtpDBInterface::getInstance();
    ASSERT_TRUE(db.authenticate(server.http(), u"demo", "demo", u"", 0, u"", ""));
    dtpVORNAppDataHolder settings = dtpVORNUtils::getVORNAppDataHolder();
    settings.ARA = true;
    dtpVORNUtils::setVORNAppDataHolder(settings);
    // Drops alerts raised up to here, so the check at the end sees only those of the opening.
    app.Alerts().Clear();
    // A leftover from an earlier run. That it is gone after the opening shows that a relink run
    // began, even though the document has nothing to relink.
    dtpRelinkAssetHandler::getInstance().addProblemObject(dtpVORNObjectRef(u"P-1", u"Product"));
    // With a connection neither warning appears, although the file was last saved on the other
    // platform.
    EXPECT_TRUE(warningsOpening(savedOn("connected.vdoc", {IDocumentLog::kOtherPlatform})).empty());
    EXPECT_TRUE(dtpRelinkAssetHandler::getInstance().getProblemObjects().empty()) << "a new run started";
    EXPECT_EQ(dtpRelinkAssetHandler::getInstance().getDoneCount(), 0);
    EXPECT_TRUE(app.Alerts().Records().empty()) << "nothing missing: the count is only logged";
    db.updateAccessToken("");
    app.Shutdown();
}

TEST_F(DocResponder, SavingRecordsThisPlatformOnceAndAgainAfterAnotherOne) {
    IDataBase* db = DocumentModel::NewDocument();
    InterfacePtr<IDocumentUtils> utils(GetUtilsBoss(), IID_IDOCUMENTUTILS);
    InterfacePtr<IDocumentLog> history(db, db->GetRootUID(), IID_IDOCUMENTLOG);
    const std::string path = (home / "saved.vdoc").string();
    ASSERT_EQ(utils->SaveAs(UIDRef(db, db->GetRootUID()), path, 0), kSuccess);
    ASSERT_EQ(utils->Save(UIDRef(db, db->GetRootUID()), 0), kSuccess);
    // Two saves in a row on one platform make one entry.
    EXPECT_EQ(history->GetHistoryCount(), 1);
    history->NoteSave(IDocumentLog::kOtherPlatform);
    ASSERT_EQ(utils->Save(UIDRef(db, db->GetRootUID()), 0), kSuccess);
    IDocumentLog::HistoryEntry last;
    // Entries count from 0: this platform, the other one, and this platform again from the last
    // save. Index 2 is therefore the newest and index 3 must fail.
    ASSERT_TRUE(history->GetNthHistoryEntry(2, last));
    EXPECT_EQ(last.platform, IDocumentLog::kThisPlatform);
    EXPECT_FALSE(history->GetNthHistoryEntry(3, last));
}

}  // namespace
