// Tests of traffic recording and replay: numbering, masking, private files and replay order.
#include "dbTestSupport.h"
#include "dtpMessageRecorder.h"

#include <sys/stat.h>

using dbtest::DataFolder;
using dbtest::Settings;
using dbtest::writeFile;

namespace {
// With commsState at msgrecord the recorder writes traffic to files; the first test shows that the
// value debug does not turn this on.
const Settings kRecording{{"commsState", "msgrecord"}, {"record", "debug"}, {"replay", "debug"}};

class dtpMessageRecorderTest : public testing::Test {
protected:
    // The recorder is one instance for the whole process, so counters and playback state would
    // carry over. The tests count on numbering that starts at 00001, hence a reset on both sides
    // of each test.
    void SetUp() override { recorder.reset(); }
    void TearDown() override { recorder.reset(); }

    std::string comms(const std::string& name) const { return data.path + "comms/" + name; }
    // The mask drops the file type bits and keeps the permissions. If stat fails, the zeroed
    // struct gives 0, which matches neither 0600 nor 0700, so a missing file fails the check.
    static mode_t modeOf(const std::string& path) {
        struct stat st {};
        ::stat(path.c_str(), &st);
        return st.st_mode & 0777;
    }

    DataFolder data{kRecording};
    // Declared after the data folder, so the settings are in place before the recorder is fetched,
    // and TearDown resets it while the folder still exists.
    dtpMessageRecorder& recorder = dtpMessageRecorder::getInstance();
};
}  // namespace

TEST_F(dtpMessageRecorderTest, RecordingFollowsTheCommsStateRule) {
    EXPECT_TRUE(recorder.isRecording());
    // Playback switches recording off, whatever the commsState rule says.
    recorder.startPlayback(data.path);
    EXPECT_FALSE(recorder.isRecording());
    recorder.stopPlayback();

    DataFolder debugOnly(Settings{{"commsState", "debug"}});
    EXPECT_FALSE(recorder.isRecording());
    // Before the log is configured nothing is recorded, whatever the rules say.
    dtpLog::getInstance().reset();
    EXPECT_FALSE(recorder.isRecording());
}

TEST_F(dtpMessageRecorderTest, BlocksAreNumberedMaskedAndPrivate) {
    // Holds two secrets, the bearer token in the header and the password element, next to a user
    // name that must survive. That way a recorder that dropped the whole body would fail too.
    const std::string request = "POST /IntegrationAPI/AuthenticationWS HTTP/1.1\r\n"
                                "Authorization: Bearer abc.def\r\n\r\n"
                                "<userDetail><password>c2VjcmV0</password><userName>bob</userName></userDetail>";
    recorder.logCommsMessage(request.data(), request.size(), false);
    // Each call is one block with its own file, even when two responses follow each other without
    // a request between them. Lengths are passed explicitly; this one is 15 characters plus CR and
    // LF.
    recorder.logCommsMessage("HTTP/1.1 200 OK\r\n", 17, true);
    recorder.logCommsMessage("<reply/>", 8, true);

    const std::string sent = ReadFile(comms("00001_Request.txt"));
    EXPECT_EQ(sent.find("abc.def"), std::string::npos) << sent;
    EXPECT_EQ(sent.find("c2VjcmV0"), std::string::npos) << sent;
    EXPECT_NE(sent.find("<userName>bob</userName>"), std::string::npos);
    EXPECT_EQ(ReadFile(comms("00001_Response.txt")), "HTTP/1.1 200 OK\r\n");
    EXPECT_EQ(ReadFile(comms("00002_Response.txt")), "<reply/>");
    EXPECT_EQ(modeOf(comms("00001_Request.txt")), 0600u);
    EXPECT_EQ(modeOf(comms("00002_Response.txt")), 0600u);
    EXPECT_EQ(modeOf(data.path + "comms"), 0700u);
    // The counters hold the next free number: one request written gives 2, two responses give 3.
    EXPECT_EQ(recorder.getRequestCounter(), 2u);
    EXPECT_EQ(recorder.getResponseCounter(), 3u);
    EXPECT_NE(data.log().find("to file 00002_Response.txt"), std::string::npos);
}

TEST_F(dtpMessageRecorderTest, CountersWrapAfter99999) {
    // The file name has five digits, so after 99999 the number goes back to 1, not to 0 or to six
    // digits.
    recorder.setResponseCounter(99999);
    recorder.logCommsMessage("a", 1, true);
    recorder.logCommsMessage("b", 1, true);
    EXPECT_EQ(ReadFile(comms("99999_Response.txt")), "a");
    EXPECT_EQ(ReadFile(comms("00001_Response.txt")), "b");
    EXPECT_EQ(dtpMessageRecorder::numberedName(42, "_Action.dat"), "00042_Action.dat");
}

TEST_F(dtpMessageRecorderTest, ActionsAreNumberedByTheResponseCounter) {
    // Three responses move the counter to 4. Both action files then take 00004, since writing them
    // does not advance it; instruction and parameters of one action so share a number.
    for (int i = 0; i < 3; ++i) recorder.logCommsMessage("r", 1, true);
    recorder.logActionInstruction(1);
    recorder.logActionParameters(u"<placedata P=\"\u00e9\"/>");
    // The code is stored as four bytes, lowest first. The explicit length keeps the zero bytes, at
    // which a plain C string would end.
    EXPECT_EQ(ReadFile(comms("00004_Action.dat")), std::string("\x01\x00\x00\x00", 4));
    EXPECT_EQ(ReadFile(comms("00004_ActionParameters.txt")), "<placedata P=\"\xC3\xA9\"/>");

    recorder.startPlayback("");
    int32_t code = -1;
    recorder.readActionInstruction("00004_Action.dat", code);
    EXPECT_EQ(code, 1);
    // Reading a recorded file appends to the string, so the x stays in front.
    std::string parameters = "x";
    recorder.readRecordedFile("00004_ActionParameters.txt", parameters);
    EXPECT_EQ(parameters, "x<placedata P=\"\xC3\xA9\"/>");

    // A missing action file is reported and leaves the code alone.
    code = -1;
    recorder.readActionInstruction("00009_Action.dat", code);
    EXPECT_EQ(code, -1);
    EXPECT_NE(data.log().find("Unable to find file " + data.path + "comms/00009_Action.dat"), std::string::npos);
}

TEST_F(dtpMessageRecorderTest, ReplayHandsOutTheRecordedResponsesInOrder) {
    writeFile(comms("00001_Response.txt"), "0123456789");
    writeFile(comms("00002_Response.txt"), "abc");
    // The folder is given without a closing slash here and with one in the next test; both must
    // work.
    recorder.startPlayback(data.path + "comms");
    EXPECT_TRUE(recorder.isPlayback());
    char buffer[4];
    std::vector<std::string> reads;
    // A result of 0 ends the loop. The buffer gets no terminating zero, so each string is built
    // from n: ten bytes through a buffer of four come as 4, 4 and 2.
    for (size_t n; (n = recorder.readStandAlone(buffer, sizeof buffer)) > 0;) reads.emplace_back(buffer, n);
    // A file larger than the buffer is continued on the next read, not cut; the next file follows.
    EXPECT_EQ(reads, (std::vector<std::string>{"0123", "4567", "89", "abc"}));
    // The end of the recording reads as an empty answer.
    EXPECT_EQ(recorder.readStandAlone(buffer, sizeof buffer), 0u);
    EXPECT_NE(data.log().find("reading soap response from " + data.path + "comms/00002_Response.txt"),
              std::string::npos);
}

TEST_F(dtpMessageRecorderTest, ConnectionAndSettingsOfARecording) {
    recorder.logConnect(u"http://127.0.0.1:1", u"b\u00f6b");
    dtpMessageRecorder::logPreferences(u"<VORNAPPDATA S=\"x\" />", dtpVORNStringUtils::fromUTF8(data.path + "comms/"));
    EXPECT_EQ(modeOf(comms("Preferences.txt")), 0600u);

    recorder.startPlayback(data.path + "comms/");
    std::u16string server, user, settings;
    std::string password;
    recorder.readConnect(server, user, password);
    EXPECT_EQ(server, u"http://127.0.0.1:1");
    EXPECT_EQ(user, u"b\u00f6b");
    // logConnect is given no password, yet the recording must yield one that is not empty.
    EXPECT_FALSE(password.empty());
    recorder.readPreferences(settings);
    EXPECT_EQ(settings, u"<VORNAPPDATA S=\"x\" />");

    // One line each for server, user and password. The empty third line must replace the password
    // left from the read above, not keep it.
    writeFile(comms("00001_Connect.txt"), "srv\nusr\n\n");
    recorder.readConnect(server, user, password);
    EXPECT_EQ(server, u"srv");
    EXPECT_EQ(password, "");
}
