#pragma once
// The thumbnail grid's mouse: a click selects the item under it (over empty space: none), a double
// click on a classification opens it; the host's handler takes every event after that (and starts
// drags).

#include "inVORNUIDelegateEH.h"

class inVORNImageSearchWidgetEH : public inVORNUIDelegateEH {
public:
    using inVORNUIDelegateEH::inVORNUIDelegateEH;
    bool LButtonDn(IEvent* e) override;
    bool ButtonDblClk(IEvent* e) override;

private:
    // The event's point in the grid's own coordinates; (0, 0) without the view.
    PMPoint getClickPoint(IEvent* e) const;
};
