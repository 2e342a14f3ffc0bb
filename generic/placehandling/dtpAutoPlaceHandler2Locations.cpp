// Where automatic pagination places next: the mount positions of rules, going to the next column
// or page, the column of a point and fixed start positions.

#include "dtpAutoPlaceHandler2.h"

#include "dtpDocumentHelper.h"
#include "dtpLog.h"
#include "dtpPageItem.h"
#include "dtpPageItemIterator.h"
#include "dtpServerCodes.h"

namespace {

bool below(double y, double top) { return dtpPageItem::coordinateGreater(y, top); }

// The position is at the top-left of the first column.
bool atColumnTopLeft(const dtpPagePlaceData::Column& column, double x, double y) {
    return !below(y, column.top) && !dtpPageItem::coordinateGreater(x, column.left);
}

void logNoMoreColumns(double x, double y) {
    DTP_LOG(dtpLog::kError, "No more column data found for location %ls",
            dtpAutoPlaceHandler2::pointToString(x, y).c_str());
}

}  // namespace

// True only for the last page of an active balancing in kBalanceColumns mode; earlier balance
// pages keep their real column bottoms. The test for empty pages comes before the comparison,
// since with no pages the last index would be -1.
bool dtpAutoPlaceHandler2::trialBottomApplies() const {
    const dtpPlaceData::BalanceInfo& balance = fPlaceData.balanceInfo;
    return balance.active && balance.mode == dtpColumnModel::kBalanceColumns && !balance.pages.empty() &&
           balance.currentPage == static_cast<int32_t>(balance.pages.size()) - 1;
}

// False means no document helper or no column data at the position. True does not promise any
// columns, so a caller has to test data.columns before it uses front().
bool dtpAutoPlaceHandler2::readColumnDataAtPlacePosition(dtpPagePlaceData& data) {
    dtpDocumentHelper* helper = fDestDoc->getDocumentHelper();
    if (!helper || !helper->getColumnData(data, fPlaceData.position.x, fPlaceData.position.y, false)) return false;
    // Only this copy of the column data gets the trial height, so whatever the caller measures
    // ends at the trial bottom.
    if (trialBottomApplies())
        for (dtpPagePlaceData::Column& column : data.columns) column.bottom = fPlaceData.balanceInfo.trialBottom;
    return true;
}

// Needs at least one column. The differences are signed, so a position above or left of the corner
// counts as page start too.
bool dtpAutoPlaceHandler2::isAtPageStart(const dtpPagePlaceData& data) const {
    const dtpPagePlaceData::Column& first = data.columns.front();
    return fPlaceData.position.y - first.top <= kPageStartTolerance &&
           fPlaceData.position.x - first.left <= kPageStartTolerance;
}

// Moves on by one balance page at most. With firstPage 3 and currentPage 1, page index 4 is the
// current balance page and changes nothing, while index 5 gives 2 and moves on. A newly created
// page moves on without that test.
void dtpAutoPlaceHandler2::advanceBalancePage(int32_t pageIndex, bool created, const char* caller) {
    dtpPlaceData::BalanceInfo& balance = fPlaceData.balanceInfo;
    // Balance pages count from the page index the balanced block starts on.
    if (!created && pageIndex - balance.firstPage <= balance.currentPage) return;
    fPlaceData.setCurrentBalancePage(balance.currentPage + 1);
    DTP_LOG_CATEGORY(dtpLog::kDebug, "columnBalancing", "%s Increment current balance page", caller);
}

// Moves the run to where the rule's mount position demands. The result says only whether the
// destination page changed: false covers a demand already met, a move within the page and a
// failure alike. setPlaceData uses true to justify the page left behind.
bool dtpAutoPlaceHandler2::ensurePlaceLocation(int32_t position) {
    const int32_t pageBefore = fDestPageIndex;
    dtpPagePlaceData data;
    dtpPlaceData::Position& point = fPlaceData.position;
    if (!readColumnDataAtPlacePosition(data) || data.columns.empty()) {
        DTP_LOG(dtpLog::kError, "No column data found for location %ls", pointToString(point.x, point.y).c_str());
        return false;
    }
    // The helper can be dereferenced here, as readColumnDataAtPlacePosition fails without one.
    dtpDocumentHelper& helper = *fDestDoc->getDocumentHelper();
    switch (position) {
        case kNewColumn: {
            // A position still at the column top meets the demand already; moving on would leave
            // an empty column.
            if (!below(point.y, data.columns.front().top)) break;
            // fColumn counts from 0. With two columns, 0 becomes 1 and stays on the page, while 1
            // becomes 2 and needs the next column data.
            if (++fColumn >= static_cast<int32_t>(data.columns.size())) {
                bool created = false;
                const bool moved = helper.getNextColumnData(data, false, {}, created);
                if (moved) advanceBalancePage(data.pageIndex, created, "ensurePlaceLocation");
                if (!moved || data.columns.empty()) {
                    logNoMoreColumns(point.x, point.y);
                    return false;
                }
                fNthInColumn = 0;
                fColumn = 0;
                // The next column data can belong to the same page; the count of items on the page
                // starts again only when the index differs.
                if (data.pageIndex != pageBefore) {
                    setDestDocPageID(data.pageIndex);
                    fNthOnPage = 0;
                }
                // getItemsInColumn matches the recorded positions by their x alone, so entries
                // from the columns left behind would be counted in the new ones.
                if (fPlaceData.balanceInfo.mode == dtpColumnModel::kBalanceColumns) fPlaceData.clearLastPlacedPositionData();
            }
            const dtpPagePlaceData::Column& column = data.columns[static_cast<size_t>(fColumn)];
            // point refers to fPlaceData.position, so this moves the run itself.
            point = {column.left, column.top};
            break;
        }
        case kNewPage:
            if (!isAtPageStart(data)) createPageAndEnsurePlaceLocation(data, point);
            break;
        case kLeftPage:
        case kRightPage: {
            // Even page numbers are left pages and odd ones right pages. The number counts here,
            // not the index.
            const int32_t parity = position == kLeftPage ? 0 : 1;
            // Goes on page by page until side and top-left corner both fit. A right page asked for
            // in the middle of page 5 passes page 6, which has the wrong parity, and stops at 7.
            // Each new page also refreshes data, so the test sees its columns.
            for (;;) {
                if (helper.getPageNumber(fDestPageIndex) % 2 == parity &&
                    atColumnTopLeft(data.columns.front(), point.x, point.y))
                    break;
                if (!createPageAndEnsurePlaceLocation(data, point) || mountEnded()) break;
            }
            break;
        }
        case kFirstPage:
        case kFirstPageLeft:
        case kFirstPageRight: {
            // The first page cannot be reached by moving forward, so anywhere else the demand ends
            // the mount.
            if (data.pageIndex != 0 || !isAtPageStart(data)) {
                fMountEnded = true;
                break;
            }
            // The page stays and its number changes: kFirstPageLeft with a start number of 1 makes
            // the section start at 2. kFirstPage accepts either side.
            const bool odd = fCurrentSectionData.startPageNumber % 2 != 0;
            if ((position == kFirstPageLeft && odd) || (position == kFirstPageRight && !odd))
                renumberSectionStart(data);
            break;
        }
        default:
            break;
    }
    return fDestPageIndex != pageBefore;
}

// The order matters: the raised number is stored and set in the document first, because
// getPageOffset is asked for that new number. The position is read last, from the page as the
// template has left it.
void dtpAutoPlaceHandler2::renumberSectionStart(const dtpPagePlaceData& data) {
    dtpDocumentHelper& helper = *fDestDoc->getDocumentHelper();
    const int32_t start = ++fCurrentSectionData.startPageNumber;
    helper.setSectionStart(start);
    applyPubTemplateToPage(helper.getPageOffset(start));
    adjustPlaceLocationForNewPage(data.pageIndex);
}

// Goes to the next column data and puts the run at the top of its first column with all counters
// at 0. On false the run's page, counters and position are unchanged.
bool dtpAutoPlaceHandler2::createPageAndEnsurePlaceLocation(dtpPagePlaceData& data, dtpPlaceData::Position& point) {
    dtpDocumentHelper* helper = fDestDoc->getDocumentHelper();
    bool created = false;
    if (!helper || !helper->getNextColumnData(data, false, {}, created)) {
        DTP_LOG(dtpLog::kError, "Problem with createPage for page location");
        return false;
    }
    if (data.columns.empty()) {
        logNoMoreColumns(point.x, point.y);
        return false;
    }
    advanceBalancePage(data.pageIndex, created, "createPageAndEnsurePlaceLocation");
    setDestDocPageID(data.pageIndex);
    fNthOnPage = fNthInColumn = fColumn = 0;
    point = {data.columns.front().left, data.columns.front().top};
    helper->getColumnData(data, point.x, point.y, false);
    // Asked only after advanceBalancePage, because the current balance page decides whether the
    // trial bottom holds here.
    if (trialBottomApplies()) {
        for (dtpPagePlaceData::Column& column : data.columns) column.bottom = fPlaceData.balanceInfo.trialBottom;
        fPlaceData.clearLastPlacedPositionData();
    }
    return true;
}

// When the page has no columns this only logs, and the old position stays.
void dtpAutoPlaceHandler2::adjustPlaceLocationForNewPage(int32_t pageIndex) {
    dtpDocumentHelper* helper = fDestDoc->getDocumentHelper();
    dtpPagePlaceData data;
    const std::vector<dtpPageItem*> none;
    if (!helper || !helper->getColumnData(data, pageIndex, false, none) || data.columns.empty()) {
        DTP_LOG(dtpLog::kError, "No columns on page index %d", pageIndex);
        return;
    }
    fPlaceData.setPosition(data.columns.front().left, data.columns.front().top);
    DTP_LOG_CATEGORY(dtpLog::kDebug, "dtpAutopage", "setSectionStart(%d) and initial place to point(%lf,%lf)",
                     fCurrentSectionData.startPageNumber, fPlaceData.position.x, fPlaceData.position.y);
}

// Returns the column counted from 1, unlike fColumn. The tolerance widens the left edge only, the
// first match wins, and a point outside all columns is logged and taken as column 1.
int32_t dtpAutoPlaceHandler2::getColumnAtPoint(const dtpPagePlaceData& data, double x) {
    for (size_t i = 0; i < data.columns.size(); ++i)
        if (x + kColumnTolerance >= data.columns[i].left && x < data.columns[i].right)
            return static_cast<int32_t>(i) + 1;
    DTP_LOG_CATEGORY(dtpLog::kDebug, "columnBalancing", "CAN'T CALCULATE COLUMN OF POINT ON PAGE!!!!");
    return 1;
}

// Takes the column counted from 1, as getColumnAtPoint returns it, and gives indices into the last
// placed positions, not items. An item belongs where its left edge falls, however wide it is. An
// illegal column gives an empty list.
std::vector<uint64_t> getItemsInColumn(int32_t column, const dtpPlaceData& placeData, const dtpPagePlaceData& data) {
    const int32_t count = static_cast<int32_t>(data.columns.size());
    if (column < 1 || column > count) {
        DTP_LOG(dtpLog::kError,
                "getItemsInColumn WARNING Illegal columnNumber has been supplied column(%d) columns on page(%d)",
                column - 1, count);
        return {};
    }
    const dtpPagePlaceData::Column& bounds = data.columns[static_cast<size_t>(column - 1)];
    std::vector<uint64_t> indices;
    for (uint64_t i = 0; i < placeData.getLastPlacedPositionDataSize(); ++i) {
        const double x = placeData.getLastPlacedPositionDataIndexVal(i).left;
        if (bounds.left <= x + dtpAutoPlaceHandler2::kColumnTolerance && bounds.right > x) indices.push_back(i);
    }
    return indices;
}

std::vector<std::unique_ptr<dtpPageItem>> dtpAutoPlaceHandler2::getItemsOnPage(dtpDocumentHelper& helper,
                                                                              int32_t pageIndex) {
    using Options = dtpPageItemIteratorOptions;
    return takeAllItems(helper.createPageItemIteratorForNthPage(
        Options::with({Options::kTextFrames, Options::kGraphicFrames, Options::kGroups, Options::kTableOnce}),
        pageIndex));
}

// Tells whether a point already meets a mount position, without moving anything. handleItemMount
// asks it about the position the mount started from.
bool fixedPositionMatch(double x, double y, int32_t position, dtpDocumentHelper& helper) {
    if (position == dtpAutoPlaceHandler2::kNoDemand) return false;
    if (position < dtpAutoPlaceHandler2::kNewColumn || position > dtpAutoPlaceHandler2::kFirstPageRight) {
        DTP_LOG_CATEGORY(dtpLog::kDebug, "dtpAutopage", "Unknown position %d", position);
        return false;
    }
    dtpPagePlaceData data;
    if (!helper.getColumnData(data, x, y, false)) {
        DTP_LOG(dtpLog::kError, "No page data found for location %f/%f\n", x, y);
        return false;
    }
    if (data.columns.empty()) return false;
    // The side comes from the page data here, whereas ensurePlaceLocation goes by the parity of
    // the page number.
    const bool right = !data.leftPage;
    const bool first = data.pageIndex == 0;
    switch (position) {
        case dtpAutoPlaceHandler2::kLeftPage:
            if (right) return false;
            break;
        case dtpAutoPlaceHandler2::kRightPage:
            if (!right) return false;
            break;
        case dtpAutoPlaceHandler2::kFirstPage:
            if (!first) return false;
            break;
        case dtpAutoPlaceHandler2::kFirstPageLeft:
            if (!first || right) return false;
            break;
        case dtpAutoPlaceHandler2::kFirstPageRight:
            if (!first || !right) return false;
            break;
        // kNewColumn and kNewPage have no demand on the page itself; the test below decides alone.
        default:
            break;
    }
    // The top of any column will do, not just the first: y must not be below the first column's
    // top, and x may lie anywhere from the first left edge to the last right edge.
    return !below(y, data.columns.front().top) && x >= data.columns.front().left && x < data.columns.back().right;
}
