// The document's plan operations: plan notes, page markings, version usage per page and layer,
// marking placed items, copying placed items into another document and placing a plan's items
// from another document.

#include "dtpDocument.h"

#include "dtpDBInterface.h"
#include "dtpDocumentHelper.h"
#include "dtpFlatPlanEntry.h"
#include "dtpLog.h"
#include "dtpObjectDetail.h"
#include "dtpObjectRetrievalInterface.h"
#include "dtpPagePlanState.h"
#include "dtpPageItem.h"
#include "dtpPageItemIterator.h"
#include "dtpPlaceData.h"
#include "dtpPlaceHandler.h"
#include "dtpRawPointers.h"
#include "dtpServerCodes.h"
#include "dtpUserMessageHandler.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNUtils.h"
#include "dtpVersionInterface.h"

#include <algorithm>
#include <set>

namespace {

const char* const kDocumentPlansCategory = "dtpDocument";
using Flag = dtpPageItemIteratorOptions::Flag;

// The plan with the most items; among equal counts the first ID in code-unit order.
std::u16string mostUsedPlan(const std::map<std::u16string, int32_t>& counts) {
    // The map iterates in ascending ID order and the comparison is strict, so a later plan with an
    // equal count never displaces an earlier one. With A:2, B:3, C:3 the result is B. An empty map
    // gives an empty string, which callers read as "no plan".
    std::u16string plan;
    int32_t most = 0;
    for (const auto& [id, count] : counts)
        if (count > most) {
            plan = id;
            most = count;
        }
    return plan;
}

std::u16string translated(const char* key) { return dtpUserMessageHandler::current().translate(key); }

// The details of the versions; none without versions or when the server gives none.
std::vector<dtpVersionDetail> versionDetailsOf(const std::vector<std::u16string>& versionIDs) {
    dtpVersionInterface* versions = dtpVersionInterface::getInstance();
    return versions && !versionIDs.empty() ? versions->fetchMapping(versionIDs).value : std::vector<dtpVersionDetail>();
}

}  // namespace

// ---- plan notes

bool dtpDocument::isNoteLayer(const std::u16string& layer) {
    // Two names count as note layers: the fixed one that importNotes mounts on and clears, and the
    // one configured in the application data. Both must stay in this test, since
    // getPageVersionUsage relies on it to keep notes out of the version statistics.
    return layer == kActualNotesLayer || layer == dtpVORNUtils::getVORNAppDataHolder().getNoteLayerName();
}

// Works in a fixed order: fetch the document's object with its children, clear the note layer on
// the pages, then mount the notes of the fetched children. Clearing comes after the fetch so that
// a server failure cannot cost the user the notes already on the pages.
void dtpDocument::importNotes() {
    dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
    if (!fHelper || !DTP_ASSERT(retrieval))
        return;
    dtpObjectDetailRequest request(dtpDBInterface::getMainWorkspaceID(), dtpContextID(), getVORNDocData().object,
                                   dtpContextID(), u"", u"");
    request.addDefaultSelector();
    const dtpFetchResult<dtpObjectDetail> fetched = retrieval->fetchSingleObjectDetail(request, true, {});
    // The notes on the pages stay until there are notes to replace them with.
    if (fetched.failed) {
        DTP_LOG_CATEGORY(dtpLog::kError, kDocumentPlansCategory, "Plan notes not imported - the document's object could not be fetched: %s\n",
                         fetched.reason.text().c_str());
        return;
    }
    // Reached after a successful fetch even when no children follow, so a document object without
    // children ends with its notes removed. The loop counts page indices, while deleteNote takes a
    // page number, hence the conversion.
    const int32_t pages = fHelper->getNumPages();
    for (int32_t index = 0; index < pages; ++index)
        fHelper->deleteNote(fHelper->getPageNumber(index), kActualNotesLayer);
    const auto children = fetched.value.referencedDetails.find(dtpAttribID::pseudoChildrenID(u"").sourceRef);
    if (children == fetched.value.referencedDetails.end())
        return;
    dtpFlatPlanEntry* flatPlan = dtpFlatPlanEntry::getInstance();
    // A child without cells has nothing to mount and is passed over. A child whose notes cannot be
    // mounted raises an alert, but the loop goes on, so one failure does not hold back the notes
    // of the children after it.
    for (const dtpObjectDetail& child : children->second) {
        if (child.pagePlan.cells.empty())
            continue;
        if (!flatPlan || !flatPlan->mountNotes(*this, child, kActualNotesLayer))
            DTP_ERROR_ALERT("0xa7a00kVORNMountPageErrorStringKey", false);
    }
}

// Finds the document that contains the object through the object's path, opens it and then imports
// its notes. A failed lookup, no path, or a path with fewer than two entries ends the call
// quietly, with no document opened.
void dtpDocument::importNotesForObject(const dtpContextID& context, const dtpVORNObjectRef& object) {
    dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
    if (!fHelper || !DTP_ASSERT(retrieval))
        return;
    const auto paths = retrieval->getPathsToObject(
        dtpObjectDetailRequest(dtpDBInterface::getMainWorkspaceID(), context, object, context, u"", u""));
    if (paths.failed || paths.value.empty() || paths.value.front().size() < 2)
        return;
    // When several paths lead to the object, the first one decides. The entry before the last is
    // opened: in a path of three entries that is index 1. The size check above keeps this
    // subtraction from wrapping around.
    const std::vector<dtpObjectDetail>& path = paths.value.front();
    openDBDocument(path[path.size() - 2].objectRef, context);
    // Opening may not have produced a usable document, so validity is checked afterwards;
    // importNotes would otherwise fetch and delete against a helper without a document.
    if (fHelper->isValid())
        importNotes();
}

// ---- page markings

void dtpDocument::forEachPlanItem(
    const std::function<void(int32_t page, const std::u16string& plan, dtpPageItem& item)>& visit) {
    // Shared walk behind the page markings and the plan lookup at a point. It visits the items
    // that name a planned page and hands over the page number, not the index, because the results
    // of both users are keyed by or compared with page numbers.
    const dtpPageItemIteratorOptions options =
        dtpPageItemIteratorOptions::with({Flag::kTextFrames, Flag::kGraphicFrames, Flag::kDescendIntoGroups, Flag::kTableOnce});
    std::unique_ptr<dtpPageItemIterator> items = createIterator(options);
    while (items && items->hasNext()) {
        std::unique_ptr<dtpPageItem> item = items->getCurrentItem();
        if (!item || !item->getPageItemHelper())
            continue;
        const std::u16string plan = item->getPlaceDataHolder().plannedPageID;
        if (!plan.empty())
            visit(fHelper->getPageNumber(items->getPageIndex()), plan, *item);
    }
}

dtpDocument::PageMarkings dtpDocument::buildPageMarkingMap() {
    PageMarkings markings;
    // Counts items per page and plan: three items of plan A and one of plan B on page 5 give {5:
    // {A: 3, B: 1}}. Pages whose number is the same share one entry.
    forEachPlanItem([&](int32_t page, const std::u16string& plan, dtpPageItem&) { ++markings[page][plan]; });
    // The host may contribute markings of its own. They go into the same counts before any choice
    // of a page's plan is made, so they take part in that choice.
    if (fHelper)
        fHelper->addPageMarkings(markings);
    return markings;
}

// Reduces the counts of each marked page to a single plan. Minority plans on a page disappear
// here, so a caller that needs them must use buildPageMarkingMap instead.
dtpDocument::PagePlans dtpDocument::getPageMarkingData() {
    PagePlans plans;
    for (const auto& [page, counts] : buildPageMarkingMap())
        plans[page] = mostUsedPlan(counts);
    return plans;
}

dtpDocument::PlanItems dtpDocument::getPlanMountedOnPage(double x, double y) {
    PlanItems plans;
    // A missing helper and a point outside the pages both give -1 and thus an empty result,
    // without walking the items.
    const int32_t page = fHelper ? fHelper->getPageNumberAtLocation(x, y) : -1;
    if (page == -1)
        return plans;
    forEachPlanItem([&](int32_t itemPage, const std::u16string& plan, dtpPageItem& item) {
        if (itemPage == page)
            plans[plan].push_back(item.getPageItemIDData());
    });
    return plans;
}

// Sends the server one state per page number, covering unmarked pages too, so that it can judge
// the whole document and not just the pages that carry plan items.
dtpFetchResult<std::vector<dtpPagePlanState>> dtpDocument::getPagePlanState(const dtpVORNObjectRef& object) {
    using Result = dtpFetchResult<std::vector<dtpPagePlanState>>;
    dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
    if (!fHelper || !DTP_ASSERT(retrieval))
        return Result::failure(dtpFetchReason::kNotConnected);
    PagePlans plans = getPageMarkingData();
    const int32_t pages = fHelper->getNumPages();
    // emplace leaves an existing entry alone, so a page that already has a plan keeps it and the
    // others are added with an empty plan. Assigning here would wipe the markings gathered above.
    for (int32_t index = 0; index < pages; ++index)
        plans.emplace(fHelper->getPageNumber(index), std::u16string());
    std::vector<dtpPagePlanState> states;
    for (const auto& [page, plan] : plans) {
        states.emplace_back();
        states.back().pageNumber = page;
        states.back().planID = plan;
    }
    return retrieval->getPagePlanState(object, getVORNDocData().object.objectID, states);
}

// Moves a page to another plan in two independent steps per item: items that already name a
// planned page get the new one, and items tagged with a publication section are retagged with the
// given object. Items without a planned page are not given one. The result is true even without a
// helper.
bool dtpDocument::setPagePlan(int32_t pageNumber, const std::u16string& planID, const dtpVORNObjectRef& object,
                              const dtpVersionDetail& version) {
    if (!fHelper)
        return true;
    // The iterator reports page indices while the caller passes a page number, so the number is
    // converted once before the walk.
    const int32_t pageIndex = fHelper->getPageOffset(pageNumber);
    // The reference is built just to read the type ID of publication sections; it names no actual
    // section.
    const std::u16string sectionType = dtpVORNObjectRef::Factory::createPublicationSectionRef(u"").objectTypeID;
    const dtpPageItemIteratorOptions options =
        dtpPageItemIteratorOptions::with({Flag::kTextFrames, Flag::kGraphicFrames, Flag::kDescendIntoGroups, Flag::kTableOnce});
    std::unique_ptr<dtpPageItemIterator> items = createIterator(options);
    while (items && items->hasNext()) {
        std::unique_ptr<dtpPageItem> item = items->getCurrentItem();
        if (!item || !item->getPageItemHelper() || items->getPageIndex() != pageIndex)
            continue;
        // This is a local copy of the item's place record, so the new plan ID takes effect only
        // through the setPlaceDataHolder call below. The rest of the record is written back
        // unchanged.
        dtpVORNPlaceDataHolder place = item->getPlaceDataHolder();
        if (!place.plannedPageID.empty()) {
            place.plannedPageID = planID;
            item->setPlaceDataHolder(place);
        }
        // Reached whether or not the plan ID was changed above, so a section item without a
        // planned page is still retagged.
        if (item->getVORNPageItemData().object.objectTypeID != sectionType)
            continue;
        dtpPlaceData request;
        request.setFrameGeometry(object, 0.0, 0.0, 0.0, 0.0, u"");
        // The item's texts keep their values; only the section object changes.
        request.alternateUpdate = true;
        dtpPlaceHandler::setPlaceDataOnCopiedItems({item.get()}, request, object, {version});
    }
    return true;
}

// ---- mounted plans

namespace {

// The kind decides what a cell carries. Object cells hold mounts whose version lists are merged,
// galley cells collect mounts without merging, and note and text cells hold the ID of their note
// object and no mounts.
constexpr int32_t kObjectCell = 0, kCellTextCell = 1, kPlanNoteCell = 2, kGalleyCell = 3;

// Compares exactly, with no tolerance: two items belong to one cell only if all four edges and the
// cell ID were stored with identical values. A slightly different edge yields a separate cell.
bool sameCell(const dtpPagePlan::Cell& cell, const dtpVORNPlaceDataHolder& place) {
    return cell.left == place.cellLeft && cell.top == place.cellTop && cell.right == place.cellRight &&
           cell.bottom == place.cellBottom && cell.cellID == place.cellID;
}

// Translates an item's stored place back into the plan's form of a mount. Any mount type other
// than a layout counts as a template, and the item's listed versions become the mount's version
// filter, which is empty when the item lists none.
dtpPagePlan::CellMount mountOf(const dtpVORNPlaceDataHolder& place, const dtpVORNPageItemDataHolder& data) {
    dtpPagePlan::CellMount mount;
    mount.object = place.objectRef;
    mount.placeObject = dtpVORNObjectRef::Factory::createAssetObjectRef(place.mountSource, 1);
    mount.isTemplate = place.mountType != dtpMountType::kLayout;
    mount.filterVersionObjectIDList.assign(data.versions.begin(), data.versions.end());
    return mount;
}

// Adds the item's place to a cell of the plan with the same box and ID that can take it; false
// when none can.
bool addToExistingCell(dtpPagePlan& plan, const dtpVORNPlaceDataHolder& place, const dtpVORNPageItemDataHolder& data,
                       bool noteOrText) {
    for (dtpPagePlan::Cell& cell : plan.cells) {
        if (!sameCell(cell, place))
            continue;
        // One cell of this box is enough for a note or text, whatever its kind. Such a cell often
        // spans several frames, and adding nothing here keeps the further frames from producing
        // duplicates.
        if (noteOrText)
            return true;
        // A galley cell accepts a further mount without looking for an equal one, so the same
        // object can be listed in it more than once.
        if (cell.kind == kGalleyCell) {
            cell.mounts.push_back(mountOf(place, data));
            return true;
        }
        const dtpPagePlan::CellMount added = mountOf(place, data);
        for (dtpPagePlan::CellMount& mount : cell.mounts) {
            if (mount.object != added.object || mount.placeObject != added.placeObject)
                continue;
            // Same object from the same mount source: the frames are parts of one mount and their
            // versions are united. [A, C] plus [B, C] becomes [A, B, C]; sorting first is required
            // because std::unique removes only adjacent duplicates.
            std::vector<std::u16string>& versions = mount.filterVersionObjectIDList;
            versions.insert(versions.end(), added.filterVersionObjectIDList.begin(), added.filterVersionObjectIDList.end());
            std::sort(versions.begin(), versions.end());
            versions.erase(std::unique(versions.begin(), versions.end()), versions.end());
            return true;
        }
    }
    // Also reached when a cell with this box exists but holds a different object or mount source.
    // The caller then adds a second cell with the same box, so box and ID do not identify a cell
    // uniquely in the result.
    return false;
}

}  // namespace

// Rebuilds page plans from the place records stored on the document's items. An empty filter
// returns the plans of all items; otherwise only the named plan is collected. The outcome can
// depend on the order of the walk, because a galley frame absorbs the cells that came before it.
std::map<std::u16string, dtpPagePlan> dtpDocument::getMountedPlanInfo(const std::u16string& planFilter) {
    std::map<std::u16string, dtpPagePlan> plans;
    const std::u16string noteType = dtpVORNObjectRef::Factory::createPlanNoteRef(u"").objectTypeID;
    const std::u16string textType = dtpVORNObjectRef::Factory::createCellTextRef(u"").objectTypeID;
    std::unique_ptr<dtpPageItemIterator> items = createIterator(
        dtpPageItemIteratorOptions::with({Flag::kTextFrames, Flag::kGraphicFrames, Flag::kTables, Flag::kDescendIntoGroups, Flag::kTableOnce}));
    while (items && items->hasNext()) {
        std::unique_ptr<dtpPageItem> item = items->getCurrentItem();
        if (!item || !item->getPageItemHelper())
            continue;
        const dtpVORNPlaceDataHolder place = item->getPlaceDataHolder();
        // A record with four zero edges and no cell ID describes no cell. One non-zero value is
        // enough, so a cell starting at left 0 and top 0 still counts.
        const bool hasCell = place.cellLeft != 0 || place.cellTop != 0 || place.cellRight != 0 ||
                             place.cellBottom != 0 || !place.cellID.empty();
        if (place.plannedPageID.empty() || !hasCell || (!planFilter.empty() && planFilter != place.plannedPageID))
            continue;
        const dtpVORNPageItemDataHolder data = item->getVORNPageItemData();
        const std::u16string& type = place.objectRef.objectTypeID;
        const bool galley = data.frameType == dtpFrameType::kGalleyText;
        // Created only after the checks above, so a plan appears in the result only if at least
        // one item has a usable cell. The reference stays valid while other plans are added, since
        // std::map does not move its elements.
        dtpPagePlan& plan = plans[place.plannedPageID];
        // Galley frames skip the merge because they must replace the cells of their box rather
        // than join one.
        if (!galley && addToExistingCell(plan, place, data, type == noteType || type == textType))
            continue;
        dtpPagePlan::Cell cell;
        cell.left = place.cellLeft, cell.top = place.cellTop, cell.right = place.cellRight, cell.bottom = place.cellBottom;
        cell.cellID = place.cellID;
        if (type == noteType || type == textType) {
            cell.kind = type == noteType ? kPlanNoteCell : kCellTextCell;
            cell.noteObject = place.objectRef.objectID;
        } else if (galley) {
            // The galley takes over what the cells of its box held so far.
            cell.kind = kGalleyCell;
            for (const dtpPagePlan::Cell& earlier : plan.cells)
                if (sameCell(earlier, place))
                    cell.mounts.insert(cell.mounts.end(), earlier.mounts.begin(), earlier.mounts.end());
            // Must follow the copying loop, or the mounts to take over would be gone. Cells of any
            // kind with this box are removed, including an earlier galley cell, so two galley
            // frames of one box leave a single galley cell that keeps the collected mounts.
            std::erase_if(plan.cells, [&](const dtpPagePlan::Cell& earlier) { return sameCell(earlier, place); });
        } else {
            cell.kind = kObjectCell;
            cell.mounts.push_back(mountOf(place, data));
        }
        plan.cells.push_back(std::move(cell));
    }
    return plans;
}

// ---- version usage

void dtpDocument::addVersionUsage(VersionUsageMap& usage, const std::u16string& versionID, const ItemUsage& item,
                                  bool mergeSections) {
    // Adds one item to the record of one version. The place is appended on each call, so an item
    // showing two versions is listed under both, whereas layers and objects are entered once per
    // version.
    VersionUsage& entry = usage[versionID];
    entry.layers.insert(item.layer);
    entry.objects.insert(item.objects.begin(), item.objects.end());
    entry.places.push_back(item.place);
    const dtpObjectWriteDetail::AutopageSection& section = item.section;
    for (const dtpVORNObjectRef& object : item.objects) {
        auto listed = std::find_if(entry.placedItems.begin(), entry.placedItems.end(),
                                   [&object](const dtpObjectWriteDetail::PlacedObjectDetail& placed) {
                                       return placed.item == object;
                                   });
        if (listed == entry.placedItems.end()) {
            dtpObjectWriteDetail::PlacedObjectDetail& placed = entry.placedItems.emplace_back();
            placed.item = object;
            // The first item seen with an object contributes its section even when mergeSections
            // is false; the flag governs only what later items add to an object already listed.
            if (!section.sectionID.empty())
                placed.autopageSections.push_back(section);
            continue;
        }
        std::vector<dtpObjectWriteDetail::AutopageSection>& sections = listed->autopageSections;
        // Section ID and position together identify an entry, so the same section at positions 1
        // and 2 is kept twice, while a repeat of position 1 is dropped.
        const bool known = std::any_of(sections.begin(), sections.end(), [&section](const auto& other) {
            return other.sectionID == section.sectionID && other.nthInSection == section.nthInSection;
        });
        if (mergeSections && !section.sectionID.empty() && !known)
            sections.push_back(section);
    }
}

// Works in two passes. Items that state their versions are recorded at once and teach which
// versions each layer carries; items that state none are held back and resolved from that
// knowledge. Resolving them during the walk would make the result depend on the order of the
// items.
dtpDocument::VersionUsageMap dtpDocument::getPageVersionUsage(int32_t pageIndex) {
    VersionUsageMap usage;
    if (!fHelper)
        return usage;
    std::vector<ItemUsage> heldBack;
    LayerVersions layerVersions;
    std::unique_ptr<dtpPageItemIterator> items =
        fHelper->createPageItemIteratorForNthPage(getDefaultIteratorOptions(), pageIndex);
    while (items && items->hasNext()) {
        std::unique_ptr<dtpPageItem> item = items->getCurrentItem();
        if (!item)
            continue;
        const std::u16string layer = item->getLayerName();
        if (isNoteLayer(layer))
            continue;
        ItemUsage entry;
        entry.layer = layer;
        item->collectObjectIDs(entry.objects);
        item->getPlaceInfo(entry.place);
        const dtpVORNPlaceDataHolder placed = item->getPlaceDataHolder();
        entry.section = {placed.sectionObjectID, placed.sectionNth};
        const dtpVORNPageItemDataHolder& data = item->getVORNPageItemData();
        // Without listed versions the item shows its mounted version, if any.
        std::set<std::u16string> versions = data.versions;
        if (versions.empty() && !data.getVersionID().empty())
            versions.insert(data.getVersionID());
        if (versions.empty()) {
            heldBack.push_back(std::move(entry));
            continue;
        }
        for (const std::u16string& version : versions) {
            // Remembered per layer for the second pass, where it is the first source consulted for
            // items without a version of their own.
            layerVersions[layer].insert(version);
            addVersionUsage(usage, version, entry, true);
        }
    }
    // With nothing to resolve, the server request for the version details below is spared.
    if (heldBack.empty())
        return usage;
    // The versions of all layers on the page are pooled, because a held-back item's layer may be
    // mapped by a version that was seen only on other layers.
    std::vector<std::u16string> recorded;
    for (const auto& [layer, versions] : layerVersions)
        recorded.insert(recorded.end(), versions.begin(), versions.end());
    std::sort(recorded.begin(), recorded.end());
    recorded.erase(std::unique(recorded.begin(), recorded.end()), recorded.end());
    // Without the mappings the held-back items fall back to the empty version.
    const std::vector<dtpVersionDetail> details = versionDetailsOf(recorded);
    for (const ItemUsage& item : heldBack) {
        std::set<std::u16string> versions;
        // Versions seen on the same layer win over the mappings. If layer L shows V1 and V2, an
        // unversioned item on L counts for both.
        if (const auto onLayer = layerVersions.find(item.layer); onLayer != layerVersions.end())
            versions = onLayer->second;
        else {
            // No versioned item lies on this layer, so the versions found elsewhere on the page
            // are asked whether they map it. If V1 was seen on layer L and also maps to document
            // layer M, an unversioned item on M counts for V1.
            for (const dtpVersionDetail& detail : details)
                for (const auto& [templateLayer, mapping] : detail.mappings)
                    if (mapping.documentLayer == item.layer)
                        versions.insert(detail.versionID);
            // A single version without any mappings makes no distinction between layers, so the
            // item can belong to it. With two or more versions the choice would be ambiguous and
            // is not made.
            if (details.size() == 1 && details.front().mappings.empty())
                versions.insert(details.front().versionID);
        }
        if (versions.empty())
            versions.insert(std::u16string());
        // Sections are not merged for these items, because their version is inferred: they add a
        // section only for an object not yet listed under that version.
        for (const std::u16string& version : versions)
            addVersionUsage(usage, version, item, false);
    }
    return usage;
}

// Regroups the usage by version and keeps just the places, which can be moved out because the
// usage map is a temporary. Frames whose version stayed undetermined are kept under the empty
// version ID.
std::map<std::u16string, dtpPageInfo> dtpDocument::getPageFramesByVersion(int32_t pageIndex) {
    std::map<std::u16string, dtpPageInfo> frames;
    for (auto& [version, usage] : getPageVersionUsage(pageIndex))
        frames[version].frames = std::move(usage.places);
    return frames;
}

dtpDocument::LayerVersions dtpDocument::getLayerVersionUsage(int32_t startPage) {
    LayerVersions result;
    if (!fHelper)
        return result;
    // -1 covers the whole document; any other value covers that one page index, so 3 gives the
    // range from 3 up to, but not including, 4.
    const int32_t first = startPage == -1 ? 0 : startPage;
    const int32_t end = startPage == -1 ? fHelper->getNumPages() : startPage + 1;
    for (int32_t page = first; page < end; ++page)
        for (const auto& [version, usage] : getPageVersionUsage(page)) {
            // Usage under the empty version stands for items that could not be assigned, which
            // says nothing about what a layer shows.
            if (version.empty())
                continue;
            for (const std::u16string& layer : usage.layers)
                if (!layer.empty())
                    result[layer].insert(version);
        }
    return result;
}

// Unlike the plan walks above, this one includes the master spreads, so versions mounted on master
// pages reach the map as well.
dtpLayerVersionMap dtpDocument::getMountedLayerVersionData() {
    dtpLayerVersionMap layerMap;
    const dtpPageItemIteratorOptions options = dtpPageItemIteratorOptions::with({Flag::kTextFrames, Flag::kGraphicFrames, Flag::kTables,
                                                         Flag::kDescendIntoGroups, Flag::kTableOnce,
                                                         Flag::kMasterSpreads});
    forEachItem(options, [&layerMap](dtpPageItem& item) {
        item.getMountedLayerVersionData(layerMap);
        return true;
    });
    return layerMap;
}

// Looks up who owns a document layer. The first mapping that names the layer decides, so the order
// of the details matters. The result carries the mapping's owner version, context and workspace,
// which may differ from the detail in which the mapping was found.
dtpVersionDetail dtpDocument::getVersionDetail(const std::vector<dtpVersionDetail>& details,
                                               const std::u16string& layer) {
    for (const dtpVersionDetail& detail : details)
        for (const auto& [templateLayer, mapping] : detail.mappings)
            if (mapping.documentLayer == layer) {
                dtpVersionDetail owner;
                owner.versionID = mapping.ownerVersionID;
                owner.context = mapping.ownerContextID;
                owner.workspace = mapping.ownerWorkspaceID;
                return owner;
            }
    // A lone version without mappings applies to every layer and is returned whole. In other cases
    // without a match the caller gets a default-constructed detail.
    if (details.size() == 1 && details.front().mappings.empty())
        return details.front();
    return dtpVersionDetail();
}

// ---- marking and copying placed items

void dtpDocument::markPlacedItems(const dtpPlaceData& request, std::vector<std::unique_ptr<dtpPageItem>>& items,
                                  const std::vector<dtpVersionDetail>& details) {
    // The pointers refer to objects owned by the list, so the list may be cleared only after the
    // helper is done with them. It is emptied even without a helper: the caller must not expect to
    // use the items afterwards.
    const std::vector<dtpPageItem*> pointers = dtpRawPointers(items);
    if (fHelper)
        fHelper->markPlacedItems(request, pointers, buildLayerVersionMap(details, pointers));
    items.clear();
}

void dtpDocument::markPlacedItemsAt(const dtpPlaceData& request, const std::vector<dtpPageItem*>& items,
                                    const std::vector<dtpVersionDetail>& details, double dx, double dy) {
    if (fHelper)
        fHelper->markPlacedItemsAt(request, items, buildLayerVersionMap(details, items), dx, dy);
}

// Copies the items and then reconciles each copy with the version that the destination's layer
// should show. Copies that pass are added to kept, which takes ownership; rejected ones are
// destroyed in the destination. Existing entries of kept are left in place.
void dtpDocument::copyToDestination(dtpDocument& destination, int32_t pageIndex, double dy, double dx,
                                    const std::vector<dtpPageItem*>& items,
                                    const std::vector<dtpVersionDetail>& details, const NameMap& layerFilter,
                                    std::vector<std::unique_ptr<dtpPageItem>>& kept) {
    if (!fHelper || !destination.fHelper)
        return;
    dtpDocumentHelper::PageItems copies;
    fHelper->copyToDestination(pageIndex, dy, dx, items, *destination.fHelper, layerFilter, copies);
    // Mounted version -> apply the destination's version (true) or remove the copy (false).
    std::map<std::u16string, bool> decisions;
    for (std::unique_ptr<dtpPageItem>& copy : copies) {
        if (!copy)
            continue;
        dtpLayerVersionMap mounted;
        copy->getMountedLayerVersionData(mounted);
        // A copy without a mounted version has nothing to reconcile and is kept as it is.
        if (mounted.empty()) {
            kept.push_back(std::move(copy));
            continue;
        }
        // When a copy reports several layers, the first entry of its map decides for the whole
        // copy.
        const std::u16string& layer = mounted.begin()->first;
        const std::u16string& mountedVersion = mounted.begin()->second.versionID;
        const dtpVersionDetail target = getVersionDetail(details, layer);
        // The layer's version is the mounted one already: nothing to ask or to change.
        if (target.versionID == mountedVersion) {
            kept.push_back(std::move(copy));
            continue;
        }
        // The user is asked once per mounted version, not per item. If ten copies carry V1, the
        // answer for the first covers the other nine, even on other layers; the target version is
        // still looked up for each copy.
        auto decision = decisions.find(mountedVersion);
        if (decision == decisions.end()) {
            const std::u16string detail = translated("0xa7a00kVORNDifferentVersionOnLayer1Key") + u" " +
                                          mountedVersion + u" " + translated("0xa7a00kVORNDifferentVersionOnLayer2Key") +
                                          u" " + layer + u" " + translated("0xa7a00kVORNDifferentVersionOnLayer3Key") +
                                          u" " + target.versionID + u" " +
                                          translated("0xa7a00kVORNDifferentVersionOnLayer4DKey");
            const bool apply = DTP_USER_CONFIRM_WITH_DETAIL("", detail);
            if (apply)
                DTP_LOG_CATEGORY(dtpLog::kError, kDocumentPlansCategory, "Found layer version mismatch on layer(%ls) mapping to version(%ls)",
                                 layer.c_str(), target.versionID.c_str());
            decision = decisions.emplace(mountedVersion, apply).first;
        }
        if (!decision->second) {
            copy->destroy();
            continue;
        }
        // Holds a single entry for the copy's current layer, so the action that follows is given
        // the target version, context and workspace for that layer alone.
        dtpLayerVersionMap layerMap;
        dtpLayerVersion& entry = layerMap[copy->getLayerName()];
        entry.versionID = target.versionID;
        entry.contextID = target.context;
        entry.workspaceID = target.workspace;
        copy->layerAction(layerMap, false, false, 1, false);
        kept.push_back(std::move(copy));
    }
}

namespace {

// The source items that carry the object and were not taken yet, each once.
dtpDocumentHelper::PageItems itemsCarrying(dtpDocumentHelper& source, const dtpVORNObjectRef& object,
                                           std::set<dtpPageItemIDData>& taken) {
    dtpDocumentHelper::PageItems tagged, result;
    source.getItemsWithTag(tagged, object);
    // insert both tests and records: an item seen in an earlier call with the same set fails to
    // insert and is left out. The caller therefore has to pass one set through all its calls.
    for (std::unique_ptr<dtpPageItem>& item : tagged)
        if (item && taken.insert(item->getPageItemIDData()).second)
            result.push_back(std::move(item));
    return result;
}

}  // namespace

// Finds the plan's page in the source, works out the shift to the target page, then copies and
// marks the items object by object. An invalid page index, a missing helper, no source page for
// the plan or unavailable page coordinates end the call before anything is copied.
void dtpDocument::placePlanItemsOnPages(dtpDocument& source, const std::u16string& planID,
                                        const std::vector<std::u16string>& versionIDs, const dtpObjectDetail& plan,
                                        int32_t pageIndex) {
    dtpDocumentHelper* from = source.fHelper.get();
    if (!fHelper || !from || pageIndex < 0 || pageIndex >= fHelper->getNumPages())
        return;
    // Only the layers the versions map are copied.
    NameMap layerFilter;
    for (const dtpVersionDetail& detail : versionDetailsOf(versionIDs))
        for (const auto& [templateLayer, mapping] : detail.mappings)
            layerFilter[mapping.documentLayer] = mapping.documentLayer;
    // Each source page is represented by its most used plan, so a page is found only if this plan
    // dominates it. If several pages qualify, the first one is the reference for the offset.
    const PagePlans sourcePlans = source.getPageMarkingData();
    const auto sourcePage = std::find_if(sourcePlans.begin(), sourcePlans.end(),
                                         [&planID](const auto& entry) { return entry.second == planID; });
    if (sourcePage == sourcePlans.end())
        return;
    double sourceX = 0, sourceY = 0, targetX = 0, targetY = 0;
    if (!from->getPageNCoordinates(sourcePage->first, sourceX, sourceY) ||
        !fHelper->getPageNCoordinates(fHelper->getPageNumber(pageIndex), targetX, targetY))
        return;
    // Horizontal distance between the two pages: with the source page at x 0 and the target at x
    // 600, copies move by 600 points.
    const double copyOffset = targetX - sourceX;
    const std::vector<dtpVersionDetail> planVersions = versionDetailsOf(plan.pagePlan.versionObjectIDs);
    // Several records may name one object (a placement left without a cell beside its cell's): each
    // source item is copied once, with the first record that names it, the records of cells first.
    std::vector<dtpVORNPlaceDataHolder::MountedItemInfo> records = from->getItemsMountedFromPlan(planID);
    // The partition must be stable so that records keep their relative order within both groups.
    // If a record without a cell and one with a cell name the same object, the latter now comes
    // first and takes the items; the former finds none left.
    std::stable_partition(records.begin(), records.end(),
                          [](const dtpVORNPlaceDataHolder::MountedItemInfo& record) { return !record.cellID.empty(); });
    std::set<dtpPageItemIDData> taken;
    // A mounted item's column rectangle is its cell in millimetres from the page's top left.
    for (const dtpVORNPlaceDataHolder::MountedItemInfo& mounted : records) {
        dtpPlaceData cell;
        // The position is in points and the frame geometry stays in millimetres. A cellLeft of
        // 25.4 on a page at x 600 gives 600 + 72 = 672.
        cell.setPosition(targetX + fHelper->convertMillimetresToPoints(mounted.cellLeft),
                         targetY + fHelper->convertMillimetresToPoints(mounted.cellTop));
        cell.setFrameGeometry(plan.objectRef, mounted.cellLeft, mounted.cellTop, mounted.cellRight,
                              mounted.cellBottom, mounted.cellID);
        cell.setMountSource(mounted.mountSource, mounted.mountType);
        // Marking tags every item with the request's current object, so each object of the cell
        // is copied and marked with a request of its own; an item carrying two is copied once.
        for (const dtpVORNObjectRef& object : mounted.objectRefs) {
            const dtpDocumentHelper::PageItems originals = itemsCarrying(*from, object, taken);
            if (originals.empty())
                continue;
            std::vector<dtpPageItem*> items;
            for (const std::unique_ptr<dtpPageItem>& item : originals)
                items.push_back(item.get());
            dtpDocumentHelper::PageItems copies;
            // The vertical offset comes before the horizontal one in this call, so the 0 is dy and
            // copyOffset is dx.
            from->copyToDestination(pageIndex, 0, copyOffset, items, *fHelper, layerFilter, copies);
            if (copies.empty())
                continue;
            // A fresh copy of the cell request for each object. Adding the places to one shared
            // request would let the objects of earlier rounds accumulate in it.
            dtpPlaceData request = cell;
            request.addObjectPlace(object);
            markPlacedItems(request, copies, planVersions);
        }
    }
}
