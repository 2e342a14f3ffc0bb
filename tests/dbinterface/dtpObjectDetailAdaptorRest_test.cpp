// The REST side of object retrieval against the test server: asset and process downloads with
// their transfer and status checks, plain GETs, exports with their bounded, cancellable wait, and
// the recording and replay of downloads.

#include "clientTestSupport.h"
#include "dtpMessageRecorder.h"
#include "dtpVORNProgressBar.h"

#include <gtest/gtest.h>

using namespace clienttest;
using namespace std::chrono_literals;

namespace {

// The asset whose content the test server takes from the file that fileBytes() reads.
const dtpVORNObjectRef kImage(u"A-1", u"Asset");

// A progress bar that remembers its title and positions and is cancelled after a number of polls.
struct BarLog {
    // Kept apart from the bar because the bar is handed over as a unique_ptr and may be gone when
    // the test looks; the log belongs to the fixture and stays readable.
    std::u16string title;
    std::vector<int32_t> positions;
    int cancelAfter = -1;
};

class RecordingBar : public dtpVORNProgressBar {
public:
    explicit RecordingBar(BarLog& log) : log(log) {}
    void setPosition(int32_t position) override { log.positions.push_back(position); }
    // A negative limit switches cancelling off. With cancelAfter at 1 the bar reports a cancel as
    // soon as one position has been set.
    bool wasCancelled() override { return log.cancelAfter >= 0 && static_cast<int>(log.positions.size()) >= log.cancelAfter; }
    BarLog& log;
};

class RestTest : public ClientTest {
protected:
    // Recording is switched on for the whole fixture, as the download test compares the recorded
    // file with the server's.
    RestTest() : ClientTest({}, {{"commsState", "msgrecord"}}) {}
    // Playback and the download counter live in a process-wide object, so they are reset before
    // the base class takes down its part.
    void TearDown() override {
        dtpMessageRecorder::getInstance().reset();
        ClientTest::TearDown();
    }
    // The export wait with a progress bar, a clock that the pauses advance, and limits.
    void waitWith(int32_t maxPolls, std::chrono::seconds timeLimit) {
        // Time is simulated: the sleeper does not sleep but notes the pause and adds it to
        // elapsed, which the clock reports. A wait of seconds so runs at once and gives exact
        // pauses. The lambdas hold this, so they may be called only while the fixture lives.
        dtpObjectDetailAdaptor::ExportWait wait;
        wait.maxPolls = maxPolls;
        wait.timeLimit = timeLimit;
        wait.clock = [this] { return std::chrono::steady_clock::time_point() + elapsed; };
        wait.sleeper = [this](std::chrono::milliseconds pause) {
            pollPauses.push_back(pause);
            elapsed += pause;
        };
        wait.makeProgressBar = [this](const std::u16string& title) {
            bar.title = title;
            return std::make_unique<RecordingBar>(bar);
        };
        dtpObjectDetailAdaptor::setExportWait(wait);
    }
    std::u16string processID(const std::u16string& location) {
        // The prefix /restapi/bgpinstance/ has 21 characters, and the ID runs from there to the
        // next slash: /restapi/bgpinstance/7/status gives 7. A shorter text makes substr throw, so
        // the location has to be checked first.
        return location.substr(21, location.find(u'/', 21) - 21);
    }
    std::string fileBytes() { return ReadFile(server->folder + "/data/assets/hexbolt-m8.png"); }

    std::chrono::milliseconds elapsed{0};
    BarLog bar;
};

std::string text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace

TEST_F(RestTest, AssetDownloadGivesTheFileBytes) {
    // Read before the download, because the recorded file is named with the number as it stands
    // now.
    const int32_t counter = dtpMessageRecorder::getInstance().getDownloadCounter();
    const auto bytes = dtpObjectDetailAdaptor::downloadAssetDetail(kEnglish, kMain, kImage, 4096);
    EXPECT_FALSE(bytes.failed);
    // Without this check a missing or unreadable file would compare equal to an empty download.
    ASSERT_FALSE(fileBytes().empty());
    EXPECT_EQ(text(bytes.value), fileBytes());
    ASSERT_EQ(calls("/IntegrationAPI/assetdownload"), 1u);
    const std::string sent = journal().back().body;
    // The request is a multipart form: the field name, an empty line, then the value.
    EXPECT_NE(sent.find("name=\"nodeID\"\r\n\r\nA-1\r\n"), std::string::npos);
    EXPECT_NE(sent.find("name=\"workspaceID\"\r\n\r\nws-main\r\n"), std::string::npos);
    // Recorded in the comms folder under the download counter, which moves on.
    EXPECT_EQ(ReadFile(data.path + "comms/asset" + std::to_string(counter)), fileBytes());
    EXPECT_EQ(dtpMessageRecorder::getInstance().getDownloadCounter(), counter + 1);
}

TEST_F(RestTest, ErrorStatusIsAFailureAndNeverContent) {
    auto missing = dtpObjectDetailAdaptor::downloadAssetDetail(kEnglish, kMain, dtpVORNObjectRef(u"A-9", u"Asset"), 0);
    EXPECT_TRUE(missing.failed);
    EXPECT_TRUE(missing.value.empty());
    EXPECT_NE(data.log().find("curl response: 404"), std::string::npos);
    // The context is unknown to the server. The request is still sent, as the count of 2 below
    // shows, but the answer must not be taken as content.
    auto badScope = dtpObjectDetailAdaptor::downloadAssetDetail(dtpContextID(u"ctx-xx"), kMain, kImage, 0);
    EXPECT_TRUE(badScope.failed);
    EXPECT_TRUE(badScope.value.empty());
    EXPECT_EQ(calls("assetdownload"), 2u);

    // Without a typed reference nothing is asked.
    EXPECT_TRUE(dtpObjectDetailAdaptor::downloadAssetDetail(kEnglish, kMain, dtpVORNObjectRef(u"A-1", u""), 0).failed);
    EXPECT_EQ(calls("assetdownload"), 2u);
    EXPECT_TRUE(dtpObjectDetailAdaptor::downloadFile("999").failed);
}

TEST_F(RestTest, DownloadsAreReplayedFromTheRecording) {
    const std::string folder = data.path + "replay/";
    std::filesystem::create_directories(folder);
    // The download counter starts at 1, so the first replayed download looks for asset1 and leaves
    // the counter at 2. The empty journal proves that the server was not asked.
    dbtest::writeFile(folder + "asset1", "recorded bytes");
    dtpMessageRecorder::getInstance().startPlayback(folder);
    const auto bytes = dtpObjectDetailAdaptor::downloadAssetDetail(kEnglish, kMain, kImage, 0);
    EXPECT_EQ(text(bytes.value), "recorded bytes");
    EXPECT_EQ(dtpMessageRecorder::getInstance().getDownloadCounter(), 2);
    EXPECT_TRUE(journal().empty());
}

TEST_F(RestTest, ExportIsStartedPolledAndFetched) {
    waitWith(10, 60s);
    const std::u16string location = dtpObjectDetailAdaptor::startExportProcess(kBolt, kEnglish, kMain);
    // An assertion that stops the test, since processID() relies on the prefix being there.
    ASSERT_EQ(location.compare(0, 21, u"/restapi/bgpinstance/"), 0) << dtpVORNStringUtils::toUTF8(location);
    EXPECT_EQ(location.substr(location.size() - 7), u"/status");
    EXPECT_NE(journal().back().body.find("assetID=P-100&context=ctx-en&workspace=ws-main"), std::string::npos);

    EXPECT_TRUE(dtpObjectDetailAdaptor::waitForProcessToFinish(location, kEnglish, kMain));
    EXPECT_EQ(bar.title, u"0xa7a00kVORNWaitingForBGProcess" + processID(location));
    // Three polls report 30, 80 and 100 percent. The pause lies between polls, so there are two of
    // 3 s and none after 100.
    EXPECT_EQ(bar.positions, (std::vector<int32_t>{30, 80, 100}));
    EXPECT_EQ(pollPauses, (std::vector<std::chrono::milliseconds>{3s, 3s}));
    EXPECT_NE(journal().back().path.find("/status?context=ctx-en&workspace=ws-main"), std::string::npos);

    // The wait gives back only success or failure, so the location of the output is built from the
    // process ID.
    const std::u16string output = u"/restapi/bgpinstance/" + processID(location) + u"/attachment/OUTPUTFILE";
    const auto result = dtpObjectDetailAdaptor::getExportResult(output, kEnglish, kMain);
    EXPECT_FALSE(result.failed);
    EXPECT_EQ(result.value, u"<export object=\"P-100\" context=\"ctx-en\">Hex bolt M8x40</export>\n");
    // This call takes the bare process ID as UTF-8, not a location, and yields the same export as
    // raw bytes.
    const auto file = dtpObjectDetailAdaptor::downloadFile(dtpVORNStringUtils::toUTF8(processID(location)));
    EXPECT_FALSE(file.failed);
    EXPECT_NE(text(file.value).find("Hex bolt M8x40"), std::string::npos);

    EXPECT_TRUE(
        dtpObjectDetailAdaptor::getExportResult(u"/restapi/bgpinstance/999/attachment/OUTPUTFILE", kEnglish, kMain)
            .failed);
}

TEST_F(RestTest, ExportWaitIsBounded) {
    // The limits are tested one at a time. Here an hour is allowed, so only the count of two polls
    // can end the wait.
    waitWith(2, 3600s);
    std::u16string location = dtpObjectDetailAdaptor::startExportProcess(kBolt, kEnglish, kMain);
    EXPECT_FALSE(dtpObjectDetailAdaptor::waitForProcessToFinish(location, kEnglish, kMain));
    EXPECT_EQ(calls("/status"), 2u);
    EXPECT_NE(data.log().find("gave up on process"), std::string::npos);

    // Drops the two status calls of the first wait, which would otherwise add to the count below.
    server->server->clearJournal();
    // Now the time limit decides, with polls to spare. The simulated clock keeps running from the
    // first wait, so two polls come out only if the 5 s are counted from the start of this wait.
    waitWith(100, 5s);
    location = dtpObjectDetailAdaptor::startExportProcess(kBolt, kEnglish, kMain);
    EXPECT_FALSE(dtpObjectDetailAdaptor::waitForProcessToFinish(location, kEnglish, kMain));
    EXPECT_EQ(calls("/status"), 2u);  // at 0 s and 3 s; at 6 s the limit has passed
}

TEST_F(RestTest, ExportWaitCanBeCancelled) {
    waitWith(100, 3600s);
    // The bar is cancelled once the first poll has set 30. The cancel is noticed before the pause,
    // so there is neither a sleep nor a second poll.
    bar.cancelAfter = 1;
    const std::u16string location = dtpObjectDetailAdaptor::startExportProcess(kBolt, kEnglish, kMain);
    EXPECT_FALSE(dtpObjectDetailAdaptor::waitForProcessToFinish(location, kEnglish, kMain));
    EXPECT_EQ(bar.positions, std::vector<int32_t>{30});
    EXPECT_EQ(calls("/status"), 1u);
    EXPECT_TRUE(pollPauses.empty());
}

TEST_F(RestTest, LocationsThatNameNoProcessAreRefused) {
    waitWith(10, 60s);
    // Some of these have no process ID, others carry a query, dot segments or percent escapes that
    // would change the path: %2e is a dot in either case, %2f a slash and %3f a question mark.
    // Both functions must refuse them before a request goes out.
    for (const std::u16string& location : {std::u16string(u"/restapi/bgpinstance"), std::u16string(u"/restapi/bgpinstance/"),
                                           std::u16string(u"HTTP/1.1 201 Created and more"),
                                           std::u16string(u"/restapi/bgpinstance/1/status?x=1"),
                                           std::u16string(u"/restapi/bgpinstance/1/../../control/journal"),
                                           std::u16string(u"/restapi/bgpinstance/1/.."),
                                           std::u16string(u"/restapi/bgpinstance/%2e%2e/%2E%2e/control/journal"),
                                           std::u16string(u"/restapi/bgpinstance/1/.%2e"),
                                           std::u16string(u"/restapi/bgpinstance/1%2f..%2fx"),
                                           std::u16string(u"/restapi/bgpinstance/1/status%3fx=1")}) {
        EXPECT_FALSE(dtpObjectDetailAdaptor::waitForProcessToFinish(location, kEnglish, kMain));
        EXPECT_TRUE(dtpObjectDetailAdaptor::getExportResult(location, kEnglish, kMain).failed);
    }
    EXPECT_TRUE(journal().empty());
    EXPECT_NE(data.log().find("waitForProcessToFinish called with invalid info [demo], [/restapi/bgpinstance]"),
              std::string::npos);

    // An unknown process fails at its first poll.
    EXPECT_FALSE(dtpObjectDetailAdaptor::waitForProcessToFinish(u"/restapi/bgpinstance/999/status", kEnglish, kMain));
    EXPECT_EQ(calls("/status"), 1u);
}

TEST_F(RestTest, RestGets) {
    const std::u16string location = dtpObjectDetailAdaptor::startExportProcess(kBolt, kEnglish, kMain);
    const std::string path = dtpVORNStringUtils::toUTF8(location).substr(1);  // without the leading slash
    // The byte already in the buffer shows that a successful GET appends its answer instead of
    // replacing the content.
    std::vector<uint8_t> out{'>'};
    EXPECT_TRUE(dtpObjectDetailAdaptor::executeRestAPIGet(path, 100, out));
    EXPECT_EQ(text(out).substr(0, 2), "><");
    EXPECT_NE(text(out).find("Progress=\"30\""), std::string::npos);
    // The argument had no leading slash; the request has one.
    EXPECT_EQ(journal().back().path, "/" + path);

    // A failed GET must leave the buffer as it was, with no part of the error answer added.
    const std::vector<uint8_t> before = out;
    EXPECT_FALSE(dtpObjectDetailAdaptor::executeRestAPIGet("/restapi/bgpinstance/999/status", 0, out));
    EXPECT_EQ(out, before);
    server->server->clearJournal();
    EXPECT_FALSE(dtpObjectDetailAdaptor::executeRestAPIGet("", 0, out));
    EXPECT_TRUE(journal().empty());
}

TEST_F(RestTest, NothingIsAskedWithoutAConnection) {
    // From here the client counts as not connected. Calls must fail, or give an empty location,
    // before anything reaches the server, and the buffer of the GET keeps its byte.
    db.updateAccessToken("");
    std::vector<uint8_t> out{'x'};
    EXPECT_TRUE(dtpObjectDetailAdaptor::downloadAssetDetail(kEnglish, kMain, kImage, 0).failed);
    EXPECT_TRUE(dtpObjectDetailAdaptor::downloadFile("1").failed);
    EXPECT_FALSE(dtpObjectDetailAdaptor::executeRestAPIGet("/restapi/bgpinstance/1/status", 0, out));
    EXPECT_EQ(out, std::vector<uint8_t>{'x'});
    EXPECT_TRUE(dtpObjectDetailAdaptor::startExportProcess(kBolt, kEnglish, kMain).empty());
    EXPECT_FALSE(dtpObjectDetailAdaptor::waitForProcessToFinish(u"/restapi/bgpinstance/1/status", kEnglish, kMain));
    EXPECT_TRUE(journal().empty());
    EXPECT_NE(data.log().find("startExportProcess called with invalid info [], [P-100]"), std::string::npos);

    // Connected again, so that the missing object type is the one reason left for refusing the
    // call.
    ASSERT_TRUE(login());
    EXPECT_TRUE(dtpObjectDetailAdaptor::startExportProcess(dtpVORNObjectRef(u"P-100", u""), kEnglish, kMain).empty());
    EXPECT_NE(data.log().find("startExportProcess called with invalid info [demo], [P-100]"), std::string::npos);
}
