#pragma once
// What kind of page item an object is, and the page it stands on.

#include "IPMUnknown.h"
#include "PageItemIDs.h"
#include "UIDRef.h"

class IPageItemUtils : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IPAGETYPEUTILS.value };
    enum PageType : int32_t { kOther = 0, kTextFrame = 1, kGroup = 2, kGraphicFrame = 3, kButton = 4, kMultiState = 5 };
    // A spline item whose first child is a text frame is a text frame; a group is a group; other
    // kinds by the class that makes them.
    virtual PageType GetPageType(const UIDRef& item) const = 0;
    // A button or a state's item that changes its appearance (an appearance item).
    virtual bool IsAppearanceItem(const UIDRef& item) const = 0;
    // The page of the item's spread that holds the centre of its bounds, else the page its bounds
    // overlap most; kInvalidUID on the pasteboard.
    virtual UID GetOwnerPageUID(const UIDRef& item) const = 0;
};
