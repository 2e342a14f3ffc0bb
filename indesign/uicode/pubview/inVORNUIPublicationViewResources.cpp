// The resources of the publication view, its plan and page preview, the publication tree choice dialogs.
#include "inVORNUIResourcePart.h"

#include "dtpUIDTPAdaptor.h"
#include "inVORNUICVDialogController.h"

#include "ActionIDs.h"
#include "DocumentIDs.h"
#include "DragDropIDs.h"
#include "HostIDs.h"
#include "IinVORNUIServices.h"
#include "inVORNPublicationViewPanelActionComponent.h"
#include "inVORNPublicationViewViews.h"
#include "inVORNUIChoiceViews.h"
#include "inVORNUIFlowSteps.h"
#include "inVORNUIID.h"
#include "inVORNUIPublicationViewID.h"
#include "SelectionIDs.h"
#include "TreeViewIDs.h"
#include "UIIDs.h"

namespace {

// Describes the publication view and its choice dialogs to the plug-in as one table, and connects
// those dialogs to the document bridge. pubviewResources returns the groups by position: classes
// with their interfaces and parent class, strings, views, actions and flow steps. An empty pair of
// braces holds the place of a group without entries, so it cannot be dropped without shifting the
// groups after it. A class entry pairs an interface ID with an implementation ID, the same ID that
// CREATE_PMINTERFACE ties to a C++ class. Two constants at the end do their work while they are
// initialised: one hands over the table's function, the other sets the dialog callbacks.
PlugInResources pubviewResources() {
    return {
        // Classes.
        {
            // The publication tree choice dialog.
            {kinVORNUICVDialogBoss,
             {{IID_IDIALOGCONTROLLER, kinVORNUICVDialogControllerImpl}, {IID_IOBSERVER, kinVORNUICVDialogObserverImpl}},
             kDialogPanelBoss},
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
            // The publication view's actions with their dynamic pop-up menu and its stored state.
            {kinVORNPublicationViewActionComponentBoss,
             {{IID_IACTIONCOMPONENT, kinVORNPublicationViewPanelActionComponentImpl},
              {IID_IDYNAMICMENU, kinVORNUIPublicationViewDynamicMenuImpl},
              {IID_IMENUSTOREDSTATE, kMenuStoredStateImpl}}},
        },
        // Interfaces added to the host's classes.
        {},
        // Strings.
        {
            {"0xa7b00kinVORNUICVChangeDialogTitleKey", "Change Context and Version"},
            {"0xa7b00kinVORNUICVChoosePlanDialogTitleKey", "Choose Page Plan"},
            // The drop into the layout.
            {"0xa7b00kinVORNUICVDialogTitleKey", "Choose Context and Versions"},
            // The publication view.
            {"0xa7b00kinVORNPublicationViewProductsKey", "products"},
            {"0xa7b00kinVORNPublicationViewPanelKey", "VORN Publications"},
            {"0xa7b00kinVORNPublicationViewVariantKey", "Variant"},
            // The publication tree choice dialog.
            {"0xa7b00kinVORNUICVSameContextAsVersionKey", "(the version's context)"},
            {"0xa7b00kinVORNUICVChoosePubDialogTitleKey", "Choose Publication"},
            // The publication view's actions and pop-up menu.
            {"0xa7b00kinVORNUIPublicationViewPopupMenuNameKey", "Publication view"},
            {"0xa7b00kinVORNPVMountPlannedPageKey", "Mount planned page"},
            {"0xa7b00kinVORNPVMountOnCurrentPageKey", "Mount planned page on current page"},
            {"0xa7b00kinVORNPVUnmountPlannedPageKey", "Unmount planned page"},
            {"0xa7b00kinVORNPVRemountPlannedPageKey", "Remount planned page"},
            {"0xa7b00kinVORNPVMountCellsKey", "Mount cells"},
            {"0xa7b00kinVORNPVUnmountCellsKey", "Unmount cells"},
            {"0xa7b00kinVORNPVRemountCellsKey", "Remount cells"},
            {"0xa7b00kinVORNPVCreateDocFromPlanKey", "Create document from plan"},
            {"0xa7b00kinVORNPVOpenActualPageKey", "Open actual page document"},
            {"0xa7b00kinVORNPVImportNotesKey", "Import notes"},
            {"0xa7b00kinVORNPVSaveTemplateKey", "Save template as document"},
            {"0xa7b00kinVORNPVPagePickupKey", "Page pickup"},
            {"0xa7b00kinVORNPVDisplayMode0Key", "Plan only"},
            {"0xa7b00kinVORNPVDisplayMode1Key", "Actual page only"},
            {"0xa7b00kinVORNPVDisplayMode2Key", "Plan above actual page"},
            {"0xa7b00kinVORNPVDisplayMode3Key", "Actual page above plan"},
            {"0xa7b00kinVORNPVDisplayMode4Key", "Plan left of actual page"},
            {"0xa7b00kinVORNPVDisplayMode5Key", "Actual page left of plan"},
            {"0xa7b00kinVORNPVScrollToPlanKey", "Show mounted page"},
            {"0xa7b00kinVORNPVRefreshTreeKey", "Refresh"},
            {"0xa7b00kinVORNUIMountAnotherVariantKey", "Mount another variant"},
            {"0xa7b00kinVORNRemoveCopiedVariantContentKey", "Remove copied variant content"},
            {"0xa7b00kinVORNRemoveCommonSiblingVariantContentKey", "Remove common sibling variant content"},
            {"0xa7b00kinVORNCopyVariantContentKey", "Copy variant content"},
            {"0xa7b00kinVORNCopySiblingVariantContentKey", "Copy sibling variant content"},
            {"0xa7b00kinVORNUICreateDocFromPlanTitleKey", "Create Document from Plan"},
            {"0xa7b00kinVORNPublicationViewAlreadyMountedKey",
             "The planned page is mounted already. Take it out there and mount it again?"},
            {"0xa7b00kinVORNPublicationViewNotMountedKey", "The planned page is not mounted in the document"},
            {"0xa7b00kinVORNUIPlanChangeSinceMountKey",
             "The page plan changed since it was mounted: remount the planned page first"},
        },
        {},
        // Views.
        {
            inVORNUIChoiceViews::chooseFromPublications(kinVORNUICVChoiceDialogView),
            inVORNUIChoiceViews::chooseFromPublications(kinVORNUICVPlaceDataDialogView),
            // The publication view.
            inVORNPublicationViewViews::panel(),
            inVORNPublicationViewViews::treeRow(),
        },
        {},
        // Actions.
        inVORNPublicationViewPanelActionComponent::actionTable(),
        {},
        // Flow steps of the host program.
        {
            // The planned page's items and the selection suite's answers.
            {"ui-planned-page", inVORNUIFlowSteps::kPlannedPageUsage, inVORNUIFlowSteps::readPlannedPage},
            {"ui-suite", inVORNUIFlowSteps::kSuiteUsage, inVORNUIFlowSteps::readSuite},
            // The publication view.
            {"ui-publication-mode", inVORNUIFlowSteps::kPublicationModeUsage, inVORNUIFlowSteps::readPublicationMode},
            {"ui-publication-view", inVORNUIFlowSteps::kPublicationViewUsage, inVORNUIFlowSteps::readPublicationView},
        },
    };
}

// Nothing here uses this object by name: constructing it is its whole purpose, and without it
// pubviewResources, which is local to this translation unit, would have no caller. It receives the
// function and not a finished table, so inVORNUIResourcePart decides when the table is built. That
// matters because the table calls functions such as panel() and actionTable() from other
// translation units, and C++ sets no general order for dynamic initialisation across them; a table
// built on this line could read objects that are not constructed yet.
const inVORNUIResourcePart pubviewPart("pubview", pubviewResources);

// The document bridge asks for versions, contexts and plans in the publication tree choice dialogs.
const bool choicesInstalled = [] {
    // This must stay a reference, because the assignments have to reach the object that
    // dtpUIDTPAdaptor hands out; a copy would lose them when the lambda ends. The callbacks let
    // the bridge open the dialogs without naming their controller class. The lambda is called on
    // the spot, and the constant it initialises exists only to make that happen during static
    // initialisation. A further dialog of this kind needs its own assignment here.
    dtpUIDTPAdaptor::Dialogs& dialogs = dtpUIDTPAdaptor::dialogs();
    dialogs.chooseContextAndVersion = inVORNUICVDialogController::showContextVersionDialog;
    dialogs.choosePlan = inVORNUICVDialogController::showChoosePlanDialog;
    dialogs.changeContextAndVersion = inVORNUICVDialogController::showChangeDialog;
    return true;
}();

}  // namespace
