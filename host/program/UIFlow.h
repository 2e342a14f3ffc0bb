#pragma once
// A UI flow: a text file that plays the user of a host run. Answers are queued when their line is
// read (for the next dialog of a number, alerts, choosers, progress bars, the Shift key); other
// steps act when read (show a panel, type, tick, choose, press, snapshot) or check (expect). The
// line "job" marks where the run's job goes; without it the job runs after the last line. A step
// that fails ends the flow at once; answers left unused at the end fail it too. The host loop
// (HostLoop) takes the steps one at a time, one per round.
//
//   UIFlow flow;
//   std::string error;
//   if (!flow.Parse(text, error)) ...;       // a wrong line: nothing ran
//   bool ok = flow.RunUntilJob() && runJob() && flow.RunRest() && flow.Finish();

#include "ScriptedUser.h"
#include "dtpLimits.h"

#include <functional>
#include <string>
#include <vector>

// A step that a table entry reads (LoopSteps.h): it acts when run; where names its line for
// messages ("line 3: ").
using FlowStepRun = std::function<bool(const std::string& where)>;

class UIFlow {
public:
    // The text of the flow syntax, for the program's help.
    static const char* Syntax();

    bool Load(const std::string& path, std::string& error);
    // False with the line and reason when a line is wrong.
    bool Parse(const std::string& text, std::string& error);
    // The steps before the job marker (all of them without one); false once a step failed.
    bool RunUntilJob();
    // The steps after the job marker.
    bool RunRest();
    // Fails the flow for answers queued and never used; false when the flow failed at any point.
    bool Finish();

    // One step at a time: what comes next, the next step (false once a step failed), and going on
    // past the job.
    enum class Next { kStep, kJob, kEnd };
    Next Peek() const;
    bool RunNextStep();
    void PassJob() { jobPassed_ = true; }
    // A flow without a step: nobody plays the user.
    bool IsEmpty() const { return steps_.empty(); }
    // The time limit of the whole run (the line "limit SECONDS"; kDefaultTimeLimit without one).
    static constexpr int32_t kDefaultTimeLimit = 300;
    static constexpr int32_t kMaxTimeLimit = 86400;
    int32_t TimeLimitSeconds() const { return timeLimit_; }

    // Readers of a line's words, for the steps of the table: a value ("text", env:NAME, file:PATH or
    // a word; false with the reason), a decimal or 0x hexadecimal number in [min, max], a widget ID.
    static bool ReadValue(const std::string& word, std::u16string& value, std::string& error);
    static bool ReadNumber(const std::string& word, int64_t min, int64_t max, int64_t& value);
    static bool ReadWidget(const std::string& word, WidgetID& id);
    // W, or W@TREE:ROW for the widget W inside the shown row ROW of the tree TREE.
    static bool ReadWidgetRef(const std::string& word, UserAction& action);
    // A whole regular file the steps read; false with the reason when it cannot be read or holds
    // more than the limit.
    static bool ReadFile(const std::string& path, const dtpFileLimit& limit, std::string& text, std::string& error);
    // For the steps of the table: the failure goes to the scripted user, and the answer is false.
    static bool Fail(const std::string& why);
    // A word as written, without the mark of a quoted text.
    static std::string Bare(const std::string& word);

private:
    struct Step {
        enum Kind {
            kAct,          // the user acts now
            kDialogAnswers,
            kAlertAnswer,
            kChooserAnswer,
            kProgressCancel,
            kShiftKey,
            kShowPanel,
            kHidePanel,
            kExpectValue,
            kExpectDialog,
            kExpectAlert,
            kTable,  // a step of the table: run
        };
        Kind kind;
        int32_t line;
        UserAction action;                // kAct; the widget and value of the others
        std::vector<UserAction> answers;  // kDialogAnswers
        int32_t number = 0;               // a dialog's resource, a button, a position
        bool flag = false;                // chosen / key down / confirmed
        FlowStepRun run{};                // kTable
    };
    bool runStep(const Step& step);
    std::vector<Step> steps_;
    size_t jobAt_ = 0;
    size_t next_ = 0;
    bool jobPassed_ = false;
    int32_t timeLimit_ = kDefaultTimeLimit;
};
