// The task panel in process against the test server: its count text and rows (group counts, page
// and stage texts, the flow-specific task's identifier with "SIDAN"), overdue tasks drawn red and
// free ones bold against the host clock's date, the comment as a row's tip, the menu's states by
// the selected task, and a server answering 503.
#include "EventLoop.h"
#include "GraphicsPort.h"
#include "HostActions.h"
#include "IActionStateList.h"
#include "IPanelControlData.h"
#include "ITextControlData.h"
#include "ITip.h"
#include "ITreeNodeIDData.h"
#include "ITreeViewController.h"
#include "ManualClock.h"
#include "TaskServerTest.h"
#include "TreeRowDump.h"
#include "TreeViewMgr.h"
#include "UIPainter.h"
#include "dtpVORNTaskPanelUtils.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNTreeViewWidget.h"
#include "inVORNUIIntNodeID.h"
#include "inVORNUITasksID.h"

#include <optional>

namespace {

using TaskUtils = dtpVORNTaskPanelUtils;

constexpr int64_t kAfter2099 = 4102444800;  // 2100-01-01 00:00 UTC
const std::vector<double> kRed{0.9, 0, 0}, kBlack{0, 0, 0};

class TaskPanelServer : public TaskServerTest {
protected:
    void SetUp() override {
        TaskServerTest::SetUp();
        ASSERT_TRUE(app.UI().ShowPanel(kinVORNTaskPanelWidgetID, true));
        panel = app.UI().Panel(kinVORNTaskPanelWidgetID);
        ASSERT_NE(panel, nullptr);
        InterfacePtr<IPanelControlData> widgets(panel, IID_IPANELCONTROLDATA);
        treeView = widgets->FindWidget(kinVORNTaskPanelTreeWidgetID);
        count = widgets->FindWidget(kinVORNTaskPanelCountWidgetID);
        ASSERT_TRUE(treeView && count);
    }
    void TearDown() override {
        app.Events().SetClock(nullptr);
        TaskServerTest::TearDown();
    }
    // The panel refreshed, every group open.
    void refresh() {
        tree.refresh();
        inVORNTreeViewWidget view(kinVORNTaskPanelTreeWidgetID);
        view.activate(IControlViewIPanelControlDataAdaptor(panel));
        view.fullyExpandTree();
    }
    std::u16string countText() { return InterfacePtr<ITextControlData>(count, IID_ITEXTCONTROLDATA)->GetString().GetText(); }
    // The shown row of the task; null when it is not shown.
    IControlView* rowOf(const std::u16string& taskID) {
        const dtpIntPath path = pathOf(taskID);
        InterfacePtr<ITreeViewMgr> manager(treeView, IID_ITREEVIEWMGR);
        auto* rows = dynamic_cast<TreeViewMgr*>(manager.get());
        if (rows) rows->UpdateRows();
        for (int64_t r = 0; rows && r < rows->RowCount(); ++r) {
            IControlView* row = rows->WidgetOfRow(r);
            InterfacePtr<ITreeNodeIDData> node(row, IID_ITREENODEIDDATA);
            if (!node) continue;
            const NodeID id = node->Get();
            inVORNUIIntNodePtr ours(id);
            if (ours && ours->getPath() == path) return row;
        }
        return nullptr;
    }
    // The colour, and whether bold, the panel draws the text in; none when it draws no such text.
    struct Drawn {
        std::vector<double> colour;
        bool bold = false;
    };
    std::optional<Drawn> drawn(const std::u16string& text) {
        Drawn last;
        for (const DisplayItem& item : UIPainter::DisplayList(panel)) {
            if (item.op == DisplayItem::kSetRGB) last.colour = item.values;
            if (item.op == DisplayItem::kSelectFont) last.bold = item.values.size() > 1 && item.values[1] == 1;
            if (item.op == DisplayItem::kShowText && item.text == text) return last;
        }
        return std::nullopt;
    }
    void select(const std::u16string& taskID) {
        InterfacePtr<ITreeViewController> controller(treeView, IID_ITREEVIEWCONTROLLER);
        controller->DeselectAll();
        if (!taskID.empty()) controller->Select(inVORNUIIntNodeID::create(pathOf(taskID), kinVORNTaskTreeType));
    }

    IControlView* panel = nullptr;
    IControlView* treeView = nullptr;
    IControlView* count = nullptr;
};

TEST_F(TaskPanelServer, TheRowsShowTheGroupsWithTheirCountsAndEachTasksText) {
    refresh();
    EXPECT_EQ(countText(), u"5/8 Tasks");
    const std::string rows = TreeRowDump::Text(treeView);
    for (const char* row : {"\"Publication: Tools catalogue 2024 (2/3)\"", "\"1 (Page 1) - Proofreading\"",
                            "\"12 (left) - Layout\"", "\"Publication: Spring catalogue (1/1)\"",
                            "\"Review: Mount page 13\"", "\"Without publication (1/2)\"", "\"Price check: Check prices\""})
        EXPECT_NE(rows.find(row), std::string::npos) << row << "\n" << rows;
    // The flow-specific tasks show their object's icon.
    EXPECT_NE(rows.find("Planned Page"), std::string::npos) << rows;
    // The comment on a line of its own in the tip.
    IControlView* review = rowOf(u"T-11");
    ASSERT_NE(review, nullptr);
    InterfacePtr<ITip> tip(review, IID_ITIP);
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->GetTipText({5, 5}).GetText(), u"Review: Mount page 13\nCheck the prices first");
    InterfacePtr<ITip> noComment(rowOf(u"T-2"), IID_ITIP);
    EXPECT_EQ(noComment->GetTipText({5, 5}).GetText(), u"Price check: Check prices");

    // "SIDAN" adds the planned page's identifier of the node link.
    dtpVORNAppDataHolder settings = inVORNRecordAccess::getVORNAppDataHolder();
    settings.SIDAN = true;
    ASSERT_TRUE(inVORNRecordAccess::setVORNAppDataHolder(settings));
    refresh();
    EXPECT_NE(TreeRowDump::Text(treeView).find("\"12 (left) [PP-12] - Layout\""), std::string::npos)
        << TreeRowDump::Text(treeView);
}

TEST_F(TaskPanelServer, OverdueTasksAreRedAgainstTheHostClocksDateAndFreeOnesBold) {
    refresh();
    struct Case {
        const char16_t* text;
        std::vector<double> colour;
        bool bold;
    };
    // Today: the deadlines of 2020 and 2024 have passed, the one of 2099 has not; tasks without one
    // are never red. Held tasks are not bold.
    const Case today[] = {
        {u"Review: Mount page 13", kRed, true},       // 2020
        {u"1 (Page 1) - Proofreading", kRed, true},   // 2024
        {u"12 (left) - Layout", kBlack, true},        // 2099
        {u"Approve: Approve the layouts", kBlack, true},
        {u"Check: Check the prices", kBlack, false},  // held by the user
        {u"Price check: Check prices", kBlack, false},  // held by another
    };
    for (const Case& c : today) {
        const std::optional<Drawn> text = drawn(c.text);
        ASSERT_TRUE(text) << dtpVORNStringUtils::toUTF8(c.text);
        EXPECT_EQ(text->colour, c.colour) << dtpVORNStringUtils::toUTF8(c.text);
        EXPECT_EQ(text->bold, c.bold) << dtpVORNStringUtils::toUTF8(c.text);
    }
    // A selected overdue task stays red on its highlighted row.
    select(u"T-11");
    refresh();
    EXPECT_EQ(drawn(u"Review: Mount page 13")->colour, kRed);

    // A clock past 2099: the far deadline has passed too; still no red without a deadline.
    ManualClock clock;
    clock.SetEpochSeconds(kAfter2099);
    app.Events().SetClock(&clock);
    refresh();
    EXPECT_EQ(drawn(u"12 (left) - Layout")->colour, kRed);
    EXPECT_EQ(drawn(u"Review: Mount page 13")->colour, kRed);
    EXPECT_EQ(drawn(u"Approve: Approve the layouts")->colour, kBlack);
}

TEST_F(TaskPanelServer, TheMenuFollowsTheSelectedTask) {
    refresh();
    const std::vector<ActionID> order{kinVORNTaskPanelAcceptActionID,       kinVORNTaskPanelReturnActionID,
                                      kinVORNTaskPanelCompleteActionID,     kinVORNTaskPanelDetailsActionID,
                                      kinVORNTaskPanelRefreshActionID,      kinVORNTaskPanelShowInTreeActionID,
                                      kinVORNTaskPanelShowInPubViewActionID, kinVORNTaskPanelOpenDocumentActionID,
                                      kinVORNTaskPanelFilterActionID,       kinVORNTaskPanelCurrentVersionActionID};
    // One letter per action in that order: "-" disabled, "e" enabled, "c" enabled and checked.
    auto states = [&] {
        std::string out;
        const std::vector<MenuItemView> items = app.Actions().Menu(u"inVORNTaskPanelMenu");
        for (ActionID action : order)
            for (const MenuItemView& item : items)
                if (item.action == action)
                    out += item.state == 0 ? '-' : (item.state & IActionStateList::kSelectedAction) ? 'c' : 'e';
        return out;
    };
    struct Case {
        const char16_t* task;
        const char* states;
    };
    const Case cases[] = {
        {u"", "----e---ee"},      // nothing selected: the filter, the toggle and the host's refresh
        {u"T-11", "e--eeee-ee"},  // free, with variables and links, its page has no document
        {u"T-13", "-eeee---ee"},  // held by the user
        {u"T-2", "----e---ee"},   // held by another, without variables
        {u"T-10", "ee-eeee-ee"},  // flow-specific, free and returnable: its planned page is linked
        {u"T-1", "ee-eeee-ee"},   // flow-specific, free and returnable, its link leads to no document
    };
    for (const Case& c : cases) {
        select(c.task);
        EXPECT_EQ(states(), c.states) << dtpVORNStringUtils::toUTF8(c.task);
    }
    // The toggle is checked while only the session's version is listed.
    app.Actions().Perform(kinVORNTaskPanelCurrentVersionActionID, {}, nullptr);
    EXPECT_TRUE(inVORNRecordAccess::getVORNAppDataHolder().STFCP);
    select(u"");
    EXPECT_EQ(states(), "----e---ec");
    EXPECT_EQ(sent("getTaskList").size(), 2u);  // the refreshes: the test's and the toggle's
}

TEST_F(TaskPanelServer, AServerAnswering503LeavesNoCountAnEmptyTreeAndTheTaskActionsDisabled) {
    server.server->inject(vorntest::Injection::HttpStatus(503, "WfmWS", 0));
    // As the panel asks when it is drawn: its requests log the server's answer.
    TaskUtils::updatePanel();
    EXPECT_EQ(countText(), u"");
    InterfacePtr<ITreeViewMgr> manager(treeView, IID_ITREEVIEWMGR);
    EXPECT_EQ(dynamic_cast<TreeViewMgr*>(manager.get())->RowCount(), 0);
    for (const MenuItemView& item : app.Actions().Menu(u"inVORNTaskPanelMenu"))
        if (item.action != kinVORNTaskPanelRefreshActionID && item.action != kinVORNTaskPanelFilterActionID &&
            item.action != kinVORNTaskPanelCurrentVersionActionID) {
            EXPECT_EQ(item.state, 0) << dtpVORNStringUtils::toUTF8(item.text);
        }
    EXPECT_TRUE(app.Alerts().Records().empty());
}

}  // namespace
