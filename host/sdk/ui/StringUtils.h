#pragma once
// Text of custom views: shortening a text to a width with an ellipsis and drawing it, both in an
// interface font (IInterfaceFonts).
//
//   PMString text(name);
//   StringUtils::PMEllipsizeString(text, *font, line.Width());
//   StringUtils::PMDrawString(port, *font, text, line.left, line.top + font->ascent);

#include "PMString.h"

class GraphicsPort;
class InterfaceFont;

namespace StringUtils {
// Keeps the longest start of the text that fits the width with "…" after it (whole characters,
// never half a surrogate pair); "…" alone when no character fits with it, and nothing when not
// even that fits. A text that fits stays as it is. Whether the text was shortened.
bool PMEllipsizeString(PMString& text, const InterfaceFont& font, double width);
// Draws the text in the font and the port's current colour with its baseline starting at (x, y).
void PMDrawString(GraphicsPort& port, const InterfaceFont& font, const PMString& text, double x, double y);
}  // namespace StringUtils
