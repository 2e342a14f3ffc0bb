// Automatic pagination following the place handlers through the logic events: the page and
// column a mount ended on, the items it made or split, and the section asked for by scripts.

#include "dtpAutoPlaceHandler2.h"

#include "dtpDBInterface.h"
#include "dtpDocumentHelper.h"
#include "dtpLog.h"
#include "dtpObjectDetailRequest.h"
#include "dtpObjectRetrievalInterface.h"
#include "dtpPageItem.h"
#include "dtpPageItemHelper.h"
#include "dtpPageItemIterator.h"
#include "dtpPlaceHandler.h"
#include "dtpServerCodes.h"
#include "dtpTemplateItem.h"

#include <algorithm>

// Passes the events of the one logic event instance to their handlers and ignores other subjects.
// The handlers share fMountState: a completed or split mount sets it to 2 and the end of the mount
// resets it to 0, which lets them tell the first part of a mount from later ones.
void dtpAutoPlaceHandler2::update(Subject* subject) {
    dtpVORNLogicEvent& events = dtpVORNLogicEvent::getInstance();
    if (subject != &events) return;
    switch (events.getEventCode()) {
        case dtpVORNLogicEvent::kAfterAddPage: handleAfterAddPageEvent(); break;
        case dtpVORNLogicEvent::kAfterMount: handleAfterMountEvent(); break;
        case dtpVORNLogicEvent::kCompletedMountItems: handleCompletedMountItemsEvent(); break;
        case dtpVORNLogicEvent::kAfterRelocateMountItems: handleAfterRelocateMountItemsEvent(); break;
        case dtpVORNLogicEvent::kSplitMountedItem: handleSplitMountedItemEvent(); break;
        case dtpVORNLogicEvent::kBeforeCopyTemplateToDestination: handleBeforeCopyTemplateToDesinationEvent(); break;
        default: break;
    }
}

void dtpAutoPlaceHandler2::handleAfterAddPageEvent() {
    trace("handleAfterAddPageEvent()");
    dtpDocumentHelper* helper = fDestDoc->getDocumentHelper();
    if (!helper) return;
    // The page just added is taken to be the last one of the document.
    const int32_t page = helper->getNumPages() - 1;
    applyPubTemplateToPage(page);
    // Below 2, no part of a mount has been completed yet, so the new page may serve as a position
    // to return to.
    if (fMountState < 2) {
        DTP_LOG_CATEGORY(dtpLog::kDebug, "dtpAutopage", "New page while not mounting %d (save %d)\n", page,
                         fSavePositions.empty() ? 0 : 1);
        if (canAddSavePosition(page)) addSavePosition(page);
    }
    if (!fParams.beforePageInternalID.empty()) {
        helper->insertPages(1, helper->getNumPages() - 1);
        // The page count is read again after the insertion, so the template goes to the page that
        // is last by then.
        applyPubTemplateToPage(helper->getNumPages() - 1);
    }
}

// Brings page, column and counters in line with where the place handler will continue. The next
// column is looked up for this only, and the place position is restored at the end.
void dtpAutoPlaceHandler2::handleAfterMountEvent() {
    trace("handleAfterMountEvent()");
    fMountState = 0;
    dtpPlaceHandler* handler = dtpVORNLogicEvent::getInstance().getPlaceHandler();
    dtpDocumentHelper* helper = fDestDoc->getDocumentHelper();
    if (!handler || !helper) return;
    if (fPlaceData.balanceInfo.mode == dtpColumnModel::kBalanceColumns) {
        dtpPagePlaceData data;
        if (readColumnDataAtPlacePosition(data) && !data.sameColumnLayout(fPlaceData.columnModel)) {
            const bool empty = helper->getPlacedItems(helper->getPageNumber(data.pageIndex)).empty();
            // The balanced layout may replace the page's columns only if the page is empty or
            // height remains below the place position. On a full page the columns stay as they
            // are.
            if (empty || fPlaceData.position.y + 0.001 < data.bottom) {
                helper->setColumns(data.pageIndex, fPlaceData.columnModel);
                DTP_LOG_CATEGORY(dtpLog::kDebug, "columnBalancing", "CHANGE PAGE COLUMN MODEL -> (%d) columns",
                                 static_cast<int32_t>(fPlaceData.columnModel.columns.size()));
            }
        }
    }
    // Saved because the column search that follows works on the live place data, and the next
    // mount has to start from the position this one ended on.
    const dtpPlaceData::Position kept = fPlaceData.position;
    handler->getNextActiveColumnData(fPlaceData.position.y, false, -1.0, !fPlaceData.balanceInfo.active);
    const int32_t page = handler->getPagePlaceData().pageIndex;
    const int32_t column = static_cast<int32_t>(handler->getCurrentColumn());
    if (page == fDestPageIndex) {
        if (column != fColumn) {
            fColumn = column;
            // The next item will be the first in its column, so counting begins again at zero.
            // While balancing is active the change is not reported, as the items may still be laid
            // elsewhere.
            fNthInColumn = 0;
            if (!fPlaceData.balanceInfo.active) fColumnChangedByMount = true;
        }
    } else {
        setDestDocPageID(page);
        fColumn = column;
        fNthInColumn = 0;
        fNthOnPage = 0;
        fPageChangedByMount = true;
        DTP_LOG_CATEGORY(dtpLog::kDebug, "dtpAutopage", "New page after mount %d vs %d\n", page, fDestPageIndex);
        // Pages the next column search made beyond what holds anything are not kept.
        if (!fMountRecord.hasItemsAfter(fDestPageIndex - 1) && !isCurrentPageRecorded())
            helper->deletePages(fDestPageIndex, -1, nullptr, 0);
    }
    fPlaceData.position = kept;
}

// Records the items of a finished mount. With balancing on, it also joins them into one position
// record, which the balancing code later uses to measure columns and find split objects. Then it
// notes whether the mount went to another page or column.
void dtpAutoPlaceHandler2::handleCompletedMountItemsEvent() {
    trace("handleCompletedMountItemsEvent()");
    dtpVORNLogicEvent& events = dtpVORNLogicEvent::getInstance();
    dtpVORNLogicEvent::TemplateItems* items = events.getPageItems();
    if (!items || items->empty()) return;
    const bool started = fPlaceData.balanceInfo.active;
    for (dtpTemplateItem* item : *items)
        if (item && item->getPageItem()) recordMountedItem(item->getPageItem(), started);

    if (fPlaceData.balanceInfo.mode == dtpColumnModel::kBalanceColumns) {
        dtpPlaceData::LastPlacedPosition position;
        // Evaluated before the new record is added, since balancePartCount looks only at those
        // already stored.
        position.continued = balancePartCount() != 0;
        fillBalancePosition(position);
        bool taken = false;
        int32_t pageIndex = 0;
        double left = 0, top = 0, right = 0, bottom = 0;
        for (dtpTemplateItem* item : *items) {
            dtpPageItem* pageItem = item ? item->getPageItem() : nullptr;
            // Items without a helper are left out, because the page index comes from it.
            if (!pageItem || !pageItem->getPageItemHelper()) continue;
            double l = 0, t = 0, r = 0, b = 0;
            pageItem->getLocation(l, t, r, b, false, false);
            // The first item sets the box as it is. Starting from the zeros above would hold left
            // and top at 0. Its page is also the one under which the whole record is filed.
            if (!taken) {
                left = l, top = t, right = r, bottom = b;
                pageIndex = pageItem->getPageItemHelper()->getPageIndex();
                taken = true;
            } else {
                left = std::min(left, l), top = std::min(top, t);
                right = std::max(right, r), bottom = std::max(bottom, b);
            }
            position.pageItems.insert(pageItem->getPageItemIDData());
        }
        if (taken) {
            position.left = left, position.top = top, position.width = right - left, position.bottom = bottom;
            const uint64_t count = fPlaceData.getLastPlacedPositionDataSize();
            // If the record before was continued, this one begins with the rest of it. Inner
            // balancing does not start at such a record.
            if (count > 0 && fPlaceData.getLastPlacedPositionDataIndexVal(count - 1).continued)
                position.afterContinued = true;
            fPlaceData.addLastPlacedPositionDataToPage(pageIndex, position);
        }
    }
    if (dtpPlaceHandler* handler = events.getPlaceHandler()) {
        const int32_t d = handler->getPagePlaceData().pageIndex;
        const int32_t c = static_cast<int32_t>(handler->getCurrentColumn());
        // Only the first completed part of a mount reports a new page or column. Once the state is
        // 2, later parts leave the flags alone.
        if (fMountState != 2) {
            if (d != fDestPageIndex) {
                fMountedOnNewPage = true;
                fChangePageIndex = d;
            } else if (c != fColumn) {
                // A column change right after balancing comes from the repositioning at its end,
                // so it is only taken over. The flag is used up by this, and the next change is
                // reported again.
                if (fBalancingFinished) {
                    fBalancingFinished = false;
                    fColumn = c;
                } else {
                    fChangePageIndex = fDestPageIndex;
                    if (fPlaceData.balanceInfo.active)
                        fColumn = c;
                    else
                        fMountedOnNewColumn = true;
                }
            }
        }
        growSectionData(d);
    }
    fMountState = 2;
}

// Follows items that were moved to another column or page. The counters start at 1 and not at 0,
// since the moved item already stands there as the first.
void dtpAutoPlaceHandler2::handleAfterRelocateMountItemsEvent() {
    trace("handleAfterRelocateMountItemsEvent()");
    dtpPlaceHandler* handler = dtpVORNLogicEvent::getInstance().getPlaceHandler();
    if (!handler) return;
    const int32_t page = handler->getPagePlaceData().pageIndex;
    const int32_t column = static_cast<int32_t>(handler->getCurrentColumn());
    if (page == fDestPageIndex) {
        if (column == fColumn) return;
        fColumn = column;
        fNthInColumn = 1;
        fChangePageIndex = fDestPageIndex;
        // After a completed part, or during balancing, the move is followed but not reported as a
        // new column.
        if (fMountState != 2 && !fPlaceData.balanceInfo.active) fMountedOnNewColumn = true;
        return;
    }
    setDestDocPageID(page);
    fColumn = column;
    fNthInColumn = 1;
    fNthOnPage = 1;
    if (fMountState != 2) {
        fChangePageIndex = fDestPageIndex;
        fMountedOnNewPage = true;
    }
}

void dtpAutoPlaceHandler2::handleSplitMountedItemEvent() {
    trace("handleSplitMountedItemEvent()");
    dtpVORNLogicEvent& events = dtpVORNLogicEvent::getInstance();
    dtpPageItem* item = events.getEventData();
    if (!item) return;
    // Set before the section data and the record are handled, so a completion event that follows
    // counts as a later part of the same mount.
    fMountState = 2;
    recordMountedItem(item, fPlaceData.balanceInfo.active);
    if (dtpPlaceHandler* handler = events.getPlaceHandler()) growSectionData(handler->getPagePlaceData().pageIndex);
    if (fPlaceData.balanceInfo.mode != dtpColumnModel::kBalanceColumns || !item->getPageItemHelper()) return;
    dtpPlaceData::LastPlacedPosition position;
    // The number has to be taken before this part is added to the records it is derived from.
    position.sequence = balancePartCount();
    // A split part is marked on both sides, as following a continued record and as being continued
    // itself, so the next completed record is recognised as its remainder.
    position.afterContinued = position.continued = true;
    fillBalancePosition(position);
    double left = 0, top = 0, right = 0, bottom = 0;
    item->getLocation(left, top, right, bottom, false, false);
    position.left = left, position.top = top, position.width = right - left, position.bottom = bottom;
    position.pageItems.insert(item->getPageItemIDData());
    fPlaceData.addLastPlacedPositionDataToPage(item->getPageItemHelper()->getPageIndex(), position);
}

void dtpAutoPlaceHandler2::handleBeforeCopyTemplateToDesinationEvent() {
    trace("handleBeforeCopyTemplateToDesinationEvent()");
    dtpPlaceHandler* handler = dtpVORNLogicEvent::getInstance().getPlaceHandler();
    dtpDocumentHelper* helper = handler && handler->getDocument() ? handler->getDocument()->getDocumentHelper() : nullptr;
    if (!helper) return;
    // Marks what already stands on the current page as used before the template is copied. The
    // handler gets a plain pointer, and the list being walked keeps ownership.
    for (const std::unique_ptr<dtpPageItem>& item : getItemsOnPage(*helper, handler->getPagePlaceData().pageIndex))
        handler->markItemUsed(item.get());
}

// Goes back to the latest record that does not follow a continued one and returns its sequence
// plus one, passing over the parts in between. If that record has sequence 0 and two split parts
// follow it, the result is 1. Without such a record it is 0.
int32_t dtpAutoPlaceHandler2::balancePartCount() const {
    for (uint64_t i = fPlaceData.getLastPlacedPositionDataSize(); i > 0; --i) {
        const dtpPlaceData::LastPlacedPosition& position = fPlaceData.getLastPlacedPositionDataIndexVal(i - 1);
        if (!position.afterContinued) return position.sequence + 1;
    }
    return 0;
}

// Fills in only what identifies the object. Coordinates, sequence and continuation marks are up to
// the caller.
void dtpAutoPlaceHandler2::fillBalancePosition(dtpPlaceData::LastPlacedPosition& position) const {
    position.sectionObjectID = fPlaceData.sectionObjectID;
    position.objectRef = fPlaceData.getCurrentPlaceItem().objectRef;
    position.autopageMountObject = fPlaceData.autopageMountObject;
    position.itemText = fPlaceData.mountSource;
}

// Extends the list, which is indexed by page, up to the given page with the current section.
// Existing entries stay unchanged: with two entries and page index 4, three are added. A negative
// index adds nothing, because the size is compared as a signed number.
void dtpAutoPlaceHandler2::growSectionData(int32_t pageIndex) {
    if (fCurrentSectionData.empty) return;
    while (static_cast<int32_t>(fSectionData.size()) <= pageIndex) fSectionData.push_back(fCurrentSectionData);
}

// The first part of the result tells whether the name is known and a section is set. False thus
// differs from a known value that happens to be empty.
std::pair<bool, std::u16string> dtpAutoPlaceHandler2::getValue(const std::u16string& name) {
    if (fCurrentSectionData.empty) return {false, u""};
    const dtpVORNObjectRef& section = fCurrentSectionData.section;
    if (name == u"parentSectionObjectType") return {true, section.objectTypeID};
    if (name == u"parentSectionObjectID") return {true, section.objectID};
    if (name == u"topSectionObjectType") return {true, getTopSection(section).objectTypeID};
    if (name == u"topSectionObjectID") return {true, getTopSection(section).objectID};
    return {false, u""};
}

// Finds the outermost publication section above the given one and remembers it. If the lookup is
// unavailable, fails or finds no path, the section itself is returned without being cached, so a
// later call tries again.
dtpVORNObjectRef dtpAutoPlaceHandler2::getTopSection(const dtpVORNObjectRef& section) {
    trace("getTopSection()");
    const auto cached = fTopSectionCache.find(section);
    if (cached != fTopSectionCache.end()) return cached->second;
    dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
    if (!retrieval) return section;
    const dtpObjectDetailRequest request(fVersionDetail, section);
    const auto paths = retrieval->getPathsToObject(request);
    if (paths.failed || paths.value.empty()) return section;
    // An object can have several paths; the first one decides.
    const std::vector<dtpObjectDetail>& path = paths.value.front();
    dtpVORNObjectRef result = section;
    // Read from the end of the path, each publication section replaces the one before until an
    // object of another type ends the run. A path of publication, A, B, C, with A to C being
    // sections, gives A. Entries without a reference are skipped.
    for (auto entry = path.rbegin(); entry != path.rend(); ++entry) {
        if (entry->objectRef.isEmpty()) continue;
        if (entry->objectRef.objectTypeID != fPublicationSectionType) break;
        result = entry->objectRef;
    }
    // The result is stored for each publication section on the path, so asking for one of the
    // others later needs no further lookup.
    for (const dtpObjectDetail& entry : path)
        if (entry.objectRef.objectTypeID == fPublicationSectionType) fTopSectionCache[entry.objectRef] = result;
    return result;
}
