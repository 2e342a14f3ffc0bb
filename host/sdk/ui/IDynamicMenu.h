#pragma once
// A component's menu that changes while the host runs: before the host shows a menu holding one of
// the component's actions marked dynamic, it asks the component's boss to rebuild it. The boss
// keeps the menu's state in its IMenuStoredState.

#include "ActionIDs.h"
#include "IPMUnknown.h"

class IControlView;

class IDynamicMenu : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IDYNAMICMENU.value };
    // dynamicAction: the menu's dynamic action; widget: the widget whose menu shows, or null.
    virtual void RebuildMenu(ActionID dynamicAction, IControlView* widget) = 0;
};

// The state of a dynamic menu as the host keeps it; what the values mean is the menu's business,
// apart from 0, a menu never built.
class IMenuStoredState : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IMENUSTOREDSTATE.value };
    enum : int32_t { kNeverBuilt = 0 };
    virtual int32_t GetState() const = 0;
    virtual void SetState(int32_t state) = 0;
    // 1 while the menu was never built, else 0.
    virtual int32_t NeedsRebuild() const = 0;
};
