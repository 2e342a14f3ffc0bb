#pragma once
// The menu manager (on the action manager): shows a pop-up menu of actions at a point, and adds a
// known action to a menu while the host runs.

#include "ActionIDs.h"
#include "IPMUnknown.h"
#include "PMRect.h"
#include "PMString.h"

class IMenuManager : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IMENUMANAGER.value };
    // Shows the menu of that path at the global position (given twice: where the mouse is and
    // where the menu opens) with the context boss its actions are invoked for; false when no
    // action is in that menu.
    virtual bool HandlePopupMenu(const PMString& menuPath, const PMPoint& where, const PMPoint& menuWhere,
                                 IPMUnknown* context) = 0;
    // Puts the action into the menu of that path at the position (ascending within the menu); false
    // for an unknown action or one already in that menu.
    virtual bool AddMenuItem(ActionID action, const PMString& menuPath, double position) = 0;
};
