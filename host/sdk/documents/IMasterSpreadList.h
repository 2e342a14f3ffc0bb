#pragma once
// The master spreads of a document, in order.

#include "HostIDs.h"
#include "IPMUnknown.h"

class IMasterSpreadList : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IMASTERSPREADLIST.value };
    virtual int32_t GetMasterSpreadCount() const = 0;
    virtual UID GetNthMasterSpreadUID(int32_t index) const = 0;
    // index -1 appends.
    virtual void InsertMasterSpread(UID spread, int32_t index) = 0;
};
