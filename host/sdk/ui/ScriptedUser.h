#pragma once
// The scripted user: acts as a person would on the front dialog or a shown panel (only on widgets
// that are visible and enabled), and answers modal dialogs from answers queued per resource
// number. Everything it does is recorded; secret text is never written anywhere.
//
//   user.QueueDialogAnswers(100, {{UserAction::kType, WidgetID(0x98101), u"Ada"}, {UserAction::kOK}});
//   dialog->Open();
//   dialog->WaitForDialog();   // types, presses OK; a dialog left open is cancelled and fails
//   // A widget inside one shown row of a tree: the check box 0x98313 of row 2 of tree 0x98301.
//   user.Act({UserAction::kTick, WidgetID(0x98313), u"on", 0, WidgetID(0x98301), 2});

#include "UIIDs.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

class IControlView;
class IDialog;

struct UserAction {
    // kStep: a flow step of its own (rows, select, expand, collapse, expect) among a dialog's answers.
    enum Verb { kType, kTick, kChoose, kPress, kOK, kCancel, kSnapshot, kStep };
    Verb verb = kPress;
    WidgetID widget{};
    // The text typed, the state ticked ("on", "off", "mixed"), the entry chosen, the snapshot's file.
    std::u16string value{};
    // Where the action was written (a flow's line), for messages; 0 when none.
    int32_t line = 0;
    // W@TREE:ROW: the widget inside the shown row ROW of the tree TREE (an invalid tree: anywhere).
    WidgetID tree{};
    int64_t row = -1;
    // kStep: runs the step; false when it failed (the failure recorded).
    std::function<bool(const std::string& where)> step{};
};

class ScriptedUser {
public:
    // The answers of the next modal dialog of that resource number (later ones queue behind).
    void QueueDialogAnswers(int32_t resourceID, std::vector<UserAction> actions);
    // Runs the dialog's next answers while it stays open; the caller cancels a dialog left open.
    void AnswerModal(IDialog* dialog);
    // Acts on the dialog, or else on the front dialog or a shown panel; false (and a failure
    // recorded) when the target is not there, hidden, disabled or of another kind.
    bool Act(const UserAction& action, IDialog* dialog = nullptr);
    // The widget the action names in the dialog (or the front dialog or a shown panel), inside its
    // row for W@TREE:ROW; null (a failure naming widget, tree and row recorded) when that row is
    // not shown or holds no such widget. A plain widget that is missing is only answered null.
    IControlView* Target(const UserAction& action, IDialog* dialog, const std::string& where);

    void Note(const std::string& line) { log_.push_back(line); }
    // Takes back the log's line at index when it is that line (a dialog nobody saw leaves no trace).
    void Retract(size_t index, const std::string& line);
    // Whether answers are queued for the next dialog of that resource number.
    bool HasAnswers(int32_t resourceID) const;
    void Fail(const std::string& why);
    bool HasFailed() const { return !failures_.empty(); }
    const std::vector<std::string>& Log() const { return log_; }
    const std::vector<std::string>& Failures() const { return failures_; }
    // Queued dialog answers never used, one line each.
    std::vector<std::string> Unused() const;

private:
    bool perform(const UserAction& action, IControlView* widget, const std::string& where);
    std::map<int32_t, std::deque<std::vector<UserAction>>> dialogAnswers_;
    std::vector<std::string> log_;
    std::vector<std::string> failures_;
};
