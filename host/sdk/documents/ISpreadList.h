#pragma once
// The spreads of a document, in order.

#include "HostIDs.h"
#include "IPMUnknown.h"

class ISpreadList : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ISPREADLIST.value };
    virtual int32_t GetSpreadCount() const = 0;
    virtual UID GetNthSpreadUID(int32_t index) const = 0;
    // index -1 appends.
    virtual void InsertSpread(UID spread, int32_t index) = 0;
    virtual void RemoveSpread(UID spread) = 0;
};
