#include "dtpStatus.h"

#include "dtpLogTestSupport.h"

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
