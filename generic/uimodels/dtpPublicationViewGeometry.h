#pragma once
// The geometry of the publication view's drawings, as pure functions: a page centred into a view,
// the text lines of a planned page's cell, the mark of a cell whose content differs, the fill of a
// cell by its kind, and how the pages panel splits its area between the planned page and the
// picture of the actual page.
//
// @code
//   dtpRect cell = dtpPublicationViewGeometry::mapToView(pageCell, {220, 307}, {210, 297});
//   auto lines = dtpPublicationViewGeometry::cellLines(cell, inset, lineCount, lineHeight);
//   for (const auto& line : lines.shown) ... draw line.index's text (or the count) in line.rect
// @endcode

#include "dtpRect.h"

#include <array>
#include <cstdint>
#include <vector>

namespace dtpPublicationViewGeometry {

struct Size {
    double width = 0.0;
    double height = 0.0;
};

// Margin around the page in a view, on every side.
inline constexpr double kViewMargin = 5.0;
// Margin between a cell's edge and its text lines.
inline constexpr double kTextMargin = 5.0;
// Rounding slack of the comparisons.
inline constexpr double kEpsilon = 1e-8;
// Room the variant line of a market plan takes above the pages panel's views.
inline constexpr double kVariantLineHeight = 28.0;
// A decoded picture is never larger than this on either side (and at least 1).
inline constexpr int32_t kMaxPictureSide = 32767;

// The rectangle in page units (the page being page.width by page.height) in the view's
// coordinates: the smaller of the two scales (ties going to the vertical one), centred.
dtpRect mapToView(const dtpRect& rect, Size view, Size page);

// The text lines of a cell: cell is the cell's rectangle in the view, inner the rectangle after its
// inset. shown lists the lines to draw; when not all fit only the first is drawn (as the count).
struct CellLine {
    int32_t index = 0;
    dtpRect rect;
};
struct CellLines {
    bool allFit = true;
    std::vector<CellLine> shown;
};
CellLines cellLines(const dtpRect& cell, const dtpRect& inner, int32_t lineCount, int32_t lineHeight);

// The three lines of the differs mark in r: the diagonal, then the upper and the lower bar.
struct Line {
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    bool operator==(const Line&) const = default;
};
std::array<Line, 3> differsMark(const dtpRect& r);

struct RGB {
    double red = 0.0, green = 0.0, blue = 0.0;
    bool operator==(const RGB&) const = default;
};
// The fill of a cell of the kind (the planned page data's kinds); highlighted applies to the kinds
// without a fill of their own.
RGB cellFill(int32_t kind, bool highlighted);

// Where the pages panel puts its two views for the setting "PV" (0 to 5): a view that is not
// shown keeps its frame. valid is false for any other value: both views stay as they are.
struct PagesLayout {
    bool valid = false;
    bool plannedShown = false;
    bool previewShown = false;
    dtpRect planned;
    dtpRect preview;
};
// frame is the panel's frame moved to the origin; marketPlan leaves room for the variant line.
PagesLayout pagesLayout(const dtpRect& frame, bool marketPlan, int32_t pv);

// Whether a picture of w by h pixels is decoded at all.
inline bool isDecodableSize(int32_t w, int32_t h) {
    return w >= 1 && h >= 1 && w <= kMaxPictureSide && h <= kMaxPictureSide;
}

// The grey a picture's uncovered pixels take, from the fill colour (components 0 to 1).
uint8_t fillGrey(const RGB& colour);

}  // namespace dtpPublicationViewGeometry
