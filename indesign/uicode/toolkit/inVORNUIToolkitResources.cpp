// The resources of the toolkit's classes: composite and list trees, icons, previews, coloured texts and tips.
#include "inVORNUIResourcePart.h"

#include "ActionIDs.h"
#include "DocumentIDs.h"
#include "DragDropIDs.h"
#include "HostIDs.h"
#include "IinVORNUIServices.h"
#include "inVORNUIID.h"
#include "SelectionIDs.h"
#include "TreeViewIDs.h"
#include "UIIDs.h"

namespace {

// Builds the toolkit's resource table: each class entry pairs a boss ID with the interfaces it
// adds or replaces and, last, the boss it extends. The composite tree's hierarchy and
// widget-manager bridges look for IID_IINVORNUITREECOMPOSITE on their own boss; this entry does
// not list it, so a concrete tree has to supply it. The double-click node boss puts its own
// handler at IID_IEVENTHANDLER and the host's node handler at IID_IINVORNUIDELEGATEDEH. The
// sections are matched by position, so the empty braces must stay to keep the strings and later
// sections in their slots.
PlugInResources toolkitResources() {
    return {
        // Classes.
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
            {kinVORNUIDblClickCloseDialogTreeNodeWidgetBoss,
             {{IID_IEVENTHANDLER, kinVORNUIWidgetDblClickCloseDialogEHImpl},
              {IID_IINVORNUIDELEGATEDEH, kTreeNodeEventHandlerImpl}},
             kTreeNodeWidgetBoss},
            {kinVORNAssetOptionsPanelWidgetBoss,
             {{IID_IINVORNASSETOPTIONS, kinVORNAssetOptionsPersistImpl}, {IID_IOBSERVER, kinVORNAssetOptionsObserverImpl}},
             kPanelWidgetBoss},
        },
        // Interfaces added to the host's classes.
        {},
        // Strings.
        {
            {"0xa7b00kinVORNUIWholeNumberRangeKey", "Enter a whole number from -2147483648 to 2147483647."},
        },
        {},
        // Views.
        {},
        {},
        // Actions.
        {},
        {},
        {},
    };
}

// The part receives the function itself, not a finished table, so constructing this
// namespace-scope object does not build the resources. The object has to stay at namespace scope,
// since no other code here refers to toolkitResources.
const inVORNUIResourcePart toolkitPart("toolkit", toolkitResources);

}  // namespace
