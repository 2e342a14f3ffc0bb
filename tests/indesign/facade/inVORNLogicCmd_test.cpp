// The session façade reached as the user-interface plug-in reaches it, through the utilities boss:
// its server slots answer what the clients answer, against the test server and with it stopped.
#include "clientTestSupport.h"
#include "LogicTestSupport.h"

#include "IinVORNLogicCmd.h"
#include "ProgramRun.h"
#include "dtpAttributeGroupInterface.h"
#include "dtpAuthenticateInterface.h"
#include "dtpTaskInterface.h"
#include "dtpVORNStringUtils.h"
#include "dtpVersionClient.h"

#include <regex>

using namespace clienttest;

namespace {

// Fixture that puts the host application beside the test server and client of ClientTest. The
// façade's answers can then be compared with those of the client classes in the same process.
class LogicCmdServer : public ClientTest {
protected:
    // The logic plug-in is added in the constructor because SetUp starts the application, and the
    // plug-in has to be known by then.
    LogicCmdServer() { app.AddLibrary(kVORNLogicPluginID, PlugInRegistrationList(), inVORNLogicResources()); }
    void SetUp() override {
        // The base comes first on the way up and last on the way down, so the server side is there
        // for as long as the application runs.
        ClientTest::SetUp();
        app.Startup();
    }
    void TearDown() override {
        app.Shutdown();
        ClientTest::TearDown();
    }
    // Object lists are compared by their IDs in order, which also gives readable output when a
    // comparison fails.
    static std::vector<std::u16string> ids(const std::vector<dtpObjectDetail>& details) {
        std::vector<std::u16string> result;
        for (const dtpObjectDetail& detail : details) result.push_back(detail.objectRef.objectID);
        return result;
    }

    HostApp app;
};

TEST_F(LogicCmdServer, ForwardingSlotsAnswerWhatTheirClientsAnswer) {
    Utils<IinVORNLogicCmd> logic;
    // Everything below goes through this interface, so the test stops here if the plug-in did not
    // provide it.
    ASSERT_TRUE(logic);
    EXPECT_TRUE(logic->isConnected());

    const std::vector<dtpContextDetail> contexts = logic->getContextDetail();
    // An empty list would let the loop below pass without comparing anything. The size check after
    // it keeps the index valid for both lists.
    ASSERT_FALSE(contexts.empty());
    ASSERT_EQ(contexts.size(), db.getContexts().size());
    for (size_t i = 0; i < contexts.size(); ++i) EXPECT_EQ(contexts[i].id.id, db.getContexts()[i].id.id);
    ASSERT_EQ(logic->getWorkspaceDetail().size(), db.getWorkspaces().size());
    EXPECT_EQ(logic->getContextName(kEnglish), db.getContextName(kEnglish));
    EXPECT_FALSE(logic->getContextName(kEnglish).empty());
    // An unknown ID gives an empty name and not an error, and the same holds for workspaces.
    EXPECT_EQ(logic->getContextName(dtpContextID(u"ctx-none")), u"");
    EXPECT_EQ(logic->getWorkspaceName(dtpWorkspaceID(u"ws-none")), u"");

    EXPECT_EQ(logic->getVersionDetail(u"V-AP").versionID, u"V-AP");
    const std::vector<dtpTaskInfo> tasks = logic->getTaskList(u"V-2024").value;
    // The count has to be certain before tasks[0] is used.
    ASSERT_EQ(tasks.size(), 2u);
    EXPECT_EQ(tasks[0].id.id, u"T-1");
    // The task is locked twice, through the façade and through the client, and both calls have to
    // report the same lock state.
    EXPECT_EQ(logic->lockTask(tasks[0].id).locked, dtpTaskInterface::getInstance().lockTask(tasks[0].id).locked);

    const auto paths = logic->getPathsToObject(request(kBolt));
    const auto clientPaths = client.getPathsToObject(request(kBolt));
    ASSERT_FALSE(paths.failed);
    ASSERT_FALSE(paths.value.empty());
    ASSERT_EQ(paths.value.size(), clientPaths.value.size());
    // The number of paths is compared above. Of the contents, the first path stands for the rest.
    EXPECT_EQ(ids(paths.value.front()), ids(clientPaths.value.front()));
    const auto filters = logic->getNodeFilters();
    EXPECT_FALSE(filters.failed);
    EXPECT_EQ(filters.value, client.getNodeFilters().value);
    // The answer keeps the order of the requests: kBolt is P-100 and kNut is P-400.
    EXPECT_EQ(ids(logic->getObjectList({request(kBolt), request(kNut)})),
              (std::vector<std::u16string>{u"P-100", u"P-400"}));

    EXPECT_EQ(logic->getConfigValue(u"ServerName"), u"VORN test server");
    // A setting the server does not know reads as empty text.
    EXPECT_EQ(logic->getConfigValue(u"NoSuchSetting"), u"");
    EXPECT_EQ(logic->getAssetPath(), client.getAssetPath());
    EXPECT_EQ(logic->getMainWorkspaceID().id, dtpDBInterface::getMainWorkspaceID().id);
    EXPECT_EQ(logic->getAttributeName(kEnglish, kMain, dtpAttribID(u"A-name")),
              dtpAttributeGroupInterface::getInstance().getAttributeName(kEnglish, kMain, dtpAttribID(u"A-name")));

    // The build's own time stamp, the same on every call; never the example date.
    EXPECT_TRUE(std::regex_match(logic->getBuildString(),
                                 std::regex("[A-Z][a-z]{2} [A-Z][a-z]{2} [0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} UTC [0-9]{4}")))
        << logic->getBuildString();
    EXPECT_NE(logic->getBuildString(), "Tue Apr 06 09:20:35 CEST 2021");
    EXPECT_EQ(logic->getBuildString(), logic->getBuildString());
}

// The host program logs in with the password of its environment, handed on as the scripts' log-in
// hands it on.
TEST_F(LogicCmdServer, TheHostProgramLogsInWithThePasswordOfItsEnvironment) {
    // Both runs use this one command line. The password is not part of it, so the environment
    // alone decides between them.
    const std::string command = logicProgramOn(server->http()) + "logic getContextDetail";
    // The last argument makes setenv replace a value that is already there.
    setenv("VORN_DB_PASSWORD", "demo", 1);
    ProgramOutcome accepted = RunProgram(command);
    setenv("VORN_DB_PASSWORD", "wrong", 1);
    ProgramOutcome refused = RunProgram(command);
    // The variable is removed before the checks, so it does not reach later tests in this process.
    unsetenv("VORN_DB_PASSWORD");
    EXPECT_EQ(accepted.status, 0) << accepted.output;
    EXPECT_NE(accepted.output.find("as demo accepted"), std::string::npos) << accepted.output;
    // A context in the output shows that the requested operation ran after the log-in, not just
    // that the log-in was accepted.
    EXPECT_NE(accepted.output.find("ctx-de"), std::string::npos) << accepted.output;
    EXPECT_NE(refused.status, 0) << refused.output;
    EXPECT_NE(refused.output.find("as demo failed"), std::string::npos) << refused.output;
}

TEST_F(LogicCmdServer, WithTheServerStoppedTheSlotsGiveTheClientsFailureValues) {
    Utils<IinVORNLogicCmd> logic;
    ASSERT_TRUE(logic);
    // The façade was obtained while the server was up, so what follows is a connection lost in use
    // and not one that was never made.
    stopServer();
    const auto paths = logic->getPathsToObject(request(kBolt));
    EXPECT_TRUE(paths.failed);
    EXPECT_TRUE(paths.value.empty());
    EXPECT_TRUE(logic->getNodeFilters().failed);
    dtpSearchParameters search;
    // The search is filled in like a real one, so that it does not fail merely for being empty.
    search.searchTypes = {1};
    search.searchString = u"Bolt";
    EXPECT_TRUE(logic->search(search).failed);
    EXPECT_TRUE(logic->getTaskList(u"V-2024").failed);
    // This result has no failure flag, so an empty ID is the sign of failure.
    EXPECT_EQ(logic->getVersionDetail(u"V-2024").versionID, u"");
    // Either form of failure is accepted: no entries at all, or an entry whose status is not OK.
    // front() is reached just when the first answer was not empty.
    EXPECT_TRUE(logic->getObjectList({request(kBolt)}).empty() ||
                !dtpDBInterface::isStatusOK(logic->getObjectList({request(kBolt)}).front()));
    EXPECT_TRUE(logic->lockTask(dtpTaskInfo::ID(u"T-1")).status.empty());

    // Nothing is kept: once the server is back the same slots answer again.
    restartServer();
    // The same façade object is used again, without fetching it anew.
    EXPECT_FALSE(logic->getNodeFilters().failed);
    EXPECT_EQ(logic->getTaskList(u"V-2024").value.size(), 2u);
}

// The slots that answer without a server.
TEST_F(LogicHost, ObjectTypeKindsAndTheMainWorkspaceNeedNoConnection) {
    Utils<IinVORNLogicCmd> logic;
    ASSERT_TRUE(logic);
    // Names have to match exactly, including case: Version gives 8 while version gives -1. Unknown
    // names and the empty name give -1 as well.
    const std::vector<std::pair<std::u16string, int32_t>> kinds = {
        {u"Product", 1},  {u"Asset", 2},    {u"Classification", 3}, {u"Version", 8},
        {u"version", -1}, {u"PRODUCT", -1}, {u"Publication", -1},   {u"", -1},
    };
    for (const auto& [name, kind] : kinds)
        EXPECT_EQ(logic->getObjectTypeKind(name), kind) << dtpVORNStringUtils::toUTF8(name);
    EXPECT_EQ(logic->getMainWorkspaceID().id, u"Main");
    // The answers above were therefore given without a connection having been opened on the way.
    EXPECT_FALSE(logic->isConnected());
}

}  // namespace

namespace {

// The host program reaches the façade as the user-interface plug-in does.
TEST(LogicCmdProgram, ListsTheFacadeAndCallsOneSlot) {
    // This object lives to the end of the test, so all runs of the program below share one home.
    const TestHome home;
    // The arguments are appended directly, so this text is a command prefix that already ends
    // ready for them.
    const std::string vornhost = logicProgram();
    ProgramOutcome listed = RunProgram(vornhost + "plugins");
    EXPECT_EQ(listed.status, 0) << listed.output;
    EXPECT_NE(listed.output.find("implementation 0xa7a01 inVORNLogicCmd"), std::string::npos) << listed.output;

    struct Case {
        const char* arguments;
        // The cases expect 0 when the operation was called, even if its answer is -1 or false, and
        // 2 when the command line itself is wrong.
        int status;
        const char* output;
    };
    // The expected answers include the line breaks around them, so they have to fill a whole line.
    // Without those, looking for 1 would also succeed on -1.
    const Case cases[] = {
        {"getObjectTypeKind version", 0, "\n-1\n"},
        {"getObjectTypeKind Product", 0, "\n1\n"},
        {"getMainWorkspaceID", 0, "\nMain\n"},
        {"isConnected", 0, "\nfalse\n"},
        {"getObjectTypeKind", 2, "takes NAME"},
        {"noSuchOperation", 2, "unknown logic operation noSuchOperation"},
    };
    for (const Case& c : cases) {
        ProgramOutcome outcome = RunProgram(vornhost + "logic " + c.arguments);
        EXPECT_EQ(outcome.status, c.status) << c.arguments << "\n" << outcome.output;
        EXPECT_NE(outcome.output.find(c.output), std::string::npos) << c.arguments << "\n" << outcome.output;
    }
}

}  // namespace
