// The publication template in automatic pagination: the destination document made from it, and
// its left or right page applied to a destination page (master, columns, furniture).

#include "dtpAutoPlaceHandler2.h"

#include "dtpCachedDoc.h"
#include "dtpDocumentHelper.h"
#include "dtpLog.h"
#include "dtpPageItem.h"
#include "dtpPageItemIterator.h"
#include "dtpPlaceHandler.h"
#include "dtpRawPointers.h"
#include "dtpServerCodes.h"
#include "dtpVORNUtils.h"

namespace {

bool isNoteKind(int32_t kind) {
    return dtpFrameType::isContinuationNote(kind);
}

// The zero defaults count as "no offset", so a page whose origin is unknown adds nothing to the
// shift worked out from two of these.
struct PageOffset {
    double dx = 0.0;
    double dy = 0.0;
};

// Where the page's top-left stands in its spread.
PageOffset pageInSpread(dtpDocumentHelper& helper, const dtpPagePlaceData& page) {
    PageOffset offset;
    // On failure a fresh zero offset is returned instead of the local one, which the failed call
    // may have partly written.
    if (!helper.getPageOriginInSpread(page, offset.dx, offset.dy)) return {};
    return offset;
}

}  // namespace

// Gives an existing destination page the look of the section's left or right template page. The
// old furniture goes first, then the master page and the columns are applied, then the template's
// items are copied and marked as furniture, which lets a later call for the same page find and
// remove them. A failed assertion leaves the page untouched; when no items or no layers remain to
// be copied, the master page and the columns have already been applied.
void dtpAutoPlaceHandler2::applyPubTemplateToPage(int32_t destPageIndex) {
    DTP_LOG_CATEGORY(dtpLog::kFinest, "trace", "dtpAutoPlaceHandler2::applyPubTemplateToPage(pDestPageIndex=%d)",
                     destPageIndex);
    if (!DTP_ASSERT(fDestDoc->getDocumentHelper()) || !DTP_ASSERT(fPubTemplate.get()) ||
        !DTP_ASSERT(fPubTemplate->getDocumentHelper()) || !DTP_ASSERT(!fCurrentSectionData.empty))
        return;
    dtpDocumentHelper& dest = *fDestDoc->getDocumentHelper();
    dtpDocumentHelper& pubTemplate = *fPubTemplate->getDocumentHelper();

    // Template items put there before go; only this page is walked, so that the cost does not
    // grow with the pages the run has made.
    using Options = dtpPageItemIteratorOptions;
    if (std::unique_ptr<dtpPageItemIterator> iterator = dest.createPageItemIteratorForNthPage(
            Options::with({Options::kTextFrames, Options::kGraphicFrames, Options::kGroups, Options::kTables,
                           Options::kDescendIntoGroups, Options::kTableOnce}),
            destPageIndex)) {
        while (iterator->hasNext()) {
            std::unique_ptr<dtpPageItem> item = iterator->getCurrentItem();
            // Items with any other frame type stay on the page.
            if (item && item->getVORNPageItemData().frameType == dtpFrameType::kFurniture) item->destroy();
        }
    }

    // The side follows the page number, not the index: page 4 is even and takes the template's
    // left page, page 5 takes the right one.
    const bool left = dest.getPageNumber(destPageIndex) % 2 == 0;
    const int32_t spread = left ? fCurrentSectionData.leftSpread : fCurrentSectionData.rightSpread;
    const int32_t templatePage = pubTemplate.getPageIndex(spread, left, false);
    CopiedItems items = getItemsOnPage(pubTemplate, templatePage);

    dest.applyMasterPage(pubTemplate.getMasterPageName(templatePage), destPageIndex);
    dtpPagePlaceData destColumns, templateColumns;
    dest.getColumnData(destColumns, destPageIndex, false, std::vector<dtpPageItem*>());
    pubTemplate.getColumnData(templateColumns, templatePage, false, std::vector<dtpPageItem*>());
    if (!destColumns.sameColumnLayout(templateColumns)) dest.setColumns(destPageIndex, templateColumns);

    // With false the notes are only taken off the list. These items still belong to the
    // publication template, which has to keep them for the next page.
    deleteItemsByDataKind(items, false);
    if (items.empty()) return;

    // A template layer that some other entry maps onto is taken over by its own entry.
    dtpTemplateLayerMap layers = fVersionLayerMap;
    // This works on a local copy, so fVersionLayerMap keeps its entries. With A mapped to {A, B}
    // and B a template layer, the result is A to {A} and B to {B}. With A mapped to {B} alone, A
    // is left without targets and is dropped by the erase_if below. The break ends the walk at the
    // point where the map may have gained an entry.
    for (const std::u16string& layer : pubTemplate.getLayers(false)) {
        for (auto& [key, targets] : layers) {
            if (key == layer || !targets.count(layer)) continue;
            targets.erase(layer);
            layers[layer].insert(layer);
            break;
        }
    }
    std::erase_if(layers, [](const auto& entry) { return entry.second.empty(); });
    if (layers.empty()) return;

    // Copies keep their place in the spread; where the two pages stand differently in their
    // spreads, the difference moves them onto the destination page.
    const PageOffset destOffset = pageInSpread(dest, destColumns);
    const PageOffset templateOffset = pageInSpread(pubTemplate, templateColumns);
    std::vector<std::unique_ptr<dtpPageItem>> copies;
    // The vertical shift is passed before the horizontal one. If the destination page stands at dx
    // 0 and the template page at dx 600, the copies are shifted by -600 horizontally.
    fPubTemplate->copyToDestination(*fDestDoc, destPageIndex, destOffset.dy - templateOffset.dy,
                                    destOffset.dx - templateOffset.dx, dtpRawPointers(items), fVersions,
                                    firstLayerOf(layers), copies);
    // From here on the list holds the copies, so the furniture mark and the place data go to the
    // destination document and not to the template.
    items = std::move(copies);
    markCopiedItemsDataKind(items);
    setPlaceDataOnCopiedItems(items);
}

// Does nothing when the destination already has a document helper; fDestDoc itself must not be
// null. Otherwise an opened copy of the publication template becomes the destination and is cut
// down to the one page that suits the start number.
void dtpAutoPlaceHandler2::createDocFromPubTemplate() {
    DTP_LOG_CATEGORY(dtpLog::kFinest, "trace", "dtpAutoPlaceHandler2::createDocFromPubTemplate()");
    if (fDestDoc->getDocumentHelper()) return;
    if (!DTP_ASSERT(fPubTemplate.get()) || !DTP_ASSERT(!fCurrentSectionData.empty)) return;

    // fOwnDestDoc owns the copy and fDestDoc only points to it, so the owner must not be reset
    // while fDestDoc is in use.
    fOwnDestDoc = fPubTemplate->openCopy();
    fDestDoc = fOwnDestDoc.get();
    dtpDocumentHelper* docHelper = fDestDoc->getDocumentHelper();
    fItemColumnLocation = ItemColumnLocation(docHelper, u"", -1);
    if (fParams.firstPage > 0) {
        // Only the first document a run makes takes the request's first page number.
        fCurrentSectionData.startPageNumber = fParams.firstPage;
        fParams.firstPage = 0;
    }
    if (!DTP_ASSERT(docHelper)) return;

    // A session service (server edition) or the log's no-window setting keeps the document hidden.
    if (!dtpVORNUtils::hasSessionService() &&
        !dtpLog::getInstance().isEnabled(dtpLog::kDebug, "dtpAutopage:noDocWindow"))
        docHelper->refresh();
    docHelper->saveDocumentAs(kWorkingDocName, true);
    // Read only now, because the request's first page may have replaced the section's number
    // above. A start of 7 keeps the right spread, a start of 8 the left one.
    const int32_t start = fCurrentSectionData.startPageNumber;
    const bool odd = start % 2 != 0;
    docHelper->makeSinglePage(odd ? fCurrentSectionData.rightSpread : fCurrentSectionData.leftSpread, !odd,
                              firstLayerOf(fVersionLayerMap), false);
    docHelper->setSectionStart(start);
    double top = 0.0, left = 0.0, right = 0.0, bottom = 0.0;
    docHelper->getPageDimensions(top, left, right, bottom, fDestPageIndex);
    dtpPlaceHandler::checkPublicationTemplate(*fDestDoc, fVersions);
    // makeSinglePage has left a single page, so the page added here has to get its template
    // content by copying. Its side is chosen by page number, which is why the section start is set
    // earlier.
    if (!fParams.beforePageInternalID.empty()) {
        docHelper->insertPages(1, fDestPageIndex);
        applyPubTemplateToPage(fDestPageIndex + 1);
    }
    setDestDocPageID(fDestPageIndex);
    fPlaceData.setPosition(left, top);

    CopiedItems items = getItemsOnPage(*docHelper, fDestPageIndex);
    // These items already stand in the destination document, so the notes are destroyed and not
    // merely taken off the list.
    deleteItemsByDataKind(items, true);
    markCopiedItemsDataKind(items);
    setPlaceDataOnCopiedItems(items);
}

// Drops continuation notes from the list and, on request, from their document as well. Null
// entries stay in the list.
void dtpAutoPlaceHandler2::deleteItemsByDataKind(CopiedItems& items, bool destroy) {
    std::erase_if(items, [destroy](const std::unique_ptr<dtpPageItem>& item) {
        if (!item || !isNoteKind(item->getVORNPageItemData().frameType)) return false;
        if (destroy) item->destroy();
        return true;
    });
}

// Only items with frame type 0 become furniture; an item that already carries a type keeps it. The
// record is read, changed and written back whole, so its other fields are preserved.
void dtpAutoPlaceHandler2::markCopiedItemsDataKind(const CopiedItems& items) {
    for (const auto& item : items) {
        if (!item || item->getVORNPageItemData().frameType != 0) continue;
        dtpVORNPageItemDataHolder record = item->getVORNPageItemData();
        record.frameType = dtpFrameType::kFurniture;
        item->setVORNPageItemData(record);
    }
}

void dtpAutoPlaceHandler2::setPlaceDataOnCopiedItems(const CopiedItems& items) {
    if (items.empty()) return;
    dtpPlaceHandler::setPlaceDataOnCopiedItems(dtpRawPointers(items), fPlaceData, fCurrentSectionData.section, fVersions);
}
