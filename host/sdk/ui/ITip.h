#pragma once
// The tip of a widget: the text the host shows when the mouse rests on it, asked for at the
// mouse's point. A plug-in puts its tip on the widget's boss (derived from AbstractTip).

#include "IPMUnknown.h"
#include "PMRect.h"
#include "PMString.h"
#include "UIIDs.h"

class ITip : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ITIP.value };
    // The text for the mouse at the point (the widget's own coordinates); empty: no tip.
    virtual PMString GetTipText(const PMPoint& mouseLocation) = 0;
};
