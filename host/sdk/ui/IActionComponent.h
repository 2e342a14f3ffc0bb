#pragma once
// Performs a library's actions and tells the host their states; the host keeps one per class.

#include "IActionStateList.h"
#include "IPMUnknown.h"
#include "PMRect.h"

class IActiveContext;
class IControlView;

class IActionComponent : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IACTIONCOMPONENT.value };
    // where: the mouse position of a pop-up menu (none: {0, 0}); widget: the widget whose menu
    // invoked the action, or null.
    virtual void DoAction(IActiveContext* ac, ActionID action, const PMPoint& where, IControlView* widget) = 0;
    virtual void UpdateActionStates(IActiveContext* ac, IActionStateList* list, const PMPoint& where,
                                    IControlView* widget) = 0;
};
