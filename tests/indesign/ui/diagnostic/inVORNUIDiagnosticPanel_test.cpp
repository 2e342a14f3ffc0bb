// The diagnostic panel over the diagnostic display: what a refresh shows, Continue, the column title
// buttons, the row check boxes, indents, the smallest size, and when the panel is not told.
#include "HostApp.h"
#include "HostUI.h"
#include "IPanelControlData.h"
#include "IPanelMgr.h"
#include "IinVORNUITreeComposite.h"
#include "InProcessFlow.h"
#include "Observer.h"
#include "PlugInRegistration.h"
#include "TreeRowDump.h"
#include "CObserver.h"
#include "dtpDiagnosticDisplay.h"
#include "dtpDiagnosticInfo.h"
#include "dtpLogTestSupport.h"
#include "../../../uimodels/uiModelFakes.h"
#include "inVORNUIDiagnosticID.h"
#include "inVORNUIID.h"
#include "inVORNUIShellID.h"
#include "inVORNUIIntNodeID.h"
#include "inVORNUIResources.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace dtpDiagnosticDisplay;

// Counts the model's notifications from its construction on. A test that makes one after its
// set-up steps can therefore show that a later action notified nobody.
class ToldCount : public Observer {
public:
    ToldCount() { attach(&Model::getInstance()); }
    void update(Subject*) override { ++told; }
    int told = 0;
};

// Runs the plug-in in a host inside the test process, so a test can drive the model through
// Controller and read the panel's widgets directly. The model is a singleton that outlives each
// host, which is why both SetUp and TearDown reset it.
class DiagnosticPanel : public dtpLogTest {
protected:
    // The model is emptied before the host starts; stages left by an earlier test would otherwise
    // appear as extra rows and shift the node paths the tests use.
    void SetUp() override {
        dtpLogTest::SetUp();
        dtpLog::getInstance().configure();
        Model::getInstance().reset();
        app = std::make_unique<HostApp>();
        app->AddLibrary(kinVORNUIPluginID, PlugInRegistrationList(), inVORNUIResources());
        app->Startup();
    }
    // The host is shut down and destroyed before the model is reset, so no panel of this host is
    // left when the stages go.
    void TearDown() override {
        app->Shutdown();
        app.reset();
        Model::getInstance().reset();
        dtpLogTest::TearDown();
    }
    // Returns with the break still pending: nothing blocks in these tests, so the caller decides
    // when to call continueAfterBreak, or enters the next stage without it.
    static void enter(const std::u16string& title) { Controller::diagnosticInfo(dtpDiagnosticInfo(title), kEnter); }
    static void leave(const std::u16string& title) { Controller::diagnosticInfo(dtpDiagnosticInfo(title), kExit); }
    // Stages [0] A and [1] B with [1, 0] A below it, held at the break of entering [1, 0].
    static void holdInsideB() {
        // Leaving A needs no continueAfterBreak, as a new stage does not break on exit. The second
        // A is entered inside B and so becomes a node of its own, [1, 0], instead of reusing [0].
        enter(u"A");
        Controller::continueAfterBreak();
        leave(u"A");
        enter(u"B");
        Controller::continueAfterBreak();
        enter(u"A");
    }
    IControlView* panel() { return app->UI().Panel(kinVORNUIDiagnosticPanelWidgetID); }
    IControlView* widget(WidgetID id) {
        InterfacePtr<IPanelControlData> parts(panel(), IID_IPANELCONTROLDATA);
        return parts->FindWidget(id);
    }
    // A failed ASSERT_TRUE leaves this helper but not the calling test, which goes on with its
    // next line.
    void show(bool shown = true) { ASSERT_TRUE(app->UI().ShowPanel(kinVORNUIDiagnosticPanelWidgetID, shown)); }
    std::string rows(WidgetID tree) { return TreeRowDump::Text(widget(tree)); }
    bool play(const std::string& flow) { return PlayInProcess(flow); }
    int logged(const std::string& text) { return countOf(ReadFile(mainLog()), text); }
    std::unique_ptr<HostApp> app;
};

TEST_F(DiagnosticPanel, ARefreshShowsTheHeldStageSelectedContinueEnabledAndTheLogsLastLine) {
    // Thirty messages plus the four lines of holdInsideB (A enter, A exit, B enter, A enter) make
    // the 34 log rows expected below, enough that the list has to scroll to show its last.
    for (int i = 0; i < 30; ++i) Controller::diagnosticMessage(u"warming up");
    holdInsideB();
    show();
    EXPECT_EQ(rows(kinVORNUIDiagnosticTreeWidgetID),
              "tree 0xa7b2a: 3 rows, rows 0-2 shown\n"
              "row 0  depth 0  indent 10  \"A\"  icon -  expander absent  check on  unselected  shown\n"
              "row 1  depth 0  indent 10  \"B\"  icon -  expander open  check on  unselected  shown\n"
              "row 2  depth 1  indent 20  \"A\"  icon -  expander absent  check on  selected  shown\n");
    EXPECT_TRUE(widget(kinVORNUIDiagnosticContinueWidgetID)->IsEnabled());
    const std::string log = rows(kinVORNUIDiagnosticLogWidgetID);
    EXPECT_NE(log.find("tree 0xa7b33: 34 rows"), std::string::npos) << log;
    EXPECT_NE(
        log.find("row 33  depth 0  indent 0  \"(2) A enter\"  icon -  expander absent  check -  unselected  shown"),
        std::string::npos)
        << log;
    // The first row scrolled off, together with row 33 shown, proves that the refresh moved the
    // list to its end. The number in brackets is the stage depth: 0 outside any stage, 2 for A
    // inside B.
    EXPECT_NE(log.find("row 0  depth 0  indent 0  \"(0) warming up\"  icon -  expander absent  check -  unselected  "
                       "scrolled off"),
              std::string::npos)
        << log;

    // Continue: the run goes on, nothing selected, the button disabled.
    ASSERT_TRUE(play("press 0xa7b2c\n")) << FlowFailures(*app);
    EXPECT_FALSE(Model::getInstance().isBreakPending());
    EXPECT_FALSE(widget(kinVORNUIDiagnosticContinueWidgetID)->IsEnabled());
    // The two leading spaces matter: without them the search would also match "unselected".
    EXPECT_EQ(rows(kinVORNUIDiagnosticTreeWidgetID).find("  selected"), std::string::npos);
    EXPECT_FALSE(play("press 0xa7b2c\n")) << "a disabled Continue cannot be pressed";
}

TEST_F(DiagnosticPanel, TheColumnTitlesToggleEveryRowAndARowsBoxChangesOnlyItsStageWithoutARefresh) {
    holdInsideB();
    show();
    ASSERT_TRUE(play("press 0xa7b32\n"
                     "expect 0xa7b2f@0xa7b2a:0 on\n"
                     "expect 0xa7b2f@0xa7b2a:1 on\n"
                     "expect 0xa7b2f@0xa7b2a:2 on\n"))
        << FlowFailures(*app);
    // The empty path is the root, which has no row in the tree but is switched along with the
    // rows.
    EXPECT_TRUE(Model::getInstance().getNode({})->breakOnExit);
    ASSERT_TRUE(play("press 0xa7b32\nexpect 0xa7b2f@0xa7b2a:2 off\n")) << FlowFailures(*app);

    // Attached after the title presses, so that any notification counted comes from the tick
    // below.
    ToldCount counted;
    // Row 1 is stage [1]. The checks that follow cover its other flag, its sibling [0] and its
    // child [1, 0], so a change that spread to any of them would show.
    ASSERT_TRUE(play("tick 0xa7b2e@0xa7b2a:1 off\n")) << FlowFailures(*app);
    EXPECT_FALSE(Model::getInstance().getNode({1})->breakOnMessage);
    EXPECT_TRUE(Model::getInstance().getNode({1})->breakOnEnter);
    EXPECT_TRUE(Model::getInstance().getNode({0})->breakOnMessage);
    EXPECT_TRUE(Model::getInstance().getNode({1, 0})->breakOnMessage);
    EXPECT_EQ(counted.told, 0) << "a row's box refreshes nothing";
    // A box ticked back on sets the flag again.
    ASSERT_TRUE(play("tick 0xa7b2e@0xa7b2a:1 on\n")) << FlowFailures(*app);
    EXPECT_TRUE(Model::getInstance().getNode({1})->breakOnMessage);
}

TEST_F(DiagnosticPanel, RowsAreIndentedTenPerLevelAndLogRowsNotAtAll) {
    show();
    EXPECT_NE(rows(kinVORNUIDiagnosticLogWidgetID).find("tree 0xa7b33: 0 rows\n"), std::string::npos);
    // Each stage is entered inside the one before, giving depths 0, 1 and 2. The indent is 10 *
    // (depth + 1), so C at depth 2 gets 30.
    for (const char16_t* title : {u"A", u"B", u"C"}) enter(title);
    // Rows below the first level show once their parents open: the held stage opens them.
    const std::string tree = rows(kinVORNUIDiagnosticTreeWidgetID);
    EXPECT_NE(tree.find("row 2  depth 2  indent 30  \"C\""), std::string::npos) << tree;
    const std::string log = rows(kinVORNUIDiagnosticLogWidgetID);
    EXPECT_NE(log.find("row 2  depth 0  indent 0  \"(3) C enter\""), std::string::npos) << log;
    // Zero here makes the count of 1 further down attributable to the single call with an unknown
    // node.
    EXPECT_EQ(logged("not in model"), 0);

    // A node the model does not hold leaves the row as it is and is logged.
    InterfacePtr<IinVORNUITreeComposite> composite(widget(kinVORNUIDiagnosticTreeWidgetID), IID_IINVORNUITREECOMPOSITE);
    ASSERT_TRUE(composite);
    IControlView* row = composite->createWidgetForNode(NodeID());
    ASSERT_NE(row, nullptr);
    // The model holds [0], [0, 0] and [0, 0, 0], so path [7] finds nothing. The call still returns
    // true, unlike the empty NodeID below, which is rejected with false.
    EXPECT_TRUE(composite->applyNodeIDToWidget(inVORNUIIntNodeID::create({7}, kinVORNUIDiagnosticTreeType), row, 0));
    EXPECT_EQ(logged("Apply node to widget - node is not in model"), 1);
    EXPECT_FALSE(composite->applyNodeIDToWidget(NodeID(), row, 0));
    double indent = 0;
    // An empty NodeID still yields an indent, that of a first-level row.
    composite->getIndentForNode(NodeID(), indent);
    EXPECT_EQ(indent, 10);
    EXPECT_GE(logged("nodeID"), 2);
}

TEST_F(DiagnosticPanel, APanelResizedBelowItsSmallestSizeTakesTheSmallestAndItsListsFollow) {
    InterfacePtr<IPanelMgr> panels(app->ApplicationBoss(), IID_IPANELMGR);
    // Both sides are too small, so both are raised: 100 to 207 and 20 to 50. The lists then take
    // the full width and the height left above the Continue button.
    ASSERT_TRUE(panels->ResizePanel(kinVORNUIDiagnosticPanelWidgetID, {100, 20}));
    EXPECT_EQ(panel()->GetFrame(), (PMRect{0, 0, 207, 50}));
    const double button = widget(kinVORNUIDiagnosticContinueWidgetID)->GetFrame().Height();
    EXPECT_EQ(widget(kinVORNUIDiagnosticListsWidgetID)->GetFrame(), (PMRect{0, 0, 207, 50 - button}));
    // A height one billionth under 50 counts as large enough and is expected to stay as given, so
    // rounding in the host's layout does not trigger a correction.
    ASSERT_TRUE(panels->ResizePanel(kinVORNUIDiagnosticPanelWidgetID, {400, 49.999999999}));
    EXPECT_EQ(panel()->GetFrame(), (PMRect{0, 0, 400, 49.999999999}));
    EXPECT_EQ(widget(kinVORNUIDiagnosticListsWidgetID)->GetFrame().Width(), 400);
}

TEST_F(DiagnosticPanel, ADisabledOrHiddenPanelIsNotRefreshed) {
    show();
    InterfacePtr<IObserver> observer(panel(), IID_IOBSERVER);
    auto* panelObserver = dynamic_cast<CObserver*>(observer.get());
    ASSERT_NE(panelObserver, nullptr);
    // Switching off the panel's own observer leaves the panel visible, which separates this case
    // from the hidden one below.
    panelObserver->SetEnabled(false);
    enter(u"A");
    EXPECT_FALSE(widget(kinVORNUIDiagnosticContinueWidgetID)->IsEnabled()) << "disabled: not refreshed";
    panelObserver->SetEnabled(true);
    // The message supplies the notification that the re-enabled observer needs; the refresh then
    // picks up the break that entering A left pending.
    Controller::diagnosticMessage(u"now");
    EXPECT_TRUE(widget(kinVORNUIDiagnosticContinueWidgetID)->IsEnabled());

    show(false);
    // The break is over in the model, yet the button keeps its old enabled state until showing the
    // panel refreshes it.
    Controller::continueAfterBreak();
    EXPECT_TRUE(widget(kinVORNUIDiagnosticContinueWidgetID)->IsEnabled()) << "hidden: not refreshed";
    show();
    EXPECT_FALSE(widget(kinVORNUIDiagnosticContinueWidgetID)->IsEnabled()) << "shown again: refreshed";
}

}  // namespace
