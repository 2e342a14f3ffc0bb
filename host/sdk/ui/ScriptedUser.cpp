// The scripted user: acts on visible, enabled widgets as a person would, and answers modal dialogs.
#include "ScriptedUser.h"

#include "CEventHandler.h"
#include "HostText.h"
#include "HostUI.h"
#include "IBooleanControlData.h"
#include "IControlView.h"
#include "IDialog.h"
#include "IDropDownListController.h"
#include "IStringListControlData.h"
#include "ISubject.h"
#include "ITextControlData.h"
#include "ITextValue.h"
#include "ITriStateControlData.h"
#include "IPanelControlData.h"
#include "IEditBoxAttributes.h"
#include "InterfacePtr.h"
#include "TreeViewMgr.h"
#include "UIPainter.h"
#include "UISnapshot.h"
#include "UIWidgets.h"

#include <charconv>

namespace {

const char* verbName(UserAction::Verb verb) {
    switch (verb) {
        case UserAction::kType: return "type";
        case UserAction::kTick: return "tick";
        case UserAction::kChoose: return "choose";
        case UserAction::kPress: return "press";
        case UserAction::kOK: return "ok";
        case UserAction::kCancel: return "cancel";
        case UserAction::kSnapshot: return "snapshot";
        case UserAction::kStep: return "step";
    }
    // Reached only by a value outside the enumerators.
    return "";
}

// A widget's text as a message may show it: a secret one never.
std::string shown(const IControlView* widget, const std::u16string& text) {
    // Without a widget the text is shown in quotes, as there is nothing to ask whether it is
    // secret.
    return widget && widget->IsSecret() ? "(secret)" : "\"" + HostText::ToUTF8(text) + "\"";
}

// The widget an action works on: OK and Cancel press the dialog's buttons.
WidgetID targetID(const UserAction& action) {
    return action.verb == UserAction::kOK       ? kOKButtonWidgetID
           : action.verb == UserAction::kCancel ? kCancelButtonWidgetID
                                                : action.widget;
}

// True only when the whole text is a number. For "12pt" from_chars reads 12 and stops at the "p",
// so end falls short of the text's end and the text is refused. A leading space or plus sign is
// refused too, and the decimal sign is a point in every locale.
bool parseNumber(const std::u16string& text, double& value) {
    std::string narrow = HostText::ToUTF8(text);
    auto [end, ec] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
    return !narrow.empty() && ec == std::errc() && end == narrow.data() + narrow.size();
}

}  // namespace

// Each call adds one block, which answers one opening of the dialog; blocks for the same resource
// ID are used up in the order they were queued.
void ScriptedUser::QueueDialogAnswers(int32_t resourceID, std::vector<UserAction> actions) {
    dialogAnswers_[resourceID].push_back(std::move(actions));
}

// Erases the line only while it still stands at that index; an index past the end or another line
// there changes nothing. Erasing moves the later lines down by one, so indexes kept for them no
// longer fit.
void ScriptedUser::Retract(size_t index, const std::string& line) {
    if (index < log_.size() && log_[index] == line) log_.erase(log_.begin() + static_cast<std::ptrdiff_t>(index));
}

bool ScriptedUser::HasAnswers(int32_t resourceID) const {
    auto queued = dialogAnswers_.find(resourceID);
    // An ID stays in the map after its last block is taken, so an empty queue must count as no
    // answers too.
    return queued != dialogAnswers_.end() && !queued->second.empty();
}

// The failure goes to both lists: failures_ gathers the reasons, and the log shows where among the
// actions each one happened.
void ScriptedUser::Fail(const std::string& why) {
    failures_.push_back(why);
    log_.push_back("failed: " + why);
}

// Takes the oldest block queued for the dialog's resource ID and acts it out until the actions run
// out, the dialog closes or a failure is known. A dialog still open on return has been recorded as
// a failure, here or earlier.
void ScriptedUser::AnswerModal(IDialog* dialog) {
    std::string name = "dialog " + std::to_string(dialog->GetResourceID());
    auto queued = dialogAnswers_.find(dialog->GetResourceID());
    if (queued == dialogAnswers_.end() || queued->second.empty()) {
        Fail(name + " opened with no answers: cancelled");
        return;
    }
    // The block leaves the queue before its first action runs. Should an action open the same
    // dialog again, the nested call then finds the next block and not this one.
    std::vector<UserAction> actions = std::move(queued->second.front());
    queued->second.pop_front();
    // Counts the actions tried, a failing one included, because it is raised before Act runs.
    size_t next = 0;
    while (next < actions.size() && dialog->IsOpen() && !HasFailed()) Act(actions[next++], dialog);
    if (dialog->IsOpen()) {
        // An action that failed has already given the reason, so the open dialog is reported only
        // when nothing else went wrong.
        if (!HasFailed()) Fail("the answers for " + name + " left it open: cancelled");
        return;
    }
    if (next < actions.size())
        Fail(std::to_string(actions.size() - next) + " answer(s) for " + name + " unused: it closed at line " +
             std::to_string(actions[next - 1].line));
}

// Carries out one action and returns whether it succeeded. Snapshots and steps come first because
// they need no target widget; the other verbs must find one that is shown and enabled before
// perform touches it. Without a given dialog the front one is used, which may be none: panels can
// still be reached.
bool ScriptedUser::Act(const UserAction& action, IDialog* dialog) {
    const WidgetID id = targetID(action);
    std::string where = action.line ? "line " + std::to_string(action.line) + ": " : "";
    HostUI& ui = HostUI::Current();
    if (!dialog) dialog = ui.FrontDialog();
    if (action.verb == UserAction::kSnapshot) {
        IControlView* root = dialog ? dialog->GetDialogPanel() : nullptr;
        // A valid widget ID asks for that panel in place of the dialog, with no falling back: a
        // panel that is not shown leaves root null and the action fails.
        if (action.widget.IsValid()) root = ui.IsPanelShown(action.widget) ? ui.Panel(action.widget) : nullptr;
        std::string file = HostText::ToUTF8(action.value);
        if (!root) {
            Fail(where + "nothing to snapshot: no " +
                 (action.widget.IsValid() ? "shown panel " + UIWidgets::Name(action.widget) : "open dialog"));
            return false;
        }
        // A ".png" file gets the picture a person reads, any other the page.
        const bool png = file.size() >= 4 && file.compare(file.size() - 4, 4, ".png") == 0;
        // The ending is compared by exact case, so "a.png" goes to WritePNG but "a.PNG" to
        // WriteHTML.
        if (!(png ? UIPainter::WritePNG(root, file) : UISnapshot::WriteHTML(root, file))) {
            Fail(where + "cannot write the snapshot " + file);
            return false;
        }
        log_.push_back(where + "snapshot " + file);
        return true;
    }
    // The step is the action's own callable; its result is passed on, and nothing is logged here
    // for it.
    if (action.verb == UserAction::kStep) return action.step(where);
    IControlView* widget = Target(action, dialog, where);
    // For a widget in a tree, Target has already recorded why it was not found; a second Fail
    // would report the same action twice.
    if (!widget && action.tree.IsValid()) return false;
    if (!widget) {
        Fail(where + std::string(verbName(action.verb)) + ": the widget " + UIWidgets::Name(id) +
             " is not in the front dialog or a shown panel");
        return false;
    }
    // Finding a widget is not enough, since a person cannot use a hidden or disabled one. One that
    // is both is reported as hidden.
    if (!ui.IsShown(widget) || !ui.IsEnabledInside(widget)) {
        Fail(where + std::string(verbName(action.verb)) + ": the widget " + UIWidgets::Name(id) + " is " +
             (ui.IsShown(widget) ? "disabled" : "hidden"));
        return false;
    }
    return perform(action, widget, where);
}

// Without a tree this is a plain search by ID that returns null silently and leaves the message to
// Act. With a tree it goes from the tree to the row to the widget, and records a failure at
// whichever stage finds nothing.
IControlView* ScriptedUser::Target(const UserAction& action, IDialog* dialog, const std::string& where) {
    HostUI& ui = HostUI::Current();
    const WidgetID id = targetID(action);
    if (!action.tree.IsValid()) return ui.FindWidget(id, dialog);
    const std::string named = std::string(verbName(action.verb)) + " " + UIWidgets::Name(id) + "@" +
                              UIWidgets::Name(action.tree) + ":" + std::to_string(action.row) + ": ";
    InterfacePtr<ITreeViewMgr> manager(ui.FindWidget(action.tree, dialog), IID_ITREEVIEWMGR);
    // RowCount and WidgetOfRow are not part of ITreeViewMgr, so the host's own class is needed; a
    // null here covers both a missing widget and one that is no such tree.
    auto* rows = dynamic_cast<TreeViewMgr*>(manager.get());
    if (!rows) {
        Fail(where + named + "no tree view " + UIWidgets::Name(action.tree) + " in the front dialog or a shown panel");
        return nullptr;
    }
    // A person reaches only the rows the scroll window shows.
    IControlView* row = action.row >= 0 && action.row < rows->RowCount() ? rows->WidgetOfRow(action.row) : nullptr;
    // Null for a row number outside 0 .. RowCount() - 1 as well as for a row that has no widget at
    // present.
    if (!row) {
        Fail(where + named + "the row " + std::to_string(action.row) + " of the tree " + UIWidgets::Name(action.tree) +
             " is not shown");
        return nullptr;
    }
    InterfacePtr<IPanelControlData> parts(row, IID_IPANELCONTROLDATA);
    // The row itself, or a widget inside it.
    IControlView* widget = row->GetWidgetID() == id ? row : parts ? parts->FindWidget(id) : nullptr;
    if (!widget)
        Fail(where + named + "the row " + std::to_string(action.row) + " of the tree " + UIWidgets::Name(action.tree) +
             " holds no widget " + UIWidgets::Name(id));
    return widget;
}

// Does the verb's work through the widget's interfaces, with notification on so that observers
// react as to a real user. Cases that end in break share the log line at the end; a refusal
// records a failure and logs no action.
bool ScriptedUser::perform(const UserAction& action, IControlView* widget, const std::string& where) {
    std::string name = UIWidgets::Name(widget->GetWidgetID());
    WidgetKind kind = widget->GetKind();
    auto refuse = [&](const std::string& why) {
        Fail(where + verbName(action.verb) + " " + name + ": " + why);
        return false;
    };
    switch (action.verb) {
        case UserAction::kType: {
            if (kind == WidgetKind::kNumberEdit) {
                double value = 0;
                InterfacePtr<ITextValue> number(widget, IID_ITEXTVALUE);
                // Checked before the box is touched, so a refused text leaves the old value in
                // place.
                if (!parseNumber(action.value, value)) return refuse("not a number: " + shown(widget, action.value));
                number->SetTextFromValue(value, true, true);
                break;
            }
            InterfacePtr<ITextControlData> text(widget, IID_ITEXTCONTROLDATA);
            // The kind is checked as well because labels and drop-downs also carry
            // ITextControlData, and nobody can type into those.
            if (kind != WidgetKind::kTextEdit || !text) return refuse("not an edit box");
            // A box without these attributes counts as editable.
            if (InterfacePtr<IEditBoxAttributes> attributes(widget, IID_IEDITBOXATTRIBUTES);
                attributes && attributes->GetReadOnly())
                return refuse("the edit box is read-only");
            text->SetString(PMString(action.value, false), true, true);
            // This message is separate from the one SetString sends: observers of the text hear
            // that first, then kTextEditChangedMessage.
            if (InterfacePtr<ISubject> subject(widget, IID_ISUBJECT); subject)
                subject->Change(kTextEditChangedMessage, IID_ITEXTCONTROLDATA, text.get());
            break;
        }
        case UserAction::kTick: {
            InterfacePtr<ITriStateControlData> box(widget, IID_ITRISTATECONTROLDATA);
            if (!box) return refuse("not a check box");
            const std::u16string& state = action.value;
            if (state != u"" && state != u"on" && state != u"off" && state != u"mixed")
                return refuse("a box is ticked on, off or mixed");
            // An empty value selects the box, just as "on" does.
            box->SetState(state == u"off"     ? ITriStateControlData::kUnselected
                          : state == u"mixed" ? ITriStateControlData::kUnknown
                                              : ITriStateControlData::kSelected,
                          true, true);
            break;
        }
        case UserAction::kChoose: {
            InterfacePtr<IDropDownListController> dropDown(widget, IID_IDROPDOWNLISTCONTROLLER);
            InterfacePtr<IStringListControlData> list(widget, IID_ISTRINGLISTCONTROLDATA);
            if (!dropDown || !list) return refuse("not a drop-down list");
            // The entry must match the given text exactly; of equal entries the first is chosen.
            int32_t index = list->GetIndex(PMString(action.value, false));
            if (index < 0) return refuse("no entry " + shown(nullptr, action.value));
            if (!dropDown->IsItemEnabled(index)) return refuse("the entry " + shown(nullptr, action.value) + " is disabled");
            dropDown->Select(index, true, true);
            break;
        }
        case UserAction::kPress:
        case UserAction::kOK:
        case UserAction::kCancel: {
            // A check box can be pressed as well as a button; the flag decides when the press is
            // logged.
            bool box = static_cast<bool>(InterfacePtr<ITriStateControlData>(widget, IID_ITRISTATECONTROLDATA));
            if (!box && !InterfacePtr<IBooleanControlData>(widget, IID_IBOOLEANCONTROLDATA)) return refuse("not a button");
            // A button is logged before it is pressed, because the press may run further actions,
            // such as the answers of a dialog it opens, and their lines belong after this one. The
            // return below then skips the shared log line.
            if (!box) log_.push_back(where + verbName(action.verb) + " " + name);
            CEventHandler::Press(widget);
            if (box) break;
            return true;
        }
        // Act returns for both of these before it calls perform.
        case UserAction::kSnapshot:
        case UserAction::kStep: break;
    }
    std::string value = action.verb == UserAction::kPress ? "" : " " + shown(widget, action.value);
    log_.push_back(where + verbName(action.verb) + " " + name + value);
    return true;
}

// AnswerModal removes each block it uses, so what is left here answered no dialog. Each such block
// gives one text; an empty block has no first action and so names no line.
std::vector<std::string> ScriptedUser::Unused() const {
    std::vector<std::string> unused;
    for (const auto& [resourceID, blocks] : dialogAnswers_)
        for (const std::vector<UserAction>& block : blocks)
            unused.push_back("answers for dialog " + std::to_string(resourceID) +
                             (block.empty() ? "" : " (line " + std::to_string(block.front().line) + ")") + " unused");
    return unused;
}
