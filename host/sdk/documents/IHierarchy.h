#pragma once
// Parent and children of a spread, group or page item; children in z-order, back first.

#include "HostIDs.h"
#include "IPMUnknown.h"

class IHierarchy : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IHIERARCHY.value };
    virtual UID GetParentUID() const = 0;
    virtual void SetParentUID(UID parent) = 0;
    virtual int32_t GetChildCount() const = 0;
    virtual UID GetChildUID(int32_t index) const = 0;
    // index -1 appends.
    virtual void AddChild(UID child, int32_t index = -1) = 0;
    virtual void RemoveChild(UID child) = 0;
};
