// The session façade's document operations against the test server on the stand-in: automatic
// placement below the pagination sample's publication, a section that makes no progress, and
// documents from page plans made through the utilities boss.
#include "LogicTestSupport.h"
#include "clientTestSupport.h"

#include "DocumentStore.h"
#include "IinVORNLogicCmd.h"
#include "dtpCachedDoc.h"
#include "dtpMessageRecorder.h"
#include "dtpObjectDetailRequest.h"

#include <gtest/gtest.h>

using namespace clienttest;

namespace {

using dbtest::kGerman;

// Rewrites the data folder's log options with the rules and reads them again.
void configureLog(const dbtest::DataFolder& data, const std::string& rules) {
    dbtest::writeFile(data.path + "inVORNLogOptions.xml",
                      "<dtpLogOptions>\n\t<dtpLogFile targetName=\"test\" file=\"" + data.logFile() +
                          "\" maxsize=\"10485760\" />\n" + rules + "</dtpLogOptions>\n");
    dtpLog::getInstance().reset();
    dtpLog::getInstance().configure();
}

// The placement's requests and stops.
const std::string kPlacementRules =
    "\t<dtpLogRule category=\"dtpAutopage\" level=\"debug\" target=\"test\" />\n"
    "\t<dtpLogRule category=\"indesign/logiccode/facade/inVORNAutoPlaceBelow.cpp\" level=\"debug\" target=\"test\" />\n";

class SessionServer : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        app.SetServerEdition(true);  // documents go to the temporary folder, without questions
        app.Startup();
        // The start-up read the session's settings and configured the log afresh.
        data.changeSettings(
            [this](dtpVORNAppDataHolder& settings) { settings.PF = dtpVORNStringUtils::fromUTF8(data.path); });
        configureLog(data, kPlacementRules);
    }
    void TearDown() override {
        dtpCachedDoc::resetCache();
        app.Shutdown();
        ClientTest::TearDown();
    }
    // The sections of the first request the placement logged for the version, in request order.
    std::vector<std::string> loggedSections(const std::string& version) const {
        const std::string log = data.log();
        const size_t start = log.find("<autopage2 V=\"" + version + "\"");
        std::vector<std::string> sections;
        if (start == std::string::npos) return sections;
        const size_t end = log.find("</autopage2>", start);
        for (size_t at = log.find("sectionID=\"", start); at < end; at = log.find("sectionID=\"", at)) {
            at += 11;
            sections.push_back(log.substr(at, log.find('"', at) - at));
        }
        return sections;
    }
    dtpObjectDetail plan(const std::u16string& id) {
        return client.getSingleObjectDetail(
            dtpObjectDetailRequest(kMain, kGerman, dtpVORNObjectRef(id, u"Planned Page"), kGerman, u"", u""), true);
    }

    HostApp app;
    // The façade, once the plug-in's code is registered.
    const bool registered = [this] {
        app.AddLibrary(kVORNLogicPluginID, PlugInRegistrationList(), inVORNLogicResources());
        return true;
    }();
    Utils<IinVORNLogicCmd> logic;
};

TEST_F(SessionServer, AutoPlaceBelowThePublicationPaginatesOncePerVersionChild) {
    ASSERT_TRUE(logic);
    const int32_t cursors = app.UI().WaitCursorCount();
    logic->autoPlaceBelow(dtpVORNObjectRef(u"PUB-AP", u"Publication"), logic->getVersionDetail(u"V-AP"));
    EXPECT_EQ(app.UI().WaitCursorCount(), cursors + 1);
    EXPECT_EQ(app.UI().WaitCursorDepth(), 0);

    // Each version child's request: the sections in the children's order, the nested one after its
    // parent.
    const std::vector<std::string> sections = {"S-AP", "S-AP-spares", "S-BAL", "S-OVR", "S-ROLL"};
    EXPECT_EQ(loggedSections("V-AP"), sections) << data.log();
    EXPECT_EQ(loggedSections("V-AP-en"), sections);
    // Each run cut its document into parts and saved them.
    const std::string log = data.log();
    size_t saved = 0;
    for (size_t at = log.find("completed save as"); at != std::string::npos; at = log.find("completed save as", at + 1))
        ++saved;
    EXPECT_GE(saved, 2u) << log;
}

TEST_F(SessionServer, ASectionWhoseOnlyProductCannotBeMountedStopsWithTheError) {
    ASSERT_TRUE(logic);
    changeData("catalogue.xml",
               "              <objectRef object=\"AP-11\"/>\n              <objectRef object=\"AP-12\"/>",
               "              <objectRef object=\"AP-99\"/>");
    restartServer();
    logic->autoPlaceBelow(dtpVORNObjectRef(u"S-AP-spares", u"PublicationSection"), logic->getVersionDetail(u"V-AP"));
    EXPECT_NE(data.log().find("section S-AP-spares makes no progress at item 0 (AP-99) of 1"), std::string::npos)
        << data.log();
}

TEST_F(SessionServer, ADocumentFromPlan12AndNoneWithoutPublicationTemplate) {
    ASSERT_TRUE(logic);
    const UIDRef made = logic->createDocFromPlan(plan(u"PP-12"), kGerman, kMain);
    ASSERT_NE(made, UIDRef());
    EXPECT_EQ(app.GetJournal().UndoStepNames(made.GetDataBase()),
              std::vector<std::u16string>{u"Create Document from Page Plan"});

    changeData("catalogue.xml",
               "publicationTemplate=\"TPL-pub\" pageTemplate=\"TPL-page-2col\" pubPageVersion=\"V-TC24\"",
               "pageTemplate=\"TPL-page-2col\" pubPageVersion=\"V-TC24\"");
    restartServer();
    const std::vector<IDataBase*> before = app.Documents();
    EXPECT_EQ(logic->createDocFromPlan(plan(u"PP-12"), kGerman, kMain), UIDRef());
    for (IDataBase* db : app.Documents()) {
        if (std::find(before.begin(), before.end(), db) == before.end()) {
            EXPECT_TRUE(app.GetJournal().UndoStepNames(db).empty());
        }
    }
}

}  // namespace

namespace {

TEST_F(SessionServer, ARecordedDocumentFromAPlanReplaysWithTheServerStopped) {
    ASSERT_TRUE(logic);
    const dtpObjectDetail plan12 = plan(u"PP-12");
    dtpMessageRecorder& recorder = dtpMessageRecorder::getInstance();
    recorder.reset();
    configureLog(data,
                 kPlacementRules + "\t<dtpLogRule category=\"commsState\" level=\"msgrecord\" target=\"test\" />\n");
    ASSERT_TRUE(recorder.isRecording());
    // The user-interface plug-in's log-in while recording.
    recorder.logConnect(server->http(), u"demo");
    ASSERT_TRUE(db.authenticate(server->http(), u"demo", "demo", u"", 0, u"", ""));
    ASSERT_NE(logic->createDocFromPlan(plan12, kGerman, kMain), UIDRef());

    // While recording, a replay is refused (the mount's own notices, such as a style made for
    // the galley text, aside).
    app.Alerts().Clear();
    logic->runRecordedMessages("");
    ASSERT_EQ(app.Alerts().Records().size(), 1u);
    EXPECT_EQ(app.Alerts().Records()[0].message,
              u"Recorded messages cannot be replayed while a replay runs or while server traffic is recorded");

    configureLog(data, kPlacementRules);
    stopServer();
    dtpCachedDoc::resetCache();
    const size_t documents = app.Documents().size();
    logic->runRecordedMessages("");
    EXPECT_EQ(app.Documents().size(), documents + 1) << data.log();
    // The plan's galley and layout cells fetch documents the recording does not hold yet, which
    // the replay reports; the replay itself is not refused again.
    ASSERT_FALSE(app.Alerts().Records().empty());
    EXPECT_EQ(std::count_if(app.Alerts().Records().begin(), app.Alerts().Records().end(),
                            [](const AlertRecord& r) { return r.message.find(u"cannot be replayed") != std::u16string::npos; }),
              1);
    EXPECT_FALSE(recorder.isPlayback());
    recorder.reset();
}

}  // namespace
