// The publication view's geometry: page centring, cell lines, the differs mark, fills, the halves.
#include "dtpPublicationViewGeometry.h"

#include <cmath>

namespace dtpPublicationViewGeometry {

// Takes the scale at which the page fits inside the margins both ways, then shares the leftover
// space equally between opposite sides. A view of 220 by 307 and a page of 210 by 297 give both
// scales as 1 and offsets of 5, so the whole page lands at 5, 5 to 215, 302. The page's width and
// height must not be zero, as both are divisors.
dtpRect mapToView(const dtpRect& rect, Size view, Size page) {
    const double sx = (view.width - 2 * kViewMargin) / page.width;
    const double sy = (view.height - 2 * kViewMargin) / page.height;
    const double s = sy - kEpsilon <= sx ? sy : sx;
    const double dx = (view.width - page.width * s) * 0.5;
    const double dy = (view.height - page.height * s) * 0.5;
    return {s * rect.left + dx, s * rect.top + dy, s * rect.right + dx, s * rect.bottom + dy};
}

CellLines cellLines(const dtpRect& cell, const dtpRect& inner, int32_t lineCount, int32_t lineHeight) {
    CellLines lines;
    const double top = cell.top + kTextMargin;
    // Fitting needs a text margin below the last line too. For a cell top of 0 and three lines of
    // height 12, inner.bottom must reach 5 + 36 + 5 = 46.
    lines.allFit = inner.bottom + kEpsilon >= top + double(lineCount) * lineHeight + kTextMargin;
    for (int32_t i = 0; i < lineCount; ++i) {
        const dtpRect line{cell.left + kTextMargin, top + double(i) * lineHeight, cell.right - kTextMargin,
                           top + double(i + 1) * lineHeight};
        if (line.bottom > inner.bottom + kEpsilon) break;  // later lines lie lower still
        if (lines.allFit || i == 0) lines.shown.push_back({i, line});
        if (!lines.allFit) break;
    }
    return lines;
}

std::array<Line, 3> differsMark(const dtpRect& r) {
    // The mark keeps a fifth of the rectangle free at each edge. For 0, 0 to 50, 50 the diagonal
    // runs from 40, 10 to 10, 40 and the bars lie at heights 20 and 30.
    const double w = (r.right - r.left) / 5;
    const double h = (r.bottom - r.top) / 5;
    return {Line{r.right - w, r.top + h, r.left + w, r.bottom - h},
            Line{r.left + w, r.top + 2 * h, r.right - w, r.top + 2 * h},
            Line{r.left + w, r.bottom - 2 * h, r.right - w, r.bottom - 2 * h}};
}

RGB cellFill(int32_t kind, bool highlighted) {
    switch (kind) {
    case 1: return {0.745, 0.824, 0.922};
    case 2: return {0.8, 0.8, 0.8};
    case 4: return {0.95, 0.95, 0.05};
    default: return highlighted ? RGB{1.0, 1.0, 0.0} : RGB{0.6, 0.8, 1.0};
    }
}

PagesLayout pagesLayout(const dtpRect& frame, bool marketPlan, int32_t pv) {
    dtpRect f = frame;
    // The room is taken off before halving, so the views split what is left: a frame from 0 to 428
    // high is divided at 228.
    if (marketPlan) f.top += kVariantLineHeight;
    const double hx = f.left + (f.right - f.left) / 2;
    const double hy = f.top + (f.bottom - f.top) / 2;
    const dtpRect top{f.left, f.top, f.right, hy};
    const dtpRect bottom{f.left, hy, f.right, f.bottom};
    const dtpRect left{f.left, f.top, hx, f.bottom};
    const dtpRect right{hx, f.top, f.right, f.bottom};
    PagesLayout layout;
    layout.valid = true;
    layout.plannedShown = layout.previewShown = true;
    switch (pv) {
    case 0: layout.planned = f, layout.previewShown = false; break;
    case 1: layout.preview = f, layout.plannedShown = false; break;
    case 2: layout.planned = top, layout.preview = bottom; break;
    case 3: layout.planned = bottom, layout.preview = top; break;
    case 4: layout.planned = left, layout.preview = right; break;
    case 5: layout.planned = right, layout.preview = left; break;
    // A fresh layout is returned because the flags were already set to true above.
    default: return {};
    }
    return layout;
}

uint8_t fillGrey(const RGB& colour) {
    // The mean of the three components, scaled to 255 and rounded half up: 0.95, 0.95, 0.05 gives
    // 165.75 and so 166. Components outside 0 to 1 could leave the range of the result type.
    return static_cast<uint8_t>(std::floor((colour.red + colour.green + colour.blue) * 255.0 / 3.0 + 0.5));
}

}  // namespace dtpPublicationViewGeometry
