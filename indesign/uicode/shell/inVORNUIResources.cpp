// The user-interface plug-in's string table and host-program jobs.
#include "inVORNUIResources.h"

#include "ActionIDs.h"
#include "DocumentIDs.h"
#include "DragDropIDs.h"
#include "HostIDs.h"
#include "IinVORNUIServices.h"
#include "SelectionIDs.h"
#include "TreeViewIDs.h"
#include "UIIDs.h"
#include "inVORNUIDiagnosticFlowStep.h"
#include "inVORNUIDiagnosticPanelViews.h"
#include "inVORNUIDialogViews.h"
#include "inVORNUIID.h"
#include "inVORNUIFlowSteps.h"
#include "inVORNUIJobs.h"
#include "inVORNObjectTreeViews.h"
#include "inVORNUIObjectTreeFlowSteps.h"
#include "inVORNPublicationViewViews.h"
#include "inVORNImageSearchViews.h"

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
            // Start-up, its commands and interceptor, the place command, the connect and task link dialogs.
            {kinVORNUIStartupShutdownBoss,
             {{IID_IK2SERVICEPROVIDER, kStartupShutdownProviderImpl},
              {IID_ISTARTUPSHUTDOWN, kinVORNUIStartupShutdownImpl},
              {IID_ICOMMANDINTERCEPTOR, kinVORNUICommandInterceptorImpl}}},
            {kinVORNUIStartupCmdBoss, {{IID_ICOMMAND, kinVORNUIStartupCmdImpl}}},
            {kinVORNUIToggleXMLViewCmdBoss, {{IID_ICOMMAND, kinVORNUIToggleXMLViewCmdImpl}}},
            {kinVORNUIPlaceCmdBoss, {{IID_ICOMMAND, kinVORNUIPlaceCmdImpl}, {IID_IINVORNPLACEDATA, kinVORNPlaceDataImpl}}},
            {kinVORNUIConnectDBDialogBoss,
             {{IID_IDIALOGCONTROLLER, kinVORNUIConnectDBDialogControllerImpl},
              {IID_IOBSERVER, kinVORNUIConnectDBDialogObserverImpl}},
             kDialogPanelBoss},
            {kinVORNUIURLDialogBoss, {{IID_IDIALOGCONTROLLER, kinVORNUIURLDialogControllerImpl}}, kDialogPanelBoss},
            // Layer versions and the alert dialog.
            {kinVORNUIResponderBoss,
             {{IID_IK2SERVICEPROVIDER, kinVORNUIServiceProviderImpl},
              {IID_IRESPONDER, kinVORNUIResponderImpl},
              {IID_IOBSERVER, kinVORNUIObserverImpl}}},
            {kinVORNUIAlertDialogBoss,
             {{IID_IDIALOGCONTROLLER, kinVORNUIAlertDialogControllerImpl},
              {IID_IOBSERVER, kinVORNUIAlertDialogObserverImpl}},
             kDialogPanelBoss},
            // The object tree panel.
            {kinVORNStructureTreeWidgetBoss,
             {{IID_ITREEVIEWHIERARCHYADAPTER, kinVORNTreeviewHierarchyAdaptorImpl},
              {IID_ITREEVIEWWIDGETMGR, kinVORNTreeViewWidgetMgrImpl},
              {IID_IOBSERVER, kinVORNTreeViewObserverImpl},
              {IID_IINVORNUISTRUCTURETREEOPTIONS, kinVORNUIStructureTreeOptionsPersistImpl}},
             kTreeViewWidgetBoss},
            {kinVORNObjectTreeExpanderWidgetBoss,
             {{IID_IEVENTHANDLER, kinVORNTreeViewNodeExpanderEHImpl},
              {IID_IINVORNUIDELEGATEDEH, kTreeExpanderEventHandlerImpl}},
             kTreeExpanderWidgetBoss},
            {kinVORNUITreeViewPanelBoss,
             {{IID_ICONTROLVIEW, kinVORNUITreeViewPanelControlViewImpl},
              {IID_IOBSERVER, kinVORNUITreeViewPanelObserverImpl}},
             kPalettePanelBoss},
            // The diagnostic panel: its view and observer, and the bosses of its trace tree and log list.
            {kinVORNUIDiagnosticPanelBoss,
             {{IID_ICONTROLVIEW, kinVORNUIDiagnosticPanelControlViewImpl},
              {IID_IOBSERVER, kinVORNUIDiagnosticPanelObserverImpl}},
             kPalettePanelBoss},
            {kinVORNUIDiagnosticTreeWidgetBoss,
             {{IID_IINVORNUITREECOMPOSITE, kinVORNUIDiagnosticCompositeTreeImpl}},
             kinVORNUICompositeTreeWidgetBoss},
            {kinVORNUIDiagnosticLogWidgetBoss,
             {{IID_IINVORNUITREECOMPOSITE, kinVORNUIDiagnosticDisplayCompositeLogImpl}},
             kinVORNUICompositeTreeWidgetBoss},
            // The publication view.
            {kinVORNPlannedPageWidgetBoss,
             {{IID_ICONTROLVIEW, kinVORNPlannedPageViewImpl},
              {IID_IINVORNPLANNEDPAGEDATA, kinVORNPlannedPageDataImpl},
              {IID_IEVENTHANDLER, kinVORNPlanendPageEventHandlerImpl},
              {IID_ITIP, kinVORNPlannedPageTipImpl}},
             kWidgetBoss},
            {kinVORNPagePreviewWidgetBoss,
             {{IID_ICONTROLVIEW, kinVORNPagePreviewViewImpl}, {IID_IINVORNPAGEPREVIEWDATA, kinVORNPagePreviewDataImpl}},
             kWidgetBoss},
            {kinVORNPagesPanelWidgetBoss, {{IID_ICONTROLVIEW, kinVORNPagesPanelControlViewImpl}}, kPanelWidgetBoss},
            {kinVORNPublicationTreeWidgetBoss,
             {{IID_ITREEVIEWHIERARCHYADAPTER, kinVORNPublicationTreeViewHierarchyAdaptorImpl},
              {IID_ITREEVIEWWIDGETMGR, kinVORNPublicationTreeViewWidgetMgrImpl},
              {IID_IOBSERVER, kinVORNPublicationTreeViewObserverImpl},
              {IID_IINVORNUIPUBLICATIONTREEDATA, kinVORNUIPublicationTreeDataPersistImpl}},
             kTreeViewWidgetBoss},
            {kinVORNPublicationTreeExpanderWidgetBoss,
             {{IID_IEVENTHANDLER, kinVORNPublicationTreeViewNodeExpanderEHImpl},
              {IID_IINVORNUIDELEGATEDEH, kTreeExpanderEventHandlerImpl}},
             kTreeExpanderWidgetBoss},
            {kinVORNPublicationViewPanelBoss,
             {{IID_ICONTROLVIEW, kinVORNUIPublicationViewPanelControlViewImpl},
              {IID_IOBSERVER, kinVORNUIPublicationViewPanelObserverImpl},
              {IID_IPANELMENUDATA, kPanelMenuDataImpl}},
             kPalettePanelBoss},
            // The preferences dialog.
            {kinVORNUIPreferencesDialogBoss,
             {{IID_IDIALOGCONTROLLER, kinVORNUIPreferencesDialogControllerImpl},
              {IID_IOBSERVER, kinVORNUIPreferencesDialogObserverImpl}},
             kDialogPanelBoss},
            // Tree-node menus and double clicks.
            {kinVORNUIPanelMenuTreeNodeWidgetBoss,
             {{IID_IEVENTHANDLER, kinVORNUIPanelMenuTreeViewNodeWidgetEHImpl},
              {IID_IINVORNUIDELEGATEDEH, kTreeNodeEventHandlerImpl}},
             kTreeNodeWidgetBoss},
            {kinVORNUIDblClickCloseDialogTreeNodeWidgetBoss,
             {{IID_IEVENTHANDLER, kinVORNUIWidgetDblClickCloseDialogEHImpl},
              {IID_IINVORNUIDELEGATEDEH, kTreeNodeEventHandlerImpl}},
             kTreeNodeWidgetBoss},
            // Drag sources: the data-exchange handler of the plug-in's flavour with the logic
            // plug-in's place request.
            {kinVORNTreeDDDataExHandlerBoss,
             {{IID_IDATAEXCHANGEHANDLER, kinVORNTreeDDDataExHandlerImpl}, {IID_IINVORNPLACEDATA, kinVORNPlaceDataImpl}}},
            // The image search panel: the thumbnail grid (with the image-grid drag source), the
            // panel, its attribute list and its menu's action component.
            {kinVORNImageSearchGridWidgetBoss,
             {{IID_ICONTROLVIEW, kinVORNImageSearchWidgetControlViewImpl},
              {IID_IINVORNIMAGESEARCHWIDGETDATA, kinVORNImageSearchWidgetDataImpl},
              {IID_IEVENTHANDLER, kinVORNImageSearchWidgetEHImpl},
              {IID_IINVORNUIDELEGATEDEH, kEventHandlerImpl},
              {IID_IDRAGDROPSOURCE, kinVORNImageSearchWidgetDragDropSourceImpl}},
             kWidgetBoss},
            {kinVORNImageSearchPanelBoss,
             {{IID_ICONTROLVIEW, kinVORNImageSearchPanelControlViewImpl},
              {IID_IOBSERVER, kinVORNImagePaletteObserverImpl},
              {IID_IPANELMENUDATA, kPanelMenuDataImpl}},
             kPalettePanelBoss},
            {kinVORNImageSearchAttributeListWidgetBoss,
             {{IID_ITREEVIEWHIERARCHYADAPTER, kinVORNUIIATreeViewHierarchyAdaptorImpl},
              {IID_ITREEVIEWWIDGETMGR, kinVORNUIIATreeViewWidgetMgrImpl},
              {IID_ISTRINGLISTCONTROLDATA, kStringListControlDataImpl}},
             kTreeViewWidgetBoss},
            {kinVORNImageSearchActionComponentBoss, {{IID_IACTIONCOMPONENT, kinVORNImageSearchActionComponentImpl}}},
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
            // Layer versions and the alert dialog.
            {kUtilsBoss, {{IID_IINVORNUISERVICES, kinVORNUIServicesImpl}}},
            // The browser log-in: the access-token refresh task.
            {kSessionBoss, {{IID_IINVORNUIIDLETASK, kinVORNUIIdleTaskImpl}}},
            // Drag sources: the object tree's.
            {kinVORNStructureTreeWidgetBoss, {{IID_IDRAGDROPSOURCE, kinVORNTreeViewDragDropSourceImpl}}},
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
            // Start-up, the place command, the connect and task link dialogs.
            {"0xa7b00kinVORNUIStartupKey", "Start VORN"},
            {"0xa7b00kinVORNUIPlaceKey", "Place from VORN"},
            {"0xa7b00kinVORNCDBDialogTitleKey", "Connect to VORN"},
            {"0xa7b00kinVORNCDBServerLabelKey", "Server"},
            {"0xa7b00kinVORNCDBUserLabelKey", "User name"},
            {"0xa7b00kinVORNCDBPasswordLabelKey", "Password"},
            {"0xa7b00kinVORNCDBUseProxyKey", "Connect through a proxy"},
            {"0xa7b00kinVORNCDBProxyKey", "Proxy"},
            {"0xa7b00kinVORNCDBProxyNoteKey", "Every request of the session goes through it"},
            {"0xa7b00kinVORNCDBProxyHostLabelKey", "Host"},
            {"0xa7b00kinVORNCDBProxyPortLabelKey", "Port"},
            {"0xa7b00kinVORNCDBProxyUserLabelKey", "User name"},
            {"0xa7b00kinVORNCDBProxyPasswordLabelKey", "Password"},
            {"0xa7b00kinVORNCDBInvalidServer", "Enter the address of the VORN server"},
            {"0xa7b00kinVORNCDBInvalidPassword", "Enter the password"},
            {"0xa7b00kinVORNCDBInvalidUser", "Enter the user name"},
            {"0xa7b00kinVORNCDBConnectionFailed",
             "The log-in was refused: check the server, the user name and the password"},
            {"0xa7b00kinVORNCDBInvalidProxyPort", "The proxy port lies between 0 and 65535"},
            {"0xa7b00kinVORNUIURLDialogTitleKey", "Task Link"},
            {"0xa7b00kinVORNUIShortcutAction1Key", "VORN Objects"},
            {"0xa7b00kinVORNUIShortcutAction2Key", "VORN Publications"},
            {"0xa7b00kinVORNUIShortcutAction3Key", "VORN Templates"},
            {"0xa7b00kinVORNUIShortcutAction4Key", "VORN Tasks"},
            {"0xa7b00kinVORNUIShortcutAction5Key", "VORN Images"},
            // The object tree panel.
            {"0xa7b00kinVORNUINameNotFoundKey", "(name not found)"},
            {"0xa7b00kUnableToShowObjectKey", "The object cannot be shown in the object tree"},
            // The browser log-in.
            {"0xa7b00kinVORNCDBOAuthTitle", "Logging in to VORN in the browser"},
            {"0xa7b00kinVORNCDBOAuthLaunchBrowser", "Opening the browser"},
            {"0xa7b00kinVORNCDBOAuthGetAuthCode", "Waiting for the log-in in the browser"},
            {"0xa7b00kinVORNCDBOAuthGetToken", "Getting the access token"},
            {"0xa7b00kinVORNCDBOAuthTokenReceived", "Logging in with the access token"},
            {"0xa7b00kinVORNCDBOAuthBrowserMessage", "You are logged in to VORN. You can close this page."},
            {"0xa7b00kinVORNCDBOAuthOpenIDError", "The server's log-in service could not be reached"},
            {"0xa7b00kinVORNCDBOAuthTokenError", "The server's log-in service gave no access token"},
            // The diagnostic panel.
            {"0xa7b00kinVORNUIDiagnosticPanelKey", "VORN Diagnostics"},
            {"0xa7b00kinVORNUIDiagnosticStageKey", "Stage"},
            {"0xa7b00kinVORNUIDiagnosticEnterKey", "Enter"},
            {"0xa7b00kinVORNUIDiagnosticMessageKey", "Message"},
            {"0xa7b00kinVORNUIDiagnosticExitKey", "Exit"},
            {"0xa7b00kinVORNUIDiagnosticContinueKey", "Continue"},
            // The publication view.
            {"0xa7b00kinVORNPublicationViewProductsKey", "products"},
            {"0xa7b00kinVORNPublicationViewPanelKey", "VORN Publications"},
            {"0xa7b00kinVORNPublicationViewVariantKey", "Variant"},
            // The preferences dialog.
            {"0xa7b00kinVORNPrefsDialogTitleKey", "VORN Preferences"},
            {"0xa7b00kinVORNPrefsDataFolderKey", "Data folder"},
            {"0xa7b00kinVORNPrefsTemplateFolderKey", "Templates"},
            {"0xa7b00kinVORNPrefsAssetLocationKey", "Assets"},
            {"0xa7b00kinVORNPrefsNoteLayerKey", "Note layer"},
            {"0xa7b00kinVORNPrefsNoteColourKey", "Note colour"},
            {"0xa7b00kinVORNPrefsPresentationKey", "Presentation"},
            {"0xa7b00kinVORNPrefsSDLocalKey", "Local"},
            {"0xa7b00kinVORNPrefsSDServerDefaultKey", "Server default"},
            {"0xa7b00kinVORNPrefsSDServerRulesKey", "Server rules"},
            {"0xa7b00kinVORNPrefsAssetsKey", "Asset display"},
            {"0xa7b00kinVORNPrefsSANoneKey", "None"},
            {"0xa7b00kinVORNPrefsSAStandardKey", "Standard"},
            {"0xa7b00kinVORNPrefsSAAllKey", "All"},
            {"0xa7b00kinVORNPrefsMarginKey", "Margin"},
            {"0xa7b00kinVORNPrefsDocCacheCountKey", "Documents kept"},
            {"0xa7b00kinVORNPrefsCacheSizeKey", "Cache size"},
            {"0xa7b00kinVORNPrefsConnectTimeOutKey", "HTTP time-out"},
            {"0xa7b00kinVORNPrefsSOAPTimeOutKey", "Call time-out"},
            {"0xa7b00kinVORNPrefsGPKey", "Group placed items"},
            {"0xa7b00kinVORNPrefsFSKey", "Fit frames to content"},
            {"0xa7b00kinVORNPrefsTFKey", "Text frames follow their content"},
            {"0xa7b00kinVORNPrefsUDAPKey", "Prefer the server's asset path"},
            {"0xa7b00kinVORNPrefsEDNKey", "Edit document names"},
            {"0xa7b00kinVORNPrefsPFVKey", "Preview placed frames"},
            {"0xa7b00kinVORNPrefsSTKey", "Show tables in the object tree"},
            {"0xa7b00kinVORNPrefsSIKey", "Show images in the object tree"},
            {"0xa7b00kinVORNPrefsSIDANKey", "Show display names of attributes"},
            {"0xa7b00kinVORNPrefsASVUKey", "Check layer versions"},
            {"0xa7b00kinVORNPrefsASBDBKey", "Save documents to the server"},
            {"0xa7b00kinVORNPrefsARAKey", "Relink assets when a document is opened"},
            {"0xa7b00kinVORNPrefsExportKey", "Export..."},
            {"0xa7b00kinVORNPrefsProcessFolderSelectKey", "Choose the data folder"},
            {"0xa7b00kinVORNTemplateFolderSelectKey", "Choose the template folder"},
            {"0xa7b00kinVORNPrefsAssetLocationSelectKey", "Choose the asset folder"},
            {"0xa7b00kinVORNPrefsExportTextFileFilterKey", "Text files"},
            // The image search panel.
            {"0xa7b00kinVORNISFoundKey", "Found "},
            {"0xa7b00kinVORNISImagesKey", " images"},
            {"0xa7b00kinVORNISSearchKey", "Search"},
            {"0xa7b00kinVORNISTopKey", "Top"},
            {"0xa7b00kinVORNISUpKey", "Up"},
            {"0xa7b00kinVORNISCaseSensitiveKey", "Case-sensitive search"},
            {"0xa7b00kinVORNISFreeTextKey", "Search the values too"},
            {"0xa7b00kinVORNISShowAttributesKey", "Show attributes"},
            {"0xa7b00kinVORNISSaveTemplateKey", "Save template as document"},
        },
        {},
        // Views: the connect, task link, alert and preferences dialogs; the panels with their node views.
        {inVORNUIDialogViews::connectDB(), inVORNUIDialogViews::taskURL(), inVORNUIDialogViews::alert(),
         inVORNUIDialogViews::preferences(),
         // The object tree panel.
         inVORNObjectTreeViews::panel(), inVORNObjectTreeViews::node(),
         // The diagnostic panel and its node views.
         inVORNUIDiagnosticPanelViews::panel(), inVORNUIDiagnosticPanelViews::treeNode(),
         inVORNUIDiagnosticPanelViews::logNode(),
         // The publication view.
         inVORNPublicationViewViews::panel(), inVORNPublicationViewViews::treeRow(),
         // The image search panel.
         inVORNImageSearchViews::panel(), inVORNImageSearchViews::attributeRow()},
        {},
        // Actions: those given default shortcuts at start-up.
        {
            {.id = kinVORNUIShortcutAction1ID, .component = kHostActionComponentBoss,
             .nameKey = "0xa7b00kinVORNUIShortcutAction1Key", .menuPath = "Main:Window", .position = 101},
            {.id = kinVORNUIShortcutAction2ID, .component = kHostActionComponentBoss,
             .nameKey = "0xa7b00kinVORNUIShortcutAction2Key", .menuPath = "Main:Window", .position = 102},
            {.id = kinVORNUIShortcutAction3ID, .component = kHostActionComponentBoss,
             .nameKey = "0xa7b00kinVORNUIShortcutAction3Key", .menuPath = "Main:Window", .position = 103},
            {.id = kinVORNUIShortcutAction4ID, .component = kHostActionComponentBoss,
             .nameKey = "0xa7b00kinVORNUIShortcutAction4Key", .menuPath = "Main:Window", .position = 104},
            {.id = kinVORNUIShortcutAction5ID, .component = kHostActionComponentBoss,
             .nameKey = "0xa7b00kinVORNUIShortcutAction5Key", .menuPath = "Main:Window", .position = 105},
            // The image search panel's menu.
            {.id = kinVORNImageSearchCaseSensitiveActionID, .component = kinVORNImageSearchActionComponentBoss,
             .nameKey = "0xa7b00kinVORNISCaseSensitiveKey", .menuPath = "inVORNImageSearchMenu", .position = 1,
             .enabling = ActionEnabling::kCustom},
            {.id = kinVORNImageSearchFreeTextActionID, .component = kinVORNImageSearchActionComponentBoss,
             .nameKey = "0xa7b00kinVORNISFreeTextKey", .menuPath = "inVORNImageSearchMenu", .position = 2,
             .enabling = ActionEnabling::kCustom},
            {.id = kinVORNImageSearchShowAttributesActionID, .component = kinVORNImageSearchActionComponentBoss,
             .nameKey = "0xa7b00kinVORNISShowAttributesKey", .menuPath = "inVORNImageSearchMenu", .position = 3,
             .enabling = ActionEnabling::kCustom},
            {.id = kinVORNImageSearchSaveTemplateActionID, .component = kinVORNImageSearchActionComponentBoss,
             .nameKey = "0xa7b00kinVORNISSaveTemplateKey", .menuPath = "inVORNImageSearchMenu", .position = 4,
             .enabling = ActionEnabling::kCustom},
        },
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
            // The object tree panel.
            {"ui-object-tree", inVORNUIObjectTreeFlowSteps::kUsage, inVORNUIObjectTreeFlowSteps::read},
            // The way into the diagnostic display.
            {"diagnostic", inVORNUIDiagnosticFlowStep::kUsage, inVORNUIDiagnosticFlowStep::read},
            // The publication view.
            {"ui-publication-mode", inVORNUIFlowSteps::kPublicationModeUsage, inVORNUIFlowSteps::readPublicationMode},
            {"ui-publication-view", inVORNUIFlowSteps::kPublicationViewUsage, inVORNUIFlowSteps::readPublicationView},
        },
    };
    return resources;
}
