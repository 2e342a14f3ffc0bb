// The page factory opens document files in the host, with or without a layout window, as the replay
// of a recorded place does.
#include "LogicTestSupport.h"
#include "ScopedInstall.h"

#include "DocumentModel.h"
#include "HostSession.h"
#include "IDocumentUtils.h"
#include "dtpDocument.h"
#include "dtpMessageRecorder.h"
#include "dtpPlaceData.h"
#include "dtpRecordedMessages.h"
#include "dtpVORNStringUtils.h"
#include "dtpVersionInterface.h"
#include "dtpXMLActionHandler.h"
#include "inVORNDocumentHelper.h"
#include "inVORNPageFactory.h"

#include <fstream>

namespace {

namespace fs = std::filesystem;

// The place entry point and the version lookup of a replay, keeping the documents placed into.
class PlaceEntryPoint : public dtpXMLActionHandler, public dtpVersionInterface {
public:
    ScopedInstance<dtpXMLActionHandler> installedActions{this};
    ScopedInstance<dtpVersionInterface> installedVersions{this};
    // The host document is reached through the helper, so the cast fails for a document whose
    // helper is of another type. Such a call still adds an entry, a null UIDRef, and so shows up
    // when the list is compared. Returning true reports the place as done.
    bool performPlace(dtpDocument& document, dtpPlaceData&, const std::u16string&) override {
        auto* helper = dynamic_cast<inVORNDocumentHelper*>(document.getDocumentHelper());
        placedInto.push_back(helper ? helper->getDocument() : UIDRef());
        return true;
    }
    dtpVersionDetail getVersionDetail(const std::u16string&) override { return {}; }
    dtpFetchResult<std::vector<dtpVersionDetail>> fetchMapping(const std::vector<std::u16string>&) override {
        return {};
    }
    // One entry per performPlace call, in call order, so a second place or a place into another
    // document changes the comparison.
    std::vector<UIDRef> placedInto;
};

class DocumentOpen : public LogicHost {
protected:
    // The recorder is a singleton and keeps its playback state beyond a test. Resetting it here
    // also covers a test that an ASSERT ends early.
    ~DocumentOpen() override { dtpMessageRecorder::getInstance().reset(); }
    // A new document saved as the file, and closed.
    std::string saved(const fs::path& path) {
        fs::create_directories(path.parent_path());
        IDataBase* db = DocumentModel::NewDocument();
        EXPECT_TRUE(DocumentModel::SaveAs(db, path.string()));
        // Closed so that a later open has to load the file, and so that app.Documents() counts
        // only what the test itself opens.
        DocumentModel::Close(db);
        return path.string();
    }
    // A null document or a foreign helper gives a null UIDRef. Tests rule that out with an ASSERT
    // before they go through GetDataBase().
    static UIDRef documentOf(const dtpDocument* document) {
        auto* helper = document ? dynamic_cast<inVORNDocumentHelper*>(document->getDocumentHelper()) : nullptr;
        return helper ? helper->getDocument() : UIDRef();
    }
    static int32_t windows(const UIDRef& document) {
        return InterfacePtr<IDocumentUtils>(GetUtilsBoss(), IID_IDOCUMENTUTILS)->CountLayoutWindows(document);
    }

    inVORNPageFactory factory;
    ScopedInstance<dtpPageFactory> installedFactory{&factory};
};

}  // namespace

TEST_F(DocumentOpen, AFileOpensWithALayoutWindowUnlessTheUserInterfaceIsSuppressed) {
    const std::string quietPath = saved(home / "quiet.vdoc"), shownPath = saved(home / "shown.vdoc");
    // The second argument suppresses the user interface: true leaves the document with 0 layout
    // windows, false gives it 1.
    std::unique_ptr<dtpDocument> quiet = factory.openDocument(dtpVORNStringUtils::fromUTF8(quietPath), true);
    std::unique_ptr<dtpDocument> shown = factory.openDocument(dtpVORNStringUtils::fromUTF8(shownPath), false);
    ASSERT_NE(documentOf(quiet.get()), UIDRef());
    ASSERT_NE(documentOf(shown.get()), UIDRef());
    EXPECT_EQ(documentOf(quiet.get()).GetDataBase()->GetFilePath(), quietPath);
    EXPECT_EQ(documentOf(shown.get()).GetDataBase()->GetFilePath(), shownPath);
    EXPECT_EQ(windows(documentOf(quiet.get())), 0);
    EXPECT_EQ(windows(documentOf(shown.get())), 1);
    EXPECT_EQ(app.Documents().size(), 2u);

    // A file that is no document opens nothing; the failed command is reported.
    std::ofstream(home / "not-a-document.vdoc") << "plain text";
    // Both failures must return null and leave the count of open documents at 2, whether the file
    // is absent or present with the wrong content.
    for (const fs::path& bad : {home / "missing.vdoc", home / "not-a-document.vdoc"})
        EXPECT_EQ(factory.openDocument(dtpVORNStringUtils::fromUTF8(bad.string()), true), nullptr) << bad;
    EXPECT_EQ(app.Documents().size(), 2u);
    EXPECT_FALSE(recordedAlerts().empty());
}

// A recorded place runs in the document recorded with it, opened in the host with its window.
TEST_F(DocumentOpen, AReplayedPlaceOpensTheRecordedDocument) {
    const fs::path folder = home / "recording";
    fs::create_directories(folder);
    const fs::path recorded = std::string(VORN_TEST_DIR) + "/../../generic/recording";
    // Copied to the test's own folder, so the document can be saved beside the action files
    // without writing to the source tree.
    for (const char* name : {"00005_Action.dat", "00005_ActionParameters.txt"}) fs::copy_file(recorded / name, folder / name);
    const std::string document = saved(folder / "00005_Document.indd");
    PlaceEntryPoint places;
    dtpMessageRecorder& recorder = dtpMessageRecorder::getInstance();
    // Reset comes before the three settings below, so that playback starts from a clean recorder
    // and the settings are not lost.
    recorder.reset();
    recorder.startPlayback(folder.string() + "/");
    recorder.setResponseCounter(1);
    // The flag says that the recorded document still has to be opened. The replay must clear it,
    // which the last check of this test confirms.
    recorder.setPlaybackDocumentPending(true);

    std::unique_ptr<dtpDocument> current;
    // The document starts as null and is passed by reference; the replay opens the recorded file
    // and hands it back here.
    EXPECT_TRUE(replayRecordedAction("00005_Action.dat", 5, current));
    ASSERT_NE(documentOf(current.get()), UIDRef());
    EXPECT_EQ(documentOf(current.get()).GetDataBase()->GetFilePath(), document);
    // Exactly one place is expected, into the same document that the replay handed back.
    EXPECT_EQ(places.placedInto, std::vector<UIDRef>{documentOf(current.get())});
    EXPECT_EQ(windows(documentOf(current.get())), 1);
    EXPECT_FALSE(recorder.isPlaybackDocumentPending());
}
