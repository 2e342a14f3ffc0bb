#pragma once
// Sends the user's mouse events to a widget's event handler, at a point given in the widget's own
// coordinates; and the conversion between a window's coordinates and a widget's.
//
//   EventDispatch::Click(widget, EventDispatch::kRight, {10, 5});   // RButtonDn, then RButtonUp

#include "PMRect.h"

#include <cstdint>

class IControlView;

namespace EventDispatch {
enum Click { kLeft, kRight, kDouble };
// The window point in the widget's coordinates (its frame's top-left is its origin), and back.
PMPoint WindowToView(const IControlView* widget, const PMPoint& window);
PMPoint ViewToWindow(const IControlView* widget, const PMPoint& view);
// Sends the click's events in order (a double click: down, up, then the double click); answers
// whether a handler took one. A widget without a handler takes none. The modifiers (VirtualKey.h)
// are held during the click.
bool Send(IControlView* widget, Click click, const PMPoint& where, int16_t modifiers = 0);
}  // namespace EventDispatch
