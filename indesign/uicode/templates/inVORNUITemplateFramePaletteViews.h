#pragma once
// The template frame palette's view resource: its title and, in the row area below it, the widgets
// of the frame rows, which the palette's observer stacks from the top of the area.

#include "ViewResources.h"

namespace inVORNUITemplateFramePaletteViews {
ViewResource panel();
}  // namespace inVORNUITemplateFramePaletteViews
