#pragma once
// The application's action manager: performs actions by number and asks their components for
// their states, and takes actions that components register while the host runs. The same boss
// carries the shortcut manager and the menu manager.

#include "IActionStateList.h"
#include "IPMUnknown.h"
#include "PMRect.h"

class IActionComponent;
class IActiveContext;
class IControlView;

class IActionManager : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IACTIONMANAGER.value };
    virtual bool IsValidAction(ActionID action) const = 0;
    // The action's name key; empty for an unknown action.
    virtual PMString GetActionName(ActionID action) const = 0;
    // Runs the action through its component; an unknown action does nothing.
    virtual void PerformAction(IActiveContext* ac, ActionID action, const PMPoint& where = {},
                               IControlView* widget = nullptr) = 0;
    // Sets each entry's state from the action's enabling, then lets the components of custom
    // enabled actions change states and texts.
    virtual void UpdateActionStates(IActiveContext* ac, IActionStateList* list, const PMPoint& where = {},
                                    IControlView* widget = nullptr) = 0;
    // Registers an action of the component (enabled, its component asked for its state) under the
    // name key in the shortcut area; false when the number is known already or there is no component.
    virtual bool AddAction(IActionComponent* component, ActionID action, const PMString& name, const PMString& area) = 0;
};
