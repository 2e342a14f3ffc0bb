// The place handler base: column advance, version checks, template opening and place records.

#include "dtpPlaceHandler.h"

#include "dtpCachedDoc.h"
#include "dtpDocument.h"
#include "dtpDocumentHelper.h"
#include "dtpLog.h"
#include "dtpObjectDetailRequest.h"
#include "dtpObjectRetrievalInterface.h"
#include "dtpPageFactory.h"
#include "dtpPageItem.h"
#include "dtpPageItemIterator.h"
#include "dtpQueryHolder.h"
#include "dtpServerCodes.h"
#include "dtpUserMessageHandler.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNUtils.h"
#include "dtpVersionInterface.h"

#include <algorithm>

namespace {

bool balancingColumns(const dtpPlaceData& request) {
    return request.balanceInfo.mode == dtpColumnModel::kBalanceColumns;
}

}  // namespace

// The handler works on the caller's request, not on a copy: fPlacePosition points into it, so
// moving the place position changes request->position. The request must therefore be non-null and
// outlive the handler. The snap and free space settings are copied here, so changing them in the
// request later has no effect on this handler.
dtpPlaceHandler::dtpPlaceHandler(dtpCachedDoc* templateDoc, dtpDocument* document, dtpPlaceData* request)
    : fPlacePosition(&request->position),
      fSnapToColumn(request->snapToCol),
      fUseFreeSpace(request->useFreeSpace),
      fTemplateDoc(templateDoc),
      fDocument(document),
      fDocumentHelper(document ? document->getDocumentHelper() : nullptr),
      fPlaceData(request) {}

// The request must still be alive at this point, because the prefetch reads its current item.
// While a RequestValues or RunValues scope still has covered entries, the empty batch is held back
// so the coming mounts keep their values.
dtpPlaceHandler::~dtpPlaceHandler() {
    // Hands the retrieval an empty batch, which ends the prefetch of this placement.
    prefetchItemData({});
}

// ---- columns

bool dtpPlaceHandler::initColumnData() {
    // Reset first, so that a failed read does not leave the columns of an earlier page behind.
    fPagePlaceData = dtpPagePlaceData();
    // The template's helper takes no part in the column read; its presence is a precondition for
    // going on.
    dtpDocumentHelper* templateHelper = fTemplateDoc ? fTemplateDoc->getDocumentHelper() : nullptr;
    if (!fDocumentHelper || !templateHelper)
        return false;
    if (!fDocumentHelper->getColumnData(fPagePlaceData, fPlacePosition->x, fPlacePosition->y, fUseFreeSpace))
        return false;
    // The position's x goes in by reference, so with snap to column this also moves the request's
    // place position to the column's left edge.
    fCurrentColumn = findColumnAt(fPlacePosition->x);
    return fCurrentColumn != kNoColumn;
}

// Columns are tested in stored order and only by their right edge, so an x in the gutter falls to
// the column after it. With columns 10 to 100 and 110 to 200, x = 105 gives index 1 and, with
// snapping, becomes 110; x = 250 gives kNoColumn and stays as it is.
int64_t dtpPlaceHandler::findColumnAt(double& x) const {
    for (size_t i = 0; i < fPagePlaceData.columns.size(); ++i) {
        const dtpPagePlaceData::Column& column = fPagePlaceData.columns[i];
        if (column.right >= x) {
            if (fSnapToColumn)
                x = column.left;
            return static_cast<int64_t>(i);
        }
    }
    return kNoColumn;
}

void dtpPlaceHandler::setPlaceY(double y) { fPlacePosition->y = y; }

bool dtpPlaceHandler::getNextColumnData() {
    dtpPlaceData::BalanceInfo& balance = fPlaceData->balanceInfo;
    // Must come before the read below, which puts the next page's columns into fPagePlaceData; the
    // balancing data needed here is that of the page being left.
    if (balancingColumns(*fPlaceData))
        fPlaceData->setCurrentBalancePageData(fPagePlaceData);
    bool pageCreated = false;
    const bool found =
        fDocumentHelper && fDocumentHelper->getNextColumnData(fPagePlaceData, fUseFreeSpace, {}, pageCreated);
    if (found) {
        // Balance pages count from the first balanced page: with firstPage 4, page index 6 is
        // balance page 2. The current page is only ever raised here, so reading an earlier page
        // again does not turn it back.
        const int32_t balancePage = fPagePlaceData.pageIndex - balance.firstPage;
        if (balancePage > balance.currentPage) {
            fPlaceData->setCurrentBalancePage(balancePage);
            DTP_LOG_CATEGORY(dtpLog::kDebug, "columnBalancing",
                             "dtpPlaceHandler::getNextColumnData Increment current balance page");
        }
    }
    // Tested after the page step above, so it is the newly reached page that is compared with the
    // trial page. On that page the trial bottom replaces every column's own bottom, which makes
    // the search for room stop at the height being tried.
    if (balance.active && balancingColumns(*fPlaceData) && balance.trialPage == balance.currentPage)
        for (size_t i = 0; i < fPagePlaceData.columns.size(); ++i)
            fPagePlaceData.setColumnBottom(i, balance.trialBottom);
    return found;
}

// Each pass tests the current column at y and, if it is full, steps to the next column or page and
// leaves the test to the next pass. For a column ending at 700 with an occupied range from 100 to
// 300, y = 150 moves to 300, leaves 400 of room and answers true. The result is in fPlacePosition
// and fCurrentColumn.
bool dtpPlaceHandler::getNextActiveColumnData(double y, bool useGivenTop, double givenTop, bool mayAdvancePage) {
    for (int32_t pass = 1; pass < kMaxColumnPasses; ++pass) {
        const size_t count = fPagePlaceData.columns.size();
        if (fCurrentColumn >= 0 && static_cast<size_t>(fCurrentColumn) < count) {
            const dtpPagePlaceData::Column& column = fPagePlaceData.columns[static_cast<size_t>(fCurrentColumn)];
            // Searched from the last range back. The tolerance counts a position lying just before
            // a range, or just after its end, as inside it, so rounding does not place content on
            // an occupied edge.
            for (auto range = column.ranges.rbegin(); range != column.ranges.rend(); ++range)
                if (range->first < y + kRangeTolerance && y < range->second + kRangeTolerance) {
                    y = range->second;
                    break;
                }
            fPlacePosition->y = y;
            // The position is written before this test, so it has moved even when the column turns
            // out to be full. A remainder such as 0.0005 counts as no room.
            if (column.bottom - fPlacePosition->y > kRoomTolerance)
                return true;
        }
        // Coming from kNoColumn this gives 0, so the search then starts with the first column of
        // the page data at hand.
        ++fCurrentColumn;
        if (fCurrentColumn < 0 || static_cast<size_t>(fCurrentColumn) >= count) {
            // On this return fCurrentColumn stays past the last column and is not set to
            // kNoColumn, unlike the failure at the end of the method.
            if (!mayAdvancePage)
                return false;
            if (!getNextColumnData())
                break;
            fCurrentColumn = 0;
            // The request keeps its own copy of the page data, which has to follow each page
            // change.
            fPlaceData->currentPageData = fPagePlaceData;
            // A page without columns costs one pass; the next pass finds no column to test and
            // reads on to the following page.
            if (fPagePlaceData.columns.empty())
                continue;
        } else if (useGivenTop) {
            // The given top applies to the remaining columns of the starting page only. With three
            // columns, a start in the first and a given top of 200, the second and third are tried
            // from 200, while the columns of the next page start at their own tops.
            const dtpPagePlaceData::Column& column = fPagePlaceData.columns[static_cast<size_t>(fCurrentColumn)];
            *fPlacePosition = {column.left, givenTop};
            y = givenTop;
            continue;
        }
        const dtpPagePlaceData::Column& column = fPagePlaceData.columns[static_cast<size_t>(fCurrentColumn)];
        y = column.top;
        *fPlacePosition = {column.left, column.top};
        // Once a new page is reached the given top no longer applies to any later column.
        useGivenTop = false;
    }
    // No column with room: the callers test the column for none. A failure, not an answer that
    // a column was found.
    DTP_ERROR_MESSAGE("took > 100 loops....  Something is wrong here.\n");
    // Reached both when no further page could be read and when the passes ran out.
    fCurrentColumn = kNoColumn;
    return false;
}

// ---- versions and layers

bool dtpPlaceHandler::getVersionMappingForHandler(std::vector<dtpVersionDetail>& details) const {
    // The template document is passed here, not the target document; of the two ways to get a
    // mapping, only the active adaptor receives it.
    return getVersionMapping(details, *fPlaceData, fTemplateDoc);
}

bool dtpPlaceHandler::getVersionMapping(std::vector<dtpVersionDetail>& details, const dtpPlaceData& request,
                                        dtpDocument* document) {
    // An active adaptor replaces the server lookup entirely, and its answer is returned unchanged,
    // failures included.
    if (activeAdaptor)
        return activeAdaptor->getVersionMapping(details, request, document);
    // From here on a failure leaves the details empty, so a caller cannot take an earlier mapping
    // for the current one.
    details.clear();
    dtpVersionInterface* versions = dtpVersionInterface::getInstance();
    if (!DTP_ASSERT(versions))
        return false;
    dtpFetchResult<std::vector<dtpVersionDetail>> mapping = versions->fetchMapping(request.versionIDs);
    if (mapping.failed) {
        DTP_LOG(dtpLog::kError, "version mapping not read: %s\n", mapping.reason.text().c_str());
        return false;
    }
    details = std::move(mapping.value);
    return true;
}

bool dtpPlaceHandler::getVersionMapping(std::vector<dtpVersionDetail>& details,
                                        const std::vector<std::u16string>& versionIDs, dtpDocument* document) {
    // The temporary request carries nothing but the version IDs, so an active adaptor sees no
    // place items or position of the real placement.
    dtpPlaceData request;
    for (const std::u16string& id : versionIDs)
        request.addVersionID(id);
    return getVersionMapping(details, request, document);
}

bool dtpPlaceHandler::checkLayerVersionMatch(const std::vector<dtpVersionDetail>& details) {
    if (details.empty()) {
        DTP_ERROR_ALERT("0xa7a00kVORNNoVersionMountedKey", false);
        return false;
    }
    // Without a target document the map is empty, and no layer can then mismatch.
    const dtpLayerVersionMap mounted = fDocument ? fDocument->getMountedLayerVersionData() : dtpLayerVersionMap();
    bool mismatch = false;
    // A layer conflicts only if it already holds a different, non-empty version. If "Text" holds
    // "DE", mounting "EN" there is reported, while an unmounted layer takes any version. The check
    // does not stop at the first conflict, so each one is logged.
    const auto check = [&](const std::u16string& versionID, const std::u16string& layer) {
        const auto entry = mounted.find(layer);
        if (entry == mounted.end() || entry->second.versionID.empty() || entry->second.versionID == versionID)
            return;
        DTP_ERROR_MESSAGE("Mounting version \"%ls\" on layer \"%ls\" would cause a mismatch. Version \"%ls\" is "
                          "already mounted on this layer",
                          versionID.c_str(), layer.c_str(), entry->second.versionID.c_str());
        mismatch = true;
    };
    // A single version without mappings stands for the whole template, so it is checked against
    // every layer name the template's helper returns.
    if (details.size() == 1 && details.front().mappings.empty()) {
        dtpDocumentHelper* templateHelper = fTemplateDoc ? fTemplateDoc->getDocumentHelper() : nullptr;
        if (templateHelper)
            for (const std::u16string& layer : templateHelper->getLayers(false))
                check(details.front().versionID, layer);
        return mismatch;
    }
    // With mappings, what counts is the layer of the target document and the version owning the
    // mapping; the template's layer name plays no part.
    for (const dtpVersionDetail& detail : details)
        for (const auto& [templateLayer, mapping] : detail.mappings)
            check(mapping.ownerVersionID, mapping.documentLayer);
    return mismatch;
}

bool dtpPlaceHandler::checkPublicationTemplate(dtpDocument& document, const std::vector<dtpVersionDetail>& details) {
    dtpDocumentHelper* helper = document.getDocumentHelper();
    if (!helper)
        return true;
    dtpVORNDocDataHolder record = helper->getVORNDocData();
    // Other kinds of document need no reconciling. The kind is rewritten just below, so a later
    // placement into the same document leaves here.
    if (record.documentKind != dtpVORNDocDataHolder::kPublicationTemplate)
        return true;
    record.documentKind = dtpVORNDocDataHolder::kDocumentAndPageData;
    record.object = dtpVORNObjectRef();
    record.parentObject = dtpVORNObjectRef();
    helper->setVORNDocData(record);

    dtpUserMessageHandler& messages = dtpUserMessageHandler::current();
    // Changes are collected first and applied together after the loop, so a cancel at any layer
    // leaves before a layer version has been changed.
    dtpLayerVersionMap updates;
    for (const auto& [layer, mounted] : document.getMountedLayerVersionData()) {
        if (mounted.versionID.empty())
            continue;
        // The search runs through all details without stopping, so if several map to this layer
        // the last one wins.
        const dtpVersionDetail* chosen = nullptr;
        for (const dtpVersionDetail& detail : details)
            for (const auto& [templateLayer, mapping] : detail.mappings)
                if (mapping.documentLayer == layer)
                    chosen = &detail;
        // As in checkLayerVersionMatch, a single version without mappings applies to every layer.
        if (!chosen && details.size() == 1 && details.front().mappings.empty())
            chosen = &details.front();
        // A layer that no detail maps to, or that already holds the chosen version, keeps what it
        // has and asks the user nothing.
        if (!chosen || chosen->versionID == mounted.versionID)
            continue;
        const std::u16string detailText = messages.translate("0xa7a00kVORNDifferentVersionOnLayer1Key") + u" " +
                                          chosen->versionID + u" " +
                                          messages.translate("0xa7a00kVORNDifferentVersionOnLayer2Key") + u" " +
                                          layer + u" " +
                                          messages.translate("0xa7a00kVORNDifferentVersionOnLayer3Key") + u" " +
                                          mounted.versionID + u" " +
                                          messages.translate("0xa7a00kVORNDifferentVersionOnLayer4Key");
        if (!DTP_USER_CONFIRM_WITH_DETAIL("", detailText))
            return false;
        DTP_LOG(dtpLog::kError, "Found layer version mismatch, updating all objects on layer(%ls) to version(%ls)",
                layer.c_str(), chosen->versionID.c_str());
        dtpLayerVersion& update = updates[layer];
        update.versionID = chosen->versionID;
        update.contextID = chosen->context;
        update.workspaceID = chosen->workspace;
    }
    if (!updates.empty())
        document.applyLayerVersions(updates, false, 0, false);
    return true;
}

bool dtpPlaceHandler::openDocFromCache(dtpPlaceData& request, std::unique_ptr<dtpCachedDoc>& cachedDoc,
                                       dtpDocument* document) {
    // The result is assigned before it is tested, so a failure leaves cachedDoc null and drops any
    // document it held before.
    cachedDoc = dtpCachedDoc::Factory::openTemplateForPlaceData(request, document);
    if (cachedDoc)
        return true;
    const std::u16string detail = u"Template name: " + request.mountSource + u" Override default: " +
                                  (request.overrideDefaultTemplate ? u"1" : u"0") + u" Template path: " +
                                  dtpVORNUtils::getVORNAppDataHolder().TP;
    DTP_USER_ALERT_WITH_DETAIL("0xa7a00kVORNNoTemplateNotPlaced", detail, 1);
    return false;
}

// ---- server reads and place records

void dtpPlaceHandler::prefetchItemData(const std::vector<ItemNode>& nodes) {
    dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
    if (!retrieval)
        return;
    RequestValues* values = RequestValues::running();
    const uint64_t current = fPlaceData->currentItem;
    // An empty batch would end a prefetch that later mounts still rely on, so it is dropped while
    // entries are covered. For three items with one template, the mount of item 0 asks for all
    // three and covers 1 and 2, whose own mounts then return here.
    if (values && (nodes.empty() ? !values->fCovered.empty() : values->fCovered.count(current) != 0))
        return;  // the request's prefetch answers this mount, or still has items to answer
    const RunValues* run = RunValues::running();
    if (run && nodes.empty() && !run->fCovered.empty())
        return;  // the run's prefetch still has objects to answer
    dtpQueryHolder queries(*fPlaceData);
    // An item enters the query before its members and leaves after them, so the members' requests
    // are built within their parent's context. The lambda receives itself as an argument in order
    // to recurse. A node without an item is skipped together with its children.
    const auto enter = [&queries](const ItemNode& node, const auto& self) -> void {
        if (!node.item)
            return;
        node.item->enterDBQuery(queries);
        for (const ItemNode& child : node.children)
            self(child, self);
        node.item->leaveDBQuery(queries);
    };
    for (const ItemNode& node : nodes)
        enter(node, enter);
    std::vector<dtpObjectDetailRequest> requests = queries.getRequests();
    // A run takes precedence over the request's own batching. The mount's own requests must be
    // complete by now, since both ways copy them for the coming objects.
    if (run && !nodes.empty()) {
        if (!addComingObjects(requests))
            return;
    } else if (values && !nodes.empty()) {
        values->fCovered = addLaterItems(requests);
    }
    retrieval->prefetchData(requests, true);
}

namespace {

// The requests the mount makes for its own object (the first own of them), made again for another.
void addRequestsFor(std::vector<dtpObjectDetailRequest>& requests, size_t own, const dtpVORNObjectRef& object,
                    const dtpVORNObjectRef& other) {
    // The bound is the count before anything was appended, so the copies are not themselves
    // copied. Access is by index because push_back may move the vector's storage. Requests for
    // objects other than the mount's own are not repeated.
    for (size_t i = 0; i < own; ++i)
        if (requests[i].objectRef == object) {
            requests.push_back(requests[i]);
            requests.back().objectRef = other;
        }
}

}  // namespace

// The caller must have checked that a run is active, since the pointer is dereferenced untested.
bool dtpPlaceHandler::addComingObjects(std::vector<dtpObjectDetailRequest>& requests) const {
    RunValues& run = *RunValues::running();
    const dtpPlaceData& request = *fPlaceData;
    const std::u16string templ = dtpCachedDoc::RequestTemplates::templateOf(request, request.currentItem);
    const dtpVORNObjectRef& object = request.getCurrentPlaceItem().objectRef;
    const auto key = [](const dtpVORNObjectRef& ref) { return std::make_pair(ref.objectID, ref.objectTypeID); };
    // Both must match: an object covered under another template was asked for with that template's
    // requests, which may not include what this one reads.
    if (!templ.empty() && templ == run.fTemplate && run.fCovered.count(key(object)) != 0)
        return false;
    // Emptied before the tests below, so a mount that cannot be batched is prefetched alone, and
    // the empty batch at its end is no longer held back.
    run.fCovered.clear();
    run.fTemplate = templ;
    const auto at = std::find(run.fObjects.begin(), run.fObjects.end(), object);
    if (templ.empty() || object.isEmpty() || at == run.fObjects.end())
        return true;
    run.fCovered.insert(key(object));
    const size_t own = requests.size();
    // The distance is compared first so that no iterator is formed beyond the end. At index 10 of
    // 200 objects the window is 11 to 58, which is 48 objects; at index 180 it simply runs to the
    // last one.
    const auto end = run.fObjects.end() - at > static_cast<ptrdiff_t>(RunValues::kAhead)
                         ? at + 1 + static_cast<ptrdiff_t>(RunValues::kAhead)
                         : run.fObjects.end();
    for (auto later = at + 1; later != end; ++later) {
        // Empty and repeated objects add no requests but still use up a place in the window.
        if (later->isEmpty() || !run.fCovered.insert(key(*later)).second)
            continue;
        addRequestsFor(requests, own, object, *later);
    }
    return true;
}

std::set<uint64_t> dtpPlaceHandler::addLaterItems(std::vector<dtpObjectDetailRequest>& requests) const {
    // The later items placed with the same template make the same requests for their own object.
    std::set<uint64_t> covered;
    const dtpPlaceData& request = *fPlaceData;
    const std::u16string templ = dtpCachedDoc::RequestTemplates::templateOf(request, request.currentItem);
    const dtpVORNObjectRef& object = request.getCurrentPlaceItem().objectRef;
    // Without a template or an object nothing can be matched to later items, so each mount then
    // asks for itself.
    if (templ.empty() || object.isEmpty())
        return covered;
    const size_t own = requests.size();
    // There is no limit on how far this looks ahead, and an item with another template is passed
    // over without ending the search.
    for (uint64_t item = request.currentItem + 1; item < request.placeItems.size(); ++item) {
        const dtpVORNObjectRef& later = request.placeItems[item].objectRef;
        if (later.isEmpty() || dtpCachedDoc::RequestTemplates::templateOf(request, item) != templ)
            continue;
        covered.insert(item);
        addRequestsFor(requests, own, object, later);
    }
    return covered;
}

// The previously running scope is saved and comes back when this one ends, so scopes can be
// nested.
dtpPlaceHandler::RequestValues::RequestValues() : fRunning(running(), this) {}

namespace {

// A prefetch made for items still to come ends with the scope that made it.
void endPrefetch(bool made) {
    // If nothing was covered, the caches are left alone: the handlers' own empty batches were not
    // held back in that case.
    if (made)
        if (dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance())
            retrieval->clearCaches(false);
}

}  // namespace

dtpPlaceHandler::RequestValues::~RequestValues() { endPrefetch(!fCovered.empty()); }

dtpPlaceHandler::RequestValues*& dtpPlaceHandler::RequestValues::running() {
    static RequestValues* current = nullptr;
    return current;
}

// Covered entries are not removed as their items are mounted, so this stays true until the scope
// ends or a later prefetch replaces the set with an empty one.
bool dtpPlaceHandler::RequestValues::holdsPrefetch() {
    const RequestValues* values = running();
    const RunValues* run = RunValues::running();
    return (values && !values->fCovered.empty()) || (run && !run->fCovered.empty());
}

dtpPlaceHandler::RunValues::RunValues(const std::vector<dtpVORNObjectRef>& objects)
    : fObjects(objects), fRunning(running(), this) {}

dtpPlaceHandler::RunValues::~RunValues() { endPrefetch(!fCovered.empty()); }

dtpPlaceHandler::RunValues*& dtpPlaceHandler::RunValues::running() {
    static RunValues* current = nullptr;
    return current;
}

void dtpPlaceHandler::setPlaceDataOnCopiedItems(const std::vector<dtpPageItem*>& copied, const dtpPlaceData& request,
                                                const dtpVORNObjectRef& object,
                                                const std::vector<dtpVersionDetail>& details) {
    // The listed copies are entered before any is written, so a copy that also turns up as a
    // member of another is not written a second time in the member loop.
    std::set<dtpPageItemIDData> written;
    for (dtpPageItem* item : copied)
        if (item)
            written.insert(item->getPageItemIDData());
    // The caller's request stays unchanged; the working copy is narrowed to the one object,
    // whatever items the request still has pending.
    dtpPlaceData working = request;
    working.clearPlaceItems();
    working.addObjectPlace(object);
    // The mapping each layer's detail is taken from: storing the record looks the layer up in it.
    working.versionMapping = details;
    // The request for a layer is built once and reused: five copies on two layers need two
    // requests.
    std::map<std::u16string, dtpPlaceData> perLayer;
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    for (dtpPageItem* item : copied) {
        if (!item)
            continue;
        const std::u16string layer = item->getLayerName();
        auto found = perLayer.find(layer);
        if (found == perLayer.end()) {
            dtpPlaceData layerRequest = working;
            // The version IDs of the whole request are dropped, because each layer's record
            // carries only the detail mapped to that layer.
            layerRequest.clearVersionIDs();
            layerRequest.versionDetail = dtpDocument::getVersionDetail(details, layer);
            found = perLayer.emplace(layer, std::move(layerRequest)).first;
        }
        dtpPlaceData& layerRequest = found->second;
        int32_t count = 0;
        item->applyToTemplate(layerRequest, true, written, count, nullptr);
        // Without a factory the copies themselves still get their records; only their members are
        // left out.
        if (!factory)
            continue;
        std::unique_ptr<dtpPageItemIterator> members =
            factory->createChildIterator(dtpPageItemIteratorOptions::with({dtpPageItemIteratorOptions::kTables}), *item);
        while (members && members->hasNext()) {
            std::unique_ptr<dtpPageItem> member = members->getCurrentItem();
            // The insert both tests and marks the member, so one reached through several copies is
            // written once.
            if (member && written.insert(member->getPageItemIDData()).second)
                member->applyToTemplate(layerRequest, false, written, count, nullptr);
        }
    }
}
