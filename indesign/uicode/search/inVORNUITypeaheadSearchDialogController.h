#pragma once
// The controller of the type-ahead search dialog (view 251): opens with the kinds of the search's
// side, no text, no hits and no paths; OK stores the chosen hit and path in the search state.

#include "CDialogController.h"

class inVORNUITypeaheadSearchDialogController : public CDialogController {
public:
    explicit inVORNUITypeaheadSearchDialogController(Boss* boss) : CDialogController(boss) {}
    void InitializeDialogFields(IActiveContext* context) override;
    void ApplyDialogFields(IActiveContext* context, const WidgetID& widgetID) override;
};
