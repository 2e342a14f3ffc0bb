// The task tree in process against the test server, with both plug-ins' code logged in and the
// detail dialog answered by the test: grouping and counts, accept and a cancelled accept, complete
// with only the filled 'O' and 'R' variables, a release refused by a server fault, the stage filter
// without a server call (also through the filter dialog 4710), a list the server answers with 503,
// and the sample tasks' links.
#include "CAlert.h"
#include "IDialog.h"
#include "IDialogMgr.h"
#include "TaskServerTest.h"
#include "UIFlow.h"
#include "dtpVORNTaskPanelUtils.h"
#include "inVORNUITasksID.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Utils = dtpVORNTaskPanelUtils;

// The detail dialog as the test answers it; it may edit the current task as the dialog does.
class DetailDialogAnswer : public Utils::Host {
public:
    std::optional<dtpIntPath> selectedTaskNode() override { return std::nullopt; }
    void updatePanel() override {}
    bool runDetailsDialog(Utils::DetailMode mode) override {
        modes.push_back(mode);
        return answer(Utils::getCurrentTask());
    }
    std::vector<Utils::DetailMode> modes;
    std::function<bool(dtpTaskInfo&)> answer = [](dtpTaskInfo&) { return true; };
};

class TaskTreeServer : public TaskServerTest {
protected:
    void SetUp() override {
        TaskServerTest::SetUp();
        pluginHost = Utils::installedHost();
        Utils::installHost(&dialog);
    }
    void TearDown() override {
        Utils::installHost(pluginHost);
        TaskServerTest::TearDown();
    }
    // The tree's groups as "label free/total: task IDs".
    std::vector<std::string> groups() {
        std::vector<std::string> all;
        const dtpTaskTreeModel& model = tree.getModel();
        for (int32_t g = 0; g < model.getNode({}).childCount; ++g) {
            const dtpTaskTreeNode group = model.getNode({g});
            std::string line = dtpVORNStringUtils::toUTF8(group.label) + " " +
                               dtpVORNStringUtils::toUTF8(tree.getCountText({g})) + ":";
            for (int32_t t = 0; t < group.childCount; ++t)
                line += " " + dtpVORNStringUtils::toUTF8(model.getNode({g, t}).task.id.id);
            all.push_back(line);
        }
        return all;
    }

    DetailDialogAnswer dialog;
    Utils::Host* pluginHost = nullptr;
};

TEST_F(TaskTreeServer, TasksGroupByPublicationWithTheUnnamedGroupLastAndCountFreeOfTotal) {
    const std::vector<std::string> expected = {
        "Tools catalogue 2024 2/3: T-1 T-10 T-14",
        "Spring catalogue 1/1: T-11",  // a planning task names its publication in its description
        "Hand tools catalogue 1/2: T-12 T-13",
        " 1/2: T-2 T-3",
    };
    EXPECT_EQ(groups(), expected);
    EXPECT_EQ(tree.getCountText({}), u"5/8");
    ASSERT_EQ(sent("getTaskList").size(), 1u);
    EXPECT_TRUE(has(sent("getTaskList")[0], "<versionID></versionID>") ||
                has(sent("getTaskList")[0], "<versionID/>"))
        << sent("getTaskList")[0];
    EXPECT_EQ(tree.getModel().getNode(pathOf(u"T-11")).shortDescription, u"Mount page 13");
    EXPECT_EQ(Utils::getLockState(tree.getModel().getNode(pathOf(u"T-13")).task), Utils::kLockedByMe);
    EXPECT_EQ(Utils::getLockState(tree.getModel().getNode(pathOf(u"T-2")).task), Utils::kLockedByOther);
}

TEST_F(TaskTreeServer, AcceptLocksTheTaskAndACancelledAcceptReleasesItWithTheCancelFlag) {
    tree.acceptTask(pathOf(u"T-12"));
    ASSERT_EQ(sent("lockTask").size(), 1u);
    EXPECT_TRUE(has(sent("lockTask")[0], "<taskID>T-12</taskID>"));
    EXPECT_TRUE(sent("releaseTask").empty());
    EXPECT_EQ(dialog.modes, std::vector<Utils::DetailMode>{Utils::kAcceptMode});
    EXPECT_EQ(Utils::getCurrentTask().lockedBy, u"demo");  // the dialog showed the server's locked copy
    EXPECT_EQ(sent("getTaskList").size(), 2u);

    dialog.answer = [](dtpTaskInfo&) { return false; };
    tree.acceptTask(pathOf(u"T-12"));
    ASSERT_EQ(sent("releaseTask").size(), 1u);
    const std::string release = sent("releaseTask")[0];
    EXPECT_TRUE(has(release, "<taskID>T-12</taskID>")) << release;
    EXPECT_TRUE(has(release, "<isCancel>true</isCancel>")) << release;
    EXPECT_FALSE(has(release, "<array>")) << release;
    EXPECT_TRUE(app.Alerts().Records().empty());
}

TEST_F(TaskTreeServer, CompleteSendsOnlyTheFilledOAndRVariablesAndTheNote) {
    dialog.answer = [](dtpTaskInfo& current) {
        // As typed into the dialog: the empty 'R' filled, the hidden one changed.
        for (dtpTaskInfo::Variable& variable : current.variables) {
            if (variable.name == u"approved") variable.value = u"yes";
            if (variable.name == u"internal") variable.value = u"changed";
        }
        Utils::setNote(u"Looks good");
        return true;
    };
    tree.completeTask(pathOf(u"T-11"));
    EXPECT_EQ(dialog.modes, std::vector<Utils::DetailMode>{Utils::kCompleteMode});
    ASSERT_EQ(sent("releaseTask").size(), 1u);
    const std::string release = sent("releaseTask")[0];
    EXPECT_TRUE(has(release, "<isCancel>false</isCancel>")) << release;
    EXPECT_TRUE(has(release, "<note>Looks good</note>")) << release;
    EXPECT_TRUE(has(release, "<name>headline</name><type>0</type><value>Spring tools</value>")) << release;
    EXPECT_TRUE(has(release, "<name>approved</name><type>1</type><value>yes</value>")) << release;
    for (const char* unsent : {"reviewer", "internal", "COMMENT", "GOTOURL", "PAGEURL"})
        EXPECT_FALSE(has(release, std::string("<name>") + unsent + "</name>")) << unsent;
    EXPECT_TRUE(app.Alerts().Records().empty());
}

TEST_F(TaskTreeServer, AReleaseRefusedByAServerFaultIsShownAndTheTaskStaysLocked) {
    ASSERT_EQ(Utils::getLockState(tree.getModel().getNode(pathOf(u"T-13")).task), Utils::kLockedByMe);
    dialog.answer = [this](dtpTaskInfo&) {
        // The next workflow request, the release, is refused.
        vorntest::Injection fault;
        fault.path = "WfmWS";
        fault.code = "Server";
        fault.text = "Workflow engine busy";
        server.server->inject(fault);
        return true;
    };
    tree.completeTask(pathOf(u"T-13"));
    ASSERT_EQ(sent("releaseTask").size(), 1u);
    bool shown = false;
    for (const AlertRecord& alert : app.Alerts().Records())
        shown = shown || (alert.kind == AlertRecord::kError && alert.key.starts_with(u"DB Comms result:"));
    EXPECT_TRUE(shown);
    // The refresh after it shows the task as the server holds it: still the user's.
    EXPECT_EQ(sent("getTaskList").size(), 2u);
    EXPECT_EQ(Utils::getLockState(tree.getModel().getNode(pathOf(u"T-13")).task), Utils::kLockedByMe);
    EXPECT_EQ(tree.getCountText(pathOf(u"T-13").parent()), u"1/2");
}

TEST_F(TaskTreeServer, TheFilterHidesStagesWithoutAServerCall) {
    tree.getModel();
    server.server->clearJournal();
    dtpTaskFilter::getInstance().fromString(u"Review|Approve");
    tree.buildTree();
    const std::vector<std::string> expected = {
        "Tools catalogue 2024 2/3: T-1 T-10 T-14",
        "Hand tools catalogue 0/1: T-13",
        " 1/2: T-2 T-3",
    };
    EXPECT_EQ(groups(), expected);
    EXPECT_TRUE(server.server->journal().empty());
}

TEST_F(TaskTreeServer, UntickingAStageInTheFilterDialogRemovesItsTasksAtOnceWithoutAServerCall) {
    tree.getModel();
    server.server->clearJournal();
    // The stages met, in code-unit order: Approval, Approve, Check, Layout, Price check,
    // Proofreading, Review.
    UIFlow flow;
    std::string error;
    ASSERT_TRUE(flow.Parse("on dialog 4710\n  expect 0xa7b2b@0xa7b2c:2 on\n  tick 0xa7b2b@0xa7b2c:2 off\n  ok\nend\n"
                           "job\nexpect dialog 4710 ok\n",
                           error))
        << error;
    ASSERT_TRUE(flow.RunUntilJob());
    InterfacePtr<IDialogMgr> dialogs(app.ApplicationBoss(), IID_IDIALOGMGR);
    IDialog* filterDialog = dialogs->CreateNewDialog(
        {0, kinVORNUIPluginID, kViewRsrcType, kinVORNUITaskFilterDialogView}, IDialog::kMovableModal);
    ASSERT_NE(filterDialog, nullptr);
    filterDialog->Open();
    filterDialog->WaitForDialog();
    EXPECT_TRUE(flow.RunRest() && flow.Finish());

    EXPECT_EQ(groups()[2], "Hand tools catalogue 1/1: T-12");
    EXPECT_EQ(inVORNRecordAccess::getVORNAppDataHolder().TKF, u"Check");
    EXPECT_TRUE(server.server->journal().empty());
}

TEST_F(TaskTreeServer, AListAnsweredWith503LeavesTheRootOnlyAndTheNextRequestAsksAgain) {
    server.server->inject(vorntest::Injection::HttpStatus(503, "WfmWS"));
    const dtpTaskTreeModel& model = tree.getModel();
    EXPECT_TRUE(model.hasNode({}));
    EXPECT_EQ(model.getNode({}).childCount, 0);
    EXPECT_TRUE(tree.isStale());
    EXPECT_EQ(sent("getTaskList").size(), 1u);
    EXPECT_TRUE(app.Alerts().Records().empty());  // logged: the panel asks again at every redraw

    EXPECT_EQ(tree.getModel().getNode({}).childCount, 4);
    EXPECT_EQ(sent("getTaskList").size(), 2u);
    EXPECT_FALSE(tree.isStale());
}

TEST_F(TaskTreeServer, TheSampleTasksLinksLeadToTheirObjects) {
    struct Case {
        const char16_t* task;
        std::vector<std::u16string> path;  // object IDs from the root
    };
    const Case cases[] = {
        {u"T-10", {u"F-root", u"PUB-1", u"S-1", u"PP-12"}},               // its node link
        {u"T-11", {u"F-root", u"PUB-1", u"S-1", u"PP-13"}},               // its "GOTOURL"
        {u"T-12", {u"F-root", u"F-layout", u"DOC-TC24-pages"}},           // a classification and its page
        {u"T-1", {}},                                                      // "vorn://object/PP-1": no link
    };
    for (const Case& c : cases) {
        const dtpTaskInfo task = tree.getModel().getNode(pathOf(c.task)).task;
        ASSERT_EQ(task.id.id, c.task);
        std::vector<std::u16string> ids;
        for (const dtpObjectDetail& step : Utils::getPathForTask(task)) ids.push_back(step.objectRef.objectID);
        EXPECT_EQ(ids, c.path) << dtpVORNStringUtils::toUTF8(c.task);
    }
}

}  // namespace
