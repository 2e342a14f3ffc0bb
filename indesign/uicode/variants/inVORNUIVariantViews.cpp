// The variant and version mapping dialogs as view resources.
#include "inVORNUIVariantViews.h"

#include "TreeViewIDs.h"
#include "UIIDs.h"
#include "inVORNUIDialogViews.h"
#include "inVORNUIID.h"
#include "inVORNUIVariantsID.h"

using inVORNUIDialogViews::widget;

namespace {

// Builds the dialogs and tree rows as plain data: each function makes a root panel, gives it the
// class that brings its behaviour, fills in the children and returns the panel with its view
// number. Frames are left, top, right, bottom. The row sizes are shared between a row and the
// frame of the list that shows it, so a changed width moves both together. The text and button
// positions beside them are literal numbers and have to be adjusted by hand.
constexpr double kVariantRowWidth = 290;
constexpr double kVariantRowHeight = 20;
constexpr double kMappingRowWidth = 420;
constexpr double kMappingRowHeight = 26;

// The variant tree of either variant dialog, below its top line.
WidgetSpec variantTree(WidgetID id, double top) {
    // The frame is 4 wider than a row, so the right edge is 10 + 290 + 4 = 304. The bottom stays
    // at 300 whatever the top: a tree from 30 is 270 high, one from 38 only 262.
    WidgetSpec tree = widget(WidgetKind::kTreeView, id, {10, top, 10 + kVariantRowWidth + 4, 300});
    tree.cls = kinVORNUIVariantTreeWidgetBoss;
    return tree;
}

}  // namespace

namespace inVORNUIVariantViews {

ViewResource variantDialog() {
    WidgetSpec root = widget(WidgetKind::kPanel, WidgetID(kinVORNUIVariantDialogView), {0, 0, 400, 310},
                             "0xa7b00kinVORNUIVariantDialogTitleKey");
    root.cls = kinVORNUIVariantDialogBoss;
    // The assignment replaces the whole list of children, so the buttons can only be added after
    // it.
    root.children = {widget(WidgetKind::kStaticText, kinVORNVariantTitleWidgetID, {10, 8, 304, 24},
                            "0xa7b00kinVORNUIVariantTitleKey"),
                     variantTree(kinVORNVariantTreeWidgetID, 30)};
    // 312 is 8 past the tree's right edge of 304; a wider tree needs a larger number here and a
    // wider root.
    inVORNUIDialogViews::addButtons(root, 312);
    return {kinVORNUIVariantDialogView, root};
}

ViewResource variantRow() {
    WidgetSpec row = widget(WidgetKind::kPanel, WidgetID(kinVORNUIVariantRowView),
                            {0, 0, kVariantRowWidth, kVariantRowHeight});
    row.cls = kinVORNUICompositeTreeNodeWidgetBoss;
    WidgetSpec expander = widget(WidgetKind::kButton, kTreeNodeExpanderWidgetID, {0, 4, 12, 16});
    expander.cls = kTreeExpanderWidgetBoss;
    // With a row width of 290 the expander takes 0 to 12, the name 12 to 266 and the check box 270
    // to 286, which leaves 4 free on either side of the box.
    row.children = {expander,
                    widget(WidgetKind::kStaticText, kinVORNVariantRowTextWidgetID,
                           {12, 2, kVariantRowWidth - 24, kVariantRowHeight - 2}),
                    widget(WidgetKind::kCheckBox, kinVORNVariantRowCheckBoxWidgetID,
                           {kVariantRowWidth - 20, 2, kVariantRowWidth - 4, 18})};
    return {kinVORNUIVariantRowView, row};
}

ViewResource sourceTargetDialog() {
    WidgetSpec root = widget(WidgetKind::kPanel, WidgetID(kinVORNUIVariantSourceTargetDialogView),
                             {0, 0, 400, 310}, "0xa7b00kinVORNUISiblingVariantDialogTitleKey");
    // This class also brings an observer beside the controller, which the plain variant dialog's
    // class does not.
    root.cls = kinVORNUIVariantSourceTargetDialogBoss;
    // The label is 16 high and the drop-down 22; tops of 11 and 8 put both on the same middle
    // line, 19. The tree starts at 38, 8 below the drop-down.
    root.children = {widget(WidgetKind::kStaticText, kInvalidWidgetID, {10, 11, 100, 27},
                            "0xa7b00kinVORNUIVariantSourceKey"),
                     widget(WidgetKind::kDropDown, kinVORNVariantSourceWidgetID, {105, 8, 304, 30}),
                     variantTree(kinVORNVariantSourceTargetTreeWidgetID, 38)};
    inVORNUIDialogViews::addButtons(root, 312);
    return {kinVORNUIVariantSourceTargetDialogView, root};
}

ViewResource versionMappingDialog() {
    WidgetSpec root = widget(WidgetKind::kPanel, WidgetID(kinVORNUIVersionMappingDialogView), {0, 0, 530, 250},
                             "0xa7b00kinVORNUIVersionMappingDialogTitleKey");
    root.cls = kinVORNUIVersionMappingDialogBoss;
    WidgetSpec list = widget(WidgetKind::kTreeView, kinVORNVersionMappingTreeWidgetID,
                             {10, 50, 10 + kMappingRowWidth + 4, 240});
    list.cls = kinVORNUIVersionMappingTreeWidgetBoss;
    // The headings stand over the columns of the rows: the list begins at 10, so a row's name at 4
    // appears at 14 and its drop-down at 170 appears at 180. Move a heading together with its
    // column in versionMappingRow.
    root.children = {widget(WidgetKind::kStaticText, kInvalidWidgetID, {10, 8, 434, 24},
                            "0xa7b00kinVORNUIVersionMappingLabelKey"),
                     widget(WidgetKind::kStaticText, kInvalidWidgetID, {14, 30, 170, 46},
                            "0xa7b00kinVORNUIVersionMappingSourceKey"),
                     widget(WidgetKind::kStaticText, kInvalidWidgetID, {180, 30, 430, 46},
                            "0xa7b00kinVORNUIVersionMappingTargetKey"),
                     list};
    inVORNUIDialogViews::addButtons(root, 442);
    return {kinVORNUIVersionMappingDialogView, root};
}

ViewResource versionMappingRow() {
    // The panel's ID is the one the list's widget manager returns as the type of its rows, so the
    // two have to stay the same.
    WidgetSpec row = widget(WidgetKind::kPanel, kinVORNVersionMappingRowWidgetType,
                            {0, 0, kMappingRowWidth, kMappingRowHeight});
    // The row's class carries the observer that writes a chosen target into the mapping.
    row.cls = kinVORNUIVersionMappingRowWidgetBoss;
    row.children = {widget(WidgetKind::kStaticText, kinVORNVersionMappingSourceWidgetID, {4, 5, 164, 21}),
                    widget(WidgetKind::kDropDown, kinVORNVersionMappingTargetWidgetID,
                           {170, 2, kMappingRowWidth - 4, kMappingRowHeight - 2})};
    return {kinVORNUIVersionMappingRowView, row};
}

}  // namespace inVORNUIVariantViews
