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
    std::u16string text = indentation + u"<" + name;
    const std::pair<const char16_t*, double> values[] = {{u"L", left}, {u"T", top}, {u"R", right}, {u"B", bottom}};
    for (const auto& [code, value] : values)
        text += u" " + std::u16string(code) + u"=\"" + dtpVORNStringUtils::doubleToString(value) + u"\"";
    return text + u" />\n";
}

void dtpRect::writeXMLNarrow(std::ostream& out, const std::string& name) const {
    std::u16string line = writeXML(u"", dtpVORNStringUtils::fromUTF8(name));
    line.pop_back();  // the line feed
    out << dtpVORNStringUtils::toUTF8(line);
}
