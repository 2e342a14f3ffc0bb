// The image search panel and its attribute row.
#include "inVORNImageSearchViews.h"

#include "ActionIDs.h"
#include "IPMStream.h"
#include "TreeViewIDs.h"
#include "UIIDs.h"
#include "inVORNUIImageSearchID.h"

#include <string>

namespace {

// The frames built from these constants read left, top, right, bottom, in units counted from the
// panel's top left corner.
constexpr double kPanelWidth = 320;
constexpr double kScrollBarWidth = 16;
constexpr double kGridTop = 48;
// The distance from here to the separator's top at 418 is the gap that showAttributes measures;
// the size field, status and info lines sit inside it.
constexpr double kGridBottom = 360;
constexpr double kListTop = 426;
constexpr double kPanelHeight = 560;
constexpr double kRowHeight = 16;

}  // namespace

namespace inVORNImageSearchViews {

ViewResource panel() {
    // The grid ends at 320 - 16 = 304 and the scroll bar fills 304 to 320, so the two meet without
    // overlapping.
    const double gridRight = kPanelWidth - kScrollBarWidth;
    WidgetSpec root{.kind = WidgetKind::kPanel, .id = kinVORNImageSearchPanelWidgetID, .frame = {0, 0, kPanelWidth, kPanelHeight},
                    .label = "0xa7b00kinVORNUIShortcutAction5Key", .cls = kinVORNImageSearchPanelBoss,
                    .data = {{kPanelMenuDataImpl, [](IPMStream& stream) {
                                  // The constant path is copied into a local string because the
                                  // stream transfers through a string object.
                                  std::u16string path = kPopupMenuPath;
                                  stream.XferWideString(path);
                              }}}};
    // The grid's code finds its neighbours by these widget IDs: the size field for the thumbnail
    // size, the scroll bar for the first row. The scroll bar starts with the empty range 0 to 0
    // and gets its real one when the grid draws; the Up button starts disabled.
    root.children = {
        {.kind = WidgetKind::kTextEdit, .id = kinVORNImageSearchTextWidgetID, .frame = {4, 4, 190, 24}},
        {.kind = WidgetKind::kButton, .id = kinVORNImageSearchSearchButtonWidgetID, .frame = {194, 4, 252, 24},
         .label = "0xa7b00kinVORNISSearchKey"},
        {.kind = WidgetKind::kButton, .id = kinVORNImageSearchResetButtonWidgetID, .frame = {254, 4, 286, 24},
         .label = "0xa7b00kinVORNISTopKey"},
        {.kind = WidgetKind::kButton, .id = kinVORNImageSearchUpButtonWidgetID, .frame = {288, 4, 316, 24},
         .label = "0xa7b00kinVORNISUpKey", .enabled = false},
        {.kind = WidgetKind::kStaticText, .id = kinVORNImageSearchPathWidgetID, .frame = {4, 28, 316, 44}, .label = "/"},
        {.kind = WidgetKind::kPanel, .id = kinVORNImageSearchGridWidgetID, .frame = {0, kGridTop, gridRight, kGridBottom},
         .cls = kinVORNImageSearchGridWidgetBoss},
        {.kind = WidgetKind::kCounter, .id = kinVORNImageSearchScrollBarWidgetID,
         .frame = {gridRight, kGridTop, kPanelWidth, kGridBottom}, .minimum = 0, .maximum = 0},
        {.kind = WidgetKind::kNumberEdit, .id = kinVORNImageSearchSizeWidgetID, .frame = {4, 366, 50, 384},
         .value = kDefaultThumbnailSize},
        {.kind = WidgetKind::kStaticText, .id = kinVORNImageSearchStatusWidgetID, .frame = {56, 366, 316, 384}},
        {.kind = WidgetKind::kStaticText, .id = kinVORNImageSearchInfoWidgetID, .frame = {4, 388, 316, 404}},
        {.kind = WidgetKind::kPanel, .id = kinVORNImageSearchSeparatorWidgetID, .frame = {0, 418, kPanelWidth, 420}},
        {.kind = WidgetKind::kTreeView, .id = kinVORNImageSearchAttributeListWidgetID,
         .frame = {0, kListTop, kPanelWidth, kPanelHeight}, .cls = kinVORNImageSearchAttributeListWidgetBoss},
    };
    // Only this view is marked as a palette; the attribute row is a plain view placed inside the
    // list.
    return {.number = kinVORNImageSearchPanelView, .root = root, .palette = true};
}

ViewResource attributeRow() {
    // The row is as wide as the panel and 16 units high, in its own coordinates starting at 0, 0.
    WidgetSpec row{.kind = WidgetKind::kPanel, .id = kinVORNImageSearchAttributeRowWidgetID,
                   .frame = {0, 0, kPanelWidth, kRowHeight}, .cls = kTreeNodeWidgetBoss};
    // The text starts 4 units in, in line with the left edge of the panel's other fields, and
    // fills the row's height.
    row.children = {{.kind = WidgetKind::kStaticText, .id = kinVORNImageSearchAttributeTextWidgetID,
                     .frame = {4, 0, kPanelWidth, kRowHeight}}};
    return {.number = kinVORNImageSearchAttributeRowView, .root = row};
}

}  // namespace inVORNImageSearchViews
