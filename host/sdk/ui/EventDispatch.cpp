// Mouse events to widgets' handlers and the window-to-view conversion.
#include "EventDispatch.h"

#include "HostUI.h"
#include "IControlView.h"
#include "IEventHandler.h"
#include "InterfacePtr.h"

namespace {

// The widget's frame's top-left in window coordinates: frames are in their parent's.
PMPoint originInWindow(const IControlView* widget) {
    // Adds up the left and top of each frame from the widget to its outermost parent. A widget
    // framed at (10, 5) in a panel framed at (100, 40) gets the origin (110, 45), so the window
    // point (115, 50) is (5, 5) in the widget.
    PMPoint origin;
    HostUI& ui = HostUI::Current();
    for (const IPMUnknown* at = widget; at; at = ui.Parent(at)) {
        InterfacePtr<IControlView> view(at, IID_ICONTROLVIEW);
        // A parent without a control view ends the sum, and the offsets added so far stand.
        if (!view) break;
        origin.x += view->GetFrame().left;
        origin.y += view->GetFrame().top;
    }
    return origin;
}

}  // namespace

namespace EventDispatch {

PMPoint WindowToView(const IControlView* widget, const PMPoint& window) {
    PMPoint origin = originInWindow(widget);
    return {window.x - origin.x, window.y - origin.y};
}

PMPoint ViewToWindow(const IControlView* widget, const PMPoint& view) {
    PMPoint origin = originInWindow(widget);
    return {view.x + origin.x, view.y + origin.y};
}

bool Send(IControlView* widget, Click click, const PMPoint& where, int16_t modifiers) {
    InterfacePtr<IEventHandler> handler(widget, IID_IEVENTHANDLER);
    if (!handler) return false;
    // The events carry window coordinates, so the widget's point is converted once, before a
    // handler can move the widget.
    PMPoint window = ViewToWindow(widget, where);
    auto event = [&](IEvent::EventType type, int32_t clicks = 1) {
        return HostEvent(type, window, clicks, VirtualKey(), modifiers);
    };
    bool handled = false;
    if (click == kRight) {
        HostEvent down = event(IEvent::kRButtonDn), up = event(IEvent::kRButtonUp);
        handled = handler->RButtonDn(&down);
        // The call stands to the left of the "or" so that the release is sent even when the press
        // was taken; the other way round, it would be skipped.
        return handler->RButtonUp(&up) || handled;
    }
    HostEvent down = event(IEvent::kLButtonDn), up = event(IEvent::kLButtonUp);
    handled = handler->LButtonDn(&down);
    handled = handler->LButtonUp(&up) || handled;
    if (click != kDouble) return handled;
    HostEvent twice = event(IEvent::kDoubleClick, 2);
    return handler->ButtonDblClk(&twice) || handled;
}

}  // namespace EventDispatch
