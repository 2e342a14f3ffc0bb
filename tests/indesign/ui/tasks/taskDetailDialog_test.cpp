// The task detail dialog 4150 in process against the test server, opened by the task actions as a
// user answers it: the controls of each mode, the complete mode's save option and save kind, which
// variables can be edited, edits kept in the current task and given back on Cancel, the comment of
// flow-specific tasks, and a complete on a document that was never saved to disk.
#include "FrontDocument.h"
#include "IControlView.h"
#include "IEditBoxAttributes.h"
#include "ITextControlData.h"
#include "IWindow.h"
#include "IStringListControlData.h"
#include "TaskServerTest.h"
#include "inVORNSaveDocToDBWidgetSupport.h"
#include "UIWidgets.h"
#include "dtpVORNTaskPanelUtils.h"
#include "inVORNUITasksID.h"

#include <functional>
#include <map>

namespace {

using TaskUtils = dtpVORNTaskPanelUtils;
using UA = UserAction;

// What a person sees of a widget: "hidden", or its text with "(disabled)" after it.
std::string seen(WidgetID id) {
    // A widget that does not exist is told apart from a hidden one, so a wrong identifier cannot
    // satisfy an expected "hidden".
    IControlView* widget = HostUI::Current().FindWidget(id);
    if (!widget) return "missing";
    if (!HostUI::Current().IsShown(widget)) return "hidden";
    // The suffix is added even to an empty text: an empty enabled field reads "", an empty
    // disabled one " (disabled)" with its leading space, as the save kind's expectation has it.
    return dtpVORNStringUtils::toUTF8(UIWidgets::ValueText(widget)) + (widget->IsEnabled() ? "" : " (disabled)");
}

// Drives the dialog from outside: a test queues the answers first, then calls the task action that
// opens the dialog, and the answers are played while it is open. Values are copied into the test's
// locals by inspect steps and compared after the action returns.
class TaskDetailDialog : public TaskServerTest {
protected:
    // The answer that runs the check inside the open dialog.
    static UA inspect(std::function<void()> check) {
        // The step reports success whatever the check saw, so a check hands its findings out
        // through captured references. Those variables must live until the action that opens the
        // dialog has returned.
        UA step{.verb = UA::kStep};
        step.step = [check](const std::string&) {
            check();
            return true;
        };
        return step;
    }
    // The answers are kept for the dialog's view, not for a particular opening, so they have to be
    // queued before the action runs and again for each further opening.
    void answer(std::vector<UA> actions) { HostUI::Current().User().QueueDialogAnswers(kinVORNUITaskDetailDialogView, std::move(actions)); }
    // Whether each shown variable row's value can be typed into, in row order ("O" editable, "-" not).
    static std::string editable() {
        std::string marks;
        // The rows are counted from the current task, which is the dialog's task while it is open;
        // call this from an inspect step.
        const size_t rows = TaskUtils::countVisibleVariables(TaskUtils::getCurrentTask());
        for (size_t row = 0; row < rows; ++row) {
            UA value{.widget = kinVORNTDVariableValueWidgetID, .tree = kinVORNTDVariableListWidgetID, .row = int64_t(row)};
            IControlView* field = HostUI::Current().User().Target(value, nullptr, "");
            // A row without a field ends the text with "?", which matches no expected marks and so
            // fails the test instead of shortening the result unnoticed.
            if (!field) return marks + "?";
            InterfacePtr<IEditBoxAttributes> attributes(field, IID_IEDITBOXATTRIBUTES);
            // A field without edit box attributes counts as not editable.
            marks += attributes && !attributes->GetReadOnly() ? "O" : "-";
        }
        return marks;
    }
    void accept(const std::u16string& id) { tree.acceptTask(pathOf(id)); }
};

TEST_F(TaskDetailDialog, EachModeShowsItsButtonsAndOptions) {
    struct Case {
        const char* what;
        std::function<void()> run;
        std::map<WidgetID, std::string> expected;
    };
    const WidgetID ok = kOKButtonWidgetID, cancel = kCancelButtonWidgetID, first = kinVORNTDFirstOptionWidgetID,
                   second = kinVORNTDSecondOptionWidgetID, folders = kinVORNTDFolderTreeWidgetID,
                   kind = kinVORNTDSaveKindWidgetID, comment = kinVORNTDCommentWidgetID;
    // Each case lists only the widgets that matter to it; the others are not looked at.
    const Case cases[] = {
        {"details: Close only", [&] { tree.showTaskDetails(pathOf(u"T-11")); },
         {{ok, "hidden"}, {cancel, "Close"}, {first, "hidden"}, {second, "hidden"}, {folders, "hidden"},
          {kind, "hidden"}, {comment, "hidden"}}},
        // The sample planned page's path names no actual page: nothing to open.
        {"accept a task with a link: shown in the publication view", [&] { accept(u"T-10"); },
         {{ok, "Accept"}, {cancel, "Cancel"}, {first, "off (disabled)"}, {second, "on"}, {folders, "hidden"},
          {comment, "hidden"}}},
        {"accept a task without a link: both unticked and disabled", [&] { accept(u"T-3"); },
         {{first, "off (disabled)"}, {second, "off (disabled)"}}},
        {"return", [&] { tree.returnTask(pathOf(u"T-14")); },
         {{ok, "Return"}, {cancel, "Cancel"}, {first, "hidden"}, {second, "hidden"}, {folders, "hidden"}}},
        {"complete without a document: no save", [&] { tree.completeTask(pathOf(u"T-14")); },
         {{ok, "Completed"}, {first, "off (disabled)"}, {second, "off (disabled)"}, {kind, " (disabled)"},
          {comment, ""}}},
        {"complete of a task that is not flow-specific: no comment", [&] { tree.completeTask(pathOf(u"T-13")); },
         {{comment, "hidden"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::map<WidgetID, std::string> shown;
        // Ending with Cancel leaves the tasks as they were, which the later cases rely on: T-14 is
        // first returned and then completed.
        answer({inspect([&] {
                    for (const auto& [id, text] : c.expected) shown[id] = seen(id);
                }),
                {.verb = UA::kCancel}});
        c.run();
        // Whole maps are compared, so a dialog that never opened fails as well: shown would still
        // be empty.
        EXPECT_EQ(shown, c.expected);
    }
    EXPECT_TRUE(HostUI::Current().User().Failures().empty());
}

TEST_F(TaskDetailDialog, TheWindowTitleFollowsTheMode) {
    std::u16string title;
    answer({inspect([&] {
                InterfacePtr<IWindow> window(HostUI::Current().FrontDialog(), IID_IWINDOW);
                // Copied while the dialog is in front. Without a window the title stays empty and
                // the comparison below fails.
                if (window) title = window->GetTitle().Translated().GetText();
            }),
            {.verb = UA::kCancel}});
    tree.returnTask(pathOf(u"T-14"));
    EXPECT_EQ(title, u"Return Task");
}

TEST_F(TaskDetailDialog, OnlyReturnAndCompleteEditVariablesAndNeverThoseMarkedD) {
    // T-14's visible variables: "Layout note" ('O'), "Designer" ('D').
    struct Case {
        const char* what;
        std::function<void()> run;
        const char* marks;
    };
    // One mark for each visible variable, in row order: "O-" means that the layout note can be
    // typed into and the designer cannot.
    const Case cases[] = {
        {"details", [&] { tree.showTaskDetails(pathOf(u"T-14")); }, "--"},
        {"return", [&] { tree.returnTask(pathOf(u"T-14")); }, "O-"},
        {"complete", [&] { tree.completeTask(pathOf(u"T-14")); }, "O-"},
    };
    for (const Case& c : cases) {
        std::string marks;
        answer({inspect([&] { marks = editable(); }), {.verb = UA::kCancel}});
        c.run();
        EXPECT_EQ(marks, c.marks) << c.what;
    }
    // The accept dialog of a free task with an 'O' variable cannot edit it either.
    std::string marks;
    // Queued anew, as the answers above were used by the cases' own dialogs. The single mark
    // expected below also says that T-12 has one visible variable.
    answer({inspect([&] { marks = editable(); }), {.verb = UA::kCancel}});
    accept(u"T-12");
    EXPECT_EQ(marks, "-");
}

TEST_F(TaskDetailDialog, AnEditIsInTheCurrentTaskAtOnceAndCancelGivesTheOldValuesBack) {
    std::u16string during;
    answer({{.verb = UA::kType, .widget = kinVORNTDVariableValueWidgetID, .value = u"Tighter grid",
             .tree = kinVORNTDVariableListWidgetID, .row = 0},
            inspect([&] { during = TaskUtils::getCurrentTask().variables[0].value; }),
            {.verb = UA::kCancel}});
    // Row 0 is the layout note, empty before the edit. The inspect step reads it between typing
    // and Cancel, when the current task must already hold the new text.
    tree.returnTask(pathOf(u"T-14"));
    EXPECT_EQ(during, u"Tighter grid");
    // Read again from the tree's model after the dialog has closed: the old value is the empty
    // text.
    EXPECT_EQ(tree.getModel().getNode(pathOf(u"T-14")).task.variables[0].value, u"");
    EXPECT_TRUE(sent("releaseTask").empty());
    EXPECT_TRUE(HostUI::Current().User().Failures().empty());
}

TEST_F(TaskDetailDialog, TheSaveOptionAndTheSaveKindDecideWhatCanBeClosed) {
    // With a document in front, completing can offer a save; without one both options are
    // disabled, as the mode test shows.
    NewFrontDocument();
    std::vector<std::string> states;
    auto note = [&] {
        // Each entry also checks the folder tree: were it hidden, "?" would be recorded in place
        // of the second option's state and the list would not match.
        states.push_back(seen(kinVORNTDFolderTreeWidgetID) == "hidden" ? "?" : seen(kinVORNTDSecondOptionWidgetID));
    };
    IControlView* kinds = nullptr;
    // The save kind's widget can only be looked up once the dialog is open. The pointer is kept
    // for the last inspect step, which runs in the same dialog.
    answer({inspect([&] {
                kinds = HostUI::Current().FindWidget(kinVORNTDSaveKindWidgetID);
                note();
            }),
            {.verb = UA::kTick, .widget = kinVORNTDSecondOptionWidgetID, .value = u"on"}, inspect(note),
            // Unticking the save option unticks and disables closing.
            {.verb = UA::kTick, .widget = kinVORNTDFirstOptionWidgetID, .value = u"off"}, inspect(note),
            {.verb = UA::kTick, .widget = kinVORNTDFirstOptionWidgetID, .value = u"on"}, inspect(note),
            {.verb = UA::kTick, .widget = kinVORNTDSecondOptionWidgetID, .value = u"on"}, inspect(note),
            inspect([&] {
                // The save kind at index 1 never closes.
                InterfacePtr<IStringListControlData> list(kinds, IID_ISTRINGLISTCONTROLDATA);
                // The choice is made by the text shown, so the entry's text is read from the list.
                // With fewer than two entries nothing is chosen, the last state stays "on" and the
                // comparison fails.
                if (list && list->Length() > 1)
                    HostUI::Current().User().Act({.verb = UA::kChoose, .widget = kinVORNTDSaveKindWidgetID,
                                                  .value = list->GetString(1).Translated().GetText()});
                note();
            }),
            {.verb = UA::kCancel}});
    tree.completeTask(pathOf(u"T-14"));
    // In order: untouched, ticked, save unticked, save ticked again, ticked again, save kind 1
    // chosen. The fourth state is "off", not "on": ticking the save option enables closing again
    // but does not bring back the earlier tick.
    EXPECT_EQ(states, (std::vector<std::string>{"off", "on", "off (disabled)", "off", "on", "off (disabled)"}));
}

TEST_F(TaskDetailDialog, ACompleteOnADocumentNeverSavedToDiskEndsLikeCancel) {
    // The new document has no file on disk, and with it in front the save option starts ticked, so
    // a plain OK asks for a save.
    NewFrontDocument();
    answer({{.verb = UA::kOK}});
    // Cleared after the document is made, so the alerts checked below come from completing the
    // task.
    app.Alerts().Clear();
    tree.completeTask(pathOf(u"T-14"));
    EXPECT_TRUE(sent("releaseTask").empty());
    // The dialog was answered with OK, yet its result must be false and no save requested, or the
    // caller would go on to release the task.
    EXPECT_FALSE(TaskUtils::getDialogResult());
    EXPECT_FALSE(dtpSaveDocToDBWidgetSupport::saveSettings().requested);
    // Must hold before back() is called, which is undefined on an empty list. The alert is then
    // recognised by its key, not by its translated text.
    ASSERT_FALSE(app.Alerts().Records().empty());
    EXPECT_EQ(app.Alerts().Records().back().key, u"0xa7b00kinVORNUISave2DiskB4DBkey");
}

TEST_F(TaskDetailDialog, ACompleteWithoutTheSaveOptionSendsTheCommentAndRequestsNoSave) {
    // No document is in front, so the save option is off and OK goes straight to the release. The
    // comment can be typed because T-14 is flow-specific.
    answer({{.verb = UA::kType, .widget = kinVORNTDCommentWidgetID, .value = u"Grid fixed"}, {.verb = UA::kOK}});
    tree.completeTask(pathOf(u"T-14"));
    // Exactly one request, checked first because the next line reads element 0.
    ASSERT_EQ(sent("releaseTask").size(), 1u);
    EXPECT_TRUE(has(sent("releaseTask")[0], "<note>Grid fixed</note>")) << sent("releaseTask")[0];
    EXPECT_FALSE(dtpSaveDocToDBWidgetSupport::saveSettings().requested);
    EXPECT_TRUE(HostUI::Current().User().Failures().empty());
}

}  // namespace
