// The flow's steps over actions, menus, shortcuts, mouse events, idle time and the interface
// preferences.
#include "LoopSteps.h"

#include "ActionIDs.h"
#include "CmdUtils.h"
#include "EventDispatch.h"
#include "FileReplacement.h"
#include "HostApp.h"
#include "HostSession.h"
#include "HostText.h"
#include "IActionManager.h"
#include "IApplication.h"
#include "IControlView.h"
#include "IShortcutManager.h"
#include "ITip.h"
#include "InterfacePtr.h"
#include "UIWidgets.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace {

// The longest idle step: a day.
constexpr double kMaxIdleSeconds = 86400;
// The context the key step looks its shortcut up in.
constexpr const char16_t* kKeyContext = u"DefaultContext";

// Needs a running host, since the current one is dereferenced as it is.
HostApp& app() { return *HostApp::Current(); }
ScriptedUser& user() { return app().UI().User(); }


// Writes no leading zeros: 74565 becomes 0x12345.
std::string hex(ActionID action) {
    std::ostringstream text;
    text << "0x" << std::hex << action.Get();
    return text.str();
}

// Updates the action's state, then runs it; a disabled or unknown action fails the step.
bool perform(ActionID action, const std::string& where) {
    InterfacePtr<IApplication> application(GetExecutionContextSession()->QueryApplication());
    InterfacePtr<IActionManager> actions(application->QueryActionManager());
    if (!actions->IsValidAction(action)) return UIFlow::Fail(where + "no action " + hex(action));
    ActionStateList list;
    list.AddAction(action);
    actions->UpdateActionStates(nullptr, &list);
    if (!(list.GetNthActionState(0) & IActionStateList::kEnabledAction))
        return UIFlow::Fail(where + "the action " + hex(action) + " is disabled");
    // Noted before the action runs, so the line stands ahead of whatever the action itself notes.
    user().Note(where + "action " + hex(action));
    actions->PerformAction(nullptr, action);
    return true;
}

bool readAction(const std::string& word, ActionID& action) {
    int64_t number = 0;
    // The range is that of a 32-bit ID without 0, so the cast below loses nothing. A refused word
    // leaves the action as it was.
    if (!UIFlow::ReadNumber(word, 1, 0xffffffffLL, number)) return false;
    action = ActionID(static_cast<uint32_t>(number));
    return true;
}

}  // namespace

namespace LoopSteps {

// Shows the pattern of the Read functions here: the words, with the verb at w[0], are checked
// while the flow is read, and a wrong line gives false and the reason. What is left for later goes
// into run, which gets the prefix for its messages as where.
bool ReadAction(const std::vector<std::string>& w, FlowStepRun& run, std::string& error) {
    ActionID action;
    if (w.size() != 2 || !readAction(w[1], action)) {
        error = "action takes an action ID";
        return false;
    }
    // Captures by value, because run is called after this function has returned.
    run = [action](const std::string& where) { return perform(action, where); };
    return true;
}

// Treats a menu without items as a failure. The listing is noted before the file is written, so it
// remains even when the writing fails.
bool WriteMenu(const std::u16string& path, const std::string& htmlFile, std::string& error) {
    std::vector<MenuItemView> items = app().Actions().Menu(path);
    if (items.empty()) {
        error = "the menu " + HostText::ToUTF8(path) + " has no item";
        return false;
    }
    std::istringstream lines(MenuListing::Text(path, items));
    for (std::string line; std::getline(lines, line);) user().Note(line);
    // An empty file name ends the test early: the listing alone is then a success. When the write
    // fails, error holds its reason, which the next line puts behind the file's name.
    if (htmlFile.empty() || FileReplacement::Write(htmlFile, MenuListing::HTML(path, items), error)) return true;
    error = "cannot write " + htmlFile + ": " + error;
    return false;
}

bool ReadMenu(const std::vector<std::string>& w, FlowStepRun& run, std::string& error) {
    std::u16string path, file;
    if (w.size() < 2 || w.size() > 3) {
        error = "menu takes a path and an optional HTML file";
        return false;
    }
    // The file is read only when a third word is there; otherwise it stays empty and no HTML is
    // written.
    if (!UIFlow::ReadValue(w[1], path, error) || (w.size() == 3 && !UIFlow::ReadValue(w[2], file, error))) return false;
    run = [path, file](const std::string& where) {
        // The step needs a string of its own, as the caller's error belongs to the reading of the
        // line.
        std::string why;
        return WriteMenu(path, HostText::ToUTF8(file), why) || UIFlow::Fail(where + why);
    };
    return true;
}

bool ReadKey(const std::vector<std::string>& w, FlowStepRun& run, std::string& error) {
    std::u16string text;
    if (w.size() != 2 || !UIFlow::ReadValue(w[1], text, error)) {
        // Keeps the more exact reason ReadValue may have given; this relies on error arriving
        // empty.
        if (error.empty()) error = "key takes a shortcut";
        return false;
    }
    auto parsed = ShortcutText::Parse(text);
    if (!parsed) {
        error = "not a shortcut: " + HostText::ToUTF8(text);
        return false;
    }
    // The text is parsed while the flow is read, but the action is looked up when the step runs,
    // so shortcuts count as they are at that moment.
    run = [key = *parsed, text](const std::string& where) {
        InterfacePtr<IShortcutManager> shortcuts(app().ApplicationBoss(), IID_ISHORTCUTMANAGER);
        ActionID action = shortcuts->GetActionOfShortcut(PMString(kKeyContext, false), key.key, key.modifiers);
        if (!action.IsValid())
            return UIFlow::Fail(where + "no action has the shortcut " + HostText::ToUTF8(text) + " in DefaultContext");
        // Goes through perform, so a shortcut of a disabled action fails just as the action step
        // does.
        return perform(action, where);
    };
    return true;
}

}  // namespace LoopSteps

namespace {

// The widget (W or W@TREE:ROW) and the optional point of a click or tip line.
bool readPointedWidget(const std::vector<std::string>& w, UserAction& target, std::optional<PMPoint>& at) {
    int64_t x = 0, y = 0;
    constexpr int64_t kFarthest = 100000;
    // True only with both coordinates, whole numbers from 0 to 100000. "click W 10 20" gives the
    // point 10, 20; "click W 10" has three words, fits neither form and is refused.
    bool point = w.size() == 4 && UIFlow::ReadNumber(w[2], 0, kFarthest, x) && UIFlow::ReadNumber(w[3], 0, kFarthest, y);
    if ((w.size() != 2 && !point) || !UIFlow::ReadWidgetRef(w[1], target)) return false;
    if (point) at = PMPoint{static_cast<double>(x), static_cast<double>(y)};
    return true;
}

// The shown, enabled widget the step names; null when the step failed (said why).
IControlView* pointedWidget(const std::string& verb, const UserAction& target, const std::string& where) {
    HostUI& ui = app().UI();
    const WidgetID id = target.widget;
    IControlView* widget = user().Target(target, nullptr, where);
    // For a row in a tree no message is added here; the one below is for a plain widget that was
    // not found.
    if (!widget && target.tree.IsValid()) return nullptr;
    if (!widget) {
        UIFlow::Fail(where + verb + ": the widget " + UIWidgets::Name(id) + " is not in the front dialog or a shown panel");
        return nullptr;
    }
    // Shown is tested first, so a widget that is both hidden and disabled is reported as hidden.
    if (!ui.IsShown(widget) || !ui.IsEnabledInside(widget)) {
        UIFlow::Fail(where + verb + ": the widget " + UIWidgets::Name(id) + " is " + (ui.IsShown(widget) ? "disabled" : "hidden"));
        return nullptr;
    }
    return widget;
}

PMPoint pointIn(const IControlView* widget, const std::optional<PMPoint>& at) {
    // Without a point the middle is used, counted from the widget's own corner and not from the
    // frame's position: a frame 80 by 20 gives 40, 10.
    PMRect frame = widget->GetFrame();
    return at.value_or(PMPoint{frame.Width() / 2, frame.Height() / 2});
}

}  // namespace

namespace LoopSteps {

bool ReadClick(const std::vector<std::string>& w, FlowStepRun& run, std::string& error) {
    const std::string& verb = w[0];
    // A verb other than rclick and dblclick counts as a left click.
    EventDispatch::Click click = verb == "rclick" ? EventDispatch::kRight : verb == "dblclick" ? EventDispatch::kDouble
                                                                                               : EventDispatch::kLeft;
    UserAction target;  // the widget, or W@TREE:ROW inside one shown row
    std::optional<PMPoint> at;
    if (!readPointedWidget(w, target, at)) {
        error = verb + " takes a widget and an optional point X Y";
        return false;
    }
    // The widget is looked up only when the step runs, since earlier steps can change which dialog
    // or panel is shown. verb is a reference, but the capture copies the string.
    run = [verb, click, target, at](const std::string& where) {
        IControlView* widget = pointedWidget(verb, target, where);
        if (!widget) return false;
        PMPoint point = pointIn(widget, at);
        user().Note(where + verb + " " + UIWidgets::Name(target.widget) + " at " + UIWidgets::FormatNumber(point.x) +
                    " " + UIWidgets::FormatNumber(point.y));
        EventDispatch::Send(widget, click, point);
        return true;
    };
    return true;
}

bool ReadTip(const std::vector<std::string>& w, FlowStepRun& run, std::string& error) {
    UserAction target;
    std::optional<PMPoint> at;
    if (!readPointedWidget(w, target, at)) {
        error = "tip takes a widget and an optional point X Y";
        return false;
    }
    run = [target, at](const std::string& where) {
        IControlView* widget = pointedWidget("tip", target, where);
        if (!widget) return false;
        InterfacePtr<ITip> tip(widget, IID_ITIP);
        if (!tip) return UIFlow::Fail(where + "tip: the widget " + UIWidgets::Name(target.widget) + " has no tip");
        // The tip is asked for its text directly; no mouse event is sent.
        PMPoint point = pointIn(widget, at);
        user().Note(where + "tip " + UIWidgets::Name(target.widget) + " at " + UIWidgets::FormatNumber(point.x) + " " +
                    UIWidgets::FormatNumber(point.y) + ": \"" + HostText::ToUTF8(tip->GetTipText(point).GetText()) + "\"");
        return true;
    };
    return true;
}

bool ReadIdle(const std::vector<std::string>& w, FlowStepRun& run, std::string& error) {
    int64_t flags = 0;
    // A line such as "idle flags x" falls through to the check of the seconds, where its three
    // words get it refused.
    if (w.size() == 3 && w[1] == "flags" && UIFlow::ReadNumber(w[2], 0, INT32_MAX, flags)) {
        run = [flags](const std::string& where) {
            user().Note(where + "idle flags " + std::to_string(flags));
            app().Events().SetFlags(static_cast<uint32_t>(flags));
            return true;
        };
        return true;
    }
    double seconds = -1;
    // Both branches yield a temporary string, which the const reference keeps alive for the
    // pointers used below.
    const std::string& word = w.size() == 2 ? w[1] : "";
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), seconds);
    // The number must fill the whole word, so "5s" is refused. Writing !(seconds >= 0) instead of
    // seconds < 0 also refuses a NaN, which from_chars can read; infinity fails the upper limit.
    if (w.size() != 2 || word.empty() || ec != std::errc() || end != word.data() + word.size() || !(seconds >= 0) ||
        seconds > kMaxIdleSeconds) {
        error = "idle takes seconds from 0 to 86400, or flags N";
        return false;
    }
    // Rounds to whole milliseconds: 0.25 becomes 250, and 0.0004 becomes 0.
    int64_t ms = std::llround(seconds * 1000);
    run = [ms](const std::string&) {
        app().Events().Idle(ms);
        return true;
    };
    return true;
}

bool ReadCommand(const std::vector<std::string>& w, FlowStepRun& run, std::string& error) {
    if (w.size() != 2 || w[1] != "set-ui-prefs") {
        error = "command takes set-ui-prefs";
        return false;
    }
    run = [](const std::string& where) {
        // The command is created when the step runs, not when the line is read, so each run
        // processes a new one.
        InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kSetUIPrefsCmdBoss));
        user().Note(where + "command set-ui-prefs");
        return CmdUtils::ProcessCommand(command.get()) == kSuccess || UIFlow::Fail(where + "the interface-preferences command failed");
    };
    return true;
}

}  // namespace LoopSteps
