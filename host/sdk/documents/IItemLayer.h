#pragma once
// The document layer of a page item.

#include "HostIDs.h"
#include "IPMUnknown.h"

class IItemLayer : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IITEMLAYER.value };
    virtual UID GetLayerUID() const = 0;
    virtual void SetLayerUID(UID layer) = 0;
};
