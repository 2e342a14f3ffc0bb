// The resources of the menu actions.
#include "inVORNUIResourcePart.h"

#include "ActionIDs.h"
#include "DocumentIDs.h"
#include "DragDropIDs.h"
#include "HostIDs.h"
#include "IinVORNUIServices.h"
#include "inVORNUIActionComponent.h"
#include "inVORNUIActionsID.h"
#include "SelectionIDs.h"
#include "TreeViewIDs.h"
#include "UIIDs.h"

namespace {

// Builds the resource table of the menu actions in one braced value whose parts are told apart by
// position alone, so each empty pair of braces keeps a place and must stay. The class entry makes
// the action component reachable through IID_IACTIONCOMPONENT. Each string entry pairs a key with
// the text shown, and a key must match the code that asks for it letter by letter. An action with
// two wordings has two entries, such as "Show Status" and "Hide Status", and Outcome::textKey can
// name one of them. The action list comes from the component's own actionTable, so it is not
// repeated here.
PlugInResources actionsResources() {
    return {
        // Classes.
        {
            // The menu actions.
            {kinVORNUIActionComponentBoss, {{IID_IACTIONCOMPONENT, kinVORNUIActionComponentImpl}}},
        },
        // Interfaces added to the host's classes.
        {},
        // Strings.
        {
            {"0xa7b00kinVORNXMLFileFilterKey", "Documents"},
            // The menu actions.
            {"0xa7b00kinVORNUIAboutKey", "About VORN..."},
            {"0xa7b00kinVORNUIAboutBoxStringKey", "VORN publishing plug-ins"},
            {"0xa7b00kinVORNUIConnectKey", "Connect..."},
            {"0xa7b00kinVORNUIChangeContextKey", "Change Context and Version..."},
            {"0xa7b00kinVORNUIReloadKey", "Reload from the Server"},
            {"0xa7b00kinVORNUIUpdateDocumentKey", "Update Document..."},
            {"0xa7b00kinVORNUIUpdateDialogKey", "Update from VORN..."},
            {"0xa7b00kinVORNUIWriteBackDialogKey", "Write Back to VORN..."},
            {"0xa7b00kinVORNUISaveToServerKey", "Save to VORN..."},
            {"0xa7b00kinVORNUILayerVersionsKey", "Layer Versions..."},
            {"0xa7b00kinVORNUIUnlockItemsKey", "Unlock Items..."},
            {"0xa7b00kinVORNUIRemountItemsKey", "Remount Items..."},
            {"0xa7b00kinVORNUIRelinkAssetsKey", "Relink Assets"},
            {"0xa7b00kinVORNUITidyTagsKey", "Tidy Tags"},
            {"0xa7b00kinVORNUIExportXMLKey", "Export as XML..."},
            {"0xa7b00kinVORNUISaveTemplateKey", "Save Template as Document..."},
            {"0xa7b00kinVORNUILineStylesKey", "Line Styles..."},
            {"0xa7b00kinVORNUIPreferencesKey", "Preferences..."},
            {"0xa7b00kinVORNUIToggleSCKey", "Keep Styles of Placed Content"},
            {"0xa7b00kinVORNUIToggleGPKey", "Group Placed Items"},
            {"0xa7b00kinVORNUIToggleFSKey", "Place into Free Space"},
            {"0xa7b00kinVORNUIUpdateSelectionKey", "Update Selection"},
            {"0xa7b00kinVORNUIForceUpdateSelectionKey", "Update Selection, Forced"},
            {"0xa7b00kinVORNUIWriteBackSelectionKey", "Write Selection Back to VORN"},
            {"0xa7b00kinVORNUIOpenInClientKey", "Open in the Desktop Client"},
            {"0xa7b00kinVORNUIUpdateCellsKey", "Update Table Cells"},
            {"0xa7b00kinVORNUIForceUpdateCellsKey", "Update Table Cells, Forced"},
            {"0xa7b00kinVORNUIUpdateTableKey", "Update Table Content"},
            {"0xa7b00kinVORNUIForceUpdateTableKey", "Update Table Content, Forced"},
            {"0xa7b00kinVORNUIDisplayStatusTrueKey", "Show Status"},
            {"0xa7b00kinVORNUIDisplayStatusFalseKey", "Hide Status"},
            {"0xa7b00kinVORNUISetStatusTrueKey", "Set Status"},
            {"0xa7b00kinVORNUISetStatusFalseKey", "Clear Status"},
            {"0xa7b00kinVORNUIOpenDocumentKey", "Open Document"},
            {"0xa7b00kinVORNUIRevealSelectionKey", "Show in the Object Tree"},
            {"0xa7b00kinVORNUITaskLinkKey", "Task Link..."},
            {"0xa7b00kinVORNUIConvertToVORNProductTemplateKey", "Convert to VORN Product Template..."},
            {"0xa7b00kinVORNUIMarkAsPlaceKey", "Mark as Place of the Object"},
            {"0xa7b00kinVORNUIReplaceKey", "Replace Placed Elements"},
            {"0xa7b00kinVORNUIUnplaceKey", "Unplace Placed Elements"},
            {"0xa7b00kinVORNUIAutoPlaceBelowKey", "Place Automatically Below"},
            {"0xa7b00kinVORNUIDocumentFilterKey", "Show Only Objects in the Document"},
            {"0xa7b00kinVORNUIRefreshFilterKey", "Refresh the Document Filter"},
            {"0xa7b00kinVORNUITemplateListKey", "Refresh the Template List"},
            {"0xa7b00kinVORNUIIncludeFrameIDKey", "Include the frame identifiers?"},
            {"0xa7b00kinVORNUIUnmountedVariantsKey", "Not all variants are mounted. Save anyway?"},
            {"0xa7b00kinVORNUIC2SLCreatedLinksKey", "Links created:"},
            {"0xa7b00kinVORNUIC2SLFramesNoContentKey", "Frames without content:"},
            {"0xa7b00kinVORNUIC2SLUnreferencedCharsKey", "Characters without a reference:"},
        },
        {},
        // Views.
        {},
        {},
        // Actions.
        inVORNUIActionComponent::actionTable(),
        {},
        {},
    };
}

// Hands the table to the plug-in through the constructor of a static object, which receives the
// part's name and the function, not a finished table. Both the object and the function are private
// to this source file, so no other code can call or name them: if this line goes, the strings and
// the action class are no longer offered. For the same reason the object file has to be linked in
// explicitly when it sits in a static library, since nothing refers to it. The order of such
// constructors across source files is not fixed, so this part must not count on another one being
// there already.
const inVORNUIResourcePart actionsPart("actions", actionsResources);

}  // namespace
