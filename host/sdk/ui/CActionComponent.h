#pragma once
// The base of action components: performs nothing and leaves every state as the host gives it.

#include "CPMUnknown.h"
#include "IActionComponent.h"

class CActionComponent : public CPMUnknown<IActionComponent> {
public:
    explicit CActionComponent(Boss* boss) : CPMUnknown<IActionComponent>(boss) {}
    void DoAction(IActiveContext*, ActionID, const PMPoint&, IControlView*) override {}
    void UpdateActionStates(IActiveContext*, IActionStateList*, const PMPoint&, IControlView*) override {}
};
