// Shortening a text with an ellipsis and drawing it, in an interface font.
#include "StringUtils.h"

#include "GraphicsPort.h"
#include "IInterfaceFonts.h"

namespace {
constexpr char16_t kEllipsis[] = u"\u2026";

bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
}  // namespace

bool StringUtils::PMEllipsizeString(PMString& text, const InterfaceFont& font, double width) {
    const std::u16string& whole = text.GetText();
    if (font.Width(whole) <= width) return false;
    // Widths only grow with the text: the first start that fits, from the longest down.
    size_t keep = whole.size();
    while (keep > 0) {
        --keep;
        if (keep > 0 && isLowSurrogate(whole[keep])) continue;
        if (font.Width(whole.substr(0, keep) + kEllipsis) <= width) break;
    }
    std::u16string shortened = whole.substr(0, keep);
    if (keep > 0 || font.Width(kEllipsis) <= width) shortened += kEllipsis;
    text.SetString(shortened);
    return true;
}

void StringUtils::PMDrawString(GraphicsPort& port, const InterfaceFont& font, const PMString& text, double x,
                               double y) {
    if (text.IsEmpty()) return;
    port.selectfont(font.Face(), font.size);
    port.show(x, y, text.GetText());
}
