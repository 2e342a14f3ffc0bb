#pragma once
// The place record ("VORNPLACE") of a page or placed item, and on the set-place-data command.

#include "IPMUnknown.h"
#include "inVORNLogicID.h"

class dtpVORNPlaceDataHolder;

class IinVORNLogicPlaceDataHolder : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IINVORNLOGICPLACEDATAHOLDER.value };
    // The held record; it stays the interface's.
    virtual const dtpVORNPlaceDataHolder* get() const = 0;
    // Stores a copy; a record equal to the held one changes nothing.
    virtual void set(const dtpVORNPlaceDataHolder& record) = 0;
};
