// The document façade's page-plan operations: mounting and unmounting planned pages, the maps
// between pages and plans, variants held on layers, versions per layer and plan notes.
#include "inVORNLogicDocCmd.h"

#include "AcquireWaitCursor.h"
#include "dtpDBInterface.h"
#include "dtpDocument.h"
#include "dtpFlatPlanHandler.h"
#include "dtpLog.h"
#include "dtpObjectRetrievalInterface.h"
#include "dtpPageFactory.h"
#include "dtpPageItem.h"
#include "dtpPageItemIterator.h"
#include "dtpUndoScope.h"
#include "dtpVariantPlanEntry.h"
#include "dtpVORNUtils.h"
#include "inVORNCommandSequence.h"
#include "inVORNDocumentHelper.h"

#include <algorithm>
#include <functional>

namespace {
constexpr const char* kMountPlanKey = "0xa7a00kVORNLogicMountPlanCmdKey";
constexpr const char* kUnmountPlanKey = "0xa7a00kVORNLogicUnmountPlanCmdKey";
constexpr const char* kLayerActionKey = "0xa7a00kinVORNLogicStringKeyLayerActionCommand";
// Also shown for failed unmounts and failed variant operations, not just for mounting a page.
constexpr const char* kMountPageErrorKey = "0xa7a00kVORNMountPageErrorStringKey";

// The variant handling handles every variant and answers false when one failed: alerted once.
bool alertedOnFailure(bool done) {
    // Hands the result through unchanged, so it can wrap a call directly in a return statement.
    if (!done)
        DTP_ERROR_ALERT(kMountPageErrorKey, false);
    return done;
}

// Calls the visitor with every page item of the document that can be made.
void forEachPlacedItem(dtpDocument& document, const std::function<void(dtpPageItem&)>& visit) {
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    // The visitor is then not called at all and callers go on with empty collections:
    // versionsMountedFrom returns an empty set, for example, and getUnmountedVariants lists all
    // the plan's variants.
    if (!document.getDocumentHelper() || !DTP_ASSERT(factory))
        return;
    using Flag = dtpPageItemIteratorOptions::Flag;
    std::unique_ptr<dtpPageItemIterator> items = factory->createPageItemIterator(
        dtpPageItemIteratorOptions::with({Flag::kTextFrames, Flag::kGraphicFrames, Flag::kDescendIntoGroups,
                                          Flag::kTableOnce}),
        document);
    // Nothing else in the loop moves the iterator, so it relies on getCurrentItem to step on as
    // well as to return the item. The item is destroyed after its visit: a visitor must copy what
    // it wants to keep.
    while (items && items->hasNext())
        if (std::unique_ptr<dtpPageItem> item = items->getCurrentItem(); item && item->getPageItemHelper())
            visit(*item);
}

// The variants of the plan, in the plan's order, whose identifiers are (or are not) in the set.
IinVORNLogicDocCmd::Variants selectVariants(const dtpObjectDetail& plan, const std::set<std::u16string>& versions,
                                            bool used) {
    // One test serves both questions by comparing membership with the flag. For variants A, B, C
    // and the set {B}, used = true selects B, and used = false selects A and C, in that order.
    IinVORNLogicDocCmd::Variants selected;
    for (const dtpVariantInfo& variant : plan.pagePlan.planVariants)
        if ((versions.count(variant.versionObjectID) != 0) == used)
            selected.push_back(variant);
    return selected;
}

// The versions the items mounted from the plan were mounted with.
std::set<std::u16string> versionsMountedFrom(dtpDocument& document, const std::u16string& planID) {
    std::set<std::u16string> versions;
    forEachPlacedItem(document, [&](dtpPageItem& item) {
        // std::set::merge moves elements out of its argument, so it gets a temporary copy and the
        // page item's own version set stays intact. Versions already collected remain in the copy
        // and vanish with it.
        if (item.getPlaceDataHolder().plannedPageID == planID)
            versions.merge(std::set<std::u16string>(item.getVORNPageItemData().versions));
    });
    return versions;
}

}  // namespace

// The sequence is built with false, so no commit follows and the result does not decide whether it
// is kept; a failure is alerted and returned.
bool inVORNLogicDocCmd::mountPlannedPage(const dtpObjectDetail& plannedPage) {
    std::unique_ptr<dtpDocument> document = createDocument();
    if (!document)
        return false;
    AcquireWaitCursor cursor;
    inVORNCommandSequence sequence(PMString(kMountPlanKey), false);
    const bool mounted = dtpFlatPlanHandler(*document).mountPlannedPage(plannedPage);
    if (!mounted)
        DTP_ERROR_ALERT(kMountPageErrorKey, false);
    return mounted;
}

// With no return value, the alert is the one sign of a failed unmount; a document that cannot be
// built ends the call without one.
void inVORNLogicDocCmd::unmountPlannedPage(const dtpObjectDetail& plannedPage) {
    std::unique_ptr<dtpDocument> document = createDocument();
    if (!document)
        return;
    AcquireWaitCursor cursor;
    inVORNCommandSequence sequence(PMString(kUnmountPlanKey), false);
    if (!dtpFlatPlanHandler(*document).unmountPlannedPage(plannedPage))
        DTP_ERROR_ALERT(kMountPageErrorKey, false);
}

void inVORNLogicDocCmd::unmountPlanFromPage(int32_t pageIndex) {
    std::unique_ptr<dtpDocument> document = createDocument();
    if (!document)
        return;
    AcquireWaitCursor cursor;
    inVORNCommandSequence sequence(PMString(kUnmountPlanKey), false);
    if (!dtpFlatPlanHandler(*document).unmountPlanFromPage(pageIndex))
        DTP_ERROR_ALERT(kMountPageErrorKey, false);
}

std::vector<std::u16string> inVORNLogicDocCmd::checkPlansForPublication(const std::set<std::u16string>& planIDs,
                                                                         const dtpVORNObjectRef& publication) {
    std::unique_ptr<dtpDocument> document = createDocument();
    if (!document)
        return {};
    AcquireWaitCursor cursor;
    inVORNCommandSequence sequence(PMString(kLayerActionKey), true);
    std::vector<std::u16string> texts = document->checkPlansForPublication(planIDs, publication);
    // Committed whatever texts came back: they are the answer of the check, not a sign that it
    // failed.
    sequence.commit();
    return texts;
}

bool inVORNLogicDocCmd::performLayerVersionUpdates(const dtpLayerVersionMap& layers, bool first, int32_t mode,
                                                   bool second) {
    std::unique_ptr<dtpDocument> document = createDocument();
    if (!document)
        return false;
    AcquireWaitCursor cursor;
    inVORNCommandSequence sequence(PMString(kLayerActionKey), true);
    // Leaving before the commit rolls back layers already changed. The caller learns of it from
    // the false result, as no alert is raised.
    if (!document->applyLayerVersions(layers, first, mode, second))
        return false;
    sequence.commit();
    return true;
}

dtpLayerVersionMap inVORNLogicDocCmd::getLayerMap() {
    std::unique_ptr<dtpDocument> document = createDocument();
    return document ? document->getMountedLayerVersionData() : dtpLayerVersionMap();
}

// False means either that the layer is refused or that no document could be built.
bool inVORNLogicDocCmd::canUpdateLayer(const std::u16string& layerName) {
    std::unique_ptr<dtpDocument> document = createDocument();
    return document && document->canCreateOnLayer(layerName, false);
}

// Like the other map queries below, this opens no command sequence and returns an empty result
// when there is no document.
IinVORNLogicDocCmd::PageMarkings inVORNLogicDocCmd::getDocumentToPlanMap() {
    std::unique_ptr<dtpDocument> document = createDocument();
    return document ? document->buildPageMarkingMap() : PageMarkings();
}

IinVORNLogicDocCmd::PlanItems inVORNLogicDocCmd::getPlanMountedOnPage(double x, double y) {
    std::unique_ptr<dtpDocument> document = createDocument();
    return document ? document->getPlanMountedOnPage(x, y) : PlanItems();
}

IinVORNLogicDocCmd::PagePlans inVORNLogicDocCmd::getPageToPlanMap() {
    std::unique_ptr<dtpDocument> document = createDocument();
    return document ? document->getPageMarkingData() : PagePlans();
}

std::vector<dtpVORNPlaceDataHolder::MountedItemInfo> inVORNLogicDocCmd::getItemsMountedFromPlan(
    const std::u16string& planID) {
    std::unique_ptr<dtpDocument> document = createDocument();
    if (!document || !document->getDocumentHelper())
        return {};
    return document->getDocumentHelper()->getItemsMountedFromPlan(planID);
}

std::map<std::u16string, dtpPagePlan> inVORNLogicDocCmd::getMountedPlanInfo(const std::u16string& planID) {
    std::unique_ptr<dtpDocument> document = createDocument();
    return document ? document->getMountedPlanInfo(planID) : std::map<std::u16string, dtpPagePlan>();
}

IinVORNLogicDocCmd::LayerVersions inVORNLogicDocCmd::getLayerVersionUsage() {
    std::unique_ptr<dtpDocument> document = createDocument();
    return document ? document->getLayerVersionUsage(-1) : LayerVersions();
}

// Two documents are at work: this façade's own is the target, and the source is wrapped for the
// length of the call. No command sequence is opened in this method.
void inVORNLogicDocCmd::copyPlanItemsFromDocument(const UIDRef& sourceDocument, const std::u16string& planID,
                                                  const std::vector<std::u16string>& versionIDs,
                                                  const dtpObjectDetail& plan, int32_t pageIndex) {
    std::unique_ptr<dtpDocument> document = createDocument();
    if (!document)
        return;
    dtpDocument source(std::make_unique<inVORNDocumentHelper>(sourceDocument));
    document->placePlanItemsOnPages(source, planID, versionIDs, plan, pageIndex);
}

// Fetches one plan, the one named by the first entry's first item, and remounts the cells of all
// entries from it. The entries must therefore belong to the same plan: a cell ID that the fetched
// plan does not hold is skipped. The fetch comes before any change, so a server failure at that
// point leaves the document untouched.
void inVORNLogicDocCmd::remountItems(const MountedItemMap& items) {
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
    if (items.empty() || !DTP_ASSERT(factory) || !DTP_ASSERT(retrieval))
        return;
    // The page item that names an entry: the first of its items.
    const auto pageItemOf = [&](const dtpDocumentHelper::MountedItemEntry& entry) -> std::unique_ptr<dtpPageItem> {
        return entry.items.empty() ? nullptr : factory->getPageItem(*entry.items.begin(), 0);
    };
    std::unique_ptr<dtpPageItem> first = pageItemOf(items.begin()->second);
    if (!first)
        return;
    const dtpVORNPlaceDataHolder firstPlace = first->getPlaceDataHolder();
    // A reference into the page item, unlike the copied place data above, so first must stay alive
    // until the request below has been built.
    const dtpVORNPageItemDataHolder& firstData = first->getVORNPageItemData();
    const dtpVORNObjectRef planRef = dtpVORNObjectRef::Factory::createAssetObjectRef(firstPlace.plannedPageID, 2);
    const dtpFetchResult<dtpObjectDetail> fetched = retrieval->fetchSingleObjectDetail(
        dtpObjectDetailRequest(firstData.getWorkspaceID(), firstData.getContextID(), planRef, firstData.getContextID(),
                               firstData.getVersionID(), u""),
        true, {});
    if (fetched.failed) {
        DTP_LOG(dtpLog::kError, "Items not remounted - the plan could not be fetched: %s\n",
                fetched.reason.text().c_str());
        return;
    }
    std::unique_ptr<dtpDocument> document = createDocument();
    if (!document)
        return;
    // A copy that can be changed, because the workspace is set anew for each entry before its cell
    // is mounted.
    dtpObjectDetail plan = fetched.value;
    dtpFlatPlanHandler handler(*document);
    for (const auto& [key, entry] : items) {
        std::unique_ptr<dtpPageItem> item = pageItemOf(entry);
        if (!item)
            continue;
        const dtpVORNPlaceDataHolder place = item->getPlaceDataHolder();
        const std::vector<dtpPagePlan::Cell>& cells = plan.pagePlan.cells;
        const auto cell = std::find_if(cells.begin(), cells.end(),
                                       [&](const dtpPagePlan::Cell& candidate) { return candidate.cellID == place.cellID; });
        if (cell == cells.end())
            continue;
        // planChangeCell wants the cell's position in the plan, not its ID. With cells c1, c2, c3
        // and an item placed from c3, the index is 2.
        const int32_t cellIndex = static_cast<int32_t>(cell - cells.begin());
        plan.workspace = item->getVORNPageItemData().getWorkspaceID();
        // Released before its frame is deleted, so that no page item object is left standing for a
        // frame that is gone. The place data was copied above and still names the items to delete.
        item.reset();
        // Deleting the cell's items and mounting it again is one change: a remount that fails
        // (the server cannot be reached) puts the deleted items back.
        dtpUndoScope change("VORN remount cell");
        // The cell is mounted again only if its old items could be deleted. Each entry has its own
        // scope, so a cell that fails is put back while the cells already remounted stay and the
        // loop goes on.
        change.finish(handler.deleteCellItems(place.getMountedItemInfo()) && handler.planChangeCell(plan, cellIndex));
    }
}

// Without a document nothing can be mounted, so the plan's whole variant list is returned.
IinVORNLogicDocCmd::Variants inVORNLogicDocCmd::getUnmountedVariants(const dtpObjectDetail& plan) {
    std::unique_ptr<dtpDocument> document = createDocument();
    if (!document)
        return plan.pagePlan.planVariants;
    return selectVariants(plan, versionsMountedFrom(*document, plan.objectRef.objectID), false);
}

// Returns the plan's variants that are already mounted, with mountLayers rewritten to layer names
// of this document. The variants are copies, so the caller's plan keeps its template layer names.
IinVORNLogicDocCmd::Variants inVORNLogicDocCmd::getVariantSourceTargets(const dtpObjectDetail& plan) {
    std::unique_ptr<dtpDocument> document = createDocument();
    if (!document)
        return {};
    dtpLayerVersionMap layers;
    std::set<std::u16string> used;
    // One walk gathers two things with different reach: layer versions from all visited items,
    // whatever their plan, and used versions from items of this plan alone.
    forEachPlacedItem(*document, [&](dtpPageItem& item) {
        item.getMountedLayerVersionData(layers);
        if (item.getPlaceDataHolder().plannedPageID == plan.objectRef.objectID)
            used.merge(std::set<std::u16string>(item.getVORNPageItemData().versions));
    });
    Variants variants = selectVariants(plan, used, true);
    // Needed just for variants that name layers. If it is missing, those names stay as they are,
    // and the document's layers are still added below.
    dtpVariantPlanEntry* entry = dtpVariantPlanEntry::getInstance();
    for (dtpVariantInfo& variant : variants) {
        // Each template layer the variant mounts by the name of its layer in the document: a drop
        // goes onto the first, which must be the variant's own, however many the variant names.
        if (!variant.mountLayers.empty() && DTP_ASSERT(entry))
            for (std::u16string& layer : variant.mountLayers)
                layer = entry->variantLayerName(plan, variant, layer);
        // Adds further layers that hold this variant. If mountLayers is [L1] after the renaming
        // and the map has L1 and L2 for this version and L3 for another, L1 is found, L2 is
        // appended and L3 is ignored, giving [L1, L2]. The renaming has to come first, since the
        // search compares document layer names; appending keeps the variant's own layer in front.
        for (const auto& [layer, version] : layers)
            if (version.versionID == variant.versionObjectID &&
                std::find(variant.mountLayers.begin(), variant.mountLayers.end(), layer) == variant.mountLayers.end())
                variant.mountLayers.push_back(layer);
    }
    return variants;
}

bool inVORNLogicDocCmd::areAllVariantsMounted() {
    std::unique_ptr<dtpDocument> document = createDocument();
    dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
    if (!document || !DTP_ASSERT(retrieval))
        return true;
    // Plan ID to the union of versions its items were mounted with: two items of plan P with
    // versions {A} and {B} give P the set {A, B}. Items without a plan ID are left out. Keyed this
    // way, a plan is requested once, however many items it has.
    std::map<std::u16string, std::set<std::u16string>> plans;
    forEachPlacedItem(*document, [&](dtpPageItem& item) {
        const std::u16string plan = item.getPlaceDataHolder().plannedPageID;
        if (!plan.empty())
            plans[plan].merge(std::set<std::u16string>(item.getVORNPageItemData().versions));
    });
    std::vector<dtpObjectDetailRequest> requests;
    for (const auto& [plan, versions] : plans)
        requests.emplace_back(dtpDBInterface::getMainWorkspaceID(), dtpContextID(),
                              dtpVORNObjectRef::Factory::createPlannedPageRef(plan), dtpContextID(), u"", u"");
    if (requests.empty())
        return true;
    const dtpFetchResult<std::vector<dtpObjectDetail>> details = retrieval->fetchObjectDetails(requests, {});
    // If the plans cannot be fetched, completeness is not proven, and the answer is false.
    if (details.failed)
        return false;
    for (const dtpObjectDetail& detail : details.value) {
        if (!detail.pagePlan.useMarkets)
            return true;
        const auto used = plans.find(detail.objectRef.objectID);
        // A quick way out: two mounted versions cannot cover three variants. Enough versions are
        // no proof, though: {A, X} against variants A and B passes this test with two of each, and
        // the loop below then finds B missing.
        if (used == plans.end() || used->second.size() < detail.pagePlan.planVariants.size())
            return false;
        for (const dtpVariantInfo& variant : detail.pagePlan.planVariants)
            if (used->second.count(variant.versionObjectID) == 0)
                return false;
    }
    return true;
}

void inVORNLogicDocCmd::showVariantLayers(const std::u16string& variantID) {
    std::unique_ptr<dtpDocument> document = createDocument();
    if (!document || !document->getDocumentHelper())
        return;
    dtpDocumentHelper& helper = *document->getDocumentHelper();
    // An empty ID stands for no particular variant and passes the helper's full layer list from
    // getLayers.
    if (variantID.empty()) {
        helper.setVisibleLayers(helper.getLayers(false));
        return;
    }
    std::set<std::u16string> layers;
    // A layer counts as soon as one item on it was mounted with the variant, even if it holds
    // other variants' items too. If no item matches, the helper is given an empty set.
    forEachPlacedItem(*document, [&](dtpPageItem& item) {
        if (item.getVORNPageItemData().versions.count(variantID) != 0)
            layers.insert(item.getLayerName());
    });
    helper.setVisibleLayers(layers);
}

// An empty variant list yields false without an alert, because the check stands before the wrapped
// call; the sequence is then not committed. Capturing by reference is sound since inMountSequence
// runs the body before it returns.
bool inVORNLogicDocCmd::mountPlanVariants(const dtpObjectDetail& plan, const Variants& variants) {
    return inMountSequence([&](dtpVariantPlanEntry& entry, dtpDocument& document) {
        return !variants.empty() && alertedOnFailure(entry.mountPlanVariants(document, plan, variants));
    });
}

// The mode is reduced to a flag: 0 becomes false, while 1, 2 or any other value becomes true. The
// result of inMountSequence is dropped, so the user hears of a failed operation through the alert,
// whereas missing variant handling is just logged.
void inVORNLogicDocCmd::processVariantContent(const dtpObjectDetail& plan, const Variants& variants, int32_t mode) {
    inMountSequence([&](dtpVariantPlanEntry& entry, dtpDocument& document) {
        return alertedOnFailure(entry.processVariantContent(document, plan, variants, mode != 0));
    });
}

// Works as processVariantContent does, including the reduction of mode to a flag, with the
// sibling's ID passed along.
void inVORNLogicDocCmd::processCopySiblingVariantContent(const dtpObjectDetail& plan, const std::u16string& siblingID,
                                                         const Variants& variants, int32_t mode) {
    inMountSequence([&](dtpVariantPlanEntry& entry, dtpDocument& document) {
        return alertedOnFailure(entry.processCopySiblingVariantContent(document, plan, siblingID, variants, mode != 0));
    });
}

// Gives the variant operations one frame: document, wait cursor, sequence, variant handling, then
// the body. The body's result decides both the commit and the return value, so a body must return
// false if its changes are not to be kept. An alert raised in the body comes while the sequence is
// still open, before the rollback.
bool inVORNLogicDocCmd::inMountSequence(const std::function<bool(dtpVariantPlanEntry&, dtpDocument&)>& body) {
    std::unique_ptr<dtpDocument> document = createDocument();
    if (!document)
        return false;
    AcquireWaitCursor cursor;
    // Committed whole or rolled back whole: a variant operation that fails part-way (a server
    // gone between its requests) leaves the document as it was.
    inVORNCommandSequence sequence(PMString(kMountPlanKey), true);
    dtpVariantPlanEntry* entry = dtpVariantPlanEntry::getInstance();
    if (!entry) {
        DTP_LOG(dtpLog::kError, "Plan variants not handled - no variant handling is installed\n");
        return false;
    }
    const bool done = body(*entry, *document);
    if (done)
        sequence.commit();
    return done;
}

bool inVORNLogicDocCmd::cellAction(const dtpObjectDetail& plan, const DeletedCells& deletedCells,
                                   const CellIndexes& cellIndexes, const dtpVariantInfo& variant) {
    // Not wrapped in alertedOnFailure: a failed cell action is rolled back like the others, but
    // the caller has to act on the false result itself.
    return inMountSequence([&](dtpVariantPlanEntry& entry, dtpDocument& document) {
        return entry.cellAction(document, plan, deletedCells, cellIndexes, variant);
    });
}

// Opens no command sequence; the list is empty when no document could be built.
std::vector<dtpPagePlanState> inVORNLogicDocCmd::refreshPagePlanState(const dtpVORNObjectRef& publication) {
    std::unique_ptr<dtpDocument> document = createDocument();
    if (!document)
        return {};
    return document->getPagePlanState(publication).value;
}

// Does nothing, and reports nothing, when no document can be built.
void inVORNLogicDocCmd::importNotes() {
    if (std::unique_ptr<dtpDocument> document = createDocument())
        document->importNotes();
}
