#pragma once
// The view resource of the template panel (view 4510): the attribute tree and every content row's
// widgets in one column (the observer shows and stacks the rows of the selected tag), the template
// type's caption and the attribute search button along the bottom; and the panel's menu.

#include "ViewResources.h"

namespace inVORNUITemplatePanelViews {

ViewResource panel();

}  // namespace inVORNUITemplatePanelViews
