// The resources of the variant dialogs and the version mapping dialog.
#include "inVORNUIResourcePart.h"

#include "dtpUIDTPAdaptor.h"
#include "inVORNUIVariantDialogController.h"
#include "inVORNUIVariantDialogSupport.h"

#include "ActionIDs.h"
#include "DocumentIDs.h"
#include "DragDropIDs.h"
#include "HostIDs.h"
#include "IinVORNUIServices.h"
#include "inVORNUIID.h"
#include "inVORNUIVariantsID.h"
#include "inVORNUIVariantFlowSteps.h"
#include "inVORNUIVariantViews.h"
#include "SelectionIDs.h"
#include "TreeViewIDs.h"
#include "UIIDs.h"

namespace {

PlugInResources variantsResources() {
    return {
        // Classes.
        {
            // The variant dialogs and their tree; the version mapping dialog, its list and the list's rows.
            {kinVORNUIVariantDialogBoss, {{IID_IDIALOGCONTROLLER, kinVORNUIVariantDialogControllerImpl}},
             kDialogPanelBoss},
            {kinVORNUIVariantSourceTargetDialogBoss,
             {{IID_IDIALOGCONTROLLER, kinVORNUIVariantSourceTargetDialogControllerImpl},
              {IID_IOBSERVER, kinVORNUIVariantSourceTargetDialogObserverImpl}},
             kDialogPanelBoss},
            {kinVORNUIVariantTreeWidgetBoss, {{IID_IINVORNUITREECOMPOSITE, kinVORNUIVariantCompositeTreeImpl}},
             kinVORNUICompositeTreeWidgetBoss},
            {kinVORNUIVersionMappingDialogBoss, {{IID_IDIALOGCONTROLLER, kinVORNUIVersionMappingDialogControllerImpl}},
             kDialogPanelBoss},
            {kinVORNUIVersionMappingTreeWidgetBoss,
             {{IID_ITREEVIEWHIERARCHYADAPTER, kinVORNUIVersionMappingTreeViewHierarchyAdaptorImpl},
              {IID_ITREEVIEWWIDGETMGR, kinVORNUIVersionMappingTreeViewWidgetMgrImpl}},
             kTreeViewWidgetBoss},
            {kinVORNUIVersionMappingRowWidgetBoss, {{IID_IOBSERVER, kinVORNUIVersionMappingTreeViewNodeObserverImpl}},
             kTreeNodeWidgetBoss},
        },
        // Interfaces added to the host's classes.
        {},
        // Strings.
        {
            {"0xa7b00kinVORNUIVariantDDDialogTitleKey", "Choose Variants"},
            // The variant dialogs and the version mapping dialog.
            {"0xa7b00kinVORNUIVariantDialogTitleKey", "Variants"},
            {"0xa7b00kinVORNUIVariantTitleKey", "Tick the variants"},
            {"0xa7b00kinVORNUIVariantDDTitleKey", "Tick the variants to place the dropped content on"},
            {"0xa7b00kinVORNUIVariantSourceKey", "Source variant"},
            {"0xa7b00kinVORNUIVersionMappingDialogTitleKey", "Map Versions"},
            {"0xa7b00kinVORNUIVersionMappingLabelKey", "Choose a version of the plan for each version of the pages"},
            {"0xa7b00kinVORNUIVersionMappingSourceKey", "Version of the pages"},
            {"0xa7b00kinVORNUIVersionMappingTargetKey", "Version of the plan"},
            {"0xa7b00kinVORNUIVersionMappingErrorKey",
             "Choose a version of the plan for every version of the pages, a different one for each"},
        },
        {},
        // Views.
        {
            // The variant dialogs with the tree's row; the version mapping dialog with its list's row.
            inVORNUIVariantViews::variantDialog(),
            inVORNUIVariantViews::variantRow(),
            inVORNUIVariantViews::sourceTargetDialog(),
            inVORNUIVariantViews::versionMappingDialog(),
            inVORNUIVariantViews::versionMappingRow(),
        },
        {},
        // Actions.
        {},
        {},
        // Flow steps of the host program.
        {
            // The variant dialogs and the version mapping dialog through their openers.
            {"ui-variants", inVORNUIVariantFlowSteps::kVariantsUsage, inVORNUIVariantFlowSteps::readVariants},
            {"ui-version-mapping", inVORNUIVariantFlowSteps::kVersionMappingUsage,
             inVORNUIVariantFlowSteps::readVersionMapping},
        },
    };
}

const inVORNUIResourcePart variantsPart("variants", variantsResources);

// The document bridge asks which variants to mount in the variant dialog.
const bool variantChoiceInstalled = [] {
    dtpUIDTPAdaptor::Dialogs& dialogs = dtpUIDTPAdaptor::dialogs();
    dialogs.chooseMountVariants = inVORNUIVariantDialogController::chooseMountVariants;
    dialogs.mountedVariants = inVORNUIVariantDialogSupport::mountedVariants;
    return true;
}();

}  // namespace
