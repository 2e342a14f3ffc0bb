// The task tree with the logic, the settings, the task panel and the detail dialog faked: the
// planning split, grouping and counts, when the list is fetched, the task actions and what they
// send, and the selected task.
#include "dtpLogTestSupport.h"
#include "dtpTaskFilter.h"
#include "dtpTaskTreeController.h"
#include "dtpUIChangeSubjects.h"
#include "dtpUIDBFacade.h"
#include "dtpUserMessageHandler.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNTaskPanelUtils.h"
#include "uiModelFakes.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Utils = dtpVORNTaskPanelUtils;
using TaskVariable = dtpTaskInfo::Variable;

// The task panel and the detail dialog: the selection, the panel refreshes and the dialogs opened,
// each answered by the test.
class TaskPanelFake : public Utils::Host {
public:
    std::optional<dtpIntPath> selectedTaskNode() override { return selected; }
    // Every update calls back into the controller, as it may do in the middle of a refresh. A
    // refresh that left itself open to reentry would show up as an extra entry in the fetch counts
    // the tests compare.
    void updatePanel() override {
        ++panelUpdates;
        // As the panel does: its count text asks the controller for the model.
        dtpTaskTreeController::getInstance().getCountText({});
    }
    // The mode is recorded before the answer is given, so cancelled dialogs are counted too. The
    // answer gets the current task by reference, and what it changes there is what the caller
    // finds afterwards. Without an answer set, the dialog counts as cancelled.
    bool runDetailsDialog(Utils::DetailMode mode) override {
        modes.push_back(mode);
        return answer ? answer(Utils::getCurrentTask()) : false;
    }
    std::optional<dtpIntPath> selected;
    int panelUpdates = 0;
    std::vector<Utils::DetailMode> modes;
    // The dialog's answer; it may edit the current task as the dialog does.
    std::function<bool(dtpTaskInfo&)> answer;
};

// Builds a task with an OK status; the tests build a refusal from a message text instead. Giving
// lockedBy does not set the separate locked flag, so a test that needs it must set it itself.
dtpTaskInfo task(const std::u16string& id, const std::u16string& stage, const std::u16string& publication,
                 const std::u16string& lockedBy = u"") {
    dtpTaskInfo t(dtpUIDBInterface::kStatusOK);
    t.id = dtpTaskInfo::ID(id);
    t.vornDescription = stage;
    t.publicationName = publication;
    t.lockedBy = lockedBy;
    t.description = u"about " + id;
    return t;
}

// The marking is passed as a character such as 'O' or 'R' and stored as its integer code.
TaskVariable taskVariable(const std::u16string& name, const std::u16string& value, int32_t marking) {
    TaskVariable v;
    v.name = name;
    v.value = value;
    v.description = name;
    v.marking = marking;
    return v;
}

class TaskTree : public dtpLogTest {
protected:
    // The controller, the filter and the message recorder are singletons that keep their state
    // from test to test, so each is emptied here. The hosts go in first, so that the reset already
    // works against the fakes.
    void SetUp() override {
        dtpLogTest::SetUp();
        dtpLog::getInstance().configure();
        host.settings.UN = u"demo";
        dtpUIDBFacade::installHost(&host);
        Utils::installHost(&panel);
        dtpTaskFilter::getInstance().fromString(u"");
        tree.reset();
        dtpUserMessageRecorder::getInstance().clear();
    }
    // The tree is reset while the hosts are still installed. They are then withdrawn, because both
    // are members of the fixture and the singletons would otherwise keep pointers to destroyed
    // objects.
    void TearDown() override {
        tree.reset();
        dtpTaskFilter::getInstance().fromString(u"");
        Utils::installHost(nullptr);
        dtpUIDBFacade::installHost(nullptr);
        dtpLogTest::TearDown();
    }
    // Sets what the next fetch will answer. A tree that already holds a list keeps showing the old
    // one until it fetches again.
    void serve(std::vector<dtpTaskInfo> tasks) { logic.taskList = dtpFetchResult<std::vector<dtpTaskInfo>>(tasks); }
    // Each node of the model as "path kind label: stage/short description (count)".
    std::vector<std::string> rows() {
        std::vector<std::string> all;
        dump({}, all);
        return all;
    }
    // Writes a node before its children, so the rows come in the order the tree shows them. The
    // recursion goes by childCount, so a wrong count would appear as missing or surplus rows.
    void dump(const dtpIntPath& path, std::vector<std::string>& all) {
        const dtpTaskTreeNode node = tree.getModel().getNode(path);
        all.push_back("[" + path.toString() + "] " + std::to_string(node.kind) + " " +
                      dtpVORNStringUtils::toUTF8(node.label) + ": " + dtpVORNStringUtils::toUTF8(node.stageText) +
                      "/" + dtpVORNStringUtils::toUTF8(node.shortDescription) + " (" +
                      dtpVORNStringUtils::toUTF8(tree.getCountText(path)) + ")");
        for (int32_t i = 0; i < node.childCount; ++i) dump(path.child(i), all);
    }
    std::vector<dtpUserMessageRecorder::Message> alerts() { return dtpUserMessageRecorder::getInstance().messages(); }

    FakeSettingsHost host;  // the user, the current-version switch and the stage filter
    TaskPanelFake panel;
    FakeLogicSession logic;
    // Must stay below logic: members are destroyed in reverse order, so the installation ends
    // before the session it refers to is gone.
    FakeLogicSession::Installation installed{logic};
    dtpTaskTreeController& tree = dtpTaskTreeController::getInstance();
};

TEST_F(TaskTree, TasksGroupByPublicationTheUnnamedGroupLastAndPlanningTasksByTheirDescription) {
    // This description splits at " in '...'": "Mount page 4" becomes the short description and
    // "Spring catalogue" the group, which takes precedence over the publication name "Other".
    dtpTaskInfo planned = task(u"T-4", u"Mount", u"Other");
    planned.procDescription = u"Mount plan";
    planned.description = u"Mount page 4 in 'Spring catalogue'";
    // The same task with vornFlowSpecifics set is not split: it keeps its whole description and
    // goes to the group of its publication name.
    dtpTaskInfo flowPlanned = planned;
    flowPlanned.id = dtpTaskInfo::ID(u"T-5");
    flowPlanned.vornFlowSpecifics = true;
    // The quote is never closed, so there is no publication to take out. The description stays
    // whole and the task falls back to "Other", although its procDescription qualifies.
    dtpTaskInfo unclosed = planned;
    unclosed.id = dtpTaskInfo::ID(u"T-6");
    unclosed.procDescription = u"Flat Planning";
    unclosed.description = u"abc in 'x";
    // One letter more than "Mount plan": the procDescription has to match as a whole, a common
    // beginning is not enough.
    dtpTaskInfo notPlanning = planned;
    notPlanning.id = dtpTaskInfo::ID(u"T-7");
    notPlanning.procDescription = u"Mount plans";
    dtpTaskInfo flat = planned;
    flat.id = dtpTaskInfo::ID(u"T-8");
    flat.procDescription = u"Flat Planning";
    flat.publicationName = u"";
    flat.description = u" in ''";  // an empty publication: ungrouped
    serve({task(u"T-1", u"Review", u"A"), task(u"T-2", u"Review", u""), task(u"T-3", u"Check", u"A", u"anna"),
           planned, flowPlanned, unclosed, notPlanning, flat});

    // A group's place is that of its first task in the list, so "Spring catalogue" (T-4) precedes
    // "Other" (T-5). The unnamed group comes last even though T-2 is second in the list. In the
    // counts the second number is all tasks and the first leaves out T-3, which anna has locked: 7
    // of 8 at the root, 1 of 2 in "A".
    const std::vector<std::string> expected = {
        "[] 0 : / (7/8)",
        "[0] 1 A: / (1/2)",
        "[0, 0] 2 A: Review/about T-1 (0/0)",
        "[0, 1] 2 A: Check/about T-3 (0/0)",
        "[1] 1 Spring catalogue: / (1/1)",
        "[1, 0] 2 Spring catalogue: Mount/Mount page 4 (0/0)",
        "[2] 1 Other: / (3/3)",
        "[2, 0] 2 Other: Mount/Mount page 4 in 'Spring catalogue' (0/0)",
        "[2, 1] 2 Other: Mount/abc in 'x (0/0)",
        "[2, 2] 2 Other: Mount/Mount page 4 in 'Spring catalogue' (0/0)",
        "[3] 1 : / (2/2)",
        "[3, 0] 2 : Review/about T-2 (0/0)",
        "[3, 1] 2 : Mount/ (0/0)",
    };
    EXPECT_EQ(rows(), expected);
    EXPECT_EQ(tree.getModel().getNode({1, 0}).task.id.id, u"T-4");
    EXPECT_EQ(tree.getModel().getNode({2, 0}).task.id.id, u"T-5");
    EXPECT_TRUE(tree.hasChildren({0}));
    EXPECT_FALSE(tree.hasChildren({0, 0}));
    // A path without a node gives an empty text rather than "0/0".
    EXPECT_EQ(tree.getCountText({9}), u"");
    // Reading all rows and counts built the tree once, and the panel's own call back into the
    // controller did not set off another update.
    EXPECT_EQ(panel.panelUpdates, 1);
}

TEST_F(TaskTree, TheFilterHidesStagesAndATreeBuildAsksTheServerNothing) {
    // With Review and Approve hidden, T-3 alone remains. Its unnamed group therefore moves up to
    // index 0, and the root counts 1/1 because hidden tasks are left out of both numbers.
    serve({task(u"T-1", u"Review", u"A"), task(u"T-2", u"Approve", u"B"), task(u"T-3", u"Check", u"")});
    dtpTaskFilter& filter = dtpTaskFilter::getInstance();
    filter.fromString(u"Review|Approve");
    EXPECT_EQ(rows(), (std::vector<std::string>{"[] 0 : / (1/1)", "[0] 1 : / (1/1)", "[0, 0] 2 : Check/about T-3 (0/0)"}));
    ASSERT_EQ(logic.taskListVersions.size(), 1u);
    // The stage met while building is known to the filter now, shown.
    filter.initItems();
    // Two stored names and the one met while building; sorted by name they are Approve, Check,
    // Review, which puts Check at index 1.
    ASSERT_EQ(filter.getItemCount(), 3);
    EXPECT_EQ(filter.getItemName(1), u"Check");
    EXPECT_TRUE(filter.isItemChecked(1));

    // Every stage hidden: only the root.
    filter.setItemChecked(1, false);
    filter.applyItems();
    // Applying the rows changes only the filter's flags; the tree follows when it is built again,
    // which it does from the list it already holds.
    tree.buildTree();
    EXPECT_EQ(rows(), std::vector<std::string>{"[] 0 : / (0/0)"});
    EXPECT_EQ(filter.toString(), u"Approve|Check|Review");
    EXPECT_EQ(logic.taskListVersions.size(), 1u);
}

TEST_F(TaskTree, TheListIsFetchedOncePerRefreshAndAFailedFetchIsAskedAgain) {
    serve({task(u"T-1", u"Review", u"A")});
    // Not connected: nothing asked, no root.
    logic.connected = false;
    // While disconnected, a model request leaves the tree without even a root and still stale, so
    // that the first request after connecting fetches.
    EXPECT_FALSE(tree.getModel().hasNode({}));
    EXPECT_TRUE(logic.taskListVersions.empty());
    EXPECT_TRUE(tree.isStale());

    // A failed fetch: the root only, and the panel's update inside the refresh asks nothing.
    logic.connected = true;
    logic.taskList = dtpFetchResult<std::vector<dtpTaskInfo>>::failure(dtpFetchReason(dtpFetchReason::kHttpStatus, 503));
    // This request fetches, fails and updates the panel, whose count text asks for the model again
    // while the list is still stale. The single entry expected below shows that the inner request
    // does not fetch a second time.
    const dtpTaskTreeModel& model = tree.getModel();
    EXPECT_TRUE(model.hasNode({}));
    EXPECT_EQ(model.getNode({}).childCount, 0);
    EXPECT_EQ(logic.taskListVersions.size(), 1u);
    EXPECT_TRUE(tree.isStale());
    // Asking for a count asks again, once, and counts the tree that came of it.
    EXPECT_EQ(tree.getCountText({}), u"0/0");
    EXPECT_EQ(logic.taskListVersions.size(), 2u);

    // Once answered, only a refresh asks.
    serve({task(u"T-1", u"Review", u"A")});
    // The tree was left stale by the failures, so this request makes the third fetch; its success
    // ends the staleness.
    EXPECT_EQ(tree.getModel().getNode({}).childCount, 1);
    EXPECT_EQ(logic.taskListVersions.size(), 3u);
    EXPECT_FALSE(tree.isStale());
    tree.getModel();
    tree.buildTree();
    EXPECT_EQ(logic.taskListVersions.size(), 3u);

    // A changed connection fetches anew; without "STFCP" the tasks of every version.
    DbConnectionChange::instance().notify();
    // The notification fetches by itself, before anything asks for the model.
    EXPECT_EQ(logic.taskListVersions.size(), 4u);
    EXPECT_EQ(logic.taskListVersions.back(), u"");
    // Fetches a model request started log the server's faults; the others alert them.
    EXPECT_EQ(logic.taskListFaultsLogOnly, (std::vector<bool>{true, true, true, false}));
    EXPECT_FALSE(logic.faultsToLogOnly);
}

TEST_F(TaskTree, WithCurrentVersionOnlyTheSessionsVersionIsAskedFor) {
    dtpVersionDetail version;
    version.versionID = u"V-7";
    logic.versions[u"V-7"] = version;
    dtpObjectDetail parent, self;
    logic.paths = dtpFetchResult<std::vector<std::vector<dtpObjectDetail>>>({{parent, self}});
    // The session needs a version before the switch below can have an effect; the fake's version
    // and path answers have to be in place before this call.
    getUIDBFacade().setVersion(u"V-7", dtpContextID(u"ctx"), false, true, false);
    host.settings.STFCP = true;
    // An empty list is enough, since the test looks only at the version sent with the request.
    serve({});
    tree.refresh();
    ASSERT_EQ(logic.taskListVersions.size(), 1u);
    EXPECT_EQ(logic.taskListVersions[0], u"V-7");
}

TEST_F(TaskTree, AcceptLocksAndACancelledAcceptHandsTheTaskBack) {
    serve({task(u"T-1", u"Review", u"A"), task(u"T-2", u"Review", u"A", u"anna")});
    tree.getModel();
    // T-2 is refused by an answer built from a message text. For T-1 the answer is a fresh copy
    // locked by demo, which differs from the listed task in its lock and so can be told apart from
    // it afterwards.
    logic.lockAnswer = [](const dtpTaskInfo::ID& id) {
        if (id.id == u"T-2") return dtpTaskInfo(u"Locked by anna");
        dtpTaskInfo locked = task(id.id, u"Review", u"A", u"demo");
        locked.locked = true;
        return locked;
    };
    struct Case {
        const char* name;
        dtpIntPath path;
        bool confirm;
        std::vector<Utils::DetailMode> modes;
        size_t releases;
        size_t alerts;
    };
    // Both {0, 0} cases get the lock, and only the cancelled dialog has to give it back. At {0, 1}
    // the lock is refused, so there is nothing to release and an alert is expected instead. The
    // path {0} is a group and must not reach the server at all.
    const Case cases[] = {
        {"confirmed", {0, 0}, true, {Utils::kAcceptMode}, 0, 0},
        {"cancelled", {0, 0}, false, {Utils::kAcceptMode}, 1, 0},
        {"refused by the server: no dialog", {0, 1}, true, {}, 0, 1},
        {"a group: nothing", {0}, true, {}, 0, 0},
    };
    for (const Case& c : cases) {
        logic.lockedTasks.clear();
        logic.releases.clear();
        panel.modes.clear();
        panel.answer = [&c](dtpTaskInfo&) { return c.confirm; };
        dtpUserMessageRecorder::getInstance().clear();
        // Taken anew for each case, because the tree and its fetch record carry on from one case
        // to the next.
        const size_t fetches = logic.taskListVersions.size();
        tree.acceptTask(c.path);
        EXPECT_EQ(panel.modes, c.modes) << c.name;
        EXPECT_EQ(logic.releases.size(), c.releases) << c.name;
        EXPECT_EQ(alerts().size(), c.alerts) << c.name;
        // A task's path has two steps, group and task, so {0, 0} and {0, 1} count as acted and {0}
        // does not.
        const bool acted = !c.path.isRoot() && c.path.size() == 2;
        EXPECT_EQ(logic.lockedTasks.size(), acted ? 1u : 0u) << c.name;
        // One fetch follows every attempt to lock, the refused and the cancelled one included,
        // since the tree's list may be out of date in each of them.
        EXPECT_EQ(logic.taskListVersions.size(), fetches + (acted ? 1 : 0)) << c.name;
        // The lock is given back with the cancel flag and without variables or a note, so nothing
        // entered in the dialog reaches the server.
        if (c.releases == 1) {
            EXPECT_EQ(logic.releases[0].taskID, u"T-1");
            EXPECT_TRUE(logic.releases[0].cancel);
            EXPECT_TRUE(logic.releases[0].variables.empty());
            EXPECT_TRUE(logic.releases[0].note.empty());
        }
    }
    // The dialog was shown the server's locked copy.
    EXPECT_EQ(Utils::getCurrentTask().lockedBy, u"demo");
}

TEST_F(TaskTree, CompleteSendsTheFilledOAndRVariablesAndTheNoteAndCancellingRestoresTheValues) {
    dtpTaskInfo listed = task(u"T-1", u"Review", u"A");
    // One filled variable for each of the markings O, R, D and H, and an empty O. Each has a value
    // of its own, so a restored value can be traced to where it came from.
    listed.variables = {taskVariable(u"o", u"listed o", 'O'), taskVariable(u"r", u"listed r", 'R'),
                        taskVariable(u"d", u"listed d", 'D'), taskVariable(u"empty", u"", 'O'),
                        taskVariable(u"h", u"listed h", 'H')};
    serve({listed});
    tree.getModel();
    // The server's copy differs from the listed one in every filled value, which shows whether a
    // later value comes from the list, from the lock or from the dialog.
    logic.lockAnswer = [&listed](const dtpTaskInfo::ID&) {
        dtpTaskInfo locked = listed;
        for (TaskVariable& v : locked.variables) v.value = v.value.empty() ? u"" : u"server";
        return locked;
    };

    // Cancelled: no release, no refresh, and the node's values are those from before the lock.
    panel.answer = [](dtpTaskInfo& current) {
        current.variables[0].value = u"typed";
        return false;
    };
    const size_t fetches = logic.taskListVersions.size();
    tree.completeTask({0, 0});
    EXPECT_EQ(panel.modes, std::vector<Utils::DetailMode>{Utils::kCompleteMode});
    // Unlike a cancelled accept, a cancelled completion does not release the task.
    EXPECT_TRUE(logic.releases.empty());
    EXPECT_EQ(logic.taskListVersions.size(), fetches);
    const dtpTaskInfo kept = tree.getModel().getNode({0, 0}).task;
    ASSERT_EQ(kept.variables.size(), 5u);
    // Neither "typed" from the dialog nor "server" from the locked copy may remain in the node;
    // index 4, which the dialog never touched, shows that the server's values are undone as well.
    EXPECT_EQ(kept.variables[0].value, u"listed o");
    EXPECT_EQ(kept.variables[4].value, u"listed h");

    // Confirmed: what the dialog left in the current task, 'O' and 'R' with a value only.
    panel.answer = [](dtpTaskInfo& current) {
        current.variables[0].value = u"typed";
        current.variables[3].value = u"";
        Utils::setNote(u"done");
        return true;
    };
    tree.completeTask({0, 0});
    ASSERT_EQ(logic.releases.size(), 1u);
    const FakeLogicSession::Release& sent = logic.releases[0];
    EXPECT_EQ(sent.taskID, u"T-1");
    EXPECT_FALSE(sent.cancel);
    // Of the five variables, d and h have other markings and the empty O has no value, which
    // leaves o and r. The first carries the dialog's edit, the second the value that came with the
    // lock.
    ASSERT_EQ(sent.variables.size(), 2u);
    EXPECT_EQ(sent.variables[0].name, u"o");
    EXPECT_EQ(sent.variables[0].value, u"typed");
    EXPECT_EQ(sent.variables[1].name, u"r");
    EXPECT_EQ(sent.variables[1].value, u"server");
    EXPECT_EQ(sent.note, u"done");
    EXPECT_EQ(logic.taskListVersions.size(), fetches + 1);
    EXPECT_TRUE(alerts().empty());

    // Return: the cancel flag; a refusal is shown with the server's status.
    logic.releaseAnswer = dtpTaskInfo(u"Task T-1 cannot be released");
    // The dialog still answers with the confirming function set above, so the return goes through
    // to the release, which the server now refuses.
    tree.returnTask({0, 0});
    ASSERT_EQ(logic.releases.size(), 2u);
    EXPECT_TRUE(logic.releases[1].cancel);
    EXPECT_EQ(panel.modes.back(), Utils::kReturnMode);
    ASSERT_EQ(alerts().size(), 1u);
    // Searched for rather than compared, as the alert may hold more text than the server's status.
    EXPECT_NE(alerts()[0].text.find(u"Task T-1 cannot be released"), std::u16string::npos);
    // A refused release is followed by a refresh just like an accepted one, the second since the
    // count was taken.
    EXPECT_EQ(logic.taskListVersions.size(), fetches + 2);
}

// Details are read only: the task is shown as the server's list holds it now and never locked,
// which would take it from everybody else; a task the list no longer holds, or a list that cannot
// be fetched, only refreshes.
TEST_F(TaskTree, DetailsShowTheServersListedCopyWithoutALock) {
    serve({task(u"T-1", u"Review", u"A")});
    tree.getModel();
    // A lock would put the stage "Locked" into the shown task, so taking one by mistake would be
    // seen in the stage as well as in lockedTasks.
    logic.lockAnswer = [](const dtpTaskInfo::ID& id) { return task(id.id, u"Locked", u"A", u"demo"); };
    // Changed after the tree was loaded: the node still says "Review" and only a new fetch can
    // yield "Reviewed".
    serve({task(u"T-1", u"Reviewed", u"A")});
    tree.showTaskDetails({0, 0});
    EXPECT_EQ(panel.modes, std::vector<Utils::DetailMode>{Utils::kDetailsMode});
    EXPECT_EQ(Utils::getCurrentTask().vornDescription, u"Reviewed");
    EXPECT_EQ(tree.getModel().getNode({0, 0}).task.lockedBy, u"");
    EXPECT_TRUE(logic.lockedTasks.empty());

    const struct {
        const char* what;
        dtpFetchResult<std::vector<dtpTaskInfo>> list;
    } unshown[] = {
        {"gone from the list", dtpFetchResult<std::vector<dtpTaskInfo>>({task(u"T-2", u"Check", u"A")})},
        {"no list", dtpFetchResult<std::vector<dtpTaskInfo>>::failure(dtpFetchReason(dtpFetchReason::kHttpStatus, 503))},
    };
    for (const auto& c : unshown) {
        SCOPED_TRACE(c.what);
        // Each case starts again with T-1 at {0, 0}, because the refresh at the end of the case
        // before has replaced or emptied the tree.
        serve({task(u"T-1", u"Review", u"A")});
        tree.refresh();
        logic.taskList = c.list;
        const size_t fetches = logic.taskListVersions.size();
        tree.showTaskDetails({0, 0});
        // The one dialog is that of the first part; neither case may open another.
        EXPECT_EQ(panel.modes.size(), 1u);
        EXPECT_EQ(logic.taskListVersions.size(), fetches + 2) << "the copy's list and the refresh";
    }
    EXPECT_TRUE(logic.lockedTasks.empty());
}

TEST_F(TaskTree, TheSelectedTaskIsTheTreesNodeAtThePanelsSelection) {
    serve({task(u"T-1", u"Review", u"A"), task(u"T-2", u"Check", u"A")});
    struct Case {
        std::optional<dtpIntPath> selected;
        dtpIntPath path;
        const char16_t* taskID;
    };
    // A group keeps its path but has no task, so the ID is empty. A path beyond the tree, such as
    // {0, 5} with two tasks, is treated like no selection and gives the root path.
    const Case cases[] = {
        {dtpIntPath{0, 1}, {0, 1}, u"T-2"},
        {dtpIntPath{0}, {0}, u""},  // a group
        {dtpIntPath{0, 5}, {}, u""},
        {std::nullopt, {}, u""},
    };
    for (const Case& c : cases) {
        panel.selected = c.selected;
        EXPECT_EQ(Utils::getSelectedTaskPath(), c.path) << c.path.toString();
        EXPECT_EQ(Utils::getSelectedTask().id.id, c.taskID) << c.path.toString();
    }
    Utils::installHost(nullptr);
    EXPECT_TRUE(Utils::getSelectedTaskPath().isRoot());
    // Without a host the dialog counts as cancelled, yet the task passed in has already become the
    // current one.
    EXPECT_FALSE(Utils::showDetailsDialog(Utils::kAcceptMode, task(u"T-9", u"X", u"")));
    EXPECT_EQ(Utils::getCurrentTask().id.id, u"T-9");
}

TEST_F(TaskTree, MisusingTheModelIsReportedAndChangesNothing) {
    // A model of its own, so the deliberate misuse does not touch the controller's tree.
    dtpTaskTreeModel model;
    dtpTaskTreeNode child;
    child.kind = dtpTaskTreeNode::kTask;
    // The root path is the answer for a failed insertion, since a child can never have it; without
    // a root there is no parent to add to.
    EXPECT_TRUE(model.addChild({}, child).isRoot());
    EXPECT_FALSE(model.hasNode({0}));
    model.setRootNode();
    EXPECT_EQ(model.addChild({}, child), dtpIntPath({0}));
    EXPECT_EQ(model.addChild({}, child), dtpIntPath({1}));
    EXPECT_EQ(model.getNode({}).childCount, 2);
    // A second root is reported but still takes effect: it replaces the first one, and the two
    // children added before are gone.
    model.setRootNode();
    EXPECT_EQ(model.getNode({}).childCount, 0);
    const auto messages = alerts();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[0].text.find(u"parent not found"), std::u16string::npos);
    EXPECT_NE(messages[1].text.find(u"root node not null"), std::u16string::npos);
}

}  // namespace
