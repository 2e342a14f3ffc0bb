#pragma once
// The controller of the version mapping dialog (view 4500): a row per version of the picked-up
// pages with a drop-down of the plan's versions. OK is refused with an alert until every row maps to
// a version and no two rows to the same; OK confirms the mapping, Cancel leaves it unconfirmed.
//
// @code
//   const std::optional<dtpVersionMap> mapping =
//       inVORNUIVersionMappingDialogController::mapVersions(pickupVersions, planVersions);
//   if (!mapping) return;                               // cancelled, or nothing to map
//   for (const auto& [pickupVersion, planVersion] : *mapping) ...
// @endcode

#include "CDialogController.h"
#include "dtpVersionMappingModel.h"

#include <optional>

class inVORNUIVersionMappingDialogController : public CDialogController {
public:
    explicit inVORNUIVersionMappingDialogController(Boss* boss) : CDialogController(boss) {}
    void InitializeDialogFields(IActiveContext* context) override;
    WidgetID ValidateDialogFields(IActiveContext* context) override;
    void ApplyDialogFields(IActiveContext* context, const WidgetID& widgetID) override;
    void UserCancelled() override;

    // Starts the mapping of the sources onto the targets and, unless it is complete already (one
    // source, one target), lets the user complete it in the dialog. The confirmed mapping, source
    // to target in the sources' order; none when the user cancelled or there was nothing to map.
    static std::optional<dtpVersionMap> mapVersions(const dtpVersionIDs& sources, const dtpVersionIDs& targets);
};
