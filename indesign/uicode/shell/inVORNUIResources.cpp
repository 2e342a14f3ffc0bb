// The user-interface plug-in's string table and host-program jobs.
#include "inVORNUIResources.h"

#include "HostIDs.h"
#include "SelectionIDs.h"
#include "TreeViewIDs.h"
#include "UIIDs.h"
#include "inVORNUIID.h"
#include "inVORNUIFlowSteps.h"
#include "inVORNUIJobs.h"

const PlugInResources& inVORNUIResources() {
    static const PlugInResources resources{
        // Classes; more come with the panels and dialogs.
        {
            {kinVORNUICompositeTreeWidgetBoss,
             {{IID_ITREEVIEWHIERARCHYADAPTER, kinVORNUITreeViewHierarchyAdapterBridgeImpl},
              {IID_ITREEVIEWWIDGETMGR, kinVORNUITreeWidgetMgrBridgeImpl}},
             kTreeViewWidgetBoss},
            {kinVORNUICompositeTreeNodeWidgetBoss,
             {{IID_IOBSERVER, kinVORNUITreeNodeObserverBridgeImpl}},
             kTreeNodeWidgetBoss},
            {kinVORNUIDialogListTreeWidgetBoss,
             {{IID_ITREEVIEWHIERARCHYADAPTER, kinVORNUIDialogListTreeViewHierarchyAdaptorImpl},
              {IID_ITREEVIEWWIDGETMGR, kinVORNUIDialogListTreeViewWidgetMgrImpl}},
             kTreeViewWidgetBoss},
            // Icons and previews.
            {kinVORNUIObjTypeIconWidgetBoss, {{IID_ICONTROLVIEW, kinVORNUIObjTypeIconCustomViewImpl}},
             kStringDataWidgetBoss},
            {kinVORNAssetPreviewWidgetBoss, {{IID_ICONTROLVIEW, kinVORNAssetPreviewCustomViewImpl}}, kImageWidgetBoss},
            {kinVORNColouredStaticTextWidgetBoss, {{IID_ICONTROLVIEW, kinVORNColouredStaticTextViewImpl}},
             kStaticTextWidgetBoss},
            {kinVORNTaskColouredStaticTextWidgetBoss, {{IID_ICONTROLVIEW, kinVORNTaskColouredStaticTextViewImpl}},
             kStaticTextWidgetBoss},
            {kinVORNUITipTreeNodeWidgetBoss,
             {{IID_ISTRINGDATA, kStringDataImpl}, {IID_ITIP, kinVORNUIPanelTreeViewNodeTipImpl}},
             kTreeNodeWidgetBoss},
        },
        // Interfaces added to the host's classes.
        {
            // The selection suite on the abstract selection and on each kind's concrete selection.
            {kAbstractSelectionBoss, {{IID_IINVORNUISUITE, kinVORNUISuiteASBImpl}}},
            {kLayoutSelectionBoss,
             {{IID_IINVORNUISUITE, kinVORNUISuiteLayoutCSBImpl}, {IID_ISELECTIONEXTENSION, kinVORNUISuiteLayoutExtImpl}}},
            {kTableSelectionBoss, {{IID_IINVORNUISUITE, kinVORNUISuiteTableCSBImpl}}},
            {kTextSelectionBoss,
             {{IID_IINVORNUISUITE, kinVORNUISuiteTextCSBImpl}, {IID_ISELECTIONEXTENSION, kinVORNUISuiteTextExtImpl}}},
        },
        // Strings.
        {
            {"0xa7b00kinVORNUIPluginBuildMissmatchKey",
             "The VORN user interface and the VORN logic come from different builds"},
            {"0xa7b00kinVORNUISave2DiskB4DBkey", "Save the document to a file first"},
            {"0xa7b00kinVORNUIDocumentNotATemplateKey", "The document is not a VORN template"},
            {"0xa7b00kinVORNXMLFileFilterKey", "Documents"},
            {"0xa7b00kinVORNUICVChangeDialogTitleKey", "Change Context and Version"},
            {"0xa7b00kinVORNUIDBUDialogTitleKey", "Update from VORN"},
            {"0xa7b00kinVORNUIDBUWritebackDialogTitleKey", "Write Back to VORN"},
            {"0xa7b00kinVORNUIMIRemountItemsDlgTitleKey", "Remount Items"},
            {"0xa7b00kinVORNUIMIUnlockItemsDlgTitleKey", "Unlock Items"},
            {"0xa7b00kinVORNUILVUDialogTitleKey", "Layer Versions"},
            {"0xa7b00kinVORNUICVChoosePlanDialogTitleKey", "Choose Page Plan"},
            {"0xa7b00kinVORNUIVariantDDDialogTitleKey", "Choose Variants"},
            {"0xa7b00kinVORNLayerVersionUpdatesBadPlan1Key", "The page plans of page"},
            {"0xa7b00kinVORNLayerVersionUpdatesBadPlan2Key",
             "do not belong to the publication. Choose another plan for the page?"},
            {"0xa7b00kinVORNLayerVersionUpdatesBadPlanChosenKey", "The chosen plan is not one of the publication's"},
        },
        {},
        {},
        {},
        {},
        // Jobs of the host program.
        {
            {"ui-session", inVORNUIJobs::kSessionUsage, inVORNUIJobs::runSession},
            {"ui-images", inVORNUIJobs::kImagesUsage, inVORNUIJobs::runImages},
        },
        // Flow steps of the host program.
        {
            // The planned page's items and the selection suite's answers.
            {"ui-planned-page", inVORNUIFlowSteps::kPlannedPageUsage, inVORNUIFlowSteps::readPlannedPage},
            {"ui-suite", inVORNUIFlowSteps::kSuiteUsage, inVORNUIFlowSteps::readSuite},
        },
    };
    return resources;
}
