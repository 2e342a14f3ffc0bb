// The update options dialog as a view resource.
#include "inVORNUIUpdateOptionsDialogViews.h"

#include "UIIDs.h"
#include "inVORNUIAttribTreeDataPersist.h"
#include "inVORNUIDialogViews.h"
#include "inVORNUIAttribTreeID.h"
#include "inVORNUIUpdateID.h"

namespace inVORNUIUpdateOptionsDialogViews {

namespace {
// The tree ends at 330 and the boxes begin at 340, a gap of 10; a step of 24 with boxes 20 high
// leaves 4 between them.
constexpr double kTreeRight = 330, kBoxLeft = 340, kBoxRight = 560, kBoxHeight = 20, kBoxStep = 24;
}  // namespace

ViewResource dialog() {
    WidgetSpec root{.kind = WidgetKind::kPanel, .id = kinVORNUDBodyWidgetID, .frame = {0, 0, 660, 380},
                    .label = "0xa7b00kinVORNUIUpdateOptionsTitleKey", .cls = kinVORNUIUpdateDialogBoss};
    WidgetSpec tree{.kind = WidgetKind::kTreeView, .id = kinVORNUDAttributeTreeWidgetID,
                    .frame = {10, 10, kTreeRight, 370}, .cls = kinVORNAttribTreeWidgetBoss};
    // The lambda captures nothing, so it may run long after dialog() has returned. The data has to
    // be set before the tree is moved into the root below.
    tree.data = {{kinVORNUIAttribTreeDataPersistImpl, [](IPMStream& stream) {
                      inVORNUIAttribTreeDataPersist::writeOptions(stream, false, true, true);
                  }}};
    root.children.push_back(std::move(tree));
    // The array's order is the order on screen. The six boxes start at 80, 104 and so on to 200,
    // and the loop leaves top at 224, so the summary lies from 234 to 250. A seventh entry would
    // push the summary down by 24; its key needs a string in updateResources.
    const struct {
        WidgetID id;
        const char* key;
    } boxes[] = {
        {kinVORNUDAllWidgetID, "0xa7b00kinVORNUDAllAttributesKey"},
        {kinVORNUDForcedWidgetID, "0xa7b00kinVORNUDForcedKey"},
        {kinVORNUDTemplateSectionWidgetID, "0xa7b00kinVORNUDTemplateSectionKey"},
        {kinVORNUDRepeatAreaWidgetID, "0xa7b00kinVORNUDRepeatAreaKey"},
        {kinVORNUDTableContentWidgetID, "0xa7b00kinVORNUDTableContentKey"},
        {kinVORNUDObjectFilterWidgetID, "0xa7b00kinVORNUDObjectFilterKey"},
    };
    double top = 80;
    for (const auto& box : boxes) {
        root.children.push_back({.kind = WidgetKind::kCheckBox, .id = box.id,
                                 .frame = {kBoxLeft, top, kBoxRight, top + kBoxHeight}, .label = box.key});
        top += kBoxStep;
    }
    root.children.push_back({.kind = WidgetKind::kStaticText, .id = kinVORNUDSummaryWidgetID,
                             .frame = {kBoxLeft, top + 10, kBoxRight + 90, top + 26}});
    inVORNUIDialogViews::addButtons(root, 570);
    return {kinVORNUIUpdateDialogView, root};
}

}  // namespace inVORNUIUpdateOptionsDialogViews
