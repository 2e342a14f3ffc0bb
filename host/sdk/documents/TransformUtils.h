#pragma once
// Coordinates of pages and page items. Each geometry has inner coordinates and a translation to
// its parent's (a page's or top-level item's parent is its spread); spreads lie on one pasteboard,
// stacked top to bottom in spread-list order with a gap between them, master spreads above the
// first spread.

#include "PMRect.h"
#include "UIDRef.h"

class IGeometry;

// Vertical space between two spreads on the pasteboard, in points.
constexpr double kSpreadGap = 36;

// The translation from the spread's coordinates to the pasteboard.
PMPoint SpreadPasteboardOffset(IDataBase* db, UID spread);
// The translation from the geometry's inner coordinates to the pasteboard.
PMPoint InnerToPasteboardOffset(const IGeometry* geometry);

void TransformInnerRectToPasteboard(const IGeometry* geometry, PMRect* rect);
void TransformInnerPointToPasteboard(const IGeometry* geometry, PMPoint* point);
void TransformPasteboardRectToInner(const IGeometry* geometry, PMRect* rect);
void TransformPasteboardPointToInner(const IGeometry* geometry, PMPoint* point);
// Into the coordinates of the geometry's parent (a spread, or the group or frame that holds it).
void TransformInnerRectToParent(const IGeometry* geometry, PMRect* rect);
void TransformPasteboardRectToParent(const IGeometry* geometry, PMRect* rect);

// The bounds of a page or item in pasteboard coordinates.
PMRect PasteboardBounds(const IGeometry* geometry);
// The bounds of a page or item in its spread's coordinates.
PMRect SpreadBounds(IDataBase* db, UID uid);
