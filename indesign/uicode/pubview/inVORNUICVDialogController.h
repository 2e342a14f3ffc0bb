#pragma once
// The controller of the dialog that chooses from the publication tree (views 4320 and 4321): the
// versions and context a place request is placed with, the session's current version and context,
// a publication, or the planned page of a page plan state. What it chooses for, and where the
// choice goes, is the publication tree's dialog request that an entry point sets for the time the
// dialog is open.
//
// @code
//   dtpPagePlanState& state = ...;
//   if (inVORNUICVDialogController::showChoosePlanDialog(state.object, state)) ...  // a new plan chosen
// @endcode

#include "CDialogController.h"
#include "dtpIntPath.h"
#include "dtpVORNObjectRef.h"

#include <vector>

class dtpObjectDetail;
class dtpPagePlanState;
class dtpPlaceData;

class inVORNUICVDialogController : public CDialogController {
public:
    explicit inVORNUICVDialogController(Boss* boss) : CDialogController(boss) {}
    void InitializeDialogFields(IActiveContext* context) override;
    // Accepts a selected node of the kind the choice asks for; refuses with the tree otherwise.
    WidgetID ValidateDialogFields(IActiveContext* context) override;
    void ApplyDialogFields(IActiveContext* context, const WidgetID& widgetID) override;
    void UserCancelled() override;

    // The versions of the place request (dialog 4321); whether they were chosen and applied.
    static bool showContextVersionDialog(dtpPlaceData& placeData, const std::vector<dtpIntPath>& presetPaths);
    // The planned page of the state, starting at the object's node; whether its plan changed.
    static bool showChoosePlanDialog(const dtpVORNObjectRef& object, dtpPagePlanState& state);
    // A publication into the detail, starting at the detail's object when one is given.
    static void showChoosePublicationDialog(dtpObjectDetail* detail);
    // The session's current version and context, starting at the current version.
    static void showChangeDialog();
    // Whether the last dialog's choice was confirmed and applied.
    static bool lastResult();
};
