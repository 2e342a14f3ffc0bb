// The page details of one page of a save: its versions with their layers, frames and placed
// objects, and one detail per version with the preview of that version's layers.
#include "PageDataHandler.h"

#include "dtpDBInterface.h"
#include "dtpDocument.h"
#include "dtpDocumentHelper.h"
#include "dtpLog.h"
#include "dtpObjectDetail.h"
#include "dtpObjectRetrievalInterface.h"
#include "dtpSaveDocToDBHandler.h"
#include "dtpVORNLogicEvent.h"
#include "dtpVORNStringUtils.h"
#include "dtpVersionInterface.h"

namespace {

// The attribute takes a list of values, so the single string goes in as a list of one.
dtpObjectWriteDetail::Attrib pageDataAttribute(const char16_t* id, const std::u16string& value) {
    return dtpObjectWriteDetail::Attrib(dtpAttribID(id), {value});
}

}  // namespace

// The helper is kept by reference and must outlive the handler. The planned page ID starts empty,
// which setVisibleLayersForVersion relies on.
dtpSaveDocToDBHandler::PageDataHandler::PageDataHandler(int32_t dataChoice, dtpDocumentHelper& helper,
                                                        int32_t pageIndex)
    : fDataChoice(dataChoice), fDocumentHelper(helper), fPageIndex(pageIndex) {}

// Works in three steps: read what the page's versions share, let collectVersions fill the maps by
// version, then build a detail for each entry of fVersionLayers. The maps are not cleared at the
// start, so a second call would still see the layers gathered by the first.
void dtpSaveDocToDBHandler::PageDataHandler::getDetails(const PagePlans& pagePlans, dtpDocument& document,
                                                        dtpObjectWriteDetail& record, int32_t zoom) {
    DTP_LOG_CATEGORY(dtpLog::kDebug, dtpSaveDocToDBHandler::kLogCategory, "getting page details for page index %d\n",
                     fPageIndex);
    const int32_t pageNumber = fDocumentHelper.getPageNumber(fPageIndex);
    const std::vector<dtpObjectWriteDetail::NoteSetting> notes = getNoteSettings();
    const std::u16string plannedPageID = getPlannedPageID(pagePlans);

    DTP_LOG_CATEGORY(dtpLog::kDebug, dtpSaveDocToDBHandler::kLogCategory,
                     "getting version page details (page index %d)\n", fPageIndex);
    // Read once for the page; the loop below copies it per version and swaps in that version's
    // frames.
    dtpPageInfo info;
    fDocumentHelper.getPageInfo(info, fPageIndex);
    collectVersions(document);
    // With no version found, or a data choice that collects none, one entry under the empty
    // version with the document's layers still yields one detail for the page.
    if (fVersionLayers.empty())
        fVersionLayers[std::u16string()] = fDocumentHelper.getLayers(false);

    DTP_LOG_CATEGORY(dtpLog::kDebug, dtpSaveDocToDBHandler::kLogCategory,
                     "setting version page details (page index %d)\n", fPageIndex);
    const std::u16string prefix = fDocumentHelper.getPageNumberPrefix(fPageIndex);
    // The map is sorted by version ID, which gives the details their order and puts the empty
    // version first.
    for (const auto& [version, layers] : fVersionLayers) {
        dtpObjectWriteDetail::PageDetail detail;
        // A lookup without insertion, because the fallback entry for the empty version has no
        // placed items or frames collected.
        if (const auto placed = fVersionPlacedItems.find(version); placed != fVersionPlacedItems.end())
            detail.placedItems = placed->second;
        // A fresh copy per version keeps the frames of one version out of the next. Without
        // collected frames, those that getPageInfo returned stay.
        dtpPageInfo pageInfo = info;
        if (const auto frames = fVersionFrames.find(version); frames != fVersionFrames.end())
            pageInfo.frames = frames->second;
        detail.plannedPageObjectID = plannedPageID;
        detail.attributes = {pageDataAttribute(u"zorva.page.spacedata", pageInfo.toUsageXML()),
                             pageDataAttribute(u"zorva.page.pageNumberPrefix", prefix),
                             pageDataAttribute(u"zorva.page.pageNumber",
                                       dtpVORNStringUtils::fromUTF8(std::to_string(pageNumber)))};
        detail.noteSettings = notes;
        // Layer visibility has to be set before getPagePreview below, or the preview would show
        // the layers of the previous version.
        setVisibleLayersForVersion(document, layers, plannedPageID, version, record.contextID);
        // Handlers see the record without this page's detail; what they add goes into it.
        dtpVORNLogicEvent::getInstance().beforeDocumentWrite(&document, record);
        // One preview at a time: the encoded bytes are all that is kept.
        detail.content = fDocumentHelper.getPagePreview(fPageIndex, false, zoom);
        detail.versionObjectID = version;
        record.pages.push_back(std::move(detail));
    }
}

// Notes are read for the two data choices that include page data; other choices get an empty list.
// The caller reads them once and gives the same list to each version's detail.
std::vector<dtpObjectWriteDetail::NoteSetting> dtpSaveDocToDBHandler::PageDataHandler::getNoteSettings() {
    if (fDataChoice != kPageData && fDataChoice != kDocumentAndPages)
        return {};
    return fDocumentHelper.getNoteChanges(fPageIndex);
}

// Walks back to the nearest earlier page that has a plan and compares IDs. With plans A, A, none,
// A for four pages, the first returns A, the second is empty, the third has nothing to return, and
// the fourth skips the third, meets A and is empty too. Were the fourth planned as B, it would
// return B.
std::u16string dtpSaveDocToDBHandler::PageDataHandler::getPlannedPageID(const PagePlans& pagePlans) {
    // A page number without an entry reads as an empty ID, the same as a page that has no plan.
    const auto planOf = [&pagePlans](int32_t pageNumber) {
        const auto found = pagePlans.find(pageNumber);
        return found == pagePlans.end() ? std::u16string() : found->second;
    };
    const std::u16string plannedPageID = planOf(fDocumentHelper.getPageNumber(fPageIndex));
    // Only the first page of a run on the same planned page carries it.
    for (int32_t earlier = fPageIndex - 1; earlier >= 0; --earlier) {
        // The loop counts page indexes, but the plans are keyed by page number, so each index is
        // translated first.
        const std::u16string earlierID = planOf(fDocumentHelper.getPageNumber(earlier));
        if (earlierID.empty())
            continue;
        // The nearest planned page settles it and the search ends here. For A, B, A the third page
        // therefore carries A again, as a new run.
        return earlierID == plannedPageID ? std::u16string() : plannedPageID;
    }
    return plannedPageID;
}

// Takes versions and layers from the items on the page first, then assigns leftover layers through
// the server's mappings. For other data choices the maps stay empty and getDetails uses its single
// fallback entry.
void dtpSaveDocToDBHandler::PageDataHandler::collectVersions(dtpDocument& document) {
    if (fDataChoice != kPageData && fDataChoice != kDocumentAndPages)
        return;
    for (auto& [version, usage] : document.getPageVersionUsage(fPageIndex)) {
        for (const std::u16string& layer : usage.layers)
            addVersionLayer(version, layer);
        fVersionFrames[version] = std::move(usage.places);
        fVersionPlacedItems[version] = std::move(usage.placedItems);
    }
    // Starts from the document's layers and drops those a version already shows. With layers Base,
    // Text and Extra, and Base and Text in use, Extra remains.
    LayerSet remaining = fDocumentHelper.getLayers(false);
    for (const auto& [version, layers] : fVersionLayers)
        for (const std::u16string& layer : layers)
            remaining.erase(layer);
    // The empty version stands for no version, so it is left out of the server request.
    std::vector<std::u16string> versions;
    for (const auto& [version, layers] : fVersionLayers)
        if (!version.empty())
            versions.push_back(version);
    dtpVersionInterface* server = dtpVersionInterface::getInstance();
    // The server is asked only when a layer is left over and a named version could take it. The
    // assertion on the server comes last, so it is not evaluated when there is nothing to ask.
    if (remaining.empty() || versions.empty() || !DTP_ASSERT(server))
        return;
    // Layers without items show with the versions whose server layer mapping names them.
    const std::vector<dtpVersionDetail> details = server->fetchMapping(versions).value;
    // The remaining set is not reduced here, so a layer mapped by several versions is added to
    // each of them.
    for (const dtpVersionDetail& detail : details)
        for (const auto& [templateLayer, mapping] : detail.mappings)
            if (remaining.count(mapping.documentLayer))
                addVersionLayer(detail.versionID, mapping.documentLayer);
    // A sole version without any mapping takes the remaining layers. If it has mappings, or
    // several versions came back, unmapped layers stay unassigned.
    if (details.size() == 1 && details.front().mappings.empty())
        for (const std::u16string& layer : remaining)
            addVersionLayer(details.front().versionID, layer);
}

// Creates the version's entry on first use; the set absorbs a layer added twice.
void dtpSaveDocToDBHandler::PageDataHandler::addVersionLayer(const std::u16string& version,
                                                             const std::u16string& layer) {
    fVersionLayers[version].insert(layer);
}

// Variant layers replace the collected layers of a version instead of adding to them; a version
// without a variant entry shows the collected ones.
void dtpSaveDocToDBHandler::PageDataHandler::setVisibleLayersForVersion(dtpDocument& document, const LayerSet& layers,
                                                                        const std::u16string& plannedPageID,
                                                                        const std::u16string& version,
                                                                        const dtpContextID& context) {
    // The first version of a page with a planned page triggers the fetch and later versions reuse
    // the result. An empty ID equals the initial value, so no request is made for it. The ID is
    // stored before the fetch, so a failed one is not repeated per version.
    if (plannedPageID != fPlannedPageID) {
        fVariantLayers.clear();
        fPlannedPageID = plannedPageID;
        collectVariantLayers(document, plannedPageID, context);
    }
    const auto variant = fVariantLayers.find(version);
    fDocumentHelper.setVisibleLayers(variant != fVariantLayers.end() ? variant->second : layers);
}

// Joins the server's plan with the document's mounted layers. If layer L1 is mounted for a plan
// variant and L2 for its price variant, the price variant's entry becomes L1 and L2. On a failed
// request the map stays empty and the collected layers apply.
void dtpSaveDocToDBHandler::PageDataHandler::collectVariantLayers(dtpDocument& document,
                                                                  const std::u16string& plannedPageID,
                                                                  const dtpContextID& context) {
    dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
    if (!DTP_ASSERT(retrieval))
        return;
    const dtpObjectDetailRequest request(dtpDBInterface::getMainWorkspaceID(), context,
                                         dtpVORNObjectRef::Factory::createPlannedPageRef(plannedPageID), context, u"",
                                         u"");
    const dtpObjectDetail plan = retrieval->getSingleObjectDetail(request, true);
    if (!dtpDBInterface::isStatusOK(plan) || plan.pagePlan.planVariants.empty())
        return;
    // Turns the layer-to-version data around, since several layers can be mounted for one version.
    std::map<std::u16string, LayerSet> mountedLayers;
    for (const auto& [layer, mounted] : document.getMountedLayerVersionData())
        mountedLayers[mounted.versionID].insert(layer);
    for (const dtpVariantInfo& variant : plan.pagePlan.planVariants) {
        const auto variantLayers = mountedLayers.find(variant.versionObjectID);
        // A plan variant without a mounted layer adds no entries, not even for price variants that
        // have layers of their own.
        if (variantLayers == mountedLayers.end())
            continue;
        for (const dtpVariantInfo& price : variant.priceVariants) {
            LayerSet& shown = fVariantLayers[price.versionObjectID];
            // A price variant without its own mounted layer still gets an entry, holding the plan
            // variant's layers.
            if (const auto own = mountedLayers.find(price.versionObjectID); own != mountedLayers.end())
                shown.insert(own->second.begin(), own->second.end());
            shown.insert(variantLayers->second.begin(), variantLayers->second.end());
        }
    }
}
