#pragma once
// Whether an object (a story) is locked against editing.

#include "IPMUnknown.h"
#include "TextIDs.h"

class IItemLockData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IITEMLOCKDATA.value };
    virtual bool GetInsertLock() const = 0;
    virtual void SetInsertLock(bool locked) = 0;
};
