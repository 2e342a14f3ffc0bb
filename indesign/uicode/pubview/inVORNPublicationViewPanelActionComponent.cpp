// The publication view's actions: their states, the settings around every action, mounting,
// unmounting and remounting planned pages and cells, documents from plans and page pickup.
#include "inVORNPublicationViewPanelActionComponent.h"

#include "AcquireWaitCursor.h"
#include "CAlert.h"
#include "IActionStateList.h"
#include "IActiveContext.h"
#include "IControlView.h"
#include "IDocument.h"
#include "IDocumentUtils.h"
#include "ILayoutControlData.h"
#include "HostSession.h"
#include "IPageList.h"
#include "IinVORNLogicCmd.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "SDKFileDocumentChooser.h"
#include "SDKLayoutHelper.h"
#include "inVORNUIVersionMappingDialogController.h"
#include "SelectionIDs.h"
#include "dtpLog.h"
#include "dtpUIDBFacade.h"
#include "dtpUIDTPAdaptor.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNPlannedPageData.h"
#include "dtpVORNPublicationViewUtils.h"
#include "dtpVORNStringUtils.h"
#include "dtpVariantHierarchyModel.h"
#include "inVORNPublicationViewActionRules.h"
#include "inVORNPublicationViewSelection.h"
#include "inVORNRecordAccess.h"
#include "inVORNStructureViewHidden.h"
#include "inVORNUIPublicationViewID.h"
#include "inVORNUIUtils.h"

#include <algorithm>
#include <string>

namespace {

// Gathers the conditions behind the publication view's menu and carries out the chosen action.
// UpdateActionStates reads the tree selection, the context and the plan widget once and lets the
// rules decide each listed action. DoAction dispatches to the do methods; those that mount or
// unmount take a copy of the selected planned page's detail, adjust it where needed and hand it to
// a document's IinVORNLogicDocCmd. The methods share the current inVORNPublicationViewSelection
// and the stored settings, and DoAction ends by comparing those settings with its own copy to
// choose how the view is updated.
constexpr char kAlreadyMountedKey[] = "0xa7b00kinVORNPublicationViewAlreadyMountedKey";
constexpr char kNotMountedKey[] = "0xa7b00kinVORNPublicationViewNotMountedKey";
constexpr char kCreateDocTitleKey[] = "0xa7b00kinVORNUICreateDocFromPlanTitleKey";
// The already-mounted question's answer that mounts again.
constexpr int16_t kOKAnswer = 1;

// The file and line are taken here, so they are the same for all callers; only the name tells
// which object was missing.
void assertActionMissing(const char* name) { dtpSoftwareAssert(__FILE__, __LINE__, "inVORNPublicationViewPanelActionComponent", name); }

// The context document's façade; null (asserted) without one.
InterfacePtr<IinVORNLogicDocCmd> contextDocCmd(IActiveContext* ac) {
    InterfacePtr<IinVORNLogicDocCmd> logicDocCmd(inVORNUIUtils::queryDocCommand(ac));
    if (!logicDocCmd) assertActionMissing("logicDocCmd");
    return logicDocCmd;
}

// Mounts read from the session's version's workspace; the detail keeps its context.
void useSessionWorkspace(dtpObjectDetail& detail) { detail.workspace = getUIDBFacade().getCurrentVersion().workspace; }

bool isMounted(IinVORNLogicDocCmd& logicDocCmd, const dtpObjectDetail& plannedPage) {
    // The map runs from page to plan ID, so its values are searched one by one; an empty map gives
    // false.
    for (const auto& [page, planID] : logicDocCmd.getPageToPlanMap())
        if (planID == plannedPage.objectRef.objectID) return true;
    return false;
}

// The first page the planned page is mounted on; -1 (with the not-mounted alert) when none.
int32_t mountedPageOrAlert(const dtpObjectDetail& plannedPage) {
    const int32_t page = dtpVORNPublicationViewUtils::getPagePlanMountedOn(plannedPage);
    // Callers simply return on -1, because the user has already been told here.
    if (page == -1) DTP_ERROR_ALERT(kNotMountedKey, false);
    return page;
}

void scrollToPlanWhenSet(const dtpObjectDetail& plannedPage) {
    if (inVORNRecordAccess::getVORNAppDataHolder().PVSC)
        dtpVORNPublicationViewUtils::scrollDocumentsToPageForPlan(plannedPage.objectRef.objectID);
}

// The records of the items mounted from a cell of the plan widget, as the cell action deletes them.
void appendCellRecords(const dtpVORNPlannedPageData& model, int32_t cell, IinVORNLogicDocCmd::DeletedCells& records) {
    // One cell can have several actions. Each becomes its own record with the same cell bounds,
    // and a cell without actions adds nothing.
    const dtpVORNPlannedPageData::ItemCell bounds = model.getItemCell(cell);
    for (const dtpVORNPlannedPageData::CellAction& action : model.getCellActions(cell))
        records.push_back({action.objects, action.plannedPageID, bounds.left, bounds.top, bounds.right, bounds.bottom,
                           action.cellID, action.documentID, action.kind});
}

// The page pickup's steps: the host's document chooser, its documents opened behind the scenes and
// the version mapping dialog.
inVORNPublicationViewPanelActionComponent::PickupSteps hostPickupSteps() {
    inVORNPublicationViewPanelActionComponent::PickupSteps steps;
    steps.chooseDocument = [] {
        SDKFileDocumentChooser chooser;
        chooser.ShowDialog();
        // A cancelled chooser gives an empty string, which doPagePickup takes as the sign to stop.
        return chooser.IsChosen() ? chooser.GetPath().GetText() : std::u16string();
    };
    steps.openDocument = [](const std::u16string& file) { return SDKLayoutHelper().OpenDocument(PMString(file, false)); };
    steps.closeDocument = [](const UIDRef& document) { SDKLayoutHelper().CloseDocument(document, false); };
    steps.mapVersions = &inVORNUIVersionMappingDialogController::mapVersions;
    return steps;
}

}  // namespace

inVORNPublicationViewPanelActionComponent::PickupSteps& inVORNPublicationViewPanelActionComponent::pickupSteps() {
    // Built on first use and handed out by reference, so a step that a caller replaces stays
    // replaced for later pickups.
    static PickupSteps steps = hostPickupSteps();
    return steps;
}

const std::vector<ActionDefinition>& inVORNPublicationViewPanelActionComponent::actionTable() {
    constexpr ClassID kBoss = kinVORNPublicationViewActionComponentBoss;
    constexpr auto kCustom = ActionEnabling::kCustom;
    const char* menu = kinVORNPublicationViewPopupMenuPath;
    // The table is built once. Each kCustom entry has a rule in
    // inVORNPublicationViewActionRules::decide, and a new one needs a rule there as well as a case
    // in DoAction; without them UpdateActionStates leaves its state alone and DoAction returns
    // without doing anything.
    static const std::vector<ActionDefinition> table{
        {kinVORNPVMountPlannedPageActionID, kBoss, "0xa7b00kinVORNPVMountPlannedPageKey", menu, 1, kCustom},
        {kinVORNPVMountOnCurrentPageActionID, kBoss, "0xa7b00kinVORNPVMountOnCurrentPageKey", menu, 1.1, kCustom},
        {kinVORNPVUnmountPlannedPageActionID, kBoss, "0xa7b00kinVORNPVUnmountPlannedPageKey", menu, 1.2, kCustom},
        {kinVORNPVRemountPlannedPageActionID, kBoss, "0xa7b00kinVORNPVRemountPlannedPageKey", menu, 1.3, kCustom},
        {kinVORNPVMountCellsActionID, kBoss, "0xa7b00kinVORNPVMountCellsKey", menu, 1.4, kCustom},
        {kinVORNPVUnmountCellsActionID, kBoss, "0xa7b00kinVORNPVUnmountCellsKey", menu, 1.5, kCustom},
        {kinVORNPVRemountCellsActionID, kBoss, "0xa7b00kinVORNPVRemountCellsKey", menu, 1.6, kCustom},
        {kinVORNPVCreateDocFromPlanActionID, kBoss, "0xa7b00kinVORNPVCreateDocFromPlanKey", menu, 1.7, kCustom},
        {kinVORNPVOpenActualPageActionID, kBoss, "0xa7b00kinVORNPVOpenActualPageKey", menu, 2, kCustom},
        {kinVORNPVImportNotesActionID, kBoss, "0xa7b00kinVORNPVImportNotesKey", menu, 2.1, kCustom},
        {kinVORNPVSaveTemplateActionID, kBoss, "0xa7b00kinVORNPVSaveTemplateKey", menu, 2.2, kCustom},
        {kinVORNPVPagePickupActionID, kBoss, "0xa7b00kinVORNPVPagePickupKey", menu, 2.3, kCustom},
        {ActionID(kinVORNPVDisplayMode0ActionID.Get() + 0), kBoss, "0xa7b00kinVORNPVDisplayMode0Key", menu, 3, kCustom},
        {ActionID(kinVORNPVDisplayMode0ActionID.Get() + 1), kBoss, "0xa7b00kinVORNPVDisplayMode1Key", menu, 3.1, kCustom},
        {ActionID(kinVORNPVDisplayMode0ActionID.Get() + 2), kBoss, "0xa7b00kinVORNPVDisplayMode2Key", menu, 3.2, kCustom},
        {ActionID(kinVORNPVDisplayMode0ActionID.Get() + 3), kBoss, "0xa7b00kinVORNPVDisplayMode3Key", menu, 3.3, kCustom},
        {ActionID(kinVORNPVDisplayMode0ActionID.Get() + 4), kBoss, "0xa7b00kinVORNPVDisplayMode4Key", menu, 3.4, kCustom},
        {ActionID(kinVORNPVDisplayMode0ActionID.Get() + 5), kBoss, "0xa7b00kinVORNPVDisplayMode5Key", menu, 3.5, kCustom},
        {kinVORNPVScrollToPlanActionID, kBoss, "0xa7b00kinVORNPVScrollToPlanKey", menu, 4, kCustom},
        // Its state is the host's; before the menu shows, the variant actions are added to it.
        {kinVORNPVRefreshTreeActionID, kBoss, "0xa7b00kinVORNPVRefreshTreeKey", menu, 5, ActionEnabling::kAlways, true},
    };
    return table;
}

void inVORNPublicationViewPanelActionComponent::UpdateActionStates(IActiveContext* ac, IActionStateList* list,
                                                                   const PMPoint&, IControlView*) {
    if (!DTP_ASSERT(list)) return;
    using Rules = inVORNPublicationViewActionRules;
    inVORNPublicationViewSelection& view = inVORNPublicationViewSelection::current();
    Rules::Conditions c;
    c.P = view.isPlannedPageSelected();
    c.D = ac && ac->GetContextDocument();
    c.R = inVORNUIUtils::isRestrictedProduct();
    c.L = ac && ac->GetContextView() && ::GetBoss(ac->GetContextView())->GetClass() == kLayoutWidgetBoss;
    // Without a planned page an empty detail takes its place, so the plan can be read below
    // without another test.
    const dtpObjectDetail plannedPage = c.P ? view.selectedPlannedPage() : dtpObjectDetail();
    if (c.P && c.D) {
        InterfacePtr<IinVORNLogicDocCmd> logicDocCmd(inVORNUIUtils::queryDocCommand(ac));
        // M can only become true inside this branch, which is why the rules that ask for M need
        // not ask for P and D again.
        c.M = logicDocCmd && isMounted(*logicDocCmd, plannedPage);
    }
    c.T = !plannedPage.pagePlan.publicationTemplate.isEmpty();
    c.K = plannedPage.pagePlan.useMarkets;
    c.A = c.P && view.selectedActualPage().assets.size() == 1;
    Rules::Cells cells;
    // The variant line is consulted only for a plan with markets, because !c.K ends the test
    // first. With markets and no variant found in the line, apply is false and all three cell
    // conditions stay false.
    cells.apply = !c.K || !getSelectedVariant(plannedPage.pagePlan).versionObjectID.empty();
    if (cells.apply && c.P) {
        if (const dtpVORNPlannedPageData* model = view.plannedPageData()) {
            const std::set<int32_t> selected = model->getSelectedItems();
            cells.selected = int32_t(selected.size());
            // The two content flags matter for a single cell only. One selected cell that is in
            // the base plan but not in the compare plan gives X1, so mounting cells is enabled if
            // M is set and R is not, while unmounting and remounting cells stay disabled.
            if (selected.size() == 1) {
                cells.planItems = model->isInBasePlan(*selected.begin());
                cells.mountedItems = model->isInComparePlan(*selected.begin());
            }
        }
    }
    Rules::setCellConditions(cells, c);
    const dtpVORNAppDataHolder& settings = inVORNRecordAccess::getVORNAppDataHolder();
    for (int32_t i = 0; i < list->Length(); ++i) {
        int16_t state = Rules::kDisabled;
        // An action without a rule, such as refreshing the tree, keeps the state already in the
        // list.
        if (Rules::decide(list->GetNthAction(i), c, settings.PV, settings.PVSC, state)) list->SetNthActionState(i, state);
    }
}

void inVORNPublicationViewPanelActionComponent::DoAction(IActiveContext* ac, ActionID action, const PMPoint&,
                                                         IControlView*) {
    // A working copy: the mode and scroll actions change only this, and the comparison at the end
    // finds out whether there is anything to store.
    dtpVORNAppDataHolder settings = inVORNRecordAccess::getVORNAppDataHolder();
    const uint32_t id = action.Get();
    const uint32_t firstMode = kinVORNPVDisplayMode0ActionID.Get();
    if (id >= firstMode && id <= firstMode + 5) {
        // The same offset that decide compares with PV: the first mode's ID plus 3 stores 3.
        settings.PV = int32_t(id - firstMode);
    } else {
        switch (id) {
        case kinVORNPVMountPlannedPageActionID.Get(): doMountPlannedPage(ac, false); break;
        case kinVORNPVMountOnCurrentPageActionID.Get(): doMountPlannedPage(ac, true); break;
        case kinVORNPVUnmountPlannedPageActionID.Get(): doUnmountPlannedPage(ac); break;
        case kinVORNPVRemountPlannedPageActionID.Get(): doRemountPlannedPage(ac); break;
        case kinVORNPVUnmountCellsActionID.Get(): doSelectedCellAction(ac, 0); break;
        case kinVORNPVMountCellsActionID.Get(): doSelectedCellAction(ac, 1); break;
        case kinVORNPVRemountCellsActionID.Get(): doSelectedCellAction(ac, 2); break;
        case kinVORNPVCreateDocFromPlanActionID.Get(): doCreateDocFromPlan(ac); break;
        case kinVORNPVOpenActualPageActionID.Get(): doOpenActualPageDocument(); break;
        case kinVORNPVImportNotesActionID.Get(): doImportNotes(); break;
        case kinVORNPVSaveTemplateActionID.Get(): inVORNUIUtils::saveTemplateAsDocument(ac); break;
        case kinVORNPVPagePickupActionID.Get(): doPagePickup(ac); break;
        case kinVORNPVScrollToPlanActionID.Get(): settings.PVSC = !settings.PVSC; break;
        case kinVORNPVRefreshTreeActionID.Get(): doRefreshTree(); break;
        case kinVORNPVMountAnotherVariantActionID.Get(): doMountAnotherVariant(ac); break;
        case kinVORNPVRemoveCopiedVariantContentActionID.Get(): doRemoveCopiedVariantContent(ac); break;
        case kinVORNPVRemoveCommonSiblingContentActionID.Get(): doRemoveCommonSiblingVariantContent(ac); break;
        case kinVORNPVCopyVariantContentActionID.Get(): doCopyVariantContent(ac); break;
        case kinVORNPVCopySiblingContentActionID.Get(): doCopySiblingVariantContent(ac); break;
        // An action not handled here returns at once, so neither the settings nor the view are
        // touched.
        default: return;
        }
    }
    inVORNPublicationViewSelection& view = inVORNPublicationViewSelection::current();
    // The do methods report no result, so this point is also reached after an action that was
    // cancelled or found nothing to do. Choosing the display mode already in use leaves the copies
    // equal too, and then nothing is stored.
    if (settings == inVORNRecordAccess::getVORNAppDataHolder()) {
        view.frontDocumentChanged();
        return;
    }
    // Stored before the pages are laid out again, so that whatever reads the settings during the
    // layout meets the new values.
    inVORNRecordAccess::setVORNAppDataHolder(settings);
    view.relayoutPages();
}

// Finds the index of the page shown in the context's layout view. A missing document or view is
// asserted, while a view of another class is an ordinary case and gives -1 silently. pageName may
// be null, and it is written only when the page has an index of 0 or more, so callers must check
// the result before using the name.
int32_t inVORNPublicationViewPanelActionComponent::getCurrentPage(IActiveContext* ac, std::u16string* pageName) {
    IDocument* document = ac ? ac->GetContextDocument() : nullptr;
    if (!document) {
        assertActionMissing("doc");
        return -1;
    }
    IControlView* view = ac->GetContextView();
    if (!view) {
        assertActionMissing("cv");
        return -1;
    }
    if (::GetBoss(view)->GetClass() != kLayoutWidgetBoss) return -1;
    InterfacePtr<ILayoutControlData> layout(view, IID_ILAYOUTCONTROLDATA);
    InterfacePtr<IPageList> pages(::GetUIDRef(document), IID_IPAGELIST);
    if (!layout || !pages) return -1;
    const int32_t index = pages->GetPageIndex(layout->GetPage());
    if (index >= 0 && pageName) *pageName = pages->GetPageString(layout->GetPage(), false).GetText();
    return index;
}

// Picks the first variant, in plan order, whose name occurs anywhere in the variant line. An empty
// line or no match gives a default variant, which UpdateActionStates recognises by its empty
// versionObjectID.
dtpVariantInfo inVORNPublicationViewPanelActionComponent::getSelectedVariant(const dtpPagePlan& pagePlan) {
    const std::u16string line = inVORNPublicationViewSelection::current().variantLine();
    if (line.empty()) return {};
    // A variant without a name would occur in every line.
    for (const dtpVariantInfo& variant : pagePlan.planVariants)
        if (!variant.name.empty() && line.find(variant.name) != std::u16string::npos) return variant;
    return {};
}

// The target page travels in the detail's name. Normally that is the planned page's own name; for
// the current page it is replaced by that page's string, so with page "7" in view the detail is
// mounted under the name "7". The detail is a copy, so the selection keeps the original name.
void inVORNPublicationViewPanelActionComponent::doMountPlannedPage(IActiveContext* ac, bool onCurrentPage) {
    InterfacePtr<IinVORNLogicDocCmd> logicDocCmd = contextDocCmd(ac);
    if (!logicDocCmd) return;
    dtpObjectDetail detail = inVORNPublicationViewSelection::current().selectedPlannedPage();
    if (onCurrentPage) {
        std::u16string pageName;
        // Without a current page the action ends here, before anything in the document has
        // changed.
        if (getCurrentPage(ac, &pageName) == -1) return;
        detail.name = pageName;
    }
    if (detail.pagePlan.useMarkets) {
        // A plan with markets takes its own way: the variant hierarchy is set to kMountVariants
        // before mountVariants runs, and the question about an existing mount, the workspace and
        // the scrolling below are all skipped.
        dtpVariantHierarchyModel::getInstance().setMode(true, dtpVariantHierarchyModel::kMountVariants);
        mountVariants(detail, *logicDocCmd);
        return;
    }
    // Lives until the method returns, so it spans the question, the unmounting, the mounting and
    // the scrolling.
    inVORNStructureViewHidden hidden;
    if (dtpVORNPublicationViewUtils::getPagePlanMountedOn(detail) != -1) {
        const int16_t answer = CAlert::ModalAlert(PMString(kAlreadyMountedKey), PMString(u"OK", false),
                                                  PMString(u"Cancel", false), PMString(), kOKAnswer);
        // Any other answer leaves the existing mount as it is, since nothing has been taken out
        // yet.
        if (answer != kOKAnswer) return;
        // Taken out where it is, so that it is mounted once, on the page its name gives.
        logicDocCmd->unmountPlannedPage(detail);
    }
    useSessionWorkspace(detail);
    logicDocCmd->mountPlannedPage(detail);
    scrollToPlanWhenSet(detail);
}

void inVORNPublicationViewPanelActionComponent::doUnmountPlannedPage(IActiveContext* ac) {
    InterfacePtr<IinVORNLogicDocCmd> logicDocCmd = contextDocCmd(ac);
    if (!logicDocCmd) return;
    const dtpObjectDetail detail = inVORNPublicationViewSelection::current().selectedPlannedPage();
    // Checked first, so that a planned page that is not mounted ends in the alert and
    // unmountPlannedPage is not called for it.
    if (mountedPageOrAlert(detail) == -1) return;
    inVORNStructureViewHidden hidden;
    logicDocCmd->unmountPlannedPage(detail);
}

void inVORNPublicationViewPanelActionComponent::doRemountPlannedPage(IActiveContext* ac) {
    InterfacePtr<IinVORNLogicDocCmd> logicDocCmd = contextDocCmd(ac);
    if (!logicDocCmd) return;
    dtpObjectDetail detail = inVORNPublicationViewSelection::current().selectedPlannedPage();
    // The page has to be looked up before the unmounting, as afterwards there is no mount left to
    // read it from.
    const int32_t page = mountedPageOrAlert(detail);
    if (page == -1) return;
    // Mounted again where it is now, whatever its name says.
    detail.name = dtpVORNStringUtils::toString(page, false);
    inVORNStructureViewHidden hidden;
    logicDocCmd->unmountPlannedPage(detail);
    // Both kinds of plan are unmounted the same way above; only the mounting differs. The variants
    // are mounted with the detail that already carries the page found before, so they return to
    // that page.
    if (detail.pagePlan.useMarkets) {
        dtpVariantHierarchyModel::getInstance().setMode(true, dtpVariantHierarchyModel::kMountVariants);
        mountVariants(detail, *logicDocCmd);
        return;
    }
    useSessionWorkspace(detail);
    logicDocCmd->mountPlannedPage(detail);
}

// Changes the selected cells of a planned page that is already mounted. Mode 0 takes content out,
// mode 1 puts content in and mode 2 does both. What goes out is collected as records and what
// comes in as base cell indexes, and one cellAction call receives both lists, either of which may
// be empty.
void inVORNPublicationViewPanelActionComponent::doSelectedCellAction(IActiveContext* ac, int32_t mode) {
    InterfacePtr<IinVORNLogicDocCmd> logicDocCmd = contextDocCmd(ac);
    if (!logicDocCmd) return;
    inVORNPublicationViewSelection& view = inVORNPublicationViewSelection::current();
    dtpObjectDetail detail = view.selectedPlannedPage();
    const dtpVORNPlannedPageData* pageData = view.plannedPageData();
    if (!pageData) return assertActionMissing("pageData");
    // Works on a copy, so the selection and the cells read below stay the same even if the
    // widget's data changes meanwhile.
    const dtpVORNPlannedPageData model = *pageData;
    const std::set<int32_t> selected = model.getSelectedItems();
    if (selected.empty()) return;
    const int32_t page = mountedPageOrAlert(detail);
    if (page == -1) return;
    // The cells belong on the page where the plan is mounted now, so that page replaces the
    // planned page's own name.
    detail.name = dtpVORNStringUtils::toString(page, false);
    useSessionWorkspace(detail);
    IinVORNLogicDocCmd::CellIndexes indexes;
    IinVORNLogicDocCmd::DeletedCells records;
    for (int32_t cell : selected) {
        // With mode 2 and cells 3 and 5 selected, of which only 3 is in the base plan, the indexes
        // get one entry for cell 3, while the records take the actions of both cells. A cell
        // outside the base plan thus loses its content and gets none back.
        if (mode != 0 && model.isInBasePlan(cell)) indexes.push_back(model.getFirstBaseCellIndex(cell));
        if (mode != 1) appendCellRecords(model, cell, records);
    }
    inVORNStructureViewHidden hidden;
    // The variant is the one named in the variant line; if none is found there, the default
    // variant is passed.
    logicDocCmd->cellAction(detail, records, indexes, getSelectedVariant(detail.pagePlan));
}

// Makes a document from the selected plan. A plan without markets needs one call; a plan with
// markets first asks for the variants, creates the document from the first checked one and mounts
// the rest into it.
void inVORNPublicationViewPanelActionComponent::doCreateDocFromPlan(IActiveContext*) {
    dtpObjectDetail detail = inVORNPublicationViewSelection::current().selectedPlannedPage();
    const dtpVersionDetail& version = getUIDBFacade().getCurrentVersion();
    detail.workspace = version.workspace;
    Utils<IinVORNLogicCmd> logicCmd;
    if (!logicCmd) return assertActionMissing("logicCmd");
    if (detail.pagePlan.useMarkets) {
        dtpVariantHierarchyModel& variants = dtpVariantHierarchyModel::getInstance();
        variants.setMode(false, dtpVariantHierarchyModel::kMountVariants);
        inVORNUIUtils::showDialogTitled(kVariantDialog, true, kCreateDocTitleKey);
        IinVORNLogicDocCmd::Variants chosen = variants.getCheckedVariants();
        // With no variant checked the action ends before a document is created.
        if (chosen.empty()) return;
        const UIDRef created = logicCmd->createDocFromVariantPlan(detail, chosen.front());
        // A UIDRef without a database stands for no document, so there is nothing to mount the
        // remaining variants into.
        if (!created.GetDataBase()) return;
        // The first variant is already in the new document and must not be mounted a second time.
        // With three checked variants, one creates the document and two are left for
        // mountPlanVariants.
        chosen.erase(chosen.begin());
        // The other variants go into the new document, whatever document the action came from.
        if (!chosen.empty()) {
            inVORNStructureViewHidden hidden;
            // The command interface comes from the created document and not from the action's
            // context, which may belong to another document or to none.
            InterfacePtr<IinVORNLogicDocCmd> createdDocCmd(created, IID_IINVORNLOGICDOCCMD);
            if (!createdDocCmd) return assertActionMissing("logicDocCmd");
            createdDocCmd->mountPlanVariants(detail, chosen);
        }
    } else {
        AcquireWaitCursor waiting;
        (void)logicCmd->createDocFromPlan(detail, version.context, version.workspace);
    }
    // Reached by both kinds of plan, also when just one variant was checked; the early returns
    // above skip it.
    scrollToPlanWhenSet(detail);
}

// Relies on the action's rule, which enables it only when the actual page's detail holds exactly
// one asset; the count is not tested again here.
void inVORNPublicationViewPanelActionComponent::doOpenActualPageDocument() {
    AcquireWaitCursor waiting;
    dtpUIDTPAdaptor::openObjectDocument(inVORNPublicationViewSelection::current().selectedActualPage());
}

void inVORNPublicationViewPanelActionComponent::doImportNotes() {
    AcquireWaitCursor waiting;
    inVORNStructureViewHidden hidden;
    dtpUIDTPAdaptor::importNotes();
}

void inVORNPublicationViewPanelActionComponent::doRefreshTree() { inVORNPublicationViewSelection::current().resetTree(); }

// Copies plan items from the pages of a chosen document into the context document and relinks them
// to the selected planned page and its following siblings. Everything is gathered and the version
// mapping is settled before the target is changed, so each early return leaves the target as it
// was.
void inVORNPublicationViewPanelActionComponent::doPagePickup(IActiveContext* ac) {
    PickupSteps& steps = pickupSteps();
    const std::u16string file = steps.chooseDocument();
    if (file.empty()) return;
    const UIDRef pickup = steps.openDocument(file);
    // The pickup document is closed unsaved however the action ends.
    struct Closer {
        // It holds references, so the steps and the pickup reference must be declared before it.
        // Locals are destroyed in reverse order, which also means that the interface pointers
        // obtained below are released before the document is closed.
        PickupSteps& steps;
        const UIDRef& document;
        ~Closer() {
            // If opening failed there is no database, and the destructor has nothing to close.
            if (document.GetDataBase()) steps.closeDocument(document);
        }
    } closer{steps, pickup};
    InterfacePtr<IDocument> pickupDoc(pickup, IID_IDOCUMENT);
    if (!pickupDoc) return assertActionMissing("pickupDoc");
    InterfacePtr<IinVORNLogicDocCmd> pickupDocCmd(pickup, IID_IINVORNLOGICDOCCMD);
    if (!pickupDocCmd) return assertActionMissing("pickupDocCmd");
    InterfacePtr<IinVORNLogicDocCmd> target = contextDocCmd(ac);
    if (!target) return;
    // The index of the page in view is where the copying starts, so without a layout view there is
    // no place to put the first page.
    int32_t pageIndex = getCurrentPage(ac, nullptr);
    if (pageIndex == -1) {
        DTP_LOG(dtpLog::kError, "Page pickup: the document has no layout view to pick the pages up to\n");
        return;
    }
    inVORNPublicationViewSelection& view = inVORNPublicationViewSelection::current();
    const dtpObjectDetail plannedPage = view.selectedPlannedPage();
    const dtpObjectDetail parent = view.selectionParentDetail();

    std::set<std::u16string> sources;
    // The usage is listed by layer, but the mapping needs only the versions. The set merges them,
    // so a version used on three layers is offered once.
    for (const auto& [layer, versions] : pickupDocCmd->getLayerVersionUsage()) sources.insert(versions.begin(), versions.end());
    const std::set<std::u16string> targets(plannedPage.pagePlan.versionObjectIDs.begin(),
                                           plannedPage.pagePlan.versionObjectIDs.end());

    // The pickup document's pages in order, paired with the parent's planned pages from the
    // selected one on.
    IinVORNLogicDocCmd::NameMap planChanges;
    std::map<std::u16string, dtpObjectDetail> plannedPages;
    const std::vector<dtpObjectDetail>& children = parent.getChildren();
    // If the selected page is not among the parent's children, the search yields the end and the
    // loop below stops before forming a pair.
    auto child = std::find_if(children.begin(), children.end(),
                              [&](const dtpObjectDetail& c) { return c.objectRef == plannedPage.objectRef; });
    for (const auto& [page, pickupPlanID] : pickupDocCmd->getPageToPlanMap()) {
        // The pairing ends with the shorter side: five pickup pages and three planned pages from
        // the selected one on give three pairs, and the other two pickup pages are not copied.
        if (child == children.end()) break;
        planChanges.emplace(pickupPlanID, child->objectRef.objectID);
        // The details are kept by planned page ID because planChanges holds only IDs, while the
        // copying needs the whole detail.
        plannedPages.emplace(child->objectRef.objectID, *child);
        ++child;
    }

    const std::optional<IinVORNLogicDocCmd::NameMap> versions = steps.mapVersions(sources, targets);
    // No mapping means that the pickup is given up; the closer still closes the pickup document.
    if (!versions) return;
    AcquireWaitCursor waiting;
    std::vector<std::u16string> pickupVersions;
    // Only the pickup side of the mapping is needed for copying, to name the versions whose items
    // are taken over; the target side is used in the relinking.
    for (const auto& [from, to] : *versions) pickupVersions.push_back(from);
    inVORNStructureViewHidden hidden;
    // The index rises by one with each pair: starting at index 2, three pairs go to the indexes 2,
    // 3 and 4.
    for (const auto& [pickupPlanID, plannedPageID] : planChanges)
        target->copyPlanItemsFromDocument(pickup, pickupPlanID, pickupVersions, plannedPages[plannedPageID], pageIndex++);
    // Comes after all copying, when the new items are in the target. Both maps lead from the
    // pickup document's IDs to the target's, one for versions and one for planned pages.
    target->relinkDocument(*versions, planChanges);
}

CREATE_PMINTERFACE(inVORNPublicationViewPanelActionComponent, kinVORNPublicationViewPanelActionComponentImpl);
