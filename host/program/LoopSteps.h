#pragma once
// The flow's steps over actions, menus, shortcuts, mouse events, idle time and the interface
// preferences: each reader takes a line's words (the verb first) and makes the step, or says why
// the line is wrong.

#include "UIFlow.h"

#include <string>
#include <vector>

#define LOOP_STEPS_SYNTAX                                                                                   \
    "    action ID                the action runs (its state is updated first; a disabled one fails)\n" \
    "    menu PATH [FILE]         writes the menu's items (texts, states, shortcuts) to the log, and as\n" \
    "                             HTML to FILE when given\n"                                             \
    "    key SHORTCUT             the shortcut (\"Shift+Ctrl+1\") runs its action of DefaultContext\n"   \
    "    click W [X Y], rclick W [X Y], dblclick W [X Y]\n"                                              \
    "                             mouse events at a point of the widget (its middle by default)\n"        \
    "    tip W [X Y]              prints the widget's tip at a point (its middle by default)\n"         \
    "    idle S                   the host idles S seconds (fractions to the millisecond): idle tasks\n" \
    "                             and scheduled commands run when due\n"                                 \
    "    idle flags N             the host's idle flags become N\n"                                       \
    "    command set-ui-prefs     the host's interface-preferences command runs\n"

namespace LoopSteps {
bool ReadAction(const std::vector<std::string>& words, FlowStepRun& run, std::string& error);
bool ReadMenu(const std::vector<std::string>& words, FlowStepRun& run, std::string& error);
bool ReadKey(const std::vector<std::string>& words, FlowStepRun& run, std::string& error);
// click, rclick and dblclick.
bool ReadClick(const std::vector<std::string>& words, FlowStepRun& run, std::string& error);
// tip: the text the widget's tip answers at the point, to the user's log; a widget without a tip
// fails the step.
bool ReadTip(const std::vector<std::string>& words, FlowStepRun& run, std::string& error);
bool ReadIdle(const std::vector<std::string>& words, FlowStepRun& run, std::string& error);
bool ReadCommand(const std::vector<std::string>& words, FlowStepRun& run, std::string& error);

// The menu as text lines to the user's log and, when a file is given, as HTML; false (said why)
// when the menu has no item or the file cannot be written.
bool WriteMenu(const std::u16string& path, const std::string& htmlFile, std::string& error);
}  // namespace LoopSteps
