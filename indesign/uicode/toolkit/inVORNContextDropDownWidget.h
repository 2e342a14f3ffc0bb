#pragma once
// A drop-down of the server's contexts, sorted by name, with the session's current context selected.
//
// @code
//   inVORNContextDropDownWidget contexts(kContextWidgetID, u"(none)");
//   contexts.activate(adaptor);                                   // fills the list
//   dtpContextID chosen = contexts.getSelectedContextID();        // empty for "(none)"
// @endcode

#include "dtpContextID.h"
#include "inVORNServerDropDownWidget.h"

class inVORNContextDropDownWidget : public inVORNServerDropDownWidget {
public:
    using inVORNServerDropDownWidget::inVORNServerDropDownWidget;

    // Names in code-unit order; equal names in the order of their IDs, so the list is repeatable.
    void buildList() override;
    // The first context in the server's order whose name is the selected text; empty when none is.
    dtpContextID getSelectedContextID() const;
    // Selects the name of the first context with that ID; deselects when none has it.
    void selectContext(const dtpContextID& context, bool notify);
};
