#pragma once
// The bounds of a page or page item in its inner coordinates, and the translation from them to its
// parent's (for a page or a top-level item: its spread's). TransformUtils.h goes on to the pasteboard.

#include "HostIDs.h"
#include "IPMUnknown.h"
#include "PMRect.h"

class IGeometry : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IGEOMETRY.value };
    virtual PMRect GetBounds() const = 0;
    virtual void SetBounds(const PMRect& bounds) = 0;
    virtual PMPoint GetInnerToParent() const = 0;
    virtual void SetInnerToParent(const PMPoint& offset) = 0;
};
