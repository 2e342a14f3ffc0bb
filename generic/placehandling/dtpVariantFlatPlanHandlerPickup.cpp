// The variant plan handler's pickup mappings and price variants: picked-up layers mapped onto
// the own variant's layers, and price locations replaced by the price variants' templates.

#include "dtpServerCodes.h"
#include "dtpVariantFlatPlanHandler.h"

#include "dtpAttribID.h"
#include "dtpCachedDoc.h"
#include "dtpDocument.h"
#include "dtpDocumentHelper.h"
#include "dtpLog.h"
#include "dtpModularPlaceHandler.h"
#include "dtpObjectDetail.h"
#include "dtpPageFactory.h"
#include "dtpPageItem.h"
#include "dtpPageItemIterator.h"
#include "dtpPlaceData.h"
#include "dtpRawPointers.h"
#include "dtpVORNTextIterator.h"
#include "dtpVersionInterface.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr const char* kNoPriceTemplateKey = "0xa7a00kVORNNoPriceTemplateDataMountedKey";

// Both planned notes and cell offers count as notes here. The references are created with an empty
// ID just to read their type ID, so the comparison is by type and the object's own ID plays no
// part.
bool isNote(const dtpVORNPlaceDataHolder& place) {
    const std::u16string& type = place.objectRef.objectTypeID;
    return type == dtpVORNObjectRef::Factory::createPlanNoteRef(u"").objectTypeID ||
           type == dtpVORNObjectRef::Factory::createCellOfferRef(u"").objectTypeID;
}

// True when the frame's text holds a reference to the variant info.
bool showsVariantInfo(dtpPageItem& item) {
    // An item without a text helper, such as one that holds no text, simply counts as not showing
    // the info.
    dtpPageItemTextHelper* text = item.getTextHelper();
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    if (!text || !factory)
        return false;
    std::unique_ptr<dtpVORNTextIterator> references = factory->createTextIterator(*text);
    const std::u16string wanted = dtpAttribID::pseudoVariantInfoID().id;
    // Stops at the first matching reference. A null iterator ends the loop at once and gives
    // false.
    while (references && references->next() != dtpVORNTextIterator::kNone)
        if (dtpAttribID(static_cast<const dtpXMLElement&>(*references)).id == wanted)
            return true;
    return false;
}

}  // namespace

// Searches from the end, so a display name that itself contains the separator stays whole: "North
// - Retail - Text" gives " - Text". The returned part keeps its leading separator, so callers can
// append it directly to a name.
std::u16string dtpVariantFlatPlanHandler::templatePartOf(const std::u16string& layer) {
    const size_t at = layer.rfind(kLayerSeparator);
    return at == std::u16string::npos ? std::u16string() : layer.substr(at);
}

// Both branches end in the same form of name. With text "North", the plain layer "Text" becomes
// "North - Text", and "Base - Text" becomes "North - Text" too. The second case passes the
// finished name as fixed, because otherwise the whole old layer name would be appended behind it.
void dtpVariantFlatPlanHandler::mapLayerOnto(dtpVersionDetail& detail, const std::u16string& layer,
                                             const std::u16string& text) {
    const std::u16string part = templatePartOf(layer);
    if (part.empty())
        buildLayerMapping(detail, {layer}, text + kLayerSeparator, false);
    else
        buildLayerMapping(detail, {layer}, text + part, true);
}

// Works on the front entry of the pickup list, so the list must have been fetched before. A false
// result means nothing was written, which lets callers chain it with other attempts.
bool dtpVariantFlatPlanHandler::reuseMountedLayers(const dtpLayerVersionMap& mounted, const std::u16string& versionID) {
    if (fPickupVersionDetailList.empty())
        return false;
    const auto first = std::find_if(mounted.begin(), mounted.end(),
                                    [&](const auto& entry) { return entry.second.versionID == versionID; });
    if (first == mounted.end())
        return false;
    // Empty text with fixed off yields "" + layer, so the layer maps onto its own name.
    buildLayerMapping(fPickupVersionDetailList.front(), {first->first}, u"", false);
    // Taken as a copy, not a reference: the push_back below may reallocate the list and would
    // leave a reference to its front dangling.
    const dtpVersionDetail base = fPickupVersionDetailList.front();
    for (const dtpVariantInfo& variant : fPagePlan.planVariants) {
        if (variant.versionObjectID != versionID)
            continue;
        for (const dtpVariantInfo& price : variant.priceVariants)
            for (const auto& [layer, record] : mounted)
                if (record.versionID == price.versionObjectID) {
                    // The price detail inherits context and workspace from the base, but its
                    // mappings are cleared because the base already carries the main version's
                    // layer. A price version mounted on two layers yields two details, one per
                    // layer.
                    dtpVersionDetail detail = base;
                    detail.versionID = price.versionObjectID;
                    detail.mappings.clear();
                    buildLayerMapping(detail, {layer}, u"", false);
                    fPickupVersionDetailList.push_back(detail);
                }
    }
    return true;
}

// Example with text "North" and needle "Base": the mounted layer "Base - Text" is mapped onto
// "North - Text". With an empty needle the prefix is "North" itself, so "North - Text" maps onto
// itself. The mappings are added to the front detail, next to those of versions handled earlier.
bool dtpVariantFlatPlanHandler::renameVariantLayers(const dtpLayerVersionMap& mounted, const std::u16string& text,
                                                    const std::u16string& needle) {
    if (fPickupVersionDetailList.empty())
        return false;
    const std::u16string& prefix = needle.empty() ? text : needle;
    bool matched = false;
    for (const auto& [layer, record] : mounted)
        if (layer.starts_with(prefix)) {
            mapLayerOnto(fPickupVersionDetailList.front(), layer, text);
            matched = true;
        }
    return matched;
}

// Last resort for a version with nothing mounted to build on. Unlike mapLayerOnto, it keeps the
// layer name whole behind the separator, so "Text" becomes "North - Text". When neither the mount
// layers nor the document supply a name, the set is empty and nothing is mapped.
void dtpVariantFlatPlanHandler::mapLayersToVariant(dtpDocument* document, const std::u16string& text) {
    if (fPickupVersionDetailList.empty())
        return;
    const std::vector<std::u16string> mountLayers = getMountLayers();
    std::set<std::u16string> layers(mountLayers.begin(), mountLayers.end());
    if (layers.empty() && document && document->getDocumentHelper())
        layers = document->getDocumentHelper()->getLayers(false);
    buildLayerMapping(fPickupVersionDetailList.front(), layers, text + kLayerSeparator, false);
}

void dtpVariantFlatPlanHandler::logPickupMapping() const {
    // Checked first so that the details are not turned into text when debug logging is off.
    if (!dtpLog::getInstance().isEnabled(dtpLog::kDebug, kCategory))
        return;
    std::u16string text;
    for (const dtpVersionDetail& detail : fPickupVersionDetailList)
        text += detail.toString();
    DTP_LOG_CATEGORY(dtpLog::kDebug, kCategory, "layout mapping is %ls\n", text.c_str());
}

// Fetches when the member list is empty; once it is filled, further calls return the stored list
// without looking at the request again. On a failed fetch it returns false and leaves details
// untouched.
bool dtpVariantFlatPlanHandler::getPagePickupVersionMapping(std::vector<dtpVersionDetail>& details,
                                                            dtpDocument* document, const dtpPlaceData& request) {
    if (fPickupVersionDetailList.empty()) {
        bool usable = false;
        if (!fetchMapping(fPickupVersionDetailList, request, usable))
            return false;
        // When not usable, the fetched list is passed on as the server gave it, without any layer
        // mapping added here.
        if (usable) {
            // A null document gives an empty map, so the attempts below find no layer and every
            // version falls through to mapLayersToVariant.
            const dtpLayerVersionMap mounted = document ? document->getMountedLayerVersionData() : dtpLayerVersionMap();
            const std::u16string own = getLayerMapping();
            const bool hasDefault = !fDefaultVariantID.empty();
            // The default's layers take the own names before they would be reused as they are:
            // reused, the own content would land on the default's first layer alone.
            for (const std::u16string& versionID : request.versionIDs) {
                const bool isOwn = hasDefault && versionID == fVariantID;
                // The order matters because each attempt writes its mapping as soon as it
                // succeeds, and the short circuit keeps later ones from overwriting it. Layers
                // that already hold the requested version come first, then layers carrying the own
                // name, and the default variant's layers are tried just for the own version.
                if (reuseMountedLayers(mounted, versionID) || renameVariantLayers(mounted, own, u"") ||
                    (isOwn && renameVariantLayers(mounted, own, getDefaultLayerMapping())) ||
                    (isOwn && reuseMountedLayers(mounted, fDefaultVariantID)))
                    continue;
                mapLayersToVariant(document, own);
            }
        }
    }
    logPickupMapping();
    details = fPickupVersionDetailList;
    return true;
}

// Follows the same fetch-once pattern as the page pickup, but finds the source layers through the
// placed object. If neither a mounted version nor the object is found, that version gets no
// mapping here; there is no fallback to the mount layers.
bool dtpVariantFlatPlanHandler::getPickupVersionMapping(std::vector<dtpVersionDetail>& details, dtpDocument* document,
                                                        const dtpPlaceData& request) {
    if (fPickupVersionDetailList.empty()) {
        bool usable = false;
        if (!fetchMapping(fPickupVersionDetailList, request, usable))
            return false;
        dtpPageFactory* factory = dtpPageFactory::getInstance();
        if (usable && document && DTP_ASSERT(factory)) {
            const dtpLayerVersionMap mounted = document->getMountedLayerVersionData();
            const dtpVersionDetail& first = fPickupVersionDetailList.front();
            using Flag = dtpPageItemIteratorOptions::Flag;
            // Groups are descended into, so an object placed inside a group is found as well.
            const dtpPageItemIteratorOptions options = dtpPageItemIteratorOptions::with(
                {Flag::kTextFrames, Flag::kGraphicFrames, Flag::kGroups, Flag::kTables, Flag::kDescendIntoGroups});
            for (const std::u16string& versionID : request.versionIDs) {
                if (reuseMountedLayers(mounted, versionID))
                    continue;
                const dtpVORNObjectRef& placed = request.getCurrentPlaceItem().objectRef;
                if (placed.isEmpty())
                    continue;
                // The layers of the version that shows the picked-up object take the own names.
                std::unique_ptr<dtpPageItemIterator> walk = factory->createPageItemIterator(options, *document);
                while (walk && walk->hasNext()) {
                    std::unique_ptr<dtpPageItem> item = walk->getCurrentItem();
                    if (!item) {
                        DTP_LOG(dtpLog::kError, "Problem with obtaining page item from iterator");
                        continue;
                    }
                    // Compares the full object reference, so other items of the same type do not
                    // match.
                    if (!(item->getPlaceDataHolder().objectRef == placed))
                        continue;
                    const auto record = mounted.find(item->getLayerName());
                    if (record == mounted.end() || !(record->second.contextID == first.context) ||
                        !(record->second.workspaceID == first.workspace))
                        continue;
                    const std::u16string own = getLayerMapping();
                    // The item merely identifies the version; every layer mounted for that version
                    // is renamed, not just the one the item lies on. If the item is on "Base -
                    // Text" and the version also holds "Base - Image", both move to the own name.
                    for (const auto& [layer, entry] : mounted)
                        if (entry.versionID == record->second.versionID)
                            mapLayerOnto(fPickupVersionDetailList.front(), layer, own);
                    // The first matching item decides; further occurrences of the object are not
                    // considered for this version.
                    break;
                }
            }
        }
    }
    logPickupMapping();
    details = fPickupVersionDetailList;
    return true;
}

// ---- price variants

void dtpVariantFlatPlanHandler::adaptCopiedItems(dtpModularPlaceHandler& handler,
                                                 std::vector<std::unique_ptr<dtpPageItem>>& copied) {
    // Up to the fetch, each early return leaves the copied items as they are. Work starts only
    // with a template document, a target document, the own variant in the plan and a price
    // location among the copies.
    const dtpVariantInfo* own = findVariant(fVariantID);
    dtpDocument* document = handler.getDocument();
    if (!fTemplateDoc || !fTemplateDoc->getDocumentHelper() || !document || !own)
        return;
    // Picks the first price location; null entries in the list are skipped.
    const auto location = std::find_if(copied.begin(), copied.end(), [](const std::unique_ptr<dtpPageItem>& item) {
        return item && item->getVORNPageItemData().frameType == dtpFrameType::kPriceLocation;
    });
    if (location == copied.end())
        return;
    dtpVersionInterface* versions = dtpVersionInterface::getInstance();
    if (!DTP_ASSERT(versions))
        return;
    // Serves twice: its version IDs drive the fetch, and later it gives the position and the
    // request data for placing the templates.
    dtpPlaceData request;
    for (const dtpVariantInfo& price : own->priceVariants)
        request.addVersionID(price.versionObjectID);
    // Asked before the location goes: without the price versions it stays as copied.
    dtpFetchResult<std::vector<dtpVersionDetail>> fetched = versions->fetchMapping(request.versionIDs);
    if (fetched.failed) {
        DTP_LOG(dtpLog::kError, "price variant mapping not read: %s\n", fetched.reason.text().c_str());
        return;
    }
    std::vector<dtpVersionDetail> details = std::move(fetched.value);
    // The bounds must be read before the frame is destroyed, since the templates are placed at its
    // top left corner. The entry is then erased so that the caller does not keep an item whose
    // frame is gone.
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
    (*location)->getLocation(left, top, right, bottom, false, false);
    (*location)->destroy();
    copied.erase(location);

    std::vector<std::unique_ptr<dtpPageItem>> infoCopies;
    for (dtpVersionDetail& detail : details) {
        // The layer names are built here, so a detail that already carries a mapping is logged and
        // gets neither new layers nor info copies.
        if (!detail.mappings.empty()) {
            DTP_LOG(dtpLog::kError, "Price variant %ls has layer mapping\n", detail.versionID.c_str());
            continue;
        }
        const std::vector<std::u16string> mountLayers = getMountLayers();
        std::set<std::u16string> layers(mountLayers.begin(), mountLayers.end());
        if (layers.empty())
            layers = fTemplateDoc->getDocumentHelper()->getLayers(false);
        std::u16string name;
        for (const dtpVariantInfo& price : own->priceVariants)
            if (price.versionObjectID == detail.versionID)
                name = price.getDisplayName();
        // buildLayerMapping also writes into detail, which is a reference into details. That side
        // effect is what later tells copyTemplateFramesToDestination which layers each price
        // variant uses, so the call is needed even when no info frame gets copied.
        copyPriceVariantFrames(handler, buildLayerMapping(detail, layers, name + kLayerSeparator, false), infoCopies);
    }
    // The info copies go with the block, so that they are placed by its cell and go with it: as
    // items of the plan alone they stayed when the cell was mounted again, one more each time.
    std::move(infoCopies.begin(), infoCopies.end(), std::back_inserter(copied));

    // Every price variant's template frames at once, each on its own layers.
    request.setPosition(left, top);
    dtpModularPlaceHandler prices(fTemplateDoc.get(), document, &request);
    std::vector<std::unique_ptr<dtpPageItem>> placed;
    bool mismatch = false;
    if (prices.initColumnData())
        prices.copyTemplateFramesToDestination(placed, details, mismatch, true);
    // Reached with nothing placed either when the column data could not be initialised or when no
    // template frame was copied; both end in the same alert.
    if (placed.empty()) {
        DTP_ERROR_ALERT(kNoPriceTemplateKey, false);
        return;
    }
    if (dtpDocumentHelper* helper = document->getDocumentHelper()) {
        // The raw pointers are borrowed from placed, so marking has to happen before ownership
        // moves to copied below.
        const std::vector<dtpPageItem*> pointers = dtpRawPointers(placed);
        helper->markPlacedItems(request, pointers, dtpDocument::buildLayerVersionMap(details, pointers));
    }
    for (std::unique_ptr<dtpPageItem>& item : placed)
        copied.push_back(std::move(item));
}

std::map<std::u16string, int32_t> dtpVariantFlatPlanHandler::countNotes(dtpDocumentHelper& document,
                                                                        int32_t pageIndex) {
    std::map<std::u16string, int32_t> notes;
    const int32_t pages = document.getNumPages();
    // A negative index starts at the first page. With four pages and index 2, pages 2 and 3 are
    // counted; an index beyond the last page gives an empty map.
    for (int32_t page = std::max(pageIndex, 0); page < pages; ++page) {
        std::unique_ptr<dtpPageItemIterator> walk =
            document.createPageItemIteratorForNthPage(getDefaultIteratorOptions(), page);
        while (walk && walk->hasNext())
            if (std::unique_ptr<dtpPageItem> item = walk->getCurrentItem(); item && isNote(item->getPlaceDataHolder()))
                ++notes[item->getLayerName()];
    }
    return notes;
}

// For each template layer, copies info frames from the own variant's layer to the price variant's.
// With own name "North", price name "Sale" and template layer "Text", frames on "North - Text" are
// copied to "Sale - Text".
void dtpVariantFlatPlanHandler::copyPriceVariantFrames(dtpModularPlaceHandler& handler, const LayerMapping& priceMap,
                                                       std::vector<std::unique_ptr<dtpPageItem>>& copies) {
    dtpDocument* document = handler.getDocument();
    dtpDocumentHelper* helper = document ? document->getDocumentHelper() : nullptr;
    if (!helper)
        return;
    const int32_t pageIndex = handler.getPagePlaceData().pageIndex;
    const std::u16string own = getLayerMapping();
    // Counted once before any copy is made, so the copies of this call do not influence which
    // layers are skipped.
    const std::map<std::u16string, int32_t> notes = countNotes(*helper, pageIndex);
    const std::set<std::u16string> layers = helper->getLayers(false);
    // The copies are marked as the own variant's copied items, with the price layers known to the
    // mapping: the price variant's version is theirs, not a layer the mount knows nothing of.
    std::vector<dtpVersionDetail> marking = fVersionDetailList;
    if (!priceMap.empty()) {
        // Reading the first entry is enough: buildLayerMapping gives every entry the owner of the
        // one detail it was called with.
        const dtpVersionDetail::Mapping& owner = priceMap.begin()->second;
        dtpVersionDetail price;
        price.versionID = owner.ownerVersionID;
        price.context = owner.ownerContextID;
        price.workspace = owner.ownerWorkspaceID;
        price.mappings = priceMap;
        marking.push_back(std::move(price));
    }
    for (const auto& [templateLayer, mapping] : priceMap) {
        const std::u16string& target = mapping.documentLayer;
        // A price layer that already holds notes on this page or a later one is left alone.
        if (const auto found = notes.find(target); found != notes.end() && found->second > 0)
            continue;
        // The target layer is created even if no info frame is found for it afterwards.
        if (!layers.count(target))
            static_cast<void>(helper->createLayer(target));
        const std::u16string source = own + kLayerSeparator + templateLayer;
        std::vector<std::unique_ptr<dtpPageItem>> infoFrames;
        std::unique_ptr<dtpPageItemIterator> walk =
            helper->createPageItemIteratorForNthPage(getDefaultIteratorOptions(), pageIndex);
        // The sources are collected completely before copying, so the walk does not run over a
        // page that is gaining new items.
        while (walk && walk->hasNext())
            if (std::unique_ptr<dtpPageItem> item = walk->getCurrentItem();
                item && item->getLayerName() == source && showsVariantInfo(*item))
                infoFrames.push_back(std::move(item));
        if (infoFrames.empty())
            continue;
        dtpDocumentHelper::PageItems made;
        helper->copyToDestination(pageIndex, 0, 0, dtpRawPointers(infoFrames), *helper, {{source, target}}, made);
        markItems(*document, dtpRawPointers(made), marking);
        // Holds just the target layer, tied to the price variant's version, so the action on the
        // copies concerns that one layer.
        dtpLayerVersionMap versions;
        versions[target].versionID = mapping.ownerVersionID;
        for (auto copy = made.rbegin(); copy != made.rend(); ++copy)
            if (*copy)
                (*copy)->layerAction(versions, false, true, 0, false);
        // Ownership passes to the caller's list; in adaptCopiedItems that is infoCopies, which
        // gathers the frames of several price variants.
        std::move(made.begin(), made.end(), std::back_inserter(copies));
    }
}
