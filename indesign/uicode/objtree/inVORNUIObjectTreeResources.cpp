// The resources of the object tree panel, its rows and drag source.
#include "inVORNUIResourcePart.h"

#include "ActionIDs.h"
#include "DocumentIDs.h"
#include "DragDropIDs.h"
#include "HostIDs.h"
#include "IinVORNUIServices.h"
#include "inVORNObjectTreeViews.h"
#include "inVORNUIID.h"
#include "inVORNUIObjectTreeID.h"
#include "inVORNUIShellID.h"
#include "inVORNUIObjectTreeFlowSteps.h"
#include "SelectionIDs.h"
#include "TreeViewIDs.h"
#include "UIIDs.h"

namespace {

PlugInResources objtreeResources() {
    return {
        // Classes.
        {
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
            {kinVORNAttribTreeExpanderWidgetBoss,
             {{IID_IEVENTHANDLER, kinVORNTreeViewNodeExpanderEHImpl},
              {IID_IINVORNUIDELEGATEDEH, kTreeExpanderEventHandlerImpl}},
             kTreeExpanderWidgetBoss},
        },
        // Interfaces added to the host's classes.
        {
            // Drag sources: the object tree's.
            {kinVORNStructureTreeWidgetBoss, {{IID_IDRAGDROPSOURCE, kinVORNTreeViewDragDropSourceImpl}}},
        },
        // Strings.
        {
            {"0xa7b00kinVORNUIShortcutAction1Key", "VORN Objects"},
        },
        {},
        // Views.
        {
            // The object tree panel.
            inVORNObjectTreeViews::panel(),
            inVORNObjectTreeViews::node(),
        },
        {},
        // Actions.
        {},
        {},
        // Flow steps of the host program.
        {
            // The object tree panel.
            {"ui-object-tree", inVORNUIObjectTreeFlowSteps::kUsage, inVORNUIObjectTreeFlowSteps::read},
        },
    };
}

const inVORNUIResourcePart objtreePart("objtree", objtreeResources);

}  // namespace
