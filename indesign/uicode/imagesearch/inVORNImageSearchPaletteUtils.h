#pragma once
// What the image search panel's observer and actions share: showing or hiding the attribute list
// below the grid (the grid and its scroll bar take the room it leaves).

namespace inVORNImageSearchPaletteUtils {
// Shows or hides the attribute list and its separator and moves the bottoms of the grid and its
// scroll bar; measuring first takes the gap between the grid and the separator from the layout.
// Nothing changes (reported) when the panel or one of its widgets is missing.
void showAttributes(bool show, bool measure);
}  // namespace inVORNImageSearchPaletteUtils
