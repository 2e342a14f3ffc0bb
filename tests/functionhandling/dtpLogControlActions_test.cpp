// The log control actions of scripts against a temporary data folder.
#include "dtpLogControlActions.h"

#include "dtpBase64.h"
#include "dtpLogTestSupport.h"
#include "dtpProcessFolderChange.h"
#include "dtpXMLElement.h"

namespace {

// Runs the script actions that read and write the log options, list and upload log files, and
// control a monitoring session, and compares their replies exactly. File contents travel as base64
// inside attributes, so the helpers convert between replies, plain text and request elements.
// Files come from the fixture's data folder, while monitoring goes through the single log
// instance, so a session has to be started before the messages it should collect. An observer
// counts the reloads that writing options sets off.
std::u16string u16(const std::string& text) { return dtpVORNStringUtils::fromUTF8(text); }

// Turns a base64 reply back into text, so that expectations can be written as the plain file
// content.
std::string decoded(const std::u16string& reply) {
    const std::vector<uint8_t> bytes = base64DecodeStrict(dtpVORNStringUtils::toUTF8(reply));
    return std::string(bytes.begin(), bytes.end());
}

dtpXMLElement monitoring(const std::u16string& request) {
    dtpXMLElement element;
    element.startTagFromString(request);
    return element;
}

// Counts each notification of the shared folder change object from construction on, so it must be
// created before the action under test.
class FolderChangeCounter : public Observer {
public:
    FolderChangeCounter() { attach(&dtpProcessFolderChange::instance()); }
    void update(Subject*) override { ++count; }
    int count = 0;
};

using LogControlActions = dtpLogTest;

TEST_F(LogControlActions, OptionsRoundTripWritesOneTagPerLine) {
    // The blank lines are there to be lost: reading joins the lines without their line ends but
    // keeps the tab, and writing puts a line end after each tag again.
    writeFile(optionsFile(), "<dtpLogOptions>\n\n\t<dtpLogRule category=\"a\" level=\"info\" />\n\n</dtpLogOptions>\n");
    const std::u16string config = dtpLogControlActions::xmlAction_getLogConfig();
    EXPECT_EQ(decoded(config), "<dtpLogOptions>\t<dtpLogRule category=\"a\" level=\"info\" /></dtpLogOptions>");

    FolderChangeCounter changes;
    EXPECT_EQ(dtpLogControlActions::xmlAction_setLogConfig(u"<setLogConfig logFileSettings=\"" + config + u"\"/>"),
              u"OK");
    EXPECT_EQ(ReadFile(optionsFile()),
              "<dtpLogOptions>\n\t<dtpLogRule category=\"a\" level=\"info\" />\n</dtpLogOptions>\n");
    // One successful write notifies exactly once.
    EXPECT_EQ(changes.count, 1);
}

TEST_F(LogControlActions, OptionsFileErrors) {
    EXPECT_EQ(dtpLogControlActions::xmlAction_getLogConfig(), u"Error #2") << "no options file";

    FolderChangeCounter changes;
    writeFile(optionsFile(), "<kept/>");
    // A missing attribute, characters outside base64 and a non-ASCII letter all count as nothing
    // to write, which is answered with OK and not with an error.
    for (const char16_t* request : {u"<setLogConfig/>", u"<setLogConfig logFileSettings=\"no base64 !\"/>",
                                    u"<setLogConfig logFileSettings=\"PGE\u00e9+\"/>"})
        EXPECT_EQ(dtpLogControlActions::xmlAction_setLogConfig(request), u"OK") << dtpVORNStringUtils::toUTF8(request);
    EXPECT_EQ(ReadFile(optionsFile()), "<kept/>") << "nothing to write keeps the file";

    // The file has to go first, as a directory cannot be created under a name that a file still
    // holds.
    std::filesystem::remove(optionsFile());
    std::filesystem::create_directories(optionsFile());  // cannot be opened for writing
    // This payload is well formed, so the action gets as far as opening the file and reports that
    // failure.
    EXPECT_EQ(dtpLogControlActions::xmlAction_setLogConfig(u"<setLogConfig logFileSettings=\"PGEvPg==\"/>"),
              u"Error #21");
    EXPECT_EQ(changes.count, 0) << "a failed write reloads nothing";
}

TEST_F(LogControlActions, LogFilesAreListedAndReadByPlainName) {
    EXPECT_EQ(dtpLogControlActions::xmlAction_getLogFileNames(), u"") << "no logs folder";
    EXPECT_EQ(dtpLogControlActions::xmlAction_uploadLogFile(u"<uploadLogFile logFileName=\"a.log\"/>"), u"");
    std::filesystem::create_directories(logsFolder());
    EXPECT_EQ(dtpLogControlActions::xmlAction_getLogFileNames(), u"") << "no log file";

    // Written before a.log but expected after it in the listing; c.xml is expected to be left out.
    writeFile(logsFolder() + "b.txt", "bee");
    writeFile(logsFolder() + "a.log", std::string(5000, 'a'));  // more than one read block
    writeFile(logsFolder() + "c.xml", "not a log");
    // Really exists, so the empty reply for "../x" comes from refusing the name; a plain name that
    // is merely missing answers "Error #2" instead.
    writeFile(dataFolder() + "x", "outside the logs folder");
    EXPECT_EQ(dtpLogControlActions::xmlAction_getLogFileNames(),
              u"<LogFiles ><FileName name=\"a.log\" /><FileName name=\"b.txt\" /></LogFiles>");

    const struct {
        const char16_t* name;
        std::u16string reply;
    } cases[] = {
        {u"a.log", u16(base64Encode(std::string(5000, 'a')))},
        {u"b.txt", u"YmVl"},
        {u"missing.log", u"Error #2"},
        {u"../x", u""},
        {u"..\\x", u""},
        {u"..", u""},
        {u".", u""},
        {u"", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dtpLogControlActions::xmlAction_uploadLogFile(u"<uploadLogFile logFileName=\"" +
                                                                  std::u16string(c.name) + u"\"/>"),
                  c.reply)
            << dtpVORNStringUtils::toUTF8(c.name);
}

TEST_F(LogControlActions, MonitoringSessionCollectsByLevelAndEndsWithTheResult) {
    dtpLog& log = dtpLog::getInstance();
    log.configure();
    EXPECT_EQ(dtpLogControlActions::xmlAction_logMonitoring(monitoring(u"<logMonitoring request=\"*start*\"/>")), u"");
    // An info message logged by level is not collected, whereas the plain text on the next line
    // ends up under InfoLogs.
    DTP_LOG(dtpLog::kInfo, "not collected\n");
    DTP_LOG_TEXT("some text\n");
    DTP_LOG(dtpLog::kError, "failed <\"a\"> & b\n");
    DTP_LOG(dtpLog::kWarning, "careful\n");
    const std::u16string reply =
        dtpLogControlActions::xmlAction_logMonitoring(monitoring(u"<logMonitoring request=\"job1\"/>"));
    // The reply opens with the request's own text and a semicolon, then groups the messages as
    // failed, warning and info, whatever order they were logged in. Markup characters are escaped,
    // line ends are kept.
    EXPECT_EQ(reply, u"job1;<ScriptLogs ><FailedLogs ><Log error=\"failed &lt;&quot;a&quot;&gt; &amp; b\n\" />"
                     u"</FailedLogs><WarningLogs ><Log warning=\"careful\n\" /></WarningLogs>"
                     u"<InfoLogs ><Log info=\"some text\n\" /></InfoLogs></ScriptLogs>");
    EXPECT_FALSE(log.isMonitoring());
    // Fetching the result ended the session, so asking again gives the prefix alone.
    EXPECT_EQ(dtpLogControlActions::xmlAction_logMonitoring(monitoring(u"<logMonitoring request=\"job1\"/>")),
              u"job1;");

    // "*stop*" ends a session without a result; an absent request answers ";" and what was collected.
    dtpLogControlActions::xmlAction_logMonitoring(monitoring(u"<logMonitoring request=\"*start*\"/>"));
    // Must not turn up in the next session's result, which is expected to hold "only" and to omit
    // the groups without messages.
    DTP_LOG(dtpLog::kError, "dropped\n");
    EXPECT_EQ(dtpLogControlActions::xmlAction_logMonitoring(monitoring(u"<logMonitoring request=\"*stop*\"/>")), u"");
    EXPECT_FALSE(log.isMonitoring());
    dtpLogControlActions::xmlAction_logMonitoring(monitoring(u"<logMonitoring request=\"*start*\"/>"));
    DTP_LOG(dtpLog::kError, "only\n");
    EXPECT_EQ(dtpLogControlActions::xmlAction_logMonitoring(monitoring(u"<logMonitoring/>")),
              u";<ScriptLogs ><FailedLogs ><Log error=\"only\n\" /></FailedLogs></ScriptLogs>");
}

}  // namespace
