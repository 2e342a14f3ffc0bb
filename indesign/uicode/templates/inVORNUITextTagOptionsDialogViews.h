#pragma once
// The view resource of the text tag options dialog (3180): a label and a field per option, one
// option a row in the order the controller stacks them, OK and Cancel at the top right.

#include "ViewResources.h"

namespace inVORNUITextTagOptionsDialogViews {

ViewResource dialog();

}  // namespace inVORNUITextTagOptionsDialogViews
