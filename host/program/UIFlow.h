#pragma once
// A UI flow: a text file that plays the user of a host run. Answers are queued when their line is
// read (for the next dialog of a number, alerts, choosers, progress bars, the Shift key); other
// steps act when read (show a panel, type, tick, choose, press, snapshot) or check (expect). The
// line "job" marks where the run's job goes; without it the job runs after the last line. A step
// that fails ends the flow at once; answers left unused at the end fail it too.
//
//   UIFlow flow;
//   std::string error;
//   if (!flow.Parse(text, error)) ...;       // a wrong line: nothing ran
//   bool ok = flow.RunUntilJob() && runJob() && flow.RunRest() && flow.Finish();

#include "ScriptedUser.h"

#include <string>
#include <vector>

// A step whose body lives in a file of its own: its words are checked when the flow is read and run
// in turn; each answers false with the reason.
struct FlowVerb {
    const char* verb;
    bool (*check)(const std::vector<std::string>& words, std::string& error);
    bool (*run)(const std::vector<std::string>& words, std::string& failure);
};

class UIFlow {
public:
    // Word readers for steps: a number in range (decimal or 0x hexadecimal), a widget ID.
    static bool ReadNumber(const std::string& word, int64_t min, int64_t max, int64_t& value);
    static bool ReadWidget(const std::string& word, WidgetID& id);

    // The text of the flow syntax, for the program's help.
    static const char* Syntax();

    bool Load(const std::string& path, std::string& error);
    // False with the line and reason when a line is wrong.
    bool Parse(const std::string& text, std::string& error);
    bool HasJobMarker() const { return jobAt_ != steps_.size(); }
    // The steps before the job marker (all of them without one); false once a step failed.
    bool RunUntilJob();
    // The steps after the job marker.
    bool RunRest();
    // Fails the flow for answers queued and never used; false when the flow failed at any point.
    bool Finish();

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
            kVerb,  // a FlowVerb with the line's words
        };
        Kind kind;
        int32_t line;
        UserAction action;                // kAct; the widget and value of the others
        std::vector<UserAction> answers;  // kDialogAnswers
        int32_t number = 0;               // a dialog's resource, a button, a position
        bool flag = false;                // chosen / key down / confirmed
        const FlowVerb* verb = nullptr;   // kVerb
        std::vector<std::string> words{};
    };
    bool run(size_t from, size_t to);
    bool runStep(const Step& step);
    std::vector<Step> steps_;
    size_t jobAt_ = 0;
};
