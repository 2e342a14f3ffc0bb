#pragma once
// A dialog or panel as one self-contained HTML file a person can open: every shown widget a box at
// its frame (1 pt = 1 px), drawn from its state; images as PNG data; no scripts, no references.
// The same state gives the same bytes.

#include <string>

class IControlView;

namespace UISnapshot {
std::string HTML(IControlView* root);
// Written whole as FileReplacement::Write writes; false (logged with the reason) when it cannot be.
bool WriteHTML(IControlView* root, const std::string& path);
}  // namespace UISnapshot
