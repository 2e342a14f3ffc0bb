#pragma once
// What the plug-in's view resources share: one widget with its kind, identifier, frame and label, a
// label left of the field it names, and OK and Cancel stacked at a dialog's right.

#include "ViewResources.h"

namespace inVORNUIDialogViews {

// One widget of a view: its kind, identifier, frame and label (a string key or a text).
inline WidgetSpec widget(WidgetKind kind, WidgetID id, PMRect frame, const char* label = "") {
    return {.kind = kind, .id = id, .frame = frame, .label = label};
}

// A label left of the field it names, the field beside it (a secret one shows no text).
WidgetSpec label(WidgetID id, double top, const char* text);
WidgetSpec field(WidgetKind kind, WidgetID id, double top, bool secret = false);

// OK and Cancel stacked at the dialog's right, from its top.
void addButtons(WidgetSpec& root, double left);

}  // namespace inVORNUIDialogViews
