// The searches' dialogs as view resources.
#include "inVORNUISearchViews.h"

#include "SplitterIDs.h"
#include "TreeViewIDs.h"
#include "UIIDs.h"
#include "inVORNUIDialogViews.h"
#include "inVORNUIID.h"
#include "inVORNUISearchID.h"
#include "inVORNUITypeaheadSearchKinds.h"

namespace inVORNUISearchViews {

// Builds the two search dialogs and their rows as WidgetSpec trees, each returned with its view
// number. Child frames are relative to the parent panel, which matters in the type-ahead dialog,
// where the lists sit inside a growing panel. The frames given there are the starting state that
// the dialog's observer later changes when paths are shown or hidden.
ViewResource searchResults() {
    WidgetSpec root{.kind = WidgetKind::kPanel, .frame = {0, 0, 420, 260}, .label = "0xa7b00kinVORNUISearchResultTitleKey",
                    .cls = kinVORNSearchResultDialogBoss};
    root.children = {{.kind = WidgetKind::kStaticText, .id = kinVORNSearchResultStatusWidgetID, .frame = {10, 10, 320, 28}},
                     {.kind = WidgetKind::kTreeView, .id = kinVORNSearchResultListWidgetID, .frame = {10, 34, 320, 250},
                      .cls = kinVORNSearchResultTreeWidgetBoss}};
    inVORNUIDialogViews::addButtons(root, 330);
    return {kinVORNSearchResultDialogView, root};
}

// The row is as wide as the list that holds it: 320 - 10 = 310.
ViewResource searchResultRow() {
    WidgetSpec row{.kind = WidgetKind::kPanel, .frame = {0, 0, 310, 18}, .cls = kTreeNodeWidgetBoss};
    row.children = {{.kind = WidgetKind::kStaticText, .id = kinVORNSearchResultTextWidgetID, .frame = {4, 1, 306, 17}}};
    return {kinVORNSearchResultRowView, row};
}

ViewResource typeaheadSearch() {
    WidgetSpec root{.kind = WidgetKind::kPanel, .frame = {0, 0, 430, 316}, .label = "0xa7b00kinVORNSearchKey",
                    .cls = kinVORNUITypeaheadSearchDialogBoss};
    root.children.push_back({.kind = WidgetKind::kTextEdit, .id = kinVORNTypeaheadSearchTextWidgetID, .frame = {10, 10, 330, 32}});
    // Labels are matched to the kind table by position, so that table must keep this order and
    // hold no more than ten entries.
    const char* const labels[] = {"Products",         "Assets",     "Classifications", "Entities",    "Publishing",
                                  "Attribute groups", "Attributes", "References",      "Table types", "Commercial"};
    for (size_t i = 0; i < kinVORNUITypeaheadSearchKinds.size(); ++i) {
        // Lays five boxes out in three columns and two lines: index 3 goes to (10, 60), index 4 to
        // (120, 60). Index 5 falls on (10, 40) again, the place of index 0, so boxes five apart
        // must belong to different sides, of which the controller shows one.
        const double left = 10 + 110.0 * static_cast<double>(i % 5 % 3), top = 40 + 20.0 * static_cast<double>(i % 5 / 3);
        root.children.push_back({.kind = WidgetKind::kCheckBox, .id = kinVORNUITypeaheadSearchKinds[i].box,
                                 .frame = {left, top, left + 108, top + 18}, .label = labels[i]});
    }
    // Fills the sixth cell of the grid, third column and second line, which the five boxes of a
    // side leave free.
    root.children.push_back({.kind = WidgetKind::kCheckBox, .id = kinVORNTypeaheadShowPathsWidgetID,
                             .frame = {230, 60, 330, 78}, .label = "0xa7b00kinVORNSearchShowPathsKey"});
    // The pane starts with no height at the bottom edge of the growing part. Its list starts
    // hidden, and showPaths in the observer compares against that visibility to decide whether to
    // resize.
    WidgetSpec pane{.kind = WidgetKind::kPanel, .id = kinVORNTypeaheadPathPaneWidgetID, .frame = {0, 200, 320, 200}};
    pane.children = {{.kind = WidgetKind::kTreeView, .id = kinVORNTypeaheadPathListWidgetID, .frame = {0, 0, 320, 0},
                      .visible = false, .cls = kinVORNUITypeaheadSearchPathTreeWidgetBoss}};
    // Its height of 200 (286 - 86) is used up by the hit list to 195 and the splitter to 200,
    // which leaves the pane at zero.
    WidgetSpec growing{.kind = WidgetKind::kPanel, .id = kinVORNTypeaheadGrowingPartWidgetID, .frame = {10, 86, 330, 286}};
    growing.children = {{.kind = WidgetKind::kTreeView, .id = kinVORNTypeaheadResultListWidgetID, .frame = {0, 0, 320, 195},
                         .cls = kinVORNUITypeaheadSearchResultTreeWidgetBoss},
                        {.kind = WidgetKind::kPanel, .id = kinVORNTypeaheadSplitterWidgetID, .frame = {0, 195, 320, 200},
                         .cls = kSplitterWidgetBoss},
                        pane};
    root.children.push_back(growing);
    inVORNUIDialogViews::addButtons(root, 340);
    return {kinVORNUITypeaheadSearchDialogView, root};
}

// The icon ends at 18 and the text begins at 22.
ViewResource typeaheadResultRow() {
    WidgetSpec row{.kind = WidgetKind::kPanel, .frame = {0, 0, 310, 18}, .cls = kTreeNodeWidgetBoss};
    row.children = {{.kind = WidgetKind::kStringData, .id = kinVORNTypeaheadRowIconWidgetID, .frame = {2, 1, 18, 17},
                     .cls = kinVORNUIObjTypeIconWidgetBoss},
                    {.kind = WidgetKind::kStaticText, .id = kinVORNTypeaheadRowTextWidgetID, .frame = {22, 1, 306, 17}}};
    return {kinVORNUITypeaheadSearchResultRowView, row};
}

// Reuses the text widget ID of the hit row. The two belong to separate row views, and this one has
// no icon, so its text starts at 4.
ViewResource typeaheadPathRow() {
    WidgetSpec row{.kind = WidgetKind::kPanel, .frame = {0, 0, 310, 18}, .cls = kTreeNodeWidgetBoss};
    row.children = {{.kind = WidgetKind::kStaticText, .id = kinVORNTypeaheadRowTextWidgetID, .frame = {4, 1, 306, 17}}};
    return {kinVORNUITypeaheadSearchPathRowView, row};
}

}  // namespace inVORNUISearchViews
