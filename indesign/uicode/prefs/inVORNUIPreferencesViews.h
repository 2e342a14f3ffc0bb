#pragma once
// The view resource of the preferences dialog.

#include "ViewResources.h"

#include <cstdint>

namespace inVORNUIPreferencesViews {

// The preferences dialog (2320): folders, note layer and colour, lists and numbers on the left with
// the time-outs last, hidden until the controller shows them; the switches on the right; the export
// button below them; OK and Cancel at the top right.
ViewResource preferences();

}  // namespace inVORNUIPreferencesViews
