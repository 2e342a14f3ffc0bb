#pragma once
// The data record of a placed page item ("VORNPAGEDATA"), and on the set-page-item-data command.

#include "IPMUnknown.h"
#include "inVORNLogicID.h"

class dtpVORNPageItemDataHolder;

class IinVORNPageItemData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IINVORNPAGEITEMDATA.value };
    // The held record's "FH" flag: fit the frame's height to its content.
    virtual bool getFitHeightToContent() const = 0;
    virtual void setFitHeightToContent(bool fit) = 0;
    // The held record; it stays the interface's.
    virtual const dtpVORNPageItemDataHolder* get() const = 0;
    // Stores a copy; a record equal to the held one changes nothing.
    virtual void set(const dtpVORNPageItemDataHolder& record) = 0;
};
