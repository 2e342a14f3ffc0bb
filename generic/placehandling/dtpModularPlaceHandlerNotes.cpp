// Continuation notes of the modular place handler: the notes laid at a column's end before a
// split and at the next column's top after it, copied from the notes document of the request.

#include "dtpModularPlaceHandler.h"

#include "dtpDocument.h"
#include "dtpDocumentHelper.h"
#include "dtpLog.h"
#include "dtpPageFactory.h"
#include "dtpPageItem.h"
#include "dtpPageItemIterator.h"
#include "dtpServerCodes.h"
#include "dtpTemplateItem.h"
#include "dtpVersionLayerMap.h"

#include <algorithm>
#include <map>

namespace {

// "continuationNotesPosition": the before-split notes follow the content.
constexpr int32_t kNotesFollowContent = 1;

}  // namespace

// Works on a clone of the notes document and takes a note only if its spread, page side, frame
// type, layer and column all fit the current place. The matches are copied to the destination
// page, marked as placed, sorted from the top left and then filled. With another frame type, no
// items, no notes document or no match, notes is left as it was. Filling also adjusts the frames,
// so callers measure the notes only after this returns.
void dtpModularPlaceHandler::addContinuationNotes(int32_t frameType, Items& notes, const Items& items) {
    dtpDocumentHelper* source = fPlaceData->continuationNotesItem;
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    if ((frameType != dtpFrameType::kNoteBeforeSplit && frameType != dtpFrameType::kNoteAfterSplit) || items.empty() || !source || !factory)
        return;
    dtpDocument notesDocument(source->clone());
    std::set<std::u16string> layers;
    for (const auto& item : items)
        if (item->getPageItem())
            layers.insert(item->getPageItem()->getLayerName());
    // The column data of the notes document's pages, read once per page.
    std::map<int32_t, dtpPagePlaceData> pages;
    // The references handed out stay valid while later pages are added, since a std::map does not
    // move its elements.
    const auto pageOf = [&](int32_t index) -> const dtpPagePlaceData& {
        auto found = pages.find(index);
        if (found == pages.end()) {
            found = pages.emplace(index, dtpPagePlaceData()).first;
            notesDocument.getDocumentHelper()->hasColumnData(found->second, index);
        }
        return found->second;
    };
    // The spread number counts from 1 and the iterator's index from 0, so spread number 1 is
    // compared as index 0.
    const int32_t spread = fPlaceData->continuationNotesSpreadNo - 1;
    std::vector<std::unique_ptr<dtpPageItem>> found;
    int32_t notesPage = -1;
    std::unique_ptr<dtpPageItemIterator> walk =
        factory->createPageItemIterator(getDefaultIteratorOptions(), notesDocument);
    while (walk && walk->hasNext()) {
        // Stopping here relies on the iterator giving the spreads in ascending order; earlier
        // spreads are passed over one item at a time.
        if (walk->getSpreadIndex() > spread)
            break;
        if (walk->getSpreadIndex() < spread)
            continue;
        std::unique_ptr<dtpPageItem> note = walk->getCurrentItem();
        if (!note)
            continue;
        const dtpPagePlaceData& page = pageOf(walk->getPageIndex());
        // A negative current column is raised to 0, so the notes of the first column are taken
        // when no column is set.
        if (page.leftPage == fPagePlaceData.leftPage && note->getVORNPageItemData().frameType == frameType &&
            layers.count(note->getLayerName()) &&
            page.isItemInColumn(note.get(), static_cast<uint64_t>(std::max<int64_t>(fCurrentColumn, 0)))) {
            // The page of the first match supplies the origin that the shift below is measured
            // from.
            if (notesPage < 0)
                notesPage = walk->getPageIndex();
            found.push_back(std::move(note));
        }
    }
    if (found.empty())
        return;
    const std::set<std::u16string> notesLayers = notesDocument.getDocumentHelper()->getLayers(false);
    dtpTemplateLayerMap mapping = getVersionLayerMap(fPlaceData->versionMapping, notesLayers);
    std::set<std::u16string> destinations;
    for (const auto& [from, to] : mapping)
        destinations.insert(to.begin(), to.end());
    // A destination layer that the notes document also has is mapped onto itself as well. The
    // notes were chosen by the layer names of frames already on the destination page, so they can
    // lie on such a layer.
    for (const std::u16string& layer : notesLayers)
        if (destinations.count(layer))
            mapping[layer].insert(layer);
    std::vector<dtpPageItem*> raw;
    for (const auto& note : found)
        raw.push_back(note.get());
    // The notes keep their place on the page, also where the destination page stands elsewhere in
    // its spread than the notes page in its own (a copy keeps its place in the spread).
    double destLeft = 0.0, destTop = 0.0, notesLeft = 0.0, notesTop = 0.0;
    // Both origins must be known, otherwise the copies are not shifted at all. With the
    // destination page's left at 600 and the notes page's at 0, each copy moves 600 to the right.
    const bool shift = fDocumentHelper->getPageOriginInSpread(fPagePlaceData, destLeft, destTop) &&
                       notesDocument.getDocumentHelper()->getPageOriginInSpread(pageOf(notesPage), notesLeft, notesTop);
    std::vector<std::unique_ptr<dtpPageItem>> copies;
    notesDocument.getDocumentHelper()->copyToDestination(fPagePlaceData.pageIndex, shift ? destTop - notesTop : 0.0,
                                                         shift ? destLeft - notesLeft : 0.0, raw, *fDocumentHelper,
                                                         firstLayerOf(mapping), copies);
    DTP_LOG_CATEGORY(dtpLog::kDebug, "ContinuationNotes", "Copied %d continuation notes (pFrameType=%d)",
                     static_cast<int32_t>(copies.size()), frameType);
    std::vector<dtpPageItem*> copied;
    for (const auto& copy : copies)
        copied.push_back(copy.get());
    // The raw pointers in copied outlast the moves below, because only the ownership of the page
    // items passes on to the template items.
    fDocumentHelper->markPlacedItems(*fPlaceData, copied, dtpDocument::buildLayerVersionMap(fPlaceData->versionMapping, copied));
    for (auto copy = copies.rbegin(); copy != copies.rend(); ++copy)
        notes.push_back(std::make_unique<dtpTemplateItem>(std::move(*copy), nullptr));
    std::sort(notes.begin(), notes.end(),
              [](const auto& a, const auto& b) { return dtpTemplateItem::topLeftCompare(a.get(), b.get()); });
    applyToTemplate(notes, fPagePlaceData.bottom);
}

// Both placeEnd and notesTop are changed in place, and stay untouched when no frame crosses the
// end or no note is found. With placeEnd at 700 and notes from 640 to 690 that follow the content,
// the notes move down by 10, so notesTop, placeEnd and the column bottom all become 650.
void dtpModularPlaceHandler::addContinuationNotesBeforeSplit(double& placeEnd, const Items& items, Items& notes,
                                                             double& notesTop) {
    const bool crosses = std::any_of(items.begin(), items.end(), [placeEnd](const auto& item) {
        return item->getPageItem() && dtpPageItem::coordinateGreater(item->getBottom(0.0), placeEnd);
    });
    if (!crosses)
        return;
    addContinuationNotes(dtpFrameType::kNoteBeforeSplit, notes, items);
    if (notes.empty())
        return;
    double top = 0.0, bottom = 0.0;
    bool first = true;
    for (const auto& note : notes) {
        top = first ? note->getTop(0.0) : std::min(top, note->getTop(0.0));
        bottom = first ? note->getBottom(0.0) : std::max(bottom, note->getBottom(0.0));
        first = false;
    }
    notesTop = top;
    // Notes are only ever pushed down to close a gap; those that already reach placeEnd keep their
    // position.
    if (fPlaceData->continuationNotesPosition == kNotesFollowContent && bottom < placeEnd) {
        moveNotes(notes, placeEnd - bottom);
        notesTop += placeEnd - bottom;
    }
    // The frames end above the notes.
    if (notesTop < placeEnd && fCurrentColumn >= 0) {
        placeEnd = notesTop;
        // The column bottom in the page data has to follow placeEnd, or later steps that read the
        // column would still count the notes' space as free.
        fPagePlaceData.setColumnBottom(static_cast<uint64_t>(fCurrentColumn), notesTop);
    }
}

// A positive dy moves down. Notes without a page item, or whose page item cannot move, are left
// out of the call.
void dtpModularPlaceHandler::moveNotes(const Items& notes, double dy) {
    std::vector<dtpPageItem*> movable;
    for (const auto& note : notes)
        if (note->getPageItem() && note->getPageItem()->canMove())
            movable.push_back(note->getPageItem());
    fDocumentHelper->moveItems(fPagePlaceData.pageIndex, dy, 0.0, movable);
}

// The items still in flow only supply the layers to choose notes by. The place position drops to
// the lowest note bottom and never rises: from y 50, notes ending at 80 and 72 leave it at 80.
// Content must therefore be moved to the place position after this call, not before it.
void dtpModularPlaceHandler::addContinuationNotesAfterSplit(const Items& items) {
    Items notes;
    addContinuationNotes(dtpFrameType::kNoteAfterSplit, notes, items);
    for (const auto& note : notes) {
        if (dtpPageItem::coordinateGreater(note->getBottom(0.0), fPlacePosition->y))
            fPlacePosition->y = note->getBottom(0.0);
        markItemUsed(note->getPageItem());
    }
}

void dtpModularPlaceHandler::keepNotesOfContinuedLayers(Items& notes, const std::map<std::u16string, int32_t>& continued) {
    std::vector<dtpPageItem*> kept;
    for (const auto& note : notes) {
        dtpPageItem* page = note->getPageItem();
        if (!page)
            continue;
        const auto count = continued.find(page->getLayerName());
        // A layer missing from the map is treated like one with a count of 0.
        if (count == continued.end() || count->second <= 0)
            page->destroy();
        else
            kept.push_back(page);
    }
    // The kept pointers belong to the entries of notes, so the marking has to come before the list
    // is cleared.
    fPagePlaceData.markItemsUsed(kept);
    notes.clear();
}
