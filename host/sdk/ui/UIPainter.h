#pragma once
// Draws any dialog or panel through the graphics port, as the host would on screen: panels with
// their frames and captions, labels, buttons, boxes with their check marks, edit boxes, highlighted
// and selected entries, tree rows with their indents, icons and expanders, images, and custom views
// through their own Draw. The display list is what tests read; the PNG, replayed by cairo, is for
// a person. Only shown widgets are drawn; the root lies at 0, 0.
//
//   std::vector<DisplayItem> items = UIPainter::DisplayList(panel);
//   UIPainter::WritePNG(panel, "panel.png");

#include "GraphicsPort.h"

#include <string>
#include <vector>

class IControlView;

namespace UIPainter {
// The largest picture written, per side, in points (one pixel each).
constexpr int32_t kMaxSide = 8192;

std::vector<DisplayItem> DisplayList(IControlView* root);
// The picture as PNG bytes; empty when the root is empty or larger than kMaxSide.
std::string PNG(IControlView* root);
// Written whole in place of what the path held; false (logged) when it cannot be written.
bool WritePNG(IControlView* root, const std::string& path);
}  // namespace UIPainter
