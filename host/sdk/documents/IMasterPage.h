#pragma once
// The master spread applied to a page.

#include "HostIDs.h"
#include "IPMUnknown.h"

class IMasterPage : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IMASTERPAGE.value };
    virtual UID GetMasterSpreadUID() const = 0;
    virtual void SetMasterSpreadUID(UID master) = 0;
    // kMasterFollowsSpread (1) for a page of a document spread, whose master can be set directly;
    // kMasterFixed (0) for a page of a master spread, which takes no master of its own.
    enum MasterState : int32_t { kMasterFixed = 0, kMasterFollowsSpread = 1 };
    virtual MasterState GetMasterState() const = 0;
};
