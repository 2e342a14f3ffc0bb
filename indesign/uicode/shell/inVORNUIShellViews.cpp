// The view resource of the dialog that asks the logic plug-in's questions.
#include "inVORNUIShellViews.h"

#include "UIIDs.h"
#include "inVORNUIDialogViews.h"
#include "inVORNUIShellID.h"

#include <utility>
#include <vector>

using namespace inVORNUIDialogViews;

namespace inVORNUIShellViews {

ViewResource alert() {
    // The class on the root widget gives the dialog its controller and observer, through the
    // class's row in the shell resources.
    WidgetSpec root{.kind = WidgetKind::kPanel, .frame = {0, 0, 600, 100}, .cls = kinVORNUIAlertDialogBoss};
    // The buttons are 120 wide with gaps of 5, and the rightmost ends at 590, level with the
    // message's right edge.
    root.children = {
        widget(WidgetKind::kStaticText, kinVORNUIAlertMessageWidgetID, {10, 10, 590, 56}),
        widget(WidgetKind::kButton, kinVORNUIAlertButton3WidgetID, {220, 66, 340, 88}),
        widget(WidgetKind::kButton, kinVORNUIAlertButton2WidgetID, {345, 66, 465, 88}),
        widget(WidgetKind::kButton, kOKButtonWidgetID, {470, 66, 590, 88}),
    };
    return {kinVORNUIAlertDialogView, root};
}

}  // namespace inVORNUIShellViews
