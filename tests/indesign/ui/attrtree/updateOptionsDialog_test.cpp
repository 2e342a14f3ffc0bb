// The update options dialog against the test server: the all box and the summary over an empty and
// a loaded tree, the all box ticking every attribute, the table content box switching the table
// attributes, and which choices OK marks as accepted (forcing or table content alone do not).
#include "AttrTreeFixture.h"

#include "HostUI.h"
#include "IDialog.h"
#include "IDialogMgr.h"
#include "UIWidgets.h"
#include "dtpAttrTreeController.h"
#include "dtpVORNStringUtils.h"
#include "inVORNUIUpdateDialogController.h"
#include "inVORNUIUpdateID.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace {

using namespace AttrTreeFixture;

// The two references bind to process-wide singletons, so a test reads the same tree, model and
// options that the dialog works on. Options left by one opening are still there at the next.
class UpdateOptionsDialog : public ServerTest {
protected:
    // Returns null when no dialog could be made, so each test asserts on the result before it
    // acts.
    IDialog* open() {
        InterfacePtr<IDialogMgr> dialogs(app->ApplicationBoss(), IID_IDIALOGMGR);
        IDialog* dialog = dialogs->CreateNewDialog({0, kinVORNUIPluginID, kViewRsrcType, kinVORNUIUpdateDialogView},
                                                   IDialog::kMovableModal);
        if (dialog) dialog->Open();
        return dialog;
    }
    // Widget and value may be left out for verbs that answer the dialog as a whole, such as kOK
    // and kCancel.
    bool act(UserAction::Verb verb, WidgetID widget = {}, std::u16string value = {}) {
        return app->UI().User().Act({verb, widget, std::move(value)});
    }
    std::u16string shown(WidgetID id) { return UIWidgets::ValueText(app->UI().FindWidget(id)); }

    dtpAttrTreeController& tree = dtpAttrTreeController::getInstance();
    dtpAttrTreeModel& model = dtpAttrTreeModel::getInstance();
};

TEST_F(UpdateOptionsDialog, WithoutLoadedLeavesAllIsTickedAndTheSummaryIsZeroOfZero) {
    // Not logged in: the tree has no nodes at all.
    ASSERT_NE(open(), nullptr);
    // Zero of zero counts as everything ticked, so the box reads "on" here, while zero of a
    // positive total reads "off" in the next test.
    EXPECT_EQ(shown(kinVORNUDAllWidgetID), u"on");
    EXPECT_EQ(shown(kinVORNUDSummaryWidgetID), u"0 / 0 selected");
    ASSERT_TRUE(act(UserAction::kCancel));
    EXPECT_FALSE(tree.checkedSelection.accepted);
}

TEST_F(UpdateOptionsDialog, TickingAllTicksEveryAttributeAndTheSummaryFollows) {
    ASSERT_TRUE(logIn());
    // The returned path is dropped. Both calls come before the dialog opens, so that its summary
    // has leaves to count.
    tree.getRootPath();
    tree.loadChildren({0});
    ASSERT_NE(open(), nullptr);
    const int32_t total = tree.countLeaves(tree.getRootPath());
    // With a total of 0 the texts for none and all would both be "0 / 0 selected" and the checks
    // below could not tell them apart.
    ASSERT_GT(total, 0);
    // With 12 leaves, for example, this is "0 / 12 selected" and the text for all is "12 / 12
    // selected".
    const std::u16string none = u"0 / " + dtpVORNStringUtils::fromUTF8(std::to_string(total)) + u" selected";
    EXPECT_EQ(shown(kinVORNUDSummaryWidgetID), none);
    EXPECT_EQ(shown(kinVORNUDAllWidgetID), u"off");
    ASSERT_TRUE(act(UserAction::kTick, kinVORNUDAllWidgetID, u"on"));
    const std::u16string all = dtpVORNStringUtils::fromUTF8(std::to_string(total) + " / " + std::to_string(total)) +
                               u" selected";
    EXPECT_EQ(shown(kinVORNUDSummaryWidgetID), all);
    // Counted in the tree as well, so that a right summary over unticked nodes would not pass.
    EXPECT_EQ(tree.countChecked(tree.getRootPath()), total);
    ASSERT_TRUE(act(UserAction::kTick, kinVORNUDAllWidgetID, u"off"));
    EXPECT_EQ(shown(kinVORNUDSummaryWidgetID), none);
    ASSERT_TRUE(act(UserAction::kCancel));
}

TEST_F(UpdateOptionsDialog, TheTableContentBoxSwitchesTheTableAttributes) {
    ASSERT_TRUE(logIn());
    const dtpIntPath tables = tree.getRootPath().child(dtpAttrTreeController::kTableAttributes);
    ASSERT_NE(open(), nullptr);
    // Opened unticked: the table attributes cannot be ticked.
    EXPECT_EQ(model.getNode(tables).enabled, 0);
    ASSERT_TRUE(act(UserAction::kTick, kinVORNUDTableContentWidgetID, u"on"));
    EXPECT_EQ(model.getNode(tables).enabled, 1);
    ASSERT_TRUE(act(UserAction::kTick, kinVORNUDTableContentWidgetID, u"off"));
    EXPECT_EQ(model.getNode(tables).enabled, 0);
    ASSERT_TRUE(act(UserAction::kCancel));
}

TEST_F(UpdateOptionsDialog, OKAcceptsOnlyChoicesThatCoverSomething) {
    ASSERT_TRUE(logIn());
    tree.getRootPath();
    tree.loadChildren({0});
    const struct {
        std::vector<WidgetID> ticked;
        bool accepted;
    } cases[] = {
        {{}, false},
        {{kinVORNUDForcedWidgetID}, false},
        {{kinVORNUDTableContentWidgetID}, false},
        {{kinVORNUDForcedWidgetID, kinVORNUDTableContentWidgetID}, false},
        {{kinVORNUDTemplateSectionWidgetID}, true},
        {{kinVORNUDRepeatAreaWidgetID}, true},
        {{kinVORNUDObjectFilterWidgetID}, true},
        {{kinVORNUDAllWidgetID}, true},
    };
    for (const auto& c : cases) {
        // Only the first box names the case, so the second and fourth rows share one label in a
        // failure message.
        SCOPED_TRACE(c.ticked.empty() ? "nothing" : UIWidgets::Name(c.ticked[0]));
        ASSERT_NE(open(), nullptr);
        for (WidgetID id : c.ticked) ASSERT_TRUE(act(UserAction::kTick, id, u"on"));
        ASSERT_TRUE(act(UserAction::kOK));
        const dtpUpdateOptions& options = tree.checkedSelection;
        EXPECT_EQ(options.accepted, c.accepted);
        // The forced flag follows its box even when the choice is not accepted: the second row
        // expects forced true and accepted false.
        EXPECT_EQ(options.forced, std::count(c.ticked.begin(), c.ticked.end(), kinVORNUDForcedWidgetID) == 1);
        // The next opening starts unaccepted and with nothing ticked.
        tree.uncheckSubtree(tree.getRootPath());
    }
    // Cancel leaves the options unaccepted, whatever was ticked.
    ASSERT_NE(open(), nullptr);
    // This box alone is accepted with OK in the table above, and the last round of the loop ended
    // accepted, so the false below cannot be a leftover.
    ASSERT_TRUE(act(UserAction::kTick, kinVORNUDRepeatAreaWidgetID, u"on"));
    ASSERT_TRUE(act(UserAction::kCancel));
    EXPECT_FALSE(tree.checkedSelection.accepted);
}

}  // namespace
