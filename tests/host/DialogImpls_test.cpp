// Dialogs, palette panels and the scripted user over the fixture's demo dialog; the other answered
// parts of the user interface: alerts by key, task progress bars, choosers, the Shift key and the
// wait cursor.
#include "UITestSupport.h"

#include "AcquireWaitCursor.h"
#include "CAlert.h"
#include "IBoolData.h"
#include "IDropDownListController.h"
#include "IPanelMgr.h"
#include "IWindow.h"
#include "IWindowListUtils.h"
#include "KeyStates.h"
#include "SDKFileDocumentChooser.h"
#include "SDKFileSaveChooser.h"
#include "SDKFolderChooser.h"
#include "TaskProgressBar.h"
#include "UIWidgets.h"

namespace {

using Dialogs = UITest;
using UA = UserAction;

TEST_F(Dialogs, ARefusedFieldKeepsTheDialogOpenUntilItIsMendedThenOKApplies) {
    // The answers are queued before the dialog opens and are used up in WaitForDialog. OK is
    // pressed three times: at once, with the port 99999 and with 8080.
    app.UI().User().QueueDialogAnswers(UIFixture::kDemoDialog, {{UA::kOK},
                                                                {UA::kType, UIFixture::kName, u"Ada"},
                                                                {UA::kType, UIFixture::kPort, u"99999"},
                                                                {UA::kOK},
                                                                {UA::kType, UIFixture::kPort, u"8080"},
                                                                {UA::kOK}});
    IDialog* dialog = NewDemoDialog();
    dialog->Open();
    EXPECT_EQ(app.UI().FrontDialog(), dialog);
    dialog->WaitForDialog();
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_TRUE(dialog->WasConfirmed());
    // One "Validate modal" for each press of OK and a single Apply after the last: refused fields
    // must never reach Apply, and AutoDetach comes once, when the dialog closes.
    EXPECT_EQ(Events(),
              u"started;Initialize;AutoAttach;Validate modal;Validate modal;Validate modal;Apply Ada:8080;AutoDetach");
    // The field refused last is the one selected.
    EXPECT_TRUE(Find(dialog->GetDialogPanel(), UIFixture::kPort)->GetHighlight());
    EXPECT_FALSE(Find(dialog->GetDialogPanel(), UIFixture::kName)->GetHighlight());
    EXPECT_FALSE(app.UI().User().HasFailed());
    EXPECT_EQ(app.UI().FrontDialog(), nullptr);
    // A closed modal dialog must also leave the window list, or the application would go on
    // looking as if a modal window were open.
    EXPECT_TRUE(app.Windows().empty());
    const auto& log = app.UI().User().Log();
    // The record names the widget that was refused, here 0x98106, the port field.
    EXPECT_NE(std::find(log.begin(), log.end(), "validation refused 0x98106"), log.end());
    EXPECT_EQ(log.back(), "dialog 100 confirmed");
}

TEST_F(Dialogs, CancelTellsTheControllerAndAnUnansweredDialogIsCancelledAndFails) {
    app.UI().User().QueueDialogAnswers(UIFixture::kDemoDialog, {{UA::kCancel}});
    IDialog* first = NewDemoDialog();
    first->Open();
    first->WaitForDialog();
    EXPECT_FALSE(first->WasConfirmed());
    EXPECT_FALSE(app.UI().User().HasFailed());

    // No answers are queued for this one. WaitForDialog then has to cancel the dialog itself and
    // record a failure, so a test that forgot its answers fails instead of waiting for ever.
    IDialog* second = NewDemoDialog();
    second->Open();
    second->WaitForDialog();  // nobody answers: it must not hang
    EXPECT_FALSE(second->IsOpen());
    // Both ways of cancelling reach the controller as UserCancelled, and neither calls Validate or
    // Apply. "started" comes once, while each dialog has its own Initialize and AutoAttach.
    EXPECT_EQ(Events(), u"started;Initialize;AutoAttach;UserCancelled;AutoDetach;Initialize;AutoAttach;UserCancelled;"
                        u"AutoDetach");
    EXPECT_EQ(app.UI().User().Failures(), std::vector<std::string>{"dialog 100 opened with no answers: cancelled"});
    ASSERT_EQ(app.UI().Dialogs().size(), 2u);
    EXPECT_TRUE(app.UI().Dialogs()[1].closed);
    EXPECT_FALSE(app.UI().Dialogs()[1].confirmed);
}

TEST_F(Dialogs, AnswersThatLeaveTheDialogOpenCancelItAndUnusedOnesFail) {
    ScriptedUser& user = app.UI().User();
    // The answers type a name but never press OK or Cancel. When they run out the dialog would
    // stay open, so it is cancelled and the failure names it.
    user.QueueDialogAnswers(UIFixture::kDemoDialog, {{UA::kType, UIFixture::kName, u"Ada"}});
    IDialog* dialog = NewDemoDialog();
    dialog->Open();
    dialog->WaitForDialog();
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_EQ(user.Failures(), std::vector<std::string>{"the answers for dialog 100 left it open: cancelled"});
    // No dialog 7 is opened, so its answers stay in the queue and are reported. The last value is
    // the line of the script the action came from, which the message repeats.
    user.QueueDialogAnswers(7, {{UA::kOK, {}, {}, 12}});
    EXPECT_EQ(user.Unused(), std::vector<std::string>{"answers for dialog 7 (line 12) unused"});
}

TEST_F(Dialogs, ANonModalDialogStaysOpenUntilClosedAndIsNoModalWindow) {
    IDialog* dialog = NewDemoDialog(IDialog::kModeless);
    dialog->Open();
    // Returns with the dialog still open, because a modeless dialog does not wait for the user.
    // Act then works on the open dialog directly, with no queue.
    dialog->WaitForDialog();
    EXPECT_TRUE(dialog->IsOpen());
    EXPECT_TRUE(app.Windows().empty());
    EXPECT_TRUE(app.UI().User().Act({UA::kType, UIFixture::kName, u"Bo"}));
    EXPECT_TRUE(dialog->IsOpen());
    EXPECT_TRUE(app.UI().User().Act({UA::kOK}));
    EXPECT_FALSE(dialog->IsOpen());
    // The event is "Validate" here and not "Validate modal". No port was typed, so the 8080 that
    // is applied was already in the field.
    EXPECT_EQ(Events(), u"started;Initialize;AutoAttach;Validate;Apply Bo:8080;AutoDetach");
}

TEST_F(Dialogs, AModalDialogIsAModalWindowWhileOpenAndCarriesItsTitleAndValue) {
    IDialog* dialog = NewDemoDialog();
    // The window is asked for on the dialog and the value on its panel; the two interfaces do not
    // sit on the same object.
    InterfacePtr<IWindow> window(dialog, IID_IWINDOW);
    window->SetTitle(PMString("kFixtureProxyKey"));
    EXPECT_EQ(window->GetTitle().Translated().GetText(), u"Use a proxy");
    InterfacePtr<IBoolData> value(dialog->GetDialogPanel(), IID_IBOOLDATA);
    ASSERT_TRUE(value);
    value->Set(true);
    dialog->Open();
    EXPECT_EQ(app.Windows(), std::vector<IWindowListUtils::WindowKind>{IWindowListUtils::kModalDialog});
    dialog->Close(false);
    EXPECT_TRUE(app.Windows().empty());
    InterfacePtr<IDialogMgr> dialogs(app.ApplicationBoss(), IID_IDIALOGMGR);
    // There is no dialog with the resource number 999, and the manager answers with null, so
    // callers have to check the result before they use it.
    EXPECT_EQ(dialogs->CreateNewDialog({0, PluginID(0x98000), kViewRsrcType, 999}, IDialog::kMovableModal), nullptr);
    EXPECT_TRUE(dialogs->CreateNewDialog({0, PluginID(), kViewRsrcType, UIFixture::kDemoDialog}, IDialog::kModal, true,
                                         true, true)
                    ->IsResizable());
}

// The user reaches only what a person could: a typed number that is not one, a hidden or disabled
// widget, a widget of no open dialog or shown panel, a verb of another kind.
TEST_F(Dialogs, TheScriptedUserActsOnlyOnReachableWidgetsOfTheirKind) {
    IDialog* dialog = NewDemoDialog(IDialog::kModeless);
    dialog->Open();
    // Must come before the table runs: item 2 is Blue, whose row expects a disabled entry, while
    // Green can still be chosen.
    InterfacePtr<IDropDownListController>(Find(dialog->GetDialogPanel(), UIFixture::kColour),
                                          IID_IDROPDOWNLISTCONTROLLER)
        ->DisableItem(2, false, false);
    struct Case {
        UserAction action;
        const char* failure;  // null: it acts
    };
    // A message starts with the script line when the action has one, as in the first row with 3.
    // The rows run in order on the same dialog, so the later ones build on the state the earlier
    // ones leave, such as the mixed box that is then pressed.
    const Case cases[] = {
        {{UA::kType, UIFixture::kHidden, u"x", 3}, "line 3: type: the widget 0x9810b is hidden"},
        {{UA::kPress, UIFixture::kDisabled}, "press: the widget 0x9810c is disabled"},
        {{UA::kType, WidgetID(0x98fff), u"x"}, "type: the widget 0x98fff is not in the front dialog or a shown panel"},
        {{UA::kType, UIFixture::kProxy, u"x"}, "type 0x98104: not an edit box"},
        {{UA::kType, UIFixture::kPort, u"12ab"}, "type 0x98106: not a number: \"12ab\""},
        {{UA::kChoose, UIFixture::kColour, u"Blue"}, "choose 0x98105: the entry \"Blue\" is disabled"},
        {{UA::kChoose, UIFixture::kColour, u"Pink"}, "choose 0x98105: no entry \"Pink\""},
        {{UA::kTick, UIFixture::kProxy, u"maybe"}, "tick 0x98104: a box is ticked on, off or mixed"},
        {{UA::kTick, UIFixture::kProxy, u"mixed"}, nullptr},
        {{UA::kChoose, UIFixture::kColour, u"Green"}, nullptr},
        {{UA::kType, UIFixture::kNested, u"deep"}, nullptr},
        {{UA::kPress, UIFixture::kProxy}, nullptr},
    };
    for (const Case& c : cases) {
        // Taken before each action, so that one that succeeds is also shown to record no failure.
        size_t before = app.UI().User().Failures().size();
        bool acted = app.UI().User().Act(c.action);
        EXPECT_EQ(acted, c.failure == nullptr) << (c.failure ? c.failure : "");
        if (c.failure) {
            EXPECT_EQ(app.UI().User().Failures().back(), c.failure);
        } else {
            EXPECT_EQ(app.UI().User().Failures().size(), before);
        }
    }
    IControlView* root = dialog->GetDialogPanel();
    EXPECT_EQ(UIWidgets::ValueText(Find(root, UIFixture::kProxy)), u"on");  // mixed, then pressed
    EXPECT_EQ(UIWidgets::ValueText(Find(root, UIFixture::kColour)), u"Green");
    EXPECT_EQ(UIWidgets::ValueText(Find(root, UIFixture::kNested)), u"deep");
}

TEST_F(Dialogs, SecretTextIsMaskedInTheUsersRecord) {
    IDialog* dialog = NewDemoDialog(IDialog::kModeless);
    dialog->Open();
    ASSERT_TRUE(app.UI().User().Act({UA::kType, UIFixture::kPassword, u"hunter2-marker"}));
    ASSERT_TRUE(app.UI().User().Act({UA::kType, UIFixture::kName, u"Ada"}));
    const auto& log = app.UI().User().Log();
    // The password was typed first, so its entry is the last but one. It names the widget and
    // leaves the text out, while an ordinary field is logged with what was typed. The field itself
    // still holds the real text, as the last check shows.
    EXPECT_EQ(log[log.size() - 2], "type 0x98103 (secret)");
    EXPECT_EQ(log.back(), "type 0x98102 \"Ada\"");
    EXPECT_EQ(UIWidgets::ValueText(Find(dialog->GetDialogPanel(), UIFixture::kPassword)), u"hunter2-marker");
}

TEST_F(Dialogs, PalettePanelsShowHideAndKeepTheirMinimumWidth) {
    InterfacePtr<IPanelMgr> panels(app.ApplicationBoss(), IID_IPANELMGR);
    EXPECT_FALSE(panels->IsPanelWithWidgetIDShown(UIFixture::kPanel));
    // The panel exists but is not shown, so its field is out of the user's reach. The same action
    // succeeds once the panel is up.
    EXPECT_FALSE(app.UI().User().Act({UA::kType, UIFixture::kPanelField, u"x"}));  // not shown yet
    ASSERT_TRUE(panels->ShowPanelByWidgetID(UIFixture::kPanel));
    EXPECT_TRUE(panels->IsPanelWithWidgetIDShown(UIFixture::kPanel));
    EXPECT_TRUE(app.UI().User().Act({UA::kType, UIFixture::kPanelField, u"x"}));
    IControlView* panel = panels->GetPanelFromWidgetID(UIFixture::kPanel);
    // The width 150 is below the panel's minimum and becomes 207, while the height 90 is taken as
    // given. The title ends at 202, five short of the new right edge, so it is laid out for the
    // width in force and not for the one asked for.
    ASSERT_TRUE(panels->ResizePanel(UIFixture::kPanel, {150, 90}));
    EXPECT_EQ(panel->GetFrame(), (PMRect{0, 0, 207, 90}));
    EXPECT_EQ(Find(panel, UIFixture::kPanelTitle)->GetFrame().right, 202);
    ASSERT_TRUE(panels->ResizePanel(UIFixture::kPanel, {300, 90}));
    EXPECT_EQ(panel->GetFrame().Width(), 300);
    EXPECT_TRUE(panels->HidePanelByWidgetID(UIFixture::kPanel));
    EXPECT_FALSE(panels->IsPanelWithWidgetIDShown(UIFixture::kPanel));
    EXPECT_FALSE(panels->ShowPanelByWidgetID(WidgetID(0x98fff)));
    EXPECT_EQ(panels->GetPanelFromWidgetID(WidgetID(0x98fff)), nullptr);
}

TEST_F(Dialogs, AnAlertAnswerWithAKeyWaitsForThatAlert) {
    // The answer is tied to kSecondKey. The first alert has another key, so it returns its default
    // button 1, is noted as a mismatch and leaves the answer in the queue for the alert it belongs
    // to.
    app.Alerts().QueueAnswer(2, u"kSecondKey");
    EXPECT_EQ(CAlert::ModalAlert(PMString("kFirstKey"), PMString("OK"), PMString("No"), PMString(), 1), 1);
    EXPECT_EQ(app.Alerts().Mismatches(), std::vector<std::u16string>{u"kFirstKey"});
    EXPECT_EQ(CAlert::ModalAlert(PMString("kSecondKey"), PMString("OK"), PMString("No"), PMString(), 1), 2);
    EXPECT_EQ(app.Alerts().PendingAnswers(), 0u);
    EXPECT_EQ(app.Alerts().Records()[1].key, u"kSecondKey");
}

TEST_F(Dialogs, TaskProgressBarsRecordTheirTasksAndAreCancelledFromTheQueue) {
    // The cancel takes effect at position 2, so WasCancelled is false after the first task text
    // and true after the second.
    app.ProgressBars().QueueCancelAt(2);
    {
        // The block ends the life of the bar before its record is read, so the record is complete
        // by then.
        TaskProgressBar bar(PMString("kFixtureKey"), 3);
        bar.SetTaskText(PMString("first"));
        EXPECT_FALSE(bar.WasCancelled());
        bar.SetTaskText(PMString("second"));
        EXPECT_TRUE(bar.WasCancelled());
        bar.Abort();
    }
    const ProgressRecord& record = app.ProgressBars().Records().back();
    EXPECT_EQ(record.title, u"Fixture text");
    EXPECT_EQ(record.tasks, (std::vector<std::u16string>{u"first", u"second"}));
    // The position starts at 0 and goes up by one with each task text. The bar was made for 3 but
    // stops at 2, because it was cancelled there.
    EXPECT_EQ(record.positions, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_TRUE(record.aborted);
    EXPECT_TRUE(record.closed);
    EXPECT_EQ(app.ProgressBars().PendingCancels(), 0u);
}

// The document chooser takes its answer from the queue the other choosers share, in turn with them.
TEST_F(Dialogs, TheDocumentChooserAnswersInTurnWithTheOtherChoosers) {
    // The queue holds a path and then a cancel. The document chooser takes the first, the folder
    // chooser the second, and the third chooser finds the queue empty, which counts as nothing
    // chosen.
    app.UI().QueueChooserAnswer(u"/tmp/pickup.vdoc");
    app.UI().QueueChooserAnswer(std::nullopt);
    SDKFileDocumentChooser chosen;
    chosen.SetTitle(PMString("kFixtureKey"));
    chosen.ShowDialog();
    EXPECT_TRUE(chosen.IsChosen());
    EXPECT_EQ(chosen.GetPath().GetText(), u"/tmp/pickup.vdoc");
    SDKFolderChooser folder;
    folder.ShowDialog();
    EXPECT_FALSE(folder.IsChosen());
    SDKFileDocumentChooser unanswered;
    unanswered.ShowDialog();
    EXPECT_FALSE(unanswered.IsChosen());
    EXPECT_EQ(unanswered.GetPath().GetText(), u"");
    // The chooser without an answer is recorded too, so a test can see that it was opened.
    ASSERT_EQ(app.UI().Choosers().size(), 3u);
    EXPECT_EQ(app.UI().Choosers()[0].kind, "document");
    EXPECT_EQ(app.UI().Choosers()[0].title, u"Fixture text");
    EXPECT_EQ(app.UI().Choosers()[2].kind, "document");
    EXPECT_EQ(app.UI().PendingChooserAnswers(), 0u);
}

TEST_F(Dialogs, ChoosersShiftKeyAndWaitCursorAnswerFromQueuesAndAreRecorded) {
    app.UI().QueueChooserAnswer(u"/tmp/out.indd");
    app.UI().QueueChooserAnswer(std::nullopt);
    SDKFileSaveChooser save;
    save.SetFilename(PMString("document"));
    save.AddFilter(0, PMString("indd"), PMString("kFixtureKey"));
    save.ShowDialog();
    EXPECT_TRUE(save.IsChosen());
    EXPECT_EQ(save.GetPath().GetText(), u"/tmp/out.indd");
    SDKFolderChooser folder;
    folder.ShowDialog();
    EXPECT_FALSE(folder.IsChosen());
    SDKFolderChooser unanswered;
    unanswered.ShowDialog();
    EXPECT_FALSE(unanswered.IsChosen());
    ASSERT_EQ(app.UI().Choosers().size(), 3u);
    // The proposed name is recorded as it was set; the extension of the filter is not added to it.
    EXPECT_EQ(app.UI().Choosers()[0].proposedName, u"document");
    EXPECT_EQ(app.UI().Choosers()[1].kind, "folder");

    // One answer is queued and the key is asked for twice. With the queue empty it counts as not
    // pressed, and both answers are recorded.
    app.UI().QueueShiftKey(true);
    EXPECT_TRUE(IsShiftKeyPressed());
    EXPECT_FALSE(IsShiftKeyPressed());
    EXPECT_EQ(app.UI().ShiftKeyAnswers(), (std::vector<bool>{true, false}));

    {
        // Each object raises the depth while it lives, so two nested ones give 2 and the end of
        // the block brings it back to 0. WaitCursorCount does not go down: it tells how often the
        // cursor was shown in all.
        AcquireWaitCursor outer;
        AcquireWaitCursor inner;
        EXPECT_EQ(app.UI().WaitCursorDepth(), 2);
    }
    EXPECT_EQ(app.UI().WaitCursorDepth(), 0);
    EXPECT_EQ(app.UI().WaitCursorCount(), 2);
}

// A chosen file that exists is replaced only when the user says so: the question names it, and
// unanswered it keeps the file (nothing chosen). A new name, a folder or a pipe asks nothing (the
// writer refuses what is no file).
TEST_F(Dialogs, TheSaveChooserAsksBeforeAFileIsReplaced) {
    const std::filesystem::path folder = TestFolder();
    // The stream is a temporary and closes at the end of the statement, so the file has its text
    // before the link is made and the first chooser runs.
    std::ofstream(folder / "old.txt") << "old";
    std::filesystem::create_symlink(folder / "old.txt", folder / "link.txt");
    struct Case {
        std::string name;
        std::optional<int16_t> answer;  // queued for the question
        bool asked;
        bool chosen;
    };
    // The same existing file is tried without an answer, with Replace and with the refusal. The
    // link leads to an existing file and is asked about under its own path, while "." is the
    // folder itself and passes without a question.
    const Case cases[] = {
        {"old.txt", std::nullopt, true, false},
        {"old.txt", SDKFileSaveChooser::kReplace, true, true},
        {"old.txt", SDKFileSaveChooser::kDoNotReplace, true, false},
        {"link.txt", SDKFileSaveChooser::kReplace, true, true},
        {"new.txt", std::nullopt, false, true},
        {".", std::nullopt, false, true},
    };
    for (const Case& c : cases) {
        // Clears the alerts of the case before, so that the count below and the record at index 0
        // belong to this one.
        app.Alerts().Clear();
        const std::u16string path = (folder / c.name).u16string();
        app.UI().QueueChooserAnswer(path);
        if (c.answer) app.Alerts().QueueAnswer(*c.answer);
        SDKFileSaveChooser save;
        save.ShowDialog();
        EXPECT_EQ(save.IsChosen(), c.chosen) << c.name;
        EXPECT_EQ(save.GetPath().GetText(), c.chosen ? path : u"") << c.name;
        // An ASSERT, because the checks below read the record at index 0, which must exist.
        ASSERT_EQ(app.Alerts().Records().size(), c.asked ? 1u : 0u) << c.name;
        if (c.asked) {
            EXPECT_EQ(app.Alerts().Records()[0].message, u"\u201c" + path + u"\u201d already exists. Do you want to replace it?");
            EXPECT_EQ(app.Alerts().Records()[0].buttons, (std::vector<std::u16string>{u"Replace", u"Cancel"}));
        }
    }
    // Agreeing to replace writes nothing by itself: the chooser hands over the path, and the file
    // keeps its text after two cases that said yes.
    EXPECT_EQ(ReadFile(folder / "old.txt"), "old");
}

}  // namespace
