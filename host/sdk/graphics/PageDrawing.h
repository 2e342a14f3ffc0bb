#pragma once
// Draws the page items of a spread that meet an area into a graphics port, in z-order: each item's
// frame edge (its text and its tables' cells for a text frame, its image for a linked graphic), then its adornments
// unless the draw flags hold IAdornmentShape::kSnapshotDrawFlag. Items on hidden layers are left out,
// and with kPrintDrawFlag those on layers that do not print.

#include "GraphicsPort.h"
#include "HostTypes.h"

class IDataBase;

namespace PageDrawing {
constexpr double kFrameEdgeWidth = 0.5;
// Drawing for print (PDF export, print previews).
constexpr int32_t kPrintDrawFlag = 0x4000;
void DrawArea(IDataBase* db, UID spread, const PMRect& area, GraphicsPort& port, int32_t drawFlags);
}  // namespace PageDrawing
