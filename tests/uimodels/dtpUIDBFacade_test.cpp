// The session front: log-ins, the session's version and context, queries with them filled in, and
// the icon cache, over a fake logic and a fake host.
#include "dtpLogTestSupport.h"
#include "dtpPlaceData.h"
#include "dtpUIChangeSubjects.h"
#include "dtpUIDBFacade.h"
#include "dtpUserMessageHandler.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNDocDataHolder.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNUtils.h"
#include "uiModelFakes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

class FakeSessionHost : public dtpUIDBFacade::Host {
public:
    // Each image's single byte differs, so a test can tell from an icon's bytes which image it was
    // made from.
    std::vector<dtpUIDBFacade::NamedImage> images{{u"Adaptor.gif", {1}}, {u"folderc.gif", {2}}, {u"Product.png", {3}}};
    dtpVORNAppDataHolder settings;
    bool hasDocument = false;
    dtpVORNDocDataHolder document;
    int choices = 0;

    const std::vector<dtpUIDBFacade::NamedImage>& builtInImages() override { return images; }
    dtpVORNAppDataHolder appData() override { return settings; }
    // Without a document the caller's record stays untouched and only the result says so.
    bool frontDocData(dtpVORNDocDataHolder& record) override {
        if (hasDocument) record = document;
        return hasDocument;
    }
    // Counts the requests instead of opening a dialog, so a test can tell whether the user would
    // have been asked.
    void chooseContextAndVersion() override { ++choices; }
};

// An icon that remembers the bytes it was made from.
struct Icon : dtpUIDBFacade::UIData {
    explicit Icon(std::vector<uint8_t> from) : bytes(std::move(from)) {}
    std::vector<uint8_t> bytes;
};
// Counts the conversions, which shows whether an icon was shared from the cache or made anew.
struct IconMaker : dtpUIDBFacade::UIDataFactory {
    int made = 0;
    std::unique_ptr<dtpUIDBFacade::UIData> make(const std::vector<uint8_t>& file) override {
        ++made;
        return std::make_unique<Icon>(file);
    }
};

struct Counter : Observer {
    int told = 0;
    // Does not look at the subject, so each subject under test needs a counter of its own.
    void update(Subject*) override { ++told; }
};

dtpObjectDetail named(const std::u16string& name) {
    dtpObjectDetail detail;
    detail.name = name;
    return detail;
}

// A user type either names one of the host's standard images or brings its own picture as bytes;
// the icon tests use both forms.
dtpObjectTypeDetail userType(const std::u16string& id, const std::u16string& iconName, std::vector<uint8_t> icon = {}) {
    dtpObjectTypeDetail type;
    type.userTypeID = id;
    type.iconName = iconName;
    type.icon = std::move(icon);
    return type;
}

class UIDBFacadeTest : public dtpLogTest {
protected:
    void SetUp() override {
        dtpLogTest::SetUp();
        dtpLog::getInstance().configure();
        dtpUIDBFacade::installHost(&host);
        dtpVersionDetail version;
        version.versionID = u"V-1";
        version.context = dtpContextID(u"ctx-de");
        version.workspace = dtpWorkspaceID(u"Main");
        logic.versions[u"V-1"] = version;
        // One path of two steps: the last names the version, the one before it becomes the parent
        // name.
        logic.paths.value = {{named(u"Catalogue 2024"), named(u"Standard")}};
        connectionChanges.attach(&DbConnectionChange::instance());
        versionChanges.attach(&DbContextWorkspaceChange::instance());
        // Comes last, so alerts raised during the set-up are not counted against the test.
        dtpUserMessageRecorder::getInstance().clear();
    }
    void TearDown() override {
        // The host is a member of the fixture, so it has to be uninstalled here, before the
        // fixture is destroyed and the installed pointer would dangle.
        dtpUIDBFacade::installHost(nullptr);
        dtpLogTest::TearDown();
    }

    FakeSessionHost host;
    // Must stay above the installation: members are built in this order and destroyed in reverse,
    // so the fake outlives its being installed.
    FakeLogicSession logic;
    FakeLogicSession::Installation installed{logic};
    Counter connectionChanges, versionChanges;
    IconMaker maker;
};

TEST_F(UIDBFacadeTest, ALogInLoadsTheSessionFromTheSettings) {
    host.settings.V = u"V-1";
    dtpUIDBFacade session;
    ASSERT_TRUE(session.authenticate(u"http://vorn.invalid", u"demo", "cHc=", u"", 0, u"", ""));
    EXPECT_EQ(session.getCurrentVersion().versionID, u"V-1");
    EXPECT_EQ(session.getParentName(), u"Catalogue 2024");
    EXPECT_EQ(session.getVersionName(), u"Standard");
    EXPECT_EQ(session.getContextID().id, u"ctx-de");  // the version's, as the settings name none
    EXPECT_TRUE(session.contextFollowsVersion());
    // The path is asked for in the workspace of the version just loaded, so the version's detail
    // has to be known before its path.
    EXPECT_EQ(logic.lastPathRequest.workspaceID.id, u"Main");
    // A log-in is announced once as a connection change. The version loaded along with it is not
    // announced separately, so observers are not told twice.
    EXPECT_EQ(connectionChanges.told, 1);
    EXPECT_EQ(versionChanges.told, 0);  // quiet
    EXPECT_EQ(host.choices, 0);
}

// While the traffic is recorded, a password log-in records the connection (server and user, never
// the password) before the logic plug-in is asked, so also when it is refused; a token log-in
// records none.
TEST_F(UIDBFacadeTest, ARecordedPasswordLogInRecordsItsConnectionFirst) {
    const std::filesystem::path folder = dtpVORNStringUtils::toUTF8(dtpVORNUtils::getVORNAppDataHolder().getDataFolder());
    std::filesystem::create_directories(folder / "logs");
    // The rule sets commsState to msgrecord, which turns the recording on; the connection files
    // then appear in the comms folder beside logs.
    std::ofstream(folder / "inVORNLogOptions.xml")
        << "<dtpLogOptions>\n\t<dtpLogFile targetName=\"test\" file=\"" << (folder / "logs" / "test.log").string()
        << "\" />\n\t<dtpLogRule category=\"commsState\" level=\"msgrecord\" target=\"test\" />\n</dtpLogOptions>\n";
    // SetUp has already configured the log without this options file, so it must be reset before
    // the new rule can take effect.
    dtpLog::getInstance().reset();
    dtpLog::getInstance().configure();
    const auto connections = [&folder] {
        std::vector<std::string> found;
        // With an error code a missing comms folder gives an empty range instead of an exception,
        // so "nothing recorded" comes out as an empty list.
        std::error_code ignored;
        for (const auto& file : std::filesystem::directory_iterator(folder / "comms", ignored))
            if (file.path().string().ends_with("_Connect.txt")) found.push_back(ReadFile(file.path().string()));
        return found;
    };
    logic.acceptLogIn = false;
    dtpUIDBFacade session;
    EXPECT_FALSE(session.authenticate(u"http://vorn.invalid", u"demo", "cHc=", u"", 0, u"", ""));
    const std::vector<std::string> recorded = connections();
    // Asserted rather than expected, because front() on an empty vector is undefined.
    ASSERT_EQ(recorded.size(), 1u);
    // rfind with start 0 can match only at the beginning, so this is a prefix test: the server on
    // the first line, the user on the second.
    EXPECT_EQ(recorded.front().rfind("http://vorn.invalid\ndemo\n", 0), 0u) << recorded.front();
    EXPECT_EQ(recorded.front().find("cHc="), std::string::npos) << recorded.front();
    EXPECT_FALSE(session.authenticate(u"http://vorn.invalid", "token"));
    // Still the one file from the password log-in; the token log-in added none.
    EXPECT_EQ(connections().size(), 1u);
}

TEST_F(UIDBFacadeTest, WithoutAVersionInTheSettingsTheUserChoosesOne) {
    dtpUIDBFacade session;
    ASSERT_TRUE(session.authenticate(u"http://vorn.invalid", "token"));
    EXPECT_TRUE(session.getCurrentVersion().versionID.empty());
    // The settings name no version, so the host is asked once to let the user choose. The log-in
    // still counts as done and is announced as usual.
    EXPECT_EQ(host.choices, 1);
    EXPECT_EQ(connectionChanges.told, 1);
}

TEST_F(UIDBFacadeTest, ARefusedLogInChangesNothing) {
    host.settings.V = u"V-1";
    dtpUIDBFacade session;
    ASSERT_TRUE(session.authenticate(u"http://vorn.invalid", u"demo", "cHc=", u"", 0, u"", ""));
    // Asking for one icon loads all the built-in images into the cache, which gives the refused
    // log-in something it could wrongly clear.
    session.getUIData(u"Adaptor.gif", maker);
    logic.acceptLogIn = false;
    // Names a different version, so settings read in spite of the refusal would show up in the
    // current version.
    host.settings.V = u"V-2";
    EXPECT_FALSE(session.authenticate(u"http://vorn.invalid", u"demo", "d3Jvbmc=", u"", 0, u"", ""));
    EXPECT_EQ(session.getCurrentVersion().versionID, u"V-1");
    EXPECT_EQ(session.cachedIconNames().size(), host.images.size());
    // The one notice belongs to the first log-in.
    EXPECT_EQ(connectionChanges.told, 1);
}

TEST_F(UIDBFacadeTest, TheSameVersionAndContextAskNothingOfTheServer) {
    dtpUIDBFacade session;
    session.setVersion(u"V-1", dtpContextID(u"ctx-de"), false, true, false);
    // The first call has already fetched a path, so the test compares with this count and not with
    // zero.
    const int calls = logic.pathCalls;
    // Only the flags differ. They do not make the session fetch again, nor announce a change when
    // version and context are the same.
    session.setVersion(u"V-1", dtpContextID(u"ctx-de"), true, false, false);
    EXPECT_EQ(logic.pathCalls, calls);
    EXPECT_EQ(versionChanges.told, 1);
}

TEST_F(UIDBFacadeTest, AnEmptyContextFollowsTheVersion) {
    dtpUIDBFacade session;
    session.setVersion(u"V-1", dtpContextID(), false, false, true);
    EXPECT_EQ(session.getContextID().id, u"ctx-de");
    EXPECT_TRUE(session.contextFollowsVersion());
    EXPECT_EQ(versionChanges.told, 0);  // nothing asked to be told
    // A version without a path: no current version, the context stays.
    logic.paths.value.clear();
    // With no path to be had, the old version and its name are cleared rather than kept, so the
    // session does not go on showing V-1. The change is still announced.
    session.setVersion(u"V-9", dtpContextID(u"ctx-de"), true, false, true);
    EXPECT_TRUE(session.getCurrentVersion().versionID.empty());
    EXPECT_TRUE(session.getVersionName().empty());
    EXPECT_EQ(session.getContextID().id, u"ctx-de");
    EXPECT_EQ(versionChanges.told, 1);
}

TEST_F(UIDBFacadeTest, QueriesCarryTheSessionsContextAndWorkspace) {
    dtpUIDBFacade session;
    // Picks a context other than the version's own ctx-de, so the checks below can tell the
    // session's context from the version's.
    session.setVersion(u"V-1", dtpContextID(u"ctx-en"), false, true, false);
    EXPECT_EQ(session.getObjectDetail(session.makeObjectRequest(dtpVORNObjectRef())).objectRef, dtpVORNObjectRef());
    ASSERT_EQ(logic.lastRequests.size(), 1u);
    EXPECT_EQ(logic.lastRequests[0].displayContextID.id, u"ctx-en");
    EXPECT_EQ(logic.lastRequests[0].versionObjectID, u"V-1");
    dtpSearchParameters parameters;
    // A workspace set by the caller is overwritten: the search goes out with Main, the workspace
    // of V-1.
    parameters.workspace = dtpWorkspaceID(u"Other");
    (void)session.search(parameters, true);
    EXPECT_EQ(logic.lastSearch.workspace.id, u"Main");
    EXPECT_EQ(logic.lastSearch.context.id, u"ctx-en");
    (void)session.typeAheadSearch(dtpTypeAheadParams());
    EXPECT_EQ(logic.lastTypeAhead.context.id, u"ctx-en");
}

TEST_F(UIDBFacadeTest, IconsComeFromTheBuiltInImagesThenFromTheServer) {
    dtpUIDBFacade session;
    logic.connected = false;
    // The session returns the base type; the cast recovers the test's icon, and a null result
    // would also mean that none was found.
    const auto* builtIn = dynamic_cast<const Icon*>(session.getUIData(u"folderc.gif", maker));
    ASSERT_NE(builtIn, nullptr);
    EXPECT_EQ(builtIn->bytes, std::vector<uint8_t>{2});
    // The host has Product.png but no image called plain Product, so this is a user type, and only
    // the server can say which icon it uses.
    EXPECT_EQ(session.getUIData(u"Product", maker), nullptr);  // not connected: not asked
    EXPECT_EQ(logic.objectTypeCalls, 0);

    logic.connected = true;
    // Four kinds of answer: two types sharing one standard image, one with its own bytes and no
    // name, and one naming an image the host lacks.
    logic.objectTypes = {userType(u"Product", u"Product.png"), userType(u"Family", u"Product.png"),
                         userType(u"Asset", u"", {7, 7}), userType(u"Odd", u"odd.png")};
    const dtpUIDBFacade::UIData* product = session.getUIData(u"Product", maker);
    // Compares pointers, not bytes: both types must get the very same cached object.
    EXPECT_EQ(product, session.getUIData(u"Family", maker));  // one image, shared
    const auto* asset = dynamic_cast<const Icon*>(session.getUIData(u"Asset", maker));
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->bytes, (std::vector<uint8_t>{7, 7}));
    // A standard icon the plug-in lacks: the first image, logged once, never alerted.
    EXPECT_EQ(session.getUIData(u"Odd", maker), session.getUIData(u"Adaptor.gif", maker));
    EXPECT_EQ(session.getUIData(u"Odd", maker), session.getUIData(u"Odd", maker));
    // Odd has been asked for three times by now, yet the message appears once, so a list drawing
    // many such rows does not fill the log.
    EXPECT_EQ(countOf(ReadFile(mainLog()), "Couldn't find standard icon odd.png for user type Odd"), 1);
    EXPECT_TRUE(dtpUserMessageRecorder::getInstance().messages().empty());
    // A type the connected server does not list gets no icon at all; the first image stands in
    // only for a known type whose standard icon is missing.
    EXPECT_EQ(session.getUIData(u"Unknown", maker), nullptr);
    EXPECT_EQ(maker.made, 4);  // three built-in images and the asset's own

    session.clearCache();
    EXPECT_TRUE(session.cachedIconNames().empty());
}

// While the server fails, each row drawn asks for its icon again: a user type the server did not
// answer is remembered as missing until the cache is emptied.
TEST_F(UIDBFacadeTest, AnIconTheServerDidNotSendIsNotAskedForAgainUntilTheCacheIsEmptied) {
    dtpUIDBFacade session;
    // The fake is connected but lists no user types, so this first request reaches it and comes
    // back empty.
    EXPECT_EQ(session.getUIData(u"Product", maker), nullptr);
    EXPECT_EQ(session.getUIData(u"Product", maker), nullptr);
    // The second request was answered from the remembered miss, so two requests cost one call.
    EXPECT_EQ(logic.objectTypeCalls, 1);
    session.clearCache();
    // The answer becomes available only now; without the clearCache() above, the remembered miss
    // would still hide it.
    logic.objectTypes = {userType(u"Product", u"Product.png")};
    EXPECT_NE(session.getUIData(u"Product", maker), nullptr);
    EXPECT_EQ(logic.objectTypeCalls, 2);
}

TEST_F(UIDBFacadeTest, PlaceRequestsTakeTheDocumentsVersionsOverTheSessions) {
    dtpUIDBFacade session;
    session.setVersion(u"V-1", dtpContextID(u"ctx-de"), false, true, false);
    dtpPlaceData request;
    session.initPlaceData(request);
    // No document is open yet, so the session's own version is used.
    EXPECT_EQ(request.versionIDs, std::vector<std::u16string>{u"V-1"});
    host.hasDocument = true;
    host.document.versions = {u"V-7", u"V-8"};
    // The same request is filled again, which shows that the document's versions replace V-1 and
    // are not added to it.
    session.initPlaceData(request);
    EXPECT_EQ(request.versionIDs, (std::vector<std::u16string>{u"V-7", u"V-8"}));
}

TEST_F(UIDBFacadeTest, AReloadEmptiesTheIconsAndTellsThePanels) {
    dtpUIDBFacade session;
    // Fills the cache first; otherwise the check for an empty one would prove nothing.
    session.getUIData(u"Adaptor.gif", maker);
    session.reload();
    EXPECT_EQ(logic.reloads, 1);
    EXPECT_TRUE(session.cachedIconNames().empty());
    // Panels hear of a reload through the same subject as a log-in, so one observer covers both.
    EXPECT_EQ(connectionChanges.told, 1);
}

}  // namespace
