// The layout place handler: picking up an object's items from a finished layout.

#include "dtpLayoutPlaceHandler.h"

#include "dtpCachedDoc.h"
#include "dtpDocument.h"
#include "dtpDocumentHelper.h"
#include "dtpLog.h"
#include "dtpObjectRetrievalInterface.h"
#include "dtpPageFactory.h"
#include "dtpPageItem.h"
#include "dtpPageItemIterator.h"
#include "dtpQueryHolder.h"
#include "dtpRawPointers.h"
#include "dtpServerCodes.h"
#include "dtpTemplateItem.h"
#include "dtpUpdateOptions.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNLogicEvent.h"
#include "dtpVORNUtils.h"
#include "dtpVersionMapping.h"

#include <algorithm>

namespace {

// Picks up the items of one object from a laid-out template document, copies them to the place
// position in the target document and updates them with server data. place runs this between two
// events: buildItemsToCopy selects items and measures their bounds, copyItemsToDestination copies,
// renumbers and relinks them, and performPlaceOfPlaceData fetches the data and updates the copies.
// The layer maps must be filled before pickup, which the constructor does. Pickup also sets
// fVersionsDiffer, which the relinking and the update options read later, so the order of these
// steps matters.
constexpr const char* kLayoutCategory = "dtpLayoutPlaceHander";
// Group nesting a state search follows.

bool overlaps(const dtpRect& a, const dtpRect& b) {
    // Edges that merely touch do not count: spans 0 to 10 and 10 to 20 do not overlap.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

dtpRect locationOf(dtpPageItem& item) {
    dtpRect rect;
    item.getLocation(rect.left, rect.top, rect.right, rect.bottom, false, false);
    return rect;
}

void widen(dtpRect& bounds, const dtpRect& by) {
    bounds.left = std::min(bounds.left, by.left);
    bounds.top = std::min(bounds.top, by.top);
    bounds.right = std::max(bounds.right, by.right);
    bounds.bottom = std::max(bounds.bottom, by.bottom);
}

}  // namespace

dtpLayoutPlaceHandler::dtpLayoutPlaceHandler(dtpCachedDoc* templateDoc, dtpDocument* document, dtpPlaceData* request,
                                             int32_t constructionFlag)
    : dtpPlaceHandler(templateDoc, document, request), fConstructionFlag(constructionFlag) {
    // The constructor cannot report a failed read, so the result is kept and place refuses to run
    // on it.
    fMappingRead = getVersionMappingForHandler(fVersionMapping);
    fNoteLayer = dtpVORNUtils::getVORNAppDataHolder().getNoteLayerName();
    if (fDocumentHelper)
        fDocumentHelper->getColumnData(fPagePlaceData, fPlacePosition->x, fPlacePosition->y, false);
    // With an adaptor all four layer containers come from it, and buildLayerMaps is not used.
    if (activeAdaptor)
        activeAdaptor->getLayerVersionMaps(fPickupLayers, fLayerMap, fLayerVersions, fLayerVersionIDs);
    else
        buildLayerMaps();
    // In this case no layer leads to a version, so the version code takes the IDs from the place
    // request instead of the layer maps.
    fSingleVersionNoLayers = fVersionMapping.size() == 1 && fVersionMapping.front().mappings.empty();
}

// Works on the names of the document layers, each of which maps to itself. If two versions V1 and
// V2 share a layer, its ID set holds both, while its owner entry is the one from the mapping read
// last.
void dtpLayoutPlaceHandler::buildLayerMaps() {
    for (const dtpVersionDetail& version : fVersionMapping)
        for (const auto& [templateLayer, mapping] : version.mappings) {
            const std::u16string& layer = mapping.documentLayer;
            fPickupLayers.insert(layer);
            fLayerMap[layer].insert(layer);
            dtpVersionDetail& owner = fLayerVersions[layer];
            owner.versionID = mapping.ownerVersionID;
            owner.context = mapping.ownerContextID;
            owner.workspace = mapping.ownerWorkspaceID;
            fLayerVersionIDs[layer].insert(version.versionID);
        }
}

// Callers act on the returned value and not on their own first decision, so the event has to run
// before an item is added to the list.
bool dtpLayoutPlaceHandler::notifyItemPickup(dtpPageItem& item, bool add) {
    dtpVORNLogicEvent::getInstance().notifyItemPickup(this, item, add);
    return add;
}

// The checks come before the first event, so a placement that cannot start notifies nobody. Once
// begun, the closing event is sent whether or not the placement succeeded.
bool dtpLayoutPlaceHandler::place() {
    if (!fMappingRead || !fDocumentHelper || !fTemplateDoc || !fTemplateDoc->getDocumentHelper()) {
        DTP_LOG(dtpLog::kInfo, "Layout not placed: no version mapping, document or template\n");
        return false;
    }
    dtpVORNLogicEvent& events = dtpVORNLogicEvent::getInstance();
    events.beforeLayoutPickup(fDocument, *fPlaceData, this);
    const bool result = performPlaceOfPlaceData(false, 0.0, 0.0);
    fDocumentHelper->reservedOperation1();
    events.afterLayoutPickup(fDocument, *fPlaceData);
    return result;
}

bool dtpLayoutPlaceHandler::performPlaceOfPlaceData(bool keepOffsets, double x, double y) {
    ItemSet copied;
    // False means the layers do not match the versions. Finding no item is a success with an empty
    // list, which gets its own message below.
    if (!copyItemsToDestination(copied, keepOffsets, x, y)) {
        DTP_ERROR_ALERT("0xa7a00kVORNLayerMismatchKey", false);
        return false;
    }
    if (copied.empty()) {
        DTP_ERROR_ALERT("0xa7a00kVORNNoDataMountedKey", false);
        return false;
    }
    dtpUpdateOptions options;
    options.initDefaults(false);
    options.allAttr = options.allAsset = options.allTable = true;
    options.templateSection = options.repeatArea = true;
    options.tryTableContent = true;
    // Read after copying, because the difference is discovered while the items are being picked
    // up.
    options.versionChange = fVersionsDiffer ? 1 : 0;
    fPlaceData->forceUpdate = false;
    {
        dtpQueryHolder queries(*fPlaceData);
        // The queries of all copies are gathered first, so one prefetch can serve the updates that
        // follow instead of a request per item.
        for (const auto& item : copied)
            item->buildUpdateQuery(queries, options, 0);
        // Switched off once the queries are built: table data is part of the prefetch, but the
        // updates below run without this option.
        options.allTable = false;
        if (dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance())
            retrieval->prefetchData(queries.getRequests(), true);
    }
    // Starts at the place position, so the end can only move down: from 100 with item bottoms at
    // 250 and 310 it becomes 310.
    double end = fPlacePosition->y;
    std::vector<std::unique_ptr<dtpTemplateItem>> items;
    // Backwards, because group children were appended after the copied items: they are updated
    // before the groups that contain them.
    for (auto item = copied.rbegin(); item != copied.rend(); ++item) {
        (*item)->setLocked(false);
        (*item)->update(options);
        // Measured after the update, which may have changed the frame's size, and before the item
        // is moved into its template item on the next line.
        end = std::max(end, locationOf(**item).bottom);
        items.push_back(std::make_unique<dtpTemplateItem>(std::move(*item), nullptr, false));
    }
    fPlacePosition->y = end;
    // The updates above draw on the prefetched data, so the caches may be cleared only now.
    if (dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance())
        retrieval->clearCaches(false);
    std::vector<dtpTemplateItem*> completed = dtpRawPointers(items);  // observers may change the list
    dtpVORNLogicEvent::getInstance().completedMountItems(completed, this);
    return true;
}

bool dtpLayoutPlaceHandler::copyItemsToDestination(ItemSet& copied, bool keepOffsets, double x, double y) {
    // A true result here stands for a mismatch, and nothing has been copied at that point.
    if (checkLayerVersionMatch(fVersionMapping))
        return false;
    ItemSet items;
    dtpRect bounds;
    int32_t firstPage = 0;
    double dx = 0.0, dy = 0.0;
    buildItemsToCopy(items, bounds, firstPage, dx, dy);
    if (items.empty())
        return true;
    // Must come before the offsets are calculated: it may switch to another column, and the lines
    // below read the place position and page index as they are afterwards.
    validatePlaceLocation(bounds);
    dtpDocumentHelper* source = fTemplateDoc->getDocumentHelper();
    if (!keepOffsets) {
        // The pages' centres are aligned, so that a source page of another height keeps the
        // items at the same distance from its centre.
        double dTop = 0, dLeft = 0, dRight = 0, dBottom = 0, sTop = 0, sLeft = 0, sRight = 0, sBottom = 0;
        fDocumentHelper->getPageDimensions(dTop, dLeft, dRight, dBottom, fPagePlaceData.pageIndex);
        source->getPageDimensions(sTop, sLeft, sRight, sBottom, firstPage);
        // With a place y of 200, bounds starting at 100, a source page of 0 to 800 and a target
        // page of 0 to 1000, y is 200 - 100 + 400 - 500 = 0. Horizontally no centre correction is
        // made.
        y = fPlacePosition->y - bounds.top + (sTop + (sBottom - sTop) * 0.5) - (dTop + (dBottom - dTop) * 0.5);
        x = fPlacePosition->x - bounds.left;
    }
    // The copy takes one target per layer, so the first name in set order is used. Layers without
    // a target are left out.
    std::map<std::u16string, std::u16string> layers;
    for (const auto& [from, to] : fLayerMap)
        if (!to.empty())
            layers.emplace(from, *to.begin());
    source->copyToDestination(fPagePlaceData.pageIndex, y, x, dtpRawPointers(items), *fDocumentHelper, layers, copied);
    // Called before the group children join the list, so the marks are set for the copied items
    // themselves.
    markPlacedItems(copied, dx, dy);
    dtpVORNDocDataHolder documentData = fDocumentHelper->getVORNDocData();
    // Shared by all copies, so items that had the same section ID before still share one
    // afterwards.
    std::map<int32_t, int32_t> numbers;
    for (const auto& item : copied)
        renumberSectionIDs(documentData, numbers, *item);
    // Children are collected apart, because appending to copied inside the loop over it would
    // invalidate its iterators.
    ItemSet children;
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    for (const auto& item : copied) {
        relinkVersion(*item);
        std::unique_ptr<dtpPageItemIterator> members =
            factory ? factory->createChildIterator(getDefaultIteratorOptions(), *item) : nullptr;
        const bool attributeGroup = item->isGroupItem() && !item->getVORNPageItemData().attribute.isEmpty();
        while (members && members->hasNext()) {
            std::unique_ptr<dtpPageItem> child = members->getCurrentItem();
            if (!child)
                continue;
            relinkVersion(*child);
            // Children of a group that carries an attribute are relinked but not listed, so they
            // get no query or update of their own.
            if (!attributeGroup)
                children.push_back(std::move(child));
        }
    }
    for (auto& child : children)
        copied.push_back(std::move(child));
    return true;
}

void dtpLayoutPlaceHandler::markPlacedItems(const ItemSet& copied, double dx, double dy) {
    fDocument->markPlacedItemsAt(*fPlaceData, dtpRawPointers(copied), fVersionMapping, dx, dy);
}

// Runs in two passes. The first takes the items that belong to the object and fixes their spread
// and bounds, while items without any object reference are set aside. The second adds those set
// aside that overlap the bounds found. At the end the bounds are shifted by the stored place
// offset, which copyItemsToDestination relies on.
void dtpLayoutPlaceHandler::buildItemsToCopy(ItemSet& items, dtpRect& bounds, int32_t& firstPageIndex, double& dx,
                                             double& dy) {
    items.clear();
    bounds = dtpRect();
    dx = dy = 0.0;
    const dtpVORNObjectRef& wanted = fPlaceData->getCurrentPlaceItem().objectRef;
    DTP_LOG_CATEGORY(dtpLog::kDebug, kLayoutCategory, "Looking for %ls\n", wanted.objectID.c_str());
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    if (!DTP_ASSERT(factory))
        return;
    const dtpPageItemIteratorOptions& options = getDefaultIteratorOptions();
    std::unique_ptr<dtpPageItemIterator> walk = factory->createPageItemIterator(options, *fTemplateDoc);
    ItemSet plain;
    int32_t spread = -1;
    bool spreadAlerted = false;
    enum { kNoRecord, kCommonRecord, kMixedRecords } recordStatus = kNoRecord;
    dtpVORNPlaceDataHolder common;
    while (walk && walk->hasNext()) {
        std::unique_ptr<dtpPageItem> item = walk->getCurrentItem();
        const int32_t pageIndex = walk->getPageIndex();
        if (!item || !isItemToProcess(item.get(), pageIndex))
            continue;
        const int32_t state = getItemState(*item, options);
        if (state == kPlainItem) {
            DTP_LOG_CATEGORY(dtpLog::kDebug, kLayoutCategory, "Not a vorn item\n");
            plain.push_back(std::move(item));
            continue;
        }
        // The first item taken decides the spread. Further items of the object on other spreads
        // are skipped, with one alert for all of them.
        if (state == kPlacedObject && !items.empty() && item->getSpreadNumber() != spread) {
            if (!spreadAlerted)
                DTP_ERROR_ALERT("0xa7a00kinVORNLogicLayoutOneSpreadStringKey", false);
            spreadAlerted = true;
            continue;
        }
        bool add = state == kPlacedObject;
        DTP_LOG_CATEGORY(dtpLog::kDebug, kLayoutCategory, "layout handler thinks %s\n", add ? "add" : "ignore");
        // Items of other objects are announced too, with add false, so the event sees each item
        // that has an object reference and passed the spread test.
        add = notifyItemPickup(*item, add);
        DTP_LOG_CATEGORY(dtpLog::kDebug, kLayoutCategory, "after event %s\n", add ? "add" : "ignore");
        if (!add)
            continue;
        const dtpVORNPlaceDataHolder record = item->getPlaceDataHolder();
        const dtpRect location = locationOf(*item);
        if (items.empty()) {
            bounds = location;
            spread = item->getSpreadNumber();
            firstPageIndex = pageIndex;
        } else {
            widen(bounds, location);
            // The copy needs the first source page, and the walk is not relied on to deliver pages
            // in rising order.
            firstPageIndex = std::min(firstPageIndex, pageIndex);
        }
        // Empty records are ignored. The stored offset is used only if all the others are equal,
        // because differing records give no single offset to apply.
        if (!(record == dtpVORNPlaceDataHolder())) {
            if (recordStatus == kNoRecord) {
                recordStatus = kCommonRecord;
                common = record;
            } else if (recordStatus == kCommonRecord && !(record == common)) {
                recordStatus = kMixedRecords;
            }
        }
        noteVersionDifference(*item);
        items.push_back(std::move(item));
    }
    DTP_LOG_CATEGORY(dtpLog::kDebug, kLayoutCategory, "Checking %d non-vorn items for overlap (found %d)\n",
                     static_cast<int32_t>(plain.size()), static_cast<int32_t>(items.size()));
    // A fixed copy for the overlap test: a plain item that widens the overall bounds must not draw
    // in further items that touch only itself.
    const dtpRect serverBounds = bounds;
    const bool hadServerItems = !items.empty();
    dtpRect all = bounds;
    for (auto& item : plain) {
        // Coordinates are comparable only within the spread of the object's items, so plain items
        // elsewhere are passed over.
        if (hadServerItems && item->getSpreadNumber() != spread)
            continue;
        const dtpRect location = locationOf(*item);
        bool add = items.empty() || overlaps(location, serverBounds);
        DTP_LOG_CATEGORY(dtpLog::kDebug, kLayoutCategory, "Non vorn layout handler thinks %s\n", add ? "add" : "ignore");
        add = notifyItemPickup(*item, add);
        DTP_LOG_CATEGORY(dtpLog::kDebug, kLayoutCategory, "Non vorn event thinks %s\n", add ? "add" : "ignore");
        if (!add)
            continue;
        if (items.empty())
            all = location;
        else
            widen(all, location);
        items.push_back(std::move(item));
    }
    bounds = all;
    // Example: with a stored xOffset of 10, object items starting at 100 and a plain item at 80,
    // dx becomes 10 - 20 = -10 and bounds.left 80 + 10 = 90. That is the object's left minus its
    // offset, so the object items land 10 right of the place position, with or without the plain
    // item.
    if (recordStatus == kCommonRecord) {
        dx = common.xOffset;
        dy = common.yOffset;
        if (serverBounds.left > all.left)
            dx -= serverBounds.left - all.left;
        if (serverBounds.top > all.top)
            dy -= serverBounds.top - all.top;
        bounds.left = all.left - dx;
        bounds.top = all.top - dy;
    }
}

// Checks the references in order: the place record, the parent object, then the item's own object.
// A match ends the search, while a reference to another object can still be overruled by a later
// match. If the record names another object but the parent is the wanted one, the item counts as
// placed.
int32_t dtpLayoutPlaceHandler::getItemState(dtpPageItem& item, const dtpPageItemIteratorOptions& options,
                                            int32_t depth) {
    const dtpVORNObjectRef& wanted = fPlaceData->getCurrentPlaceItem().objectRef;
    const dtpVORNPlaceDataHolder record = item.getPlaceDataHolder();
    const dtpVORNPageItemDataHolder& data = item.getVORNPageItemData();
    const auto compare = [&wanted](const dtpVORNObjectRef& object) {
        return object == wanted ? kPlacedObject : kOtherObject;
    };
    int32_t state = kPlainItem;
    if (!record.objectRef.isEmpty()) {
        state = compare(record.objectRef);
        if (state == kPlacedObject)
            return state;
    }
    // For template section items the parent is not consulted, so they are judged by their record
    // and their own object.
    if (!item.isTemplateSectionItem() && !data.parentObject.isEmpty())
        state = compare(data.parentObject);
    if (state != kPlacedObject && !data.object.isEmpty())
        state = compare(data.object);
    // A group is searched only if it has no reference of its own. The first child with one decides
    // for the whole group, and the depth limit ends the recursion in deeply nested groups.
    if (state == kPlainItem && item.isGroupItem() && depth < dtpGroupNesting::kMaxDepth) {
        DTP_LOG_CATEGORY(dtpLog::kDebug, kLayoutCategory, "scanning group children\n");
        dtpPageFactory* factory = dtpPageFactory::getInstance();
        std::unique_ptr<dtpPageItemIterator> children = factory ? factory->createChildIterator(options, item) : nullptr;
        while (state == kPlainItem && children && children->hasNext()) {
            std::unique_ptr<dtpPageItem> child = children->getCurrentItem();
            // The child iterator's page is not asked for; 0 simply passes the check for a negative
            // index.
            if (child && isItemToProcess(child.get(), 0))
                state = getItemState(*child, options, depth + 1);
        }
        DTP_LOG_CATEGORY(dtpLog::kDebug, kLayoutCategory, "done with group children\n");
    }
    return state;
}

// The tests for furniture and notes come before the adaptor is asked, so an adaptor cannot bring
// such items back. It replaces just the test of the pickup layers.
bool dtpLayoutPlaceHandler::isItemToProcess(dtpPageItem* item, int32_t pageIndex) {
    if (!item) {
        DTP_LOG(dtpLog::kError, "Bad page item in isItemToProcess - 0");
        return false;
    }
    if (pageIndex < 0) {
        DTP_LOG(dtpLog::kError, "Page item returns invalid page index %d, not copied", pageIndex);
        return false;
    }
    const dtpVORNPageItemDataHolder& data = item->getVORNPageItemData();
    if (data.frameType == dtpFrameType::kFurniture) {
        DTP_LOG(dtpLog::kInfo, "Furniture page item excluded from pickup list");
        return false;
    }
    if (!data.nid.empty()) {
        DTP_LOG(dtpLog::kInfo, "Note page item excluded from pickup list");
        return false;
    }
    const std::u16string layer = item->getLayerName();
    if (layer == fNoteLayer) {
        DTP_LOG(dtpLog::kWarning, "Page item is on plan-note layer but not a note.  Excluded from pickup list");
        return false;
    }
    if (activeAdaptor)
        return activeAdaptor->includeItemInLayoutPickup(*item);
    if (!picksUpLayer(layer)) {
        DTP_LOG(dtpLog::kInfo, "Page item not included in pickup layers (on layer %ls\n", layer.c_str());
        return false;
    }
    return true;
}

void dtpLayoutPlaceHandler::noteVersionDifference(dtpPageItem& item) {
    // One differing item is enough to relink all copies, so once the flag is set no more
    // comparisons are needed.
    if (fVersionsDiffer)
        return;
    const std::set<std::u16string>& carried = item.getVORNPageItemData().versions;
    const auto differ = [&carried](const std::set<std::u16string>& wanted) { return wanted != carried; };
    if (fSingleVersionNoLayers) {
        fVersionsDiffer =
            differ(std::set<std::u16string>(fPlaceData->versionIDs.begin(), fPlaceData->versionIDs.end()));
        return;
    }
    const std::u16string layer = item.getLayerName();
    const auto ids = fLayerVersionIDs.find(layer);
    // An item on a layer without version entries gives no verdict and leaves the flag as it was.
    if (fLayerVersions.count(layer) && ids != fLayerVersionIDs.end())
        fVersionsDiffer = differ(ids->second);
}

// Writes the target versions into the item's data and then relinks the item from its old version
// to the new one. It does nothing if pickup found all items already carrying the wanted versions.
void dtpLayoutPlaceHandler::relinkVersion(dtpPageItem& item) {
    if (!fVersionsDiffer)
        return;
    dtpUpdateOptions options;
    options.initDefaults(false);
    options.versionChange = 1;
    dtpVORNPageItemDataHolder data = item.getVORNPageItemData();
    dtpVersionMapping mapping;
    if (fSingleVersionNoLayers) {
        if (fVersionMapping.size() != 1) {
            DTP_LOG(dtpLog::kError, "Version detail list wrong size %d", static_cast<int32_t>(fVersionMapping.size()));
            return;
        }
        // Must be read before the versions are replaced, because the mapping leads from this old
        // ID to the new version.
        const std::u16string old = data.getVersionID();
        data.versions = std::set<std::u16string>(fPlaceData->versionIDs.begin(), fPlaceData->versionIDs.end());
        item.setVORNPageItemData(data);
        mapping.add(old, fVersionMapping.front());
    } else {
        const std::u16string layer = item.getLayerName();
        const auto version = fLayerVersions.find(layer);
        const auto ids = fLayerVersionIDs.find(layer);
        if (version == fLayerVersions.end() || ids == fLayerVersionIDs.end()) {
            DTP_LOG(dtpLog::kError, "Item layer not found %ls", layer.c_str());
            return;
        }
        const std::u16string old = data.getVersionID();
        // The item gets the full set of version IDs of its layer, while the relink below uses the
        // layer's single owner version.
        data.versions = ids->second;
        item.setVORNPageItemData(data);
        mapping.add(old, version->second);
    }
    item.relinkDocument({}, mapping, options);
}

// Gives copied section items fresh numbers from the document's counter. With the counter at 10,
// items numbered 4, 4 and 7 become 11, 11 and 12. Children are handled first, and also when the
// group itself is no section item.
void dtpLayoutPlaceHandler::renumberSectionIDs(dtpVORNDocDataHolder& documentData, std::map<int32_t, int32_t>& numbers,
                                               dtpPageItem& item) {
    if (item.isGroupItem())
        if (dtpPageFactory* factory = dtpPageFactory::getInstance()) {
            std::unique_ptr<dtpPageItemIterator> children = factory->createChildIterator(getDefaultIteratorOptions(), item);
            while (children && children->hasNext())
                if (std::unique_ptr<dtpPageItem> child = children->getCurrentItem())
                    renumberSectionIDs(documentData, numbers, *child);
        }
    if (!item.isTemplateSectionItem())
        return;
    dtpVORNPageItemDataHolder data = item.getVORNPageItemData();
    auto found = numbers.find(data.sid);
    if (found == numbers.end()) {
        documentData.si += 1;
        // Stored as soon as a number is taken, so the document's counter already includes it
        // before an item carries it.
        fDocumentHelper->setVORNDocData(documentData);
        found = numbers.emplace(data.sid, documentData.si).first;
    }
    data.sid = found->second;
    item.setVORNPageItemData(data);
}

// Moves on to the next column when the items would run past the bottom of the current one. It may
// change the place position, so callers must not calculate offsets earlier.
void dtpLayoutPlaceHandler::validatePlaceLocation(const dtpRect& bounds) {
    if (fPagePlaceData.columns.empty()) {
        DTP_LOG(dtpLog::kError,
                "dtpLayoutPlaceHandler::validatePlaceLocation Page Place Data is empty - should never happen\n");
        return;
    }
    if (fPlaceData->placeLocationFixed)
        return;
    const double height = bounds.bottom - bounds.top;
    const dtpPagePlaceData::Column& first = fPagePlaceData.columns.front();
    // With a column from 50 to 800, y = 600 and a height of 300, the items would end at 900 and
    // the next column is sought. At the column top nothing moves, even if the items are taller
    // than the column.
    if (fPlacePosition->y > first.top && first.bottom < fPlacePosition->y + height) {
        dtpVORNLogicEvent& events = dtpVORNLogicEvent::getInstance();
        // An empty list, since at this point nothing has been copied that could be relocated.
        dtpVORNLogicEvent::TemplateItems none;
        events.beforeRelocateMountItems(none, this);
        getNextActiveColumnData(fPlacePosition->y + height, false, -1.0, true);
        events.afterRelocateMountItems(none, this);
    }
    const int32_t number = fDocumentHelper->getPageNumber(fPagePlaceData.pageIndex);
    // Applies when the items reach beyond the page's right edge and the page is both even-numbered
    // and the document's last, for example page number 4 at index 3 of 4.
    if (fPagePlaceData.right < fPlacePosition->x + (bounds.right - bounds.left) && number % 2 == 0 &&
        fPagePlaceData.pageIndex == fDocumentHelper->getNumPages() - 1) {
        double x = 0.0, y = 0.0;
        fDocumentHelper->getPageNCoordinates(number + 1, x, y);
    }
}
