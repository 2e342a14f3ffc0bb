// One flow cycle of the modular place handler: what is complete in the column, what is split
// where, which frames stay together, and the bottom alignment of the mount.

#include "dtpModularPlaceHandler.h"

#include "dtpDocumentHelper.h"
#include "MountTransaction.h"
#include "dtpLog.h"
#include "dtpPageItem.h"
#include "dtpPageItemHelper.h"
#include "dtpServerCodes.h"
#include "dtpTemplateItem.h"
#include "dtpUndoScope.h"
#include "dtpVORNLogicEvent.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>

namespace {

bool contains(const std::vector<dtpTemplateItem*>& list, const dtpTemplateItem* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// The four values count only when the result is true. An item without a page item gives false
// here, so callers skip such items instead of working with zeros.
bool locationOf(const dtpTemplateItem& item, double& l, double& t, double& r, double& b) {
    dtpPageItem* page = item.getPageItem();
    return page && page->getLocation(l, t, r, b, false, false);
}

}  // namespace

// Decides how much of the mount stays in the current column, takes the finished items out of the
// list and returns the y where the kept content ends. A split item is not finished: it stays in
// the list, because its rest still has to be placed. Once getRemoveItems has run, done and split
// hold raw pointers borrowed from items, so nothing may leave the list until their last use.
double dtpModularPlaceHandler::removeDoneItems(Items& items, double limit, bool& continuationNotes, bool ruleFlag,
                                               double minSplitSize) {
    DTP_LOG_CATEGORY(dtpLog::kFinest, "trace", "dtpModularPlaceHandler::removeDoneItems");
    DTP_LOG_CATEGORY(dtpLog::kDebug, "dtpModularPlaceHandler", "mounting %ls, called with # items: %d (min split %f)\n",
                     fPlaceData->getCurrentPlaceItem().objectRef.objectID.c_str(), static_cast<int32_t>(items.size()),
                     minSplitSize);
    continuationNotes = false;
    double end = limit;
    double notesTop = limit;
    // Notes belong to a column that is filled down to its bottom.
    const bool notesApply = fCurrentColumn >= 0 && static_cast<size_t>(fCurrentColumn) < fPagePlaceData.columns.size() &&
                            limit == fPagePlaceData.columns[static_cast<size_t>(fCurrentColumn)].bottom;
    saveStateBeforeRemoveDoneItems(items);
    // The notes are added before it is known whether the mount continues. The branches after the
    // split then move them, thin them out by layer, or destroy them.
    Items notes;
    if (notesApply)
        addContinuationNotesBeforeSplit(end, items, notes, notesTop);
    std::vector<dtpTemplateItem*> done, split;
    getRemoveItems(done, items, end, split, ruleFlag, minSplitSize);
    DTP_LOG_CATEGORY(dtpLog::kDebug, "dtpModularPlaceHandler", "found %d itemsToDelete, %d split, from %d\n",
                     static_cast<int32_t>(done.size()), static_cast<int32_t>(split.size()),
                     static_cast<int32_t>(items.size()));
    if (notesApply) {
        // The mount continues when something was split or when only some of the items are done. Of
        // 5 items, 2 done means it continues; 5 done, or none done and none split, does not. The
        // flag is set even if no notes exist.
        if (!split.empty() || (!done.empty() && done.size() != items.size())) {
            continuationNotes = true;
            if (notes.empty()) {
                DTP_LOG_CATEGORY(dtpLog::kDebug, "ContinuationNotes", "No before split notes found\n");
            } else if (fPlaceData->continuationNotesPosition == 1) {
                // With a split the notes go to the end of the kept content. Without one they go
                // below the lowest finished item, but not above that end. With notesTop at 700 and
                // the content ending at 640, they shift by -60.
                double follow = end;
                if (split.empty())
                    for (const dtpTemplateItem* item : done)
                        follow = std::max(follow, item->getBottom(0.0));
                // The notes follow the last complete frame.
                if (follow != notesTop)
                    moveNotes(notes, follow - notesTop);
            }
            // Counts the items per layer that are not finished. Three items on layer A and two on
            // layer B, with all of A and one of B done, give A 0 and B 1. Split items are not in
            // done, so their layer still counts as continued.
            std::map<std::u16string, int32_t> continued;
            for (const auto& item : items)
                if (item->getPageItem())
                    ++continued[item->getPageItem()->getLayerName()];
            for (const dtpTemplateItem* item : done)
                if (item->getPageItem())
                    --continued[item->getPageItem()->getLayerName()];
            keepNotesOfContinuedLayers(notes, continued);
        } else {
            DTP_LOG_CATEGORY(dtpLog::kDebug, "ContinuationNotes", "Deleting %d unnecessary continuation notes",
                             static_cast<int32_t>(notes.size()));
            for (const auto& note : notes)
                if (note->getPageItem())
                    note->getPageItem()->destroy();
            notes.clear();
        }
    }
    // Bottom alignment needs the whole mount in this column, so it is left out as soon as one item
    // moves on or is split. It can raise end, which is why it runs before end is passed on and
    // returned.
    if (done.size() == items.size())
        alignMountBottom(end, items);

    // The list done is filled group by group, in the order of the candidates. The event gets the
    // same items in the order of the mount instead.
    std::vector<dtpTemplateItem*> ordered;
    for (const auto& item : items)
        if (contains(done, item.get()))
            ordered.push_back(item.get());
    dtpVORNLogicEvent::getInstance().completedMountItems(ordered, this);

    // This has to come before the erase, as it still reads the page items behind the raw pointers.
    // The erase itself only compares addresses.
    storeDoneItems(split, done);
    std::erase_if(items, [&done](const auto& item) { return contains(done, item.get()); });
    DTP_LOG_CATEGORY(dtpLog::kDebug, "dtpModularPlaceHandler", "removeDoneItems - done. Items remaining: %d\n",
                     static_cast<int32_t>(items.size()));
    resplitRemainingMountItems(items, end);
    return end;
}

// Marks what this column keeps as used space: the last split part of each split item and the whole
// of each finished one. When nothing stayed and no resplit is running, the latest saved state of
// the transaction is flagged as empty instead.
void dtpModularPlaceHandler::storeDoneItems(const std::vector<dtpTemplateItem*>& split,
                                            const std::vector<dtpTemplateItem*>& done) {
    DTP_LOG_CATEGORY(dtpLog::kFinest, "trace", "dtpModularPlaceHandler::storeDoneItems");
    MountTransaction* transaction = MountTransaction::current;
    if (transaction && !transaction->resplitting && !transaction->savedStates.empty() && split.empty() &&
        done.empty())
        transaction->savedStates.back().empty = true;
    // What stays in this column is occupied for the next mounts.
    for (dtpTemplateItem* item : split)
        if (!item->getSplitParts().empty())
            markItemUsed(item->getSplitParts().back()->getPageItem());
    for (dtpTemplateItem* item : done)
        markItemUsed(item->getPageItem());
}

// Sorts the candidates into done and split, one keep-together group at a time. On entry placeEnd
// is the lowest y available. It can shrink on the way, because a group that has to move on pulls
// it up to its own top, and on return it is the end of the accepted content. Items in neither list
// stay for a later column.
void dtpModularPlaceHandler::getRemoveItems(std::vector<dtpTemplateItem*>& done, Items& items, double& placeEnd,
                                            std::vector<dtpTemplateItem*>& split, bool ruleFlag,
                                            double minSplitSize) {
    DTP_LOG_CATEGORY(dtpLog::kFinest, "trace", "dtpModularPlaceHandler::getRemoveItems");
    std::vector<dtpTemplateItem*> candidates;
    getRemoveCandidates(candidates, items, placeEnd, minSplitSize);
    double end = candidates.empty() ? placeEnd : candidates.front()->getTop(0.0);
    const double columnTop = fPagePlaceData.columns.empty() ? 0.0 : fPagePlaceData.columns.front().top;
    const bool otherSpread = isNextColumnOnOtherSpread();
    std::set<dtpTemplateItem*> used;
    for (size_t c = 0; c < candidates.size(); ++c) {
        dtpTemplateItem* candidate = candidates[c];
        // An earlier candidate may have brought this one in as a member of its group. The set also
        // remembers groups that moved on, which are in neither list, so they are not tried a
        // second time.
        if (contains(done, candidate) || contains(split, candidate) || used.count(candidate))
            continue;
        const auto position = std::find_if(items.begin(), items.end(),
                                           [candidate](const auto& item) { return item.get() == candidate; });
        std::vector<dtpTemplateItem*> group;
        getKeepTogetherItems(group, items, static_cast<size_t>(position - items.begin()));
        if (group.empty()) {
            DTP_LOG(dtpLog::kError, "Keep next item list is empty - should never happen");
            continue;
        }
        used.insert(group.begin(), group.end());
        const double groupTop = group.front()->getTop(0.0);
        double groupBottom = -std::numeric_limits<double>::max();
        bool allMovable = true;
        for (dtpTemplateItem* member : group) {
            groupBottom = std::max(groupBottom, member->getBottom(0.0));
            allMovable = allMovable && member->getPageItem() && member->getPageItem()->canMove();
        }
        dtpTemplateItem* last = group.back();
        const double lastTop = last->getTop(0.0);
        const bool topOfColumn = !dtpPageItem::coordinatesDiffer(groupTop, columnTop);
        const bool lastCanSplit = last->canSplit(otherSpread, nullptr, true);
        DTP_LOG_CATEGORY(dtpLog::kDebug, "dtpModularPlaceHandler",
                         "candidate %d info canMove %d, pPlaceEnd: %f, b: %f, topOfColumn %d, lastCanSplit: %d, "
                         "lastTop: %f\n",
                         static_cast<int32_t>(c), allMovable, placeEnd, groupBottom, topOfColumn, lastCanSplit, lastTop);
        // A group beyond the place end is still accepted when a member cannot move, or when it
        // starts at the column top and its last item offers no split, since moving it on would
        // gain nothing. With a column top of 50 and a place end of 700, an unsplittable group from
        // 50 to 760 is done and end becomes 760. The same group starting at 100 is not accepted.
        const bool fits = !(allMovable && dtpPageItem::coordinateGreater(groupBottom, placeEnd) &&
                            (!topOfColumn || (lastCanSplit && lastTop < placeEnd)));
        if (fits) {
            end = std::max(end, groupBottom);
            done.insert(done.end(), group.begin(), group.end());
            continue;
        }
        // Only the last item of a group is ever split, and only if it starts above the place end.
        // The members before it must lie complete in this column, otherwise the group would be
        // torn apart.
        if (lastCanSplit && dtpPageItem::coordinateGreater(placeEnd, lastTop)) {
            // A split that fails is undone whole, rows a paginated table added included.
            dtpUndoScope splitting("VORN split mounted item");
            bool splitDone = false;
            dtpTemplateItem* upper = last->split(placeEnd, splitDone);
            if (!splitting.finish(splitDone))
                DTP_LOG(dtpLog::kWarning, "split of %ls at %f failed and was undone\n",
                        fPlaceData->getCurrentPlaceItem().objectRef.objectID.c_str(), placeEnd);
            if (splitDone && upper) {
                end = placeEnd;
                done.insert(done.end(), group.begin(), group.end() - 1);
                split.push_back(last);
                continue;
            }
            // The split reported success but left no upper part. At the column top the group is
            // taken as finished; further down it moves on whole.
            if (splitDone && topOfColumn) {
                end = placeEnd;
                done.insert(done.end(), group.begin(), group.end());
                continue;
            }
        }
        // The group moves on whole: what was accepted below its top moves on with it.
        end = groupTop;
        placeEnd = groupTop;
        // Later candidates are now measured against the raised end, and groups accepted earlier
        // have to be checked again. If a group from 300 to 720 moves on, placeEnd drops from 700
        // to 300 and a finished group from 400 to 500 beside it leaves done too.
        eraseItemsBelow(groupTop, done, items);
    }
    placeEnd = end;
    // With ruleFlag set, a pass that accepted nothing reports the whole mount as done, so the
    // caller empties its list.
    if (ruleFlag && done.empty() && split.empty())
        for (const auto& item : items)
            done.push_back(item.get());
}

// Finds the split point first, then collects the items that may stay above it. The loop can still
// raise placeEnd, and items already collected are not dropped for that: getRemoveItems measures
// them against the final value. Items without a location are erased from the list here, before any
// pointer to them is handed out.
void dtpModularPlaceHandler::getRemoveCandidates(std::vector<dtpTemplateItem*>& candidates, Items& items,
                                                 double& placeEnd, double minSplitSize) {
    DTP_LOG_CATEGORY(dtpLog::kFinest, "trace", "dtpModularPlaceHandler::getRemoveCandidates");
    candidates.clear();
    const double columnTop = fPagePlaceData.columns.empty() ? 0.0 : fPagePlaceData.columns.front().top;
    const double columnBottom = fPagePlaceData.columns.empty() ? 0.0 : fPagePlaceData.columns.front().bottom;
    const double before = placeEnd;
    const bool otherSpread = isNextColumnOnOtherSpread();
    adjustSplitPoint(items, placeEnd, true, minSplitSize);
    // The split point was pushed up to the column top although the full column was available, so
    // another column of the same height would not help. In a column from 50 to 700 with a minimum
    // split of 20, an unsplittable frame from 50 to 760 pulls the point up to 50. The second
    // search goes down instead and settles at 760.
    const bool tooTall = (dtpPageItem::coordinateGreater(columnTop, placeEnd) ||
                          !dtpPageItem::coordinatesDiffer(placeEnd, columnTop)) &&
                         !dtpPageItem::coordinatesDiffer(before, columnBottom);
    if (tooTall) {
        if (fPlaceData->balanceInfo.active) {
            fPlaceData->balanceInfo.failed = true;
            DTP_LOG_CATEGORY(dtpLog::kDebug, "columnBalancing", "Item on Page Index %d is too tall for the page.",
                             fPagePlaceData.pageIndex);
        } else {
            DTP_LOG(dtpLog::kWarning, "Item on Page Index %d is too tall for the page.", fPagePlaceData.pageIndex);
        }
        // Unsplittable frames overflow the column rather than never being placed.
        placeEnd = before;
        adjustSplitPoint(items, placeEnd, false, minSplitSize);
    }
    dtpPagePlaceData nextPage;
    bool nextPageRead = false, nextPageFound = false;
    for (size_t i = 0; i < items.size();) {
        dtpTemplateItem& item = *items[i];
        double l = 0.0, t = 0.0, r = 0.0, b = 0.0;
        if (!locationOf(item, l, t, r, b)) {
            DTP_LOG(dtpLog::kInfo, "removeDoneItems has invalid item. %d\n", static_cast<int32_t>(i));
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
        const bool movable = item.getPageItem()->canMove();
        // Such an item starts below the split point and waits for the next column. An item that
        // cannot move is examined all the same, because it stays where it is.
        if (movable && t >= placeEnd)
            continue;
        const bool canSplit = item.canSplit(otherSpread, nullptr, true);
        // The next column is looked up once at most, since the lookup may create a page and
        // advance the balance page. Both must not be repeated for each item that is too wide.
        if (movable && dtpPageItem::coordinateGreater(r, fPagePlaceData.right)) {
            // The item reaches beyond the page: it may belong on the facing page.
            if (!nextPageRead) {
                nextPageRead = true;
                nextPage = fPagePlaceData;
                bool created = false;
                nextPageFound = fDocumentHelper->getNextColumnData(nextPage, fUseFreeSpace, {}, created);
                dtpPlaceData::BalanceInfo& balance = fPlaceData->balanceInfo;
                if (nextPageFound && (created || nextPage.pageIndex - balance.firstPage > balance.currentPage)) {
                    fPlaceData->setCurrentBalancePage(balance.currentPage + 1);
                    DTP_LOG_CATEGORY(dtpLog::kDebug, "columnBalancing", "getRemoveCandidates Increment current balance page");
                    if (balance.mode == dtpColumnModel::kBalanceColumns)
                        fPlaceData->clearLastPlacedPositionData();
                }
                if (nextPageFound && nextPage.left > fPagePlaceData.left && nextPage.top == fPagePlaceData.top)
                    for (const auto& flowItem : items)
                        flowItem->restoreTop();
            }
            // The item starts beyond the first column, or the next page lies further left, and the
            // next page does not reach far enough right either. The split point then rises to the
            // item's top, so the item and what starts below it move on.
            const double firstRight = fPagePlaceData.columns.empty() ? 0.0 : fPagePlaceData.columns.front().right;
            if ((dtpPageItem::coordinateGreater(l, firstRight) || fPagePlaceData.left > nextPage.left) &&
                (!nextPageFound || nextPage.columns.empty() || dtpPageItem::coordinateGreater(r, nextPage.right))) {
                DTP_LOG_CATEGORY(dtpLog::kDebug, "dtpModularPlaceHandler", "item should go on next page reset pPlaceEnd from %f to %f\n",
                                 placeEnd, t);
                placeEnd = t;
                continue;
            }
        }
        bool candidate = false;
        // A splittable item needs free space just below its top. A flat item can never pass free >
        // t: with t, b and the free limit all at 200 the first test fails, and the second one lets
        // it through.
        if (canSplit) {
            const double free = getFreeLimitInColumns(fPagePlaceData, l, r, t, b, false);
            candidate = !movable || free > t || (b - t < dtpPageItem::kGreaterTolerance && free > t - 0.00001);
        } else if (!movable || !dtpPageItem::coordinateGreater(t, columnTop)) {
            // An unsplittable item that already starts at the column top, or cannot move, is taken
            // even if it is too tall.
            candidate = true;
        } else if (dtpPageItem::coordinateGreater(b, placeEnd) ||
                   getFreeLimitInColumns(fPagePlaceData, l, r, t, b, true) != b) {
            DTP_LOG_CATEGORY(dtpLog::kDebug, "dtpModularPlaceHandler",
                             "item doesn't fit reset pPlaceEnd from %f to %f\n", placeEnd, t);
            // The item moves on whole and takes along what starts level with it or lower. A frame
            // from 400 to 720 with a place end of 700 brings the end to 400, and movable items
            // from there on are skipped by the test at the head of the loop.
            placeEnd = t;
        } else {
            candidate = true;
        }
        if (candidate) {
            DTP_LOG_CATEGORY(dtpLog::kDebug, "dtpModularPlaceHandler", "item is a candidate %d of %d\n",
                             static_cast<int32_t>(i - 1), static_cast<int32_t>(items.size()));
            candidates.push_back(&item);
        }
    }
}

// Moves placeEnd until it no longer cuts through a movable item that cannot be split there.
// Upwards it goes to the top of such an item, downwards to its bottom. One move can make the point
// cut another item, so the list is walked again until a round changes nothing. The minimum split
// size is applied only upwards.
void dtpModularPlaceHandler::adjustSplitPoint(const Items& items, double& placeEnd, bool upwards, double minSplitSize) {
    DTP_LOG_CATEGORY(dtpLog::kFinest, "trace", "dtpModularPlaceHandler::adjustSplitPoint");
    const bool otherSpread = isNextColumnOnOtherSpread();
    double point = placeEnd;
    // Each round moves the point past at least one item's edge, so the item count bounds them.
    const size_t rounds = 2 * items.size() + 2;
    for (size_t round = 0; round < rounds; ++round) {
        if (upwards) {
            std::set<double> ends;
            bool moved = false;
            double highest = std::numeric_limits<double>::max();
            for (auto it = items.rbegin(); it != items.rend(); ++it) {
                double l = 0.0, t = 0.0, r = 0.0, b = 0.0;
                if (!locationOf(**it, l, t, r, b))
                    continue;
                if (!dtpPageItem::coordinatesDiffer(t, point)) {
                    moved = true;
                    point = std::min(t, point);
                } else if (t < point && dtpPageItem::coordinateGreater(b, point) && (*it)->getPageItem()->canMove()) {
                    moved = true;
                    if (!(*it)->canSplit(otherSpread, &point, true))
                        point = t;
                    else
                        ends.insert(point);
                    highest = std::min(highest, t);
                } else {
                    ends.insert(b);
                    highest = std::min(highest, t);
                }
            }
            if (moved) {
                // Measures the content that would stay above the point. Take a frame from 270 to
                // 300, an unsplittable one from 310 to 750, a place end of 700 and a minimum of
                // 50. The point moves to 310, the content ends at 300 and is 30 high, which is too
                // little, so placeEnd becomes 270. Had the first frame started at 100, the 200
                // would do and the point would stay at 310.
                double contentEnd = point;
                for (double value : ends) {
                    if (dtpPageItem::coordinateGreater(value, point))
                        break;
                    contentEnd = value;
                }
                if (minSplitSize > contentEnd - highest) {
                    DTP_LOG_CATEGORY(dtpLog::kDebug, "dtpModularPlaceHandler", "split point size less than min %f vs %f - %f",
                                     minSplitSize, contentEnd, highest);
                    placeEnd = highest;
                    return;
                }
            }
        } else {
            for (const auto& item : items) {
                double l = 0.0, t = 0.0, r = 0.0, b = 0.0;
                if (!locationOf(*item, l, t, r, b))
                    continue;
                if (dtpPageItem::coordinatesDiffer(b, point)) {
                    if (t < point && point < b && item->getPageItem()->canMove() &&
                        !item->canSplit(otherSpread, &point, false))
                        point = b;
                } else {
                    point = std::max(b, point);
                }
            }
        }
        if (point == placeEnd)
            return;
        DTP_LOG_CATEGORY(dtpLog::kDebug, "dtpModularPlaceHandler", "split point adjusted from %f to %f, checking again",
                         placeEnd, point);
        placeEnd = point;
    }
    DTP_LOG(dtpLog::kWarning, "split point not settled after %d rounds, kept at %f", static_cast<int32_t>(rounds),
            placeEnd);
}

// Collects everything that has to stay with the item at position, following the links until no new
// member turns up. If A reaches only B, and B reaches C, the set grows from two to three and the
// next round settles it. The result is in list order, so front and back are the first and last
// items of the group, and it holds only items still in the list. A position past the end gives an
// empty group.
void dtpModularPlaceHandler::getKeepTogetherItems(std::vector<dtpTemplateItem*>& group, const Items& items,
                                                  size_t position) {
    group.clear();
    if (position >= items.size())
        return;
    std::vector<dtpTemplateItem*> collected;
    items[position]->collectAll(collected);
    std::set<dtpTemplateItem*> members(collected.begin(), collected.end());
    // Each round adds at least one item, so the item count bounds them.
    bool settled = false;
    for (size_t round = 0; round <= items.size() && !settled; ++round) {
        const size_t before = members.size();
        std::vector<dtpTemplateItem*> more;
        for (dtpTemplateItem* member : std::vector<dtpTemplateItem*>(members.begin(), members.end()))
            member->collectAll(more);
        for (size_t i = position; i < items.size(); ++i)
            if (items[i]->getPageItem() && members.count(items[i].get()))
                items[i]->collectAll(more);
        members.insert(more.begin(), more.end());
        settled = members.size() == before;
    }
    if (!settled)
        DTP_LOG(dtpLog::kWarning, "keep-next group still growing after %d rounds", static_cast<int32_t>(items.size() + 1));
    for (const auto& item : items)
        if (members.count(item.get()))
            group.push_back(item.get());
}

// Takes finished groups that start at y or lower out of done again. A group is judged as one by
// its highest top: with y at 300, a member at 320 stays finished if its group begins at 280. An
// item no longer in the list yields an empty group and is kept.
void dtpModularPlaceHandler::eraseItemsBelow(double y, std::vector<dtpTemplateItem*>& done, const Items& items) {
    std::set<dtpTemplateItem*> removed;
    for (auto it = done.begin(); it != done.end();) {
        if (removed.count(*it)) {
            it = done.erase(it);
            continue;
        }
        const auto position =
            std::find_if(items.begin(), items.end(), [item = *it](const auto& i) { return i.get() == item; });
        std::vector<dtpTemplateItem*> group;
        getKeepTogetherItems(group, items, static_cast<size_t>(position - items.begin()));
        double l = 0.0, t = 0.0, r = 0.0, b = 0.0;
        if (!group.empty() && getItemsExtent(group, l, t, r, b) && t >= y - 0.0001) {
            removed.insert(group.begin(), group.end());
            it = done.erase(it);
        } else {
            ++it;
        }
    }
}

// Returns the union of the item locations. The first location found replaces whatever the caller
// passed in, so old values do not widen the result. If no item has a location the result is false
// and the outputs are untouched.
bool dtpModularPlaceHandler::getItemsExtent(const std::vector<dtpTemplateItem*>& items, double& left, double& top,
                                            double& right, double& bottom) {
    bool found = false;
    for (const dtpTemplateItem* item : items) {
        double l = 0.0, t = 0.0, r = 0.0, b = 0.0;
        if (!locationOf(*item, l, t, r, b))
            continue;
        left = found ? std::min(left, l) : l;
        top = found ? std::min(top, t) : t;
        right = found ? std::max(right, r) : r;
        bottom = found ? std::max(bottom, b) : b;
        found = true;
    }
    return found;
}

// Moves the items marked for bottom alignment down to the end of the column or cell, grouped by
// version because each version can end at a different height. It only ever moves down: if the
// content already reaches past the target, a warning is logged and nothing changes.
void dtpModularPlaceHandler::alignMountBottom(double& placeEnd, const Items& items) {
    DTP_LOG_CATEGORY(dtpLog::kFinest, "trace", "dtpModularPlaceHandler::alignMountBottom");
    struct Group {
        std::vector<dtpTemplateItem*> items;
        double height = 0.0, top = 0.0, bottom = 0.0;
    };
    std::map<std::u16string, Group> groups;
    int32_t pageIndex = -1;
    bool mixed = false, heightsAlerted = false, mixedAlerted = false;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        dtpPageItem* page = (*it)->getPageItem();
        if (!page)
            continue;
        const dtpVORNPageItemDataHolder& data = page->getVORNPageItemData();
        if (!data.alignMountBottom) {
            // The walk runs from the last item to the first. An unmarked item met after a marked
            // one sets the flag, and another marked item above it raises the alert. Unmarked items
            // at the very end of the mount do not count.
            mixed = mixed || !groups.empty();
            continue;
        }
        double l = 0.0, t = 0.0, r = 0.0, b = 0.0;
        if (!page->getLocation(l, t, r, b, false, false))
            continue;
        if (pageIndex < 0 && page->getPageItemHelper())
            pageIndex = page->getPageItemHelper()->getPageIndex();
        const Group* previous = nullptr;
        for (const std::u16string& version : data.versions) {
            auto found = groups.find(version);
            if (found == groups.end()) {
                groups[version] = Group{{it->get()}, b - t, t, b};
                continue;
            }
            Group& group = found->second;
            if (previous && previous->height != group.height && !heightsAlerted) {
                DTP_ERROR_ALERT("0xa7a00kVORNAlignHeightsDifferentKey", false);
                heightsAlerted = true;
            }
            previous = &group;
            // Inserting at the front undoes the backward walk, so each group ends up in list
            // order.
            group.items.insert(group.items.begin(), it->get());
            group.height += b - t;
            group.top = std::min(group.top, t);
            group.bottom = std::max(group.bottom, b);
        }
        if (mixed && !mixedAlerted) {
            DTP_ERROR_ALERT("0xa7a00kVORNMixedAlignItemsKey", false);
            mixedAlerted = true;
        }
    }
    if (groups.empty())
        return;
    dtpPagePlaceData page;
    if (!fDocumentHelper->hasColumnData(page, pageIndex) || page.columns.empty())
        return;
    // Without a cell the target is the bottom of the page's first column. In a cell it is the
    // cell's bottom edge, stored in millimetres from the top of the page area and converted to
    // points.
    const double target = fPlaceData->cellID.empty()
                              ? page.columns.front().bottom
                              : fPagePlaceData.top + fDocumentHelper->convertMillimetresToPoints(fPlaceData->cellBottom);
    if (target > placeEnd) {
        for (const auto& [version, group] : groups) {
            DTP_LOG_CATEGORY(dtpLog::kDebug, "dtpModularPlaceHandler",
                             "align bottom for %d items to %f area range %f to %f in version %ls\n",
                             static_cast<int32_t>(group.items.size()), target, group.top, group.bottom, version.c_str());
            double l = 0.0, t = 0.0, r = 0.0, b = 0.0;
            std::vector<dtpPageItem*> pages;
            for (dtpTemplateItem* member : group.items)
                if (locationOf(*member, l, t, r, b))
                    pages.push_back(member->getPageItem());
            // Each group gets its own distance. With a target of 700, a version that ends at 640
            // is shifted by 60 and one that ends at 655 by 45.
            fDocumentHelper->moveItems(pageIndex, target - group.bottom, 0.0, pages);
            std::vector<dtpTemplateItem*> all;
            for (const auto& item : items)
                all.push_back(item.get());
            for (dtpTemplateItem* member : group.items)
                member->moveToNewLocation(all);
        }
        // The caller's end has to follow the moved items, otherwise the space they now fill would
        // lie below the reported end.
        placeEnd = target;
    } else if (target < placeEnd) {
        const dtpVORNObjectRef& object = fPlaceData->getCurrentPlaceItem().objectRef;
        DTP_LOG(dtpLog::kWarning, "Align bottom not performed for %ls/%ls - item below target location %f vs %f",
                object.objectID.c_str(), object.objectTypeID.c_str(), target, placeEnd);
    }
}
