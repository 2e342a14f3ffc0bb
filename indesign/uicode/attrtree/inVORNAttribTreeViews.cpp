// The attribute tree row as a view resource.
#include "inVORNAttribTreeViews.h"

#include "TreeViewIDs.h"
#include "UIIDs.h"
#include "inVORNUIAttribTreeID.h"
#include "inVORNUIID.h"
#include "inVORNUIShellID.h"

namespace inVORNAttribTreeViews {

ViewResource row() {
    WidgetSpec root{.kind = WidgetKind::kPanel, .id = kinVORNAttribTreeRowWidgetID, .frame = {0, 0, 320, 18},
                    .cls = kinVORNAttribTreeRowWidgetBoss};
    // Frames read left, top, right, bottom within the 320 by 18 row. The widths of the expander
    // (12) and the icon (16) matter beyond this resource, because filling a row puts each widget
    // at the right edge of the one before it.
    root.children = {
        {.kind = WidgetKind::kCheckBox, .id = kinVORNAttribTreeRowCheckBoxWidgetID, .frame = {2, 3, 14, 15}},
        {.kind = WidgetKind::kButton, .id = kTreeNodeExpanderWidgetID, .frame = {16, 3, 28, 15},
         .cls = kinVORNAttribTreeExpanderWidgetBoss},
        {.kind = WidgetKind::kStringData, .id = kinVORNAttribTreeRowIconWidgetID, .frame = {30, 1, 46, 17},
         .cls = kinVORNUIObjTypeIconWidgetBoss},
        {.kind = WidgetKind::kStaticText, .id = kinVORNAttribTreeRowTextWidgetID, .frame = {48, 1, 320, 17}},
    };
    // The widget manager asks for its rows by this number, so both have to use the same constant.
    return {.number = kinVORNAttribTreeRowView, .root = root};
}

}  // namespace inVORNAttribTreeViews
