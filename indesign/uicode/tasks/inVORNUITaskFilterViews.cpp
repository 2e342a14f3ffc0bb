// The view resources of the task filter dialog and its rows.
#include "inVORNUITaskFilterViews.h"

#include "UIIDs.h"
#include "inVORNUIDialogViews.h"
#include "inVORNUITasksID.h"

#include <utility>
#include <vector>

using namespace inVORNUIDialogViews;

namespace inVORNUITaskFilterViews {

// Describes the filter dialog and its list row as trees of widget specifications, each paired with
// the view number it is loaded by. The class set on a specification links the widget to the
// controller, adaptors or observer listed for that class in the resources. Rectangles are left,
// top, right, bottom within the parent.
ViewResource taskFilter() {
    WidgetSpec root = widget(WidgetKind::kPanel, kinVORNUITaskFilterBodyWidgetID, {0, 0, 380, 230},
                             "0xa7b00kinVORNUITaskFilterDialogTitleKey");
    root.cls = kinVORNUITaskFilterDialogBoss;
    WidgetSpec list = widget(WidgetKind::kTreeView, kinVORNUITaskFilterTreeWidgetID, {10, 30, 280, 220});
    list.cls = kinVORNUITaskFilterTreeWidgetBoss;
    // The children list takes a copy of list, so its class has to be set before this point; a
    // later change to list would not reach the dialog.
    root.children = {widget(WidgetKind::kStaticText, kInvalidWidgetID, {10, 8, 280, 24},
                            "0xa7b00kinVORNUITaskFilterLabelKey"),
                     list};
    // The list ends at 280 and the panel at 380, which leaves the buttons a column starting at
    // 290.
    addButtons(root, 290);
    return {kinVORNUITaskFilterDialogView, root};
}

ViewResource taskFilterRow() {
    // The row is 270 wide, the list's width of 280 - 10, and the check box keeps 4 units free at
    // either side (4 and 270 - 266).
    WidgetSpec row = widget(WidgetKind::kPanel, WidgetID(kinVORNUITaskFilterRowView), {0, 0, 270, 20});
    row.cls = kinVORNUITaskFilterRowWidgetBoss;
    // No text key is given, since the label is the item's name, set when the row is bound to its
    // node.
    row.children = {widget(WidgetKind::kCheckBox, kinVORNUITaskFilterCheckBoxWidgetID, {4, 1, 266, 19})};
    return {kinVORNUITaskFilterRowView, row};
}

}  // namespace inVORNUITaskFilterViews
