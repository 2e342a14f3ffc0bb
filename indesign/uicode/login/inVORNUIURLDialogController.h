#pragma once
// The controller of the task link dialog (view 4724): shows the process-wide task link as text and,
// on OK, replaces the link by what the edited text names (an empty link for a text that is none).

#include "CDialogController.h"

class inVORNUIURLDialogController : public CDialogController {
public:
    explicit inVORNUIURLDialogController(Boss* boss) : CDialogController(boss) {}
    void InitializeDialogFields(IActiveContext* context) override;
    void ApplyDialogFields(IActiveContext* context, const WidgetID& widgetID) override;
};
