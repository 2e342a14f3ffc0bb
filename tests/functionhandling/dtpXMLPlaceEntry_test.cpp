// The place entry of the XML actions: what it records while message recording is on, the module
// test that hands one item to automatic pagination, and the placement of everything else.
#include "dbTestSupport.h"
#include "docmodelFakes.h"

#include "dtpMessageRecorder.h"
#include "dtpXMLPlaceEntry.h"

#include <gtest/gtest.h>

using namespace docmodel_test;

namespace {

const dbtest::Settings kRecording{{"commsState", "msgrecord"}};

// Counts the version details read.
class CountingVersions : public FakeVersions {
public:
    dtpVersionDetail getVersionDetail(const std::u16string& versionID) override {
        read.push_back(versionID);
        return FakeVersions::getVersionDetail(versionID);
    }
    std::vector<std::u16string> read;
};

// Remembers where the document was saved.
class SavingHelper : public FakeDocumentHelper {
public:
    using FakeDocumentHelper::FakeDocumentHelper;
    bool saveDocumentAs(const std::u16string& path, bool) override {
        savedTo.push_back(path);
        return true;
    }
    std::vector<std::u16string> savedTo;
};

class XMLPlaceEntry : public testing::Test {
protected:
    XMLPlaceEntry() {
        recorder.reset();
        auto owned = std::make_unique<SavingHelper>(model);
        helper = owned.get();
        document = std::make_unique<dtpDocument>(std::move(owned));
        // Every object is an ordinary product unless a test says otherwise.
        retrieval.single = objectDetail(u"P-100");
    }
    ~XMLPlaceEntry() override { recorder.reset(); }

    static dtpPlaceData request(std::vector<std::u16string> versions) {
        dtpPlaceData data;
        data.addObjectPlace(product(u"P-100"));
        data.addObjectPlace(product(u"P-200"));
        for (const std::u16string& version : versions)
            data.addVersionID(version);
        return data;
    }
    bool recorded(const char* suffix) const {
        return std::filesystem::exists(data.path + "comms/" + dtpMessageRecorder::numberedName(1, suffix));
    }

    dbtest::DataFolder data{kRecording};
    dtpMessageRecorder& recorder = dtpMessageRecorder::getInstance();
    HostModel model;
    SavingHelper* helper = nullptr;
    std::unique_ptr<dtpDocument> document;
    FakeRetrieval retrieval;
    CountingVersions versions;
    dtpXMLPlaceEntry entry;
};

TEST_F(XMLPlaceEntry, RecordsTheRequestAndThePendingDocumentWhileRecording) {
    recorder.setRecordDocumentPending(true);
    dtpPlaceData placed = request({u"V1", u"V2"});
    entry.performPlace(*document, placed, u"");
    EXPECT_EQ(ReadFile(data.path + "comms/00001_Action.dat"), std::string("\x01\x00\x00\x00", 4));
    EXPECT_NE(ReadFile(data.path + "comms/00001_ActionParameters.txt").find("<placedata"), std::string::npos);
    EXPECT_EQ(helper->savedTo, std::vector<std::u16string>{recorder.getDocumentFile(1)});
    EXPECT_FALSE(recorder.isRecordDocumentPending());
    EXPECT_EQ(recorder.getDownloadCounter(), 1) << "the first download of the action, as the replay numbers it";
    EXPECT_EQ(versions.read, std::vector<std::u16string>{u"V1"}) << "the first version, read into the recording";
}

TEST_F(XMLPlaceEntry, RecordsNothingDuringPlaybackAndReadsNoVersionWithoutOne) {
    recorder.startPlayback(data.path + "comms");
    dtpPlaceData replayed = request({u"V1"});
    entry.performPlace(*document, replayed, u"");
    EXPECT_FALSE(recorded("_Action.dat"));
    EXPECT_TRUE(versions.read.empty());
    recorder.stopPlayback();

    dtpPlaceData unversioned = request({});
    entry.performPlace(*document, unversioned, u"");
    EXPECT_TRUE(recorded("_Action.dat"));
    EXPECT_TRUE(recorded("_ActionParameters.txt"));
    EXPECT_TRUE(versions.read.empty());
}

// A module object is one item handed to the pagination run; the answer says whether the run
// mounted anything, and the next item is left for the caller's next pass.
TEST_F(XMLPlaceEntry, AModuleIsOneItemOfAPaginationRunInTheDocument) {
    retrieval.single.isModule = true;
    dtpPlaceData placed = request({u"V1"});
    EXPECT_FALSE(entry.performPlace(*document, placed, u"")) << "nothing mounted: no publication template";
    EXPECT_EQ(placed.currentItem, 1u);
    ASSERT_FALSE(retrieval.singleRequests.empty());
    EXPECT_EQ(retrieval.singleRequests.front().objectRef, product(u"P-100"));

    // Without a current item nothing is asked about modules; the placement has nothing to do.
    dtpPlaceData done = request({});
    done.currentItem = done.placeItems.size();
    retrieval.singleRequests.clear();
    EXPECT_FALSE(entry.performPlace(*document, done, u""));
    EXPECT_TRUE(retrieval.singleRequests.empty());
}

}  // namespace
