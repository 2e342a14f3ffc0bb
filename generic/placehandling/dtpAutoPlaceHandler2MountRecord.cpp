// What automatic pagination has mounted on which page and column, and where page items stand in
// pages and columns.

#include "dtpAutoPlaceHandler2.h"

#include "dtpDocumentHelper.h"
#include "dtpLog.h"
#include "dtpPageItem.h"
#include "dtpPageItemHelper.h"
#include "dtpPageItemTextHelper.h"

#include <algorithm>

namespace {

// Gives getPageInfo something to return by reference when a page can't be read. The function-local
// static outlives each call, so the reference stays valid.
const dtpPageInfo& emptyPageInfo() {
    static const dtpPageInfo empty;
    return empty;
}

// Identity is the pair of section ID and nth; top, bottom and balancing are ignored. One section
// item can therefore have several entries, in different columns and on different pages.
bool sameItem(const dtpAutoPlaceHandler2::PageMountRecord::Entry& entry, const std::u16string& sectionID,
              int32_t nth) {
    return entry.sectionID == sectionID && entry.nth == nth;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// ItemColumnLocation

bool dtpAutoPlaceHandler2::ItemColumnLocation::cachePage(int32_t pageIndex) {
    // The cache holds one page and is keyed by index alone. Asking for another page replaces its
    // contents.
    if (pageIndex == fPageIndex) return true;
    if (!fHelper) {
        DTP_LOG(dtpLog::kError, "Doc helper is invalid");
        return false;
    }
    // Reads into a local first, so a failed lookup leaves the cached info and its index untouched
    // and still matching each other.
    dtpPageInfo info;
    if (!fHelper->getPageInfo(info, pageIndex)) return false;
    fPageInfo = std::move(info);
    fPageIndex = pageIndex;
    return true;
}

// Snaps the item's left edge to a page column, so items in one column get exactly the same left
// and can share a map key in fPages. The column chosen is the first whose right edge lies beyond
// the item's left, which relies on columns running left to right. With columns 50-280 and 300-530,
// an item at 60 gets 50, one at 290 gets 300, and one at 540 falls back to the last column, 300.
bool dtpAutoPlaceHandler2::ItemColumnLocation::calcColumnLocation(dtpPageItem* item, Location& out) {
    if (!item || !item->getPageItemHelper()) {
        DTP_LOG(dtpLog::kError, "Invalid page item in call to ItemColumnLocation::calcColumnLocation");
        return false;
    }
    const int32_t pageIndex = item->getPageItemHelper()->getPageIndex();
    const dtpRect bounds = item->getItemBounds();
    if (!cachePage(pageIndex)) {
        // cachePage has already logged the missing helper, so the second message is kept for pages
        // that could not be read.
        if (!fHelper) return false;
        DTP_LOG(dtpLog::kError, "Problem with getting location of mount page index %d from %s, %f, %f, %f, %f",
                pageIndex, item->getTypeName(), bounds.left, bounds.top, bounds.right, bounds.bottom);
        if (dtpLog::getInstance().isEnabled(dtpLog::kDebug, "dtpAutopage") && item->getTextHelper())
            DTP_LOG_CATEGORY(dtpLog::kDebug, "dtpAutopage", "Content: %ls",
                             item->getTextHelper()->getText(0, -1, false).c_str());
        return false;
    }
    out.pageIndex = pageIndex;
    out.top = bounds.top;
    out.bottom = bounds.bottom;
    // Stands as the result when the page has no columns at all.
    out.left = bounds.left;
    const std::vector<dtpRect>& columns = fPageInfo.columns;
    const auto column = std::find_if(columns.begin(), columns.end(),
                                     [&](const dtpRect& c) { return c.right > bounds.left; });
    if (column != columns.end())
        out.left = column->left;
    else if (!columns.empty())
        out.left = columns.back().left;
    return true;
}

// The reference points into the one-page cache, so a later call for another page, including one
// made through calcColumnLocation, overwrites what it refers to. Copy the info if it must survive
// that. On failure the caller gets the shared empty info.
const dtpPageInfo& dtpAutoPlaceHandler2::ItemColumnLocation::getPageInfo(int32_t pageIndex) {
    if (cachePage(pageIndex)) return fPageInfo;
    if (fHelper) DTP_LOG(dtpLog::kError, "Problem with getting columns for page index %d", pageIndex);
    return emptyPageInfo();
}

// Keeps the earliest position over a series of calls, ordered by page, then column left, then top.
// The caller passes the same found, page and point each time; found being false makes the next
// located item the starting value. An item that can't be located leaves all three unchanged.
void dtpAutoPlaceHandler2::ItemColumnLocation::trackUnmountStart(dtpPageItem* item, bool& found, int32_t& page,
                                                                 Point& point) {
    Location at;
    if (!calcColumnLocation(item, at)) return;
    if (!fSectionID.empty()) {
        const dtpVORNPlaceDataHolder place = item->getPageItemHelper()->getPlaceDataHolder();
        const bool matches = place.sectionObjectID == fSectionID && place.sectionNth == fNth;
        // Until the first match, items of other sections still count, so they provide a position
        // if no match ever comes. Once fFlag is set they are ignored.
        if (!matches && fFlag) return;
        if (matches && !fFlag) {
            // The first item of the asked section item starts the tracking afresh.
            fFlag = true;
            found = false;
        }
    }
    // Column order beats height: with page 3 at (50, 400) stored, an item on page 3 at (300, 100)
    // changes nothing, while one at (50, 200) moves y up to 200.
    if (!found || at.pageIndex < page) {
        page = at.pageIndex;
        point = {at.left, at.top};
        found = true;
    } else if (at.pageIndex == page) {
        if (at.left < point.x)
            point = {at.left, at.top};
        else if (at.left == point.x && at.top < point.y)
            point.y = at.top;
    }
}

// Counterpart of trackUnmountStart that keeps the furthest end: the highest page, then the
// rightmost column, then the lowest bottom. It stores the item's bottom instead of its top and
// applies no section filter.
void dtpAutoPlaceHandler2::ItemColumnLocation::trackKeptItemEnd(dtpPageItem* item, bool& found, int32_t& page,
                                                                Point& point) {
    Location at;
    if (!calcColumnLocation(item, at)) return;
    const bool later = at.pageIndex == page && (at.left > point.x || (at.left == point.x && at.bottom > point.y));
    if (!found || at.pageIndex > page || later) {
        page = at.pageIndex;
        point = {at.left, at.bottom};
        found = true;
    }
}

// ---------------------------------------------------------------------------------------------
// PageMountRecord

void dtpAutoPlaceHandler2::PageMountRecord::addEntry(int32_t page, double left, const Entry& entry) {
    // Creates the page and column on first use. fIndex counts the entries of each section item per
    // page, so both containers must change together; code that alters fPages in another way has to
    // call forgetEntry or rebuildIndex.
    fPages[page][left].push_back(entry);
    ++fIndex[{entry.sectionID, entry.nth}][page];
}

// Updates the index alone; the caller removes the entry from its column. Counts that reach zero
// are erased, because recordItem takes the first key of the inner map as the first page still
// holding a part of the section item.
void dtpAutoPlaceHandler2::PageMountRecord::forgetEntry(int32_t page, const Entry& entry) {
    const auto item = fIndex.find({entry.sectionID, entry.nth});
    if (item == fIndex.end()) return;
    const auto onPage = item->second.find(page);
    if (onPage != item->second.end() && --onPage->second == 0) item->second.erase(onPage);
    if (item->second.empty()) fIndex.erase(item);
}

// Recounts everything from fPages. Needed when page numbers change, since the index stores them as
// keys.
void dtpAutoPlaceHandler2::PageMountRecord::rebuildIndex() {
    fIndex.clear();
    for (const auto& [page, columns] : fPages)
        for (const auto& [left, entries] : columns)
            for (const Entry& entry : entries) ++fIndex[{entry.sectionID, entry.nth}][page];
}

// Takes the place data from the item itself; the overload below lets the caller supply it.
bool dtpAutoPlaceHandler2::PageMountRecord::recordItem(dtpPageItem* item, bool balancing, int32_t pageCount) {
    if (!item || !item->getPageItemHelper()) {
        DTP_LOG(dtpLog::kError, "Invalid page item in PageMountRecord::recordItem");
        return false;
    }
    return recordItem(item, item->getPageItemHelper()->getPlaceDataHolder(), balancing, pageCount);
}

// The result does not tell whether an entry was added. True means that, walking pages, columns and
// tops in order, an earlier part of this section item is followed by a non-balancing entry of
// another one whose bottom lies below the new item's top. Example in one column: A at 100-200, B
// at 200-400, then A again at top 300 gives true, as 300 < 400. Invalid items, or ones without a
// section ID, give false and are not recorded.
bool dtpAutoPlaceHandler2::PageMountRecord::recordItem(dtpPageItem* item, const dtpVORNPlaceDataHolder& place,
                                                       bool balancing, int32_t pageCount) {
    if (!item) {
        DTP_LOG(dtpLog::kError, "Invalid page item in PageMountRecord::recordItem");
        return false;
    }
    if (place.sectionObjectID.empty()) return false;
    ItemColumnLocation::Location at;
    if (!fLocation.calcColumnLocation(item, at)) return false;
    const std::u16string& sectionID = place.sectionObjectID;
    const int32_t nth = place.sectionNth;
    DTP_LOG_CATEGORY(dtpLog::kDebug, "dtpAutopage", "page item is on pageID %d left %f (%ls/%d) top(%f) bottom(%f)",
                     at.pageIndex, at.left, sectionID.c_str(), nth, at.top, at.bottom);

    // Nothing before the first page holding a part of this section item can change the answer,
    // so the walk starts there (found through the index) instead of at the first page.
    bool found = false, alreadyHere = false, result = false;
    // Without an earlier part the walk is skipped: the result stays false and the item is
    // recorded.
    const auto parts = fIndex.find({sectionID, nth});
    if (parts != fIndex.end() && !parts->second.empty()) {
        bool stop = false;
        for (auto page = fPages.lower_bound(parts->second.begin()->first);
             !stop && page != fPages.end() && page->first <= at.pageIndex; ++page) {
            DTP_LOG_CATEGORY(dtpLog::kDebug, "dtpAutopage", "pageID %d", page->first);
            const bool itemPage = page->first == at.pageIndex;
            for (auto column = page->second.begin(); !stop && column != page->second.end(); ++column) {
                // Entries are stored in the order they were recorded, so a sorted copy is walked
                // and the record keeps its order.
                Column byTop = column->second;
                std::stable_sort(byTop.begin(), byTop.end(),
                                 [](const Entry& a, const Entry& b) { return a.top < b.top; });
                for (const Entry& entry : byTop) {
                    DTP_LOG_CATEGORY(dtpLog::kDebug, "dtpAutopage", "column left %f has item %ls/%d at top %f",
                                     column->first, entry.sectionID.c_str(), entry.nth, entry.top);
                    // On the item's own page, entries that start lower in its column or in a
                    // column further right come after it, so the walk ends. The comparison is
                    // strict, which lets an entry with an equal top still be recognised as the
                    // same item.
                    if (itemPage && column->first >= at.left && at.top < entry.top) {
                        stop = true;
                        break;
                    }
                    if (sameItem(entry, sectionID, nth)) {
                        found = true;
                        // A part that starts at or above the new item in the same column already
                        // stands for it. With an entry at top 300, an item at 500 adds nothing,
                        // but one at 100 ends the walk before this point and gets its own entry.
                        if (itemPage && column->first == at.left) alreadyHere = true;
                    } else if (found && at.top < entry.bottom && !entry.balancing) {
                        result = true;
                        stop = true;
                        break;
                    }
                }
            }
        }
    }
    if (alreadyHere) return result;

    DTP_LOG_CATEGORY(dtpLog::kDebug, "dtpAutopage", "Recording item on page %d/%6.2f section info %ls, %d\n",
                     at.pageIndex, at.left, sectionID.c_str(), nth);
    const Entry entry{sectionID, nth, at.top, at.bottom, balancing};
    addEntry(at.pageIndex, at.left, entry);

    // A wide item is recorded in every further column it covers, also on the facing page.
    const dtpRect bounds = item->getItemBounds();
    // Looks at one further page at most and stays inside the document: on page 4 of 5 pages the
    // limit is min(5, 4) = 4.
    const int32_t lastPage = std::min(at.pageIndex + 1, pageCount - 1);
    for (int32_t page = at.pageIndex; page <= lastPage; ++page) {
        const dtpPageInfo& info = fLocation.getPageInfo(page);
        // The starting column was recorded above, hence the strict lower bound. For an item
        // spanning 50-530 and columns at 50 and 300, one more entry goes to 300, with the same top
        // and bottom.
        for (const dtpRect& column : info.columns)
            if (column.left > at.left && column.left < bounds.right) addEntry(page, column.left, entry);
        // The item ends within this page, so the facing page need not be examined.
        if (info.bounds.right > bounds.right) break;
    }
    return result;
}

// Undoes a recording by exact lookup: same page, same column left, same section item and same top.
// An item that has moved since it was recorded is not found, and the record stays as it is.
void dtpAutoPlaceHandler2::PageMountRecord::rollbackItem(dtpPageItem* item, bool flag) {
    if (!item || !item->getPageItemHelper()) {
        DTP_LOG(dtpLog::kError, "Invalid page item in PageMountRecord::rollbackItem");
        return;
    }
    const dtpVORNPlaceDataHolder place = item->getPageItemHelper()->getPlaceDataHolder();
    if (place.sectionObjectID.empty()) return;
    ItemColumnLocation::Location at;
    if (!fLocation.calcColumnLocation(item, at)) return;
    const auto page = fPages.find(at.pageIndex);
    if (page == fPages.end()) return;
    const auto column = page->second.find(at.left);
    if (column == page->second.end()) return;
    // The flag travels with the search entry but is not compared.
    const Entry wanted{place.sectionObjectID, place.sectionNth, at.top, at.bottom, flag};
    const auto entry = std::find_if(column->second.begin(), column->second.end(), [&](const Entry& e) {
        return sameItem(e, wanted.sectionID, wanted.nth) && e.top == wanted.top;
    });
    if (entry == column->second.end()) return;
    // Must come before the erase, which would invalidate the entry being passed.
    forgetEntry(at.pageIndex, *entry);
    column->second.erase(entry);
    // A column left without items no longer counts as holding any (hasItemsAfter).
    if (column->second.empty()) page->second.erase(column);
}

// Starts strictly after pageIndex, so other items on that page itself do not count.
bool dtpAutoPlaceHandler2::PageMountRecord::isDifferentSectionNthMountedLater(int32_t pageIndex,
                                                                            const std::u16string& sectionID,
                                                                            int32_t nth) const {
    for (auto page = fPages.upper_bound(pageIndex); page != fPages.end(); ++page) {
        DTP_LOG_CATEGORY(dtpLog::kDebug, "dtpAutopage", "pageID %d looking for %ls/%d", page->first,
                         sectionID.c_str(), nth);
        for (const auto& [left, entries] : page->second)
            for (const Entry& entry : entries) {
                DTP_LOG_CATEGORY(dtpLog::kDebug, "dtpAutopage", "column left %f has item %ls/%d at top %f", left,
                                 entry.sectionID.c_str(), entry.nth, entry.top);
                if (!sameItem(entry, sectionID, nth)) return true;
            }
    }
    return false;
}

// A page may be recorded without columns, through ensurePages or after a rollback, so its presence
// in the map is not enough. Any column present does hold entries.
bool dtpAutoPlaceHandler2::PageMountRecord::hasItemsAfter(int32_t pageIndex) const {
    for (auto page = fPages.upper_bound(pageIndex); page != fPages.end(); ++page)
        if (!page->second.empty()) return true;
    return false;
}

// Compares tops in both directions; for equal tops the entry recorded first wins. Returns null for
// an empty column, otherwise a pointer into it that is good until the column changes.
const dtpAutoPlaceHandler2::PageMountRecord::Entry* dtpAutoPlaceHandler2::PageMountRecord::findExtremeItem(
    const Column& entries, bool smallest) {
    const Entry* extreme = nullptr;
    for (const Entry& entry : entries)
        if (!extreme || (smallest ? entry.top < extreme->top : entry.top > extreme->top)) extreme = &entry;
    return extreme;
}

// Follows a section item across page breaks: the chain goes on while the lowest-starting entry in
// a page's last column and the topmost in the next page's first column belong to the same section
// item. If page 2 ends and page 3 begins with A/1, but page 3 ends with B/1 and page 4 begins with
// C/1, the answer for 2 is 3. An unrecorded page is returned unchanged.
int32_t dtpAutoPlaceHandler2::PageMountRecord::lastContinuedPage(int32_t pageIndex) const {
    auto page = fPages.find(pageIndex);
    if (page == fPages.end()) return pageIndex;
    int32_t result = pageIndex;
    for (;;) {
        result = page->first;
        const auto next = std::next(page);
        // Also guards the rbegin and begin accesses below, which need at least one column on both
        // pages.
        if (next == fPages.end() || page->second.empty() || next->second.empty()) break;
        const Entry* bottom = findExtremeItem(page->second.rbegin()->second, false);
        const Entry* top = findExtremeItem(next->second.begin()->second, true);
        if (bottom && top && !sameItem(*bottom, top->sectionID, top->nth)) break;
        page = next;
    }
    return result;
}

// Counts distinct section items, not entries. The set lasts for one column, so an item present in
// two columns adds to the page count twice. With inColumn set, entries starting at or below y are
// left out and the rest raise both counters.
void dtpAutoPlaceHandler2::PageMountRecord::countItemsInColumn(const Column& column, double y, bool inColumn,
                                                               int32_t& nthOnPage, int32_t& nthInColumn) {
    std::set<ItemKey> met;
    for (const Entry& entry : column) {
        if (inColumn && !(entry.top < y)) continue;
        if (!met.insert({entry.sectionID, entry.nth}).second) continue;
        ++nthOnPage;
        if (inColumn) ++nthInColumn;
    }
}

// Returns the count on the page first, then the count in the column. With three items in column 50
// and tops 100 and 500 in column 300, asking for x 300, y 400 gives {4, 1}. An unrecorded page
// gives zeros.
std::pair<int32_t, int32_t> dtpAutoPlaceHandler2::PageMountRecord::countItemsBefore(int32_t pageIndex, double x,
                                                                                    double y) const {
    int32_t nthOnPage = 0, nthInColumn = 0;
    const auto page = fPages.find(pageIndex);
    if (page == fPages.end()) return {0, 0};
    bool passedColumnBefore = false;
    for (const auto& [left, entries] : page->second) {
        // The tolerance absorbs small differences between the caller's x and the recorded column
        // left.
        if (left < x - kSameLeftTolerance) {
            countItemsInColumn(entries, y, false, nthOnPage, nthInColumn);
            passedColumnBefore = true;
        } else if (left <= x + kSameLeftTolerance) {
            countItemsInColumn(entries, y, true, nthOnPage, nthInColumn);
        } else if (passedColumnBefore) {
            countItemsInColumn(entries, y, true, nthOnPage, nthInColumn);
            passedColumnBefore = false;
        }
    }
    return {nthOnPage, nthInColumn};
}

// Deletes empty pages from the end of both document and record, and returns the document's page
// count in every case. Pages 0-5 with items on 0-2 and minPages 2 lose 3, 4 and 5; with minPages 5
// they lose just page 5, because 4 - 0 < 5 ends the walk. minPages is measured from the first
// recorded page.
int32_t dtpAutoPlaceHandler2::PageMountRecord::deleteTrailingEmptyPages(int32_t minPages, dtpDocumentHelper& helper) {
    if (fPages.empty()) return helper.getNumPages();
    const int32_t firstRecorded = fPages.begin()->first;
    auto page = fPages.end();
    int32_t firstToDelete = -1;
    while (page != fPages.begin()) {
        const auto previous = std::prev(page);
        const bool holdsItems = std::any_of(previous->second.begin(), previous->second.end(),
                                            [](const auto& column) { return !column.second.empty(); });
        if (holdsItems || previous->first - firstRecorded < minPages) break;
        firstToDelete = previous->first;
        page = previous;
    }
    if (firstToDelete >= 0) {
        DTP_LOG_CATEGORY(dtpLog::kDebug, "dtpAutopage",
                         "delete from page index %d, fMountRecord size %d, minPages %d\n",
                         firstToDelete, static_cast<int32_t>(fPages.size()), minPages);
        helper.deletePages(firstToDelete, -1, nullptr, 0);
        // The erased pages hold no entries, so fIndex has no counts for them and needs no rebuild.
        fPages.erase(page, fPages.end());
        DTP_LOG_CATEGORY(dtpLog::kDebug, "dtpAutopage", "fMountRecord size %d, page count %d\n",
                         static_cast<int32_t>(fPages.size()), helper.getNumPages());
    }
    return helper.getNumPages();
}

// Adds pages 0 to count - 1 without columns and leaves recorded ones as they are. This makes pages
// with nothing mounted visible to deleteTrailingEmptyPages, which walks the record.
void dtpAutoPlaceHandler2::PageMountRecord::ensurePages(int32_t count) {
    for (int32_t page = 0; page < count; ++page) fPages.try_emplace(page);
}

// Renumbers the pages after pageIndex; pageIndex itself stays. Pages 0-3 with pageIndex 1 and
// count 2 become 0, 1, 4 and 5. Map keys can't be altered in place, so a new map is filled. With a
// negative count, a page moved onto a kept number replaces its columns.
void dtpAutoPlaceHandler2::PageMountRecord::shiftPages(int32_t pageIndex, int32_t count) {
    std::map<int32_t, Page> shifted;
    for (auto& [page, columns] : fPages) {
        if (page > pageIndex)
            shifted[page + count] = std::move(columns);
        else
            shifted.try_emplace(page, std::move(columns));
    }
    fPages.swap(shifted);
    rebuildIndex();
}
