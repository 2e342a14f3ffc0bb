// The diagnostic panel and its two node views as view resources.
#include "inVORNUIDiagnosticPanelViews.h"
#include "inVORNUIDialogViews.h"

#include "TreeViewIDs.h"
#include "UIIDs.h"
#include "inVORNUIDiagnosticID.h"
#include "inVORNUIID.h"
#include "inVORNUIShellID.h"

using inVORNUIDialogViews::widget;

namespace {

// The panel, both lists and both row views share this width, so a row spans its list. The Continue
// button's frame is written in plain numbers and does not follow a change here.
constexpr double kPanelWidth = 320;
// Holds a break box with 2 above and 2 below: 2 + 16 + 2.
constexpr double kStageRowHeight = 20;
constexpr double kLogRowHeight = 16;
// The break columns: the left edge of each column's box, the title button centred above it.
constexpr double kColumnLeft[3] = {160, 218, 276};
constexpr double kBoxSize = 16;
// The columns lie 58 apart, so titles of 56 leave a gap of 2; anything wider than 58 would make
// neighbours overlap.
constexpr double kTitleWidth = 56;

}  // namespace

namespace inVORNUIDiagnosticPanelViews {

// Builds the tree from the inside out: specs are copied into their parent's children, so each must
// be finished, class included, before it is added. Continue sits beside the lists panel under the
// root, not in it.
ViewResource panel() {
    WidgetSpec root = widget(WidgetKind::kPanel, kinVORNUIDiagnosticPanelWidgetID, {0, 0, kPanelWidth, 300},
                             "0xa7b00kinVORNUIDiagnosticPanelKey");
    root.cls = kinVORNUIDiagnosticPanelBoss;
    WidgetSpec lists = widget(WidgetKind::kPanel, kinVORNUIDiagnosticListsWidgetID, {0, 0, kPanelWidth, 274});
    WidgetSpec trace = widget(WidgetKind::kTreeView, kinVORNUIDiagnosticTreeWidgetID, {0, 24, kPanelWidth, 164});
    trace.cls = kinVORNUIDiagnosticTreeWidgetBoss;
    WidgetSpec log = widget(WidgetKind::kTreeView, kinVORNUIDiagnosticLogWidgetID, {0, 168, kPanelWidth, 272});
    log.cls = kinVORNUIDiagnosticLogWidgetBoss;
    // Enter, message, exit: the same order as the keys below and the boxes in treeNode(), since
    // one index picks the title, its text and the column.
    const WidgetID titles[3] = {kinVORNUIDiagnosticEnterTitleWidgetID, kinVORNUIDiagnosticMessageTitleWidgetID,
                                kinVORNUIDiagnosticExitTitleWidgetID};
    const char* const titleKeys[3] = {"0xa7b00kinVORNUIDiagnosticEnterKey", "0xa7b00kinVORNUIDiagnosticMessageKey",
                                      "0xa7b00kinVORNUIDiagnosticExitKey"};
    lists.children = {widget(WidgetKind::kStaticText, kInvalidWidgetID, {4, 4, kColumnLeft[0] - 24, 20},
                             "0xa7b00kinVORNUIDiagnosticStageKey")};
    // For column 0 the centre is 160 + 16 / 2 = 168, which puts the title from 140 to 196. The
    // stage caption ends at 160 - 24 = 136, just short of it.
    for (int i = 0; i < 3; ++i) {
        const double centre = kColumnLeft[i] + kBoxSize / 2;
        lists.children.push_back(widget(WidgetKind::kButton, titles[i],
                                        {centre - kTitleWidth / 2, 2, centre + kTitleWidth / 2, 22}, titleKeys[i]));
    }
    lists.children.push_back(trace);
    lists.children.push_back(log);
    root.children = {lists, widget(WidgetKind::kButton, kinVORNUIDiagnosticContinueWidgetID, {224, 276, 316, 298},
                                   "0xa7b00kinVORNUIDiagnosticContinueKey")};
    return {.number = kinVORNUIDiagnosticPanelView, .root = root, .palette = true};
}

// The row of one stage. The boxes take their left edges from kColumnLeft, as the titles in panel()
// do, so moving a column there moves both. The stage's title stops at 156, 4 before the first box.
ViewResource treeNode() {
    WidgetSpec row =
        widget(WidgetKind::kPanel, WidgetID(kinVORNUIDiagnosticTreeNodeView), {0, 0, kPanelWidth, kStageRowHeight});
    row.cls = kinVORNUICompositeTreeNodeWidgetBoss;
    WidgetSpec expander = widget(WidgetKind::kButton, kTreeNodeExpanderWidgetID, {0, 4, 12, 16});
    expander.cls = kTreeExpanderWidgetBoss;
    row.children = {expander, widget(WidgetKind::kStaticText, kinVORNUIDiagnosticNodeTitleWidgetID,
                                     {12, 2, kColumnLeft[0] - 4, kStageRowHeight - 2})};
    const WidgetID boxes[3] = {kinVORNUIDiagnosticBreakOnEnterWidgetID, kinVORNUIDiagnosticBreakOnMessageWidgetID,
                               kinVORNUIDiagnosticBreakOnExitWidgetID};
    // The index order has to match the title order in panel(), or a title would stand over another
    // flag's boxes.
    for (int i = 0; i < 3; ++i)
        row.children.push_back(
            widget(WidgetKind::kCheckBox, boxes[i], {kColumnLeft[i], 2, kColumnLeft[i] + kBoxSize, 2 + kBoxSize}));
    return {.number = kinVORNUIDiagnosticTreeNodeView, .root = row};
}

// One line of text across the whole row, without expander or boxes. The text is as high as the
// row, so kLogRowHeight alone sets the line spacing.
ViewResource logNode() {
    WidgetSpec row =
        widget(WidgetKind::kPanel, WidgetID(kinVORNUIDiagnosticLogNodeView), {0, 0, kPanelWidth, kLogRowHeight});
    row.cls = kinVORNUICompositeTreeNodeWidgetBoss;
    row.children = {
        widget(WidgetKind::kStaticText, kinVORNUIDiagnosticLogLineWidgetID, {4, 0, kPanelWidth - 4, kLogRowHeight})};
    return {.number = kinVORNUIDiagnosticLogNodeView, .root = row};
}

}  // namespace inVORNUIDiagnosticPanelViews
