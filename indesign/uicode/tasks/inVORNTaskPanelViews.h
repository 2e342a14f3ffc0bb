#pragma once
// The view resources of the task panel and the task detail dialog: the panel (its count text above
// the task tree) and the tree's row (expander, object icon, text); the dialog (the task's two texts,
// the two options, the variable list and the comment at the left, the save kind and the folder tree
// at the right, OK and Cancel beside them) and the variable list's row (description and value).

#include "ViewResources.h"

namespace inVORNTaskPanelViews {

ViewResource panel();
ViewResource taskRow();
ViewResource detailDialog();
ViewResource variableRow();

}  // namespace inVORNTaskPanelViews
