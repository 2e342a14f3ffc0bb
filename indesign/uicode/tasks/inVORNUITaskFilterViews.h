#pragma once
// The view resources of the task filter dialog and its rows.

#include "ViewResources.h"

#include <cstdint>

namespace inVORNUITaskFilterViews {

// The task filter dialog (4710): a line of text above the list of stages, OK and Cancel at the top
// right; and the list's row (4711), one check box labelled with the stage.
ViewResource taskFilter();

ViewResource taskFilterRow();

}  // namespace inVORNUITaskFilterViews
