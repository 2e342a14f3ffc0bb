#pragma once
// A rectangle in points: left, top, right, bottom. Shared by placement, the document helper and
// the page usage report.

#include <ostream>
#include <string>

class dtpRect {
public:
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;

    bool operator==(const dtpRect&) const = default;
    // Left equals right and top equals bottom: a record's bounds that were never given.
    bool isPoint() const { return left == right && top == bottom; }

    // Widens the rectangle to cover the given one.
    void include(double otherLeft, double otherTop, double otherRight, double otherBottom);
    // The interiors overlap; rectangles sharing only an edge do not.
    bool intersects(const dtpRect& other) const;

    // One report line: indentation, <name L="" T="" R="" B="" />, line feed. All four values
    // are always written, in that order.
    std::u16string writeXML(const std::u16string& indentation, const std::u16string& name) const;
    // The same element without indentation and line feed.
    void writeXMLNarrow(std::ostream& out, const std::string& name) const;
};
