// The transformation select dialog as view resources.
#include "inVORNUITransSelectDialogViews.h"

#include "TreeViewIDs.h"
#include "UIIDs.h"
#include "inVORNUIDialogViews.h"
#include "inVORNUITemplatesID.h"

namespace inVORNUITransSelectDialogViews {

namespace {
// Describes the dialog and its tree row as plain widget specs, with both measured from the same
// tree width and row height. The row view is the template from which the tree's widget manager
// creates its node widgets, so the widget IDs given here are the ones it looks up.
constexpr double kTreeWidth = 300, kRowHeight = 18;
}

ViewResource dialog() {
    // The width is 300 + 110 = 410: the tree spans 10 to 310 and the buttons start at 320.
    WidgetSpec root{.kind = WidgetKind::kPanel, .id = WidgetID(), .frame = {0, 0, kTreeWidth + 110, 320},
                    .label = "0xa7b00kinVORNTransSelectDialogTitleKey", .cls = kinVORNUITransSelectDialogBoss};
    root.children = {{.kind = WidgetKind::kTreeView, .id = kinVORNTransSelectTreeWidgetID,
                      .frame = {10, 10, 10 + kTreeWidth, 310}, .cls = kinVORNUITransSelectTreeWidgetBoss}};
    inVORNUIDialogViews::addButtons(root, kTreeWidth + 20);
    return {kinVORNUITransSelectDialogView, root};
}

ViewResource row() {
    // The row's widget ID is made from the view's ID; the widget manager reports the same value as
    // the widget type of every node.
    WidgetSpec row{.kind = WidgetKind::kPanel, .id = WidgetID(kinVORNUITransSelectRowView),
                   .frame = {0, 0, kTreeWidth - 10, kRowHeight}, .cls = kTreeNodeWidgetBoss};
    row.children = {{.kind = WidgetKind::kButton, .id = kTreeNodeExpanderWidgetID, .frame = {0, 3, 12, 15},
                     .cls = kTreeExpanderWidgetBoss},
                    {.kind = WidgetKind::kStaticText, .id = kinVORNTransSelectTextWidgetID,
                     .frame = {14, 1, kTreeWidth - 10, kRowHeight - 1}}};
    return {kinVORNUITransSelectRowView, row};
}

}  // namespace inVORNUITransSelectDialogViews
