#pragma once
// The persistent options of an attribute tree widget: whether attribute nodes open to their own
// attributes (the same stored flag also lets the tree start drags into the layout), whether its
// rows show check boxes, and whether it shows every attribute group whatever the front document's
// kind. A setter marks the data dirty only when the value changes.

#include "IPMUnknown.h"
#include "inVORNUIAttribTreeID.h"

class IinVORNUIAttribTreeData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IINVORNUIATTRIBTREEDATA.value };
    virtual void setExpandAttributes(bool expand) = 0;
    virtual bool getExpandAttributes() const = 0;
    virtual void setShowCheckBoxes(bool show) = 0;
    virtual bool getShowCheckBoxes() const = 0;
    virtual void setAllGroups(bool all) = 0;
    virtual bool getAllGroups() const = 0;

    // The drag reading of the first flag.
    void setAllowDrag(bool allow) { setExpandAttributes(allow); }
    bool getAllowDrag() const { return getExpandAttributes(); }
};
