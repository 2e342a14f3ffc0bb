#pragma once
// The view resources of the publication view: its palette panel (the publication tree with its
// message line above the variant line and the pages panel holding the plan widget and the actual
// page's preview) and the tree's row.

#include "ViewResources.h"

namespace inVORNPublicationViewViews {

// The menu path of the panel's pop-up menu.
inline constexpr char16_t kPopupMenuPath[] = u"0xa7b00kinVORNUIPublicationViewPopupMenuNameKey";

ViewResource panel();
ViewResource treeRow();

}  // namespace inVORNPublicationViewViews
