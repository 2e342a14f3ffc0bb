#pragma once
// What the plug-in's custom views share when they draw: the session's interface colours, filling a
// view, drawing pixels centred on it, the red cross-out mark of a view with nothing to show, the
// fallback picture, and the import-preview provider that renders a picture.

#include "GraphicsPort.h"
#include "IImportPreview.h"
#include "IInterfaceColors.h"
#include "InterfacePtr.h"
#include "dtpRect.h"

#include <cstdint>

class IGraphicsPort;

namespace inVORNViewDrawing {
// The interface colour of the index; black (and an assertion naming iInterfaceColors) without them.
RealAGMColor interfaceColour(int32_t index);
void fill(IGraphicsPort* port, const PMRect& frame, const RealAGMColor& colour);
// The record's pixels centred on the frame.
void drawCentred(IGraphicsPort* port, const PMRect& frame, const AGMImageRecord& record);
// The frame filled with the background, then a red line from its bottom left to its top right.
void crossOut(IGraphicsPort* port, const PMRect& frame, const RealAGMColor& background);
// The icon "noimage.gif" composed on the background, centred in the frame; without that icon the
// cross-out line. Whether the icon was drawn.
bool drawNoImage(IGraphicsPort* port, const PMRect& frame, const RealAGMColor& background);
// Between the host's rectangles and the models'.
inline dtpRect toRect(const PMRect& r) { return {r.left, r.top, r.right, r.bottom}; }
inline PMRect toPMRect(const dtpRect& r) { return {r.left, r.top, r.right, r.bottom}; }
// A 24-bit record of the size over the pixels (rows of width x 3 bytes).
AGMImageRecord imageRecord(uint32_t width, uint32_t height, uint8_t* pixels);
// The previewer of the first import-preview provider (in registry order) that takes the whole
// stream, the stream set back to its start; null when none does (an assertion naming
// serviceRegistry without the session's registry).
InterfacePtr<IImportPreview> previewerFor(IPMStream* stream);
}  // namespace inVORNViewDrawing
