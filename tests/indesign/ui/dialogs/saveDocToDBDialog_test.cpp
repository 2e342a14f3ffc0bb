// The save-to-server dialog in the host with the logic plug-in loaded, on a new front document: the
// proposed choice, the option groups each choice opens, the refused size range, the page plan state
// rows with their choose buttons, and a save run after Cancel that saves nothing.
#include "UIStartupFixture.h"

#include "FrontDocument.h"
#include "HostUI.h"
#include "IDialog.h"
#include "IDialogMgr.h"
#include "IDocument.h"
#include "IStringListControlData.h"
#include "ITreeViewMgr.h"
#include "TreeRowDump.h"
#include "UIPainter.h"
#include "UIWidgets.h"
#include "dtpUIDTPAdaptor.h"
#include "inVORNSaveDocToDBWidgetSupport.h"
#include "inVORNUIPublicationViewID.h"
#include "inVORNUISaveDocID.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using namespace UIStartupFixture;

// The helpers drive the dialog with simulated user actions and read its widgets back by ID. SetUp
// leaves a new front document but no dialog, so a test calls open() before it acts on a widget or
// asks for one.
class SaveDocToDBDialog : public HostTest {
protected:
    // The base set-up comes first because app is used straight after it, and the plug-in is
    // started before the document is made.
    void SetUp() override {
        HostTest::SetUp();
        app->Startup();
        database = NewFrontDocument();
    }
    // Returns void because ASSERT_NE leaves the function without a value. The dialog pointer is
    // kept in the fixture so that a test can still ask whether the dialog is open after OK.
    void open() {
        InterfacePtr<IDialogMgr> dialogs(app->ApplicationBoss(), IID_IDIALOGMGR);
        dialog = dialogs->CreateNewDialog({0, kinVORNUIPluginID, kViewRsrcType, kinVORNUISaveDocToDBDialogView},
                                          IDialog::kMovableModal);
        ASSERT_NE(dialog, nullptr);
        dialog->Open();
    }
    // Verbs that concern the whole dialog, such as kOK and kCancel, are sent with the default
    // widget and an empty value. The result tells whether the action could be carried out, and the
    // tests assert it before they look at its effects.
    bool act(UserAction::Verb verb, WidgetID widget = {}, std::u16string value = {}) {
        return app->UI().User().Act({verb, widget, std::move(value)});
    }
    IControlView* widget(WidgetID id) { return app->UI().FindWidget(id); }
    std::u16string shown(WidgetID id) { return UIWidgets::ValueText(widget(id)); }

    IDataBase* database = nullptr;
    IDialog* dialog = nullptr;
};

TEST_F(SaveDocToDBDialog, APlainDocumentProposesDocumentAndPageDataAndEachChoiceOpensItsGroups) {
    open();
    InterfacePtr<IStringListControlData> entries(widget(kinVORNDoc2DBChoiceWidgetID), IID_ISTRINGLISTCONTROLDATA);
    EXPECT_EQ(entries->Length(), 6);
    EXPECT_EQ(shown(kinVORNDoc2DBChoiceWidgetID), u"Document and page data");
    EXPECT_TRUE(widget(kinVORNDoc2DBCloseWidgetID)->IsEnabled());
    EXPECT_FALSE(widget(kinVORNDoc2DBMinWidthWidgetID)->IsVisible());
    // Kept as the reference for the end of the test: the tree gives up room for the sizes and has
    // to come back to exactly this edge.
    const double treeBottom = widget(kinVORNDoc2DBTreeWidgetID)->GetFrame().bottom;

    ASSERT_TRUE(act(UserAction::kChoose, kinVORNDoc2DBChoiceWidgetID, u"Document as product template"));
    EXPECT_TRUE(widget(kinVORNDoc2DBMinWidthWidgetID)->IsVisible());
    EXPECT_TRUE(widget(kinVORNDoc2DBSizesHeadingWidgetID)->IsVisible());
    // Coordinates grow downwards, so a bottom smaller than the heading's top means that the tree
    // ends above the heading.
    EXPECT_LT(widget(kinVORNDoc2DBTreeWidgetID)->GetFrame().bottom, widget(kinVORNDoc2DBSizesHeadingWidgetID)->GetFrame().top)
        << "the tree leaves the sizes their room";
    // Ticked here so that the later "off" proves that the choice of page data cleared the box, and
    // not that it had never been ticked.
    ASSERT_TRUE(act(UserAction::kTick, kinVORNDoc2DBCloseWidgetID, u"on"));
    const char* keep = std::getenv("VORN_KEEP_SNAPSHOTS");
    // The variable is tested for null before it becomes a path, since a path cannot be built from
    // a null pointer. Without it the picture goes to the temporary folder.
    const std::filesystem::path folder = keep ? keep : std::filesystem::temp_directory_path();
    EXPECT_TRUE(UIPainter::WritePNG(dialog->GetDialogPanel(), (folder / "save-to-server.png").string()));

    ASSERT_TRUE(act(UserAction::kChoose, kinVORNDoc2DBChoiceWidgetID, u"Page data"));
    // Page data alone leaves the close option without use: the box is both disabled and unticked,
    // so the earlier tick cannot be carried into a save.
    EXPECT_FALSE(widget(kinVORNDoc2DBCloseWidgetID)->IsEnabled());
    EXPECT_EQ(shown(kinVORNDoc2DBCloseWidgetID), u"off");
    EXPECT_FALSE(widget(kinVORNDoc2DBMinWidthWidgetID)->IsVisible());
    EXPECT_EQ(widget(kinVORNDoc2DBTreeWidgetID)->GetFrame().bottom, treeBottom);
    dialog->Close(false);
}

// The range is checked on OK whatever the current choice shows. The test runs one refusal and then
// one accepted save in the same dialog, so it also shows that a refusal leaves the dialog usable.
TEST_F(SaveDocToDBDialog, AMinimumAboveItsMaximumIsRefusedEvenWhileTheSizesAreHidden) {
    open();
    ASSERT_TRUE(act(UserAction::kChoose, kinVORNDoc2DBChoiceWidgetID, u"Document as product template"));
    ASSERT_TRUE(act(UserAction::kType, kinVORNDoc2DBMinWidthWidgetID, u"100"));
    // 100 to 50 is an inverted range. Typing it raises no objection yet; the refusal comes with
    // OK.
    ASSERT_TRUE(act(UserAction::kType, kinVORNDoc2DBMaxWidthWidgetID, u"50"));
    ASSERT_TRUE(act(UserAction::kChoose, kinVORNDoc2DBChoiceWidgetID, u"Page data"));  // the sizes hidden
    ASSERT_TRUE(act(UserAction::kOK));
    EXPECT_TRUE(dialog->IsOpen());
    // The maximum is the field that gets marked, although it is hidden at this moment.
    EXPECT_TRUE(widget(kinVORNDoc2DBMaxWidthWidgetID)->GetHighlight());
    ASSERT_FALSE(app->Alerts().Records().empty());
    EXPECT_EQ(app->Alerts().Records().back().key, u"0xa7b00kinVORNDoc2DBInvalidRangeKey");
    // A refused OK must leave the shared settings without a request, because a save run reads them
    // later.
    EXPECT_FALSE(dtpSaveDocToDBWidgetSupport::saveSettings().requested);
    ASSERT_TRUE(act(UserAction::kChoose, kinVORNDoc2DBChoiceWidgetID, u"Document and page data"));
    // This choice does not open the size fields, so the maximum is shown by hand before the user
    // action types into it.
    widget(kinVORNDoc2DBMaxWidthWidgetID)->Show();
    ASSERT_TRUE(act(UserAction::kType, kinVORNDoc2DBMaxWidthWidgetID, u"100"));  // equal passes
    ASSERT_TRUE(act(UserAction::kOK));
    EXPECT_FALSE(dialog->IsOpen());
    // The settings are static and outlive the dialog, which is why they can be read after it has
    // closed.
    const auto& settings = dtpSaveDocToDBWidgetSupport::saveSettings();
    EXPECT_TRUE(settings.requested);
    EXPECT_EQ(settings.dataChoice, dtpSaveDocToDBWidgetSupport::kDocAndPageData);
    EXPECT_TRUE(settings.target.isEmpty()) << "no node selected";
    EXPECT_EQ(settings.documentData.minWidth, 100);
    // The sizes are stored although the choice made is not a template: 100 to 100 counts as a
    // template size.
    EXPECT_TRUE(settings.documentData.hasTemplateSize);
}

// The rows are read as text first, then the choose button of two rows is pressed and the choice
// cancelled. Row 0 has a plan and row 1 has none, so both starting points are covered.
TEST_F(SaveDocToDBDialog, PlanStateRowsShowTheirStatesAndAChoiceCancelledLeavesTheStateAsItWas) {
    open();
    auto state = [](int32_t page, const char16_t* plan, const char16_t* path, int32_t value) {
        dtpPagePlanState made;
        made.pageNumber = page;
        made.planID = plan;
        made.planPath = path;
        made.state = value;
        return made;
    };
    // A reference to the list the dialog itself shows, not a copy. The checks at the end therefore
    // see any change that the choose buttons make.
    std::vector<dtpPagePlanState>& states = dtpSaveDocToDBWidgetSupport::pagePlanStates();
    states = {state(12, u"PP-12", u"Tools catalogue 2024/Fasteners/12", 0), state(13, u"", u"", 1),
              state(14, u"PP-14", u"Tools catalogue 2024/Fasteners/14", 2), state(30, u"PP-30", u"Fasteners/30", 3)};
    InterfacePtr<ITreeViewMgr> rows(widget(kinVORNDoc2DBPlanStatesWidgetID), IID_ITREEVIEWMGR);
    // The list was replaced behind the tree's back, so the tree is told to build its rows anew.
    rows->ChangeRoot(true);
    ASSERT_TRUE(act(UserAction::kChoose, kinVORNDoc2DBChoiceWidgetID, u"Page data"));  // shows the states
    ASSERT_TRUE(widget(kinVORNDoc2DBPlanStatesWidgetID)->IsVisible());
    const std::string text = TreeRowDump::Text(widget(kinVORNDoc2DBPlanStatesWidgetID));
    // A row shows page number, plan path and state text; the plan ID is not among them. The values
    // 0, 1, 2 and 3 read "Correct", "Wrong", "Chosen by you" and "From the server", and a page
    // without a plan keeps an empty path column.
    for (const char* row : {"\"12\"  \"Tools catalogue 2024/Fasteners/12\"  \"Correct\"", "\"13\"  \"\"  \"Wrong\"",
                            "\"14\"  \"Tools catalogue 2024/Fasteners/14\"  \"Chosen by you\"",
                            "\"30\"  \"Fasteners/30\"  \"From the server\""})
        EXPECT_NE(text.find(row), std::string::npos) << row << "\n" << text;

    // Each choose button opens the plan choice; cancelled, the state stays.
    for (int64_t row : {0, 1}) {
        SCOPED_TRACE(row);
        // The answer has to be queued before the press, because the choice dialog has already been
        // opened and closed when Act returns.
        app->UI().User().QueueDialogAnswers(kinVORNUICVChoiceDialogView, {{UserAction::kCancel}});
        UserAction press{UserAction::kPress, kinVORNPagePlanStateChooseWidgetID};
        // The button has the same widget ID in each row, so the tree and the row number are needed
        // to say which one is pressed.
        press.tree = kinVORNDoc2DBPlanStatesWidgetID;
        press.row = row;
        ASSERT_TRUE(app->UI().User().Act(press));
        ASSERT_FALSE(app->UI().Dialogs().empty());
        EXPECT_EQ(app->UI().Dialogs().back().resourceID, kinVORNUICVChoiceDialogView);
        EXPECT_TRUE(app->UI().Dialogs().back().closed);
        EXPECT_FALSE(dtpUIDTPAdaptor::planChoiceAccepted());
    }
    // An accepted choice would show as another plan or state; after two cancelled ones page 12
    // still has its plan with state 0 and page 13 still has state 1.
    EXPECT_EQ(states[0].planID, u"PP-12");
    EXPECT_EQ(states[0].state, 0);
    EXPECT_EQ(states[1].state, 1);
    EXPECT_TRUE(dialog->IsOpen());
    dialog->Close(false);
}

// Cancel leaves no request behind, and the save run then counts as successful without touching the
// document. Only a missing document makes it return false.
TEST_F(SaveDocToDBDialog, AfterCancelTheSaveRunSavesNothing) {
    open();
    ASSERT_TRUE(act(UserAction::kCancel));
    InterfacePtr<IDocument> document(database, database->GetRootUID(), IID_IDOCUMENT);
    EXPECT_TRUE(inVORNSaveDocToDBWidgetSupport::performDTPSave(document.get()));
    EXPECT_FALSE(inVORNSaveDocToDBWidgetSupport::performDTPSave(nullptr));
    // The true result above could also come from a real save, so the unmodified database is what
    // proves that nothing was written.
    EXPECT_FALSE(database->IsModified());
}

}  // namespace
