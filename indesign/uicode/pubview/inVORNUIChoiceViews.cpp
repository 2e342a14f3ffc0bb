// The view resources of the publication tree choice dialogs.
#include "inVORNUIChoiceViews.h"

#include "UIIDs.h"
#include "inVORNUIDialogViews.h"
#include "inVORNUIPublicationViewID.h"

#include <utility>
#include <vector>

using namespace inVORNUIDialogViews;

namespace inVORNUIChoiceViews {

// Lays out a 430 by 330 panel whose tree ends at 280 and whose drop-down starts at 290, both 10 to
// 330 across, with the buttons placed from 340. The number only labels the resource, so both
// dialogs look alike.
ViewResource chooseFromPublications(int32_t number) {
    WidgetSpec root = widget(WidgetKind::kPanel, WidgetID(), {0, 0, 430, 330});
    root.cls = kinVORNUICVDialogBoss;
    WidgetSpec tree = widget(WidgetKind::kTreeView, kinVORNCVTreeWidgetID, {10, 10, 330, 280});
    tree.cls = kinVORNPublicationTreeWidgetBoss;
    root.children = {tree, widget(WidgetKind::kDropDown, kinVORNCVContextWidgetID, {10, 290, 330, 312})};
    addButtons(root, 340);
    return {number, root};
}

}  // namespace inVORNUIChoiceViews
