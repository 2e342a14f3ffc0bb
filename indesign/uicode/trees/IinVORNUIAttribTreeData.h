#pragma once
// The persistent options of an attribute tree widget: whether the tree may start drags into the
// layout (the first, which also opens the attribute nodes), whether its rows show check boxes, and
// whether it shows every attribute group whatever the front document's kind.

#include "IPMUnknown.h"
#include "inVORNUIID.h"

class IinVORNUIAttribTreeData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IINVORNUIATTRIBTREEDATA.value };
    virtual void setAllowDrag(bool allow) = 0;
    virtual bool getAllowDrag() const = 0;
    virtual void setShowCheckBoxes(bool show) = 0;
    virtual bool getShowCheckBoxes() const = 0;
    virtual void setAllGroups(bool all) = 0;
    virtual bool getAllGroups() const = 0;
};
