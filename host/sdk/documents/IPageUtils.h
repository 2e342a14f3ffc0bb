#pragma once
// Page utilities: the side of a page in its spread, and the page of its master spread it shows.

#include "HostIDs.h"
#include "IPMUnknown.h"
#include "UIDRef.h"

class IPageUtils : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IPAGEUTILS.value };
    enum PageSide : int32_t { kLeftHand = 0, kUnisex = 1, kRightHand = 2 };

    // Pages of a document without facing pages are single (kUnisex); with facing pages, the pages
    // before the spread's binding are left-hand, the others right-hand.
    virtual PageSide GetPageSide(const UIDRef& page) const = 0;
    // The page of the page's master spread that applies to it: the left one for a left-hand page,
    // the last one otherwise; kInvalidUID when the page has no master.
    virtual UID GetMasterPageUID(const UIDRef& page) const = 0;
};
