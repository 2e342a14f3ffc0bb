// Following object links with both plug-ins against the test server: a planned page's link opens
// the publication view's tree down to it and selects it, a task's link shows its path there, an
// object the tree cannot reach is named in an alert, and a classification link with a page ends
// its path with the page's document.
#include "HostApp.h"
#include "IControlView.h"
#include "IPanelMgr.h"
#include "PlugInRegistration.h"
#include "../TestHome.h"
#include "TreeRowDump.h"
#include "dtpUIDBFacade.h"
#include "dtpVORNPublicationViewUtils.h"
#include "dtpVORNTaskPanelUtils.h"
#include "inVORNUIPublicationViewID.h"
#include "inVORNUIResources.h"
#include "testServerSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

class TaskLinksServer : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("HOME", home.path.c_str(), 1);
        std::filesystem::create_directories(home.path + "/vorn-dtp/indesign/");
        ASSERT_TRUE(app.LoadPlugIn(LOGIC_PLUGIN));
        app.AddLibrary(kinVORNUIPluginID, PlugInRegistrationList(), inVORNUIResources());
        app.Startup();
        started = true;
        ASSERT_TRUE(getUIDBFacade().authenticate(server.http(), u"demo", "demo", u"", 0, u"", ""));
        InterfacePtr<IPanelMgr>(app.ApplicationBoss(), IID_IPANELMGR)->ShowPanelByWidgetID(
            kinVORNPublicationViewPanelWidgetID);
    }
    void TearDown() override {
        if (started) app.Shutdown();
    }
    // The lines of the tree's rows that are selected.
    static std::vector<std::string> selectedRows() {
        std::istringstream rows(
            TreeRowDump::Text(dtpVORNPublicationViewUtils::findWidget(kinVORNPublicationTreeWidgetID, "treeView")));
        std::vector<std::string> selected;
        for (std::string line; std::getline(rows, line);)
            if (line.find("  selected") != std::string::npos) selected.push_back(line);
        return selected;
    }
    std::vector<std::u16string> alertsSince(size_t from) {
        std::vector<std::u16string> texts;
        for (size_t i = from; i < app.Alerts().Records().size(); ++i)
            texts.push_back(app.Alerts().Records()[i].message);
        return texts;
    }

    Home home;
    dbtest::RunningServer server;
    HostApp app;
    bool started = false;
};

TEST_F(TaskLinksServer, APlannedPagesLinkSelectsItInThePublicationView) {
    const size_t alerts = app.Alerts().Records().size();
    // The server's path starts at the catalogue's root, which the tree does not show as a row.
    dtpVORNTaskPanelUtils::parseURL(u"vorn://PlannedPage?id=PP-12")
        .goTo(dtpVORNTaskURL(), dtpVORNTaskURL::kPublicationView);
    const std::vector<std::string> selected = selectedRows();
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_NE(selected[0].find("depth 2  indent 30  \"12 - OK\"  icon Planned Page"), std::string::npos) << selected[0];
    EXPECT_NE(selected[0].find("  shown"), std::string::npos) << selected[0];
    EXPECT_TRUE(dtpVORNPublicationViewUtils::isPlannedPageSelected());
    EXPECT_EQ(dtpVORNPublicationViewUtils::getSelectedObjectRef().objectID, u"PP-12");

    // A task whose link names another planned page: the selection moves there.
    dtpTaskInfo task;
    task.id = dtpTaskInfo::ID(u"T-90");
    task.variables.push_back({});
    task.variables.back().name = u"GOTOURL";
    task.variables.back().value = u"vorn://PlannedPage?id=PP-14&workspaceid=ws-main&contextid=ctx-de";
    dtpVORNTaskPanelUtils::gotoInPublicationView(task);
    ASSERT_EQ(selectedRows().size(), 1u);
    EXPECT_NE(selectedRows()[0].find("\"14 - OK\""), std::string::npos) << selectedRows()[0];
    EXPECT_TRUE(alertsSince(alerts).empty());

    // An object the tree does not hold: the alert names it, and the selection stays.
    dtpObjectDetail unknown;
    unknown.objectRef = {u"PP-nowhere", u"Planned Page"};
    dtpVORNPublicationViewUtils::gotoObject({unknown});
    EXPECT_EQ(alertsSince(alerts), std::vector<std::u16string>{u"The object cannot be shown\nPP-nowhere"});
    EXPECT_EQ(dtpVORNPublicationViewUtils::getSelectedObjectRef().objectID, u"PP-14");
}

TEST_F(TaskLinksServer, AClassificationLinkWithAPageEndsWithThePagesDocument) {
    // The test server finds objects by identifier: the folder of layout templates stands in for a
    // classification, its document for the page.
    dtpTaskInfo task;
    task.variables.push_back({});
    task.variables.back().name = u"PAGEURL";
    task.variables.back().value =
        u"vorn://classification?id=F-layout&page=TPL-layout&workspaceid=ws-main&contextid=ctx-de";
    std::vector<dtpObjectDetail> path = dtpVORNTaskPanelUtils::getPathForTask(task);
    ASSERT_EQ(path.size(), 3u);
    EXPECT_EQ(path[0].objectRef.objectID, u"F-root");
    EXPECT_EQ(path[1].objectRef.objectID, u"F-layout");
    EXPECT_EQ(path[2].objectRef, dtpVORNObjectRef(u"TPL-layout", u"DTPDocument"));
    EXPECT_EQ(path[2].name, u"Fasteners layout");

    // A page that is no child of the classification leaves the path as the server gave it.
    task.variables.back().value =
        u"vorn://classification?id=F-layout&page=TPL-nowhere&workspaceid=ws-main&contextid=ctx-de";
    path = dtpVORNTaskPanelUtils::getPathForTask(task);
    ASSERT_EQ(path.size(), 2u);
    EXPECT_EQ(path[1].objectRef.objectID, u"F-layout");
}

}  // namespace
