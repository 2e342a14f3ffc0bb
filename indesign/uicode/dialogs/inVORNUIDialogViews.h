#pragma once
// The view resources of the plug-in's dialogs: their widget trees, each on its dialog's class.

#include "ViewResources.h"

namespace inVORNUIDialogViews {

// One widget of a view: its kind, identifier, frame and label (a string key or a text).
inline WidgetSpec widget(WidgetKind kind, WidgetID id, PMRect frame, const char* label = "") {
    return {.kind = kind, .id = id, .frame = frame, .label = label};
}

// OK and Cancel stacked at the dialog's right, from its top.
void addButtons(WidgetSpec& root, double left);

// The connect dialog (2100): server, user name and password, the proxy box, and the proxy group
// below it, hidden until the box is ticked; OK and Cancel stacked at the top right.
ViewResource connectDB();
// The task link dialog (4724): the link as one line of text.
ViewResource taskURL();
// The alert dialog (2350): the question's message above its three answer buttons, the first (the
// host's OK button) rightmost.
ViewResource alert();
// The preferences dialog (2320): folders, note layer and colour, lists and numbers on the left with
// the time-outs last, hidden until the controller shows them; the switches on the right; the export
// button below them; OK and Cancel at the top right.
ViewResource preferences();
// The task filter dialog (4710): a line of text above the list of stages, OK and Cancel at the top
// right; and the list's row (4711), one check box labelled with the stage.
ViewResource taskFilter();
ViewResource taskFilterRow();

// The save-to-server dialog (3240): the target's object tree at the left, above the template size
// limits or the page plan states (the room the observer leaves it); the data choice and "close after
// saving" at the right below OK and Cancel.
ViewResource saveDocToDB();
// A page plan state's row (4803) in dialog 3240: its page number, the plan's path, the state and
// the button that chooses another plan.
ViewResource pagePlanStateRow();
// The invalid transformations dialog (4900): a line of text above the list of pairs with their
// column labels, the "remove all" box below it, OK and Cancel at the top right; and the list's row
// (4901): the remove box, the attribute and the transformation.
ViewResource invalidTransformations();
ViewResource invalidTransformationRow();
// The publication tree choice dialogs: the tree, the context drop-down below it, OK and Cancel at
// the top right; 4320 for a version, publication or plan, 4321 for a place request's versions.
ViewResource chooseFromPublications(int32_t number);

}  // namespace inVORNUIDialogViews
