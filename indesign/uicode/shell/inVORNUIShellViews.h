#pragma once
// The view resource of the dialog that asks the logic plug-in's questions.

#include "ViewResources.h"

#include <cstdint>

namespace inVORNUIShellViews {

// The alert dialog (2350): the question's message above its three answer buttons, the first (the
// host's OK button) rightmost.
ViewResource alert();

}  // namespace inVORNUIShellViews
