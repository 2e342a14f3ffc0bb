// Column balancing in automatic pagination: a block of items mounted with the balancing model is
// laid again with its columns clipped at a trial bottom, searching by halving for the shortest
// columns that still hold it.

#include "dtpAutoPlaceHandler2.h"

#include "dtpCachedDoc.h"
#include "dtpDocumentHelper.h"
#include "dtpLog.h"
#include "dtpPageFactory.h"
#include "dtpPageItem.h"
#include "dtpServerCodes.h"

#include <algorithm>
#include <cmath>

namespace {

// Tolerance for comparing coordinates on the page. A remaining height or a difference between two
// tops of no more than this counts as zero, so rounding in stored coordinates does not decide a
// branch.
constexpr double kNear = 0.001;

// The index counts from zero, while fColumnToBalanceFrom and the other column numbers in the
// balancing code count from one. An index past the last column changes nothing.
void setBottoms(dtpPagePlaceData& data, size_t from, double bottom) {
    for (size_t c = from; c < data.columns.size(); ++c) data.columns[c].bottom = bottom;
}

// Moves the place position by the adjustment, within the page.
void moveWithin(dtpPlaceData& placeData, const dtpPagePlaceData& page, double amount) {
    // moveUpWithin takes a distance, so a negative amount is turned positive first. An amount of
    // zero leaves the position untouched.
    if (amount < 0)
        placeData.moveUpWithin(page, -amount);
    else if (amount > 0)
        placeData.moveDownWithin(page, amount);
}

}  // namespace

// Finds the lowest range end that still lies above the column bottom. Ranges reaching the bottom
// are skipped, and if none is left the column bottom itself is returned. With a bottom of 700,
// ranges ending at 300, 450 and 700 give 450, while a single range ending at 700 gives 700.
double dtpAutoPlaceHandler2::usedBottom(const dtpPagePlaceData::Column& column) {
    double bottom = -1.0;
    for (const dtpPagePlaceData::Range& range : column.ranges)
        if (range.second < column.bottom) bottom = std::max(bottom, range.second);
    return bottom < 0 ? column.bottom : bottom;
}

// Measures from the highest top to the lowest bottom of all page items behind the given records,
// so gaps between items count too. Items at 100 to 180 and 200 to 260 give 160, not 140. The
// indexes refer to the balance page that is current in fPlaceData. No measurable item gives 0.
double dtpAutoPlaceHandler2::columnHeight(const std::vector<uint64_t>& positions) const {
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    bool found = false;
    double top = 0.0, bottom = 0.0;
    for (uint64_t index : positions) {
        for (const dtpPageItemIDData& id : fPlaceData.getLastPlacedPositionDataIndexVal(index).pageItems) {
            std::unique_ptr<dtpPageItem> item = factory ? factory->getPageItem(id, 0) : nullptr;
            double l = 0, t = 0, r = 0, b = 0;
            // An item that cannot be fetched or located is left out of the measure; the others
            // still count.
            if (!item || !item->getLocation(l, t, r, b, false, false)) continue;
            top = found ? std::min(top, t) : t;
            bottom = found ? std::max(bottom, b) : b;
            found = true;
        }
    }
    return found ? bottom - top : 0.0;
}

// Runs ahead of a mount: it closes a balanced block that ends here, puts the template's columns on
// the page if they differ, and notes where a new balanced block starts. It returns false only when
// preMountBalance does, and then the new columns have not been set yet.
bool dtpAutoPlaceHandler2::checkForColumnBalancing() {
    std::unique_ptr<dtpCachedDoc> templateDoc = dtpCachedDoc::Factory::openTemplateForPlaceData(fPlaceData, fDestDoc);
    dtpDocumentHelper* helper = fDestDoc->getDocumentHelper();
    if (!templateDoc || !templateDoc->getDocumentHelper() || !helper) return true;
    dtpPlaceData::BalanceInfo& balance = fPlaceData.balanceInfo;
    dtpPagePlaceData s;
    // The gap is applied before the layouts are compared, because both column lookups go by the
    // place position.
    if (fPlaceData.preMountGapAdjust != 0.0 && readColumnDataAtPlacePosition(s))
        moveWithin(fPlaceData, s, fPlaceData.preMountGapAdjust);
    // Emptied so that the code below reads the columns again at the moved position instead of
    // using those found before the move.
    s = dtpPagePlaceData();
    // Besides answering, this call stores the template layout in fPlaceData.columnModel and may
    // move on to a new page, so it has to precede every later use of the place position.
    const bool changed = checkColumnModelChange(*fDestDoc, fPlaceData, *templateDoc);
    DTP_LOG_CATEGORY(dtpLog::kDebug, "columnBalancing",
                     "checkForColumnBalancing() columnModelChanged(%d) previousColumnModel(%d) currentColumnModel(%d) "
                     "currentPageColumnCount(%d)",
                     changed ? 1 : 0, balance.appliedMode, balance.mode,
                     static_cast<int32_t>(fPagePlaceData.columns.size()));

    // A balanced block ends when the mode changes or when the layout does. Successive items with
    // balancing on and the same columns stay in one block and are balanced together.
    if (balance.appliedMode == dtpColumnModel::kBalanceColumns &&
        (balance.mode != dtpColumnModel::kBalanceColumns || changed)) {
        // The previous block is finished first.
        if (s.columns.empty()) readColumnDataAtPlacePosition(s);
        fBalancingOn = true;
        // Leaving here keeps the old columns on the page while the old block is laid again.
        // Setting the new layout first would balance that block in the wrong columns.
        if (!preMountBalance()) return false;
        // Finishing the block has moved the place position below it, so the columns are looked up
        // afresh before the gap is added.
        s = dtpPagePlaceData();
        if (helper->getColumnData(s, fPlaceData.position.x, fPlaceData.position.y, true))
            moveWithin(fPlaceData, s, balance.gapConverted);
    }
    // The page takes over the template's columns found at the same place position. This comes
    // after the old block is finished and before the start of a new one is recorded, since that
    // start uses the left edge of the new first column.
    if (changed) {
        readColumnDataAtPlacePosition(s);
        dtpPagePlaceData t;
        templateDoc->getDocumentHelper()->getColumnData(t, fPlaceData.position.x, fPlaceData.position.y, false);
        helper->setColumns(s.pageIndex, t);
        DTP_LOG_CATEGORY(dtpLog::kDebug, "columnBalancing", "CHANGE PAGE COLUMN MODEL!!!! -> (%d) columns",
                         static_cast<int32_t>(t.columns.size()));
    }
    if (balance.mode != dtpColumnModel::kNewPageOnLayoutChange && balance.mode != dtpColumnModel::kBalanceColumns)
        return true;
    readColumnDataAtPlacePosition(s);
    if (balance.mode != dtpColumnModel::kBalanceColumns || s.columns.empty()) return true;
    const bool placed = !helper->getPlacedItems(helper->getPageNumber(s.pageIndex)).empty();
    // The block start is recorded once, for its first item. finishBalance and
    // preMountBalanceFailed send the place position back to itemLeft and itemTop for each new
    // trial, so changing them during a block moves the whole block.
    if (balance.appliedMode != dtpColumnModel::kBalanceColumns || changed) {
        // A new balanced block starts here.
        balance.itemLeft = s.columns.front().left;
        balance.itemTop = fPlaceData.position.y;
        balance.itemRef = fPlaceData.autopageMountObject;
        balance.itemText = fPlaceData.mountSource;
        balance.itemSection = fPlaceData.sectionObjectID;
        DTP_LOG_CATEGORY(dtpLog::kDebug, "columnBalancing", "COLUMN BALANCE FROM HERE YSTART(%f) object(%ls) mountSource(%ls)",
                         balance.itemTop, balance.itemRef.objectID.c_str(), balance.itemText.c_str());
        // When balancing was already on, the block starts at the start node, whose coordinates are
        // relative to the page, rather than at the place position. The reflow flag later makes
        // columnBalancingStart derive the first column from itemLeft.
        if (fBalancingAlreadyOn) {
            balance.itemLeft = s.left + fStartNode.x;
            balance.itemTop = s.top + fStartNode.y;
            fReflowBalance = true;
        }
        fBalancePageIndex = s.pageIndex;
        DTP_LOG_CATEGORY(dtpLog::kDebug, "columnBalancing",
                         "Balance change fPageNumber(%d) fNthOnPage(%d) fNthInColumn(%d) fColumn(%d)", fPageNumber,
                         fNthOnPage, fNthInColumn, fColumn);
        fPlaceData.resetBalancePages(s.pageIndex);
        // With new columns set below existing items, the old x belongs to the previous layout, so
        // placing goes on in the first new column. On an empty page, or with no height left, x
        // stays as it is.
        if (changed && !fBalancingAlreadyOn && placed && s.bottom - fPlaceData.position.y > kNear)
            fPlaceData.position.x = s.columns.front().left;
        return true;
    }
    // On the block's first page no item of the block may be placed above the block's top, where
    // earlier content can stand. With itemTop at 300 and a position at 50, the position becomes
    // 300. Later pages keep their own column tops.
    if (placed && balance.itemTop > fPlaceData.position.y && balance.currentPage == 0)
        fPlaceData.position.y = balance.itemTop;
    return true;
}

// Tells the caller whether to put the template's columns on the current page. In the mode that
// wants a new page on a layout change, it makes that page itself and still returns false, so the
// caller sets nothing.
bool dtpAutoPlaceHandler2::checkColumnModelChange(dtpDocument& dest, dtpPlaceData& placeData, dtpDocument& templateDoc) {
    dtpDocumentHelper* helper = dest.getDocumentHelper();
    dtpDocumentHelper* templateHelper = templateDoc.getDocumentHelper();
    dtpPlaceData::BalanceInfo& balance = placeData.balanceInfo;
    if (!helper || !templateHelper) return false;
    // As long as appliedMode is 0, the columns at the place position are kept as the current page
    // data. This happens before the mode test, so it also applies to modes that do no comparison.
    if (balance.appliedMode == 0) {
        dtpPagePlaceData previous;
        helper->getColumnData(previous, placeData.position.x, placeData.position.y, false);
        placeData.currentPageData = previous;
    }
    // Mode 1 normally skips the comparison. Directly after a balanced block it takes part, because
    // the page may still carry the columns of that block.
    const bool afterBalancing = balance.mode == 1 && balance.appliedMode == dtpColumnModel::kBalanceColumns;
    if (balance.mode != dtpColumnModel::kNewPageOnLayoutChange && balance.mode != dtpColumnModel::kBalanceColumns &&
        !afterBalancing)
        return false;
    dtpPagePlaceData s, t;
    readColumnDataAtPlacePosition(s);
    templateHelper->getColumnData(t, placeData.position.x, placeData.position.y, false);
    // On the page under trial the template columns are clipped like those of the page. The stored
    // model thereby carries the trial bottom as well, which matters because handleAfterMountEvent
    // writes that model to pages.
    if (balance.active && balance.mode == dtpColumnModel::kBalanceColumns && balance.currentPage == balance.trialPage)
        setBottoms(t, 0, balance.trialBottom);
    placeData.columnModel = t;
    DTP_LOG_CATEGORY(dtpLog::kDebug, "columnBalancing", "template doc(%ls) column count(%d) page column count(%d)",
                     templateHelper->getDocumentName().c_str(), static_cast<int32_t>(t.columns.size()),
                     static_cast<int32_t>(s.columns.size()));
    if (t.sameColumnLayout(s)) return false;
    // A page without placed items can take the new columns as it stands, whatever the place
    // position is.
    if (helper->getPlacedItems(helper->getPageNumber(s.pageIndex)).empty()) {
        DTP_LOG_CATEGORY(dtpLog::kDebug, "columnBalancing", "page empty columnModelChanged = TRUE");
        return true;
    }
    DTP_LOG_CATEGORY(dtpLog::kDebug, "columnBalancing", "page not empty");
    if (balance.mode == dtpColumnModel::kBalanceColumns || afterBalancing) {
        // On a page with items the change is only worthwhile if height is left below the place
        // position. With a bottom of 700, a position of 650 changes the columns, while 699.9995 is
        // within the tolerance and does not.
        if (s.bottom - placeData.position.y > kNear) {
            DTP_LOG_CATEGORY(dtpLog::kDebug, "columnBalancing", "Balancing turned off or balancing columnModelChange = TRUE");
            return true;
        }
        return false;
    }
    // Only the new page mode gets this far. The page already holds items in another layout, so
    // placing continues on a page created here.
    createPageAndEnsurePlaceLocation(s, placeData.position);
    return false;
}

// Closes a balanced block before the next item is mounted, driven by fBalancingOn.
// postMountBalance does the same after placing, driven by fBalanceAfterPlace.
bool dtpAutoPlaceHandler2::preMountBalance() { return finishBalance(false); }

bool dtpAutoPlaceHandler2::postMountBalance() { return finishBalance(true); }

// Common end of a block for both callers. False means that the block has to be laid again from its
// start, or that the page data could not be read. True means that nothing is pending or that
// balancing is over.
bool dtpAutoPlaceHandler2::finishBalance(bool afterPlace) {
    DTP_LOG_CATEGORY(dtpLog::kDebug, "columnBalancing", afterPlace ? "do postMountBalance" : "do preMountBalance");
    if (!refreshPagePlaceData()) return false;
    // A reference, so that clearing it further down resets the member belonging to this caller and
    // leaves the other one alone.
    bool& pending = afterPlace ? fBalanceAfterPlace : fBalancingOn;
    if (!pending) return true;
    const bool oneColumn = fPagePlaceData.columns.size() <= 1;
    if (oneColumn && !afterPlace)
        DTP_LOG_CATEGORY(dtpLog::kDebug, "columnBalancing",
                         "Current document column count (%d). No column balancing required.",
                         static_cast<int32_t>(fPagePlaceData.columns.size()));
    // A single column has nothing to balance, and an item wider than a column rules it out. The
    // width check is made only before the first trial; once a trial is active the records change
    // with each relaying.
    if (oneColumn || (!fPlaceData.balanceInfo.active && !checkItemsPaginatedAreBalanceable())) {
        pending = false;
        // Only the single column case before a mount goes on to the repositioning below. The
        // others leave the place position where it is.
        if (!oneColumn || afterPlace) return true;
    } else {
        if (!doColumnBalancing(*fDestDoc, fPlaceData, fPagePlaceData)) {
            // Another trial is needed, so placing resumes at the start of the block, not at the
            // point where the last trial ended.
            fPlaceData.setPosition(fPlaceData.balanceInfo.itemLeft, fPlaceData.balanceInfo.itemTop);
            return false;
        }
        DTP_LOG_CATEGORY(dtpLog::kDebug, "columnBalancing", "Finished balance current location(%lf,%lf)",
                         fPlaceData.position.x, fPlaceData.position.y);
    }
    // The next item goes below what the balanced columns hold.
    dtpDocumentHelper* helper = fDestDoc->getDocumentHelper();
    // The columns are read again since the trials have changed their bottoms and contents.
    fPagePlaceData = dtpPagePlaceData();
    double x = fPlaceData.position.x, y = fPlaceData.position.y;
    if (afterPlace) {
        dtpPagePlaceData at;
        // The first lookup finds the columns at the place position, and the second reads them
        // again from the top of the first one.
        if (helper->getColumnData(at, fPlaceData.position.x, fPlaceData.position.y, false) && !at.columns.empty())
            helper->getColumnData(fPagePlaceData, at.columns.front().left, at.columns.front().top, true);
    } else {
        helper->getColumnData(fPagePlaceData, fPlaceData.position.x, fPlaceData.position.y, true);
    }
    if (!fPagePlaceData.columns.empty()) {
        const dtpPagePlaceData::Column& first = fPagePlaceData.columns.front();
        x = first.left;
        // After placing, only the first column counts, and an empty one is used from its top.
        // Before a mount, the next item has to clear every column, so the deepest content wins:
        // columns used down to 420, 455 and 390 give 455.
        y = afterPlace && first.ranges.empty() ? first.top : usedBottom(first);
        if (!afterPlace)
            for (size_t c = 1; c < fPagePlaceData.columns.size(); ++c)
                if (!fPagePlaceData.columns[c].ranges.empty()) y = std::max(y, usedBottom(fPagePlaceData.columns[c]));
    }
    if (afterPlace)
        DTP_LOG_CATEGORY(dtpLog::kDebug, "columnBalancing", "set initial place to point(%lf,%lf)", x, y);
    else
        DTP_LOG_CATEGORY(dtpLog::kDebug, "columnBalancing",
                         "set initial place to point(%lf,%lf) spaceUsedBottom(%lf) fLowestBalanceBottom(%lf)", x, y, y,
                         fLowestBalanceBottom);
    fPlaceData.setPosition(x, y);
    // The records describe the finished block only. Left in place, they would be measured and
    // checked as part of the next one.
    fPlaceData.clearLastPlacedPositionData();
    // Lets the next completed mount take over a changed column without reporting it as caused by
    // that mount.
    fBalancingFinished = true;
    fReflowBalance = false;
    DTP_LOG_CATEGORY(dtpLog::kDebug, "columnBalancing", "Balancing has finished!!!!");
    return true;
}

// Handles a block that did not fit its trial before a mount. If the search gives up, the place
// position is left alone; otherwise it returns to the block start for a trial with a lower bottom
// edge.
void dtpAutoPlaceHandler2::preMountBalanceFailed() {
    if (!refreshPagePlaceData() || columnBalancingHasFailed(*fDestDoc, fPlaceData, fPagePlaceData)) return;
    fPlaceData.setPosition(fPlaceData.balanceInfo.itemLeft, fPlaceData.balanceInfo.itemTop);
    DTP_LOG_CATEGORY(dtpLog::kDebug, "columnBalancing", "preMountHasFailed, set place point to (%lf,%lf)",
                     fPlaceData.position.x, fPlaceData.position.y);
}

// One step of the search, entered each time the block has been laid. It starts the first trial,
// passes a failed trial to columnBalancingHasFailed, or treats the trial as fitting and tries a
// shorter one. False asks for another laying, true ends the balancing.
bool dtpAutoPlaceHandler2::doColumnBalancing(dtpDocument& document, dtpPlaceData& placeData, dtpPagePlaceData& data) {
    dtpPlaceData::BalanceInfo& balance = placeData.balanceInfo;
    DTP_LOG_CATEGORY(dtpLog::kDebug, "columnBalancing", "doColumnBalancing. Current balance page(%d)\n",
                     balance.currentPage);
    if (!balance.active) return columnBalancingStart(document, placeData, data);
    if (balance.failed) {
        DTP_LOG_CATEGORY(dtpLog::kDebug, "doColumnBalancing", "doColumnBalancing: We have run out of space.");
        return columnBalancingHasFailed(document, placeData, data);
    }
    const int32_t columns = static_cast<int32_t>(data.columns.size());
    // fTrialInProgress is set by the first failure. A first trial that fits at once is therefore
    // accepted without further halving.
    if (fTrialInProgress) {
        // The new bottom lies midway between the last one that failed and the one that has just
        // held. After a failure at 400 and a success at 475 it is 437.5. Once the step is no
        // larger than kMinBalanceMove, the bottom that held is kept.
        const double next = fPreviousBottom + (fTrialBottom - fPreviousBottom) * 0.5;
        DTP_LOG_CATEGORY(dtpLog::kDebug, "columnBalancing", "newCalculatedBottom(%f) previousBottom(%f) min_calculated_gap(%f)",
                         next, fTrialBottom, kMinBalanceMove);
        if (std::fabs(next - fTrialBottom) > kMinBalanceMove) {
            // The bottom that held becomes the upper limit, so a failure of the shorter trial
            // searches only between the two.
            fUpperBottom = fTrialBottom;
            fTrialBottom = balance.trialBottom = next;
            DTP_LOG_CATEGORY(dtpLog::kDebug, "columnBalancing", "doColumnBalancing Use a page bottom of(%f)", next);
            ++fAttempts;
            for (int32_t c = fColumnToBalanceFrom; c < columns; ++c) fPagePlaceData.cutColumnAt(balance.itemTop, c);
            removePaginatedItemsFromPage(document, placeData, data, fBalanceFromObject, false, false);
            fRestartPending = true;
            placeData.position = fRestartPoint;
            return false;
        }
    }
    // The trial fits: this column is done.
    fPageToBalanceFrom = balance.currentPage;
    // Keeps the lowest bottom over all columns balanced so far. The first one also takes the place
    // position into account, as there is no earlier value to compare with.
    fLowestBalanceBottom = fLowestBottomSet ? std::max(fLowestBalanceBottom, fTrialBottom)
                                            : std::max(fTrialBottom, placeData.position.y);
    fLowestBottomSet = true;
    ++fColumnToBalanceFrom;
    DTP_LOG_CATEGORY(dtpLog::kDebug, "columnBalancing", "Completed balancing for this column, move onto column(%d)",
                     fColumnToBalanceFrom);
    fRestartObject.clear();
    fRestartMountSource.clear();

    // A block on a single page may go on to balance its remaining columns among themselves. The
    // counter has just been raised and counts from one, so index minus one is the next column, not
    // the finished one.
    if (fColumnToBalanceFrom < columns && balance.currentPage == 0) {
        balance.itemLeft = data.columns[static_cast<size_t>(fColumnToBalanceFrom - 1)].left;
        const std::vector<uint64_t> inColumn = getItemsInColumn(fColumnToBalanceFrom, placeData, data);
        // Balancing from this column on needs at least two items in it, and its first item must
        // not continue one that was split before.
        if (inColumn.size() >= 2 && !placeData.getLastPlacedPositionDataIndexVal(inColumn.front()).afterContinued) {
            const dtpPlaceData::LastPlacedPosition& first = placeData.getLastPlacedPositionDataIndexVal(inColumn.front());
            bool splitAcross = false;
            if (!fReflowBalance) {
                const std::vector<uint64_t> previous = getItemsInColumn(fColumnToBalanceFrom - 1, placeData, data);
                if (!previous.empty()) {
                    const dtpPlaceData::LastPlacedPosition& last = placeData.getLastPlacedPositionDataIndexVal(previous.back());
                    // The same section and object on both sides of the column break means that one
                    // object runs across it, and a new start there would tear it apart. A reflow
                    // skips this test.
                    splitAcross = last.sectionObjectID == first.sectionObjectID && last.objectRef == first.objectRef;
                }
            }
            if (!splitAcross) {
                // Heights are compared as whole units with the fraction cut off, so 210.9 and
                // 210.1 count as equal. If all remaining columns match, no inner balancing is
                // done.
                const auto h = static_cast<int64_t>(columnHeight(inColumn));
                for (int32_t c = fColumnToBalanceFrom + 1; c <= columns; ++c) {
                    if (static_cast<int64_t>(columnHeight(getItemsInColumn(c, placeData, data))) == h) continue;
                    balance.itemRef = first.autopageMountObject;
                    balance.itemText = first.itemText;
                    DTP_LOG_CATEGORY(dtpLog::kDebug, "columnBalancing",
                                     "DO INNER BALANCE, USE FIRST OBJECT AS(%ls) mountSource(%ls)",
                                     balance.itemRef.objectID.c_str(), balance.itemText.c_str());
                    // The first later column of a different height is enough to start over with
                    // this column as the first one. The call returns false, which has the
                    // remaining items laid again.
                    return makeInitialBalanceAttempt(document, placeData, data, u"");
                }
            }
        }
    }
    fRestartSection.clear();
    // All search state is cleared before the event is sent, so its observers find balancing
    // already over.
    balance.active = balance.failed = false;
    fBalancingOn = fBalanceAfterPlace = fRestartPending = fTrialInProgress = false;
    fAttempts = 0;
    dtpVORNLogicEvent::getInstance().afterColumnBalancing(&document, placeData);
    return true;
}

// Chooses the column and page where balancing begins and then makes the first trial. A block on
// one page starts in column 1; one that ran onto later pages is traced back to where its top item
// on this page began.
bool dtpAutoPlaceHandler2::columnBalancingStart(dtpDocument& document, dtpPlaceData& placeData, dtpPagePlaceData& data) {
    dtpPlaceData::BalanceInfo& balance = placeData.balanceInfo;
    fLowestBottomSet = false;
    fColumnToBalanceFrom = 1;
    // In a reflow the block may begin in a later column, and the columns before it have to stay
    // out of the average height.
    if (fReflowBalance) {
        fColumnToBalanceFrom = getColumnAtPoint(data, balance.itemLeft);
        DTP_LOG_CATEGORY(dtpLog::kDebug, "columnBalancing", "Balancing from a reflow calc column(%d) coord(%f)",
                         fColumnToBalanceFrom, balance.itemLeft);
    }
    fBalanceFromObject.clear();
    if (balance.currentPage == 0) {
        fPageToBalanceFrom = 0;
        DTP_LOG_CATEGORY(dtpLog::kDebug, "columnBalancing", "no splits overlapping part of balance, pageToBalanceFrom(%d)",
                         fPageToBalanceFrom);
    } else {
        // The block ran onto later pages: its top item here may continue one of an earlier page.
        const std::vector<uint64_t> first = getItemsInColumn(1, placeData, data);
        // Without items there is nothing to trace back. As the start page 0 differs from the
        // current balance page here, the first trial then averages over all columns of this page.
        if (first.empty()) {
            fPageToBalanceFrom = 0;
            DTP_LOG_CATEGORY(dtpLog::kDebug, "columnBalancing",
                             "PROBLEM: no items found on page. Make roughly first balance guess pageToBalanceFrom(%d) "
                             "last balance page now(%d)",
                             fPageToBalanceFrom, balance.currentPage);
            balance.trialPage = balance.currentPage;
            return makeInitialBalanceAttempt(document, placeData, data, fBalanceFromObject);
        }
        const dtpPlaceData::LastPlacedPosition top = placeData.getLastPlacedPositionDataIndexVal(first.front());
        fBalanceFromObject = top.objectRef.objectID;
        placeData.setBalanceItem(top, data.columns.front());
        DTP_LOG_CATEGORY(dtpLog::kDebug, "columnBalancing",
                         "Multiple balance pages top item last page FIRST OBJECT(%ls) FIRST MOUNT SOURCE(%ls)",
                         balance.itemRef.objectID.c_str(), balance.itemText.c_str());
        fBalancePageIndex = data.pageIndex;
        searchBalanceStart(document, placeData, data);
    }
    DTP_LOG_CATEGORY(dtpLog::kDebug, "columnBalancing",
                     "about to make first balance attempt, set last balance page to current balance page is (%d)",
                     balance.currentPage);
    balance.trialPage = balance.currentPage;
    return makeInitialBalanceAttempt(document, placeData, data, fBalanceFromObject);
}

// Walks back from the page before this one, columns from last to first and items from bottom to
// top, as long as they belong to fBalanceFromObject. The first foreign item ends the walk, and the
// block starts right after it. The results go into the balance start and into fPageToBalanceFrom
// and fColumnToBalanceFrom.
void dtpAutoPlaceHandler2::searchBalanceStart(dtpDocument& document, dtpPlaceData& placeData,
                                              const dtpPagePlaceData& data) {
    dtpPlaceData::BalanceInfo& balance = placeData.balanceInfo;
    dtpDocumentHelper* helper = document.getDocumentHelper();
    const int32_t entryPage = balance.currentPage;
    int32_t result = -1, matchColumn = -1, matchPage = -1, col = 1, pageIndex = data.pageIndex;
    bool found = false;
    // Each pass steps one balance page back, so the walk ends at page 0 at the latest.
    while (result == -1 && balance.currentPage >= 1 && helper) {
        dtpPagePlaceData t;
        helper->getColumnData(t, pageIndex - 1, false, std::vector<dtpPageItem*>());
        placeData.setCurrentBalancePage(balance.currentPage - 1);
        pageIndex = t.pageIndex;
        const int32_t columns = static_cast<int32_t>(t.columns.size());
        for (col = columns; col >= 1 && result == -1; --col) {
            const std::vector<uint64_t> positions = getItemsInColumn(col, placeData, t);
            bool columnMatched = false;
            for (auto index = positions.rbegin(); index != positions.rend(); ++index) {
                const dtpPlaceData::LastPlacedPosition& p = placeData.getLastPlacedPositionDataIndexVal(*index);
                // An item counts as part of the object when either the placed object or the object
                // being mounted has its ID, so objects mounted on its behalf are included.
                const bool match = fBalanceFromObject == p.objectRef.objectID ||
                                   fBalanceFromObject == p.autopageMountObject.objectID;
                if (!match) {
                    // The item just before the page break is already foreign, so the object was
                    // not split. The start is column 1 of the following page: coming from page 2
                    // and looking at page 1, the result is 2.
                    if (!found) {
                        result = balance.currentPage + 1;
                        col = 1;
                    } else {
                        result = balance.currentPage;
                        // If this column held no matching item, the object starts in the next
                        // column, or in column 1 of the next page after the last column. With
                        // three columns and a foreign item at the end of column 2, it starts in
                        // column 3. If some did match, it starts within this column.
                        if (!columnMatched) {
                            const bool lastColumn = col == columns;
                            result = lastColumn ? balance.currentPage + 1 : balance.currentPage;
                            col = lastColumn ? 1 : col + 1;
                        }
                    }
                    break;
                }
                bool moves = !found;
                if (!found) {
                    balance.itemLeft = p.left, balance.itemTop = p.top;
                } else if (matchColumn == col && matchPage == balance.currentPage) {
                    // Within one column the start moves only to a higher item, or to one further
                    // left at the same height.
                    moves = p.top < balance.itemTop - kNear ||
                            (std::fabs(p.top - balance.itemTop) <= kNear && p.left < balance.itemLeft);
                    if (moves) balance.itemLeft = p.left, balance.itemTop = p.top;
                } else {
                    // A match in an earlier column or page always takes over the left edge, but
                    // the top remains the smallest seen so far. A top of 120 followed by one of
                    // 300 stays 120.
                    balance.itemLeft = p.left;
                    balance.itemTop = std::min(balance.itemTop, p.top);
                    moves = true;
                }
                found = columnMatched = true;
                if (moves) {
                    fBalancePageIndex = pageIndex;
                    matchPage = balance.currentPage;
                    matchColumn = col;
                }
            }
            // Leaves before the loop counts col down, since col already holds the chosen column.
            if (result != -1) break;
        }
    }
    // No foreign item was met: the start is the page of the earliest match, or the entry page if
    // nothing matched.
    if (result == -1) result = found ? matchPage : entryPage;
    // The walk changed the current balance page. columnBalancingStart takes it as the trial page
    // right after this, so it has to be put back.
    placeData.setCurrentBalancePage(entryPage);
    fPageToBalanceFrom = result;
    // A column loop that ran to its end leaves col at 0, which stands for the first column here.
    fColumnToBalanceFrom = col <= 0 ? 1 : col;
    DTP_LOG_CATEGORY(dtpLog::kDebug, "columnBalancing",
                     found ? "found split, balance from page(%d) column(%d) object(%ls)"
                           : "No split, balance from page(%d) column(%d) object(%ls)",
                     fPageToBalanceFrom, fColumnToBalanceFrom, fBalanceFromObject.c_str());
}

// Takes the average column height as the first trial, removes the items and returns false so that
// they are laid again. Heights of 300, 200 and 101 make 601 / 3, rounded up to 201; with a top of
// 100 the trial bottom is 301.
bool dtpAutoPlaceHandler2::makeInitialBalanceAttempt(dtpDocument& document, dtpPlaceData& placeData,
                                                     dtpPagePlaceData& data, const std::u16string& restartObject) {
    DTP_LOG_CATEGORY(dtpLog::kDebug, "columnBalancing", "makeInitialBalanceAttempt.\n");
    dtpPlaceData::BalanceInfo& balance = placeData.balanceInfo;
    const int32_t columns = static_cast<int32_t>(data.columns.size());
    const bool fromPage = balance.currentPage == fPageToBalanceFrom;
    // On the page where the block starts, only the columns from its first one count, in the sum as
    // well as in the divisor. On later pages the block takes up all columns.
    const int32_t first = fromPage ? fColumnToBalanceFrom : 1;
    double total = 0.0;
    // The heights have to be measured before the items are removed below.
    for (int32_t c = first; c <= columns; ++c) total += columnHeight(getItemsInColumn(c, placeData, data));
    const int32_t n = fromPage ? columns - fColumnToBalanceFrom + 1 : columns;
    removePaginatedItemsFromPage(document, placeData, data, restartObject, true, false);
    // On later pages the block begins at the column top, on its first page at the recorded top of
    // the block.
    const double base = balance.trialPage != 0 && !data.columns.empty() ? data.columns.front().top : balance.itemTop;
    const double trial = std::ceil(total / std::max(1, n)) + base;
    fTrialBottom = balance.trialBottom = trial;
    DTP_LOG_CATEGORY(dtpLog::kDebug, "columnBalancing", "InitialBalance Use a page bottom of(%f)", trial);
    if (balance.trialPage == 0) setBottoms(data, static_cast<size_t>(std::max(1, fColumnToBalanceFrom) - 1), trial);
    for (int32_t c = fColumnToBalanceFrom; c <= columns; ++c) fPagePlaceData.cutColumnAt(balance.itemTop, c);
    fAttempts = 1;
    balance.active = true;
    // The search proper starts only if this trial fails. If it holds, doColumnBalancing accepts it
    // directly.
    fTrialInProgress = false;
    return false;
}

// Reacts to a trial that was too short. It returns false after setting a lower bottom edge for
// another laying, or true when the search is given up.
bool dtpAutoPlaceHandler2::columnBalancingHasFailed(dtpDocument& document, dtpPlaceData& placeData,
                                                    dtpPagePlaceData& data) {
    dtpPlaceData::BalanceInfo& balance = placeData.balanceInfo;
    DTP_LOG_CATEGORY(dtpLog::kDebug, "columnBalancing", "Run out of space. Attempt(%d)\n", fAttempts);
    bool giveUp = false;
    if (fAttempts >= kMaxBalanceAttempts) {
        DTP_ERROR_MESSAGE("Tried %d times to balance object %ls, giving up.\n", kMaxBalanceAttempts,
                          placeData.autopageMountObject.objectID.c_str());
        giveUp = true;
    } else if (fTrialBottom == fUpperBottom) {
        DTP_ERROR_MESSAGE("Reached the bottom of the page and unable to balance object %ls, giving up.\n",
                          placeData.autopageMountObject.objectID.c_str());
        giveUp = true;
    }
    if (giveUp) {
        fRestartSection.clear();
        fRestartObject.clear();
        balance.active = balance.failed = false;
        fRestartPending = false;
        fAttempts = 0;
        fBalancingOn = fBalanceAfterPlace = fTrialInProgress = false;
        // The bottom reached last stands as the result, and every flag of the search is cleared so
        // that the next block starts fresh.
        fLowestBalanceBottom = fTrialBottom;
        return true;
    }
    balance.failed = false;
    // The failed bottom is the lower limit from which doColumnBalancing halves once a trial holds.
    fPreviousBottom = fTrialBottom;
    // The first failure opens the range down to the page bottom and goes a quarter of the way,
    // later ones half of the rest. Failing at 300 with a page bottom of 700, the next trials are
    // 400, 550 and 625.
    if (!fTrialInProgress) {
        fTrialInProgress = true;
        fUpperBottom = data.bottom;
        fTrialBottom += (fUpperBottom - fTrialBottom) * 0.25;
    } else {
        fTrialBottom += (fUpperBottom - fTrialBottom) * 0.5;
        // Halving alone would only creep towards the limit. Jumping to it makes sure that the full
        // height is tried once, and that the equality test above can end the search.
        if (fUpperBottom - fTrialBottom < kMinBalanceMove) fTrialBottom = fUpperBottom;
    }
    balance.trialBottom = fTrialBottom;
    DTP_LOG_CATEGORY(dtpLog::kDebug, "columnBalancing", "columnBalancingHasFailed Use a page bottom of(%lf)", fTrialBottom);
    const int32_t columns = static_cast<int32_t>(data.columns.size());
    for (int32_t c = fColumnToBalanceFrom; c <= columns; ++c) fPagePlaceData.cutColumnAt(balance.itemTop, c);
    removePaginatedItemsFromPage(document, placeData, data, fBalanceFromObject, false, true);
    fRestartPending = true;
    placeData.position = fRestartPoint;
    ++fAttempts;
    return false;
}

// Every recorded item must lie within one column. A column reaches up to the left edge of the
// next, so the gap between them is usable, and the last one up to its own right edge. No records
// means nothing stands in the way.
bool dtpAutoPlaceHandler2::checkItemsPaginatedAreBalanceable() {
    const uint64_t count = fPlaceData.getLastPlacedPositionDataSize();
    const size_t columns = fPagePlaceData.columns.size();
    for (uint64_t i = 0; i < count; ++i) {
        const dtpPlaceData::LastPlacedPosition& p = fPlaceData.getLastPlacedPositionDataIndexVal(i);
        bool fits = false;
        for (size_t j = 0; j < columns && !fits; ++j) {
            const double limit = j + 1 < columns ? fPagePlaceData.columns[j + 1].left : fPagePlaceData.columns[j].right;
            // Half a unit of play is allowed on each side. With columns starting at 50 and 250, an
            // item at 50 with a width of 200.4 still fits, since 249.9 does not pass 250.
            fits = p.left + 0.5 >= fPagePlaceData.columns[j].left && limit >= p.left + p.width - 0.5;
        }
        if (fits) continue;
        DTP_ERROR_MESSAGE("Object(%ls) is too wide to column balance. Page %d/column count(%d) PlacePoint(%f/%f)",
                          p.objectRef.objectID.c_str(), fPagePlaceData.pageIndex, static_cast<int32_t>(columns), p.left,
                          p.top);
        for (size_t j = 0; j < columns; ++j)
            DTP_ERROR_MESSAGE("Column(%d) coordinates(%f/%f)", static_cast<int32_t>(j), fPagePlaceData.columns[j].left,
                              fPagePlaceData.columns[j].right);
        fPlaceData.traceBalancePositionData();
        return false;
    }
    return true;
}
