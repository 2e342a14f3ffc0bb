// The resources of the plug-in as a whole: start-up, commands, services, the alert dialog, shared strings,
// shortcuts and the host program's jobs.
#include "inVORNUIResourcePart.h"

#include "ActionIDs.h"
#include "DocumentIDs.h"
#include "DragDropIDs.h"
#include "HostIDs.h"
#include "IinVORNUIServices.h"
#include "inVORNUIID.h"
#include "inVORNUIShellID.h"
#include "inVORNUIJobs.h"
#include "inVORNUIShellViews.h"
#include "SelectionIDs.h"
#include "TreeViewIDs.h"
#include "UIIDs.h"

namespace {

// Builds the resource tables that hold the plug-in's classes together. A class row pairs a class
// number with interface and implementation numbers; an optional last number names the class it is
// based on, as kDialogPanelBoss for the alert dialog. An implementation number takes effect
// through the CREATE_PMINTERFACE line that uses it, so changing one side alone breaks the pair.
// Interfaces that query each other must share a row: Startup asks its own object for
// IID_ICOMMANDINTERCEPTOR, so the interceptor stands in the start-up class. The tree node row
// replaces the event handler and keeps the host's own one under IID_IINVORNUIDELEGATEDEH.
PlugInResources shellResources() {
    // The tables are filled by position, not by name: classes, interfaces added to host classes,
    // strings, an empty table, views, another empty one, actions, jobs and a last empty one. The
    // empty braces hold their places; dropping one would shift the later tables into the wrong
    // members. String keys are matched as whole text, prefix included, so a key changed here must
    // change where it is used, as in showDBUpdateDialog or the start-up command's name. The five
    // actions are the ones addShortcuts binds to Shift+Ctrl+1 to 5, and their positions 101 to 105
    // follow the same order.
    return {
        // Classes.
        {
            // Start-up, its commands and interceptor, the place command, the connect and task link dialogs.
            {kinVORNUIStartupShutdownBoss,
             {{IID_IK2SERVICEPROVIDER, kStartupShutdownProviderImpl},
              {IID_ISTARTUPSHUTDOWN, kinVORNUIStartupShutdownImpl},
              {IID_ICOMMANDINTERCEPTOR, kinVORNUICommandInterceptorImpl}}},
            {kinVORNUIStartupCmdBoss, {{IID_ICOMMAND, kinVORNUIStartupCmdImpl}}},
            {kinVORNUIToggleXMLViewCmdBoss, {{IID_ICOMMAND, kinVORNUIToggleXMLViewCmdImpl}}},
            {kinVORNUIPlaceCmdBoss, {{IID_ICOMMAND, kinVORNUIPlaceCmdImpl}, {IID_IINVORNPLACEDATA, kinVORNPlaceDataImpl}}},
            // Layer versions and the alert dialog.
            {kinVORNUIResponderBoss,
             {{IID_IK2SERVICEPROVIDER, kinVORNUIServiceProviderImpl},
              {IID_IRESPONDER, kinVORNUIResponderImpl},
              {IID_IOBSERVER, kinVORNUIObserverImpl}}},
            {kinVORNUIAlertDialogBoss,
             {{IID_IDIALOGCONTROLLER, kinVORNUIAlertDialogControllerImpl},
              {IID_IOBSERVER, kinVORNUIAlertDialogObserverImpl}},
             kDialogPanelBoss},
            // Tree-node menus and double clicks.
            {kinVORNUIPanelMenuTreeNodeWidgetBoss,
             {{IID_IEVENTHANDLER, kinVORNUIPanelMenuTreeViewNodeWidgetEHImpl},
              {IID_IINVORNUIDELEGATEDEH, kTreeNodeEventHandlerImpl}},
             kTreeNodeWidgetBoss},
        },
        // Interfaces added to the host's classes.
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
            {"0xa7b00kinVORNUIDBUWritebackDialogTitleKey", "Write Back to VORN"},
            {"0xa7b00kinVORNLayerVersionUpdatesBadPlan1Key", "The page plans of page"},
            {"0xa7b00kinVORNLayerVersionUpdatesBadPlan2Key",
             "do not belong to the publication. Choose another plan for the page?"},
            {"0xa7b00kinVORNLayerVersionUpdatesBadPlanChosenKey", "The chosen plan is not one of the publication's"},
            // Start-up, the place command, the connect and task link dialogs.
            {"0xa7b00kinVORNUIStartupKey", "Start VORN"},
            {"0xa7b00kinVORNUIPlaceKey", "Place from VORN"},
            {"0xa7b00kinVORNUIShortcutAction2Key", "VORN Publications"},
            {"0xa7b00kinVORNUIShortcutAction3Key", "VORN Templates"},
            // The object tree panel.
            {"0xa7b00kinVORNUINameNotFoundKey", "(name not found)"},
            {"0xa7b00kUnableToShowObjectKey", "The object cannot be shown"},
            {"0xa7b00kinVORNTTODeleteBeforeKey", "Delete before if empty"},
            {"0xa7b00kinVORNTTODeleteAfterKey", "Delete after if empty"},
            {"0xa7b00kinVORNTTODefaultTextKey", "Default text"},
            {"0xa7b00kinVORNTTORepeatSeparatorKey", "Separator"},
            {"0xa7b00kinVORNTPDeleteNoContentKey", "Delete when empty"},
            {"0xa7b00kinVORNTPKeepWithNextKey", "Keep with next"},
            {"0xa7b00kinVORNTPFitHeightKey", "Fit height to content"},
            {"0xa7b00kinVORNTPAlignMountBottomKey", "Align to the mount's bottom"},
            {"0xa7b00kinVORNTPRightToLeftKey", "Right to left"},
            {"0xa7b00kinVORNTPSplitFrameLabelKey", "Split frame"},
            {"0xa7b00kinVORNTPSplitNeverKey", "No"},
            {"0xa7b00kinVORNTPSplitAlwaysKey", "Yes"},
            {"0xa7b00kinVORNTPSplitUnlessForbiddenKey", "Unless forbidden"},
            {"0xa7b00kinVORNTPAssetOptionLabelKey", "Asset size"},
            {"0xa7b00kinVORNTPAssetScaleOptionKey", "Scale"},
            {"0xa7b00kinVORNTPAssetFitProportionallyKey", "Fit proportionally"},
            {"0xa7b00kinVORNTPAssetFitWidthKey", "Fit to width"},
            {"0xa7b00kinVORNTPAssetFitHeightKey", "Fit to height"},
            {"0xa7b00kinVORNTPScaleKey", "Scale"},
            {"0xa7b00kinVORNTPPercentKey", "%"},
            {"0xa7b00kinVORNTPFitFrameToAssetKey", "Fit frame to asset"},
            {"0xa7b00kinVORNTPAssetAlignmentLabelKey", "Asset alignment"},
            {"0xa7b00kinVORNTPAlignNoneKey", "None"},
            {"0xa7b00kinVORNTPAlignCentreKey", "Centred"},
            {"0xa7b00kinVORNTPAlignRightKey", "Right"},
            {"0xa7b00kinVORNTPTileAcrossKey", "Tile frames across"},
            {"0xa7b00kinVORNTPMaxDistanceLabelKey", "Largest extent"},
            {"0xa7b00kinVORNSearchKey", "Search..."},
            {"0xa7b00kinVORNSearchBelowKey", "Search Below..."},
            {"0xa7b00kinVORNUIConvertToVORNTagsKey", "Convert to VORN Tags..."},
            {"0xa7b00kinVORNRemoveCopiedVariantContentTitleKey", "Remove Copied Variant Content"},
            {"0xa7b00kinVORNRemoveCommonSiblingVariantContentTitleKey", "Remove Content Shared with Sibling Variants"},
            {"0xa7b00kinVORNCopyVariantContentTitleKey", "Copy Variant Content"},
            {"0xa7b00kinVORNUISiblingVariantDialogTitleKey", "Copy Content to Sibling Variants"},
        },
        {},
        // Views.
        {
            inVORNUIShellViews::alert(),
        },
        {},
        // Actions.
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
        },
        // Jobs of the host program.
        {
            {"ui-session", inVORNUIJobs::kSessionUsage, inVORNUIJobs::runSession},
            {"ui-images", inVORNUIJobs::kImagesUsage, inVORNUIJobs::runImages},
        },
        {},
    };
}

// Constructing this object is what announces the tables, under the part name "shell"; nothing in
// the file calls shellResources directly. It is given the function itself, not a finished table.
// Being a namespace-scope object it is built during static initialisation, and C++ fixes no order
// between such objects in different source files, so neither it nor the function should count on
// another file's part being there already. Nothing can refer to it by name from outside, so if the
// file is ever linked from a static library, the linker may leave it out and the registration with
// it.
const inVORNUIResourcePart shellPart("shell", shellResources);

}  // namespace
