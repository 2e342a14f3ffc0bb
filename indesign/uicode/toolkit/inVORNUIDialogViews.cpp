// What the plug-in's view resources share.
#include "inVORNUIDialogViews.h"

#include "UIIDs.h"

namespace inVORNUIDialogViews {

// Places labels, fields and buttons in fixed columns, so that a caller gives only one coordinate.
// A label sits 3 lower than its field to be centred on it: top 40 gives a label from 43 to 59
// beside a field from 40 to 62.
WidgetSpec label(WidgetID id, double top, const char* text) {
    return widget(WidgetKind::kStaticText, id, {10, top + 3, 100, top + 19}, text);
}

WidgetSpec field(WidgetKind kind, WidgetID id, double top, bool secret) {
    WidgetSpec spec = widget(kind, id, {105, top, 330, top + 22});
    spec.secret = secret;
    return spec;
}

void addButtons(WidgetSpec& root, double left) {
    root.children.push_back(widget(WidgetKind::kButton, kOKButtonWidgetID, {left, 10, left + 80, 32}, "OK"));
    root.children.push_back(widget(WidgetKind::kButton, kCancelButtonWidgetID, {left, 40, left + 80, 62}, "Cancel"));
}

}  // namespace inVORNUIDialogViews
