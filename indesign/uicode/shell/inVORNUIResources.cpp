// The user-interface plug-in's string table and host-program jobs.
#include "inVORNUIResources.h"

#include "DocumentIDs.h"
#include "HostIDs.h"
#include "IinVORNUIServices.h"
#include "TreeViewIDs.h"
#include "UIIDs.h"
#include "inVORNUIID.h"
#include "inVORNUIJobs.h"

namespace {

// The alert dialog: the question's message above its three answer buttons, the first (the host's
// OK button) rightmost.
ViewResource alertDialogView() {
    WidgetSpec root{.kind = WidgetKind::kPanel, .frame = {0, 0, 600, 100}, .cls = kinVORNUIAlertDialogBoss};
    root.children = {
        {.kind = WidgetKind::kStaticText, .id = kinVORNUIAlertMessageWidgetID, .frame = {10, 10, 590, 56}},
        {.kind = WidgetKind::kButton, .id = kinVORNUIAlertButton3WidgetID, .frame = {220, 66, 340, 88}},
        {.kind = WidgetKind::kButton, .id = kinVORNUIAlertButton2WidgetID, .frame = {345, 66, 465, 88}},
        {.kind = WidgetKind::kButton, .id = kOKButtonWidgetID, .frame = {470, 66, 590, 88}},
    };
    return {kinVORNUIAlertDialogView, root};
}

}  // namespace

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
            // Layer versions and the alert dialog.
            {kinVORNUIResponderBoss,
             {{IID_IK2SERVICEPROVIDER, kinVORNUIServiceProviderImpl},
              {IID_IRESPONDER, kinVORNUIResponderImpl},
              {IID_IOBSERVER, kinVORNUIObserverImpl}}},
            {kinVORNUIAlertDialogBoss,
             {{IID_IDIALOGCONTROLLER, kinVORNUIAlertDialogControllerImpl},
              {IID_IOBSERVER, kinVORNUIAlertDialogObserverImpl}},
             kDialogPanelBoss},
        },
        {
            // Layer versions and the alert dialog.
            {kUtilsBoss, {{IID_IINVORNUISERVICES, kinVORNUIServicesImpl}}},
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
        // Views.
        {
            // Layer versions and the alert dialog.
            alertDialogView(),
        },
        {},
        {},
        // Jobs of the host program.
        {
            {"ui-session", inVORNUIJobs::kSessionUsage, inVORNUIJobs::runSession},
            {"ui-images", inVORNUIJobs::kImagesUsage, inVORNUIJobs::runImages},
        },
    };
    return resources;
}
