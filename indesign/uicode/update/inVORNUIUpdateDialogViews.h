#pragma once
// The view resources of the update / write-back dialog and of the write-results dialog, with the
// rows of their trees.

#include "ViewResources.h"

namespace inVORNUIUpdateDialogViews {

// The update / write-back dialog (3200): the grouping and, for a write back, the workspace at the
// top; the update tree, the object-list tree below it while shown; the select-all box with the
// count; the object-list and filter boxes (update) or the inherited-attributes box (write back);
// OK and Cancel at the top right.
ViewResource dbUpdate();
// A row of either tree (3220): check box, expander, icon and label.
ViewResource dbUpdateRow();
// The write-results dialog (4310): the results tree; OK and Cancel at the top right.
ViewResource writeResults();
// A row of the results (4311): expander and label.
ViewResource writeResultRow();

}  // namespace inVORNUIUpdateDialogViews
