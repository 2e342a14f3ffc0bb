#pragma once
// The persistent options of an attribute tree widget, as far as drags need them: whether the tree
// may start drags into the layout (the first of its stored options).

#include "IPMUnknown.h"
#include "inVORNUIID.h"

class IinVORNUIAttribTreeData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IINVORNUIATTRIBTREEDATA.value };
    virtual void setAllowDrag(bool allow) = 0;
    virtual bool getAllowDrag() const = 0;
};
