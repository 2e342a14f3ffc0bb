// The view resources of the log-in: the connect dialog and the task link dialog.
#include "inVORNUILoginViews.h"

#include "UIIDs.h"
#include "inVORNUIDialogViews.h"
#include "inVORNUILoginID.h"
#include "inVORNUIShellID.h"

#include <utility>
#include <vector>

using namespace inVORNUIDialogViews;

namespace inVORNUILoginViews {

// Lays out the two dialogs as trees of widget descriptions, each a root panel with its children
// and buttons. The class set on the root ties a view to its controller, and the widget ids are
// those by which the controllers and the observer find the fields. Children are drawn in list
// order, so their order matters where they overlap.
ViewResource connectDB() {
    WidgetSpec root = widget(WidgetKind::kPanel, kinVORNUIConnectDBBodyWidgetID, {0, 0, 440, 282},
                             "0xa7b00kinVORNCDBDialogTitleKey");
    root.cls = kinVORNUIConnectDBDialogBoss;
    root.children = {
        label(kInvalidWidgetID, 10, "0xa7b00kinVORNCDBServerLabelKey"),
        field(WidgetKind::kTextEdit, kinVORNUIConnectDBServerWidgetID, 10),
        label(kInvalidWidgetID, 40, "0xa7b00kinVORNCDBUserLabelKey"),
        field(WidgetKind::kTextEdit, kinVORNUIConnectDBUserWidgetID, 40),
        label(kInvalidWidgetID, 70, "0xa7b00kinVORNCDBPasswordLabelKey"),
        field(WidgetKind::kTextEdit, kinVORNUIConnectDBPasswordWidgetID, 70, true),
        widget(WidgetKind::kCheckBox, kinVORNUIConnectDBUseProxyWidgetID, {105, 100, 330, 120},
               "0xa7b00kinVORNCDBUseProxyKey"),
    };
    // The proxy group: its frame first, so that the fields are drawn on it; a label and a field per
    // row; hidden until the box is ticked.
    std::vector<WidgetSpec> group = {
        widget(WidgetKind::kPanel, kinVORNUIConnectDBProxyLastWidgetID, {5, 126, 335, 250}, "0xa7b00kinVORNCDBProxyKey"),
        widget(WidgetKind::kStaticText, kinVORNUIConnectDBProxyFirstWidgetID, {105, 130, 330, 144},
               "0xa7b00kinVORNCDBProxyNoteKey"),
        label(WidgetID(0xa7b2b), 148, "0xa7b00kinVORNCDBProxyHostLabelKey"),
        field(WidgetKind::kTextEdit, kinVORNUIConnectDBProxyHostWidgetID, 148),
        label(WidgetID(0xa7b2d), 173, "0xa7b00kinVORNCDBProxyPortLabelKey"),
        field(WidgetKind::kNumberEdit, kinVORNUIConnectDBProxyPortWidgetID, 173),
        label(WidgetID(0xa7b2f), 198, "0xa7b00kinVORNCDBProxyUserLabelKey"),
        field(WidgetKind::kTextEdit, kinVORNUIConnectDBProxyUserWidgetID, 198),
        label(WidgetID(0xa7b31), 223, "0xa7b00kinVORNCDBProxyPasswordLabelKey"),
        field(WidgetKind::kTextEdit, kinVORNUIConnectDBProxyPasswordWidgetID, 223, true),
    };
    // Each member is hidden and moved behind the upper rows, which keeps the frame ahead of its
    // fields; the group list is spent afterwards. The proxy labels have ids of their own, unlike
    // the upper labels, so that the ten ids from 0xa7b2a to 0xa7b33 have no gap and the group can
    // be addressed as a range.
    for (WidgetSpec& member : group) {
        member.visible = false;
        root.children.push_back(std::move(member));
    }
    addButtons(root, 350);
    return {kinVORNUIConnectDBDialogView, root};
}

ViewResource taskURL() {
    WidgetSpec root =
        widget(WidgetKind::kPanel, kinVORNUIURLDialogBodyWidgetID, {0, 0, 520, 72}, "0xa7b00kinVORNUIURLDialogTitleKey");
    root.cls = kinVORNUIURLDialogBoss;
    root.children = {widget(WidgetKind::kTextEdit, kinVORNUIURLTextWidgetID, {10, 10, 420, 32})};
    // The text field ends at 420, so buttons starting at 430 leave it a gap of 10.
    addButtons(root, 430);
    return {kinVORNUIURLDialogView, root};
}

}  // namespace inVORNUILoginViews
