#pragma once
// The view resources of the publication tree choice dialogs.

#include "ViewResources.h"

#include <cstdint>

namespace inVORNUIChoiceViews {

// The publication tree choice dialogs: the tree, the context drop-down below it, OK and Cancel at
// the top right; 4320 for a version, publication or plan, 4321 for a place request's versions.
ViewResource chooseFromPublications(int32_t number);

}  // namespace inVORNUIChoiceViews
