// The page pickup place handler: a fixed page of another layout copied onto a planned page.

#include "dtpPagePickupPlaceHandler.h"

#include "dtpCachedDoc.h"
#include "dtpDBInterface.h"
#include "dtpDocument.h"
#include "dtpDocumentHelper.h"
#include "dtpLog.h"
#include "dtpObjectDetail.h"
#include "dtpObjectDetailRequest.h"
#include "dtpObjectRetrievalInterface.h"
#include "dtpPageFactory.h"
#include "dtpPageInfo.h"
#include "dtpPageItem.h"
#include "dtpPageItemIterator.h"
#include "dtpRect.h"
#include "dtpServerCodes.h"
#include "dtpVORNLogicEvent.h"
#include "dtpVORNUtils.h"

#include <algorithm>

namespace {

// Group nesting the search for a group's object follows.

bool isComplete(const dtpVORNObjectRef& object) { return !object.objectID.empty() && !object.objectTypeID.empty(); }

}  // namespace

// The base class gets a plain pointer while this class owns the document. Bases are initialised
// before members, so get() is read before the pointer is moved away. On destruction the order is
// reversed: the document is gone before the base destructor runs, which therefore must not use it.
dtpPagePickupPlaceHandler::dtpPagePickupPlaceHandler(std::unique_ptr<dtpCachedDoc> pickupDoc, dtpDocument* document,
                                                     dtpPlaceData* placeData, int32_t pickupPageNumber)
    : dtpLayoutPlaceHandler(pickupDoc.get(), document, placeData, 0), fPickupPageNumber(pickupPageNumber),
      fPickupDoc(std::move(pickupDoc)) {}

dtpPagePickupPlaceHandler::~dtpPagePickupPlaceHandler() = default;

// Builds a handler for the page named in the page plan, or returns null after a log entry when the
// page number, the path or the document cannot be had. The handler keeps pointers to document and
// placeData, so both must outlive it.
std::unique_ptr<dtpPagePickupPlaceHandler> dtpPagePickupPlaceHandler::createForPlannedPage(
    dtpDocument& document, dtpPlaceData& placeData, const dtpObjectDetail& plannedPage) {
    dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
    if (!retrieval) {
        DTP_LOG(dtpLog::kInfo, "No object retrieval for pickup page %ls\n",
                plannedPage.pagePlan.pickupPage.objectID.c_str());
        return nullptr;
    }
    const dtpObjectDetailRequest request(placeData.versionDetail.workspace, placeData.versionDetail.context,
                                         plannedPage.pagePlan.pickupPage, placeData.versionDetail.context, u"", u"");
    const dtpObjectDetail pickupPage = retrieval->getSingleObjectDetail(request, true);
    // The page number comes from the name of the pickup page, so a page whose name yields no
    // positive number cannot be picked up.
    const int32_t pageNumber = dtpFlatPlanHandler::getPlanPageNumber(pickupPage);
    if (pageNumber <= 0) {
        DTP_LOG(dtpLog::kError, "Pickup page %ls is named \"%ls\", which is no page number\n",
                plannedPage.pagePlan.pickupPage.objectID.c_str(), pickupPage.name.c_str());
        return nullptr;
    }
    const auto paths = retrieval->getPathsToObject(request);
    // The last entry of a path is the page itself and the one before it is the document, so at
    // least two are needed. In a path of four entries, index 2 is opened. Only the first path is
    // used.
    if (paths.value.empty() || paths.value.front().size() < 2) {
        DTP_LOG(dtpLog::kError, "Pickup page %ls lies in no document\n",
                plannedPage.pagePlan.pickupPage.objectID.c_str());
        return nullptr;
    }
    const std::vector<dtpObjectDetail>& path = paths.value.front();
    std::unique_ptr<dtpCachedDoc> pickupDoc =
        dtpCachedDoc::Factory::open(plannedPage.context, plannedPage.workspace.id, path[path.size() - 2].objectRef, 0);
    if (!pickupDoc) {
        DTP_LOG(dtpLog::kInfo, "Document of pickup page %ls not opened\n",
                plannedPage.pagePlan.pickupPage.objectID.c_str());
        return nullptr;
    }
    return std::make_unique<dtpPagePickupPlaceHandler>(std::move(pickupDoc), &document, &placeData, pageNumber);
}

// Copies the pickup page onto the target page. False means that a document was absent and nothing
// was started. True only says that the placement ran, since its outcome is not examined.
bool dtpPagePickupPlaceHandler::pickupPage(dtpFlatPlanHandler& planHandler, const dtpObjectDetail& plannedPage,
                                           const dtpFlatPlanHandler::PageOrigin& position) {
    dtpDocumentHelper* source = fTemplateDoc ? fTemplateDoc->getDocumentHelper() : nullptr;
    if (!source || !fDocumentHelper) {
        DTP_LOG(dtpLog::kInfo, "Page not picked up: no pickup or target document\n");
        return false;
    }
    // These pointers are borrowed for this call only. They must be set before the placement
    // starts, because markPlacedItems refuses to work without them, and they are cleared at the
    // end so that none outlives the caller's objects.
    fPlanHandler = &planHandler;
    fPlannedPage = &plannedPage;
    fPickupPosition = &position;

    // Pages of different heights meet at their top margins; the copy's vertical origin lies at
    // the page's middle.
    dtpPageInfo from, to;
    source->getPageInfo(from, source->getPageOffset(fPickupPageNumber));
    fDocumentHelper->getPageInfo(to, fPagePlaceData.pageIndex);
    const double dx = to.margins.left - from.margins.left;
    // Half the height difference lines up the page tops, and the second term then lines up the top
    // margins. With a source 800 high and a margin of 40, and a target 700 high and a margin of
    // 50, dy is 50 + 10 = 60.
    const double dy = ((from.bounds.bottom - from.bounds.top) - (to.bounds.bottom - to.bounds.top)) * 0.5 +
                      ((to.margins.top - to.bounds.top) - (from.margins.top - from.bounds.top));

    dtpVORNLogicEvent& events = dtpVORNLogicEvent::getInstance();
    events.beforePagePickup(fDocument, *fPlaceData, this);
    performPlaceOfPlaceData(true, dx, dy);
    events.afterPagePickup(fDocument, *fPlaceData);

    fPlanHandler = nullptr;
    fPlannedPage = nullptr;
    fPickupPosition = nullptr;
    return true;
}

// Collects the page items to copy and the rectangle around them. Without a pickup document the
// list stays empty and firstPageIndex keeps the value it had.
void dtpPagePickupPlaceHandler::buildItemsToCopy(ItemSet& items, dtpRect& bounds, int32_t& firstPageIndex, double& dx,
                                                 double& dy) {
    items.clear();
    bounds = dtpRect();
    dx = dy = 0.0;
    dtpDocumentHelper* source = fTemplateDoc ? fTemplateDoc->getDocumentHelper() : nullptr;
    if (!source)
        return;
    firstPageIndex = source->getPageOffset(fPickupPageNumber);
    using Flag = dtpPageItemIteratorOptions::Flag;
    std::unique_ptr<dtpPageItemIterator> walk = source->createPageItemIteratorForNthPage(
        dtpPageItemIteratorOptions::with({Flag::kTextFrames, Flag::kGraphicFrames, Flag::kGroups}), firstPageIndex);
    const std::u16string noteLayer = dtpVORNUtils::getVORNAppDataHolder().getNoteLayerName();
    while (walk && walk->hasNext()) {
        std::unique_ptr<dtpPageItem> item = walk->getCurrentItem();
        if (!item || !picksUpLayer(item->getLayerName()))
            continue;
        const dtpVORNPageItemDataHolder& data = item->getVORNPageItemData();
        bool include = data.frameType != dtpFrameType::kFurniture;
        if (include && !data.nid.empty()) {
            DTP_LOG(dtpLog::kInfo, "Note page item excluded from pickup list");
            include = false;
        } else if (include && item->getLayerName() == noteLayer) {
            DTP_LOG(dtpLog::kWarning, "Page item is on plan-note layer but not a note.  Excluded from pickup list");
            include = false;
        }
        // Items ruled out above are passed on too, and the result of this call alone decides
        // whether the item is copied.
        if (!notifyItemPickup(*item, include))
            continue;
        dtpRect location;
        item->getLocation(location.left, location.top, location.right, location.bottom, false, false);
        // The first item sets the rectangle outright, as merging with the default one would pull
        // its values into the bounds.
        if (items.empty()) {
            bounds = location;
        } else {
            bounds.left = std::min(bounds.left, location.left);
            bounds.top = std::min(bounds.top, location.top);
            bounds.right = std::max(bounds.right, location.right);
            bounds.bottom = std::max(bounds.bottom, location.bottom);
        }
        // This must come before the move, which leaves item empty.
        noteVersionDifference(*item);
        items.push_back(std::move(item));
    }
}

// Finds the object a page item stands for. An attribute frame refers to its parent object, any
// other item to its own. A group without a complete object is searched depth first, and the first
// complete object found inside it wins. The result can still be incomplete, so callers have to
// check it.
dtpVORNObjectRef dtpPagePickupPlaceHandler::referenceObject(dtpPageItem& item, int32_t depth) {
    const dtpVORNPageItemDataHolder& data = item.getVORNPageItemData();
    if (!data.attribute.isEmpty() && isComplete(data.parentObject))
        return data.parentObject;
    if (isComplete(data.object) || !item.isGroupItem() || depth >= dtpGroupNesting::kMaxDepth)
        return data.object;
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    std::unique_ptr<dtpPageItemIterator> members =
        factory ? factory->createChildIterator(getDefaultIteratorOptions(), item) : nullptr;
    while (members && members->hasNext())
        if (std::unique_ptr<dtpPageItem> member = members->getCurrentItem())
            if (dtpVORNObjectRef object = referenceObject(*member, depth + 1); isComplete(object))
                return object;
    return data.object;
}

void dtpPagePickupPlaceHandler::markPlacedItems(const ItemSet& copied, double dx, double dy) {
    if (!fPlanHandler || !fPlannedPage || !fPickupPosition) {
        DTP_LOG(dtpLog::kError, "markPlacedItems called before place.  Marking of items failed.");
        return;
    }
    for (const auto& item : copied)
        markCopy(*item, dx, dy);
}

// Marks one copy with the object it shows. Furniture and items without a complete object stay
// unmarked.
void dtpPagePickupPlaceHandler::markCopy(dtpPageItem& item, double dx, double dy) {
    const dtpVORNObjectRef object = referenceObject(item);
    if (item.getVORNPageItemData().frameType == dtpFrameType::kFurniture || !isComplete(object))
        return;
    // This is a reference to the handler's own place data, so every copy that gets this far
    // overwrites it. Afterwards it describes the last such copy and no longer the request the
    // handler was created with.
    dtpPlaceData& request = *fPlaceData;
    request = fPlanHandler->getPlaceDataForObject(object, *fPlannedPage, *fPickupPosition);
    const dtpPagePlan& plan = fPlannedPage->pagePlan;
    // A current index past the end of the list means that the plan has no place for this object.
    // If there is no complete pickup page to fall back on either, the copy stays unmarked.
    const bool pending = request.currentItem < request.placeItems.size();
    if (!pending && isComplete(plan.pickupPage)) {
        // An object no cell holds is marked as coming from the pickup page itself.
        request = dtpPlaceData();
        request.resetForContext(dtpContextID());
        request.setPlaceOptions(false, false, false, 0.0);
        request.plannedPage = fPlannedPage->objectRef;
        request.setPosition(fPickupPosition->first, fPickupPosition->second);
        if (dtpDBInterface::getObjectKindCode(object) == dtpObjectKind::kAsset)
            request.addAttribPlace(object, dtpAttribID(), dtpTextType::kAsset);
        else
            request.addObjectPlace(object);
        // The new request starts without versions, so those of the planned page are added one by
        // one.
        for (const std::u16string& versionID : plan.versionObjectIDs)
            request.addVersionID(versionID);
        request.setMountSource(plan.pickupPage.objectID, dtpMountType::kLayout);
    }
    if (request.currentItem >= request.placeItems.size())
        return;
    request.setMountSource(plan.pickupPage.objectID, dtpMountType::kLayout);
    fDocument->markPlacedItemsAt(request, {&item}, getHandlerVersions(), dx, dy);
}
