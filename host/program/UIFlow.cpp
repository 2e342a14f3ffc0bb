// The UI flow: its syntax and its run over the host's scripted user and answer queues.
#include "UIFlow.h"

#include "HostApp.h"
#include "HostJobs.h"
#include "HostText.h"
#include "IControlView.h"
#include "InterfacePtr.h"
#include "LoopSteps.h"
#include "SelectionFlowSteps.h"
#include "TreeFlowSteps.h"
#include "UIWidgets.h"
#include "dtpBoundedRead.h"

#include <charconv>
#include <cstdlib>
#include <sstream>

namespace {

// The words of a line: bare words and "quoted texts" (with \" and \\ inside).
bool splitWords(const std::string& line, std::vector<std::string>& words, std::string& error) {
    // One pass from left to right. Spaces, tabs and a carriage return separate words, so a flow
    // file with Windows line ends reads the same. An empty or comment line gives no words and
    // still succeeds.
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        // This is tested only where a word would start: "a #b" has a comment, while "a#b" is one
        // word.
        if (line[i] == '#') break;
        std::string word;
        // A quote opens a text only at the start of a word. In file:"a b" the quotes are ordinary
        // characters and the space splits it in two.
        if (line[i] != '"') {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
            words.push_back(word);
            continue;
        }
        ++i;
        bool closed = false;
        while (i < line.size()) {
            char c = line[i++];
            if (c == '"') {
                closed = true;
                break;
            }
            // The character after a backslash is taken as it stands, so \" does not close the text
            // and \n gives the letter n, not a line end.
            if (c == '\\' && i < line.size()) c = line[i++];
            word += c;
        }
        if (!closed) {
            error = "a quoted text is not closed";
            return false;
        }
        // Because of the mark, an empty quoted text is still a non-empty word, and a quoted verb
        // or keyword matches none of the plain ones. ReadValue and Bare take the mark off again.
        words.push_back("\"" + word);  // the mark tells a quoted text from a word
    }
    return true;
}

// The user's verbs, which act now or answer a dialog.
bool readAction(const std::vector<std::string>& w, UserAction& action, std::string& error) {
    struct Form {
        const char* verb;
        UserAction::Verb kind;
        bool widget;
        int values;  // -1: an optional value
    };
    static const Form kForms[] = {{"type", UserAction::kType, true, 1},     {"tick", UserAction::kTick, true, -1},
                                  {"choose", UserAction::kChoose, true, 1}, {"press", UserAction::kPress, true, 0},
                                  {"ok", UserAction::kOK, false, 0},        {"cancel", UserAction::kCancel, false, 0}};
    for (const Form& form : kForms) {
        if (w[0] != form.verb) continue;
        // first is the index of the value word, which is also the word count without a value. For
        // tick it is 2, with least 2 and most 3, so "tick W" and "tick W on" both pass; type needs
        // exactly 3 words, ok exactly 1.
        size_t first = form.widget ? 2 : 1;
        size_t most = first + static_cast<size_t>(form.values < 0 ? 1 : form.values);
        size_t least = first + static_cast<size_t>(form.values < 0 ? 0 : form.values);
        if (w.size() < least || w.size() > most) {
            error = std::string(form.verb) + " takes " + (form.widget ? "a widget" : "nothing") +
                    (form.values ? " and a value" : "");
            return false;
        }
        action.verb = form.kind;
        if (form.widget && !UIFlow::ReadWidgetRef(w[1], action)) {
            error = "not a widget ID: " + w[1];
            return false;
        }
        // Without a value word the action's value stays empty, which is how a bare tick differs
        // from one with a state.
        return w.size() == first || UIFlow::ReadValue(w[first], action.value, error);
    }
    error = "unknown step " + w[0];
    return false;
}

// The steps read by a table entry: the verb, and the reader of its line.
struct TableStep {
    const char* verb;
    bool (*read)(const std::vector<std::string>& words, FlowStepRun& run, std::string& error);
};
// Several verbs may share a reader, since it gets the verb as the first word and can tell them
// apart by it. The order of the entries does not matter as long as no verb appears twice.
const TableStep kTableSteps[] = {
    {"action", LoopSteps::ReadAction}, {"menu", LoopSteps::ReadMenu},       {"key", LoopSteps::ReadKey},
    {"click", LoopSteps::ReadClick},   {"rclick", LoopSteps::ReadClick},    {"dblclick", LoopSteps::ReadClick},
    {"idle", LoopSteps::ReadIdle},     {"command", LoopSteps::ReadCommand}, {"tip", LoopSteps::ReadTip},
    {"rows", TreeFlowSteps::ReadRows}, {"select", SelectionFlowSteps::ReadSelect},
    {"scroll", TreeFlowSteps::ReadScroll},
    {"expand", TreeFlowSteps::ReadRowClick}, {"collapse", TreeFlowSteps::ReadRowClick},
    {"front", SelectionFlowSteps::ReadFront}, {"tool", SelectionFlowSteps::ReadTool},
    {"drag", SelectionFlowSteps::ReadDrag},   {"preview", SelectionFlowSteps::ReadPreview},
    {"save", SelectionFlowSteps::ReadSave},
    // What the user sees of the front document.
    {"layout", SelectionFlowSteps::ReadLayout},
};

// The result points into the static table and stays valid for the whole run; null means that the
// verb is not in the table.
const TableStep* tableStep(const std::string& verb) {
    for (const TableStep& step : kTableSteps)
        if (verb == step.verb) return &step;
    return nullptr;
}

// A step a loaded plug-in adds (HostJobs.h).
const HostFlowStepDefinition* plugInStep(const std::string& verb) {
    // Plug-in verbs are looked up while a line is parsed, so a step must be known to the host
    // application by then. Without an application there are no such verbs, and the line goes on to
    // the built-in forms.
    const HostApp* app = HostApp::Current();
    return app ? HostJobs::FindFlowStep(*app, verb) : nullptr;
}

// The widget shows the value; W@TREE:ROW looks inside that shown row only.
bool expectValue(const UserAction& action, const std::string& where) {
    ScriptedUser& user = HostUI::Current().User();
    IControlView* widget = user.Target(action, nullptr, where);
    // A row reference that finds nothing ends here, because the message below speaks of the front
    // dialog and panels, which fits only a plain widget ID.
    if (!widget && action.tree.IsValid()) return false;
    std::u16string value = widget ? UIWidgets::ValueText(widget) : u"";
    // The widget is tested along with the value: a missing one yields an empty text, which would
    // otherwise satisfy an expected "".
    if (widget && value == action.value) return true;
    // For a secret widget the message hides both texts, the expected one as well as the one shown,
    // since either could give the content away.
    bool secret = widget && widget->IsSecret();
    user.Fail(where + "expected the widget " + UIWidgets::Name(action.widget) + " to show " +
              (secret ? "(secret)" : "\"" + HostText::ToUTF8(action.value) + "\"") + ", it " +
              (!widget ? std::string("is not in the front dialog or a shown panel")
                       : "shows " + (secret ? "(secret)" : "\"" + HostText::ToUTF8(value) + "\"")));
    return false;
}

// The steps a dialog's answers may hold besides the user's verbs.
bool isDialogStep(const std::string& verb) {
    // Parse uses the table entry of these verbs without testing for null, so each verb listed here
    // must also stand in kTableSteps.
    return verb == "rows" || verb == "select" || verb == "scroll" || verb == "expand" || verb == "collapse" || verb == "click" ||
           verb == "rclick" || verb == "dblclick" || verb == "tip" || verb == "layout";
}

}  // namespace

bool UIFlow::ReadWidgetRef(const std::string& word, UserAction& action) {
    // Example: in "0x10@32:4" the @ is at 4 and the colon at 7, which gives widget 16, tree 32 and
    // row 4. Without an @ the tree is left unset, and that is how expectValue tells the two forms
    // apart.
    const size_t at = word.find('@');
    if (at == std::string::npos) return ReadWidget(word, action.widget);
    const size_t colon = word.find(':', at);
    int64_t row = 0;
    // The parts are written into the action as they are read, so after a false return it may be
    // half filled and must not be used.
    if (colon == std::string::npos || !ReadWidget(word.substr(0, at), action.widget) ||
        !ReadWidget(word.substr(at + 1, colon - at - 1), action.tree) ||
        !ReadNumber(word.substr(colon + 1), 0, INT64_MAX, row))
        return false;
    action.row = row;
    return true;
}

bool UIFlow::ReadValue(const std::string& word, std::u16string& value, std::string& error) {
    std::string text;
    // The quoted form is tested first, so "env:HOME" in quotes is that literal text and not the
    // variable.
    if (!word.empty() && word[0] == '"') {
        text = word.substr(1);
    } else if (word.rfind("env:", 0) == 0) {
        // The variable, like a file below, is resolved at the time of this call. For the lines
        // Parse reads itself that is before any step runs, so a later change to it has no effect
        // on the flow.
        const char* found = std::getenv(word.c_str() + 4);
        if (!found) {
            error = "the environment has no " + word.substr(4);
            return false;
        }
        text = found;
    } else if (word.rfind("file:", 0) == 0) {
        if (!ReadFile(word.substr(5), dtpLimits::kFlowFile, text, error)) return false;
        // One final line end is dropped, so that a file saved by an editor gives the plain value;
        // "ab\n\n" becomes "ab\n".
        if (!text.empty() && text.back() == '\n') text.pop_back();
    } else {
        text = word;
    }
    value = HostText::FromUTF8(text);
    return true;
}

bool UIFlow::ReadFile(const std::string& path, const dtpFileLimit& limit, std::string& text, std::string& error) {
    return dtpBoundedRead::readFile(path, limit, text, error);
}

bool UIFlow::ReadNumber(const std::string& word, int64_t min, int64_t max, int64_t& value) {
    bool hex = word.rfind("0x", 0) == 0;
    const char* begin = word.data() + (hex ? 2 : 0);
    const char* end = word.data() + word.size();
    // from_chars knows no 0x prefix, so it is skipped by hand, and a bare "0x" then leaves nothing
    // to read and is refused. It skips no spaces and reports overflow through ec, while the test
    // of at refuses trailing characters as in "12px".
    auto [at, ec] = std::from_chars(begin, end, value, hex ? 16 : 10);
    // The range is checked after value has been written: "0" with a minimum of 1 returns false but
    // leaves 0 in value. Callers may use it only after true.
    return begin != end && ec == std::errc() && at == end && value >= min && value <= max;
}

bool UIFlow::ReadWidget(const std::string& word, WidgetID& id) {
    int64_t value = 0;
    // The range keeps out 0 and anything beyond 32 bits, so the cast below loses nothing. The
    // local value leaves id untouched on failure.
    if (!ReadNumber(word, 1, 0xffffffffLL, value)) return false;
    id = WidgetID(static_cast<uint32_t>(value));
    return true;
}

bool UIFlow::Fail(const std::string& why) {
    HostUI::Current().User().Fail(why);
    return false;
}

std::string UIFlow::Bare(const std::string& word) { return !word.empty() && word[0] == '"' ? word.substr(1) : word; }

const char* UIFlow::Syntax() {
    return "  Flow lines (# starts a comment; VALUE is \"text\", env:NAME, file:PATH or a word;\n"
           "  W is a widget ID, decimal or 0x hexadecimal; W@TREE:ROW is the widget W inside the\n"
           "  shown row ROW of the tree view TREE):\n"
           "    on dialog N ... end      answers for the next dialog N: the lines between are\n"
           "                             type, tick, choose, press, ok, cancel, snapshot FILE,\n"
           "                             rows, select, scroll, expand, collapse, click, rclick,\n"
           "                             dblclick, tip, expect W VALUE; a dialog opened without waiting (a\n"
           "                             plug-in's start-up dialog) takes them in the next round,\n"
           "                             else the steps act on it as the front dialog; left open\n"
           "                             when the job comes, it is cancelled\n"
           "    answer alert N [KEY]     the next question takes button N (its key checked)\n"
           "    answer chooser VALUE|cancel   the next file, document or folder chooser\n"
           "    answer progress N        cancel the next progress bar once it reaches N\n"
           "    answer shift down|up     the next question for the Shift key\n"
           "    show panel W, hide panel W\n"
           "    type W VALUE, tick W [on|off|mixed], choose W VALUE, press W, ok, cancel\n"
           "                             act now on the front dialog or a shown panel\n"
           "    snapshot dialog FILE, snapshot panel W FILE   a page, or a picture when FILE ends in .png\n"
           "    expect W VALUE           the widget shows that value\n"
           "    expect dialog N ok|cancelled, expect alert KEY\n"
           "    job                      the job runs here (else after the last line)\n"
           "    limit S                  the run's time limit in seconds (default 300); past it the\n"
           "                             host ends with the watchdog's error\n"
           LOOP_STEPS_SYNTAX TREE_STEPS_SYNTAX SELECTION_STEPS_SYNTAX;
}

bool UIFlow::Load(const std::string& path, std::string& error) {
    std::string text;
    std::string why;
    // When the file cannot be read, Parse is not reached and the flow keeps the steps it held
    // before.
    if (!ReadFile(path, dtpLimits::kFlowFile, text, why)) {
        error = "cannot read the flow: " + why;
        return false;
    }
    return Parse(text, error);
}

bool UIFlow::Parse(const std::string& text, std::string& error) {
    // Parsing starts afresh, so one object can be used for several flows. After a false return the
    // steps read before the wrong line are still here, so run the flow only after true.
    steps_.clear();
    next_ = 0;
    jobPassed_ = false;
    timeLimit_ = kDefaultTimeLimit;
    std::istringstream lines(text);
    std::string line;
    int32_t number = 0;
    bool job = false;
    Step* block = nullptr;  // the dialog answers being read
    // The line number is captured by reference, so the message names the line being read at the
    // time of the failure. It counts blank and comment lines too.
    auto fail = [&](const std::string& why) {
        error = "flow line " + std::to_string(number) + ": " + why;
        return false;
    };
    while (std::getline(lines, line)) {
        ++number;
        std::vector<std::string> w;
        std::string why;
        if (!splitWords(line, w, why)) return fail(why);
        if (w.empty()) continue;
        // Each line starts out as kAct. The user's verbs and the snapshots rely on this and set
        // only the action; the other forms set their own kind.
        Step step{Step::kAct, number, {}, {}, 0, false};
        step.action.line = number;
        int64_t n = 0;
        // Inside a block each line becomes an answer and not a step of its own. job, limit, answer
        // or a second "on dialog" are not recognised here and fail as unknown steps, so blocks
        // cannot nest.
        if (block) {
            if (w[0] == "end" && w.size() == 1) {
                block = nullptr;
                continue;
            }
            if (w[0] == "snapshot" && w.size() == 2) {
                step.action.verb = UserAction::kSnapshot;
                if (!UIFlow::ReadValue(w[1], step.action.value, why)) return fail(why);
            } else if (isDialogStep(w[0])) {
                // The same readers serve here as outside a block, but the result goes into the
                // action's step, to be run as one of the dialog's answers, and not into step.run.
                step.action.verb = UserAction::kStep;
                if (!tableStep(w[0])->read(w, step.action.step, why)) return fail(why);
            } else if (w[0] == "expect" && w.size() == 3) {
                UserAction expected;
                if (!UIFlow::ReadWidgetRef(w[1], expected)) return fail("not a widget ID: " + w[1]);
                if (!UIFlow::ReadValue(w[2], expected.value, why)) return fail(why);
                step.action.verb = UserAction::kStep;
                // The closure holds its own copy of the expected widget and value, since the local
                // one ends with this line of the flow.
                step.action.step = [expected](const std::string& where) { return expectValue(expected, where); };
            } else if (!readAction(w, step.action, why)) {
                return fail(why);
            }
            block->answers.push_back(step.action);
            continue;
        }
        if (w[0] == "job" && w.size() == 1) {
            if (job) return fail("a second job line");
            job = true;
            // The marker is the index of the first step after the job: with two steps before the
            // job line it is 2. The line itself adds no step.
            jobAt_ = steps_.size();
            continue;
        }
        if (w[0] == "limit" && w.size() == 2) {
            if (!UIFlow::ReadNumber(w[1], 1, kMaxTimeLimit, n))
                return fail("limit takes seconds from 1 to " + std::to_string(kMaxTimeLimit));
            timeLimit_ = static_cast<int32_t>(n);
            continue;
        }
        if (const TableStep* form = tableStep(w[0])) {
            step.kind = Step::kTable;
            if (!form->read(w, step.run, why)) return fail(why);
            steps_.push_back(step);
            continue;
        }
        // The order of the lookups settles name clashes: a table verb wins over a plug-in's, but a
        // plug-in's verb wins over the forms below, such as show, answer or type.
        if (const HostFlowStepDefinition* form = plugInStep(w[0])) {
            step.kind = Step::kTable;
            if (!form->read(w, step.run, why)) return fail(why);
            steps_.push_back(step);
            continue;
        }
        if (w[0] == "on") {
            if (w.size() != 3 || w[1] != "dialog" || !UIFlow::ReadNumber(w[2], 1, INT32_MAX, n))
                return fail("on dialog takes a resource number");
            step.kind = Step::kDialogAnswers;
            step.number = static_cast<int32_t>(n);
            steps_.push_back(step);
            // The pointer leads into the vector, and another push_back could move its elements. It
            // holds because lines inside a block go only into block->answers until end clears it.
            block = &steps_.back();
            continue;
        }
        if (w[0] == "answer" && w.size() >= 3) {
            // The range 1 to 3 also makes the later cast to 16 bits harmless. Without a KEY the
            // value stays empty.
            if (w[1] == "alert" && w.size() <= 4 && UIFlow::ReadNumber(w[2], 1, 3, n)) {
                step.kind = Step::kAlertAnswer;
                step.number = static_cast<int32_t>(n);
                if (w.size() == 4 && !UIFlow::ReadValue(w[3], step.action.value, why)) return fail(why);
            } else if (w[1] == "chooser" && w.size() == 3) {
                step.kind = Step::kChooserAnswer;
                // Only the bare word cancels. A quoted "cancel" still carries its mark and so
                // chooses a file of that name.
                step.flag = w[2] != "cancel";
                if (step.flag && !UIFlow::ReadValue(w[2], step.action.value, why)) return fail(why);
            } else if (w[1] == "progress" && w.size() == 3 && UIFlow::ReadNumber(w[2], 0, INT32_MAX, n)) {
                step.kind = Step::kProgressCancel;
                step.number = static_cast<int32_t>(n);
            } else if (w[1] == "shift" && w.size() == 3 && (w[2] == "down" || w[2] == "up")) {
                step.kind = Step::kShiftKey;
                step.flag = w[2] == "down";
            } else {
                return fail("answer takes alert N [KEY], chooser VALUE|cancel, progress N or shift down|up");
            }
        } else if ((w[0] == "show" || w[0] == "hide") && w.size() == 3 && w[1] == "panel") {
            step.kind = w[0] == "show" ? Step::kShowPanel : Step::kHidePanel;
            if (!UIFlow::ReadWidget(w[2], step.action.widget)) return fail("not a widget ID: " + w[2]);
        } else if (w[0] == "snapshot") {
            step.action.verb = UserAction::kSnapshot;
            // The file is the last word in both forms, "dialog FILE" and "panel W FILE"; only the
            // panel form sets a widget.
            bool panel = w.size() == 4 && w[1] == "panel";
            if (!(w.size() == 3 && w[1] == "dialog") && !panel) return fail("snapshot dialog FILE or snapshot panel W FILE");
            if (panel && !UIFlow::ReadWidget(w[2], step.action.widget)) return fail("not a widget ID: " + w[2]);
            if (!UIFlow::ReadValue(w.back(), step.action.value, why)) return fail(why);
        } else if (w[0] == "expect" && w.size() == 4 && w[1] == "dialog") {
            step.kind = Step::kExpectDialog;
            if (!UIFlow::ReadNumber(w[2], 1, INT32_MAX, n) || (w[3] != "ok" && w[3] != "cancelled"))
                return fail("expect dialog N ok|cancelled");
            step.number = static_cast<int32_t>(n);
            step.flag = w[3] == "ok";
        } else if (w[0] == "expect" && w.size() == 3 && w[1] == "alert") {
            // This form has three words, as has "expect W VALUE", so it must be tested first, or
            // "alert" would be refused as a widget ID.
            step.kind = Step::kExpectAlert;
            if (!UIFlow::ReadValue(w[2], step.action.value, why)) return fail(why);
        } else if (w[0] == "expect" && w.size() == 3) {
            step.kind = Step::kExpectValue;
            if (!UIFlow::ReadWidgetRef(w[1], step.action)) return fail("not a widget ID: " + w[1]);
            if (!UIFlow::ReadValue(w[2], step.action.value, why)) return fail(why);
        } else if (!readAction(w, step.action, why)) {
            return fail(why);
        }
        steps_.push_back(step);
    }
    // An open block would otherwise have swallowed the remaining lines as answers. The message
    // names both the last line read and the dialog's number.
    if (block) return fail("on dialog " + std::to_string(block->number) + " has no end");
    // Without a job line the marker stands past the last step, so Peek still reports the job once,
    // even for a flow without steps.
    if (!job) jobAt_ = steps_.size();
    return true;
}

bool UIFlow::RunUntilJob() {
    // The loop ends at the job or at the end of the steps, whichever Peek reports first. RunRest
    // can use it again because the marker no longer counts after PassJob.
    while (Peek() == Next::kStep)
        if (!RunNextStep()) return false;
    // Asked even when no step ran, since the user may have recorded a failure outside the flow's
    // steps, such as during the job.
    return !HostUI::Current().User().HasFailed();
}

bool UIFlow::RunRest() {
    PassJob();
    return RunUntilJob();
}

UIFlow::Next UIFlow::Peek() const {
    // The marker is tested before the end, as both may be at the same index. With three steps and
    // no job line the answers are kStep three times, then kJob until PassJob is called, then kEnd.
    if (next_ == jobAt_ && !jobPassed_) return Next::kJob;
    return next_ < steps_.size() ? Next::kStep : Next::kEnd;
}

bool UIFlow::RunNextStep() {
    // False also comes back at the job marker and at the end, not just after a failure, so ask
    // Peek first to tell these apart.
    if (HostUI::Current().User().HasFailed() || Peek() != Next::kStep) return false;
    // next_ moves on before the step runs, so a failed step is not run a second time. The user is
    // asked again afterwards because a failure can be recorded there while the step itself returns
    // true.
    return runStep(steps_[next_++]) && !HostUI::Current().User().HasFailed();
}

bool UIFlow::runStep(const Step& step) {
    // The application is used without a null test, so steps may run only while a host application
    // exists.
    HostApp& app = *HostApp::Current();
    ScriptedUser& user = HostUI::Current().User();
    std::string where = "line " + std::to_string(step.line) + ": ";
    switch (step.kind) {
        case Step::kAct: return user.Act(step.action);
        case Step::kTable: return step.run(where);
        // The queueing steps here succeed at once, before anything has asked for the answer.
        // Whether it was used comes out only in Finish.
        case Step::kDialogAnswers: user.QueueDialogAnswers(step.number, step.answers); return true;
        case Step::kAlertAnswer:
            app.Alerts().QueueAnswer(static_cast<int16_t>(step.number), step.action.value);
            return true;
        case Step::kChooserAnswer:
            // A cancelled chooser is an absent value, which differs from an empty one: answer
            // chooser "" queues an empty text.
            HostUI::Current().QueueChooserAnswer(step.flag ? std::optional(step.action.value) : std::nullopt);
            return true;
        case Step::kProgressCancel: app.ProgressBars().QueueCancelAt(step.number); return true;
        case Step::kShiftKey: HostUI::Current().QueueShiftKey(step.flag); return true;
        case Step::kShowPanel:
        case Step::kHidePanel:
            if (HostUI::Current().ShowPanel(step.action.widget, step.kind == Step::kShowPanel)) return true;
            user.Fail(where + "no plug-in has the panel " + UIWidgets::Name(step.action.widget));
            return false;
        case Step::kExpectValue: return expectValue(step.action, where);
        case Step::kExpectDialog: {
            const DialogRecord* last = nullptr;
            // The last record with the number counts: if the dialog was confirmed first and
            // cancelled the second time, only "cancelled" holds. One that is still open meets
            // neither expectation.
            for (const DialogRecord& record : HostUI::Current().Dialogs())
                if (record.resourceID == step.number) last = &record;
            if (last && last->closed && last->confirmed == step.flag) return true;
            user.Fail(where + "expected dialog " + std::to_string(step.number) + (step.flag ? " confirmed" : " cancelled"));
            return false;
        }
        case Step::kExpectAlert:
            // Any recorded alert with the key will do, whatever came after it, so this does not
            // check the order or number of alerts.
            for (const AlertRecord& alert : app.Alerts().Records())
                if (alert.key == step.action.value) return true;
            user.Fail(where + "expected an alert " + HostText::ToUTF8(step.action.value));
            return false;
    }
    return false;
}

bool UIFlow::Finish() {
    HostApp& app = *HostApp::Current();
    ScriptedUser& user = HostUI::Current().User();
    // Nothing returns early here, so one call reports every kind of leftover. Call it after
    // RunRest, as answers meant for the job or for later steps would still count as unused before
    // that.
    for (const std::string& unused : user.Unused()) user.Fail(unused);
    for (const std::u16string& key : app.Alerts().Mismatches())
        user.Fail("an answer meant for another alert met the alert " + HostText::ToUTF8(key));
    auto unused = [&](size_t count, const char* what) {
        // A count of 0 says nothing; 2 left in the chooser queue fails the flow with "2 chooser
        // answer(s) unused".
        if (count) user.Fail(std::to_string(count) + " " + what + " answer(s) unused");
    };
    unused(app.Alerts().PendingAnswers(), "alert");
    unused(HostUI::Current().PendingChooserAnswers(), "chooser");
    unused(app.ProgressBars().PendingCancels(), "progress");
    unused(HostUI::Current().PendingShiftKeyAnswers(), "Shift key");
    return !user.HasFailed();
}
