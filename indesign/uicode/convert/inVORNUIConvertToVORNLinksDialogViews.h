#pragma once
// The view resource of the convert-to-links dialog (4730): the colour row of object mode, the
// content rows and the frame rows, each a label and a field (a check box labels itself), OK and
// Cancel at the top right.

#include "ViewResources.h"

namespace inVORNUIConvertToVORNLinksDialogViews {

ViewResource dialog();

}  // namespace inVORNUIConvertToVORNLinksDialogViews
