#pragma once
// The controller of the write-results dialog (view 4310): shows the update model's results of the
// last write back, grouped by result code; OK and Cancel just close it.

#include "CDialogController.h"

class inVORNUIMWRDialogController : public CDialogController {
public:
    using CDialogController::CDialogController;
    void InitializeDialogFields(IActiveContext* context) override;
};
