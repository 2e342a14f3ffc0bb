#pragma once
// The structure view's state: the utility finds the object carrying it, whose state interface
// holds 1 while the view is shown.

#include "ActionIDs.h"
#include "IPMUnknown.h"

class IStructureViewUtils : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ISTRUCTUREVIEWUTILS.value };
    // Counted; null while no document is open (the view belongs to a document window).
    virtual IPMUnknown* QueryStructureViewState() const = 0;
};

class IStructureViewState : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ISTRUCTUREVIEWSTATE.value };
    enum State : int32_t { kHidden = 0, kShown = 1 };
    virtual int32_t GetState() const = 0;
};
