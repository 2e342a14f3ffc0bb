// The task panel's and the task detail dialog's views.
#include "inVORNTaskPanelViews.h"

#include "IPMStream.h"
#include "TreeViewIDs.h"
#include "UIIDs.h"
#include "inVORNUIDialogViews.h"
#include "inVORNUIID.h"
#include "inVORNUIShellID.h"
#include "inVORNUITasksID.h"
#include "inVORNUIStructureTreeOptionsPersist.h"

#include <string>
#include <string_view>

using inVORNUIDialogViews::widget;

namespace {

constexpr double kTaskPanelWidth = 300;
constexpr double kTaskPanelHeight = 400;
constexpr double kTaskRowHeight = 18;
// The dialog: its columns end at the folder tree's right edge, the buttons stand right of it.
constexpr double kTaskDialogWidth = 600;
constexpr double kTaskDialogHeight = 340;
constexpr double kTaskColumnsRight = 500;
constexpr double kTaskLeftColumnRight = 240;
constexpr double kTaskVariableRowWidth = 480;

}  // namespace

namespace inVORNTaskPanelViews {

ViewResource panel() {
    WidgetSpec root{.kind = WidgetKind::kPanel, .id = kinVORNTaskPanelWidgetID, .frame = {0, 0, kTaskPanelWidth, kTaskPanelHeight},
                    .label = "0xa7b00kinVORNUIShortcutAction4Key", .cls = kinVORNTaskPanelBoss,
                    .data = {{kPanelMenuDataImpl, [](IPMStream& stream) {
                                  const std::string_view menu = kinVORNTaskPanelMenuPath;
                                  std::u16string path(menu.begin(), menu.end());
                                  stream.XferWideString(path);
                              }}}};
    WidgetSpec tree = widget(WidgetKind::kTreeView, kinVORNTaskPanelTreeWidgetID, {0, 24, kTaskPanelWidth, kTaskPanelHeight});
    tree.cls = kinVORNTaskTreeWidgetBoss;
    root.children = {widget(WidgetKind::kStaticText, kinVORNTaskPanelCountWidgetID, {4, 4, kTaskPanelWidth - 4, 20}), tree};
    return {.number = kinVORNTaskPanelView, .root = root, .palette = true};
}

ViewResource taskRow() {
    WidgetSpec row = widget(WidgetKind::kPanel, kinVORNTaskPanelRowWidgetID, {0, 0, kTaskPanelWidth, kTaskRowHeight});
    row.cls = kinVORNUITipTreeNodeWidgetBoss;
    WidgetSpec expander = widget(WidgetKind::kButton, kTreeNodeExpanderWidgetID, {0, 1, 16, 17});
    expander.cls = kTreeExpanderWidgetBoss;
    WidgetSpec icon = widget(WidgetKind::kStringData, kinVORNTaskPanelRowIconWidgetID, {16, 1, 32, 17});
    icon.cls = kinVORNUIObjTypeIconWidgetBoss;
    row.children = {expander, icon,
                    widget(WidgetKind::kStaticText, kinVORNTaskPanelRowTextWidgetID, {34, 1, kTaskPanelWidth, 17})};
    return {.number = kinVORNTaskPanelRowView, .root = row};
}

ViewResource detailDialog() {
    WidgetSpec root = widget(WidgetKind::kPanel, WidgetID(), {0, 0, kTaskDialogWidth, kTaskDialogHeight},
                             "0xa7b00kinVORNUITDDialogTitleKey");
    root.cls = kinVORNUITaskDetailDialogBoss;
    WidgetSpec list = widget(WidgetKind::kTreeView, kinVORNTDVariableListWidgetID, {10, 100, kTaskColumnsRight, 260});
    list.cls = kinVORNUITDTreeWidgetBoss;
    WidgetSpec folders = widget(WidgetKind::kTreeView, kinVORNTDFolderTreeWidgetID, {10, 80, kTaskColumnsRight, 330});
    folders.cls = kinVORNStructureTreeWidgetBoss;
    folders.data = {{kinVORNUIStructureTreeOptionsPersistImpl, [](IPMStream& stream) {
                         inVORNUIStructureTreeOptionsPersist::writeOptions(stream, false, false, false, false);
                     }}};
    root.children = {
        widget(WidgetKind::kStaticText, kinVORNTDTaskTextWidgetID, {10, 10, kTaskColumnsRight, 28}),
        widget(WidgetKind::kStaticText, kinVORNTDProcessTextWidgetID, {10, 30, kTaskColumnsRight, 48}),
        widget(WidgetKind::kCheckBox, kinVORNTDFirstOptionWidgetID, {10, 54, kTaskLeftColumnRight, 72}),
        widget(WidgetKind::kCheckBox, kinVORNTDSecondOptionWidgetID, {10, 76, kTaskLeftColumnRight, 94}),
        list,
        widget(WidgetKind::kStaticText, kinVORNTDCommentLabelWidgetID, {10, 266, kTaskLeftColumnRight, 282},
               "0xa7b00kinVORNUITDCommentKey"),
        widget(WidgetKind::kTextEdit, kinVORNTDCommentWidgetID, {10, 286, kTaskLeftColumnRight, 308}),
        widget(WidgetKind::kDropDown, kinVORNTDSaveKindWidgetID, {10, 54, kTaskColumnsRight, 76}),
        folders,
    };
    inVORNUIDialogViews::addButtons(root, kTaskColumnsRight + 10);
    return {kinVORNUITaskDetailDialogView, root};
}

ViewResource variableRow() {
    WidgetSpec row = widget(WidgetKind::kPanel, kinVORNTDVariableRowWidgetID, {0, 0, kTaskVariableRowWidth, 20});
    row.cls = kinVORNUITDRowWidgetBoss;
    row.children = {widget(WidgetKind::kStaticText, kinVORNTDVariableNameWidgetID, {4, 2, 180, 18}),
                    widget(WidgetKind::kTextEdit, kinVORNTDVariableValueWidgetID, {184, 1, kTaskVariableRowWidth - 4, 19})};
    return {kinVORNUITaskDetailRowView, row};
}

}  // namespace inVORNTaskPanelViews
