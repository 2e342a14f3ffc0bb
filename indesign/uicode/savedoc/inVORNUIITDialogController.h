#pragma once
// The controller of the invalid transformations dialog (view 4900): lists the template's references
// whose transformation the server no longer accepts, none ticked; OK has the logic plug-in remove
// the transformation from the references of the ticked pairs, in one call; Cancel removes nothing.
//
// @code
//   inVORNUIITDialogController::loadInvalidTransformations(invalid);  // from getInvalidTransformations
//   inVORNUIUtils::showDialog(kinVORNUIITDialogView, true);
// @endcode

#include "CDialogController.h"
#include "dtpAttribID.h"
#include "inVORNUISaveDocID.h"

#include <set>

class inVORNUIITDialogController : public CDialogController {
public:
    explicit inVORNUIITDialogController(Boss* boss) : CDialogController(boss) {}
    void InitializeDialogFields(IActiveContext* context) override;
    void ApplyDialogFields(IActiveContext* context, const WidgetID& widgetID) override;

    // The pairs the next dialog lists, in the set's order.
    static void loadInvalidTransformations(const std::set<dtpAttribID>& invalid);
};
