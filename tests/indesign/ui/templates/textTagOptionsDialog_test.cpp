// The text tag options dialog in the host with the logic plug-in, on the product template's
// description: the rows each kind shows and the dialog's size, the default text against the delete
// counts at once, OK laying the tag over the selected text in one undo step (a blank style entry
// leaving its style out), a second opening showing the first's options, a tag the logic plug-in
// cannot make alerted with the document unchanged, and the node filters of a stopped server.
#include "CAlert.h"
#include "CommandProcessor.h"
#include "DocumentModel.h"
#include "FileContent.h"
#include "HostUI.h"
#include "IBoolData.h"
#include "IControlView.h"
#include "IDialog.h"
#include "IDialogMgr.h"
#include "IDocumentUtils.h"
#include "ISelectionSuites.h"
#include "ISelectionUtils.h"
#include "ITextModel.h"
#include "TextIDs.h"
#include "UIWidgets.h"
#include "dbTestSupport.h"
#include "dialogs/UIStartupFixture.h"
#include "dtpUIDBFacade.h"
#include "dtpUIDBInterface.h"
#include "inVORNUITemplatesID.h"
#include "inVORNUILogicSession.h"
#include "testServerSupport.h"
#include "uiModelFakes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace {

// The description story of the product template, and the reference it holds.
constexpr uint32_t kDescriptionStory = 20;
// The end is exclusive: the reference takes characters 0 to 26, and the paragraph's closing return
// at 27 stays outside the selection.
constexpr int32_t kReferenceEnd = 27;
const std::u16string kDescription = u"<VORNREF A=\"description\" />\r";

// Answers with two fixed filters, so the node filter row has entries to choose without a running
// server.
class NodeFilters : public FakeLogicSession {
public:
    dtpFetchResult<std::vector<std::u16string>> getNodeFilters() override {
        return dtpFetchResult<std::vector<std::u16string>>({u"nf-products", u"nf-assets"});
    }
};

class TextTagOptionsDialog : public UIStartupFixture::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        app->Startup();
        const std::string path = home + "/product.vdoc";
        // The test works on a copy in its home folder, so tagging and saving leave the shared
        // template untouched.
        std::filesystem::copy_file(std::string(VORN_TESTSERVER_DATA) + "/templates/product.vdoc", path);
        db = DocumentModel::Open(path);
        ASSERT_NE(db, nullptr);
        // The window is opened before the selection is set, since selectDescription reaches the
        // text through the active selection.
        Utils<IDocumentUtils>()->OpenLayoutWindow(UIDRef(db, db->GetRootUID()));
        selectDescription(0, kReferenceEnd);
    }
    // Returns void because a failing ASSERT_TRUE leaves by a plain return, which a function with a
    // result could not compile.
    void selectDescription(int32_t start, int32_t end) {
        ASSERT_TRUE(InterfacePtr<ITextSelectionSuite>(Utils<ISelectionUtils>()->GetActiveSelection(),
                                                      IID_ITEXTSELECTIONSUITE)
                        ->SetTextSelection(UIDRef(db, UID(kDescriptionStory)), start, end, Selection::kDontScroll));
    }
    // Opens dialog 3180 as the insert actions do: a repeat tag for true, a condition tag for false.
    IDialog* open(bool repeat) {
        InterfacePtr<IDialogMgr> dialogs(app->ApplicationBoss(), IID_IDIALOGMGR);
        IDialog* dialog = dialogs->CreateNewDialog(
            {0, kinVORNUIPluginID, kViewRsrcType, kinVORNUITextTagOptionsDialogView}, IDialog::kMovableModal);
        // A dialog that could not be created goes back to the caller as null, for its own
        // ASSERT_NE to report.
        if (dialog) reopen(dialog, repeat);
        return dialog;
    }
    // The kind goes into the panel's flag before Open, so the dialog opens with the rows of that
    // kind. This works on a closed dialog too, which is how one dialog object gets its second
    // opening without being created anew.
    static void reopen(IDialog* dialog, bool repeat) {
        InterfacePtr<IBoolData>(dialog->GetDialogPanel(), IID_IBOOLDATA)->Set(repeat);
        dialog->Open();
    }
    // False means that the action was refused, as when typing into a disabled field or choosing an
    // entry that the list does not hold, so the tests check for both results.
    bool act(UserAction::Verb verb, WidgetID widget = {}, std::u16string value = {}) {
        return app->UI().User().Act({verb, widget, std::move(value)});
    }
    IControlView* widget(WidgetID id) { return app->UI().FindWidget(id); }
    std::u16string shown(WidgetID id) { return UIWidgets::ValueText(widget(id)); }
    // Gives the whole story with its closing return, so a comparison also catches changes outside
    // the reference.
    std::u16string description() {
        return InterfacePtr<ITextModel>(db, UID(kDescriptionStory), IID_ITEXTMODEL)->GetContent().Text();
    }
    std::vector<std::u16string> undoSteps() { return app->GetJournal().UndoStepNames(db); }
    // Returns the bytes of the saved file, so two states of the document can be compared as a
    // whole. A failed save is recorded as a test failure, but the test goes on.
    std::string saved(const std::string& name) {
        const std::string path = home + "/" + name;
        EXPECT_EQ(Utils<IDocumentUtils>()->SaveAs(UIDRef(db, db->GetRootUID()), path, 0), kSuccess);
        return ReadFile(path);
    }

    IDataBase* db = nullptr;
};

// The members are constructed before SetUp runs, so the fake session is in place when the
// application starts. The session must stay declared ahead of its installation: it is then built
// first and destroyed last, and the installation never outlives it.
class WithNodeFilters : public TextTagOptionsDialog {
protected:
    NodeFilters logic;
    FakeLogicSession::Installation installed{logic};
};

TEST_F(WithNodeFilters, EachKindStacksItsRowsFromTheTopAndTheDialogFitsThem) {
    // The order is that on the screen, from top to bottom, because the loop below works out each
    // expected position from the place in this list.
    const std::vector<WidgetID> repeatRows = {kinVORNTTODeleteBeforeWidgetID,     kinVORNTTODeleteAfterWidgetID,
                                              kinVORNTTODefaultTextWidgetID,      kinVORNTTORepeatSeparatorWidgetID,
                                              kinVORNTTOFirstLineStyleWidgetID,   kinVORNTTOOddLineStyleWidgetID,
                                              kinVORNTTOEvenLineStyleWidgetID,    kinVORNTTOLastOddLineStyleWidgetID,
                                              kinVORNTTOLastEvenLineStyleWidgetID, kinVORNTTONodeFilterWidgetID};
    const std::vector<WidgetID> conditionRows = {kinVORNTTODeleteBeforeWidgetID, kinVORNTTODeleteAfterWidgetID,
                                                 kinVORNTTODefaultTextWidgetID, kinVORNTTOConditionWidgetID};
    const struct {
        bool repeat;
        // For a condition tag the hidden rows are the repeat list from its fourth entry on, seven
        // in all, as the first three rows belong to both kinds.
        std::vector<WidgetID> shownRows, hiddenRows;
        // Ten rows make 5 + 270 + 23 = 298, and four make 5 + 108 + 23 = 136.
        double height;  // 5 above, 22 a row and 5 below it, 23 at the end
    } cases[] = {
        {true, repeatRows, {kinVORNTTOConditionWidgetID}, 5 + 10 * 27 + 23},
        {false, conditionRows, {repeatRows.begin() + 3, repeatRows.end()}, 5 + 4 * 27 + 23},
    };
    for (const auto& c : cases) {
        IDialog* dialog = open(c.repeat);
        ASSERT_NE(dialog, nullptr);
        double top = 5;
        // Each row starts 27 below the one before. The default text is third for both kinds, at 5
        // + 2 * 27 = 59, which is the value its label is checked against after the loop.
        for (WidgetID id : c.shownRows) {
            EXPECT_TRUE(widget(id)->IsVisible()) << UIWidgets::Name(id);
            EXPECT_EQ(widget(id)->GetFrame().top, top) << UIWidgets::Name(id);
            top += 27;
        }
        // Labels stand beside their fields.
        EXPECT_EQ(widget(kinVORNTTODefaultTextLabelWidgetID)->GetFrame().top, 59);
        for (WidgetID id : c.hiddenRows) EXPECT_FALSE(widget(id)->IsVisible()) << UIWidgets::Name(id);
        EXPECT_EQ(dialog->GetDialogPanel()->GetFrame().Height(), c.height) << c.repeat;
        // The dialog is closed before the next pass opens another, because widgets are looked up
        // by ID alone and both dialogs use the same IDs.
        ASSERT_TRUE(act(UserAction::kCancel));
    }
}

// Each state is read straight after one action while the dialog is still open, so the change must
// come from the edit itself and not from OK or a new opening.
TEST_F(WithNodeFilters, ADefaultTextDisablesTheDeleteCountsAtOnceAndTheOtherWayRound) {
    ASSERT_NE(open(true), nullptr);
    ASSERT_TRUE(act(UserAction::kType, kinVORNTTODefaultTextWidgetID, u"n/a"));
    EXPECT_FALSE(widget(kinVORNTTODeleteBeforeWidgetID)->IsEnabled());
    EXPECT_FALSE(widget(kinVORNTTODeleteAfterWidgetID)->IsEnabled());
    ASSERT_TRUE(act(UserAction::kType, kinVORNTTODefaultTextWidgetID, u""));
    EXPECT_TRUE(widget(kinVORNTTODeleteBeforeWidgetID)->IsEnabled());
    ASSERT_TRUE(act(UserAction::kType, kinVORNTTODeleteAfterWidgetID, u"2"));
    EXPECT_FALSE(widget(kinVORNTTODefaultTextWidgetID)->IsEnabled());
    EXPECT_FALSE(act(UserAction::kType, kinVORNTTODefaultTextWidgetID, u"refused")) << "a disabled field";
    // A count of 0 means nothing to delete, so it frees the default text just as the emptied text
    // freed the counts above.
    ASSERT_TRUE(act(UserAction::kType, kinVORNTTODeleteAfterWidgetID, u"0"));
    EXPECT_TRUE(widget(kinVORNTTODefaultTextWidgetID)->IsEnabled());
    ASSERT_TRUE(act(UserAction::kCancel));
}

TEST_F(WithNodeFilters, OKLaysTheRepeatTagOverTheSelectionInOneUndoStep) {
    // Only the difference matters, so steps already in the list from opening the document would do
    // no harm.
    const size_t steps = undoSteps().size();
    IDialog* dialog = open(true);
    ASSERT_TRUE(act(UserAction::kType, kinVORNTTORepeatSeparatorWidgetID, u", "));
    ASSERT_TRUE(act(UserAction::kChoose, kinVORNTTOFirstLineStyleWidgetID, u"Body"));
    ASSERT_TRUE(act(UserAction::kChoose, kinVORNTTOOddLineStyleWidgetID, u"ProductName"));
    // A style has to be chosen first, or its absence from the tag would prove nothing about the
    // blank entry.
    ASSERT_TRUE(act(UserAction::kChoose, kinVORNTTOEvenLineStyleWidgetID, u"Body"));
    // The blank first entry takes the even lines' style out again, and that style only.
    ASSERT_TRUE(act(UserAction::kChoose, kinVORNTTOEvenLineStyleWidgetID, u"[Default Paragraph]"));
    ASSERT_TRUE(act(UserAction::kChoose, kinVORNTTONodeFilterWidgetID, u"nf-products"));
    ASSERT_TRUE(act(UserAction::kOK));
    EXPECT_TRUE(dialog->WasConfirmed());
    // The attributes appear in alphabetical order, not in the order of the answers, and rows left
    // untouched add none. The closing tag stands before the return, so the tag covers exactly the
    // selected range.
    EXPECT_EQ(description(), u"<VORNREPEAT L1S=\"Body\" NF=\"nf-products\" OLS=\"ProductName\" RS=\", \" >"
                             u"<VORNREF A=\"description\" /></VORNREPEAT>\r");
    EXPECT_EQ(undoSteps().size(), steps + 1);
    EXPECT_TRUE(app->Alerts().Records().empty());
    // A single undo has to remove the opening and the closing tag together, although they lie at
    // opposite ends of the reference.
    ASSERT_TRUE(app->GetJournal().Undo(db));
    EXPECT_EQ(description(), kDescription);
}

TEST_F(WithNodeFilters, ASecondOpeningShowsTheFirstUsesOptionsWithTheKindSetAnew) {
    IDialog* dialog = open(true);
    ASSERT_TRUE(act(UserAction::kType, kinVORNTTODeleteBeforeWidgetID, u"2"));
    ASSERT_TRUE(act(UserAction::kType, kinVORNTTORepeatSeparatorWidgetID, u" | "));
    ASSERT_TRUE(act(UserAction::kChoose, kinVORNTTOFirstLineStyleWidgetID, u"ProductName"));
    ASSERT_TRUE(act(UserAction::kChoose, kinVORNTTONodeFilterWidgetID, u"nf-assets"));
    ASSERT_TRUE(act(UserAction::kOK));
    reopen(dialog, true);
    EXPECT_EQ(shown(kinVORNTTODeleteBeforeWidgetID), u"2");
    EXPECT_EQ(shown(kinVORNTTORepeatSeparatorWidgetID), u" | ");
    EXPECT_EQ(shown(kinVORNTTOFirstLineStyleWidgetID), u"ProductName");
    EXPECT_EQ(shown(kinVORNTTONodeFilterWidgetID), u"nf-assets");
    ASSERT_TRUE(act(UserAction::kCancel));
    // The delete count is a row of both kinds, so the 2 entered for the repeat tag shows here as
    // well, while the separator is hidden although it was given a value.
    reopen(dialog, false);
    EXPECT_EQ(shown(kinVORNTTODeleteBeforeWidgetID), u"2");
    EXPECT_FALSE(widget(kinVORNTTORepeatSeparatorWidgetID)->IsVisible());
    EXPECT_TRUE(widget(kinVORNTTOConditionWidgetID)->IsVisible());
    ASSERT_TRUE(act(UserAction::kCancel));
}

// The logic plug-in fails when the text cannot take the tag (it alerts the failed command itself),
// and quietly when no text is selected; either way the dialog's alert says that nothing changed.
TEST_F(WithNodeFilters, ATagTheLogicCannotMakeIsAlertedAndTheDocumentStaysAsItWas) {
    const std::string before = saved("before.vdoc");
    const size_t steps = undoSteps().size();
    const struct {
        const char* what;
        std::function<void()> prepare, restore;
        size_t alerts;
    } cases[] = {
        {"the text insert fails", [this] { app->Commands().SetFailing(kInsertTextCmdBoss, true); },
         [this] { app->Commands().SetFailing(kInsertTextCmdBoss, false); }, 2},
        {"a frame is selected, no text",
         [this] {
             UIDList frame(db);
             // Replacing the selection with a frame drops the text selection made in SetUp, so OK
             // finds no text to tag.
             frame.Append(UID(24));
             InterfacePtr<ILayoutSelectionSuite>(Utils<ISelectionUtils>()->GetActiveSelection(),
                                                 IID_ILAYOUTSELECTIONSUITE)
                 ->SelectPageItems(frame, Selection::kReplace, Selection::kDontScroll);
         },
         [this] { selectDescription(0, kReferenceEnd); }, 1},
    };
    for (const auto& c : cases) {
        // Without this, the alerts of the case before would be counted again.
        app->Alerts().Clear();
        c.prepare();
        IDialog* dialog = open(false);
        ASSERT_TRUE(act(UserAction::kTick, kinVORNTTOConditionWidgetID, u"on")) << c.what;
        ASSERT_TRUE(act(UserAction::kOK)) << c.what;
        // The normal state comes back before the checks, so the save below and the next case do
        // not run with a failing command or without selected text.
        c.restore();
        EXPECT_FALSE(dialog->IsOpen()) << c.what << ": the dialog closes as usual";
        const std::vector<AlertRecord>& alerts = app->Alerts().Records();
        ASSERT_EQ(alerts.size(), c.alerts) << c.what;
        // The dialog's alert comes after that of the failed command, so the last record is the
        // right one whether there are two or one.
        EXPECT_EQ(alerts.back().kind, AlertRecord::kError) << c.what;
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // test for a prefix and leaves the rest of the message open.
        EXPECT_EQ(alerts.back().message.rfind(u"The tag could not be laid over the selected text", 0), 0u) << c.what;
        EXPECT_EQ(description(), kDescription) << c.what;
        EXPECT_EQ(undoSteps().size(), steps) << c.what;
        // The file's bytes also show changes that neither the text nor the undo list would reveal.
        EXPECT_EQ(saved("after.vdoc"), before) << c.what;
    }
}

// The session's own logic, logged in to a test server that then stops.
class AgainstAStoppedServer : public TextTagOptionsDialog {
protected:
    // The order counts: the login needs a live server, and stopping it afterwards leaves a session
    // that is logged in but whose later fetch of the node filters fails.
    void SetUp() override {
        TextTagOptionsDialog::SetUp();
        dtpUIDBInterface::install(&inVORNUILogicSession::lookUp);
        ASSERT_TRUE(getUIDBFacade().authenticate(server.http(), u"demo", "demo", u"", 0, u"", ""));
        server.server->stop();
    }
    dbtest::RunningServer server;
};

TEST_F(AgainstAStoppedServer, TheNodeFilterListHoldsTheBlankEntryLoggedOnceAndNothingIsAlerted) {
    ASSERT_NE(open(true), nullptr);
    // The blank entry can be chosen and another row still takes text, so the failed fetch leaves
    // the dialog usable. The named filter is refused next because it never reached the list.
    ASSERT_TRUE(act(UserAction::kChoose, kinVORNTTONodeFilterWidgetID, u" "));
    ASSERT_TRUE(act(UserAction::kType, kinVORNTTORepeatSeparatorWidgetID, u", "));
    EXPECT_FALSE(act(UserAction::kChoose, kinVORNTTONodeFilterWidgetID, u"nf-products"));
    EXPECT_TRUE(app->Alerts().Records().empty());
    const std::string log = ReadFile(mainLog());
    // Both messages are expected exactly once, although the list is used twice after opening, so
    // using it must not repeat the fetch.
    EXPECT_EQ(dbtest::countOf(log, "node filters could not be fetched"), 1u) << log;
    EXPECT_EQ(dbtest::countOf(log, "Connection refused"), 1u) << log;
    ASSERT_TRUE(act(UserAction::kCancel));
}

}  // namespace
