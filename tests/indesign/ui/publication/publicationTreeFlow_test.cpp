// End to end in process: both plug-ins' code logged in to the test server, the publication tree in
// its three variants and a planned page's items compared with its second plan, in a fixture panel
// played by a flow: rows against golden texts and a snapshot for a person; and a node opened with
// the server stopped, which changes nothing, is logged once and shows no alert.
#include "HostApp.h"
#include "CAlert.h"
#include "HostText.h"
#include "HostUI.h"
#include "PlugInRegistration.h"
#include "PublicationTreeFixture.h"
#include "InProcessFlow.h"
#include "dtpLogTestSupport.h"
#include "dtpPublicationTreeController.h"
#include "dtpUIDBFacade.h"
#include "testServerSupport.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace PublicationTreeFixture;

class PublicationTreeFlow : public dtpLogTest {
protected:
    void SetUp() override {
        dtpLogTest::SetUp();
        dtpLog::getInstance().configure();
        ASSERT_TRUE(app.LoadPlugIn(LOGIC_PLUGIN));
        app.AddLibrary(kinVORNUIPluginID, PlugInRegistrationList(), Resources());
        app.Startup();
        started = true;
        // Without a saved version the log-in asks for one: cancelled.
        HostUI::Current().User().QueueDialogAnswers(4320, {{UserAction::kCancel}});
        ASSERT_TRUE(getUIDBFacade().authenticate(server.http(), u"demo", "demo", u"", 0, u"", ""));
        dtpPublicationTreeController::getInstance().reset();
        // PP-13 as the page plans it and as the version V-TC24-draft does.
        std::optional<dtpObjectDetail> own = plannedPageDetail(u"");
        std::optional<dtpObjectDetail> draft = plannedPageDetail(u"V-TC24-draft");
        ASSERT_TRUE(own && draft);
        plannedPage().setPlannedPageDetail(*own);
        plannedPage().setComparePlans({{u"PP-13", draft->pagePlan}});
    }
    void TearDown() override {
        dtpPublicationTreeController::getInstance().reset();
        if (started) app.Shutdown();
        dtpLogTest::TearDown();
    }
    static std::optional<dtpObjectDetail> plannedPageDetail(const std::u16string& version) {
        dtpObjectDetailRequest request =
            getUIDBFacade().makeMainWorkspaceObjectRequest(dtpVORNObjectRef::Factory::createPlannedPageRef(u"PP-13"));
        request.versionObjectID = version;
        return dtpPublicationTreeController::fetchDetail(request);
    }
    static bool play(const std::string& text) { return PlayInProcess(text); }
    std::string failures() { return FlowFailures(app); }
    std::string log() const {
        std::ifstream in(mainLog());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    dbtest::RunningServer server;
    HostApp app;
    bool started = false;
};

// Opens the rows the goldens show: PUB-1 and its section S-1 in the first tree, PUB-AP in the third.
const char kOpenRows[] = "show panel 0x98d00\n"
                         "expand 0x98d01 0\n"
                         "expand 0x98d01 1\n"
                         "expand 0x98d03 2\n";

TEST_F(PublicationTreeFlow, TheThreeVariantsAndThePlannedPagesItemsShowInThePanel) {
    const std::string golden = std::string(VORN_TEST_DIR) + "/golden/";
    const char* const trees[] = {"0x98d01", "0x98d02", "0x98d03", "0x98d04"};
    const char* const files[] = {"variant0.txt", "variant1.txt", "variant2.txt", "plannedPageItems.txt"};
    std::string checks;
    for (int i = 0; i < 4; ++i) checks += std::string("rows ") + trees[i] + " " + golden + files[i] + "\n";
    if (std::getenv("VORN_UPDATE_GOLDEN")) {
        // One play prints the four trees, each from its "tree" line on; then the checks play anew.
        std::string rows = kOpenRows;
        for (const char* tree : trees) rows += std::string("rows ") + tree + "\n";
        testing::internal::CaptureStdout();
        play(rows);
        const std::string printed = testing::internal::GetCapturedStdout();
        for (int i = 0; i < 4; ++i) {
            const size_t from = printed.find(std::string("tree ") + trees[i] + ":");
            const size_t to = i < 3 ? printed.find(std::string("tree ") + trees[i + 1] + ":") : std::string::npos;
            std::ofstream(golden + files[i], std::ios::binary) << printed.substr(from, to - from);
        }
        GTEST_SKIP() << "golden texts written";
    }
    const std::string html = root + "/publications.html", png = root + "/publications.png";
    ASSERT_TRUE(play(std::string(kOpenRows) + checks + "snapshot panel 0x98d00 " + html + "\n" +
                     "snapshot panel 0x98d00 " + png + "\n"))
        << failures();
    EXPECT_NE(ReadFile(html).find("Tools catalogue 2024"), std::string::npos);
    cairo_surface_t* picture = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(picture), 540);
    cairo_surface_destroy(picture);
    if (const char* keep = std::getenv("VORN_KEEP_SNAPSHOTS"))
        std::filesystem::copy_file(png, keep, std::filesystem::copy_options::overwrite_existing);
}

TEST_F(PublicationTreeFlow, WithTheServerStoppedOpeningANodeChangesNothingLogsOnceAndShowsNoAlert) {
    ASSERT_TRUE(play("show panel 0x98d00\nexpand 0x98d01 0\n")) << failures();
    dtpPublicationTreeController& tree = dtpPublicationTreeController::getInstance();
    const size_t nodes = tree.getModel().nodeCount();
    // PUB-AP's first section, below a shown row: its children were never asked for.
    dtpIntPath section;
    for (int32_t i = 0; i < tree.getModel().getNode({}).childCount; ++i)
        if (tree.getModel().getNode({i}).objectRef.objectID == u"PUB-AP") section = {i, 2};
    ASSERT_TRUE(tree.getModel().isValid(section));
    ASSERT_EQ(tree.getModel().getNode(section).objectRef.objectID, u"S-AP");
    ASSERT_FALSE(tree.getModel().getNode(section).childrenFetched);
    server.server->stop();
    app.Alerts().Clear();
    EXPECT_EQ(tree.getChildCount(section, 0), 0);
    EXPECT_EQ(tree.getModel().nodeCount(), nodes);
    EXPECT_EQ(dbtest::countOf(log(), "Publication tree: no detail of \"S-AP\""), 1u) << log();
    // The logic plug-in logs its refused call, once, instead of alerting it; the tree adds no
    // alert of its own (the bridge's "DB Comms result").
    EXPECT_TRUE(app.Alerts().Records().empty());
    EXPECT_EQ(dbtest::countOf(log(), "SOAP FAULT"), 1u) << log();
    // An ordinary call outside a tree's fetch still alerts.
    EXPECT_TRUE(dtpUIDBInterface::getObjectList({getUIDBFacade().makeMainWorkspaceObjectRequest(
                                                    dtpVORNObjectRef::Factory::createPlannedPageRef(u"PP-13"))})
                    .empty());
    ASSERT_EQ(app.Alerts().Records().size(), 1u);
    EXPECT_NE(app.Alerts().Records().front().message.find(u"SOAP FAULT"), std::u16string::npos)
        << HostText::ToUTF8(app.Alerts().Records().front().message);
}

}  // namespace
