#pragma once
// The image search panel's menu: the three settings it toggles (case-sensitive searches ISCS,
// free-text searches ISFT, the attribute list shown ISSD, which also shows or hides the list), and
// saving the front template as a plain document.

#include "CActionComponent.h"

class inVORNImageSearchActionComponent : public CActionComponent {
public:
    using CActionComponent::CActionComponent;
    void DoAction(IActiveContext* ac, ActionID action, const PMPoint& where, IControlView* widget) override;
    void UpdateActionStates(IActiveContext* ac, IActionStateList* list, const PMPoint& where,
                            IControlView* widget) override;
};
