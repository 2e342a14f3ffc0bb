#pragma once
// The controller of the task filter dialog (view 4710): lists every known workflow stage with a
// check box (ticked: its tasks are shown); OK regroups the task tree with the new filter, without
// asking the server, and stores the hidden stages in the setting "TKF"; Cancel changes nothing.

#include "CDialogController.h"

class inVORNUITaskFilterDialogController : public CDialogController {
public:
    explicit inVORNUITaskFilterDialogController(Boss* boss) : CDialogController(boss) {}
    void InitializeDialogFields(IActiveContext* context) override;
    void ApplyDialogFields(IActiveContext* context, const WidgetID& widgetID) override;
    void UserCancelled() override;
};
