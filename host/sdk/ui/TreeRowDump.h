#pragma once
// A tree view's rows as text for tests and flows: a heading with the number of rows and the rows
// the scroll window shows, then one line per row (shown or not): its depth and indent, the texts of
// its visible text widgets, its icon, expander, check state, selection and whether it is shown.
//
//   tree 0x98301: 4 rows, rows 0-2 shown
//   row 0  depth 0  indent 0  "Alpha"  icon folder.png  expander open  check -  selected  shown
//   row 3  depth 1  indent 10  "Beta"  icon -  expander absent  check on  unselected  scrolled off

#include <string>

class IControlView;

namespace TreeRowDump {
// Empty when the widget is not a tree view.
std::string Text(IControlView* tree);
}  // namespace TreeRowDump
