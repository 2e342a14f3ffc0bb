#pragma once
// The arrangement utilities: items brought in front of their siblings.

#include "PageItemIDs.h"
#include "IPMUnknown.h"
#include "UIDRef.h"

class IArrangeUtils : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IARRANGEUTILS.value };
    // Each item becomes the frontmost child of its parent, in list order, in one command; the
    // global error code says whether it failed.
    virtual ErrorCode BringToFront(const UIDList& items) const = 0;
};
