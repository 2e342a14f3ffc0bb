#pragma once
// What the variant dialogs (4800, 4802) and their tree share: the planned page whose variants they
// show, a variant's name as the rows and the source drop-down show it, the front dialog's kind and
// its OK button, and opening a dialog for its chosen variants.
//
// @code
//   dtpVariantHierarchyModel::getInstance().setMode(true, dtpVariantHierarchyModel::kCopyContent);
//   const std::vector<dtpVariantInfo> chosen = inVORNUIVariantDialogSupport::run(
//       kinVORNUIVariantDialogView, "0xa7b00kinVORNCopyVariantContentTitleKey", &plannedPage);
//   if (chosen.empty()) return;   // cancelled, or nothing ticked
// @endcode

#include "dtpObjectDetail.h"
#include "dtpVariantInfo.h"
#include "inVORNUIVariantsID.h"

#include <cstdint>
#include <string>
#include <vector>

class IActiveContext;
class IinVORNLogicDocCmd;

class inVORNUIVariantDialogSupport {
public:
    // The title keys of the source/target dialog; any other title (or none) is the variant dialog's.
    static constexpr const char* kSiblingTitleKey = "0xa7b00kinVORNUISiblingVariantDialogTitleKey";
    static constexpr const char* kRemoveSiblingTitleKey = "0xa7b00kinVORNRemoveCommonSiblingVariantContentTitleKey";

    // Opens the dialog modally with the title (none: the resource's own) for the planned page (none:
    // the one selected in the publication view) and returns the variants ticked when the user
    // pressed OK; none after Cancel, which empties the variant tree.
    static std::vector<dtpVariantInfo> run(int32_t resource, const char* titleKey, const dtpObjectDetail* plannedPage);
    // The planned page of the dialog that run opened, else the publication view's selected one.
    static dtpObjectDetail plannedPage();
    // The logic's façade of the dialog's document: its context's, the front one when the host gave
    // the dialog no context; counted, null without one.
    static IinVORNLogicDocCmd* queryDocCommand(IActiveContext* context);
    // The plan's variants mounted in the document of that façade: those it does not list as unmounted.
    static std::vector<dtpVariantInfo> mountedVariants(IinVORNLogicDocCmd& docCmd, const dtpObjectDetail& plannedPage);

    // The name with the translated default text and the context's name as the session gives it.
    static std::u16string displayName(const dtpVariantInfo& variant);

    // Whether the front dialog carries one of the source/target dialog's titles.
    static bool isSourceTargetDialog();
    // Enables or disables the OK button of the front dialog (asserted when it cannot be found).
    static void enableOK(bool enable);
};
