// Resplitting under automatic pagination: the column states saved before each flow cycle, and the
// redo of the last split when the final part of a mount came out shorter than the rule allows.

#include "dtpModularPlaceHandler.h"

#include "MountTransaction.h"
#include "dtpDocumentHelper.h"
#include "dtpLog.h"
#include "dtpPageFactory.h"
#include "dtpPageItem.h"
#include "dtpSaveAndRestore.h"
#include "dtpTemplateItem.h"
#include "dtpVORNLogicEvent.h"

#include <algorithm>
#include <limits>

namespace {

// Attempts of one resplit before it settles for the best one.
constexpr int32_t kMaxResplits = 1000;

}  // namespace

// Called before the complete items leave the column, so the height saved last is that of the
// content in the final column, which resplitRemainingMountItems compares with the rule. Nothing is
// saved during a resplit, because the redo holds a reference into savedStates that a growing
// vector could invalidate.
void dtpModularPlaceHandler::saveStateBeforeRemoveDoneItems(const Items& items) {
    MountTransaction* transaction = MountTransaction::current;
    if (!transaction || !transaction->currentRule || transaction->currentRule->minLastSplitSize <= 0 ||
        transaction->resplitting)
        return;
    MountTransaction::SavedState state;
    // The starting values are the opposite extremes, so the first item with a page item sets both.
    double top = std::numeric_limits<double>::max(), bottom = -std::numeric_limits<double>::max();
    for (const auto& item : items) {
        if (!item->getPageItem())
            continue;
        double l = 0.0, t = 0.0, r = 0.0, b = 0.0;
        item->getExtent(l, t, r, b);
        top = std::min(top, t);
        bottom = std::max(bottom, b);
        state.entries.push_back(item->makeEntry());
    }
    if (state.entries.empty())
        return;
    state.pageIndex = fPagePlaceData.pageIndex;
    state.columnIndex = fCurrentColumn;
    // The mark is the point to which a resplit rolls the command sequence back. It is -1 without a
    // sequence, and then no resplit takes place.
    state.mark = transaction->sequence ? transaction->sequence->setMark() : -1;
    // The height spans all items, gaps included: frames from 100 to 170 and from 180 to 260 give
    // 160.
    state.height = bottom - top;
    transaction->savedStates.push_back(std::move(state));
    const MountTransaction::SavedState& saved = transaction->savedStates.back();
    DTP_LOG_CATEGORY(dtpLog::kDebug, "minSplitSize", "record %d for object %ls, page %d, col %d, height %f",
                     static_cast<int32_t>(transaction->savedStates.size()),
                     fPlaceData->getCurrentPlaceItem().objectRef.objectID.c_str(), saved.pageIndex,
                     static_cast<int32_t>(saved.columnIndex), saved.height);
}

// Rebuilds the flow in two passes, because an item can be anchored to one that comes later in the
// record. The first creates the items and collects them in the map by ID, and the second restores
// the anchors through that map. Entries whose page item no longer exists are dropped.
dtpModularPlaceHandler::Items dtpModularPlaceHandler::restoreColumnRecord(const MountTransaction::SavedState& state,
                                                                          std::vector<dtpPageItem*>& pageItems) {
    Items items;
    dtpTemplateItem::ItemMap map;
    for (const dtpTemplateItemEntry& entry : state.entries) {
        auto item = std::make_unique<dtpTemplateItem>(entry, map, nullptr);
        if (item->getPageItem())
            items.push_back(std::move(item));
    }
    // Two indexes are needed because dropped entries have no item. With entries 1, 2 and 3 and the
    // second one gone, e skips it while i stays, so the second item is paired with entry 3.
    for (size_t i = 0, e = 0; i < items.size() && e < state.entries.size(); ++e) {
        if (map.find(state.entries[e].id) == map.end())
            continue;
        items[i]->restoreAnchors(state.entries[e], map);
        pageItems.push_back(items[i]->getPageItem());
        ++i;
    }
    return items;
}

// A second handler runs the saved column again on the given request, which keeps this handler's
// own page data and current column unchanged. It removes what fits above the raised limit, moves
// the rest to the next column and measures it there. The caller must have rolled the sequence back
// to the state's mark first, and must do so again before another attempt.
double dtpModularPlaceHandler::redoColumn(const MountTransaction::SavedState& state, dtpPlaceData& request,
                                          double extra, double splitSize, double& end) {
    std::vector<dtpPageItem*> pageItems;
    Items items = restoreColumnRecord(state, pageItems);
    dtpModularPlaceHandler redo(fTemplateDoc, fDocument, &request);
    redo.fTemplatePageCount = fTemplatePageCount;
    if (!fDocumentHelper->getColumnData(redo.fPagePlaceData, state.pageIndex, fUseFreeSpace, pageItems) ||
        state.columnIndex < 0 || static_cast<size_t>(state.columnIndex) >= redo.fPagePlaceData.columns.size())
        return 0.0;
    redo.fCurrentColumn = state.columnIndex;
    // This is a copy because advancing can replace the page data of redo, while the bottom and
    // left of the old column are still needed afterwards.
    const dtpPagePlaceData::Column column = redo.fPagePlaceData.columns[static_cast<size_t>(state.columnIndex)];
    const size_t saved = items.size();
    bool notes = false;
    // With a column bottom of 700 and an extra of 30 the split is made at 670, so what lay in the
    // last 30 goes on to the final part.
    redo.removeDoneItems(items, column.bottom - extra, notes, false, splitSize);
    if (notes)
        redo.addContinuationNotesAfterSplit(items);
    // The advance sets the place position that the move then reads, so this order matters. It uses
    // the full column bottom, not the raised limit.
    redo.advanceToNextColumn(column.bottom, items);
    redo.moveItemsToNewLocation(items, redo.fPlacePosition->y, state.pageIndex, redo.fPagePlaceData.bottom,
                                column.left);
    std::vector<dtpTemplateItem*> left = viewOf(items);
    double l = 0.0, t = 0.0, r = 0.0, b = 0.0;
    const bool any = getItemsExtent(left, l, t, r, b);
    // The minimum is read from this handler, as redo's own field is never set. A minimum of 60 and
    // a final part of 45 give a shortfall of 15; an empty final part gives the whole 60.
    double shortfall = fMinLastSplitSize - (any ? b - t : 0.0);
    if (shortfall > 0)
        shortfall = std::max(shortfall, 1.0);
    const bool nothingSplit = std::none_of(items.begin(), items.end(),
                                           [](const auto& item) { return !item->getSplitParts().empty(); });
    // When no item left the flow and none was split, the whole content has already moved on. More
    // extra height could not lengthen the final part, so the result is accepted as it is.
    if (shortfall > 0 && items.size() == saved && nothingSplit) {
        DTP_LOG(dtpLog::kInfo, "Nothing mounted during first part of split - must be too small for the rule settings");
        shortfall = 0;
    }
    if (shortfall <= 0) {
        // The event goes out only for an accepted result, since the caller rolls a rejected
        // attempt back.
        dtpVORNLogicEvent::getInstance().completedMountItems(left, this);
        if (any)
            end = b;
    }
    return shortfall;
}

// Acts only once the flow is empty and at least two columns were saved, the last being the final
// part. Each attempt starts from the same rolled back state and adds the last shortfall to the
// extra height. With a minimum of 60 and a final part of 40 it begins with 20; if that yields 52,
// the next attempt uses 28.
void dtpModularPlaceHandler::resplitRemainingMountItems(const Items& items, double& placeEnd) {
    DTP_LOG_CATEGORY(dtpLog::kFinest, "trace", "dtpModularPlaceHandler::resplitRemainingMountItems");
    MountTransaction* transaction = MountTransaction::current;
    if (!transaction || transaction->savedStates.size() < 2 || !items.empty() || !transaction->currentRule ||
        transaction->resplitting || !transaction->sequence)
        return;
    const dtpMount::Info& rule = *transaction->currentRule;
    std::vector<MountTransaction::SavedState>& states = transaction->savedStates;
    if (!(rule.minLastSplitSize > states.back().height))
        return;
    // Both values return to what they were on every way out of the method.
    const dtpSaveAndRestore<bool> resplitting(transaction->resplitting, true);
    const dtpSaveAndRestore<double> minimum(fMinLastSplitSize, rule.minLastSplitSize);
    double extra = rule.minLastSplitSize - states.back().height;
    // The last two states, the column to redo and the final part, are left out of the count. This
    // has to run before the pop below, and the size check above keeps end - 2 in range.
    const auto open = std::count_if(states.begin(), states.end() - 2,
                                    [](const MountTransaction::SavedState& state) { return !state.empty; });
    const double splitSize = open > 1 ? 0.0 : rule.minFirstSplitSize;
    dtpPlaceData request = *fPlaceData;
    states.pop_back();
    // The reference holds only as long as savedStates does not grow, which the resplitting flag
    // ensures in saveStateBeforeRemoveDoneItems.
    const MountTransaction::SavedState& redone = states.back();
    dtpVORNCommandSequence& sequence = *transaction->sequence;
    // This undoes the commands recorded since the redone column was saved, those of the final
    // column included.
    sequence.rollBackTo(redone.mark);
    double bestExtra = extra, bestShortfall = std::numeric_limits<double>::max();
    for (int32_t attempt = 1; attempt <= kMaxResplits; ++attempt) {
        DTP_LOG_CATEGORY(dtpLog::kDebug, "minSplitSize", "resplit %ls on page %d, column %d, extraHeight %f (%f). cnt=%d",
                         request.getCurrentPlaceItem().objectRef.objectID.c_str(), redone.pageIndex,
                         static_cast<int32_t>(redone.columnIndex), extra, request.balanceInfo.itemTop, attempt);
        // Each attempt gets a fresh copy, so that what a rejected one wrote into its request does
        // not reach the next.
        dtpPlaceData working = request;
        const double shortfall = redoColumn(redone, working, extra, splitSize, placeEnd);
        if (shortfall <= 0) {
            // The rollback can remove page items that the balance records still name, so those
            // records are cleared out once a result stands.
            removeDeadBalanceRecords(*fPlaceData);
            return;
        }
        if (shortfall < bestShortfall) {
            bestShortfall = shortfall;
            bestExtra = extra;
        }
        // This also runs after the last attempt, so the closing redo starts from the same state as
        // the others.
        sequence.rollBackTo(redone.mark);
        extra += shortfall;
    }
    // The column stays split as in the attempt that came closest, never rolled back.
    DTP_LOG(dtpLog::kError, "Resplit Remaining Mount Items failed to complete.");
    dtpPlaceData working = request;
    static_cast<void>(redoColumn(redone, working, bestExtra, splitSize, placeEnd));
}

// Adds one record for each item that has a page item, and marks it as continued both before and
// after.
void dtpModularPlaceHandler::recordUnplacedItems(dtpPlaceData& request, const Items& items) {
    for (const auto& item : items) {
        dtpPageItem* page = item->getPageItem();
        if (!page)
            continue;
        double l = 0.0, t = 0.0, r = 0.0, b = 0.0;
        page->getLocation(l, t, r, b, false, false);
        dtpPlaceData::LastPlacedPosition position;
        position.left = l;
        position.top = t;
        position.width = r - l;
        const uint64_t count = request.getLastPlacedPositionDataSize();
        if (count > 0) {
            const dtpPlaceData::LastPlacedPosition& previous = request.getLastPlacedPositionDataIndexVal(count - 1);
            // The number goes on from the latest record, so 2 is followed by 3, but it starts
            // again at 0 after a record that has afterContinued set.
            position.sequence = previous.afterContinued ? 0 : previous.sequence + 1;
        }
        position.afterContinued = position.continued = true;
        position.sectionObjectID = request.sectionObjectID;
        position.objectRef = page->getVORNPageItemData().object;
        position.autopageMountObject = request.autopageMountObject;
        position.itemText = page->getPlaceDataHolder().mountSource;
        request.addLastPlacedPositionData(position);
    }
}

// Cleans from the inside out: first the page item IDs, then positions left without any, then pages
// left without positions. Positions of other objects are not touched.
bool dtpModularPlaceHandler::removeDeadBalanceRecords(dtpPlaceData& request) {
    dtpPlaceData::BalanceInfo& balance = request.balanceInfo;
    const dtpVORNObjectRef& object = request.getCurrentPlaceItem().objectRef;
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    const auto gone = [factory](const dtpPageItemIDData& id) { return !factory || !factory->getPageItem(id, -1); };
    for (dtpPlaceData::BalancePage& page : balance.pages) {
        for (dtpPlaceData::LastPlacedPosition& position : page.positions) {
            if (position.objectRef != object)
                continue;
            std::erase_if(position.pageItems, gone);
        }
        std::erase_if(page.positions, [&object](const dtpPlaceData::LastPlacedPosition& position) {
            return position.objectRef == object && position.pageItems.empty();
        });
    }
    std::erase_if(balance.pages, [](const dtpPlaceData::BalancePage& page) { return page.positions.empty(); });
    // The current page must stay a valid index. If it was 3 and two pages remain it becomes 1, and
    // with no pages left it becomes 0.
    if (balance.currentPage < static_cast<int32_t>(balance.pages.size()))
        return false;
    const int32_t last = std::max<int32_t>(0, static_cast<int32_t>(balance.pages.size()) - 1);
    DTP_LOG_CATEGORY(dtpLog::kDebug, "columnBalancing", "adjusting balance page from %d to %d", balance.currentPage,
                     last);
    balance.currentPage = last;
    return true;
}
