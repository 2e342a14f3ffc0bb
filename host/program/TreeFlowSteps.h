#pragma once
// The flow's steps on tree views: print the rows or check them against a file, scroll, and click a
// shown row (selecting it) or its expander (opening or closing it). Each reader takes a line's words (the
// verb first) and makes the step, or says why the line is wrong.

#include "UIFlow.h"

#include <string>
#include <vector>

#define TREE_STEPS_SYNTAX                                                                                   \
    "    rows TREE [FILE]         the tree view's rows to the output, or checked against FILE\n"           \
    "    select TREE ROW [add]    click the shown row (its number in the rows); with add, Ctrl-click\n" \
    "                             it, which adds it to the selection or takes it out\n"                \
    "    scroll TREE ROW          scroll the tree so that the row is the first shown\n"              \
    "    expand TREE ROW, collapse TREE ROW\n"                                                            \
    "                             click the shown row's expander when it is closed (open)\n"

namespace TreeFlowSteps {
bool ReadRows(const std::vector<std::string>& words, FlowStepRun& run, std::string& error);
bool ReadScroll(const std::vector<std::string>& words, FlowStepRun& run, std::string& error);
// select, expand and collapse.
bool ReadRowClick(const std::vector<std::string>& words, FlowStepRun& run, std::string& error);
}  // namespace TreeFlowSteps
