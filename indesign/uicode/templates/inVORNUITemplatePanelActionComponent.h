#pragma once
// The template panel's menu: inserting a condition or a repeat tag over the selected text (through
// the text tag options dialog), showing the adornments of placed content in every open document,
// and the front document's template type.

#include "CActionComponent.h"

#include <cstdint>

class inVORNUITemplatePanelActionComponent : public CActionComponent {
public:
    using CActionComponent::CActionComponent;
    void DoAction(IActiveContext* ac, ActionID action, const PMPoint& where, IControlView* widget) override;
    void UpdateActionStates(IActiveContext* ac, IActionStateList* list, const PMPoint& where,
                            IControlView* widget) override;

    // Makes the front document a template of the type; a type already set is changed only when the
    // user confirms. The template type's observers are told of a change.
    static void setTemplateType(int32_t type);
    // Inverts the setting that shows placed content's adornments and applies it to every open
    // document.
    static void toggleShowAdornments();
};
