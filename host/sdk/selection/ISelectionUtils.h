#pragma once
// The host's selection utilities (utilities boss): the selection of the active context.

#include "IPMUnknown.h"
#include "SelectionIDs.h"

class ISelectionManager;

class ISelectionUtils : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ISELECTIONUTILS.value };
    // Not counted; always one (empty without a front document).
    virtual ISelectionManager* GetActiveSelection() const = 0;
};
