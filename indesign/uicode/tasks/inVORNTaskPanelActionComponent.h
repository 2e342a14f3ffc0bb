#pragma once
// The task panel's menu: accept, return and complete the selected task, show its details, refresh
// the list, show the task's object in the object tree or the publication view, open the document of
// its actual page, edit the stage filter (dialog 4710) and show only the tasks of the session's
// version ("STFCP"). The task actions are enabled by what the selected task allows.

#include "CActionComponent.h"

class inVORNTaskPanelActionComponent : public CActionComponent {
public:
    using CActionComponent::CActionComponent;
    void DoAction(IActiveContext* ac, ActionID action, const PMPoint& where, IControlView* widget) override;
    void UpdateActionStates(IActiveContext* ac, IActionStateList* list, const PMPoint& where,
                            IControlView* widget) override;
};
