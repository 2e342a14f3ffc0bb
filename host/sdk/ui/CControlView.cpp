// The host's control view: frame, visibility and enabled state of a widget.
#include "CControlView.h"

#include "PlugInRegistration.h"

// Changes a widget's stored frame, visibility and enabled state and counts the redraws asked for.
// MoveTo and Resize go through SetFrame, which alone decides whether a new frame invalidates; Show
// has no such choice and invalidates even if nothing changed.
void CControlView::SetFrame(const PMRect& frame, bool invalidate) {
    frame_ = frame;
    if (invalidate) Invalidate();
}

void CControlView::MoveTo(const PMPoint& topLeft, bool invalidate) {
    // The offset is the target less the present corner: from left 10 to x 15 shifts by 5, and the
    // size is kept.
    SetFrame(frame_.Moved(topLeft.x - frame_.left, topLeft.y - frame_.top), invalidate);
}

void CControlView::Resize(const PMPoint& dimensions, bool invalidate) {
    SetFrame({frame_.left, frame_.top, frame_.left + dimensions.x, frame_.top + dimensions.y}, invalidate);
}

void CControlView::Show(bool doShow) {
    visible_ = doShow;
    Invalidate();
}

void CControlView::Enable(bool doEnable, bool invalidate) {
    enabled_ = doEnable;
    if (invalidate) Invalidate();
}

CREATE_PMINTERFACE(CControlView, kControlViewImpl);
