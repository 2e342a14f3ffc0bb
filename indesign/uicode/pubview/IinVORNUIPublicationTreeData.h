#pragma once
// The display mode of a publication tree view, kept with the tree: 0 the whole structure, 1
// publications as leaves, 2 under a publication only its versions (themselves leaves).

#include "IPMUnknown.h"
#include "inVORNUIPublicationViewID.h"

class IinVORNUIPublicationTreeData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IINVORNUIPUBLICATIONTREEDATA.value };
    // Marks the tree's data changed only when the mode differs.
    virtual void set(int32_t mode) = 0;
    virtual int32_t get() const = 0;
};
