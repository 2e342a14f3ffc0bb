#pragma once
// The controller of the variant dialog (view 4800): the tree of the planned page's variants, in
// which the user ticks variants under the rules of the variant model's mode. Opened, it builds the
// tree from the plan's variants (those mounted in the document marked when the model's mark-mounted
// flag is set) unless the mode is the drop's choice (4), whose caller built it; OK is disabled until
// a variant is ticked. After OK the model holds the ticks; Cancel empties it.
//
// @code
//   // Copy variant content of the selected planned page:
//   const std::vector<dtpVariantInfo> chosen = inVORNUIVariantDialogController::showVariantDialog(
//       plannedPage, dtpVariantHierarchyModel::kCopyContent, true, "0xa7b00kinVORNCopyVariantContentTitleKey");
//   if (!chosen.empty()) docCmd->processVariantContent(plannedPage, chosen, 0);
// @endcode

#include "CDialogController.h"
#include "dtpObjectDetail.h"
#include "dtpVariantInfo.h"

#include <vector>

class inVORNUIVariantDialogController : public CDialogController {
public:
    explicit inVORNUIVariantDialogController(Boss* boss) : CDialogController(boss) {}
    void InitializeDialogFields(IActiveContext* context) override;
    void UserCancelled() override;

    // Sets the model's mode and mark-mounted flag and lets the user tick variants of the planned
    // page (modes 0, 1 and 3 of dtpVariantHierarchyModel::Mode); titled by the key when one is
    // given. The ticked variants in the tree's order after OK; none after Cancel.
    static std::vector<dtpVariantInfo> showVariantDialog(const dtpObjectDetail& plannedPage, int32_t mode,
                                                         bool markMounted, const char* titleKey);
    // The drop's choice (mode 4): the variants offered at the drop point, of which the user may tick
    // those mounted in the document (matched by version ID). The ticked ones after OK; none after
    // Cancel.
    static std::vector<dtpVariantInfo> chooseMountVariants(const std::vector<dtpVariantInfo>& offered,
                                                           const std::vector<dtpVariantInfo>& mounted);
};
