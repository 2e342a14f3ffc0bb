// The resources of the document upkeep dialogs: layer versions, mounted items, line styles.
#include "inVORNUIResourcePart.h"

#include "ActionIDs.h"
#include "DocumentIDs.h"
#include "DragDropIDs.h"
#include "HostIDs.h"
#include "IinVORNUIServices.h"
#include "inVORNUIUpkeepID.h"
#include "inVORNUIUpkeepViews.h"
#include "SelectionIDs.h"
#include "TreeViewIDs.h"
#include "UIIDs.h"

namespace {

// Gathers what the host needs to know of the upkeep dialogs in one table: the classes, the English
// texts by key and the views that inVORNUIUpkeepViews builds. The three lists depend on one
// another through plain identifiers. A view names its class in cls, the class here names the
// controller and observer that drive it, and the captions in the view name keys of the string
// list. A class, key or view renamed in one place must therefore be renamed in the others too. The
// table is built by a function that the part at the end registers under the name "upkeep".
PlugInResources upkeepResources() {
    // The lists are told apart by position alone, so each empty pair of braces holds the place of
    // a list these dialogs do not fill; dropping one would shift those after it onto the wrong
    // member. A class entry gives its own number, its interfaces with their implementations, and
    // the class it builds on: kDialogPanelBoss for dialogs, kTreeNodeWidgetBoss for rows. The new
    // line style dialog has a controller but no observer of its own. Mounted item rows have no
    // entry, because their view uses kTreeNodeWidgetBoss directly. The alert texts are found by
    // keys spelled out in code, as refuseNonNumber does with the one for "Type a number".
    return {
        // Classes.
        {
            // Document upkeep: the layer version dialog and its rows, the unlock and remount dialog.
            {kinVORNUILVUDialogBoss,
             {{IID_IDIALOGCONTROLLER, kinVORNUILVUDialogControllerImpl}, {IID_IOBSERVER, kinVORNUILVUDialogObserverImpl}},
             kDialogPanelBoss},
            {kinVORNUILVURowWidgetBoss, {{IID_IOBSERVER, kinVORNUILVUTreeViewNodeObserverImpl}}, kTreeNodeWidgetBoss},
            {kinVORNUIMIDialogBoss,
             {{IID_IDIALOGCONTROLLER, kinVORNUIMIDialogControllerImpl}, {IID_IOBSERVER, kinVORNUIMIDialogObserverImpl}},
             kDialogPanelBoss},
            // The line styles dialog and its rows, the new line style dialog.
            {kinVORNUILSDialogBoss,
             {{IID_IDIALOGCONTROLLER, kinVORNUILSDialogControllerImpl}, {IID_IOBSERVER, kinVORNUILSDialogObserverImpl}},
             kDialogPanelBoss},
            {kinVORNUILSRowWidgetBoss, {{IID_IOBSERVER, kinVORNUILSTreeViewNodeObserverImpl}}, kTreeNodeWidgetBoss},
            {kinVORNUINewLineStyleDialogBoss, {{IID_IDIALOGCONTROLLER, kinVORNUINewLineStyleDialogControllerImpl}},
             kDialogPanelBoss},
        },
        // Interfaces added to the host's classes.
        {},
        // Strings.
        {
            {"0xa7b00kinVORNUIMIRemountItemsDlgTitleKey", "Remount Items"},
            {"0xa7b00kinVORNUIMIUnlockItemsDlgTitleKey", "Unlock Items"},
            {"0xa7b00kinVORNUILVUDialogTitleKey", "Layer Versions"},
            // Document upkeep: the layer version dialog, the unlock and remount dialog.
            {"0xa7b00kVORNLVUMarketPubOnPage",
             "The document shows a market publication: its layers' versions cannot be changed"},
            {"0xa7b00kVORNLVUMarketPubAssign", "A market publication cannot give the layers their versions"},
            {"0xa7b00kinVORNUILVUApplyFailedKey", "The layers' versions could not be changed; the document is as it was"},
            {"0xa7b00kinVORNUILVULayerKey", "Layer"},
            {"0xa7b00kinVORNUILVUVersionKey", "Version"},
            {"0xa7b00kinVORNUILVUContextKey", "Context"},
            {"0xa7b00kinVORNUILVUWorkspaceKey", "Workspace"},
            {"0xa7b00kinVORNUILVUNewVersionKey", "New version"},
            {"0xa7b00kinVORNUILVUApplyKey", "Apply"},
            {"0xa7b00kinVORNUILVUClearKey", "Own"},
            {"0xa7b00kinVORNUILVUCurrentPubKey", "Publication"},
            {"0xa7b00kinVORNUILVUChosenPubKey", "Versions from"},
            {"0xa7b00kinVORNUILVUChoosePubKey", "Other publication..."},
            {"0xa7b00kinVORNUILVUUseWorkspaceKey", "All layers in"},
            {"0xa7b00kinVORNUILVUModeKey", "Update"},
            {"0xa7b00kinVORNUILVUSwitchAKey", "Update tables"},
            {"0xa7b00kinVORNUILVUSwitchBKey", "Update images"},
            {"0xa7b00kinVORNUIMIObjectKey", "Object"},
            {"0xa7b00kinVORNUIMISourceKey", "Mounted from"},
            {"0xa7b00kinVORNUIMILockedKey", "Locked"},
            {"0xa7b00kinVORNLSDialogTitleKey", "Table Line Styles"},
            {"0xa7b00kinVORNNewLSDialogTitleKey", "New Line Style"},
            {"0xa7b00kinVORNLSNameKey", "Name"},
            {"0xa7b00kinVORNLSColourKey", "Colour"},
            {"0xa7b00kinVORNLSGapColourKey", "Gap colour"},
            {"0xa7b00kinVORNLSStrokeTypeKey", "Type"},
            {"0xa7b00kinVORNLSWeightKey", "Weight"},
            {"0xa7b00kinVORNLSLeftInsetKey", "Left"},
            {"0xa7b00kinVORNLSRightInsetKey", "Right"},
            {"0xa7b00kinVORNLSTopInsetKey", "Top"},
            {"0xa7b00kinVORNLSBottomInsetKey", "Bottom"},
            {"0xa7b00kinVORNLSTintKey", "Tint"},
            {"0xa7b00kinVORNLSGapTintKey", "Gap tint"},
            {"0xa7b00kinVORNLSNewKey", "New..."},
            {"0xa7b00kinVORNLSDeleteKey", "Delete"},
            {"0xa7b00kinVORNLSImportKey", "Import..."},
            {"0xa7b00kinVORNNewStyleAlreadyExistsKey", "Give the line style a name no other style has"},
            {"0xa7b00kinVORNNewStyleNoColourKey", "Choose the line style's colour"},
            {"0xa7b00kinVORNLineStyleNotANumberKey", "Type a number"},
            {"0xa7b00kinVORNLineStylesNotStoredKey", "The line styles could not be stored in the document"},
            {"0xa7b00kinVORNLineStylesNoneImportedKey", "The chosen document gave no line styles; the list stays as it was"},
        },
        {},
        // Views.
        {
            // Document upkeep: the layer version dialog, the unlock and remount dialog, their rows.
            inVORNUIUpkeepViews::layerVersions(),
            inVORNUIUpkeepViews::layerVersionRow(),
            inVORNUIUpkeepViews::mountedItems(),
            inVORNUIUpkeepViews::mountedItemRow(),
            inVORNUIUpkeepViews::lineStyles(),
            inVORNUIUpkeepViews::lineStyleRow(),
            inVORNUIUpkeepViews::newLineStyle(),
        },
        {},
        // Actions.
        {},
        {},
        {},
    };
}

// The function is handed over by name and not called on this line. Being a constant at namespace
// scope, the part is constructed during static initialization, so nothing else in these sources
// has to call upkeepResources. The unnamed namespace keeps both names private to this source file.
const inVORNUIResourcePart upkeepPart("upkeep", upkeepResources);

}  // namespace
