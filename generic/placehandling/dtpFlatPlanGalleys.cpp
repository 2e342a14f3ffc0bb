// The galleys of a galley cell: template galley text into copied galley frames, or galley text
// ranges and key-letter frames picked up from a layout.

#include "dtpFlatPlanGalleys.h"

#include "FlatPlanGalleyHandler.h"
#include "dtpAttribID.h"
#include "dtpDocument.h"
#include "dtpDocumentHelper.h"
#include "dtpFlatPlanHandler.h"
#include "dtpLog.h"
#include "dtpObjectRetrievalInterface.h"
#include "dtpPageFactory.h"
#include "dtpPageItem.h"
#include "dtpPageItemHelper.h"
#include "dtpPageItemIterator.h"
#include "dtpPageItemText.h"
#include "dtpPageItemTextHelper.h"
#include "dtpQueryHolder.h"
#include "dtpRawPointers.h"
#include "dtpRef.h"
#include "dtpServerCodes.h"
#include "dtpTemplateItem.h"
#include "dtpUpdateOptions.h"
#include "dtpVORNTextIterator.h"
#include "dtpVersionInterface.h"

#include <algorithm>

namespace {

// Group nesting the key-letter walks follow.

// The text of the item, all of it; empty without a text helper.
std::u16string wholeText(dtpPageItemTextHelper& text) {
    // Only the third value, the end of the text, is used; the other two are there because
    // getTextRange fills them.
    int32_t start = 0, end = 0, last = 0;
    text.getTextRange(start, end, last, nullptr, nullptr);
    return text.getCharacters(0, last);
}

// The old text is deleted before the new text goes in at position 0, so nothing of it can remain
// behind. An empty replacement just blanks the frame, which is how the galley copies are emptied.
void replaceWholeText(dtpPageItemTextHelper& text, const std::u16string& with) {
    int32_t start = 0, end = 0, last = 0;
    text.getTextRange(start, end, last, nullptr, nullptr);
    if (last > 0)
        text.deleteText(0, last);
    if (!with.empty())
        text.replaceText(with, 0, 0);
}

// Marks a single item as placed for the request, with a layer-to-version map built for that item
// alone. Without a document helper the item stays unmarked and the caller is not told.
void markPlaced(dtpDocument& document, const dtpPlaceData& request, dtpPageItem& item,
                const std::vector<dtpVersionDetail>& versions) {
    if (dtpDocumentHelper* helper = document.getDocumentHelper())
        helper->markPlacedItems(request, {&item}, dtpDocument::buildLayerVersionMap(versions, {&item}));
}

// Null when there is no page factory, so callers test the iterator before they walk it.
std::unique_ptr<dtpPageItemIterator> childrenOf(dtpPageItem& item) {
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    return factory ? factory->createChildIterator(getDefaultIteratorOptions(), item) : nullptr;
}

}  // namespace

// ---- template galleys

dtpFlatPlanHandler::GalleyTemplate::GalleyTemplate(FlatPlanGalleyHandler& handler)
    : dtpGalleyPlaceHandler(handler.getSourceDocument(), &handler.getDocument(), &handler.getPlaceData()),
      fGalleys(handler) {}

// Looks for galley text frames among the direct children of the cell's structure only; deeper
// nodes are not searched. A child whose page item cannot be fetched is skipped, and the step fails
// only when no frame at all is left.
bool dtpFlatPlanHandler::GalleyTemplate::prepareToMount() {
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    std::vector<std::unique_ptr<dtpPageItem>> frames;
    for (const dtpPageTemplateStructure& node : fGalleys.getStructure().children)
        if (node.type == dtpFrameType::kGalleyText && factory)
            if (std::unique_ptr<dtpPageItem> frame = factory->getPageItem(node.itemIDData, -1))
                frames.push_back(std::move(frame));
    if (frames.empty()) {
        DTP_LOG(dtpLog::kError, "dtpFlatPlanHandler::GalleyTemplate::prepareToMount - galley frame not found.");
        return false;
    }
    // The frames vector owns the items and must outlive this call, which gets only raw pointers to
    // them.
    return copyGalleyFrames(dtpRawPointers(frames));
}

// Copies page template items onto the page of the cell's columns. All items get the same
// horizontal shift, measured from the page of the first item, and no vertical one, so they keep
// their distances from each other. Fewer copies than items still count as success; only an empty
// result is a failure.
dtpStatus dtpFlatPlanHandler::GalleyTemplate::copyFromPageTemplate(const std::vector<dtpPageItem*>& items,
                                                                   dtpDocumentHelper::PageItems& copies) {
    dtpCachedDoc* pageTemplate = fGalleys.getPageTemplate();
    dtpDocumentHelper* source = pageTemplate ? pageTemplate->getDocumentHelper() : nullptr;
    dtpDocumentHelper* target = fGalleys.getDocument().getDocumentHelper();
    dtpPageItemHelper* first = items.empty() ? nullptr : items.front()->getPageItemHelper();
    if (!source || !target || !first)
        return DTP_FAIL(dtpLog::kInfo, dtpStatus::kNotFound, "Galley items not copied: no page template, document or item\n");
    double left = 0.0, top = 0.0;
    // getPageNCoordinates takes a page number, so the index of the first item's page is converted
    // first.
    source->getPageNCoordinates(source->getPageNumber(first->getPageIndex()), left, top);
    const dtpPagePlaceData& columns = fGalleys.getColumnData();
    // The second argument is the vertical shift, the third the horizontal one. With the columns
    // starting at 320 and the template page at 20, the items are shifted by 300.
    source->copyToDestination(columns.pageIndex, 0.0, columns.left - left, items, *target,
                              firstLayerOf(fGalleys.getVersionLayerMap()), copies);
    if (copies.empty())
        return DTP_FAIL(dtpLog::kInfo, dtpStatus::kHost, "Galley items of the page template were not copied\n");
    return dtpStatus::ok();
}

// Copies the galley frames, empties them and marks them as placed, so that the galley text can go
// into clean frames. Returns false before the request is touched when nothing could be copied.
bool dtpFlatPlanHandler::GalleyTemplate::copyGalleyFrames(const std::vector<dtpPageItem*>& items) {
    dtpPlaceData& request = fGalleys.getPlaceData();
    dtpDocumentHelper::PageItems copies;
    if (copyFromPageTemplate(items, copies).failed())
        return false;
    // The walk runs backwards, so the position set last is the lower right corner of the first
    // copy.
    for (auto copy = copies.rbegin(); copy != copies.rend(); ++copy) {
        double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
        (*copy)->getLocation(left, top, right, bottom, false, false);
        request.setPosition(right, bottom);
        if (dtpPageItemTextHelper* text = (*copy)->getTextHelper())
            replaceWholeText(*text, u"");
        markPlaced(fGalleys.getDocument(), request, **copy, fGalleys.getVersions());
    }
    return true;
}

// Copies one page template item, here a key letter, into the document and fills it from the
// request. False means that the item was not found or not copied.
bool dtpFlatPlanHandler::GalleyTemplate::copyPageItemToDestination(dtpCachedDoc& pageTemplate,
                                                                   const dtpPageTemplateStructure& node,
                                                                   dtpPlaceData& request) {
    DTP_LOG_CATEGORY(dtpLog::kDebug, dtpFlatPlanHandler::kLogCategory, "copyPageItemToDestination - %ls\n",
                     node.toString().c_str());
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    std::unique_ptr<dtpPageItem> item = factory ? factory->getPageItem(node.itemIDData, -1) : nullptr;
    dtpDocumentHelper::PageItems copies;
    if (!item || pageTemplate.getDocumentHelper() == nullptr) {
        DTP_LOG(dtpLog::kInfo, "Page template item %ls not found\n", node.toString().c_str());
        return false;
    }
    if (copyFromPageTemplate({item.get()}, copies).failed())
        return false;
    for (auto copy = copies.rbegin(); copy != copies.rend(); ++copy) {
        // Marking comes before the next step because that one hands the copy over to the template
        // item.
        markPlaced(fGalleys.getDocument(), request, **copy, fGalleys.getVersions());
        // Each copy starts with an empty set, so items handled for one copy do not count as done
        // for the next.
        std::set<dtpPageItemIDData> done;
        dtpTemplateItem(std::move(*copy), nullptr).applyToTemplate(request, true, done);
    }
    return true;
}

// The key letter is copied before the galley is placed. Its result is not passed on: the return
// value comes from place() alone.
bool dtpFlatPlanHandler::GalleyTemplate::mountItem(const dtpPageTemplateStructure* keyLetter) {
    if (keyLetter && fGalleys.getPageTemplate())
        copyPageItemToDestination(*fGalleys.getPageTemplate(), *keyLetter, fGalleys.getPlaceData());
    return place();
}

// ---- layout galleys

dtpFlatPlanHandler::GalleyPickupHandler::GalleyPickupHandler(FlatPlanGalleyHandler& handler)
    : dtpLayoutPlaceHandler(handler.getSourceDocument(), &handler.getDocument(), &handler.getPlaceData(), 0),
      fGalleys(handler) {
    // The constructor gathers everything that is to be picked up, in one walk through the layout.
    // Without a source document or a page factory the collections stay empty, and prepareToMount
    // then returns false.
    dtpDocumentHelper* source = fTemplateDoc ? fTemplateDoc->getDocumentHelper() : nullptr;
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    if (!source || !factory)
        return;
    dtpDocumentHelper::PageItems tagged;
    source->getItemsWithTag(tagged, fPlaceData->getCurrentPlaceItem().objectRef);
    // Tagged items are matched by ID, because the walk below creates item objects of its own for
    // the same page items.
    std::set<dtpPageItemIDData> taggedIDs;
    for (const auto& item : tagged)
        taggedIDs.insert(item->getPageItemIDData());
    std::unique_ptr<dtpPageItemIterator> walk = factory->createPageItemIterator(getDefaultIteratorOptions(), *fTemplateDoc);
    while (walk && walk->hasNext()) {
        std::unique_ptr<dtpPageItem> item = walk->getCurrentItem();
        // Layers that are not to be picked up are left out here, so no later step has to check the
        // layer for that purpose.
        if (!item || !picksUpLayer(item->getLayerName()))
            continue;
        const bool isTagged = taggedIDs.count(item->getPageItemIDData()) > 0;
        const int32_t frameType = item->getVORNPageItemData().frameType;
        if (item->isGroupItem()) {
            // A group counts only when the group itself carries the object's tag.
            if (isTagged)
                collectKeyLetterGroup(*item);
        } else if (frameType == dtpFrameType::kGalleyText && item->getTextHelper()) {
            // Galley frames are examined whether tagged or not: whether they hold the object is
            // decided by the references in their text.
            if (auto* text = dynamic_cast<dtpPageItemText*>(item.get()))
                recordGalleyTextRanges(*text);
        } else if (frameType == dtpFrameType::kKeyLetter && isTagged) {
            // An item can consist of several parts, and the IDs of all of them are kept.
            for (const dtpPageItemIDData& part : item->getPageItemDataList())
                fKeyLetterItems.insert(part);
            fKeyLetterFound = true;
        }
    }
}

// Records the parts of a tagged group even if it has no key letter, since the group is copied as a
// whole. fKeyLetterFound is set only when one of its members is a key-letter frame.
void dtpFlatPlanHandler::GalleyPickupHandler::collectKeyLetterGroup(dtpPageItem& group) {
    for (const dtpPageItemIDData& part : group.getPageItemDataList())
        fKeyLetterItems.insert(part);
    std::unique_ptr<dtpPageItemIterator> members = childrenOf(group);
    while (members && members->hasNext())
        if (std::unique_ptr<dtpPageItem> member = members->getCurrentItem();
            member && member->getVORNPageItemData().frameType == dtpFrameType::kKeyLetter)
            fKeyLetterFound = true;
}

// Finds the stretches of the frame's story that belong to the wanted object. A range opens at the
// object's first reference and closes where a reference to another object starts. With the object
// at 10 and 40, another at 75, the object again at 120 and the story ending at 200, the ranges are
// 10 to 75 and 120 to 200.
void dtpFlatPlanHandler::GalleyPickupHandler::recordGalleyTextRanges(dtpPageItemText& frame) {
    dtpPageItemTextHelper* text = frame.getTextHelper();
    if (!text)
        return;
    const int64_t end = dtpRef::storyEnd(*text);
    std::unique_ptr<dtpVORNTextIterator> iterator = dtpRef::rangeIterator(*text, 0, end);
    const dtpVORNObjectRef& wanted = fPlaceData->getCurrentPlaceItem().objectRef;
    std::vector<std::pair<int32_t, int32_t>> ranges;
    // The start of the object's open range; -1 while none is open.
    int64_t open = -1;
    while (iterator && iterator->next() != dtpVORNTextIterator::kNone) {
        bool skipped = false;
        std::unique_ptr<dtpRef> reference = frame.getRefAt(iterator.get(), skipped, nullptr);
        const dtpVORNObjectRef object = reference ? reference->getObjectRef() : dtpVORNObjectRef();
        // Text without an object reference neither opens nor closes a range, so plain text between
        // two references of the object is picked up with it.
        if (object.isEmpty())
            continue;
        if (object == wanted) {
            // Further references to the same object must not move the start, or the text before
            // them would be lost.
            if (open < 0)
                open = iterator->getStart();
            // The key letter can also stand inside the galley text, as a reference with this
            // attribute, and not in a frame of its own.
            if (reference->getAttribID() == dtpAttribID::pseudoKeyletterID())
                fKeyLetterFound = true;
        } else if (open >= 0) {
            ranges.emplace_back(static_cast<int32_t>(open), static_cast<int32_t>(iterator->getStart()));
            open = -1;
        }
    }
    // An object that runs to the end of the story meets no other reference to close its range, so
    // the story end does it.
    if (open >= 0)
        ranges.emplace_back(static_cast<int32_t>(open), static_cast<int32_t>(end));
    // Frames without a range get no entry, so an empty fTextRanges means that the object was found
    // in no galley frame.
    if (!ranges.empty())
        fTextRanges[frame.getPageItemIDData()] = std::move(ranges);
}

bool dtpFlatPlanHandler::GalleyPickupHandler::prepareToMount() {
    if (fTextRanges.empty()) {
        DTP_LOG(dtpLog::kError, "GalleyPickupHandler::prepareToMount - galley frame not found.");
        return false;
    }
    // The mode has to be set before placing starts, because buildItemsToCopy and
    // copyItemsToDestination choose what they work on by it.
    fMode = kGalleyText;
    return performPlaceOfPlaceData(true, 0.0, 0.0);
}

// Fills the list with the galley frames or the key-letter items, depending on fMode. The bounds
// returned are the box of one reference item, not a box around all of them. An ID that no longer
// leads to an item is skipped.
void dtpFlatPlanHandler::GalleyPickupHandler::buildItemsToCopy(ItemSet& items, dtpRect& bounds,
                                                               int32_t& firstPageIndex, double& dx, double& dy) {
    items.clear();
    bounds = dtpRect();
    dx = dy = 0.0;
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    if (!factory)
        return;
    std::vector<dtpPageItemIDData> ids;
    if (fMode == kGalleyText)
        for (const auto& [id, ranges] : fTextRanges)
            ids.push_back(id);
    else
        ids.assign(fKeyLetterItems.begin(), fKeyLetterItems.end());
    int32_t spread = -1;
    for (const dtpPageItemIDData& id : ids) {
        std::unique_ptr<dtpPageItem> item = factory->getPageItem(id, -1);
        if (!item)
            continue;
        double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
        item->getLocation(left, top, right, bottom, false, false);
        const int32_t itemSpread = item->getSpreadNumber();
        // The reference point: the earliest spread, there the smallest left or top.
        if (items.empty() || itemSpread < spread || (itemSpread == spread && (left < bounds.left || top < bounds.top))) {
            spread = itemSpread;
            bounds = {left, top, right, bottom};
            if (dtpPageItemHelper* helper = item->getPageItemHelper())
                firstPageIndex = helper->getPageIndex();
        }
        // Added after the comparison, because the test above relies on the list being empty for
        // the first item.
        items.push_back(std::move(item));
    }
}

// Lets the base class copy the items, then finishes the copies by mode: key letters get the stored
// value, galley frames are emptied. The galley text itself comes later, through copyGalleyText.
bool dtpFlatPlanHandler::GalleyPickupHandler::copyItemsToDestination(ItemSet& copied, bool keepOffsets, double x,
                                                                     double y) {
    if (!dtpLayoutPlaceHandler::copyItemsToDestination(copied, keepOffsets, x, y))
        return false;
    for (const auto& item : copied) {
        if (fMode == kKeyLetters) {
            assignKeyLetterValue(*item);
            continue;
        }
        dtpPageItemTextHelper* text = item->getTextHelper();
        if (!text)
            continue;
        double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
        item->getLocation(left, top, right, bottom, false, false);
        // The request takes over the lower right corner of each text frame in turn, so the last
        // one in the list decides the position.
        fPlaceData->setPosition(right, bottom);
        replaceWholeText(*text, u"");
        fPlaceData->placeLocationFixed = true;
    }
    return true;
}

// Writes the stored value into the key-letter frame, or into those found inside a group. Frames of
// other types are left alone, so a group's other members keep their content. Groups nested deeper
// than kMaxDepth are skipped, which bounds the recursion.
void dtpFlatPlanHandler::GalleyPickupHandler::assignKeyLetterValue(dtpPageItem& item, int32_t depth) {
    if (item.isGroupItem()) {
        if (depth >= dtpGroupNesting::kMaxDepth)
            return;
        std::unique_ptr<dtpPageItemIterator> members = childrenOf(item);
        if (!members) {
            DTP_LOG(dtpLog::kError, "Item reported as group but not able to convert to group item");
            return;
        }
        while (members->hasNext())
            if (std::unique_ptr<dtpPageItem> member = members->getCurrentItem())
                assignKeyLetterValue(*member, depth + 1);
        return;
    }
    if (item.getVORNPageItemData().frameType != dtpFrameType::kKeyLetter)
        return;
    if (dtpPageItemTextHelper* text = item.getTextHelper())
        replaceWholeText(*text, fKeyLetterValue);
    else
        DTP_ERROR_MESSAGE("Keyletter frame hasn't got a text helper");
}

// Searches the template structure depth first for key-letter frames and keeps their text. A branch
// ends at the first such frame; if several branches have one, the last one visited sets the value.
// With none found, fKeyLetterValue stays as it was.
void dtpFlatPlanHandler::GalleyPickupHandler::storeKeyletterValue(const dtpPageTemplateStructure& node,
                                                                  int32_t depth) {
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    std::unique_ptr<dtpPageItem> item = factory ? factory->getPageItem(node.itemIDData, -1) : nullptr;
    if (item && !item->isGroupItem() && item->getVORNPageItemData().frameType == dtpFrameType::kKeyLetter) {
        if (dtpPageItemTextHelper* text = item->getTextHelper())
            fKeyLetterValue = wholeText(*text);
        else
            DTP_LOG(dtpLog::kError, "Keyletter frame doesn't have a text helper.");
        return;
    }
    if (depth < dtpGroupNesting::kMaxDepth)
        for (const dtpPageTemplateStructure& child : node.children)
            storeKeyletterValue(child, depth + 1);
}

// Brings the object's text ranges from one layout frame into the matching frames of the document.
// The ranges are positions in the source text. When no frame matches, nothing is copied and the
// result is still true.
bool dtpFlatPlanHandler::GalleyPickupHandler::copyGalleyText(dtpPageItem& source,
                                                             const std::vector<std::pair<int32_t, int32_t>>& ranges) {
    dtpUpdateOptions options;
    options.initDefaults(false);
    options.allTable = false;
    options.tryTableContent = true;
    std::vector<dtpVersionDetail> versions;
    const std::u16string versionID = source.getVORNPageItemData().getVersionID();
    if (dtpVersionInterface* versionInterface = dtpVersionInterface::getInstance()) {
        // When all layers are picked up, the version detail is adapted to the source's layer;
        // otherwise the mapping of the source's own version is fetched. A source without a version
        // ID leaves the list empty in that second case.
        if (picksUpAllLayers())
            versions = {versionDetailForLayer(versionInterface->getVersionDetail(versionID), source.getLayerName())};
        else if (!versionID.empty())
            versions = versionInterface->fetchMapping({versionID}).value;
    }
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    std::unique_ptr<dtpPageItemIterator> targets =
        factory ? factory->createPageItemIterator(getDefaultIteratorOptions(), *fDocument) : nullptr;
    dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
    const dtpVORNObjectRef object = fPlaceData->getCurrentPlaceItem().objectRef;
    bool result = true;
    while (targets && targets->hasNext()) {
        std::unique_ptr<dtpPageItem> target = targets->getCurrentItem();
        // A target has to lie under the place position, be on a layer of the same name as the
        // source's and be able to hold text.
        if (!target || !target->isInItemBox(fPlacePosition->x, fPlacePosition->y) ||
            target->getLayerName() != source.getLayerName() || !target->getTextHelper())
            continue;
        for (const auto& [start, end] : ranges) {
            // The queries for a range are collected and fetched together before the update, so
            // that it can find its data already loaded.
            dtpQueryHolder queries(*fPlaceData);
            source.addDBQueryTo(queries, versions, object, start, end);
            if (retrieval)
                retrieval->prefetchData(queries.getRequests(), true);
            // The update stands first in the expression so that it runs even after an earlier
            // range has failed; the failure is still remembered.
            result = target->updateTextRangeFrom(source, options, start, end) && result;
        }
    }
    return result;
}

// Places the key letter, if there is one, and then fills in the galley text. A key letter that
// fails makes the result false but does not stop the text from being copied.
bool dtpFlatPlanHandler::GalleyPickupHandler::mountItem(const dtpPageTemplateStructure* keyLetter) {
    bool result = true;
    if (keyLetter) {
        fMode = kKeyLetters;
        // The value has to be stored before placing, because copyItemsToDestination writes it into
        // the copied frames.
        storeKeyletterValue(*keyLetter);
        result = performPlaceOfPlaceData(true, 0.0, 0.0);
    }
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    for (const auto& [id, ranges] : fTextRanges) {
        // The frames were recorded by ID only, so each one is fetched again here; a frame that is
        // gone or has no text is passed over without changing the result.
        std::unique_ptr<dtpPageItem> source = factory ? factory->getPageItem(id, -1) : nullptr;
        if (source && source->getTextHelper())
            result = copyGalleyText(*source, ranges) && result;
    }
    // The caches are cleared once, after the last frame, so that data fetched for one range stays
    // available to the others.
    if (dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance())
        retrieval->clearCaches(false);
    return result;
}
