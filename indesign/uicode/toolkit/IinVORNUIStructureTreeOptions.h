#pragma once
// The four options of an object-tree widget: whether its rows can be dragged, whether attaching its
// observer leaves the panel's tree as it is, a spare flag, and whether the tree shows the children
// the settings ask for (else objects only).

#include "IPMUnknown.h"
#include "inVORNUIID.h"

class IinVORNUIStructureTreeOptions : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IINVORNUISTRUCTURETREEOPTIONS.value };
    virtual void setAllowDrag(bool allow) = 0;
    virtual bool getAllowDrag() const = 0;
    virtual void setNoRefreshOnAttach(bool noRefresh) = 0;
    virtual bool getNoRefreshOnAttach() const = 0;
    virtual void setSpareFlag(bool spare) = 0;
    virtual bool getSpareFlag() const = 0;
    virtual void setShowDetails(bool show) = 0;
    virtual bool getShowDetails() const = 0;
};
