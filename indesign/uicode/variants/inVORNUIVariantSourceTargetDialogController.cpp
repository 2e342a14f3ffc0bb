// The source/target variant dialog's controller and its opener.
#include "inVORNUIVariantSourceTargetDialogController.h"

#include "IinVORNLogicDocCmd.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "dtpVariantHierarchyModel.h"
#include "inVORNDropDownListWidget.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNUIVariantsID.h"
#include "inVORNUIUtils.h"
#include "inVORNUIVariantDialogSupport.h"
#include "inVORNWidget.h"

// Fills a dialog that pairs a drop-down of source variants with a tree of targets, both resting on
// the shared dtpVariantHierarchyModel. The opener sets the mode and runs the dialog; on opening,
// the tree is built from the plan, the sources are read back out of it and the first becomes the
// current variant. After the dialog closes, the opener returns the ticks and copies the current
// variant out as the source.
void inVORNUIVariantSourceTargetDialogController::InitializeDialogFields(IActiveContext* context) {
    DialogControllerIPanelControlDataAdaptor dialog(this);
    inVORNDropDownListWidget sources(kinVORNVariantSourceWidgetID);
    sources.activate(dialog);
    sources.clear();
    InterfacePtr<IinVORNLogicDocCmd> logicDocCmd(inVORNUIVariantDialogSupport::queryDocCommand(context));
    if (!DTP_ASSERT(logicDocCmd)) return;
    dtpVariantHierarchyModel& model = dtpVariantHierarchyModel::getInstance();
    const dtpObjectDetail plannedPage = inVORNUIVariantDialogSupport::plannedPage();
    const std::vector<dtpVariantInfo> mounted = inVORNUIVariantDialogSupport::mountedVariants(*logicDocCmd, plannedPage);
    // Must precede sourceVariants, which reads the mounted marks from the tree's nodes.
    model.buildTree(plannedPage.pagePlan.planVariants, &mounted);
    const std::vector<dtpVariantInfo> offered = sourceVariants(plannedPage);
    for (const dtpVariantInfo& variant : offered) sources.addString(inVORNUIVariantDialogSupport::displayName(variant));
    if (!offered.empty()) model.setCurrentVariant(offered.front());
    sources.select(0, false);
    inVORNWidget okButton(kOKButtonWidgetID);
    okButton.activate(dialog);
    okButton.disable();
}

void inVORNUIVariantSourceTargetDialogController::UserCancelled() { dtpVariantHierarchyModel::getInstance().clear(); }

std::vector<dtpVariantInfo> inVORNUIVariantSourceTargetDialogController::showSourceTargetDialog(
    const dtpObjectDetail& plannedPage, int32_t mode, const char* titleKey, dtpVariantInfo& source) {
    dtpVariantHierarchyModel& model = dtpVariantHierarchyModel::getInstance();
    model.setMode(true, mode);
    std::vector<dtpVariantInfo> chosen =
        inVORNUIVariantDialogSupport::run(kinVORNUIVariantSourceTargetDialogView, titleKey, &plannedPage);
    // Copied out whatever the user pressed, so it means something only when chosen is not empty;
    // Cancel has cleared the model by then.
    source = model.getCurrentVariant();
    return chosen;
}

std::vector<dtpVariantInfo> inVORNUIVariantSourceTargetDialogController::sourceVariants(
    const dtpObjectDetail& plannedPage) {
    const dtpVariantHierarchyModel& model = dtpVariantHierarchyModel::getInstance();
    std::vector<dtpVariantInfo> mounted;
    for (const dtpVariantInfo& variant : plannedPage.pagePlan.planVariants) {
        const dtpVariantHierarchyModel::dtpVariantNodeElement* node = model.findNode(variant.versionObjectID);
        if (node && node->fMounted) mounted.push_back(variant);
    }
    return mounted;
}

CREATE_PMINTERFACE(inVORNUIVariantSourceTargetDialogController, kinVORNUIVariantSourceTargetDialogControllerImpl);
