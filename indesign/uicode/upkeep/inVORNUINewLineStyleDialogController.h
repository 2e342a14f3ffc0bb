#pragma once
// The controller of the new line style dialog (view 4300): a name, two colours, a stroke type
// (solid at first) and seven numbers (the last two 100 at first); OK adds the style to the working
// line-style map, refusing a name that is empty or taken, a missing first colour and a number that
// is no number, each with its field.

#include "CDialogController.h"

class inVORNUINewLineStyleDialogController : public CDialogController {
public:
    using CDialogController::CDialogController;
    void InitializeDialogFields(IActiveContext* context) override;
    WidgetID ValidateDialogFields(IActiveContext* context) override;
    void ApplyDialogFields(IActiveContext* context, const WidgetID& widgetID) override;
    void UserCancelled() override;

private:
    // Hands the stroke-type widget back to the host's clean-up as the dialog closes.
    void cleanUp();
};
