#pragma once
// The way up from a widget: its parent, and the nearest enclosing widget with an interface.

#include "IPMUnknown.h"
#include "UIIDs.h"

class IWidgetParent : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IWIDGETPARENT.value };
    // The parent widget (the dialog window for a dialog's panel); not counted; null at the top.
    virtual IPMUnknown* GetParent() const = 0;
    // The nearest ancestor (the widget itself not included) with the interface, counted; null when none.
    virtual IPMUnknown* QueryParentFor(PMIID iid) const = 0;
};
