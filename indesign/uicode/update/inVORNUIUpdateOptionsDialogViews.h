#pragma once
// The view resource of the update options dialog (view 2140): the attribute tree with check boxes
// over all groups at the left; the update's switches, the all box and the selection summary at
// the right above the buttons.

#include "ViewResources.h"

namespace inVORNUIUpdateOptionsDialogViews {

ViewResource dialog();

}  // namespace inVORNUIUpdateOptionsDialogViews
