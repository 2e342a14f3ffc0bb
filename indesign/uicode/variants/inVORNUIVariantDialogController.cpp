// The variant dialog's controller and its openers.
#include "inVORNUIVariantDialogController.h"

#include "IinVORNLogicDocCmd.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "dtpVariantHierarchyModel.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNTextWidget.h"
#include "inVORNUIVariantsID.h"
#include "inVORNUIUtils.h"
#include "inVORNUIVariantDialogSupport.h"
#include "inVORNWidget.h"

#include <algorithm>

// Runs a dialog in which the user ticks variants, with the shared dtpVariantHierarchyModel
// carrying everything between opener, controller and tree. An opener first sets the model's mode,
// then inVORNUIVariantDialogSupport::run shows the dialog. While it opens, InitializeDialogFields
// reads that mode back to pick the title and to decide whether it builds the tree itself. The
// ticks stay in the model, from which run collects them after OK, while Cancel clears it.
void inVORNUIVariantDialogController::InitializeDialogFields(IActiveContext* context) {
    dtpVariantHierarchyModel& model = dtpVariantHierarchyModel::getInstance();
    const bool dropChoice = model.getMode() == dtpVariantHierarchyModel::kChooseMountVariant;
    DialogControllerIPanelControlDataAdaptor dialog(this);
    inVORNTextWidget title(kinVORNVariantTitleWidgetID);
    title.activate(dialog);
    title.setText(PMString(dropChoice ? "0xa7b00kinVORNUIVariantDDTitleKey" : "0xa7b00kinVORNUIVariantTitleKey"), false);
    if (!dropChoice) {
        const dtpObjectDetail plannedPage = inVORNUIVariantDialogSupport::plannedPage();
        if (model.getMarkMounted()) {
            InterfacePtr<IinVORNLogicDocCmd> logicDocCmd(inVORNUIVariantDialogSupport::queryDocCommand(context));
            if (DTP_ASSERT(logicDocCmd)) {
                const std::vector<dtpVariantInfo> mounted =
                    inVORNUIVariantDialogSupport::mountedVariants(*logicDocCmd, plannedPage);
                // The mounted list only marks nodes; the tree itself still comes from the whole
                // plan. The other branch passes null, so no mounted list reaches the model.
                model.buildTree(plannedPage.pagePlan.planVariants, &mounted);
            }
        } else {
            model.buildTree(plannedPage.pagePlan.planVariants, nullptr);
        }
    }
    inVORNWidget okButton(kOKButtonWidgetID);
    okButton.activate(dialog);
    okButton.disable();
}

void inVORNUIVariantDialogController::UserCancelled() { dtpVariantHierarchyModel::getInstance().clear(); }

std::vector<dtpVariantInfo> inVORNUIVariantDialogController::showVariantDialog(const dtpObjectDetail& plannedPage,
                                                                               int32_t mode, bool markMounted,
                                                                               const char* titleKey) {
    // Must come before run, because InitializeDialogFields reads the mode and the flag while the
    // dialog opens.
    dtpVariantHierarchyModel::getInstance().setMode(markMounted, mode);
    return inVORNUIVariantDialogSupport::run(kinVORNUIVariantDialogView, titleKey, &plannedPage);
}

std::vector<dtpVariantInfo> inVORNUIVariantDialogController::chooseMountVariants(
    const std::vector<dtpVariantInfo>& offered, const std::vector<dtpVariantInfo>& mounted) {
    dtpVariantHierarchyModel& model = dtpVariantHierarchyModel::getInstance();
    model.setMode(false, dtpVariantHierarchyModel::kChooseMountVariant);
    // The offered records carry the layers they are mounted on in the document, which the plan's
    // records of the mounted variants do not: a variant counts as mounted by its version ID.
    std::vector<dtpVariantInfo> offeredMounted;
    // Keeps the offered order and drops mounted variants that are not offered: offered 11, 12, 13
    // with mounted 12, 14 leaves only 12.
    for (const dtpVariantInfo& variant : offered)
        if (std::any_of(mounted.begin(), mounted.end(), [&](const dtpVariantInfo& m) {
                return m.versionObjectID == variant.versionObjectID;
            }))
            offeredMounted.push_back(variant);
    // Built before the dialog opens, since InitializeDialogFields leaves the tree alone in this
    // mode and would otherwise show whatever the model held.
    model.buildTree(offered, &offeredMounted);
    return inVORNUIVariantDialogSupport::run(kinVORNUIVariantDialogView, "0xa7b00kinVORNUIVariantDDDialogTitleKey",
                                             nullptr);
}

CREATE_PMINTERFACE(inVORNUIVariantDialogController, kinVORNUIVariantDialogControllerImpl);
