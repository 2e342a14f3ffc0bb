#pragma once
// The bounds of a page or page item in the pasteboard coordinates of its spread.

#include "HostIDs.h"
#include "IPMUnknown.h"
#include "PMRect.h"

class IGeometry : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IGEOMETRY.value };
    virtual PMRect GetBounds() const = 0;
    virtual void SetBounds(const PMRect& bounds) = 0;
};
