#pragma once
// The view resources of the save-to-server dialog, its page plan state rows and the invalid transformations dialog.

#include "ViewResources.h"

#include <cstdint>

namespace inVORNUISaveDocViews {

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

}  // namespace inVORNUISaveDocViews
