// A rectangle in points and its geometry.
#include "dtpRect.h"

#include "dtpVORNStringUtils.h"

#include <algorithm>

void dtpRect::include(double otherLeft, double otherTop, double otherRight, double otherBottom) {
    left = std::min(left, otherLeft);
    top = std::min(top, otherTop);
    right = std::max(right, otherRight);
    bottom = std::max(bottom, otherBottom);
}

bool dtpRect::intersects(const dtpRect& other) const {
    return other.right > left && right > other.left && other.bottom > top && bottom > other.top;
}

std::u16string dtpRect::writeXML(const std::u16string& indentation, const std::u16string& name) const {
    // One string grown in place: a page's usage report writes a rectangle for every area of text.
    std::u16string text;
    text.reserve(indentation.size() + name.size() + 80);
    text.append(indentation).append(u"<").append(name);
    const std::pair<const char16_t*, double> values[] = {{u"L", left}, {u"T", top}, {u"R", right}, {u"B", bottom}};
    for (const auto& [code, value] : values)
        text.append(u" ").append(code).append(u"=\"").append(dtpVORNStringUtils::doubleToString(value)).append(u"\"");
    text.append(u" />\n");
    return text;
}

void dtpRect::writeXMLNarrow(std::ostream& out, const std::string& name) const {
    std::u16string line = writeXML(u"", dtpVORNStringUtils::fromUTF8(name));
    line.pop_back();  // the line feed
    out << dtpVORNStringUtils::toUTF8(line);
}
