// The bridge to the logic plug-in's session: the fixed answers without a logic, the build check
// before every log-in, forwarding, and the status test.
#include "dtpLogTestSupport.h"
#include "dtpUIDBInterface.h"
#include "dtpUserMessageHandler.h"
#include "uiModelFakes.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

class UIDBInterfaceTest : public dtpLogTest {
protected:
    void SetUp() override {
        dtpLogTest::SetUp();
        dtpLog::getInstance().configure();
        dtpUserMessageRecorder::getInstance().clear();
    }
    void TearDown() override {
        dtpLogTest::TearDown();
    }
    // Returns a copy, so a result taken earlier is not changed when the recorder is cleared.
    static std::vector<dtpUserMessageRecorder::Message> alerts() { return dtpUserMessageRecorder::getInstance().messages(); }
};

TEST_F(UIDBInterfaceTest, WithoutALogicEveryOperationAssertsOnceAndAnswersItsEmptyValue) {
    using B = dtpUIDBInterface;
    // The name does double duty: it labels a failing case, and it is the function name looked for
    // in the log.
    struct Case {
        const char* operation;
        std::function<bool()> answersEmpty;
    };
    const dtpContextID context(u"ctx");
    const dtpWorkspaceID workspace(u"ws");
    // "Empty" is not the same for all: a type kind is -1, the main workspace is still Main, and a
    // write reports Internal Error so that it cannot pass for a success.
    const Case cases[] = {
        {"isConnected", [] { return !B::isConnected(); }},
        {"getObjectTypeKind", [] { return B::getObjectTypeKind(u"Product") == -1; }},
        {"getMainWorkspaceID", [] { return B::getMainWorkspaceID().id == u"Main"; }},
        {"writeObject", [] { return B::writeObject(dtpObjectWriteDetail()).status == u"Internal Error"; }},
        {"getContextDetail", [] { return B::getContextDetail().empty() && B::getContextDetail().empty(); }},
        {"getContextName", [&] { return B::getContextName(context).empty(); }},
        {"getObjectList", [] { return B::getObjectList({dtpObjectDetailRequest()}).empty(); }},
        {"getPathsToObject", [] {
             auto paths = B::getPathsToObject(dtpObjectDetailRequest());
             // Having no paths is not marked as a failed fetch, so a caller that tests failed sees
             // an ordinary empty answer.
             return paths.value.empty() && !paths.failed;
         }},
        {"getVersionDetail", [] { return B::getVersionDetail(u"V-1").versionID.empty(); }},
        {"getAttributeName", [&] { return B::getAttributeName(context, workspace, dtpAttribID()).empty(); }},
        {"getPrefetchedObjectUserType", [] { return B::getPrefetchedObjectUserType(dtpVORNObjectRef()).empty(); }},
        {"lockTask", [] { return B::lockTask(dtpTaskInfo::ID(u"T")).status.empty(); }},
        {"reload", [] { return B::reload(), true; }},
        {"checkBuildsMatch", [] { return !B::checkBuildsMatch(); }},
    };
    for (const Case& c : cases) {
        // The log keeps growing from case to case, so each case is judged by the increase and not
        // by the total.
        const int before = countOf(ReadFile(mainLog()), "logicCmd");
        EXPECT_TRUE(c.answersEmpty()) << c.operation;
        // The getContextDetail case calls twice on purpose: each call without a logic has to log
        // its own assertion, not just the first.
        const int calls = std::string(c.operation) == "getContextDetail" ? 2 : 1;
        EXPECT_EQ(countOf(ReadFile(mainLog()), "logicCmd") - before, calls) << c.operation;
        EXPECT_EQ(countOf(ReadFile(mainLog()), std::string("dtpUIDBInterface::") + c.operation) > 0, true)
            << c.operation;
    }
    // Logging in without a logic refuses quietly: no build alert.
    EXPECT_FALSE(B::authenticate(u"http://vorn.invalid", u"demo", "pw", u"", 0, u"", ""));
    EXPECT_FALSE(B::authenticate(u"http://vorn.invalid", "token"));
    EXPECT_TRUE(alerts().empty());
}

TEST_F(UIDBInterfaceTest, ALogicOfAnotherBuildIsNeverAskedToLogIn) {
    // The second build string is the UI's own plus one space, so only an exact comparison refuses
    // it.
    for (const std::string& theirs : {std::string("Mon Jan 01 00:00:00 CET 2001"), dtpUIDBInterface::buildString() + " "}) {
        FakeLogicSession logic;
        logic.build = theirs;
        // Lives inside the loop, so each build gets a fresh fake with its log-in count at zero;
        // declared after the logic, it is also gone before it.
        FakeLogicSession::Installation installed(logic);
        dtpUserMessageRecorder::getInstance().clear();
        EXPECT_FALSE(dtpUIDBInterface::authenticate(u"http://vorn.invalid", u"demo", "pw", u"", 0, u"", ""));
        EXPECT_FALSE(dtpUIDBInterface::authenticate(u"http://vorn.invalid", "token"));
        EXPECT_EQ(logic.logIns, 0);
        // Both forms of log-in run the check themselves, so each of the two refused attempts
        // raises its own alert.
        ASSERT_EQ(alerts().size(), 2u);
        // The alert must show both build strings, the UI's first, so the user can see which two
        // parts do not belong together.
        const std::u16string detail = dtpVORNStringUtils::fromUTF8("UI: " + dtpUIDBInterface::buildString() +
                                                                   "\nLogic: " + theirs);
        EXPECT_NE(alerts()[0].text.find(detail), std::u16string::npos) << dtpVORNStringUtils::toUTF8(alerts()[0].text);
    }
}

TEST_F(UIDBInterfaceTest, ALogicOfTheSameBuildGetsEveryCallUnchanged) {
    FakeLogicSession logic;
    FakeLogicSession::Installation installed(logic);
    EXPECT_TRUE(dtpUIDBInterface::authenticate(u"http://vorn.invalid", u"demo", "cHc=", u"", 0, u"", ""));
    // The bridge hands the password on exactly as it was given.
    EXPECT_EQ(logic.lastPassword, "cHc=");
    EXPECT_EQ(dtpUIDBInterface::getContextName(dtpContextID(u"ctx")), u"name of ctx");
    EXPECT_EQ(dtpUIDBInterface::getObjectTypeKind(u"Product"), 1);
    logic.acceptLogIn = false;
    EXPECT_FALSE(dtpUIDBInterface::authenticate(u"http://vorn.invalid", "token"));
    // The refused token log-in counts too: here the logic itself said no, whereas with a build
    // mismatch it is not asked at all.
    EXPECT_EQ(logic.logIns, 2);
    EXPECT_EQ(countOf(ReadFile(mainLog()), "logicCmd"), 0);
    // A refusal by the logic raises no alert in the bridge.
    EXPECT_TRUE(alerts().empty());
}

TEST_F(UIDBInterfaceTest, LogOnlyFaultsIsSetForItsScopeAndRestoredOnEveryPath) {
    FakeLogicSession logic;
    FakeLogicSession::Installation installed(logic);
    {
        const dtpUIDBInterface::LogOnlyFaults outer;
        EXPECT_TRUE(logic.faultsToLogOnly);
        {
            // Nested on purpose: a guard that simply reset the flag to false at its end would
            // switch it off while the outer one is still in force.
            const dtpUIDBInterface::LogOnlyFaults inner;
            EXPECT_TRUE(logic.faultsToLogOnly);
        }
        // The inner scope gives back what it found, not the default.
        EXPECT_TRUE(logic.faultsToLogOnly);
    }
    EXPECT_FALSE(logic.faultsToLogOnly);
    try {
        const dtpUIDBInterface::LogOnlyFaults quiet;
        // Leaves the scope by an exception, so only the guard's destructor can restore the flag.
        // The catch is needed, as unwinding is not guaranteed for an exception nobody handles.
        throw std::runtime_error("a fetch that throws");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(logic.faultsToLogOnly);
}

TEST_F(UIDBInterfaceTest, LogOnlyFaultsWithoutALogicDoesNothingAndAssertsNothing) {
    { const dtpUIDBInterface::LogOnlyFaults quiet; }
    // The guard is built and destroyed with no logic installed. Unlike the operations above it
    // must stay silent, so code can use it without first checking for a logic.
    EXPECT_EQ(countOf(ReadFile(mainLog()), "logicCmd"), 0);
}

TEST_F(UIDBInterfaceTest, OnlyTheExactStatusOKIsOK) {
    struct Case {
        const char16_t* status;
        bool ok;
    };
    // The comparison is exact: a trailing space, lower case or an empty status each count as a
    // failure.
    for (const Case& c : {Case{u"OK", true}, Case{u"OK ", false}, Case{u"ok", false}, Case{u"", false}}) {
        // Cleared for each status, so the single alert expected below can only come from this one.
        dtpUserMessageRecorder::getInstance().clear();
        EXPECT_EQ(dtpUIDBInterface::isOK(dtpServiceResult(c.status)), c.ok) << dtpVORNStringUtils::toUTF8(c.status);
        if (c.ok) {
            EXPECT_TRUE(alerts().empty());
        } else {
            ASSERT_EQ(alerts().size(), 1u);
            // The status is quoted as received; for the empty one the text ends after the prefix
            // and its space.
            EXPECT_EQ(alerts()[0].text, u"DB Comms result: " + std::u16string(c.status));
        }
    }
}

}  // namespace
