// The variant plan handler: variant names, the version mapping of plain mounts, item marking and
// the entry operations of variant plans.

#include "dtpVariantFlatPlanHandler.h"

#include "MountVariantHandler.h"
#include "dtpCachedDoc.h"
#include "dtpDBInterface.h"
#include "dtpDocument.h"
#include "dtpDocumentHelper.h"
#include "dtpFlatPlanHandler.h"
#include "dtpLog.h"
#include "dtpObjectDetail.h"
#include "dtpPageFactory.h"
#include "dtpPageItem.h"
#include "dtpPageItemIterator.h"
#include "dtpPlaceData.h"
#include "dtpRawPointers.h"
#include "dtpVORNLogicEvent.h"
#include "dtpVariantPlanEntry.h"
#include "dtpVersionInterface.h"

#include <algorithm>

namespace {

// Mounts, copies, removes and marks the content of flat plan pages for one variant at a time. The
// installed entry creates a short-lived handler for each variant, which acts as the active place
// adaptor and as an event observer while it lives, and passes most page work to
// MountVariantHandler. Place requests made meanwhile ask it for their version mapping, which
// directs template layers to document layers named after the variant. The mapping of plain mounts
// is kept and used again to mark copied items, whereas the pickup mapping is emptied when a plan
// or cell mount begins.
constexpr int32_t kLayoutPickup = 3;
constexpr const char* kMountPageErrorKey = "0xa7a00kVORNMountPageErrorStringKey";

// The façades reach the variant plans through the installed entry, one handler per call.
class VariantEntry : public dtpVariantPlanEntry {
public:
    using CellInfo = dtpVariantFlatPlanHandler::CellInfo;

    std::unique_ptr<dtpDocumentHelper> createDocFromVariantPlan(const dtpObjectDetail& plan,
                                                                const dtpVariantInfo& variant) override {
        return dtpVariantFlatPlanHandler(plan, variant).createDocFromPlan();
    }
    bool mountPlanVariants(dtpDocument& document, const dtpObjectDetail& plan,
                           const std::vector<dtpVariantInfo>& variants) override {
        return forEach(plan, variants, [&](dtpVariantFlatPlanHandler& handler) {
            return handler.mountPlanVariants(document);
        });
    }
    bool processVariantContent(dtpDocument& document, const dtpObjectDetail& plan,
                               const std::vector<dtpVariantInfo>& variants, bool remove) override {
        return forEach(plan, variants, [&](dtpVariantFlatPlanHandler& handler) {
            return handler.processVariantContent(document, remove);
        });
    }
    bool processCopySiblingVariantContent(dtpDocument& document, const dtpObjectDetail& plan,
                                          const std::u16string& siblingID, const std::vector<dtpVariantInfo>& variants,
                                          bool remove) override {
        return forEach(plan, variants, [&](dtpVariantFlatPlanHandler& handler) {
            return handler.processCopySiblingVariantContent(document, siblingID, dtpVariantInfo(), remove);
        });
    }
    bool cellAction(dtpDocument& document, const dtpObjectDetail& plan,
                    const std::vector<dtpVORNPlaceDataHolder::MountedItemInfo>& deletedCells,
                    const std::vector<int32_t>& cellIndexes, const dtpVariantInfo& variant) override {
        // No handler is made here, because the static function creates the kind that suits the
        // plan.
        return dtpVariantFlatPlanHandler::cellAction(document, plan, deletedCells, cellIndexes, variant);
    }
    std::u16string variantLayerName(const dtpObjectDetail& plan, const dtpVariantInfo& variant,
                                    const std::u16string& layerName) override {
        // Needed only to look up the variant's display name, but like any other handler it is the
        // active adaptor until this call returns.
        const dtpVariantFlatPlanHandler handler(plan, variant);
        return dtpVariantFlatPlanHandler::makeVariantName(layerName, variant.name, handler.getLayerMapping());
    }

private:
    // One handler per variant, each active only for its own operation.
    template <class Operation>
    static bool forEach(const dtpObjectDetail& plan, const std::vector<dtpVariantInfo>& variants,
                        const Operation& operation) {
        bool done = true;
        for (const dtpVariantInfo& variant : variants) {
            dtpVariantFlatPlanHandler handler(plan, variant);
            // The operation stands left of the && so that it runs for each variant even after an
            // earlier one failed; swapped, the first failure would skip the rest. An empty list
            // counts as done.
            done = operation(handler) && done;
        }
        return done;
    }
};

VariantEntry gVariantEntry;

}  // namespace

// Hands out the address of a file-level object, so ownership stays here and the pointer remains
// valid while the program runs.
void dtpVariantFlatPlanHandler::install() { dtpVariantPlanEntry::setInstance(&gVariantEntry); }

// fActive makes this handler the active adaptor for as long as it lives and restores the previous
// one afterwards, so handlers must end in the reverse order of their creation.
dtpVariantFlatPlanHandler::dtpVariantFlatPlanHandler(const dtpObjectDetail& plan, const dtpVariantInfo& variant)
    : fPlan(plan), fPagePlan(plan.pagePlan), fVariantID(variant.versionObjectID),
      fActive(dtpPlaceHandler::activeAdaptor, this) {
    attach(&dtpVORNLogicEvent::getInstance());
    const dtpContextID context = contextOf(fVariantID);
    for (const dtpVariantInfo& each : fPagePlan.planVariants) {
        // The default variant is the one flagged as default in the same context as this handler's
        // variant; if several qualify, the last one wins.
        if (each.isDefault && each.contextID == context)
            fDefaultVariantID = each.versionObjectID;
        fVariants[each.versionObjectID] = each;
    }
}

// The template document goes back to the cache, the events lose the observer and the adaptor
// scope gives the previous adaptor back.
dtpVariantFlatPlanHandler::~dtpVariantFlatPlanHandler() = default;

// Searches the plan's list and not fVariants, because the constructor calls it before that map is
// filled. An unknown version gives an empty context.
dtpContextID dtpVariantFlatPlanHandler::contextOf(const std::u16string& versionID) const {
    for (const dtpVariantInfo& each : fPagePlan.planVariants)
        if (each.versionObjectID == versionID)
            return each.contextID;
    return {};
}

// ---- names and versions

const dtpVariantInfo* dtpVariantFlatPlanHandler::findVariant(const std::u16string& versionID) const {
    // Null stands for a version that is not in the plan; otherwise the pointer refers to the map's
    // own entry and must not outlive the handler.
    const auto found = fVariants.find(versionID);
    return found == fVariants.end() ? nullptr : &found->second;
}

// An unknown version gives an empty name, which the layer mapping then uses as it is.
std::u16string dtpVariantFlatPlanHandler::getDisplayName(const std::u16string& versionID) const {
    const dtpVariantInfo* variant = findVariant(versionID);
    return variant ? variant->getDisplayName() : std::u16string();
}

std::u16string dtpVariantFlatPlanHandler::getLayerMapping() const { return getDisplayName(fVariantID); }

std::u16string dtpVariantFlatPlanHandler::getDefaultLayerMapping() const { return getDisplayName(fDefaultVariantID); }

// An empty result makes getVersionMapping fall back to the layers of the document.
std::vector<std::u16string> dtpVariantFlatPlanHandler::getMountLayers() const {
    const dtpVariantInfo* own = findVariant(fVariantID);
    return own ? own->mountLayers : std::vector<std::u16string>();
}

// True for the handler's own variant and for its price variants; the plan's other variants do not
// count.
bool dtpVariantFlatPlanHandler::isVariantVersion(const std::u16string& versionID) const {
    if (versionID == fVariantID)
        return true;
    const dtpVariantInfo* own = findVariant(fVariantID);
    return own && std::any_of(own->priceVariants.begin(), own->priceVariants.end(),
                              [&](const dtpVariantInfo& price) { return price.versionObjectID == versionID; });
}

// Replaces the first occurrence only. "DE Text" with old "DE" and new "FR" becomes "FR Text";
// "Text", which lacks "DE", becomes "FR", the separator and "Text". An empty old text is found at
// position 0, so the new text is put in front without a separator.
std::u16string dtpVariantFlatPlanHandler::makeVariantName(const std::u16string& name, const std::u16string& oldText,
                                                          const std::u16string& newText) {
    const size_t at = name.find(oldText);
    if (at == std::u16string::npos)
        return newText + kLayerSeparator + name;
    std::u16string result = name;
    return result.replace(at, oldText.size(), newText);
}

// Enters each layer both in the given detail, replacing an entry it already has, and in the
// returned map. With text "FR-" the layer "Text" goes to "FR-Text"; if fixed is set, all layers
// share the one document layer named by the text. The detail itself becomes the owner of each
// mapping.
dtpVariantFlatPlanHandler::LayerMapping dtpVariantFlatPlanHandler::buildLayerMapping(
    dtpVersionDetail& detail, const std::set<std::u16string>& layers, const std::u16string& text, bool fixed) {
    LayerMapping result;
    for (const std::u16string& layer : layers) {
        dtpVersionDetail::Mapping mapping;
        mapping.documentLayer = fixed ? text : text + layer;
        mapping.ownerVersionID = detail.versionID;
        mapping.ownerContextID = detail.context;
        mapping.ownerWorkspaceID = detail.workspace;
        detail.mappings[layer] = mapping;
        result[layer] = mapping;
    }
    return result;
}

// Reads the mapping of the request's versions and tells through usable whether the variant may set
// its own layer names. A failed read leaves the list as it was and usable false.
dtpStatus dtpVariantFlatPlanHandler::fetchMapping(std::vector<dtpVersionDetail>& list, const dtpPlaceData& request,
                                                  bool& usable) {
    usable = false;
    dtpVersionInterface* versions = dtpVersionInterface::getInstance();
    if (!DTP_ASSERT(versions))
        return {dtpStatus::kHost, "no version interface"};
    dtpFetchResult<std::vector<dtpVersionDetail>> mapping = versions->fetchMapping(request.versionIDs);
    if (mapping.failed)
        return DTP_FAIL(dtpLog::kError, dtpStatus::kServer, "variant version mapping not read: %s\n",
                        mapping.reason.text().c_str());
    list = std::move(mapping.value);
    // Only a single version without layer mappings leaves room for the variant's own. Two
    // versions, or one that already maps layers, keep what the server sent; that is still a
    // success, reported with a warning.
    usable = list.size() == 1 && list.front().mappings.empty();
    if (!usable)
        DTP_LOG(dtpLog::kWarning, "Variant mount layer mapping overridden\n");
    return dtpStatus::ok();
}

// ---- the place adaptor

void dtpVariantFlatPlanHandler::update(Subject* subject) {
    dtpVORNLogicEvent& events = dtpVORNLogicEvent::getInstance();
    // Only the mount events matter; a notification from another subject is ignored.
    if (subject != &events)
        return;
    switch (events.getEventCode()) {
    case dtpVORNLogicEvent::kBeforeMount: {
        // The template of the mount's price location, opened in the context of its version.
        const dtpPlaceData* request = events.getPlaceData();
        // Without a price location there is no template for this mount, so one held from an
        // earlier mount is let go.
        if (!request || request->objectRef.isEmpty()) {
            fTemplateDoc.reset();
            break;
        }
        // The first version decides the context; with no version, or one the plan does not know,
        // the context is empty.
        const dtpContextID context =
            request->versionIDs.empty() ? dtpContextID() : contextOf(request->versionIDs.front());
        fTemplateDoc =
            dtpCachedDoc::Factory::open(context, dtpDBInterface::getMainWorkspaceID().id, request->objectRef, 0);
        break;
    }
    case dtpVORNLogicEvent::kBeforeMountPlan:
    case dtpVORNLogicEvent::kBeforeMountPlanCell:
        // The list belongs to a single plan or cell mount. Left in place, it would let
        // includeItemInLayoutPickup accept layers of the previous one.
        fPickupVersionDetailList.clear();
        break;
    default:
        break;
    }
}

// Called while this handler is the active adaptor. A page pickup in the plan outranks the
// request's mount type, and both pickup cases build their mapping separately, so only a plain
// mount reaches the kept list below.
bool dtpVariantFlatPlanHandler::getVersionMapping(std::vector<dtpVersionDetail>& details, const dtpPlaceData& request,
                                                  dtpDocument* document) {
    if (!fPagePlan.pickupPage.isEmpty())
        return getPagePickupVersionMapping(details, document, request);
    if (request.mountType == kLayoutPickup)
        return getPickupVersionMapping(details, document, request);
    // Fetched for the first plain mount and then kept for the handler's life: later requests
    // receive the same list, whatever versions they name. A failed fetch leaves it empty, so the
    // next request tries again.
    if (fVersionDetailList.empty()) {
        bool usable = false;
        if (!fetchMapping(fVersionDetailList, request, usable))
            return false;
        if (usable) {
            const std::vector<std::u16string> mountLayers = getMountLayers();
            std::set<std::u16string> layers(mountLayers.begin(), mountLayers.end());
            // A variant without mount layers of its own takes the layers of the document being
            // mounted into.
            if (layers.empty() && document && document->getDocumentHelper())
                layers = document->getDocumentHelper()->getLayers(false);
            // With display name "FR" and layers "Text" and "Image", the document layers become
            // "FR" and "Image" or "Text", joined by the separator. A usable list has exactly one
            // entry, so front() exists.
            buildLayerMapping(fVersionDetailList.front(), layers, getLayerMapping() + kLayerSeparator, false);
        }
    }
    details = fVersionDetailList;
    return true;
}

void dtpVariantFlatPlanHandler::markCopiedItems(dtpDocument& document, const std::vector<dtpPageItem*>& items) {
    // Relies on the list left by a plain mount of this same handler; a new handler has none yet.
    markItems(document, items, fVersionDetailList);
}

// Gives items the marks a placement would have left, using a request built for the purpose: the
// plan's own object reference, an empty geometry and the given mapping. Without a helper or items
// it does nothing.
void dtpVariantFlatPlanHandler::markItems(dtpDocument& document, const std::vector<dtpPageItem*>& items,
                                          const std::vector<dtpVersionDetail>& mapping) {
    dtpDocumentHelper* helper = document.getDocumentHelper();
    if (!helper || items.empty())
        return;
    dtpPlaceData request;
    // Before any plain mount there is no version to give the items.
    if (!mapping.empty())
        request.setVersion(mapping.front());
    request.versionMapping = mapping;
    request.setFrameGeometry(fPlan.objectRef, 0, 0, 0, 0, u"");
    helper->markPlacedItems(request, items, dtpDocument::buildLayerVersionMap(mapping, items));
    // One set serves all items, so each call sees what the earlier ones recorded as done. The
    // count starts anew for each item and is not read afterwards.
    std::set<dtpPageItemIDData> done;
    for (dtpPageItem* item : items) {
        int32_t count = 0;
        item->applyToTemplate(request, true, done, count, nullptr);
    }
}

void dtpVariantFlatPlanHandler::markDocumentItems(dtpDocument& document) {
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    if (!DTP_ASSERT(factory))
        return;
    using Flag = dtpPageItemIteratorOptions::Flag;
    const dtpPageItemIteratorOptions options =
        dtpPageItemIteratorOptions::with({Flag::kTextFrames, Flag::kGraphicFrames, Flag::kGroups});
    std::unique_ptr<dtpPageItemIterator> walk = factory->createPageItemIterator(options, document);
    // Owns the items until marking is over, because markCopiedItems receives only raw pointers to
    // them.
    std::vector<std::unique_ptr<dtpPageItem>> items;
    while (walk && walk->hasNext())
        if (std::unique_ptr<dtpPageItem> item = walk->getCurrentItem())
            items.push_back(std::move(item));
    markCopiedItems(document, dtpRawPointers(items));
}

// An item belongs to the pickup if its layer is a template layer in at least one of the pickup
// versions. The list must have been filled since the last plan or cell event, which empties it;
// with an empty list the item is left out and an error logged.
bool dtpVariantFlatPlanHandler::includeItemInLayoutPickup(dtpPageItem& item) {
    if (fPickupVersionDetailList.empty()) {
        DTP_LOG(dtpLog::kError, "Invalid fPickupVersionDetailList size %d\n", 0);
        return false;
    }
    const std::u16string layer = item.getLayerName();
    return std::any_of(fPickupVersionDetailList.begin(), fPickupVersionDetailList.end(),
                       [&](const dtpVersionDetail& detail) { return detail.mappings.count(layer) > 0; });
}

// Spreads the pickup mapping over four views keyed by template layer. They are added to and not
// cleared, so the caller decides what they start with.
void dtpVariantFlatPlanHandler::getLayerVersionMaps(std::set<std::u16string>& templateLayers,
                                                    std::map<std::u16string, std::set<std::u16string>>& layerMap,
                                                    std::map<std::u16string, dtpVersionDetail>& layerVersions,
                                                    std::map<std::u16string, std::set<std::u16string>>& layerVersionIDs) {
    // A layer map that the caller has already filled is kept as it is; only an empty one is built
    // from the pickup versions.
    if (layerMap.empty())
        for (const dtpVersionDetail& detail : fPickupVersionDetailList)
            for (const auto& [templateLayer, mapping] : detail.mappings)
                layerMap[templateLayer].insert(mapping.documentLayer);
    for (const dtpVersionDetail& detail : fPickupVersionDetailList)
        for (const auto& [templateLayer, mapping] : detail.mappings) {
            templateLayers.insert(templateLayer);
            dtpVersionDetail owner;
            owner.versionID = mapping.ownerVersionID;
            owner.context = mapping.ownerContextID;
            owner.workspace = mapping.ownerWorkspaceID;
            // If "Text" is mapped by both V1 and V2, the owner from V2, the later one, remains
            // here, while the ID set below collects both. The owner comes from the mapping and can
            // differ from the version that lists it.
            layerVersions[templateLayer] = owner;
            layerVersionIDs[templateLayer].insert(detail.versionID);
        }
}

// ---- entry operations

std::unique_ptr<dtpDocumentHelper> dtpVariantFlatPlanHandler::createDocFromPlan() {
    // A copy, so that narrowing the plan to this one variant leaves the handler's own plan
    // untouched.
    dtpObjectDetail plan = fPlan;
    plan.pagePlan.versionObjectIDs = {fVariantID};
    return dtpFlatPlanHandler::createDocFromPlan(plan, fPlan.context, fPlan.workspace, u".indd");
}

// Empties the deleted cells first and mounts the changed ones afterwards. A failing cell does not
// stop the others, but it makes the whole call return false.
bool dtpVariantFlatPlanHandler::cellAction(dtpDocument& document, const dtpObjectDetail& plan,
                                           const std::vector<CellInfo>& deleted,
                                           const std::vector<int32_t>& cellIndexes, const dtpVariantInfo& variant) {
    bool failed = false;
    const auto count = [&](bool done) {
        // Only the first failure raises the alert: three failing cells give one message.
        if (!done && !failed)
            DTP_ERROR_ALERT(kMountPageErrorKey, false);
        failed = failed || !done;
    };
    // A plan with markets works through a variant handler, which is the active adaptor for all the
    // cells; any other plan uses the ordinary flat plan handler.
    if (plan.pagePlan.useMarkets) {
        dtpVariantFlatPlanHandler handler(plan, variant);
        for (const CellInfo& cell : deleted)
            count(handler.deleteCellItems(document, cell));
        for (int32_t index : cellIndexes)
            count(handler.mountPlanCell(document, index));
    } else {
        dtpFlatPlanHandler handler(document);
        for (const CellInfo& cell : deleted)
            count(handler.deleteCellItems(cell));
        for (int32_t index : cellIndexes)
            count(handler.planChangeCell(plan, index));
    }
    return !failed;
}

bool dtpVariantFlatPlanHandler::mountPlanVariants(dtpDocument& document) {
    return MountVariantHandler(*this, document).mountPlannedPage();
}

bool dtpVariantFlatPlanHandler::processVariantContent(dtpDocument& document, bool remove) {
    MountVariantHandler mount(*this, document);
    return remove ? mount.removeCopiedVariantContent() : mount.copyVariantContent();
}

// The variant matters only for copying; removal goes by the sibling's ID alone.
bool dtpVariantFlatPlanHandler::processCopySiblingVariantContent(dtpDocument& document, const std::u16string& siblingID,
                                                                 const dtpVariantInfo& variant, bool remove) {
    MountVariantHandler mount(*this, document);
    return remove ? mount.removeCommonSiblingVariantContent(siblingID)
                  : mount.copySiblingVariantContent(siblingID, variant);
}

bool dtpVariantFlatPlanHandler::mountPlanCell(dtpDocument& document, int32_t cellIndex) {
    return MountVariantHandler(*this, document).mountPageCell(cellIndex);
}

bool dtpVariantFlatPlanHandler::deleteCellItems(dtpDocument& document, const CellInfo& cell) {
    // Without a variant there are no variant items to tell apart, so the ordinary handler clears
    // the cell; otherwise the removal is limited to this one cell's ID.
    if (fVariantID.empty())
        return dtpFlatPlanHandler(document).deleteCellItems(cell);
    return MountVariantHandler(*this, document).removeVariantItems({}, {cell.cellID});
}
