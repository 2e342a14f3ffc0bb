// Automatic pagination taking things back and storing the result: the destination cut into one
// document per section and saved, a mount rolled back, paginated items removed before a
// balancing trial.

#include "dtpAutoPlaceHandler2.h"

#include "dtpDocumentHelper.h"
#include "dtpLog.h"
#include "dtpPageFactory.h"
#include "dtpPageItem.h"
#include "dtpPageItemHelper.h"
#include "dtpPageItemIterator.h"
#include "dtpPagePlanState.h"
#include "dtpRect.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNStringUtils.h"

namespace {

using Options = dtpPageItemIteratorOptions;

// Closes a working copy, saving it first when asked.
void closeWorkingCopy(dtpDocument& copy, bool save) {
    // A copy without a helper can be neither saved nor closed and is left alone.
    dtpDocumentHelper* helper = copy.getDocumentHelper();
    if (!helper) return;
    if (save) helper->saveDocument();
    helper->closeDocument(1, false);
}

// (object, mount source) pairs of the items to remove.
using DeleteList = std::set<std::pair<dtpVORNObjectRef, std::u16string>>;

// An item may be listed under its own object or under the object whose mount brought it in, so
// both are looked up. The mount source must agree in either case, which spares the same object
// placed from another source.
bool listed(const DeleteList& list, const dtpVORNPlaceDataHolder& place) {
    return list.count({place.objectRef, place.mountSource}) ||
           list.count({place.autopageMountObject, place.mountSource});
}

}  // namespace

std::u16string dtpAutoPlaceHandler2::getSectionDocName(const SectionData* section) {
    if (!section) return u"EmptySection";
    return dtpVORNAppDataHolder::makeValidFileName(section->name);
}

// Each pass stores the pages before the first save position as one document, then cuts them off
// the destination and shifts everything that counts pages. Positions 3 and 8 give a document of 3
// pages and one of 5. The destination itself stays open for perform() to close.
void dtpAutoPlaceHandler2::handleSaveDocToDB() {
    DTP_LOG_CATEGORY(dtpLog::kFinest, "trace", "dtpAutoPlaceHandler2::handleSaveDocToDB()");
    dtpDocumentHelper* destHelper = fDestDoc->getDocumentHelper();
    if (!DTP_ASSERT(destHelper)) return;
    // True for the first part only: that part goes back to the existing document, and the flag is
    // cleared once it has been handled.
    bool actualRun = !fParams.actualDocID.empty() && !fParams.actualDocNotFound;
    // Fixed before the loop, because actualRun changes in it.
    const bool reflowSave = actualRun && fParams.reflowBoundaryPage > 0;
    fDestDoc->tidyTags();
    bool pagesCut = false;

    while (!fSavePositions.empty()) {
        // The last part of a run without an existing document can be stored from the destination
        // itself. Any other part is made in a copy, as removing its surplus pages there leaves the
        // destination whole.
        const bool whole = !actualRun && fSavePositions.size() == 1;
        const int32_t first = fSavePositions.front();
        int32_t startNumber = 1;
        std::unique_ptr<dtpDocument> copy;
        dtpDocument* working = fDestDoc;
        if (!whole) {
            destHelper->saveDocument();
            // The number of the first page that stays after the cut, handed to deletePages()
            // below. It remains 1 when no page stays.
            if (first < destHelper->getNumPages()) startNumber = destHelper->getPageNumber(first);
            copy = std::make_unique<dtpDocument>(destHelper->openCopy());
            // Borrowed from copy, which owns the document until the end of this pass.
            working = copy.get();
        }
        // The entries go page by page, so the front one belongs to the first page of this part.
        // The pointer is valid until the erase at the end of the pass.
        const SectionData* section = fSectionData.empty() ? nullptr : &fSectionData.front();
        if (dtpDocumentHelper* helper = working->getDocumentHelper()) {
            // Removes the page with index first and all behind it, leaving this part alone. The
            // tags are also tidied when an earlier pass has cut pages off the destination.
            if (helper->deletePages(first, -1, nullptr, 0) || pagesCut) helper->tidyTags();
            DTP_LOG_CATEGORY(dtpLog::kDebug, "dtpAutopage", "begin save as\n");
            // The first page's number and the section's name, such as "12-Sports", or
            // "12-EmptySection" when no section entry is left.
            const std::u16string name = dtpVORNAppDataHolder::makeDocumentFileName(helper->getPageNumberStr(0) + u"-" +
                                                                                   getSectionDocName(section));
            if (!helper->saveDocumentAs(name, true)) {
                DTP_LOG(dtpLog::kError, "Failed to save document as %ls\n", name.c_str());
                if (copy) closeWorkingCopy(*copy, false);
            } else {
                DTP_LOG_CATEGORY(dtpLog::kDebug, "dtpAutopage", "completed save as, now save to DB\n");
                std::vector<dtpPagePlanState> states;
                if (!dtpLog::getInstance().getDynamicConfig("dtpAutopage:writeback").empty()) {
                    // Only the server write is left out: the part is saved and closed as any other.
                    DTP_LOG_CATEGORY(dtpLog::kDebug, "dtpAutopage", "suppressed write of %ls\n",
                                     helper->getDocumentName().c_str());
                } else if (actualRun) {
                    const dtpVORNObjectRef parent = helper->getVORNDocData().parentObject;
                    if (!working->saveToDB(kSaveModePart, parent, fVersionDetail.context, states,
                                           fParams.beforePageInternalID, false))
                        DTP_LOG(dtpLog::kError, "Autopage - failed to write %ls to the server\n", name.c_str());
                    actualRun = false;
                } else if (section && !section->docStoreSectionID.empty()) {
                    const dtpVORNObjectRef store =
                        dtpVORNObjectRef::Factory::createPublicationSectionRef(section->docStoreSectionID);
                    dtpVORNDocDataHolder data = helper->getVORNDocData();
                    // The emptied object detaches the part from the document it was copied from,
                    // and the parent becomes the section that stores it. Both must be set before
                    // saveToDB().
                    data.object = dtpVORNObjectRef();
                    data.parentObject = store;
                    helper->setVORNDocData(data);
                    if (!working->saveToDB(kSaveModePart, store, fVersionDetail.context, states,
                                           fParams.beforePageInternalID, true))
                        DTP_LOG(dtpLog::kError, "Autopage - failed to write %ls to the server\n", name.c_str());
                    if (reflowSave) {
                        // The reply then names the newly stored document and its first page
                        // instead of those of the request. With several such parts, the last one
                        // stands.
                        fParams.firstPage = helper->getPageNumber(0);
                        fParams.actualDocID = helper->getVORNDocData().object.objectID;
                    }
                } else {
                    DTP_LOG(dtpLog::kError, "Autopage - cannot save doc to db, no section to store into\n");
                }
                if (copy) closeWorkingCopy(*copy, true);
            }
        } else {
            DTP_LOG(dtpLog::kError, "Problem saving document - no document helper\n");
        }

        // Behind the last position nothing is left to store, so the destination is not cut again.
        if (fSavePositions.size() < 2) break;
        // The current position as a rectangle without extent. deletePages() gets it by address,
        // and the position is read back from it after the cut.
        dtpRect location{fPlaceData.position.x, fPlaceData.position.y, fPlaceData.position.x, fPlaceData.position.y};
        pagesCut = destHelper->deletePages(0, first, &location, startNumber);
        fPlaceData.setPosition(location.left, location.top);
        fDestPageIndex -= first;
        // The positions follow the cut pages, also when fewer section entries than pages are
        // kept; the cut pages' section entries go with them.
        for (int32_t& position : fSavePositions) position -= first;
        const size_t cut = std::min(static_cast<size_t>(std::max(0, first)), fSectionData.size());
        fSectionData.erase(fSectionData.begin(), fSectionData.begin() + static_cast<std::ptrdiff_t>(cut));
        fSavePositions.erase(fSavePositions.begin());
    }
}

// Undoes one mount: pages added since pagesBefore go first, then the items of this request that
// stand on the remaining pages.
void dtpAutoPlaceHandler2::rollbackDocument(int32_t pagesBefore, const dtpMount::Request& request) {
    DTP_LOG_CATEGORY(dtpLog::kFinest, "trace", "dtpAutoPlaceHandler2::rollbackDocument(%d)", pagesBefore);
    if (dtpDocumentHelper* helper = fDestDoc->getDocumentHelper()) {
        // Pages from index pagesBefore on are new. They stay if a recorded item stands on them,
        // and their items are then checked one by one below.
        if (!fMountRecord.hasItemsAfter(pagesBefore - 1)) helper->deletePages(pagesBefore, -1, nullptr, 0);
        // The mount began on its request's page: earlier pages hold nothing of it.
        const dtpVORNObjectRef object(request.objectID, request.objectTypeID);
        // A page number that is not found gives a negative offset, and the search then begins at
        // the first page.
        const int32_t from = std::max(0, helper->getPageOffset(request.pageNumber));
        for (int32_t page = from; page < helper->getNumPages(); ++page) {
            for (std::unique_ptr<dtpPageItem>& item : getItemsOnPage(*helper, page)) {
                if (!item->getPageItemHelper()) continue;
                const dtpVORNPlaceDataHolder place = item->getPageItemHelper()->getPlaceDataHolder();
                // Object, section and place in the section must all match, so the same object
                // mounted elsewhere in the run survives.
                if (!(place.objectRef == object) || place.sectionObjectID != request.sectionID ||
                    place.sectionNth != request.nthInSection)
                    continue;
                // Taken out of the record with the balancing flag off and on, as it is not known
                // here under which one the item was entered. Both calls need the item and must
                // precede destroy().
                fMountRecord.rollbackItem(item.get(), false);
                fMountRecord.rollbackItem(item.get(), true);
                item->destroy();
            }
        }
    }
    trimSectionDataToPageCount();
}

// Notes the object to restart from and keeps the highest position offered. Of tops at 300, 120 and
// 450 the 120 wins, and its left edge goes with it. The first call of a walk replaces any older
// point.
void dtpAutoPlaceHandler2::setRestartPoint(dtpPlaceData& placeData, const dtpPlaceData::LastPlacedPosition& position,
                                           bool first) {
    const dtpPlaceData::BalanceInfo& balance = placeData.balanceInfo;
    fRestartSection = balance.itemSection;
    fRestartObject = balance.itemRef.objectID;
    fRestartMountSource = placeData.mountSource;
    fRestartPending = true;
    if (first || fRestartPoint.y > position.top) fRestartPoint = {position.left, position.top};
}

// Works in three steps: lists the objects placed since the balancing start, destroys their items
// in the document, and deletes their stored positions. The list must come first, since it is made
// from those positions.
void dtpAutoPlaceHandler2::removePaginatedItemsFromPage(dtpDocument& document, dtpPlaceData& placeData,
                                                        const dtpPagePlaceData& data, const std::u16string& fromObject,
                                                        bool findRestart, bool addFailed) {
    DeleteList deleteList;
    const std::u16string& mountSource = placeData.mountSource;
    // The object that just failed may have left items behind without a stored position, so the
    // walk below could miss it.
    if (addFailed && !placeData.getCurrentPlaceItem().objectRef.isEmpty()) {
        deleteList.insert({placeData.getCurrentPlaceItem().objectRef, mountSource});
        deleteList.insert({placeData.autopageMountObject, mountSource});
        DTP_LOG_CATEGORY(dtpLog::kDebug, "columnBalancing",
                         "Add failed mount object to delete list object(%ls/%ls) mountSource(%ls)",
                         placeData.getCurrentPlaceItem().objectRef.objectID.c_str(),
                         placeData.autopageMountObject.objectID.c_str(), mountSource.c_str());
    }

    // Walk the balance pages back to the one balancing starts from, columns last to first.
    bool firstRestart = true;
    const int32_t entryPage = placeData.balanceInfo.currentPage;
    const int32_t columns = static_cast<int32_t>(data.columns.size());
    bool found = false;
    for (int32_t page = entryPage; page >= fPageToBalanceFrom; --page) {
        // Has to come before the reads below: the column model and the stored positions are those
        // of the current balance page.
        placeData.setCurrentBalancePage(page);
        const dtpPagePlaceData& pageData = page == entryPage ? data : placeData.columnModel;
        bool endWalk = false;
        for (int32_t column = columns; column >= 1 && !endWalk; --column) {
            const std::vector<uint64_t> indices = getItemsInColumn(column, placeData, pageData);
            // Backwards, so the objects placed last come first. With A, B, B, C in a column and B
            // as fromObject, C and both B are listed, and A ends the column.
            for (auto index = indices.rbegin(); index != indices.rend(); ++index) {
                const dtpPlaceData::LastPlacedPosition& position = placeData.getLastPlacedPositionDataIndexVal(*index);
                // A restart point is taken only in the column and on the page where the balancing
                // starts. An empty fromObject accepts every object there.
                if (findRestart && column == fColumnToBalanceFrom && page == fPageToBalanceFrom &&
                    (fromObject.empty() || fromObject == position.objectRef.objectID)) {
                    setRestartPoint(placeData, position, firstRestart);
                    firstRestart = false;
                    DTP_LOG_CATEGORY(dtpLog::kDebug, "columnBalancing",
                                     "Restart mount from object(%ls) section(%ls) mountSource(%ls) at %f/%f",
                                     position.objectRef.objectID.c_str(), position.sectionObjectID.c_str(),
                                     mountSource.c_str(), fRestartPoint.x, fRestartPoint.y);
                    placeData.position = fRestartPoint;
                }
                if (!fromObject.empty()) {
                    // found stays set for the columns still to come. There the walk goes on only
                    // as long as it meets more pieces of the same object.
                    if (position.objectRef.objectID == fromObject)
                        found = true;
                    else if (found)
                        break;
                }
                if (deleteList.insert({position.objectRef, mountSource}).second)
                    DTP_LOG_CATEGORY(dtpLog::kDebug, "columnBalancing",
                                     "Add object to delete list object(%ls) mountSource(%ls)",
                                     position.objectRef.objectID.c_str(), mountSource.c_str());
            }
            // The starting column is the last one to be walked, so columns before it keep their
            // items.
            if (column == fColumnToBalanceFrom && page == fPageToBalanceFrom) {
                placeData.setCurrentBalancePage(0);
                endWalk = true;
            }
        }
        if (endWalk || fPageToBalanceFrom >= page) break;
    }

    // Remove every match of a pass before the next, visiting only the pages from the one the
    // balanced block starts on.
    dtpDocumentHelper* helper = document.getDocumentHelper();
    if (helper && !deleteList.empty()) {
        // fPageToBalanceFrom counts from the block's first page: a block starting at page index 6
        // with balancing from 2 begins at 8.
        const int32_t from = std::max(0, placeData.balanceInfo.firstPage + fPageToBalanceFrom);
        bool deleted = true;
        while (deleted) {
            deleted = false;
            for (int32_t page = from; page < helper->getNumPages(); ++page) {
                for (std::unique_ptr<dtpPageItem>& item : getItemsOnPage(*helper, page)) {
                    bool match = false;
                    // A group carries its objects in its members, so it is searched inside. One
                    // listed member is enough to remove the whole group.
                    if (item->isGroupItem()) {
                        dtpPageFactory* factory = dtpPageFactory::getInstance();
                        std::unique_ptr<dtpPageItemIterator> members =
                            factory ? factory->createChildIterator(
                                          Options::with({Options::kTextFrames, Options::kGraphicFrames,
                                                         Options::kTables, Options::kDescendIntoGroups,
                                                         Options::kTableOnce}),
                                          *item)
                                    : nullptr;
                        while (!match && members && members->hasNext()) {
                            std::unique_ptr<dtpPageItem> member = members->getCurrentItem();
                            match = member && member->getPageItemHelper() &&
                                    listed(deleteList, member->getPageItemHelper()->getPlaceDataHolder());
                        }
                    } else if (item->getPageItemHelper()) {
                        match = listed(deleteList, item->getPageItemHelper()->getPlaceDataHolder());
                    }
                    if (!match) continue;
                    // The record is corrected while the item still exists.
                    fMountRecord.rollbackItem(item.get(), placeData.balanceInfo.active);
                    item->destroy();
                    deleted = true;
                }
            }
        }
    }

    // Positions: all of the later balance pages, then those of the balance page from the end
    // back to the first of another object.
    for (int32_t page = entryPage; page > fPageToBalanceFrom; --page) {
        placeData.setCurrentBalancePage(page);
        placeData.clearLastPlacedPositionData();
    }
    // This page is left as the current one when the method returns.
    placeData.setCurrentBalancePage(fPageToBalanceFrom);
    // Signed, so that the count can fall below 0 and end the loop. Going backwards keeps the
    // remaining indices valid after each deletion. An empty fromObject clears the page's whole
    // list.
    for (int64_t i = static_cast<int64_t>(placeData.getLastPlacedPositionDataSize()) - 1; i >= 0; --i) {
        const auto& position = placeData.getLastPlacedPositionDataIndexVal(static_cast<uint64_t>(i));
        if (!fromObject.empty() && position.objectRef.objectID != fromObject) break;
        placeData.deleteLastPlacedPositionDataIndexVal(static_cast<int32_t>(i));
    }
}
