// The place entry: routing a place request to the object place or a property place.

#include "dtpPlaceHandler.h"

#include "dtpCachedDoc.h"
#include "dtpDBInterface.h"
#include "dtpDocument.h"
#include "dtpDocumentHelper.h"
#include "dtpGalleyPlaceHandler.h"
#include "dtpLayoutPlaceHandler.h"
#include "dtpLog.h"
#include "dtpModularPlaceHandler.h"
#include "dtpObjectRetrievalInterface.h"
#include "dtpPageFactory.h"
#include "dtpPageItem.h"
#include "dtpPageItemAsset.h"
#include "dtpPageItemIterator.h"
#include "dtpPageItemTextNew.h"
#include "dtpServerCodes.h"
#include "dtpVORNLogicEvent.h"

namespace {

// Takes a place request and either mounts its objects one after another or fills a single frame
// with an attribute, table, group, condition or asset. The entry checks that an item is pending,
// clears the retrieval caches unless a run holds its prefetch, and picks the route from the
// current item. The object route opens a template per item and lets a handler place it. The
// property route finds or creates one frame and checks the version on its layer before filling it.
// Both routes report progress through the caller's request, whose currentItem and position change
// as the work goes on.
enum class Route { kObject, kProperty, kAssetProperty };

// The object kind is looked up only for mount type 0 and a text type other than asset. An object
// of asset kind with text type kAttribute and mount type 0 therefore goes to a graphic frame,
// while with another mount type it stays a plain property. The current item is read here, so the
// caller must have made sure that one is pending.
Route chooseRoute(const dtpPlaceData& request) {
    const int32_t textType = request.getCurrentTextType();
    if (textType != dtpTextType::kAsset && request.mountType == 0 &&
        dtpDBInterface::getObjectKindCode(request.getCurrentPlaceItem().objectRef) == dtpObjectKind::kAsset)
        return Route::kAssetProperty;
    switch (textType) {
    case dtpTextType::kAsset: return Route::kAssetProperty;
    case dtpTextType::kAttribute:
    case dtpTextType::kTable:
    case dtpTextType::kGroup:
    case dtpTextType::kCondition: return Route::kProperty;
    default: return Route::kObject;
    }
}

// currentItem is an index into placeItems: equal to the size means that the request is used up,
// and an empty list has nothing pending.
bool hasPendingItem(const dtpPlaceData& request) { return request.currentItem < request.placeItems.size(); }

// The galley flag outranks the mount type, so a layout mount with placeInGalley set still gets the
// galley handler. The handler receives plain pointers to template, document and request, and these
// must outlive it.
std::unique_ptr<dtpPlaceHandler> createHandler(dtpCachedDoc* templateDoc, dtpDocument& document,
                                               dtpPlaceData& request) {
    if (request.placeInGalley)
        return std::make_unique<dtpGalleyPlaceHandler>(templateDoc, &document, &request);
    if (request.mountType == dtpMountType::kLayout)
        return std::make_unique<dtpLayoutPlaceHandler>(templateDoc, &document, &request, 0);
    return std::make_unique<dtpModularPlaceHandler>(templateDoc, &document, &request);
}

}  // namespace

bool dtpPlaceHandler::mountPlaceData(dtpDocument& document, dtpPlaceData& request, std::u16string layerName) {
    // Must come first, because choosing the route reads the current item.
    if (!hasPendingItem(request))
        return false;
    // A run's prefetch for its coming objects stays until the run ends.
    if (dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
        retrieval && !RequestValues::holdsPrefetch())
        retrieval->clearCaches(false);
    // Decided once, from the current item; the later items of an object request are not routed
    // again. The layer name only narrows the frame search of the property routes.
    switch (chooseRoute(request)) {
    case Route::kAssetProperty: return placeProperty(document, request, true, layerName);
    case Route::kProperty: return placeProperty(document, request, false, layerName);
    case Route::kObject: break;
    }
    return placeObject(document, request);
}

// Mounts pending items until none is left, placeCount is reached or one fails. The version mapping
// is resolved once, before the first template is opened, and without it nothing is placed.
bool dtpPlaceHandler::placeObject(dtpDocument& document, dtpPlaceData& request) {
    std::vector<dtpVersionDetail> details;
    // The whole request, so that an active adaptor tells a pickup from a plain mount.
    if (!getVersionMapping(details, request, &document))
        return false;
    checkPublicationTemplate(document, details);
    // Each distinct template is fetched and opened once for the whole request.
    const dtpCachedDoc::RequestTemplates templates;
    const RequestValues values;
    bool result = true;
    int32_t placed = 0;
    while (result && hasPendingItem(request)) {
        // A placeCount of 0 sets no limit. With five items, currentItem 0 and placeCount 2, the
        // loop ends with currentItem at 2 and returns true, leaving three items pending.
        if (request.placeCount != 0 && placed == request.placeCount)
            break;
        DTP_LOG(dtpLog::kInfo, "Mount start\n");
        // Announced before the template is opened, so that an observer can prepare for this item;
        // the variant plan handler opens its own template document on the before-mount event.
        dtpVORNLogicEvent::getInstance().beforeMount(request, &document);
        std::unique_ptr<dtpCachedDoc> templateDoc;
        if (!openDocFromCache(request, templateDoc, &document) || !templateDoc->getDocumentHelper())
            return false;
        std::unique_ptr<dtpPlaceHandler> handler = createHandler(templateDoc.get(), document, request);
        // Written before placing, so that the script holds the position the placement starts from;
        // the request's position is moved on further down.
        writePlaceScript(document, request);
        const dtpPlaceData::PlaceItem& item = request.getCurrentPlaceItem();
        DTP_LOG_CATEGORY(dtpLog::kDebug, "dtpPlaceHandler", "placing %ls-%ls at %f/%f\n", item.objectRef.objectID.c_str(),
                         item.objectRef.objectTypeID.c_str(), request.position.x, request.position.y);
        // A failure is only noted here. The rest of the pass still runs, so observers get
        // afterMount and the counters advance before the loop condition ends the loop.
        if (!handler->place())
            result = false;
        if (!request.placeInGalley) {
            DTP_LOG_CATEGORY(dtpLog::kDebug, "dtpPlaceHandler", "ended at %f/%f, increasing by %f\n",
                             request.position.x, request.position.y, request.multiPlaceGap);
            // Moves the request's position on for the next item, using the page data of the
            // handler that has just placed. The result is dropped, so it has no say in whether the
            // loop continues.
            static_cast<void>(request.moveDownWithin(handler->getPagePlaceData(), request.multiPlaceGap));
            if (dtpDocumentHelper* helper = document.getDocumentHelper())
                request.balanceInfo.gapConverted = helper->convertMillimetresToPoints(request.balanceInfo.gap);
        }
        dtpVORNLogicEvent::getInstance().afterMount(request, &document, handler.get());
        DTP_LOG(dtpLog::kInfo, "Mount done\n");
        // The handler points into the template document, so it has to go first; afterMount still
        // needs it and therefore comes earlier.
        handler.reset();
        templateDoc.reset();
        ++request.currentItem;
        ++placed;
    }
    return result;
}

// ---- property places

bool dtpPlaceHandler::placeProperty(dtpDocument& document, dtpPlaceData& request, bool isAsset,
                                    const std::u16string& layerName) {
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    if (!DTP_ASSERT(factory))
        return false;
    using Flag = dtpPageItemIteratorOptions::Flag;
    // Tables are accepted for both kinds of property; beyond that an asset looks for graphic
    // frames and the others for text frames.
    const dtpPageItemIteratorOptions options =
        dtpPageItemIteratorOptions::with({Flag::kTables, isAsset ? Flag::kGraphicFrames : Flag::kTextFrames});
    std::unique_ptr<dtpPageItem> frame =
        factory->findPageItemAt(document, request.position.x, request.position.y, options, layerName);
    // Remembers who made the frame: when a version check below refuses the placement, a frame
    // created here is destroyed and one that was already in the document stays.
    bool created = false;
    if (!frame && document.canCreateOnLayer(request.layer, true)) {
        frame = createPropertyFrame(request, document, isAsset);
        created = frame != nullptr;
    }
    if (!frame)
        return false;

    const dtpVORNObjectRef& object = request.getCurrentPlaceItem().objectRef;
    // Attributes carry no version of their own, so their object type is excluded, as is a
    // reference lacking either of its two IDs.
    const bool versioned = hasPendingItem(request) && !object.objectID.empty() && !object.objectTypeID.empty() &&
                           object.objectTypeID != dtpVORNObjectRef::Factory::createAttributeRef(dtpAttribID()).objectTypeID;
    std::vector<dtpVersionDetail> details;
    if (versioned) {
        if (!getVersionMapping(details, request.versionIDs, &document)) {
            if (created)
                frame->destroy();
            return false;
        }
        checkPublicationTemplate(document, details);
    }
    const std::u16string frameLayer = frame->getLayerName();
    const dtpLayerVersionMap mounted = document.getMountedLayerVersionData();
    // A layer carries one version. If "V1" is recorded on the frame's layer, a request for "V2" is
    // refused, and so is one with an empty version; "V1" again passes, as does a layer with no
    // version recorded.
    if (const auto entry = mounted.find(frameLayer); entry != mounted.end() && !entry->second.versionID.empty() &&
                                                     entry->second.versionID != request.versionDetail.versionID) {
        DTP_ERROR_MESSAGE("Mounting version \"%ls\" on layer \"%ls\" would cause a mismatch. Version \"%ls\" is "
                          "already mounted on this layer",
                          request.versionDetail.versionID.c_str(), frameLayer.c_str(),
                          entry->second.versionID.c_str());
        DTP_ERROR_ALERT("0xa7a00kVORNLayerMismatchKey", false);
        if (created)
            frame->destroy();
        return false;
    }
    // Only a warning: the placement goes on without a version.
    if (versioned && request.versionDetail.versionID.empty())
        DTP_ERROR_ALERT("0xa7a00kVORNNoVersionMountedKey", false);

    // The mapping and position set below belong to this placement alone, so they go into a copy
    // and the caller's request keeps its own.
    dtpPlaceData copy = request;
    // The frame's record looks its layer up in the request's version mapping: an asset placed here
    // comes with none of its own, so it takes the mapping of its versions.
    if (versioned && copy.versionMapping.empty())
        copy.versionMapping = details;
    if (!frame->place(copy))
        return false;
    if (versioned) {
        if (dtpDocumentHelper* helper = document.getDocumentHelper()) {
            dtpDocumentHelper::PageItems tagged;
            helper->getItemsWithTag(tagged, copy.getCurrentPlaceItem().objectRef);
            // The marks take the position recorded on the first item tagged with the object; if
            // none is tagged, the requested position stays.
            if (!tagged.empty()) {
                const dtpVORNPlaceDataHolder place = tagged.front()->getPlaceDataHolder();
                copy.setPosition(place.x, place.y);
            }
            helper->markPlacedItems(copy, {frame.get()}, dtpLayerVersionMap());
        }
    }
    // One frame settles the whole request: with three items and currentItem 0 the index jumps to
    // 3, and nothing is pending any more.
    request.currentItem = request.placeItems.size();
    return true;
}

// Works out the frame's rectangle from the position, the page's columns and the requested size,
// then creates an asset or text frame. Returns null if the helper, the factory or a creation step
// fails.
std::unique_ptr<dtpPageItem> dtpPlaceHandler::createPropertyFrame(dtpPlaceData& request, dtpDocument& document,
                                                                  bool isAsset) {
    dtpDocumentHelper* helper = document.getDocumentHelper();
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    if (!helper || !DTP_ASSERT(factory))
        return nullptr;
    dtpPagePlaceData page;
    // The result can be ignored: with no columns filled in, the loops below do nothing and the
    // frame starts at the requested x.
    static_cast<void>(helper->getColumnData(page, request.position.x, request.position.y, false));
    const dtpPlaceData::BalanceInfo& balance = request.balanceInfo;
    // While a balancing trial runs on its own page, the columns end at the trial's bottom instead
    // of their real one.
    if (balance.active && balance.mode == dtpColumnModel::kBalanceColumns && balance.currentPage == balance.trialPage)
        for (size_t i = 0; i < page.columns.size(); ++i)
            page.setColumnBottom(i, balance.trialBottom);

    constexpr double kDefaultSide = 100.0;
    double left = request.position.x;
    // Takes the first column whose right edge is not left of x. With columns 50 to 150 and 170 to
    // 270, an x of 160 picks the second; snapping moves left to 170, otherwise it stays 160. An x
    // of 300 matches none and stays.
    for (const dtpPagePlaceData::Column& column : page.columns)
        if (column.right >= left) {
            if (request.snapToCol)
                left = column.left;
            break;
        }
    const double top = request.position.y;
    // The frame starts as a 100 by 100 square; a size value above 0 can replace one side's length,
    // and the other keeps the default.
    double right = left + kDefaultSide, bottom = top + kDefaultSide;
    const double value = request.assetSizeValue;
    if (value > 0) {
        switch (request.assetSizeOption) {
        case 0:
        case 6: right = left + value; break;
        case 1:
        case 7: bottom = top + value; break;
        // The value is a number of columns, with any fraction cut off. With columns 50 to 150 and
        // 170 to 270, a value of 2 spans 220, so a left of 50 gives a right of 270 and a left of
        // 170 gives 390. Zero columns, or more than the page has, keep the default width. The
        // option is reset in the caller's request.
        case 3: {
            const auto columns = static_cast<size_t>(value);
            if (columns >= 1 && page.columns.size() >= columns) {
                right = page.columns[columns - 1].right + (left - page.columns.front().left);
                request.assetSizeOption = 0;
            }
            break;
        }
        default: break;
        }
    }
    if (isAsset) {
        std::unique_ptr<dtpPageItemAssetNew> frame = factory->createAssetNew();
        // Location, document and layer have to be set before create; the chain stops at the first
        // step that fails, and the unfinished frame object is released.
        if (!frame || !frame->setLocation(left, top, right, bottom) || !frame->setDocument(document) ||
            !frame->setLayer(request.layer, false) || !frame->create())
            return nullptr;
        return frame;
    }
    std::unique_ptr<dtpPageItemTextNew> frame = factory->createTextNew();
    if (!frame || !frame->setLocation(left, top, right, bottom) || !frame->setDocument(helper) ||
        !frame->setLayer(request.layer, false) || !frame->create())
        return nullptr;
    return frame;
}
