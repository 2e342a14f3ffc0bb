#pragma once
// The menu of a panel: the path of the pop-up menu its widgets open with a right click.

#include "ActionIDs.h"
#include "IPMUnknown.h"
#include "PMString.h"

class IPanelMenuData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IPANELMENUDATA.value };
    // Empty when the panel has no menu.
    virtual PMString GetMenuPath() const = 0;
    virtual void SetMenuPath(const PMString& path) = 0;
};
