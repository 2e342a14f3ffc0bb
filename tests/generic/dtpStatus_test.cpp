/*
 * Checks that a dtpStatus carries a code and a text, and that the failure macros build such a
 * status and write the matching log line in one step. The log tests follow one path: write the
 * rules, call configure so that they take effect, raise failures, then read the main log file back
 * and search it. The message recorder is a singleton, so tests that count alerts clear it first.
 * The last test runs plain log calls and failure macros in pairs and compares what each of them
 * wrote.
 */
#include "dtpStatus.h"

#include "dtpLogTestSupport.h"
#include "dtpUserMessageHandler.h"

#include <regex>

namespace {

// Derived from this file's path, so that the rules written by the tests name the same category
// under which the macros used here log.
const std::string kStatusCategory = dtpLog::categoryFromPath(__FILE__);

// A function of its own, so that the log line carries a caller name the test can search for. The
// text is formatted once: "%%" ends up as a single "%", which a second pass would take for the
// start of a directive.
dtpStatus failWithPercent() { return DTP_FAIL(dtpLog::kWarning, dtpStatus::kNotFound, "no page %d (100%%)", 7); }

}  // namespace

TEST(dtpStatus, DefaultIsOKAndAFetchFailureKeepsItsReason) {
    const dtpStatus fine;
    EXPECT_TRUE(fine.succeeded());
    EXPECT_TRUE(static_cast<bool>(fine));
    EXPECT_EQ(fine.code(), dtpStatus::kOK);
    EXPECT_TRUE(fine.text().empty());

    // The reason's kind decides the code, here HTTP status 503 giving kServer, and its text is
    // taken over unchanged.
    const dtpStatus server = dtpStatus::ofFetch(dtpFetchReason(dtpFetchReason::kHttpStatus, 503));
    EXPECT_TRUE(server.failed());
    EXPECT_EQ(server.code(), dtpStatus::kServer);
    EXPECT_EQ(server.text(), dtpFetchReason(dtpFetchReason::kHttpStatus, 503).text());
}

TEST_F(dtpLogTest, AFailureIsLoggedOnceAtItsLevelWithTheCallersLocationAndText) {
    writeOptions("\t<dtpLogRule category=\"" + kStatusCategory + "\" level=\"warning\" target=\"dtpLog\" />\n");
    dtpLog::getInstance().configure();
    const dtpStatus status = failWithPercent();
    EXPECT_EQ(status.code(), dtpStatus::kNotFound);
    EXPECT_EQ(status.text(), "no page 7 (100%)");

    // A reason that was silent before logs below the default level: the default log is unchanged.
    const dtpStatus quiet = DTP_FAIL(dtpLog::kInfo, dtpStatus::kOK, "quiet");
    // The code passed in was kOK. The info level lies below the rule's warning level, so the
    // status is built even when nothing is logged.
    EXPECT_EQ(quiet.code(), dtpStatus::kFailed);  // a failure is never OK

    const std::string log = ReadFile(mainLog());
    EXPECT_NE(log.find("WRN " + kStatusCategory), std::string::npos) << log;
    EXPECT_NE(log.find("failWithPercent) no page 7 (100%)"), std::string::npos) << log;
    EXPECT_EQ(log.find("quiet"), std::string::npos) << log;
}

TEST_F(dtpLogTest, AFailureOfAUnitWithItsOwnCategoryLogsUnderThatCategory) {
    // The only rule written here is for "statusUnit", so the line is found under the category
    // given to the macro and not under that of this file.
    writeOptions("\t<dtpLogRule category=\"statusUnit\" level=\"warning\" target=\"dtpLog\" />\n");
    dtpLog::getInstance().configure();
    const dtpStatus status = DTP_FAIL_CATEGORY(dtpLog::kError, "statusUnit", dtpStatus::kHost, "frame %d refused", 3);
    EXPECT_EQ(status.code(), dtpStatus::kHost);
    EXPECT_EQ(status.text(), "frame 3 refused");
    const std::string log = ReadFile(mainLog());
    EXPECT_NE(log.find("ERR statusUnit"), std::string::npos) << log;
    EXPECT_NE(log.find("frame 3 refused"), std::string::npos) << log;
}

TEST_F(dtpLogTest, AnAssertOrAlertFailureLogsAsTheAssertionOrErrorMessageDoes) {
    writeOptions("\t<dtpLogRule category=\"" + kStatusCategory + "\" level=\"warning\" target=\"dtpLog\" />\n");
    dtpLog::getInstance().configure();
    dtpUserMessageRecorder& recorder = dtpUserMessageRecorder::getInstance();
    recorder.clear();
    // Holds the number of the line directly below, which the assertion writes to the log. The two
    // lines have to stay next to each other, or the search for the assertion text fails.
    const int line = __LINE__ + 1;
    const dtpStatus assertion = DTP_FAIL_ASSERT(1 == 2);
    EXPECT_EQ(assertion.code(), dtpStatus::kHost);
    // The status text puts "expected" before the condition, whereas the log line searched for
    // below has the bare condition.
    EXPECT_EQ(assertion.text(), "expected 1 == 2");
    const dtpStatus alert = DTP_FAIL_ALERT(dtpStatus::kInvalidInput, "could not open %s (%d%%)", "x.indd", 5);
    EXPECT_EQ(alert.code(), dtpStatus::kInvalidInput);
    EXPECT_EQ(alert.text(), "could not open x.indd (5%)");

    const std::vector<dtpUserMessageRecorder::Message> messages = recorder.messages();
    ASSERT_EQ(messages.size(), 1u);  // an assertion shows nothing
    EXPECT_EQ(messages[0].text, u"could not open x.indd (5%)");
    EXPECT_EQ(messages[0].alertKind, 0);
    const std::string log = ReadFile(mainLog());
    // The function name contains the class that GoogleTest generates from the fixture and the test
    // name, so renaming this test means changing this string too.
    EXPECT_NE(log.find("software assert: " + kStatusCategory + ", " + std::to_string(line) + ", " +
                       "dtpLogTest_AnAssertOrAlertFailureLogsAsTheAssertionOrErrorMessageDoes_Test::TestBody, 1 == 2\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("ERR " + kStatusCategory), std::string::npos) << log;
    EXPECT_NE(log.find("TestBody) could not open x.indd (5%)\n"), std::string::npos) << log;
}

// Where a failure's status is not needed, the plain log call stands for it: each pair below must
// write the very same lines, up to the source line they were called from, and the same alert.
TEST_F(dtpLogTest, AFailureWhoseStatusIsDroppedLogsAsThePlainCallItStandsFor) {
    // Two rules are needed because one pair below logs under "statusUnit" and the others under
    // this file's category.
    writeOptions("\t<dtpLogRule category=\"" + kStatusCategory + "\" level=\"warning\" target=\"dtpLog\" />\n" +
                 "\t<dtpLogRule category=\"statusUnit\" level=\"warning\" target=\"dtpLog\" />\n");
    dtpLog::getInstance().configure();
    dtpUserMessageRecorder& recorder = dtpUserMessageRecorder::getInstance();
    recorder.clear();
    const std::u16string page = u"Seite \u00e9";
    // Ends inside the two bytes of an "é" where the message buffer is cut.
    const std::string cut = std::string(dtpLog::kMessageBufferSize - 2, 'x') + "\xC3\xA9 tail";

    // In each pair the plain call comes first and its failure macro second. The comparison at the
    // end relies on that order and on nothing else being logged in between.
    DTP_LOG(dtpLog::kWarning, "no page %ls %d (100%%)\n", page.c_str(), 7);
    (void)DTP_FAIL(dtpLog::kWarning, dtpStatus::kNotFound, "no page %ls %d (100%%)\n", page.c_str(), 7);
    DTP_LOG(dtpLog::kError, "%s", cut.c_str());
    (void)DTP_FAIL(dtpLog::kError, dtpStatus::kFailed, "%s", cut.c_str());
    // This pair is below the warning level and must write nothing from either call.
    DTP_LOG(dtpLog::kInfo, "below the rule's level");
    (void)DTP_FAIL(dtpLog::kInfo, dtpStatus::kFailed, "below the rule's level");
    DTP_LOG_CATEGORY(dtpLog::kError, "statusUnit", "frame %d refused", 3);
    (void)DTP_FAIL_CATEGORY(dtpLog::kError, "statusUnit", dtpStatus::kHost, "frame %d refused", 3);
    (void)DTP_ASSERT(1 == 2);
    (void)DTP_FAIL_ASSERT(1 == 2);
    DTP_ERROR_MESSAGE("could not open %s (%d%%)", "x.indd", 5);
    (void)DTP_FAIL_ALERT(dtpStatus::kInvalidInput, "could not open %s (%d%%)", "x.indd", 5);

    // Line numbers and time stamps differ between the pair's lines (a second can pass between them).
    const std::regex location(R"(\(\d+:)"), assertLine(R"((software assert: [^,]*, )\d+,)"), stamp(R"(^\S+ \S+ )");
    std::vector<std::string> written;
    std::istringstream log(ReadFile(mainLog()));
    // Keeps the lines that name this test's function and evens out what may differ: the time stamp
    // goes first, then "(57:" becomes "(#:", and the line number of an assertion becomes "#".
    for (std::string line; std::getline(log, line);)
        if (line.find("AFailureWhoseStatusIsDropped") != std::string::npos)
            written.push_back(std::regex_replace(
                std::regex_replace(std::regex_replace(line, stamp, ""), location, "(#:"), assertLine, "$1#,"));
    // Of the six pairs the info pair writes nothing, which leaves five pairs, or 10 lines.
    ASSERT_EQ(written.size(), 10u) << ReadFile(mainLog());
    for (size_t i = 0; i < written.size(); i += 2) EXPECT_EQ(written[i], written[i + 1]);
    const std::string kept(dtpLog::kMessageBufferSize - 2, 'x');
    // Index 2 is the plain call of the second pair. With a buffer of N bytes the text has N-2
    // times "x" and then a two-byte character, of which only one byte would fit before the
    // terminator. The half character is dropped, so the line ends after the last "x"; the space in
    // front shows that no more of them precede.
    EXPECT_EQ(written[2].substr(written[2].size() - kept.size() - 1), " " + kept);

    const std::vector<dtpUserMessageRecorder::Message> alerts = recorder.messages();
    // Only the last pair shows alerts, one from each call; the log and assertion pairs show none.
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0].text, alerts[1].text);
    EXPECT_EQ(alerts[0].alertKind, alerts[1].alertKind);
}
