#pragma once
// The flow's steps on the front document: bring a file to the front, select items, text or cells,
// switch tools, drag tree rows onto a page, write a page preview, save, and print what the user
// sees of it. Each reader takes a line's words (the verb first) and makes the step, or says why the
// line is wrong.

#include "UIFlow.h"

#include <string>
#include <vector>

#define SELECTION_STEPS_SYNTAX                                                                              \
    "    front FILE               opens FILE (unless open) in a layout window, in front\n"                \
    "    select items UID...      selects page items of the front document\n"                            \
    "    select text STORY START END\n"                                                                   \
    "                             selects a range of the story\n"                                         \
    "    select cells TABLE TOP LEFT BOTTOM RIGHT\n"                                                      \
    "                             selects the table's cells (rows TOP..BOTTOM-1, columns LEFT..RIGHT-1)\n" \
    "    tool text|selection      the active tool\n"                                                      \
    "    drag PANEL TREE ROWS to PAGE X Y [shift]\n"                                                      \
    "                             selects the tree's rows (\"1,2\") and drags them onto page PAGE at X Y\n" \
    "                             (points from its top left); prints the drag's record; with ROWS \"-\"\n"  \
    "                             the widget TREE is dragged with what it has selected\n"               \
    "    preview PAGE OUT.jpg     the page's preview as a JPEG picture\n"                                 \
    "    save FILE                saves the front document as FILE\n"                                     \
    "    layout                   prints the active tool, the selection and each layer's visibility of\n"  \
    "                             the front document (also inside a dialog's answers)\n"

namespace SelectionFlowSteps {
bool ReadFront(const std::vector<std::string>& words, FlowStepRun& run, std::string& error);
// select items|text|cells; any other select is a tree row's (TreeFlowSteps).
bool ReadSelect(const std::vector<std::string>& words, FlowStepRun& run, std::string& error);
bool ReadTool(const std::vector<std::string>& words, FlowStepRun& run, std::string& error);
bool ReadDrag(const std::vector<std::string>& words, FlowStepRun& run, std::string& error);
bool ReadPreview(const std::vector<std::string>& words, FlowStepRun& run, std::string& error);
bool ReadSave(const std::vector<std::string>& words, FlowStepRun& run, std::string& error);
// What the user sees of the front document: the tool, the selection and the layers.
bool ReadLayout(const std::vector<std::string>& words, FlowStepRun& run, std::string& error);
}  // namespace SelectionFlowSteps
