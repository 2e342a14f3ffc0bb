// The geometry of the image search grid.
#include "dtpImageGridGeometry.h"

#include <algorithm>
#include <cmath>

namespace dtpImageGridGeometry {

// Turns a view's size and a thumbnail scale into rows, columns and rectangles; rowsNeeded and cell
// work from the Grid that layout returns. A scale of 100.7 in a 450 by 300 view gives size 100,
// floor(450 / 110) = 4 columns, 300 / 122 = 2 visible rows and a cell width of 112.5.
Grid layout(double scale, double width, double height) {
    Grid grid;
    const double truncated = std::isfinite(scale) ? std::trunc(scale) : 0.0;
    grid.size = int32_t(std::clamp(truncated, double(kMinThumbnailSize), double(kMaxThumbnailSize)));
    const double columns = std::isfinite(width) ? std::floor(width / (grid.size + kColumnGap)) : 0.0;
    grid.columns = int32_t(std::clamp(columns, 0.0, double(INT32_MAX)));
    grid.rowPitch = grid.size + kRowGap;
    const double rows = std::isfinite(height) ? std::clamp(std::trunc(height), 0.0, double(INT32_MAX)) : 0.0;
    grid.visibleRows = int32_t(rows) / int32_t(grid.rowPitch);
    grid.cellWidth = grid.columns > 0 ? width / grid.columns : 0.0;
    return grid;
}

uint64_t rowsNeeded(size_t items, const Grid& grid) {
    if (grid.columns < 1) return 0;
    // Rounds up: 9 items in 4 columns need (9 + 3) / 4 = 3 rows.
    return (uint64_t(items) + uint64_t(grid.columns) - 1) / uint64_t(grid.columns);
}

Cell cell(const Grid& grid, int32_t column, int32_t row) {
    const double y = row * grid.rowPitch;
    // Centres the thumbnail in its cell: (112.5 - 100) * 0.5 leaves 6.25 on each side.
    const double left = grid.cellWidth * column + (grid.cellWidth - grid.size) * 0.5;
    const double right = left + grid.size;
    const double thumbBottom = y + grid.size + kThumbnailTop;
    return {{left, y + kThumbnailTop, right, thumbBottom}, {left, thumbBottom, right, thumbBottom + kNameHeight}};
}

}  // namespace dtpImageGridGeometry
