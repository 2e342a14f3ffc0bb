// The publication view's panel and tree row.
#include "inVORNPublicationViewViews.h"

#include "ActionIDs.h"
#include "IPMStream.h"
#include "TreeViewIDs.h"
#include "UIIDs.h"
#include "inVORNUIID.h"
#include "inVORNUIPublicationViewID.h"

#include <string>

namespace inVORNPublicationViewViews {

// Describes the publication view's panel and its tree row as nested widget specifications, with
// frames given as left, top, right, bottom relative to the parent. Each parent receives copies of
// its children, so a child has to be complete before it is put into a children list; later changes
// to the local variable would not reach the view. Both functions build a fresh resource on each
// call and share no state.
ViewResource panel() {
    WidgetSpec treeArea{.kind = WidgetKind::kPanel, .id = kinVORNPublicationViewSizedAreaWidgetID, .frame = {0, 0, 300, 240}};
    treeArea.children = {
        {.kind = WidgetKind::kTreeView, .id = kinVORNPublicationTreeWidgetID, .frame = {0, 0, 300, 220},
         .label = "0xa7b00kinVORNPublicationViewPanelKey", .cls = kinVORNPublicationTreeWidgetBoss,
         .data = {{kinVORNUIPublicationTreeDataPersistImpl,
                   [](IPMStream& stream) {
                       // Initial data for the tree's persistent implementation: a single 16-bit
                       // value, 0. Whatever reads it must take the same width and count, or the
                       // data after it is misread.
                       int16_t mode = 0;
                       stream.XferInt16(mode);
                   }}}},
        {.kind = WidgetKind::kStaticText, .id = kinVORNPublicationViewMessageWidgetID, .frame = {4, 222, 296, 238}}};
    WidgetSpec pages{.kind = WidgetKind::kPanel, .id = kinVORNPublicationViewPagesWidgetID, .frame = {0, 0, 300, 380},
                     .cls = kinVORNPagesPanelWidgetBoss};
    // The plan widget and the preview each get half of the 380 units: 0 to 190 and 190 to 380.
    pages.children = {{.kind = WidgetKind::kPanel, .id = kinVORNPublicationViewPlanWidgetID, .frame = {0, 0, 300, 190},
                       .cls = kinVORNPlannedPageWidgetBoss},
                      {.kind = WidgetKind::kImage, .id = kinVORNPublicationViewPreviewWidgetID,
                       .frame = {0, 190, 300, 380}, .cls = kinVORNPagePreviewWidgetBoss}};
    WidgetSpec pagesArea{.kind = WidgetKind::kPanel, .id = kinVORNPublicationViewFixedAreaWidgetID,
                         .frame = {0, 240, 300, 620}};
    // The variant label and drop-down lie over the top 24 units of the pages panel, which also
    // starts at 0; both start hidden. The drop-down's value of -1 means no chosen line, which
    // variantLine() reports as empty text.
    pagesArea.children = {
        pages,
        {.kind = WidgetKind::kStaticText, .id = kinVORNPublicationViewVariantLabelWidgetID, .frame = {4, 4, 70, 22},
         .label = "0xa7b00kinVORNPublicationViewVariantKey", .visible = false},
        {.kind = WidgetKind::kDropDown, .id = kinVORNPublicationViewVariantWidgetID, .frame = {72, 2, 296, 24},
         .value = -1, .visible = false}};
    // The height of 620 is the tree area's 240 plus the pages area's 380; changing one means
    // adjusting the others.
    WidgetSpec root{.kind = WidgetKind::kPanel, .id = kinVORNPublicationViewPanelWidgetID, .frame = {0, 0, 300, 620},
                    .label = "0xa7b00kinVORNPublicationViewPanelKey", .cls = kinVORNPublicationViewPanelBoss,
                    .data = {{kPanelMenuDataImpl, [](IPMStream& stream) {
                                  std::u16string path = kPopupMenuPath;
                                  stream.XferWideString(path);
                              }}}};
    root.children = {treeArea, pagesArea};
    return {.number = kinVORNPublicationViewPanelView, .root = root, .palette = true};
}

ViewResource treeRow() {
    WidgetSpec row{.kind = WidgetKind::kPanel, .id = kinVORNPublicationTreeRowWidgetID, .frame = {0, 0, 300, 18},
                   .cls = kTreeNodeWidgetBoss};
    // Expander and icon are 16 wide each, at 0 and 16; the text starts at 34, leaving a gap of 2.
    row.children = {{.kind = WidgetKind::kButton, .id = kTreeNodeExpanderWidgetID, .frame = {0, 1, 16, 17},
                     .cls = kinVORNPublicationTreeExpanderWidgetBoss},
                    {.kind = WidgetKind::kStringData, .id = kinVORNPublicationTreeRowIconWidgetID, .frame = {16, 1, 32, 17},
                     .cls = kinVORNUIObjTypeIconWidgetBoss},
                    {.kind = WidgetKind::kStaticText, .id = kinVORNPublicationTreeRowTextWidgetID, .frame = {34, 1, 300, 17}}};
    return {.number = kinVORNPublicationTreeRowView, .root = row};
}

}  // namespace inVORNPublicationViewViews
