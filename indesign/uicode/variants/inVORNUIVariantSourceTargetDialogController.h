#pragma once
// The controller of the source/target variant dialog (view 4802): a drop-down of the planned page's
// variants mounted in the document (the sources) above the variant tree, in which the user ticks
// the sibling variants to copy the source's content to, or to remove the content they share with
// it (modes 5 and 2 of the variant model). The chosen source is the model's current variant and
// decides which variants can be ticked. After OK the model holds the ticks and the source; Cancel
// empties the tree.
//
// @code
//   dtpVariantInfo source;
//   const std::vector<dtpVariantInfo> targets = inVORNUIVariantSourceTargetDialogController::showSourceTargetDialog(
//       plannedPage, dtpVariantHierarchyModel::kCopyToSiblings, inVORNUIVariantDialogSupport::kSiblingTitleKey, source);
//   if (!targets.empty()) docCmd->processCopySiblingVariantContent(plannedPage, source.versionObjectID, targets, 0);
// @endcode

#include "CDialogController.h"
#include "dtpObjectDetail.h"
#include "dtpVariantInfo.h"

#include <vector>

class inVORNUIVariantSourceTargetDialogController : public CDialogController {
public:
    explicit inVORNUIVariantSourceTargetDialogController(Boss* boss) : CDialogController(boss) {}
    void InitializeDialogFields(IActiveContext* context) override;
    void UserCancelled() override;

    // Sets the model's mode (2 or 5) with its mark-mounted flag and lets the user choose a source and
    // tick targets of the planned page in the dialog titled by the key. The ticked targets after OK
    // (the chosen source in source); none after Cancel.
    static std::vector<dtpVariantInfo> showSourceTargetDialog(const dtpObjectDetail& plannedPage, int32_t mode,
                                                              const char* titleKey, dtpVariantInfo& source);
    // The drop-down's sources: the plan's variants, in plan order, that the variant tree holds as
    // mounted.
    static std::vector<dtpVariantInfo> sourceVariants(const dtpObjectDetail& plannedPage);
};
