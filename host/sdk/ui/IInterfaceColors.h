#pragma once
// The host's interface colours by index, on the session: the colours widgets and custom views draw
// their backgrounds, highlights and marks with.

#include "IPMUnknown.h"
#include "UIDrawingIDs.h"

struct RealAGMColor {
    double red = 0, green = 0, blue = 0;  // 0 to 1
    bool operator==(const RealAGMColor&) const = default;
};

class IInterfaceColors : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IINTERFACECOLORS.value };
    // An index the host has no colour for gives black.
    virtual void GetRealRGBForColor(int32_t index, RealAGMColor& color) const = 0;
};
