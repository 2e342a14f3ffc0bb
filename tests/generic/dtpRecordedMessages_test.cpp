// Tests of replaying a recorded folder of actions.
#include "dtpRecordedMessages.h"

#include "ScopedInstall.h"
#include "Observer.h"
#include "dtpDBInterface.h"
#include "dtpFlatPlanEntry.h"
#include "dtpMessageRecorder.h"
#include "dtpPlaceData.h"
#include "dtpRecordFakes.h"
#include "dtpUserMessageHandler.h"
#include "dtpVORNStringUtils.h"
#include "dtpVersionInterface.h"
#include "dtpXMLActionHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

// Ends in a slash because file names are appended to it directly, as with the document name
// checked below.
const std::string kFolder = std::string(VORN_TEST_DIR) + "/recording/";

// Remembers the path it was opened with, so that a placement can be traced back to the document it
// ran in.
class RecordedDocument : public dtpDocument {
public:
    explicit RecordedDocument(std::u16string path) : path(std::move(path)) {}
    std::u16string path;
};

// The placement and scripting entry points, keeping the arguments they were called with.
class RecordingEntryPoints : public dtpFlatPlanEntry, public dtpXMLActionHandler, public dtpVersionInterface {
public:
    // Each of these members is given this object under a different base, so one fake receives the
    // calls to all three interfaces and the test can compare them side by side.
    ScopedInstance<dtpFlatPlanEntry> installedPlans{this};
    ScopedInstance<dtpXMLActionHandler> installedActions{this};
    ScopedInstance<dtpVersionInterface> installedVersions{this};

    struct PlanCall {
        dtpVORNObjectRef plan;
        std::u16string context, workspace, extension;
    };
    // Holds its own copy of the request, because performPlace gets it by reference from the caller
    // and the checks run after the whole replay is over.
    struct PlaceCall {
        std::u16string document;
        dtpPlaceData request;
    };

    // Returns no document, so the one that the placements run in can only come from the page
    // factory.
    std::unique_ptr<dtpDocumentHelper> createDocFromPlan(const dtpObjectDetail& plan, const dtpContextID& context,
                                                         const dtpWorkspaceID& workspace,
                                                         const std::u16string& extension) override {
        planCalls.push_back({plan.objectRef, context.id, workspace.id, extension});
        return nullptr;
    }
    bool mountNotes(dtpDocument&, const dtpObjectDetail&, const std::u16string&) override { return false; }
    bool deleteCellItems(dtpDocument&, const dtpVORNPlaceDataHolder::MountedItemInfo&) override { return false; }
    bool planChangeCell(dtpDocument&, const dtpObjectDetail&, int32_t) override { return false; }
    // The static_cast holds because documents here come from the factory's openResult or from a
    // test itself, and both create a RecordedDocument. A document of another type would make it
    // undefined behaviour.
    bool performPlace(dtpDocument& document, dtpPlaceData& request, const std::u16string& text) override {
        placeCalls.push_back({static_cast<RecordedDocument&>(document).path, request});
        return true;
    }
    dtpFetchResult<std::vector<dtpVersionDetail>> fetchMapping(const std::vector<std::u16string>&) override {
        return {};
    }
    // Notes the ID together with the response counter at the moment of the call, so V1 asked at
    // counter 5 becomes "V1@5". The context VC marks the returned detail, so the test can
    // recognise it inside the place request.
    dtpVersionDetail getVersionDetail(const std::u16string& versionID) override {
        versionAsks.push_back(versionID + u"@" +
                              dtpVORNStringUtils::fromUTF8(std::to_string(
                                  dtpMessageRecorder::getInstance().getResponseCounter())));
        dtpVersionDetail detail;
        detail.versionID = versionID;
        detail.context = dtpContextID(u"VC");
        return detail;
    }

    std::vector<PlanCall> planCalls;
    std::vector<PlaceCall> placeCalls;
    std::vector<std::u16string> versionAsks;
};

// Counts the notifications of the database interface, by which the test sees how often the caches
// were emptied.
class CacheObserver : public Observer {
public:
    CacheObserver() { attach(&dtpDBInterface::getInstance()); }
    void update(Subject*) override { ++notified; }
    int notified = 0;
};

class ReplayTest : public ::testing::Test {
protected:
    // The members exist before this body runs, so the fakes are in place when playback starts. The
    // reset comes first because the recorder is a singleton and may hold state from an earlier
    // test.
    ReplayTest() {
        // Reads the newest entry of factory.opened, so the factory has to add the path there
        // before it calls openResult; back() on an empty vector is undefined.
        factory.openResult = [this] { return std::make_unique<RecordedDocument>(factory.opened.back()); };
        dtpMessageRecorder& recorder = dtpMessageRecorder::getInstance();
        recorder.reset();
        recorder.startPlayback(kFolder);
        recorder.setResponseCounter(1);
        recorder.setPlaybackDocumentPending(true);
        // The message recorder is shared too, and a test below expects exactly one message in it.
        dtpUserMessageRecorder::getInstance().clear();
    }
    // Ends playback, so that tests running later in the same process do not get recorded replies.
    ~ReplayTest() override { dtpMessageRecorder::getInstance().reset(); }

    FakePageFactory factory;
    FakeObjectRetrieval retrieval;
    RecordingEntryPoints entryPoints;
    CacheObserver caches;
    // Declared last and therefore destroyed first, while the fakes above still exist.
    std::unique_ptr<dtpDocument> current;
};

}  // namespace

// The number comes from no more than the first five characters: "123456_Action.dat" gives 12345,
// and "-0001" keeps its sign. A name without a leading number and an empty name both give 0, which
// the replay loop below skips.
TEST(dtpRecordedMessages, ActionNumbers) {
    struct Case {
        const char* name;
        int32_t number;
    };
    const Case cases[] = {{"00012_Action.dat", 12}, {"00000_Action.dat", 0},   {"x_Action.dat", 0},
                          {"123456_Action.dat", 12345}, {"-0001_Action.dat", -1}, {"", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(recordedActionNumber(c.name), c.number) << c.name;
}

TEST_F(ReplayTest, ReplaysARecordedFolder) {
    // The caller's loop: every action file whose number is above 0, in folder order (sorted here).
    std::vector<std::string> names;
    // The iterator's order is unspecified, hence the sort afterwards. Names padded with zeros to
    // the same width sort in numeric order.
    for (const auto& entry : std::filesystem::directory_iterator(kFolder)) {
        std::string name = entry.path().filename().string();
        // The suffix "_Action.dat" is 11 characters long, so a name consisting of nothing else is
        // left out.
        if (name.size() > 11 && name.ends_with("_Action.dat"))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        if (int32_t n = recordedActionNumber(name); n > 0) {
            // The same current is passed to each call, which is how a document opened by one
            // action stays available to the next.
            EXPECT_TRUE(replayRecordedAction(name, n, current));
        }
    }

    // The size checks are ASSERTs because indexing follows; after a failed EXPECT the test would
    // go on and read past the end.
    ASSERT_EQ(entryPoints.planCalls.size(), 1u);
    EXPECT_EQ(entryPoints.planCalls[0].plan, dtpVORNObjectRef(u"PLAN7", u"Page Plan"));
    EXPECT_EQ(entryPoints.planCalls[0].context, u"C1");
    EXPECT_EQ(entryPoints.planCalls[0].workspace, u"W1");
    EXPECT_EQ(entryPoints.planCalls[0].extension, u".indd");
    ASSERT_EQ(retrieval.singleRequests.size(), 1u);
    EXPECT_EQ(retrieval.singleRequests[0],
              dtpObjectDetailRequest(dtpWorkspaceID(u"W1"), dtpContextID(u"C1"),
                                     dtpVORNObjectRef(u"PLAN7", u"Page Plan"), dtpContextID(), u"", u""));
    EXPECT_EQ(retrieval.singleRequests[0].displayContextID.id, u"C1");

    // The recorded document is opened once, before the first place; later places run in it.
    std::u16string document = dtpVORNStringUtils::fromUTF8(kFolder + "00005_Document.indd");
    EXPECT_EQ(factory.opened, std::vector<std::u16string>{document});
    ASSERT_EQ(entryPoints.placeCalls.size(), 3u);
    for (const auto& call : entryPoints.placeCalls)
        EXPECT_EQ(call.document, document);

    const dtpPlaceData& first = entryPoints.placeCalls[0].request;
    EXPECT_EQ(first.layer, u"Prices");
    EXPECT_EQ(first.position, (dtpPlaceData::Position{36, 72.5}));
    EXPECT_EQ(first.versionIDs, (std::vector<std::u16string>{u"V1", u"V2"}));
    // The request lists V1 and V2, and the detail belongs to the first. Its context VC is the one
    // the fake getVersionDetail filled in.
    EXPECT_EQ(first.versionDetail.versionID, u"V1");
    EXPECT_EQ(first.versionDetail.context.id, u"VC");
    ASSERT_EQ(first.placeItems.size(), 1u);
    EXPECT_EQ(first.placeItems[0].objectRef, dtpVORNObjectRef(u"P1", u"Product"));
    EXPECT_EQ(first.placeItems[0].attribID.compositeAttributeType, u"composite");
    EXPECT_EQ(first.placeItems[0].attribID.priceNumber, 2);

    const dtpPlaceData& second = entryPoints.placeCalls[1].request;
    ASSERT_EQ(second.placeItems.size(), 1u);
    EXPECT_EQ(second.placeItems[0].textType, 0);
    EXPECT_TRUE(entryPoints.placeCalls[2].request.placeItems.empty());  // unreadable parameters

    // Each replayed action reads the replies recorded after it, with emptied caches.
    EXPECT_EQ(entryPoints.versionAsks, (std::vector<std::u16string>{u"V1@5", u"@8", u"@12"}));
    // Three in all, as many as there are placements, although a plan was replayed as well.
    EXPECT_EQ(caches.notified, 3);
    // The fixture set this flag. It is cleared by the end, in line with the single open checked
    // above.
    EXPECT_FALSE(dtpMessageRecorder::getInstance().isPlaybackDocumentPending());
}

// In both cases the replay returns true, so that result does not mean that anything was placed.
// What went wrong shows in the user message or in current.
TEST_F(ReplayTest, UnreadableActionsAndMissingDocuments) {
    EXPECT_TRUE(replayRecordedAction("00099_Action.dat", 99, current));
    EXPECT_TRUE(entryPoints.placeCalls.empty());
    ASSERT_EQ(dtpUserMessageRecorder::getInstance().messages().size(), 1u);
    EXPECT_NE(dtpUserMessageRecorder::getInstance().messages()[0].text.find(u"Unable to find file "),
              std::u16string::npos);

    // A recorded document that cannot be opened: the place is skipped, not run elsewhere.
    current = std::make_unique<RecordedDocument>(u"earlier");
    // Replaces the fixture's function so that an open yields no document, whatever the path. The
    // earlier document must then not remain in current, where a later place could run in it.
    factory.openResult = [] { return nullptr; };
    EXPECT_TRUE(replayRecordedAction("00008_Action.dat", 8, current));
    EXPECT_TRUE(entryPoints.placeCalls.empty());
    EXPECT_EQ(current, nullptr);
}
