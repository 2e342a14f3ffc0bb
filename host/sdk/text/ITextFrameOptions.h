#pragma once
// The insets of a text frame: the distance of its text from each edge.

#include "IPMUnknown.h"
#include "PMRect.h"
#include "TextIDs.h"

class ITextFrameOptions : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ITEXTFRAMEOPTIONS.value };
    // left, top, right and bottom insets in points.
    virtual PMRect GetInsets() const = 0;
    virtual void SetInsets(const PMRect& insets) = 0;
};
