// The update and write-results dialogs as view resources.
#include "inVORNUIUpdateDialogViews.h"

#include "TreeViewIDs.h"
#include "UIIDs.h"
#include "inVORNUIDialogViews.h"
#include "inVORNUIID.h"
#include "inVORNUIUpdateID.h"

using inVORNUIDialogViews::widget;

namespace {

// Wide enough that a description's placed and server values, with their style tags, and a write
// result's label with its value read whole at the depth they are shown.
constexpr double kUpdateWidth = 850, kUpdateHeight = 470, kTreeRight = 740;
// The write-results layout follows from these: rows end at 765 - 25 = 740 and the buttons are
// placed from 765 + 15 = 780, which leaves 100 up to the dialog's edge at 880.
constexpr double kResultsWidth = 880, kResultsHeight = 360, kResultsRight = 765;
// Both kinds of row use this height, so their parts must fit between 0 and 18; the tallest, the
// icon, spans 1 to 17.
constexpr double kRowHeight = 18;

}  // namespace

namespace inVORNUIUpdateDialogViews {

// Describes the panel of the update dialog, with rectangles given as left, top, right, bottom. The
// note, the workspace list, the object list and the inherited box start hidden, so whoever needs
// them has to show them.
ViewResource dbUpdate() {
    WidgetSpec root = widget(WidgetKind::kPanel, kinVORNDBUBodyWidgetID, {0, 0, kUpdateWidth, kUpdateHeight},
                             "0xa7b00kinVORNUIDBUDialogTitleKey");
    root.cls = kinVORNUIDBUpdateDialogBoss;
    WidgetSpec grouping = widget(WidgetKind::kDropDown, kinVORNDBUGroupingWidgetID, {10, 10, 200, 32});
    grouping.entries = {"0xa7b00kinVORNUIDBUByFrameKey", "0xa7b00kinVORNUIDBUByObjectKey"};
    // The value is an index into the entries, so reordering them also changes the grouping the
    // dialog starts with.
    grouping.value = 0;
    WidgetSpec note = widget(WidgetKind::kStaticText, kinVORNDBUWriteBackNoteWidgetID, {215, 13, 320, 29},
                             "0xa7b00kinVORNUIDBUWriteToKey");
    note.visible = false;
    WidgetSpec workspace = widget(WidgetKind::kDropDown, kinVORNDBUWorkspaceWidgetID, {320, 10, kTreeRight, 32});
    workspace.visible = false;
    WidgetSpec updates = widget(WidgetKind::kTreeView, kinVORNDBUTreeWidgetID, {10, 40, kTreeRight, 380});
    updates.cls = kinVORNUIDBUpdateTreeWidgetBoss;
    // This rectangle lies inside the update tree's, which reaches from 40 to 380. When the object
    // list is shown, the update tree must end above 210 or the two overlap.
    WidgetSpec objectList = widget(WidgetKind::kTreeView, kinVORNDBUObjectListTreeWidgetID, {10, 210, kTreeRight, 380});
    objectList.cls = kinVORNUIObjectListDBUpdateTreeWidgetBoss;
    objectList.visible = false;
    // Takes the same place as the box that shows the object list, so only one of the two can be
    // visible at a time.
    WidgetSpec inherited = widget(WidgetKind::kCheckBox, kinVORNDBUInheritedWidgetID, {10, 412, 330, 430},
                                  "0xa7b00kinVORNUIDBUWriteInheritedKey");
    inherited.visible = false;
    root.children = {grouping,
                     note,
                     workspace,
                     updates,
                     objectList,
                     widget(WidgetKind::kCheckBox, kinVORNDBUSelectAllWidgetID, {10, 386, 150, 404},
                            "0xa7b00kinVORNUIDBUSelectAllKey"),
                     widget(WidgetKind::kStaticText, kinVORNDBUCountWidgetID, {160, 387, kTreeRight, 403}),
                     widget(WidgetKind::kCheckBox, kinVORNDBUShowObjectListWidgetID, {10, 412, 330, 430},
                            "0xa7b00kinVORNUIDBUShowObjectListKey"),
                     widget(WidgetKind::kCheckBox, kinVORNDBUFilterWidgetID, {10, 436, 330, 454},
                            "0xa7b00kinVORNUIDBUFilterKey"),
                     inherited};
    // The buttons are placed from 740 + 15 = 755, leaving 95 up to the dialog's right edge at 850.
    inVORNUIDialogViews::addButtons(root, kTreeRight + 15);
    return {kinVORNUIDBUpdateDialogView, root};
}

// Gives a row's parts their starting places; the widget manager moves the expander, icon and label
// when it applies a node. The expander's left edge of 18 equals the manager's kBoxRoom, so the two
// should change together.
ViewResource dbUpdateRow() {
    WidgetSpec row = widget(WidgetKind::kPanel, WidgetID(kinVORNUIDBUpdateRowView), {0, 0, kTreeRight - 20, kRowHeight});
    // The row needs a class of its own because CreateWidgetForNode asks the new row for an
    // observer, the one that handles clicks on the check box.
    row.cls = kinVORNUIDBUpdateRowWidgetBoss;
    WidgetSpec expander = widget(WidgetKind::kButton, kTreeNodeExpanderWidgetID, {18, 3, 30, 15});
    expander.cls = kTreeExpanderWidgetBoss;
    WidgetSpec icon = widget(WidgetKind::kStringData, kinVORNDBURowIconWidgetID, {30, 1, 46, 17});
    icon.cls = kinVORNUIObjTypeIconWidgetBoss;
    row.children = {widget(WidgetKind::kCheckBox, kinVORNDBURowCheckBoxWidgetID, {2, 2, 16, 16}), expander, icon,
                    widget(WidgetKind::kStaticText, kinVORNDBURowLabelWidgetID, {48, 2, kTreeRight - 20, 16})};
    return {kinVORNUIDBUpdateRowView, row};
}

ViewResource writeResults() {
    WidgetSpec root = widget(WidgetKind::kPanel, kinVORNMWRBodyWidgetID, {0, 0, kResultsWidth, kResultsHeight},
                             "0xa7b00kinVORNUIMWRDialogTitleKey");
    root.cls = kinVORNUIMWRDialogBoss;
    WidgetSpec results =
        widget(WidgetKind::kTreeView, kinVORNMWRTreeWidgetID, {10, 10, kResultsRight, kResultsHeight - 10});
    results.cls = kinVORNUIMWRTreeWidgetBoss;
    root.children = {results};
    inVORNUIDialogViews::addButtons(root, kResultsRight + 15);
    return {kinVORNUIMWRDialogView, root};
}

// These rows have no check box, so the host's plain tree node class is enough. The expander's left
// edge of 10 is also a group's indent, and the label begins at 22, where the expander ends; for a
// result the widget manager hides the expander and moves the label to 20.
ViewResource writeResultRow() {
    WidgetSpec row =
        widget(WidgetKind::kPanel, WidgetID(kinVORNUIMWRRowView), {0, 0, kResultsRight - 25, kRowHeight});
    row.cls = kTreeNodeWidgetBoss;
    WidgetSpec expander = widget(WidgetKind::kButton, kTreeNodeExpanderWidgetID, {10, 3, 22, 15});
    expander.cls = kTreeExpanderWidgetBoss;
    row.children = {expander,
                    widget(WidgetKind::kStaticText, kinVORNMWRRowLabelWidgetID, {22, 2, kResultsRight - 25, 16})};
    return {kinVORNUIMWRRowView, row};
}

}  // namespace inVORNUIUpdateDialogViews
