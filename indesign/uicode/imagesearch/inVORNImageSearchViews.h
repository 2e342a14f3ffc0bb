#pragma once
// The view resources of the image search panel: the search line with its buttons, the path of what
// is shown, the thumbnail grid with its scroll bar, the size field and the status, the path of the
// selected item, and the attribute list below its separator; and the list's row.

#include "ViewResources.h"

namespace inVORNImageSearchViews {

// The menu path of the panel's pop-up menu.
inline constexpr char16_t kPopupMenuPath[] = u"inVORNImageSearchMenu";
// The thumbnail size the panel opens with.
inline constexpr double kDefaultThumbnailSize = 90;

ViewResource panel();
ViewResource attributeRow();

}  // namespace inVORNImageSearchViews
