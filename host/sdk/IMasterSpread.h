#pragma once
// The name of a master spread ("A-Master").

#include "HostIDs.h"
#include "IPMUnknown.h"
#include "PMString.h"

class IMasterSpread : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IMASTERSPREAD.value };
    virtual PMString GetName() const = 0;
    virtual void SetName(const PMString& name) = 0;
};
