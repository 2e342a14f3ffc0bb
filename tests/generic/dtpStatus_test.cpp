#include "dtpStatus.h"

#include "dtpLogTestSupport.h"
#include "dtpUserMessageHandler.h"

namespace {

const std::string kCategory = dtpLog::categoryFromPath(__FILE__);

dtpStatus failWithPercent() { return DTP_FAIL(dtpLog::kWarning, dtpStatus::kNotFound, "no page %d (100%%)", 7); }

}  // namespace

TEST(dtpStatus, DefaultIsOKAndAFetchFailureKeepsItsReason) {
    const dtpStatus fine;
    EXPECT_TRUE(fine.succeeded());
    EXPECT_TRUE(static_cast<bool>(fine));
    EXPECT_EQ(fine.code(), dtpStatus::kOK);
    EXPECT_TRUE(fine.text().empty());

    const dtpStatus server = dtpStatus::ofFetch(dtpFetchReason(dtpFetchReason::kHttpStatus, 503));
    EXPECT_TRUE(server.failed());
    EXPECT_EQ(server.code(), dtpStatus::kServer);
    EXPECT_EQ(server.text(), dtpFetchReason(dtpFetchReason::kHttpStatus, 503).text());
}

TEST_F(dtpLogTest, AFailureIsLoggedOnceAtItsLevelWithTheCallersLocationAndText) {
    writeOptions("\t<dtpLogRule category=\"" + kCategory + "\" level=\"warning\" target=\"dtpLog\" />\n");
    dtpLog::getInstance().configure();
    const dtpStatus status = failWithPercent();
    EXPECT_EQ(status.code(), dtpStatus::kNotFound);
    EXPECT_EQ(status.text(), "no page 7 (100%)");

    // A reason that was silent before logs below the default level: the default log is unchanged.
    const dtpStatus quiet = DTP_FAIL(dtpLog::kInfo, dtpStatus::kOK, "quiet");
    EXPECT_EQ(quiet.code(), dtpStatus::kFailed);  // a failure is never OK

    const std::string log = ReadFile(mainLog());
    EXPECT_NE(log.find("WRN " + kCategory), std::string::npos) << log;
    EXPECT_NE(log.find("failWithPercent) no page 7 (100%)"), std::string::npos) << log;
    EXPECT_EQ(log.find("quiet"), std::string::npos) << log;
}

TEST_F(dtpLogTest, AFailureOfAUnitWithItsOwnCategoryLogsUnderThatCategory) {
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
    writeOptions("\t<dtpLogRule category=\"" + kCategory + "\" level=\"warning\" target=\"dtpLog\" />\n");
    dtpLog::getInstance().configure();
    dtpUserMessageRecorder& recorder = dtpUserMessageRecorder::getInstance();
    recorder.clear();
    const int line = __LINE__ + 1;
    const dtpStatus assertion = DTP_FAIL_ASSERT(1 == 2);
    EXPECT_EQ(assertion.code(), dtpStatus::kHost);
    EXPECT_EQ(assertion.text(), "expected 1 == 2");
    const dtpStatus alert = DTP_FAIL_ALERT(dtpStatus::kInvalidInput, "could not open %s (%d%%)", "x.indd", 5);
    EXPECT_EQ(alert.code(), dtpStatus::kInvalidInput);
    EXPECT_EQ(alert.text(), "could not open x.indd (5%)");

    const std::vector<dtpUserMessageRecorder::Message> messages = recorder.messages();
    ASSERT_EQ(messages.size(), 1u);  // an assertion shows nothing
    EXPECT_EQ(messages[0].text, u"could not open x.indd (5%)");
    EXPECT_EQ(messages[0].alertKind, 0);
    const std::string log = ReadFile(mainLog());
    EXPECT_NE(log.find("software assert: " + kCategory + ", " + std::to_string(line) + ", " +
                       "dtpLogTest_AnAssertOrAlertFailureLogsAsTheAssertionOrErrorMessageDoes_Test::TestBody, 1 == 2\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("ERR " + kCategory), std::string::npos) << log;
    EXPECT_NE(log.find("TestBody) could not open x.indd (5%)\n"), std::string::npos) << log;
}
