#pragma once
// The view resource of an attribute tree row (view 3140): the check box in a column of its own at
// the left, then the expander, the node's icon and its text, which the widget manager moves to the
// node's indent.

#include "ViewResources.h"

namespace inVORNAttribTreeViews {

ViewResource row();

}  // namespace inVORNAttribTreeViews
