// The access-token refresh task on the host's loop with a manual clock, against the test server's
// token endpoint (its replies canned where a test needs other lifetimes): renewals at half the
// shorter lifetime, never sooner than the minimum; a refused hand-over ends the task; failed
// renewals are tried again while the token is valid and then end it, logged and never alerted.
#include "CAlert.h"
#include "FileContent.h"
#include "HostSession.h"
#include "LoopScript.h"
#include "ManualClock.h"
#include "UIStartupFixture.h"
#include "inVORNUIIdleTask.h"
#include "testServerSupport.h"
#include "uiModelFakes.h"
#include "inVORNUIShellID.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>

namespace {

using namespace UIStartupFixture;

std::string tokenReply(const std::string& access, int expiresIn, int refreshExpiresIn) {
    return "{\"access_token\":\"" + access + "\",\"refresh_token\":\"r-" + access + "\",\"expires_in\":" +
           std::to_string(expiresIn) + ",\"refresh_expires_in\":" + std::to_string(refreshExpiresIn) +
           ",\"session_state\":\"s1\"}";
}

class RefreshTask : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        writeFile(dataFolder() + "cacerts.local.pem", ReadFile(server.certificates.caFile));
        app->Startup();
        installed.emplace(logic);
        app->Events().SetClock(&clock);
        task = InterfacePtr<inVORNUIIdleTask>(GetExecutionContextSession(), IID_IINVORNUIIDLETASK);
    }
    void TearDown() override {
        task = {};
        installed.reset();
        app->Events().SetClock(nullptr);
        HostTest::TearDown();
    }
    // The token endpoint's next reply: a 200 with these tokens.
    void answerNext(const std::string& access, int expiresIn, int refreshExpiresIn) {
        const std::string body = tokenReply(access, expiresIn, refreshExpiresIn);
        vorntest::Injection reply;
        reply.kind = vorntest::Injection::Kind::Raw;
        reply.path = "/auth/token";
        reply.body = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
                     "\r\nConnection: close\r\n\r\n" + body;
        server.server->inject(reply);
    }
    // A retriever as a log-in leaves it, with these lifetimes.
    inVORNTokenRetriever loggedIn(int expiresIn, int refreshExpiresIn) {
        inVORNTokenRetriever retriever(dtpVORNStringUtils::toUTF8(server.https()) + "/auth/token", "verifier",
                                       "http://localhost:4711", "s1");
        EXPECT_TRUE(retriever.readReply(tokenReply("first", expiresIn, refreshExpiresIn)));
        return retriever;
    }
    size_t renewals() const { return server.requests("/auth/token"); }
    void drive(std::deque<std::function<void()>> steps) {
        ScriptDriver driver(std::move(steps));
        app->Events().SetDriver(&driver);
        app->Events().Run();
        app->Events().SetDriver(nullptr);
    }
    std::string log() const { return ReadFile(mainLog()); }

    dbtest::RunningServer server;
    FakeLogicSession logic;
    std::optional<FakeLogicSession::Installation> installed;
    ManualClock clock;
    InterfacePtr<inVORNUIIdleTask> task;
};

}  // namespace

TEST_F(RefreshTask, RenewsAtHalfTheShorterLifetimeAndNeverSoonerThanTheMinimum) {
    ASSERT_NE(task.get(), nullptr);
    // Delays of the table: 300/1800 gives 150 s, 61/61 30 s, 1/1 the minimum.
    answerNext("second", 61, 61);
    drive({
        [&] { task->setTokenRetriever(loggedIn(300, 1800)); },
        [&] { EXPECT_EQ(task->refreshDelay(), 150000u); },
        [&] { app->Events().Idle(149999); },
        [&] { EXPECT_EQ(renewals(), 0u); },
        [&] { app->Events().Idle(1); },
        [&] {
            EXPECT_EQ(renewals(), 1u);
            ASSERT_EQ(logic.accessTokens.size(), 1u);
            EXPECT_EQ(logic.accessTokens.back(), "second");
            EXPECT_EQ(task->refreshDelay(), 30000u);
            answerNext("third", 1, 1);
        },
        [&] { app->Events().Idle(29999); },
        [&] { EXPECT_EQ(renewals(), 1u); },
        [&] { app->Events().Idle(1); },
        [&] {
            EXPECT_EQ(renewals(), 2u);
            EXPECT_EQ(logic.accessTokens.back(), "third");
            EXPECT_EQ(task->refreshDelay(), inVORNUIIdleTask::kMinRefreshDelayMs);
            answerNext("fourth", 1, 1);
        },
        [&] { app->Events().Idle(inVORNUIIdleTask::kMinRefreshDelayMs); },
        [&] { EXPECT_EQ(renewals(), 3u); },
    });
    EXPECT_EQ(logic.accessTokens, (std::vector<std::string>{"second", "third", "fourth"}));
    EXPECT_TRUE(app->Alerts().Records().empty());
    // The renewals' form bodies use the refresh grant with the stored refresh token, never in the journal.
    for (const vorntest::JournalEntry& entry : server.server->journal())
        EXPECT_EQ(entry.body.find("r-second"), std::string::npos) << entry.body;
}

TEST_F(RefreshTask, ARefusedHandOverEndsTheTask) {
    logic.acceptAccessToken = false;
    answerNext("second", 300, 1800);
    drive({
        [&] { task->setTokenRetriever(loggedIn(2, 2)); },
        [&] { app->Events().Idle(1000); },
        [&] { app->Events().Idle(10000); },
    });
    EXPECT_EQ(renewals(), 1u);
    EXPECT_NE(log().find("Update Access Token failed. Stopping automatic refresh of access tokens."), std::string::npos)
        << log();
    EXPECT_FALSE(app->Events().IsInstalled(task.get()));
    EXPECT_TRUE(app->Alerts().Records().empty());
}

TEST_F(RefreshTask, FailedRenewalsBackOffAndStopOnceTheTokenExpiredWithoutAnAlert) {
    server.server->inject(vorntest::Injection::HttpStatus(503, "/auth/token", 0, "busy"));
    drive({
        [&] { task->setTokenRetriever(loggedIn(4, 60)); },
        // Due after 2 s; fails; tried again after 1 s, then 2 s more is past the token's end.
        [&] { app->Events().Idle(2000); },
        [&] { EXPECT_EQ(renewals(), 1u); },
        [&] { app->Events().Idle(1000); },
        [&] { EXPECT_EQ(renewals(), 2u); },
        [&] { app->Events().Idle(1000); },
        [&] { EXPECT_EQ(renewals(), 3u); },
        [&] { app->Events().Idle(20000); },
    });
    EXPECT_EQ(renewals(), 3u);
    EXPECT_TRUE(logic.accessTokens.empty());
    EXPECT_NE(log().find("Access Token is no longer valid. Stopping automatic refresh of access tokens."), std::string::npos)
        << log();
    EXPECT_NE(log().find("Error getting token. HTTP 503: busy"), std::string::npos) << log();
    EXPECT_FALSE(app->Events().IsInstalled(task.get()));
    EXPECT_TRUE(app->Alerts().Records().empty());
}

TEST_F(RefreshTask, ARetrieverWithoutEndpointVerifierOrRedirectIsNotInstalled) {
    task->setTokenRetriever(inVORNTokenRetriever("", "v", "r", "s"));
    EXPECT_FALSE(app->Events().IsInstalled(task.get()));
    // Without tokens the delay is the minimum.
    EXPECT_EQ(task->refreshDelay(), inVORNUIIdleTask::kMinRefreshDelayMs);
}

TEST_F(RefreshTask, AnEmptyRetrieverEndsTheRefreshWithoutARequest) {
    // A password log-in after a browser log-in: the renewed tokens must not reach that session.
    drive({
        [&] { task->setTokenRetriever(loggedIn(300, 1800)); },
        [&] { task->setTokenRetriever(inVORNTokenRetriever()); },
        [&] { app->Events().Idle(150000); },
        [&] { app->Events().Idle(1000); },
    });
    EXPECT_EQ(renewals(), 0u);
    EXPECT_TRUE(logic.accessTokens.empty());
    EXPECT_FALSE(app->Events().IsInstalled(task.get()));
}
