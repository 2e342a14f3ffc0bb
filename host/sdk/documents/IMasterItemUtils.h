#pragma once
// The master items that show on a document page.

#include "HostIDs.h"
#include "IPMUnknown.h"
#include "UIDRef.h"

class IMasterItemUtils : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IMASTERITEMUTILS.value };
    // The top-level items of the page's master spread that intersect the master page applying to
    // it, back to front; an empty list (of the page's database) for a page without master.
    virtual UIDList GetMasterItemsOnPage(const UIDRef& page) const = 0;
};
