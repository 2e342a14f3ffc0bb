// The object tree panel and its node widget as view resources.
#include "inVORNObjectTreeViews.h"
#include "inVORNUIDialogViews.h"

#include "TreeViewIDs.h"
#include "UIIDs.h"
#include "inVORNUIID.h"
#include "inVORNUIObjectTreeID.h"
#include "inVORNUIShellID.h"
#include "inVORNUIStructureTreeOptionsPersist.h"

using inVORNUIDialogViews::widget;

namespace {

// Builds the object tree panel and its row widget as nested WidgetSpec values, which panel() and
// node() return under their view numbers. Inner widgets are built first and then placed in the
// child list of the widget around them, so a spec has to be complete before it goes into a list.
// Child frames count from the corner of the enclosing widget. The sizes here are shared so that
// the two areas stack without a gap: the tree area runs from 0 to 460 and the bottom area from 460
// to 600.
constexpr double kPanelWidth = 260;
constexpr double kTreeAreaHeight = 460;
constexpr double kBottomAreaHeight = 140;
constexpr double kRowHeight = 18;

}  // namespace

namespace inVORNObjectTreeViews {

// Only the width of the frame matters to the children, which start at 0, 0. The object tree panel
// passes 130 to 255, so the drop-down and the fields are 125 wide, and its height of 44 just holds
// a field ending at 44.
WidgetSpec assetOptionsPanel(WidgetID id, PMRect frame) {
    const double width = frame.right - frame.left;
    WidgetSpec choice = widget(WidgetKind::kDropDown, kinVORNAssetOptionsChoiceWidgetID, {0, 0, width, 20});
    // The position of an entry is also the offset of its value field's ID: "Columns" is entry 3
    // and its field is the base ID plus 3. Inserting or reordering entries therefore moves the
    // fields, and the IDs from the base to base plus 4 must stay free for them.
    choice.entries = {"Width", "Height", "Scale (%)", "Columns", "Original size"};
    WidgetSpec options = widget(WidgetKind::kPanel, id, frame);
    options.cls = kinVORNAssetOptionsPanelWidgetBoss;
    options.children = {choice};
    // One value field per entry, one above the other; only the chosen entry's is shown.
    for (size_t entry = 0; entry < choice.entries.size(); ++entry)
        options.children.push_back(widget(
            WidgetKind::kTextEdit, WidgetID(kinVORNAssetOptionsValueWidgetID.value + static_cast<uint32_t>(entry)),
            {0, 24, width, 44}));
    return options;
}

ViewResource panel() {
    // The tree starts at 50 to clear the drop-down, which ends at 46, and reaches down to the end
    // of its area.
    WidgetSpec tree = widget(WidgetKind::kTreeView, kinVORNObjectTreeWidgetID, {0, 50, kPanelWidth, kTreeAreaHeight});
    tree.cls = kinVORNStructureTreeWidgetBoss;
    // Rows can be dragged and show what the settings ask for; attaching rebuilds the tree.
    tree.data = {{kinVORNUIStructureTreeOptionsPersistImpl, [](IPMStream& stream) {
                      inVORNUIStructureTreeOptionsPersist::writeOptions(stream, true, true, false, false);
                  }}};
    WidgetSpec treeArea = widget(WidgetKind::kPanel, kinVORNObjectTreeAreaWidgetID, {0, 0, kPanelWidth, kTreeAreaHeight});
    treeArea.children = {
        widget(WidgetKind::kButton, kinVORNObjectTreeSearchWidgetID, {2, 2, 58, 22}, "Search"),
        widget(WidgetKind::kStaticText, kinVORNObjectTreeHeadingWidgetID, {63, 4, kPanelWidth - 2, 20}),
        widget(WidgetKind::kStaticText, kinVORNObjectTreeTemplatesLabelWidgetID, {2, 28, 62, 44}, "Template"),
        widget(WidgetKind::kDropDown, kinVORNObjectTreeTemplatesWidgetID, {62, 26, kPanelWidth - 2, 46}),
        tree,
    };
    WidgetSpec preview = widget(WidgetKind::kImage, kinVORNObjectTreePreviewWidgetID, {5, 5, 125, 125});
    preview.cls = kinVORNAssetPreviewWidgetBoss;
    WidgetSpec assetOptions = assetOptionsPanel(kinVORNObjectTreeAssetOptionsWidgetID, {130, 5, kPanelWidth - 5, 49});
    // Lies over the preview, so it starts hidden; the tree's observer shows either this text or
    // the preview with its asset options.
    WidgetSpec values = widget(WidgetKind::kStaticText, kinVORNObjectTreeValuesWidgetID, {5, 5, kPanelWidth - 5, 25});
    values.visible = false;
    WidgetSpec bottom = widget(WidgetKind::kPanel, kinVORNObjectTreeBottomAreaWidgetID,
                               {0, kTreeAreaHeight, kPanelWidth, kTreeAreaHeight + kBottomAreaHeight});
    bottom.children = {preview, assetOptions, values};
    WidgetSpec root = widget(WidgetKind::kPanel, kinVORNObjectTreePanelWidgetID,
                             {0, 0, kPanelWidth, kTreeAreaHeight + kBottomAreaHeight},
                             "0xa7b00kinVORNUIShortcutAction1Key");
    root.cls = kinVORNUITreeViewPanelBoss;
    root.children = {treeArea, bottom};
    return {.number = kinVORNObjectTreePanelView, .root = root, .palette = true};
}

// The label and its placed look share one frame because only one of them is visible at a time. The
// right edges given here are starting values: the widget manager fits the row and both texts to
// the indent.
ViewResource node() {
    WidgetSpec expander = widget(WidgetKind::kButton, kTreeNodeExpanderWidgetID, {0, 1, 16, kRowHeight - 1});
    expander.cls = kinVORNObjectTreeExpanderWidgetBoss;
    WidgetSpec icon = widget(WidgetKind::kStringData, kinVORNObjectTreeIconWidgetID, {17, 1, 33, kRowHeight - 1});
    icon.cls = kinVORNUIObjTypeIconWidgetBoss;
    WidgetSpec placed =
        widget(WidgetKind::kStaticText, kinVORNObjectTreePlacedLabelWidgetID, {35, 1, kPanelWidth, kRowHeight - 1});
    placed.cls = kinVORNColouredStaticTextWidgetBoss;
    placed.visible = false;
    // The ID must match what the widget manager returns as the widget type of a node.
    WidgetSpec root = widget(WidgetKind::kPanel, kinVORNObjectTreeNodeWidgetType, {0, 0, kPanelWidth, kRowHeight});
    root.cls = kTreeNodeWidgetBoss;
    root.children = {expander, icon,
                     widget(WidgetKind::kStaticText, kinVORNObjectTreeLabelWidgetID, {35, 1, kPanelWidth, kRowHeight - 1}),
                     placed};
    return {.number = kinVORNObjectTreeNodeView, .root = root};
}

}  // namespace inVORNObjectTreeViews
