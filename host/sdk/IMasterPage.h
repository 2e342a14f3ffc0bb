#pragma once
// The master spread applied to a page.

#include "HostIDs.h"
#include "IPMUnknown.h"

class IMasterPage : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IMASTERPAGE.value };
    virtual UID GetMasterSpreadUID() const = 0;
    virtual void SetMasterSpreadUID(UID master) = 0;
};
