// Mounting, copying and removing the content of one plan variant in one document.

#include "MountVariantHandler.h"

#include "dtpDocument.h"
#include "dtpDocumentHelper.h"
#include "dtpFlatPlanHandler.h"
#include "dtpLog.h"
#include "dtpObjectDetail.h"
#include "dtpPageFactory.h"
#include "dtpPageItem.h"
#include "dtpPageItemHelper.h"
#include "dtpPageItemIterator.h"
#include "dtpRawPointers.h"
#include "dtpRunContext.h"
#include "dtpVORNLogicEvent.h"
#include "dtpVariantFlatPlanHandler.h"
#include "dtpVersionInterface.h"

#include <algorithm>

namespace {

constexpr const char* kLayerMismatchKey = "0xa7a00kVORNLayerMismatchKey";

using Flag = dtpPageItemIteratorOptions::Flag;

bool contains(const std::vector<std::u16string>& list, const std::u16string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// Both references are kept for the life of this object, so the plan handler and the document must
// outlive it.
MountVariantHandler::MountVariantHandler(dtpVariantFlatPlanHandler& handler, dtpDocument& document)
    : fHandler(handler), fDocument(document) {}

MountVariantHandler::~MountVariantHandler() = default;

dtpObjectDetail MountVariantHandler::ownPlan() const {
    // The plan is copied before its version list is replaced; the handler's own plan keeps all its
    // versions, while mounts made from the copy name this variant alone.
    dtpObjectDetail plan = fHandler.getPlan();
    plan.pagePlan.versionObjectIDs = {fHandler.getVariantID()};
    return plan;
}

bool MountVariantHandler::isPlanItem(const dtpVORNPlaceDataHolder& place) const {
    const std::u16string& planID = fHandler.getPlan().objectRef.objectID;
    // The test for an empty plan ID comes first, since otherwise items without any planned page
    // would compare equal to a plan without an ID.
    return !planID.empty() && place.plannedPageID == planID;
}

MountVariantHandler::Items MountVariantHandler::walkDocument(const dtpPageItemIteratorOptions& options) {
    Items items;
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    std::unique_ptr<dtpPageItemIterator> walk =
        DTP_ASSERT(factory) ? factory->createPageItemIterator(options, fDocument) : nullptr;
    // An empty result can mean an empty document or no iterator at all. removeVariantItems reads
    // this flag right after its walk to tell the two apart; each walk overwrites it.
    fWalked = walk != nullptr;
    while (walk && walk->hasNext())
        if (std::unique_ptr<dtpPageItem> item = walk->getCurrentItem())
            items.push_back(std::move(item));
    return items;
}

// ---- steps

std::u16string MountVariantHandler::getVariantLayers(const std::u16string& versionID, std::set<std::u16string>& layers) {
    // When the reference is the own variant there is nothing to copy from. The operations take the
    // empty answer as "no base" and either fail or fall back to an ordinary mount.
    if (versionID == fHandler.getVariantID())
        return {};
    layers.clear();
    const std::u16string furniture = dtpVORNObjectRef::Factory::createFurnitureRef().objectTypeID;
    const std::u16string planNote = dtpVORNObjectRef::Factory::createPlanNoteRef(u"").objectTypeID;
    // This walk descends into groups, so a layer is found even if the variant's items on it sit
    // inside a group; the walks that copy or remove ask for the groups themselves instead.
    for (const std::unique_ptr<dtpPageItem>& item : walkDocument(dtpPageItemIteratorOptions::with(
             {Flag::kTextFrames, Flag::kGraphicFrames, Flag::kTables, Flag::kDescendIntoGroups}))) {
        const dtpVORNPlaceDataHolder place = item->getPlaceDataHolder();
        const std::u16string& type = place.objectRef.objectTypeID;
        if (isPlanItem(place) && type != furniture && type != planNote &&
            item->getVORNPageItemData().versions.count(versionID))
            layers.insert(item->getLayerName());
    }
    return versionID;
}

// With own variant V2 and other variant V1, a mount filtered to {V2} makes the cell own, {V1}
// makes it the other's, and {V1, V2} makes it own unless the mount is a template. The results
// decide what collectLayerItems leaves out, so this has to run before a copy.
void MountVariantHandler::classifyCells(const std::u16string& otherID) {
    fOwnCells.clear();
    fOtherCells.clear();
    const std::u16string& own = fHandler.getVariantID();
    const std::vector<dtpPagePlan::Cell>& cells = fHandler.getPlan().pagePlan.cells;
    for (size_t index = 0; index < cells.size(); ++index)
        for (const dtpPagePlan::CellMount& mount : cells[index].mounts) {
            // A filter that names neither variant, an empty one included, puts the cell in neither
            // set, so its content counts as common and is copied. A cell with several mounts can
            // land in both sets, and if a cell ID occurs twice, the later index is kept.
            const std::vector<std::u16string>& filter = mount.filterVersionObjectIDList;
            const bool forOther = contains(filter, otherID);
            const bool forOwn = contains(filter, own);
            // A template mount for both variants is common content; a mount for the own
            // variant alone makes the cell its own.
            if ((forOwn && !forOther) || (forOwn && forOther && !mount.isTemplate))
                fOwnCells[cells[index].cellID] = static_cast<int32_t>(index);
            else if (forOther && !forOwn)
                fOtherCells.insert(cells[index].cellID);
        }
}

// The record is written only on success, so after a failure the caller still holds what it passed
// in.
dtpStatus MountVariantHandler::versionRecordOf(const std::u16string& versionID, dtpLayerVersion& record) {
    dtpVersionInterface* versions = dtpVersionInterface::getInstance();
    const dtpVersionDetail detail = DTP_ASSERT(versions) ? versions->getVersionDetail(versionID) : dtpVersionDetail();
    // An unanswered request gives an empty detail: no layer may take an empty version.
    if (detail.versionID.empty())
        return DTP_FAIL(dtpLog::kError, dtpStatus::kServer, "Version %ls could not be read: variant content not copied\n",
                        versionID.c_str());
    record = dtpLayerVersion();
    record.versionID = detail.versionID;
    record.contextID = detail.context;
    record.workspaceID = detail.workspace;
    return dtpStatus::ok();
}

// While fResult is true, items are gathered for the copy; once it turns false, no further step
// adds any. Items from earlier steps may remain in the list, but copyCollectedItems refuses to
// copy them.
void MountVariantHandler::collectLayerItems(const std::vector<LayerStep>& steps, const Items& walked,
                                            std::vector<dtpPageItem*>& items, const std::u16string& cellFilter,
                                            std::set<std::u16string>& all, std::set<std::u16string>& visible,
                                            bool failOnCreate) {
    dtpDocumentHelper* helper = fDocument.getDocumentHelper();
    // Grouping the walked items by layer once spares a pass over the whole document for each step.
    // The pointers borrow from walked, which must live until the copy has finished.
    std::map<std::u16string, std::vector<dtpPageItem*>> byLayer;
    for (const std::unique_ptr<dtpPageItem>& item : walked)
        byLayer[item->getLayerName()].push_back(item.get());
    for (const LayerStep& step : steps) {
        if (failOnCreate && !fResult)
            break;
        // A new layer is added to both sets: to all, so that a later step with the same target
        // does not create it again, and to visible, so that it is still shown when copyContent
        // restores the visibility.
        if (!all.count(step.target)) {
            if (helper && helper->createLayer(step.target)) {
                all.insert(step.target);
                visible.insert(step.target);
            } else if (failOnCreate) {
                fResult = false;
            } else {
                DTP_LOG(dtpLog::kError, "Layer %ls not created: nothing copied onto it\n", step.target.c_str());
                continue;
            }
        }
        // The two maps are keyed differently: the copy looks up a target by its source layer,
        // while the version stamp is looked up by the target layer on which the copy lies.
        fLayerTargets[step.source] = step.target;
        fLayerVersions[step.target] = step.version;
        if (!fResult)
            continue;
        // The target is checked before anything is copied onto it. Items without a version are
        // tolerated, but one item stamped with another version stops the copy, so that content of
        // two versions is not mixed on one layer.
        for (dtpPageItem* item : byLayer[step.target]) {
            const std::u16string version = item->getVORNPageItemData().getVersionID();
            if (!version.empty() && version != step.version.versionID) {
                DTP_ERROR_ALERT(kLayerMismatchKey, false);
                fResult = false;
                break;
            }
        }
        if (!fResult)
            continue;
        for (dtpPageItem* item : byLayer[step.source]) {
            const dtpVORNPlaceDataHolder place = item->getPlaceDataHolder();
            // Cells the own variant mounts itself are left out because they would otherwise appear
            // twice, and cells of the other variant because they are not common. An empty
            // cellFilter admits all remaining cells.
            if (isPlanItem(place) && !fOtherCells.count(place.cellID) && !fOwnCells.count(place.cellID) &&
                (cellFilter.empty() || cellFilter == place.cellID))
                items.push_back(item);
        }
    }
}

void MountVariantHandler::copyCollectedItems(const std::vector<dtpPageItem*>& items) {
    dtpDocumentHelper* helper = fDocument.getDocumentHelper();
    if (!fResult || items.empty() || !helper)
        return;
    std::vector<dtpPageItem*> remaining = items;
    while (!remaining.empty()) {
        dtpPageItemHelper* first = remaining.front()->getPageItemHelper();
        const int32_t pageIndex = first ? first->getPageIndex() : -1;
        std::vector<dtpPageItem*> page, rest;
        // Each round takes the items on the page of the first remaining item: for pages 3, 4, 3,
        // the first round copies both items of page 3 and the second the one of page 4. The order
        // within a page is kept.
        for (dtpPageItem* item : remaining) {
            dtpPageItemHelper* itemHelper = item->getPageItemHelper();
            (itemHelper && itemHelper->getPageIndex() == pageIndex ? page : rest).push_back(item);
        }
        dtpDocumentHelper::PageItems copies;
        // Source and destination are the same document and the offsets are zero, so the copies
        // keep their places and differ only in the layer that fLayerTargets gives them.
        helper->copyToDestination(pageIndex, 0, 0, page, *helper, fLayerTargets, copies);
        // The copies of one page are one run: a part that several copies reach acts once.
        dtpRunContext::Scope run;
        run.counts().reset();
        // The copies take the version, context and workspace of their new layer; a text frame
        // passes them on to the tables and inline items of its story.
        for (auto copy = copies.rbegin(); copy != copies.rend(); ++copy)
            if (*copy)
                (*copy)->layerAction(fLayerVersions, false, true, 0, false);
        remaining = std::move(rest);
    }
}

void MountVariantHandler::copyContent(const std::u16string& referenceID, const std::set<std::u16string>& layers,
                                      bool onlyNamedLayers, const std::u16string& cellFilter, bool fromBase) {
    const std::u16string reference = fHandler.getDisplayName(referenceID);
    const std::u16string own = fHandler.getLayerMapping();
    dtpDocumentHelper* helper = fDocument.getDocumentHelper();
    // Leaving here does not touch fResult. The operations set it to false before they call, so a
    // copy without a name, layer or document is reported as failed.
    if (reference.empty() || own.empty() || !helper) {
        DTP_LOG(dtpLog::kInfo, "Variant content of %ls not copied: no name, layer or document\n", referenceID.c_str());
        return;
    }
    dtpLayerVersion version;
    // The version is fetched before any layer is created, so a failed request leaves the document
    // as it was.
    if (!versionRecordOf(fHandler.getVariantID(), version)) {
        fResult = false;
        return;
    }
    std::set<std::u16string> all = helper->getLayers(false);
    std::set<std::u16string> visible = helper->getLayers(true);
    // The steps below work only while fResult is true, so it is set here and any of them can turn
    // it back to false.
    fResult = true;
    std::vector<LayerStep> steps;
    // For sibling content, a layer whose name lacks the sibling's display name is passed over:
    // with the name "North", a layer "North Text" is taken and "Text" is not. For base content
    // every collected layer is taken.
    for (const std::u16string& layer : layers)
        if (!onlyNamedLayers || layer.find(reference) != std::u16string::npos)
            steps.push_back({layer, dtpVariantFlatPlanHandler::makeVariantName(layer, reference, own), version});
    // The walked items own what the raw pointers in items refer to, so they have to stay in scope
    // until copyCollectedItems returns.
    const Items walked = walkDocument(
        dtpPageItemIteratorOptions::with({Flag::kTextFrames, Flag::kGraphicFrames, Flag::kGroups}));
    std::vector<dtpPageItem*> items;
    collectLayerItems(steps, walked, items, cellFilter, all, visible, true);
    copyCollectedItems(items);
    copyPriceVariantLayers(cellFilter, visible, fromBase);
    // The visibility is set last, when the set also contains the layers created for the variant
    // and its price variants. This happens even if the copy failed on the way.
    helper->setVisibleLayers(visible);
}

void MountVariantHandler::copyBaseContent(const std::u16string& cellFilter) {
    // This relies on getVariantLayers having filled fBaseLayers and on classifyCells having sorted
    // the cells against the base.
    copyContent(fBaseVariantID, fBaseLayers, false, cellFilter, true);
}

void MountVariantHandler::copySiblingContent(const std::u16string& siblingID, const std::u16string& cellFilter) {
    copyContent(siblingID, fSiblingLayers, true, cellFilter, false);
}

void MountVariantHandler::copyPriceVariantLayers(const std::u16string& cellFilter, std::set<std::u16string>& visible,
                                                 bool fromBase) {
    const dtpVariantInfo* reference = fHandler.findVariant(fromBase ? fBaseVariantID : fSiblingVariantID);
    const dtpVariantInfo* own = fHandler.findVariant(fHandler.getVariantID());
    dtpDocumentHelper* helper = fDocument.getDocumentHelper();
    if (!reference || reference->priceVariants.empty() || !own || !helper)
        return;
    // Only the first price variant of the reference serves as the source: if the base has P1 and
    // P2 and the own variant has Q1 and Q2, both Q1 and Q2 are filled from the layers of P1.
    const std::u16string seed = reference->priceVariants.front().getDisplayName();
    // An empty seed has to end the copy, because every layer name starts with an empty string and
    // each layer would be taken as a source.
    if (seed.empty())
        return;
    for (const dtpVariantInfo& price : own->priceVariants) {
        const std::u16string name = price.getDisplayName();
        if (name.empty())
            continue;
        dtpLayerVersion version;
        // A version that cannot be read ends the loop and fails the operation; price variants
        // handled before it keep their copies.
        if (!versionRecordOf(price.versionObjectID, version)) {
            fResult = false;
            return;
        }
        // The layers are read again in each round, since the main copy and earlier rounds may have
        // created some.
        std::set<std::u16string> all = helper->getLayers(false);
        // All price variants share the same source layers but have different targets, so the maps
        // start empty and hold only the layers of the current one.
        fLayerVersions.clear();
        fLayerTargets.clear();
        std::vector<LayerStep> steps;
        for (const std::u16string& layer : std::set<std::u16string>(all))
            if (layer.starts_with(seed))
                steps.push_back({layer, dtpVariantFlatPlanHandler::makeVariantName(layer, seed, name), version});
        const Items walked = walkDocument(
            dtpPageItemIteratorOptions::with({Flag::kTextFrames, Flag::kGraphicFrames, Flag::kGroups}));
        std::vector<dtpPageItem*> items;
        // Here a layer that cannot be created is passed over without failing the operation, unlike
        // in the main copy; a version mismatch on a target still fails it.
        collectLayerItems(steps, walked, items, cellFilter, all, visible, false);
        copyCollectedItems(items);
    }
}

// ---- operations

bool MountVariantHandler::copyVariantContent() {
    fResult = false;
    fBaseVariantID = getVariantLayers(fHandler.getDefaultVariantID(), fBaseLayers);
    // The answer is empty when this variant is itself the default one, so there is no base to copy
    // from.
    if (fBaseVariantID.empty()) {
        DTP_LOG(dtpLog::kError, "Copy variant content requested but base not found");
        return false;
    }
    classifyCells(fBaseVariantID);
    copyBaseContent(u"");
    return fResult;
}

bool MountVariantHandler::copySiblingVariantContent(const std::u16string& siblingID, const dtpVariantInfo&) {
    fResult = false;
    // The ID must be stored before the copy starts, because copyPriceVariantLayers finds the
    // sibling through fSiblingVariantID and not through a parameter.
    fSiblingVariantID = getVariantLayers(siblingID, fSiblingLayers);
    if (fSiblingVariantID.empty()) {
        DTP_LOG(dtpLog::kError, "Copy sibling variant content requested but source not found");
        return false;
    }
    classifyCells(fSiblingVariantID);
    copySiblingContent(siblingID, u"");
    return fResult;
}

bool MountVariantHandler::removeCopiedVariantContent() {
    fResult = false;
    fBaseVariantID = getVariantLayers(fHandler.getDefaultVariantID(), fBaseLayers);
    if (fBaseVariantID.empty()) {
        DTP_LOG(dtpLog::kError, "Remove of copied content requested but base not found");
        return false;
    }
    classifyCells(fBaseVariantID);
    std::set<std::u16string> keep;
    // Cells that the variant mounts itself did not come from the base, so they are kept; the
    // variant's other items placed from this plan are removed.
    for (const auto& [cellID, index] : fOwnCells)
        keep.insert(cellID);
    fResult = removeVariantItems(keep, {});
    return fResult;
}

bool MountVariantHandler::removeCommonSiblingVariantContent(const std::u16string& siblingID) {
    fResult = false;
    fSiblingVariantID = getVariantLayers(siblingID, fSiblingLayers);
    if (fSiblingVariantID.empty()) {
        DTP_LOG(dtpLog::kError, "Remove of common sibling content requested but source not found");
        return false;
    }
    // The cells are sorted against the sibling here, not the base, so a cell may count as own in
    // this operation and as common in removeCopiedVariantContent.
    classifyCells(fSiblingVariantID);
    std::set<std::u16string> keep;
    for (const auto& [cellID, index] : fOwnCells)
        keep.insert(cellID);
    fResult = removeVariantItems(keep, {});
    return fResult;
}

bool MountVariantHandler::removeVariantItems(const std::set<std::u16string>& keep, const std::set<std::u16string>& take) {
    // All items are collected before the first one is destroyed, so the iterator never runs over a
    // document that is changing.
    Items items = walkDocument(dtpPageItemIteratorOptions::with({Flag::kTextFrames, Flag::kGraphicFrames, Flag::kGroups}));
    if (!fWalked) {
        DTP_LOG(dtpLog::kInfo, "Variant items not removed: the document could not be walked\n");
        return false;
    }
    for (const std::unique_ptr<dtpPageItem>& item : items) {
        const dtpVORNPlaceDataHolder place = item->getPlaceDataHolder();
        if (fHandler.isVariantVersion(item->getVORNPageItemData().getVersionID()) && isPlanItem(place) &&
            !keep.count(place.cellID) && (take.empty() || take.count(place.cellID)))
            item->destroy();
    }
    // A completed walk counts as success even if no item matched, so removing content a second
    // time also answers true.
    return true;
}

bool MountVariantHandler::mountPlannedPage() {
    fResult = false;
    fBaseVariantID = getVariantLayers(fHandler.getDefaultVariantID(), fBaseLayers);
    const dtpObjectDetail& plan = fHandler.getPlan();
    // Without a base, or when the plan has a pickup page, nothing is shared: the whole page is
    // mounted in the ordinary way with this variant as the only version.
    if (fBaseVariantID.empty() || !plan.pagePlan.pickupPage.isEmpty()) {
        fResult = dtpFlatPlanHandler(fDocument).mountPlannedPage(ownPlan());
        return fResult;
    }
    dtpVORNLogicEvent& events = dtpVORNLogicEvent::getInstance();
    events.raisePlanEvent(dtpVORNLogicEvent::kBeforeMountPlan, &fDocument, plan);
    classifyCells(fBaseVariantID);
    copyBaseContent(u"");
    // Own cells are mounted after the common content, and also when copying that content failed.
    if (!fOwnCells.empty()) {
        const dtpObjectDetail own = ownPlan();
        dtpFlatPlanHandler flat(fDocument);
        // A cell that could not be mounted fails the mount: it is not reported as done.
        for (const auto& [cellID, index] : fOwnCells)
            if (!flat.planChangeCell(own, index)) {
                DTP_LOG(dtpLog::kError, "Own cell %ls of variant %ls was not mounted\n", cellID.c_str(),
                        fHandler.getVariantID().c_str());
                // The loop can only turn the result to false. A later cell that mounts well
                // therefore hides neither an earlier failure nor a failed copy.
                fResult = false;
            }
    }
    // The closing event is raised on failure too, so listeners get a matching end for each start.
    events.raisePlanEvent(dtpVORNLogicEvent::kAfterMountPlan, &fDocument, plan);
    return fResult;
}

bool MountVariantHandler::mountPageCell(int32_t cellIndex) {
    const dtpObjectDetail own = ownPlan();
    dtpFlatPlanHandler flat(fDocument);
    fResult = false;
    fBaseVariantID = getVariantLayers(fHandler.getDefaultVariantID(), fBaseLayers);
    if (fBaseVariantID.empty()) {
        // Without a base, the cell is mounted directly from the server for this variant, and the
        // result of that mount is the answer.
        DTP_LOG(dtpLog::kError, "Mount page cell called without a variant - should never happen");
        fResult = flat.planChangeCell(own, cellIndex);
        return fResult;
    }
    const std::vector<dtpPagePlan::Cell>& cells = fHandler.getPlan().pagePlan.cells;
    // Without a cell there is no filter: the whole base content would be copied.
    if (cellIndex < 0 || static_cast<size_t>(cellIndex) >= cells.size()) {
        DTP_LOG(dtpLog::kError, "Plan %ls has no cell %d\n", fHandler.getPlan().objectRef.objectID.c_str(), cellIndex);
        return false;
    }
    const std::u16string& cellID = cells[static_cast<size_t>(cellIndex)].cellID;
    classifyCells(fBaseVariantID);
    // The index is compared as well as the ID, because fOwnCells keeps only one index for each
    // cell ID.
    if (const auto found = fOwnCells.find(cellID); found != fOwnCells.end() && found->second == cellIndex) {
        fResult = flat.planChangeCell(own, cellIndex);
    } else if (!fOtherCells.count(cellID)) {
        // A common cell is copied from the base with its ID as the filter, and copyContent sets
        // the result. A cell of the base variant alone reaches neither branch, so nothing changes
        // and the answer stays false.
        dtpVORNLogicEvent& events = dtpVORNLogicEvent::getInstance();
        events.raisePlanEvent(dtpVORNLogicEvent::kBeforeMountPlanCell, &fDocument, fHandler.getPlan());
        copyBaseContent(cellID);
        events.raisePlanEvent(dtpVORNLogicEvent::kAfterMountPlanCell, &fDocument, fHandler.getPlan());
    }
    return fResult;
}
