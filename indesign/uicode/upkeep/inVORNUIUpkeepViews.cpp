// The document upkeep dialogs as view resources.
#include "inVORNUIUpkeepViews.h"

#include "TreeViewIDs.h"
#include "UIIDs.h"
#include "inVORNUIDialogViews.h"
#include "StrokeTypeIDs.h"
#include "inVORNUIID.h"
#include "inVORNUIShellID.h"
#include "inVORNUIUpkeepID.h"

#include <iterator>

using inVORNUIDialogViews::widget;

namespace {

// Lays out the four upkeep dialogs and the rows of their three lists as trees of widget specs with
// fixed coordinates. Each dialog function fills a root panel, sets the class that drives it, and
// adds the buttons last; each row function describes one list line that the host repeats. Rows
// count from their own left edge and the lists start at x = 10, so a column title sits 10 to the
// right of the field it heads. Widget numbers recur from dialog to dialog, but within one dialog
// and its row they differ, which keeps a search by number unambiguous.
WidgetSpec caption(double left, double top, double right, const char* key) {
    return widget(WidgetKind::kStaticText, kInvalidWidgetID, {left, top, right, top + 16}, key);
}

// The labels of a style's seven numbers, 0 to 6.
const char* const kValueKeys[] = {"0xa7b00kinVORNLSWeightKey", "0xa7b00kinVORNLSLeftInsetKey",
                                  "0xa7b00kinVORNLSRightInsetKey", "0xa7b00kinVORNLSTopInsetKey",
                                  "0xa7b00kinVORNLSBottomInsetKey", "0xa7b00kinVORNLSTintKey",
                                  "0xa7b00kinVORNLSGapTintKey"};
// The labels of the map's four numbers, 1 to 4.
const char* const kMapValueKeys[] = {"0xa7b00kinVORNLSLeftInsetKey", "0xa7b00kinVORNLSRightInsetKey",
                                     "0xa7b00kinVORNLSTopInsetKey", "0xa7b00kinVORNLSBottomInsetKey"};
// A number column takes 52 plus a gap of 4, so titles and fields both advance by 56. kColourWidth
// sizes only the row's drop-downs; the titles above them in lineStyles spell out the same 90 as
// 130 to 220 and 226 to 316, and must be changed with it.
constexpr double kNumberWidth = 52, kColourWidth = 90;

// An ordinary drop-down whose class is replaced by the host's stroke type widget, so no entries
// are given here. The list row and the new style dialog both use it.
WidgetSpec strokeTypes(WidgetID id, PMRect frame) {
    WidgetSpec spec = widget(WidgetKind::kDropDown, id, frame);
    spec.cls = kStrokeTypeWidgetBoss;
    return spec;
}

}  // namespace

namespace inVORNUIUpkeepViews {

ViewResource layerVersions() {
    WidgetSpec root = widget(WidgetKind::kPanel, kinVORNLVUBodyWidgetID, {0, 0, 990, 330}, "0xa7b00kinVORNUILVUDialogTitleKey");
    root.cls = kinVORNUILVUDialogBoss;
    // The list is 880 wide, the width of a layerVersionRow. It is copied into root.children below,
    // so its class has to be set before that.
    WidgetSpec list = widget(WidgetKind::kTreeView, kinVORNLVUListWidgetID, {10, 30, 890, 200});
    list.cls = kinVORNUIDialogListTreeWidgetBoss;
    WidgetSpec mode = widget(WidgetKind::kDropDown, kinVORNLVUModeWidgetID, {130, 290, 330, 312});
    // These entries are the shown texts themselves, not keys of the string list. They too must be
    // complete before mode is copied into the children.
    mode.entries = {"Update placed values", "Update changed values", "Only switch versions"};
    root.children = {
        // Column titles over the rows' fields.
        caption(14, 10, 104, "0xa7b00kinVORNUILVULayerKey"), caption(110, 10, 280, "0xa7b00kinVORNUILVUVersionKey"),
        caption(286, 10, 366, "0xa7b00kinVORNUILVUContextKey"), caption(372, 10, 452, "0xa7b00kinVORNUILVUWorkspaceKey"),
        caption(458, 10, 618, "0xa7b00kinVORNUILVUNewVersionKey"),
        caption(624, 10, 704, "0xa7b00kinVORNUILVUContextKey"), caption(710, 10, 790, "0xa7b00kinVORNUILVUWorkspaceKey"),
        caption(796, 10, 886, "0xa7b00kinVORNUILVUApplyKey"),
        list,
        caption(10, 212, 125, "0xa7b00kinVORNUILVUCurrentPubKey"),
        widget(WidgetKind::kStaticText, kinVORNLVUCurrentPublicationWidgetID, {130, 212, 500, 228}),
        caption(10, 236, 125, "0xa7b00kinVORNUILVUChosenPubKey"),
        widget(WidgetKind::kStaticText, kinVORNLVUChosenPublicationWidgetID, {130, 236, 500, 252}),
        widget(WidgetKind::kButton, kinVORNLVUChoosePublicationWidgetID, {510, 232, 640, 254}, "0xa7b00kinVORNUILVUChoosePubKey"),
        widget(WidgetKind::kCheckBox, kinVORNLVUUseWorkspaceWidgetID, {10, 262, 125, 282}, "0xa7b00kinVORNUILVUUseWorkspaceKey"),
        widget(WidgetKind::kDropDown, kinVORNLVUWorkspaceWidgetID, {130, 260, 330, 282}),
        caption(10, 293, 125, "0xa7b00kinVORNUILVUModeKey"),
        mode,
        widget(WidgetKind::kCheckBox, kinVORNLVUSwitchAWidgetID, {340, 292, 540, 312}, "0xa7b00kinVORNUILVUSwitchAKey"),
        widget(WidgetKind::kCheckBox, kinVORNLVUSwitchBWidgetID, {550, 292, 750, 312}, "0xa7b00kinVORNUILVUSwitchBKey"),
    };
    // Comes after the assignment to root.children, which replaces the whole list and would drop
    // anything added earlier. 900 lies 10 beyond the list's right edge.
    inVORNUIDialogViews::addButtons(root, 900);
    return {kinVORNUILVUDialogView, root};
}

ViewResource layerVersionRow() {
    // The row panel has no widget constant of its own; it takes the view's number, 3120, as its
    // widget number.
    WidgetSpec row = widget(WidgetKind::kPanel, WidgetID(kinVORNUILVURowView), {0, 0, 880, 24});
    row.cls = kinVORNUILVURowWidgetBoss;
    // Fields are 6 apart up to the apply box, and each starts 10 left of its title: the version at
    // 100 stands under the title at 110. The clear box carries its own text because no title
    // stands over it, and the mark after it is the literal letter C.
    row.children = {
        widget(WidgetKind::kStaticText, kinVORNLVURowLayerWidgetID, {4, 4, 94, 20}),
        widget(WidgetKind::kStaticText, kinVORNLVURowVersionWidgetID, {100, 4, 270, 20}),
        widget(WidgetKind::kStaticText, kinVORNLVURowContextWidgetID, {276, 4, 356, 20}),
        widget(WidgetKind::kStaticText, kinVORNLVURowWorkspaceWidgetID, {362, 4, 442, 20}),
        widget(WidgetKind::kDropDown, kinVORNLVURowNewVersionWidgetID, {448, 1, 608, 23}),
        widget(WidgetKind::kStaticText, kinVORNLVURowNewContextWidgetID, {614, 4, 694, 20}),
        widget(WidgetKind::kStaticText, kinVORNLVURowNewWorkspaceWidgetID, {700, 4, 780, 20}),
        widget(WidgetKind::kCheckBox, kinVORNLVURowApplyWidgetID, {786, 3, 804, 21}),
        widget(WidgetKind::kCheckBox, kinVORNLVURowClearOverrideWidgetID, {810, 3, 860, 21}, "0xa7b00kinVORNUILVUClearKey"),
        widget(WidgetKind::kStaticText, kinVORNLVURowOwnContextWidgetID, {864, 4, 876, 20}, "C"),
    };
    return {kinVORNUILVURowView, row};
}

ViewResource mountedItems() {
    // No text is given to this panel, unlike the other three. The string list holds two titles for
    // this one view, Remount Items and Unlock Items.
    WidgetSpec root = widget(WidgetKind::kPanel, kinVORNMIBodyWidgetID, {0, 0, 520, 260});
    root.cls = kinVORNUIMIDialogBoss;
    WidgetSpec list = widget(WidgetKind::kTreeView, kinVORNMIListWidgetID, {10, 30, 420, 250});
    list.cls = kinVORNUIDialogListTreeWidgetBoss;
    root.children = {caption(14, 10, 190, "0xa7b00kinVORNUIMIObjectKey"), caption(196, 10, 370, "0xa7b00kinVORNUIMISourceKey"),
                     caption(376, 10, 420, "0xa7b00kinVORNUIMILockedKey"), list};
    inVORNUIDialogViews::addButtons(root, 430);
    return {kinVORNUIMIDialogView, root};
}

ViewResource mountedItemRow() {
    WidgetSpec row = widget(WidgetKind::kPanel, WidgetID(kinVORNUIMIRowView), {0, 0, 410, 22});
    // The host's plain tree node class is enough here, since no observer is attached to these
    // rows.
    row.cls = kTreeNodeWidgetBoss;
    row.children = {widget(WidgetKind::kStaticText, kinVORNMIRowFirstWidgetID, {4, 3, 180, 19}),
                    widget(WidgetKind::kStaticText, kinVORNMIRowSecondWidgetID, {186, 3, 360, 19}),
                    widget(WidgetKind::kCheckBox, kinVORNMIRowFlagWidgetID, {370, 2, 388, 20})};
    return {kinVORNUIMIRowView, row};
}


ViewResource lineStyles() {
    WidgetSpec root = widget(WidgetKind::kPanel, kinVORNLSBodyWidgetID, {0, 0, 1000, 330}, "0xa7b00kinVORNLSDialogTitleKey");
    root.cls = kinVORNUILSDialogBoss;
    WidgetSpec list = widget(WidgetKind::kTreeView, kinVORNLSListWidgetID, {10, 30, 900, 230});
    list.cls = kinVORNUIDialogListTreeWidgetBoss;
    // Column titles over the rows' fields, as lineStyleRow places them.
    root.children = {caption(14, 10, 124, "0xa7b00kinVORNLSNameKey"), caption(130, 10, 220, "0xa7b00kinVORNLSColourKey"),
                     caption(226, 10, 316, "0xa7b00kinVORNLSGapColourKey"),
                     caption(322, 10, 422, "0xa7b00kinVORNLSStrokeTypeKey")};
    // 428 is the row's first number field, at 418, plus the list's offset of 10.
    double left = 428;
    // The order of kValueKeys must be that of kinVORNLSRowValueWidgetIDs, because title and field
    // are matched by position only. The seven titles start at 428, 484, 540 and so on up to 764.
    for (const char* key : kValueKeys) {
        root.children.push_back(caption(left, 10, left + kNumberWidth, key));
        left += kNumberWidth + 4;
    }
    root.children.push_back(list);
    root.children.push_back(widget(WidgetKind::kButton, kinVORNLSNewWidgetID, {10, 240, 110, 262}, "0xa7b00kinVORNLSNewKey"));
    root.children.push_back(widget(WidgetKind::kButton, kinVORNLSDeleteWidgetID, {120, 240, 220, 262}, "0xa7b00kinVORNLSDeleteKey"));
    root.children.push_back(widget(WidgetKind::kButton, kinVORNLSImportWidgetID, {230, 240, 330, 262}, "0xa7b00kinVORNLSImportKey"));
    left = 10;
    // The index runs over the widget numbers and also picks the label, so kMapValueKeys needs at
    // least as many entries. Index 0 is the map's number 1. The fields start at 10, 120, 230 and
    // 340.
    for (size_t i = 0; i < std::size(kinVORNLSMapValueWidgetIDs); ++i) {
        root.children.push_back(caption(left, 276, left + 100, kMapValueKeys[i]));
        root.children.push_back(widget(WidgetKind::kNumberEdit, kinVORNLSMapValueWidgetIDs[i], {left, 296, left + 100, 318}));
        left += 110;
    }
    inVORNUIDialogViews::addButtons(root, 910);
    return {kinVORNUILSDialogView, root};
}

ViewResource lineStyleRow() {
    WidgetSpec row = widget(WidgetKind::kPanel, WidgetID(kinVORNUILSRowView), {0, 0, 890, 24});
    row.cls = kinVORNUILSRowWidgetBoss;
    row.children = {widget(WidgetKind::kStaticText, kinVORNLSRowNameWidgetID, {4, 4, 114, 20}),
                    widget(WidgetKind::kDropDown, kinVORNLSRowColourWidgetID, {120, 1, 120 + kColourWidth, 23}),
                    widget(WidgetKind::kDropDown, kinVORNLSRowGapColourWidgetID, {216, 1, 216 + kColourWidth, 23}),
                    strokeTypes(kinVORNLSRowStrokeTypeWidgetID, {312, 1, 412, 23})};
    double left = 418;
    // Follows the array's order, not the numeric order of the identifiers, which jump about. The
    // last field ends at 806, inside the row's 890.
    for (WidgetID id : kinVORNLSRowValueWidgetIDs) {
        row.children.push_back(widget(WidgetKind::kNumberEdit, id, {left, 1, left + kNumberWidth, 23}));
        left += kNumberWidth + 4;
    }
    return {kinVORNUILSRowView, row};
}

ViewResource newLineStyle() {
    WidgetSpec root = widget(WidgetKind::kPanel, kinVORNNLSBodyWidgetID, {0, 0, 440, 350}, "0xa7b00kinVORNNewLSDialogTitleKey");
    root.cls = kinVORNUINewLineStyleDialogBoss;
    double top = 10;
    // A labelled field per row, from the top.
    const auto add = [&](const char* key, WidgetSpec field) {
        // The caption is 16 high and the field 22, so starting 3 lower centres it beside the
        // field.
        root.children.push_back(caption(10, top + 3, 120, key));
        // Replaces whatever frame the caller gave, which is why the calls below pass an empty one.
        // The field is a copy, so only the pushed widget carries the new frame.
        field.frame = {125, top, 330, top + 22};
        root.children.push_back(field);
        // 22 for the field and 6 of space. The eleven rows start at 10 and the last ends at 312,
        // within the panel's height of 350.
        top += 28;
    };
    // The order of these calls is the order of the rows from the top, as each call moves top down.
    add("0xa7b00kinVORNLSNameKey", widget(WidgetKind::kTextEdit, kinVORNNLSNameWidgetID, {}));
    add("0xa7b00kinVORNLSColourKey", widget(WidgetKind::kDropDown, kinVORNNLSColourWidgetID, {}));
    add("0xa7b00kinVORNLSGapColourKey", widget(WidgetKind::kDropDown, kinVORNNLSGapColourWidgetID, {}));
    add("0xa7b00kinVORNLSStrokeTypeKey", strokeTypes(kinVORNNLSStrokeTypeWidgetID, {}));
    // One index picks both label and widget, so kinVORNNLSValueWidgetIDs must keep the same
    // sequence of seven numbers as kValueKeys, weight first and gap tint last.
    for (size_t kind = 0; kind < std::size(kinVORNNLSValueWidgetIDs); ++kind)
        add(kValueKeys[kind], widget(WidgetKind::kNumberEdit, kinVORNNLSValueWidgetIDs[kind], {}));
    inVORNUIDialogViews::addButtons(root, 350);
    return {kinVORNUINewLineStyleDialogView, root};
}

}  // namespace inVORNUIUpkeepViews
