#pragma once
// Draws the page items of a spread that meet an area into a graphics port, in z-order: each item's
// frame edge (its text and its tables' cells for a text frame, its image for a linked graphic), then its adornments
// unless the draw flags hold IAdornmentShape::kSnapshotDrawFlag.

#include "GraphicsPort.h"
#include "HostTypes.h"

class IDataBase;

namespace PageDrawing {
// The font that drawn text uses.
inline const std::u16string kTextFont = u"DejaVu Sans";
constexpr double kFrameEdgeWidth = 0.5;
void DrawArea(IDataBase* db, UID spread, const PMRect& area, GraphicsPort& port, int32_t drawFlags);
}  // namespace PageDrawing
