#pragma once
// The geometry of the image search grid, as pure functions: square thumbnails of size s with a name
// line under each, as many columns as fit the width, rows s + 22 apart, and the scroll range that
// shows every row.
//
// @code
//   const dtpImageGridGeometry::Grid grid = dtpImageGridGeometry::layout(scale, width, height);
//   if (grid.columns < 1) return;  // nothing fits
//   const dtpImageGridGeometry::Cell cell = dtpImageGridGeometry::cell(grid, column, row);
// @endcode

#include "dtpRect.h"

#include <cstddef>
#include <cstdint>

namespace dtpImageGridGeometry {

// The thumbnail size is clamped to 1 ... kMaxThumbnailSize before anything is divided by it.
inline constexpr int32_t kMinThumbnailSize = 1;
inline constexpr int32_t kMaxThumbnailSize = 1000;
// Room beside a thumbnail in its column, and below it in its row (its name and the gaps).
inline constexpr double kColumnGap = 10.0;
inline constexpr double kRowGap = 22.0;
// The thumbnail's distance from its row's top, and the height of its name line.
inline constexpr double kThumbnailTop = 5.0;
inline constexpr double kNameHeight = 12.0;

struct Grid {
    int32_t size = kMinThumbnailSize;  // s, whole units
    int32_t columns = 0;
    int32_t visibleRows = 0;
    double cellWidth = 0.0;
    double rowPitch = 0.0;
};

// The grid of a view of the width and height for the size field's value (truncated, clamped).
Grid layout(double scale, double width, double height);
// The rows n items need in the grid's columns (0 without columns).
uint64_t rowsNeeded(size_t items, const Grid& grid);

struct Cell {
    dtpRect thumbnail;
    dtpRect name;
};
// The thumbnail and name rectangles of the cell in the column and row (rows from the first shown).
Cell cell(const Grid& grid, int32_t column, int32_t row);

}  // namespace dtpImageGridGeometry
