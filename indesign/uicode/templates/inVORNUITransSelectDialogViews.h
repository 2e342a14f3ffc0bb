#pragma once
// The view resources of the transformation select dialog (2400): the tree of candidates with OK
// and Cancel beside it, and the tree's row (2401): an expander for groups and a text.

#include "ViewResources.h"

namespace inVORNUITransSelectDialogViews {

ViewResource dialog();
ViewResource row();

}  // namespace inVORNUITransSelectDialogViews
