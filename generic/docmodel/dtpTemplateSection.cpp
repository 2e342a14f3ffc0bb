// The template-section engine: section parts, extent, tiling, reflow, split, mounting, update and
// layer actions of a section, on behalf of its page item.

#include "dtpTemplateSection.h"

#include "dtpDocument.h"
#include "dtpDocumentHelper.h"
#include "dtpLog.h"
#include "dtpObjectRetrievalInterface.h"
#include "dtpPageFactory.h"
#include "dtpPageItem.h"
#include "dtpPageItemHelper.h"
#include "dtpPageItemIterator.h"
#include "dtpPlaceData.h"
#include "dtpRawPointers.h"
#include "dtpSectionPartCache.h"
#include "dtpStatus.h"
#include "dtpTemplateItem.h"
#include "dtpUpdateCounts.h"
#include "dtpUpdateOptions.h"
#include "dtpVersionInterface.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <set>
#include <tuple>
#include <utility>

namespace {

using Bounds = dtpRect;

Bounds boundsOf(dtpPageItem& item) { return item.getItemBounds(); }

bool sectionHasSourceRef(const dtpVORNPageItemDataHolder& record) { return !record.attribute.sourceRef.isEmpty(); }

// Runs the replacement with counting suspended, then adds one to the run's template-section count.
// The inner braces matter: the suspension has to end before the increment below them.
void replaceCounted(dtpPageItem& part, const dtpObjectDetail& object) {
    {
        // A nested replacement counts once as a whole.
        dtpUpdateCounts::Suspension suppressed;
        part.replaceContents(object);
    }
    dtpUpdateCounts::ofRun().incrementCount(dtpUpdateCounts::kTemplateSection);
}

// Identifies a section in the part cache by database, section number, layer name and parent
// object. The parent is part of the key although SectionScanner does not compare it, so items with
// the same number and layer but different parents have separate cache entries.
dtpSectionPartCache::Key sectionKey(const dtpPageItem& item, const dtpVORNPageItemDataHolder& record,
                                    const std::u16string& layer) {
    return {item.getPageItemIDData().getDatabase(), record.sid, layer, record.parentObject};
}

// Visits the parts of one section: the items of the document with a source reference, the same
// section number and the same layer name.
class SectionScanner {
public:
    // Copies the item's record and layer name once, so every candidate of a scan is tested against
    // the same values. The item itself is held by reference and must outlive the scanner.
    explicit SectionScanner(dtpPageItem& item)
        : fItem(item), fRecord(item.getVORNPageItemData()), fLayer(item.getLayerName()) {}

    // The parts in walk order, owned by the caller.
    std::vector<std::unique_ptr<dtpPageItem>> scan(bool includeSameObject) {
        std::vector<std::unique_ptr<dtpPageItem>> parts;
        // Without a factory the result is an empty list, which callers cannot tell from a section
        // that has no parts.
        dtpPageFactory* factory = dtpPageFactory::getInstance();
        if (!DTP_ASSERT(factory))
            return parts;
        dtpPageItemIteratorOptions options;
        for (auto flag : {dtpPageItemIteratorOptions::kTextFrames, dtpPageItemIteratorOptions::kGraphicFrames,
                          dtpPageItemIteratorOptions::kGroups, dtpPageItemIteratorOptions::kDescendIntoGroups,
                          dtpPageItemIteratorOptions::kTableOnce})
            options[flag] = true;
        std::unique_ptr<dtpPageItemIterator> items = factory->createSpreadItemIterator(options, fItem);
        while (items && items->hasNext()) {
            std::unique_ptr<dtpPageItem> candidate = items->getCurrentItem();
            if (candidate && isPart(*candidate, includeSameObject))
                parts.push_back(std::move(candidate));
        }
        return parts;
    }

private:
    // A candidate must pass the reference, number and layer tests whatever the flag says. With
    // includeSameObject false it must also show an object of its own: one that shows nothing, or
    // shows the section's parent object, is left out.
    bool isPart(dtpPageItem& candidate, bool includeSameObject) const {
        const dtpVORNPageItemDataHolder& record = candidate.getVORNPageItemData();
        if (!sectionHasSourceRef(record) || record.sid != fRecord.sid || candidate.getLayerName() != fLayer)
            return false;
        return includeSameObject || (!record.object.isEmpty() && record.object != fRecord.parentObject);
    }

    dtpPageItem& fItem;
    const dtpVORNPageItemDataHolder fRecord;
    const std::u16string fLayer;
};

// Gives -1 when the item has no helper. The value is kept as it is, and reflow reads a negative
// index as the page of the part before.
int32_t pageIndexOf(dtpPageItem& item) {
    return item.getPageItemHelper() ? item.getPageItemHelper()->getPageIndex() : -1;
}

// The bottom of the page with that index; no limit when the host cannot tell.
double pageBottom(dtpPageItem& item, int32_t pageIndex) {
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    std::unique_ptr<dtpDocument> document = factory ? factory->getDocument(&item) : nullptr;
    dtpPagePlaceData columns;
    if (document && document->getDocumentHelper() && document->getDocumentHelper()->hasColumnData(columns, pageIndex))
        return columns.bottom;
    // An infinite limit makes the limit test in moveTiled false for every ordinary position, so
    // tiling simply goes on without a page bottom.
    return HUGE_VAL;
}

double unionBottom(const std::vector<dtpPageItem*>& parts) {
    double bottom = 0.0;
    // The first part sets the value instead of being compared with the initial 0, so parts whose
    // bottoms are negative still give a correct result. An empty list gives 0.
    for (size_t i = 0; i < parts.size(); ++i)
        bottom = i == 0 ? boundsOf(*parts[i]).bottom : std::max(bottom, boundsOf(*parts[i]).bottom);
    return bottom;
}

// Moves a tiled part (no lock test), its top no further down than the limit; its new bottom.
// edge names the next target's horizontal edge in the log line.
double moveTiled(dtpPageItem& part, const Bounds& b, double dx, double dy, double limit, const char* edge,
                 double nextX, double nextY, double position) {
    // Shortens the downward shift so that the top stops at the limit. With top 100, dy 50 and
    // limit 120 the shift becomes 20. A part that already starts at or below the limit gets a
    // shift of 0, so it is not pulled back up. The sideways shift is left alone.
    if (b.top + dy > limit) {
        DTP_LOG_CATEGORY(dtpLog::kDebug, dtpPageItem::kLogCategory,
                         "constrained move as it exceeeds t %f, dy %f, limit %f\n", b.top, dy, limit);
        dy = b.top >= limit ? 0.0 : limit - b.top;
    }
    // Shifts within the tolerance in both directions are not carried out, which spares the
    // document changes that nobody would see. The returned bottom still includes the intended dy.
    if ((std::fabs(dx) > dtpPageItem::kMoveTolerance || std::fabs(dy) > dtpPageItem::kMoveTolerance) &&
        part.getPageItemHelper()) {
        part.getPageItemHelper()->moveBy(dx, dy);
        DTP_LOG_CATEGORY(dtpLog::kDebug, dtpPageItem::kLogCategory,
                         "Done tile - next %s %.1f, next top %.1f, row pos %.1f.  Item at left %.1f, top %.1f, "
                         "bottom %.1f\n",
                         edge, nextX, nextY, position, b.left + dx, b.top + dy, b.bottom + dy);
    }
    return b.bottom + dy;
}

}  // namespace

// ---- state

bool dtpTemplateSection::removeMountedItem(dtpPageItem* item) {
    // Looks for the very same pointer, not for an item of equal identity, and takes out the first
    // match. The list does not own its items, so nothing is destroyed here.
    const auto found = std::find(fMountedItems.begin(), fMountedItems.end(), item);
    if (found == fMountedItems.end())
        return false;
    fMountedItems.erase(found);
    return true;
}

// ---- parts and extent

std::vector<std::unique_ptr<dtpPageItem>> dtpTemplateSection::collectParts(dtpPageItem& item, bool includeSameObject) {
    // The cache stores identities, not page items, so each call makes its own fresh items and
    // hands them to the caller. Without a current cache the document is scanned on every call.
    const dtpVORNPageItemDataHolder record = item.getVORNPageItemData();
    const dtpSectionPartCache::Key key = sectionKey(item, record, item.getLayerName());
    dtpSectionPartCache* cache = dtpSectionPartCache::current();
    std::vector<std::unique_ptr<dtpPageItem>> parts;
    if (const std::vector<dtpPageItemIDData>* known = cache ? cache->find(key) : nullptr) {
        dtpPageFactory* factory = dtpPageFactory::getInstance();
        // Identities for which the factory no longer gives an item are passed over, so parts
        // deleted since the scan drop out while the others keep their order.
        for (const dtpPageItemIDData& id : *known)
            if (std::unique_ptr<dtpPageItem> part = factory ? factory->getPageItem(id, -1) : nullptr)
                parts.push_back(std::move(part));
    } else {
        // The scan includes the parts showing the parent object even when the caller does not want
        // them. The cached list is then complete and serves both kinds of call; the filter further
        // down narrows this call's copy.
        parts = SectionScanner(item).scan(true);
        std::vector<dtpPageItemIDData> ids;
        for (const auto& part : parts)
            ids.push_back(part->getPageItemIDData());
        if (cache)
            cache->store(key, std::move(ids));
    }
    // Applies the same rule as isPart, but after the cache: parts that show no object or the
    // section's parent object are removed.
    if (!includeSameObject)
        std::erase_if(parts, [&record](const std::unique_ptr<dtpPageItem>& part) {
            const dtpVORNObjectRef& shown = part->getVORNPageItemData().object;
            return shown.isEmpty() || shown == record.parentObject;
        });
    return parts;
}

bool dtpTemplateSection::isLastPart() {
    // In a run the section's parts are known: the last one still there answers, without every part
    // being made.
    if (const dtpSectionPartCache* cache = dtpSectionPartCache::current()) {
        const dtpSectionPartCache::Key key = sectionKey(fItem, fItem.getVORNPageItemData(), fItem.getLayerName());
        if (const std::vector<dtpPageItemIDData>* known = cache->find(key)) {
            dtpPageFactory* factory = dtpPageFactory::getInstance();
            // Walks from the end and lets the first identity that still yields an item decide. If
            // the last of three parts has been deleted, the second one now counts as the last.
            for (auto id = known->rbegin(); factory && id != known->rend(); ++id)
                if (std::unique_ptr<dtpPageItem> part = factory->getPageItem(*id, -1)) return part->isSameItemAs(fItem);
            // No known part is left, so the asking item counts as the last one. The same answer is
            // given below for an empty scan.
            return true;
        }
    }
    // Reached when there is no cache or it does not know the section yet. In the second case
    // collectParts also stores the list, so the next question about this section takes the shorter
    // way above.
    const std::vector<std::unique_ptr<dtpPageItem>> parts = collectParts(fItem, true);
    return parts.empty() || parts.back()->isSameItemAs(fItem);
}

// Lets one part act for the whole section, since update and layerAction are asked of a single item
// but treat all parts. The last part qualifies, and within a run only until fetch has marked the
// section as acted on. Without a cache the last-part test alone decides.
bool dtpTemplateSection::isPending(const dtpVORNPageItemDataHolder& record) {
    const dtpSectionPartCache* cache = dtpSectionPartCache::current();
    return !(cache && cache->hasActed(sectionKey(fItem, record, fItem.getLayerName()))) && isLastPart();
}

// Uses the mounted items when there are any, else the parts found in the document. The four values
// are written only if at least one part exists; on false they keep what the caller passed in.
bool dtpTemplateSection::getBounds(double& left, double& top, double& right, double& bottom) {
    // Declared outside the branch because parts then holds raw pointers into it; the scanned items
    // must live until the loop has read their bounds.
    std::vector<std::unique_ptr<dtpPageItem>> scanned;
    std::vector<dtpPageItem*> parts = fMountedItems;
    if (parts.empty()) {
        scanned = SectionScanner(fItem).scan(true);
        parts = dtpRawPointers(scanned);
    }
    bool first = true;
    for (dtpPageItem* part : parts) {
        const Bounds b = boundsOf(*part);
        left = first ? b.left : std::min(left, b.left);
        top = first ? b.top : std::min(top, b.top);
        right = first ? b.right : std::max(right, b.right);
        bottom = first ? b.bottom : std::max(bottom, b.bottom);
        first = false;
    }
    return !first;
}

// Finds where the section currently ends, so that addItems can go on from there. Columns with
// parts at left 10, one from 20 to 50 and one from 55 to 90, give x 10, y 90 and an extent of 90 -
// 20 = 70. For rows x is the last part's right edge and y its top.
void dtpTemplateSection::computeExtent(const std::vector<dtpPageItem*>& parts, bool rows, double& x, double& y,
                                       double& extent) {
    bool first = true;
    Bounds last;
    int32_t lastPage = -1;
    double smallestStart = 0.0;
    for (dtpPageItem* part : parts) {
        const Bounds b = boundsOf(*part);
        const int32_t page = pageIndexOf(*part);
        const double start = rows ? b.left : b.top;
        // A part replaces the last one when it is on a later page, or further along: for columns
        // further right, or at the same left within the tolerance and reaching lower; for rows
        // lower, or at exactly the same top and reaching further right.
        bool becomesLast = first || page > lastPage;
        if (!rows)
            becomesLast = becomesLast || b.left > last.left ||
                          (!dtpPageItem::coordinatesDiffer(b.left, last.left) && b.bottom > last.bottom);
        else
            becomesLast = becomesLast || b.top > last.top || (b.top == last.top && b.right > last.right);
        // Taken over all parts, not just those of the last column or row.
        smallestStart = first ? start : std::min(smallestStart, start);
        if (becomesLast) {
            last = b;
            lastPage = page;
        }
        first = false;
    }
    x = rows ? last.right : last.left;
    y = rows ? last.top : last.bottom;
    extent = (rows ? x : y) - smallestStart;
}

// ---- tiling

bool dtpTemplateSection::tile(const std::vector<dtpPageItem*>& parts, double limit) {
    if (parts.empty())
        return false;
    const dtpVORNPageItemDataHolder& record = fItem.getVORNPageItemData();
    const bool rows = record.tileAcross;
    if (rows && record.rightToLeft)
        return tileRightToLeft(parts, limit);
    // A maximum of 0 means unlimited. Otherwise the split offset is taken off, because that much
    // of the distance was already used above the split: a maximum of 400 with an offset of 150
    // leaves 250.
    const bool hasMaximum = record.maxDistance != 0.0;
    const double maximum = record.maxDistance - fSplitOffset;
    const double gap = record.gap;

    // Has to be measured before the first move, as the result compares it with the bottom after
    // tiling.
    const double startBottom = unionBottom(parts);

    // The first part's own corner is the first target, so that part stays where it is and the
    // others are arranged from it. Reordering the list therefore changes where the whole section
    // is anchored.
    const Bounds firstBounds = boundsOf(*parts.front());
    double targetTop = firstBounds.top;
    double targetLeft = firstBounds.left;
    const double startEdge = rows ? firstBounds.left : firstBounds.top;
    double position = 0.0;
    double newBottom = 0.0;
    for (size_t i = 0; i < parts.size(); ++i) {
        dtpPageItem& part = *parts[i];
        const Bounds b = boundsOf(part);
        const double width = b.right - b.left;
        const double height = b.bottom - b.top;
        double dx = targetLeft - b.left;
        double dy = targetTop - b.top;
        // Tells whether the target is at the start of a column or row. A part there is placed even
        // if it exceeds the maximum, since a fresh column would not hold it any better.
        const bool atStart = !dtpPageItem::coordinatesDiffer(rows ? targetLeft : targetTop, startEdge);
        // With a start edge of 100, a maximum of 200, a gap of 10 and heights of 90, the first two
        // parts end 90 and 190 from the edge and fit. The third would end at 290, so it opens a
        // new column.
        const bool fits =
            !hasMaximum || (rows ? targetLeft + width : targetTop + height) - startEdge <= maximum;
        if (!atStart && !fits) {
            // A new column (row) starts at the position after the widest part so far.
            if (rows) {
                // The shifts computed above aimed at the old target and are replaced here.
                // Afterwards the target is the place behind this part in the new row, and position
                // is already the top of the row after it.
                dx = startEdge - b.left;
                dy = position - b.top;
                targetLeft = startEdge + width + gap;
                targetTop = position;
                position += height + gap;
            } else {
                dx = position - b.left;
                dy = startEdge - b.top;
                targetLeft = position;
                targetTop = startEdge + height + gap;
                position += width + gap;
            }
        } else if (!atStart) {
            if (rows) {
                // position keeps the furthest edge reached in the current row or column, so that
                // the next one clears its largest part and not just its latest.
                position = std::max(position, targetTop + height + gap);
                targetLeft += width + gap;
            } else {
                position = std::max(position, targetLeft + width + gap);
                targetTop += height + gap;
            }
        } else {
            if (rows) {
                position = targetTop + height + gap;
                // An oversized part at the start fills the row by itself, so the next target is
                // the start of the following row. The column case below does the same sideways.
                if (hasMaximum && !fits) {
                    targetLeft = startEdge;
                    targetTop = position;
                } else {
                    targetLeft += width + gap;
                }
            } else {
                position = targetLeft + width + gap;
                if (hasMaximum && !fits) {
                    targetLeft = position;
                    targetTop = startEdge;
                } else {
                    targetTop += height + gap;
                }
            }
        }
        const double bottom = moveTiled(part, b, dx, dy, limit, "left", targetLeft, targetTop, position);
        newBottom = i == 0 ? bottom : std::max(newBottom, bottom);
    }
    // Reports only a change of the lowest bottom. Parts that were merely moved sideways, or
    // rearranged above the same bottom, give false.
    return dtpPageItem::coordinatesDiffer(newBottom, startBottom);
}

// Rows mirrored: each part's right edge lies the gap left of the previous part's left edge; a
// row that would reach further left than the maximum from the start edge wraps below the row.
// The page bottom limits a part's top as in the other tilings.
bool dtpTemplateSection::tileRightToLeft(const std::vector<dtpPageItem*>& parts, double limit) {
    const dtpVORNPageItemDataHolder& record = fItem.getVORNPageItemData();
    const bool hasMaximum = record.maxDistance != 0.0;
    const double maximum = record.maxDistance - fSplitOffset;
    const double gap = record.gap;

    const double startBottom = unionBottom(parts);

    const Bounds firstBounds = boundsOf(*parts.front());
    // The right edge of the first part is the fixed edge here, where the other tilings use the
    // left or top one.
    const double startEdge = firstBounds.right;
    double targetRight = startEdge;
    double rowTop = firstBounds.top;
    double rowBottom = firstBounds.top;
    double newBottom = 0.0;
    for (size_t i = 0; i < parts.size(); ++i) {
        dtpPageItem& part = *parts[i];
        const Bounds b = boundsOf(part);
        const double width = b.right - b.left;
        // With a start edge of 500, a maximum of 200, a gap of 10 and widths of 90, the second
        // part would reach 310, a distance of 190, and stays. The third would reach 210, a
        // distance of 290, and wraps back to the right edge. The first part is exempt, however
        // wide it is.
        if (i > 0 && hasMaximum && startEdge - (targetRight - width) > maximum) {
            targetRight = startEdge;
            rowTop = rowBottom + gap;
        }
        const double dx = targetRight - b.right;
        const double bottom = moveTiled(part, b, dx, rowTop - b.top, limit, "right", b.left + dx - gap, rowTop, rowBottom);
        // Takes the bottom that moveTiled returned, so a part held back by the limit counts with
        // its real place when the next row's top is derived.
        rowBottom = std::max(rowBottom, bottom);
        targetRight = b.left + dx - gap;
        newBottom = i == 0 ? bottom : std::max(newBottom, bottom);
    }
    return dtpPageItem::coordinatesDiffer(newBottom, startBottom);
}

// Tiles each page by itself, starting from that page's first part in the given order, so the
// caller should have sorted the list.
bool dtpTemplateSection::reflow(std::vector<dtpPageItem*>& parts) {
    std::map<int32_t, std::vector<dtpPageItem*>> pages;
    int32_t previousPage = -1;
    for (dtpPageItem* part : parts) {
        int32_t page = pageIndexOf(*part);
        // A part whose page is unknown joins the page of the part before it. Those at the front of
        // the list, with nothing before them, share the group -1.
        if (page < 0)
            page = previousPage;
        previousPage = page;
        const Bounds b = boundsOf(*part);
        DTP_LOG_CATEGORY(dtpLog::kDebug, dtpPageItem::kLogCategory, "item is at %d, %f, %f\n", page, b.left, b.top);
        pages[page].push_back(part);
    }
    // Must precede the tiling, which subtracts the offset from the maximum; the parts are laid out
    // anew here, so an earlier split no longer shortens their columns.
    if (!pages.empty())
        clearSplitOffset();
    bool moved = false;
    // tile stands on the left of the or, so that it runs for every page even after one has already
    // reported a change.
    for (auto& [page, pageParts] : pages)
        moved = tile(pageParts, pageBottom(fItem, page)) || moved;
    return moved;
}

// Uses the bottom of the page the section's own item is on for all mounted items, whereas reflow
// looks up a limit for each page.
bool dtpTemplateSection::reflowMountedItems() { return tileMountedItems(pageBottom(fItem, pageIndexOf(fItem))); }

// Puts one copy of the item in the document for each object, beginning at x, y. extent is the
// distance the last column or row already uses, as computeExtent gives it; objects whose copy
// fails are passed over.
void dtpTemplateSection::addItems(double x, double y, double extent, const std::vector<dtpObjectDetail>& objects,
                                  bool forced) {
    if (!fItem.getPageItemHelper()) {
        DTP_LOG_CATEGORY(dtpLog::kError, dtpPageItem::kLogCategory, "updateAddItems has invalid page item helper");
        return;
    }
    const dtpVORNPageItemDataHolder record = fItem.getVORNPageItemData();
    const bool rows = record.tileAcross;
    const double gap = record.gap;
    double referenceLeft = x, referenceTop = y, rightmost = x, lowest = y;
    // Finds the corner to which new columns or rows return. A forced call keeps the given point
    // for this, as update sorts and tiles the parts again after adding.
    if (!forced)
        fItem.getLocation(referenceLeft, referenceTop, rightmost, lowest, true, false);
    double currentX = x, currentY = y, running = extent;
    for (const dtpObjectDetail& object : objects) {
        std::unique_ptr<dtpPageItem> copy = fItem.duplicate();
        if (!copy)
            continue;
        // The contents go in before the copy is measured, because width, height and the wrapping
        // decision depend on them.
        replaceCounted(*copy, object);
        if (!copy->getPageItemHelper() || !copy->getPageItemHelper()->isValid())
            continue;
        Bounds b = boundsOf(*copy);
        const double width = b.right - b.left;
        const double height = b.bottom - b.top;
        running += rows ? width : height;
        // With a maximum of 200, 150 used and a copy 60 high, the sum is 210: the copy starts a
        // new column and the count restarts at 60. If the copy is already at the start of a column
        // its position is kept, so an oversized one leaves no empty column behind.
        if (record.maxDistance > 0.0 && running > record.maxDistance) {
            if (rows && dtpPageItem::coordinatesDiffer(currentX, referenceLeft)) {
                currentX = referenceLeft;
                currentY = lowest + gap;
            } else if (!rows && dtpPageItem::coordinatesDiffer(currentY, referenceTop)) {
                currentX = rightmost + gap;
                currentY = referenceTop;
            }
            running = rows ? width : height;
        }
        copy->move(currentX - b.left, currentY - b.top);
        // The bounds are read again after the move, so the next copy is placed from where this one
        // really is.
        b = boundsOf(*copy);
        lowest = std::max(lowest, b.bottom);
        rightmost = std::max(rightmost, b.right);
        if (rows)
            currentX = b.right + gap, currentY = b.top;
        else
            currentX = b.left, currentY = b.bottom + gap;
        running += gap;
    }
}

// ---- splitting

bool dtpTemplateSection::canSplit(bool restricted, double* splitPoint, bool upward) {
    const dtpVORNPageItemDataHolder& record = fItem.getVORNPageItemData();
    // Mode 1 permits splitting in every case, mode 2 only when the caller is not restricted; other
    // modes forbid it, as does a missing source reference.
    const int32_t mode = record.getCanSplitObject();
    if (!sectionHasSourceRef(record) || !(mode == 1 || (mode == 2 && !restricted)))
        return false;
    // A null split point asks just for the permission, without any adjustment.
    if (!splitPoint)
        return true;
    const double original = *splitPoint;
    std::vector<dtpPageItem*> items = fMountedItems;
    if (upward)
        std::reverse(items.begin(), items.end());
    // Moves the split point out of every mounted item it would cut. Items at 0 to 100 and 110 to
    // 200 with a point of 150 give 200 going down and 110 going up. Each item is tested against
    // the point as already moved, hence the reversed order when going up.
    for (dtpPageItem* mounted : items) {
        dtpPageItem* measured = mounted->isSameItemAs(fItem) && !fItem.isPlaceComplete() ? &fItem : mounted;
        const Bounds b = boundsOf(*measured);
        // An item whose bottom is within the tolerance below the point does not count as cut, so
        // rounding differences do not push the point on.
        if (*splitPoint > b.top && b.bottom > *splitPoint + dtpPageItem::kGreaterTolerance)
            *splitPoint = upward ? b.top : b.bottom;
    }
    DTP_LOG_CATEGORY(dtpLog::kDebug, dtpPageItem::kLogCategory, "Adjusting split point from %f to %f\n", original,
                     *splitPoint);
    return true;
}

// Divides the mounted items between this section and a second page item. On failure splitDone is
// left as it was and the mounted items are unchanged.
bool dtpTemplateSection::split(std::unique_ptr<dtpPageItem>& newItem, double y, bool& splitDone) {
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    newItem = factory ? factory->getPageItem(fItem.getPageItemIDData(), -1) : nullptr;
    if (!newItem)
        return DTP_FAIL_CATEGORY_FALSE(dtpLog::kInfo, dtpPageItem::kLogCategory, dtpStatus::kHost,
                                       "Split of item ID %ls not done - no second page item for it\n",
                                       fItem.getPageItemIDData().getUIDString().c_str());
    dtpTemplateSection& lower = newItem->getTemplateSection();
    double smallestTop = HUGE_VAL;
    std::vector<dtpPageItem*> kept;
    for (dtpPageItem* mounted : fMountedItems) {
        const Bounds b = boundsOf(*mounted);
        smallestTop = std::min(smallestTop, b.top);
        // An item reaching below the cut goes to the lower section as a whole. Where the section's
        // own item is in the list, the lower section gets the new item instead, so that it does
        // not point at the page item of the upper one.
        if (b.bottom > y + dtpPageItem::kGreaterTolerance)
            lower.fMountedItems.push_back(mounted == &fItem ? newItem.get() : mounted);
        else
            kept.push_back(mounted);
    }
    fMountedItems = std::move(kept);
    // The new item began with the identity of the upper section; it now takes that of the first
    // item it really holds.
    if (!lower.fMountedItems.empty())
        newItem->setPageItemIDData(lower.fMountedItems.front()->getPageItemIDData());
    // Remembers how much of the column lies above the cut. With tops starting at 100 and a cut at
    // 250 the offset is 150, plus what an earlier split had left. Rows measure their maximum
    // sideways, so a horizontal cut uses up none of it.
    lower.fSplitOffset = fItem.getVORNPageItemData().tileAcross ? 0.0 : y - smallestTop + fSplitOffset;
    DTP_LOG_CATEGORY(dtpLog::kDebug, dtpPageItem::kLogCategory, "Split - new item mounted items is %d, old kept %d\n",
                     static_cast<int32_t>(lower.fMountedItems.size()), static_cast<int32_t>(fMountedItems.size()));
    splitDone = true;
    return true;
}

// ---- mounting, updating and layer actions

dtpFetchResult<std::vector<dtpObjectDetail>> dtpTemplateSection::fetchObjects(const dtpVORNPageItemDataHolder& record,
                                                                              const char* outcome) {
    using Result = dtpFetchResult<std::vector<dtpObjectDetail>>;
    // A missing retrieval service is turned into a failed result, not an empty list, so callers
    // treat it like any other fetch failure.
    dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
    const Result fetched = DTP_ASSERT(retrieval)
                               ? retrieval->fetchRefObjects(record.getContextID(), record.getWorkspaceID(),
                                                            record.parentObject, record.getVersionID(),
                                                            record.attribute.sourceRef,
                                                            fItem.getPlaceDataHolder().mountSource)
                               : Result::failure(dtpFetchReason::kNotConnected);
    // Unknown is not empty: the section keeps every part as it is, none deleted, emptied or added.
    if (fetched.failed)
        DTP_LOG_CATEGORY(dtpLog::kError, dtpPageItem::kLogCategory,
                         "Template section of item ID %ls %s - its objects could not be fetched\n",
                         fItem.getPageItemIDData().getUIDString().c_str(), outcome);
    return fetched;
}

dtpStatus dtpTemplateSection::fetch(const dtpVORNPageItemDataHolder& record, const std::vector<dtpPageItem*>& parts,
                                    const char* outcome, State& state) {
    dtpFetchResult<std::vector<dtpObjectDetail>> fetched = fetchObjects(record, outcome);
    // fetchObjects logged it.
    if (fetched.failed)
        return dtpStatus::ofFetch(fetched.reason);
    // Marked only after a successful fetch; when the fetch fails the section stays open for
    // another attempt in the same run.
    if (dtpSectionPartCache* cache = dtpSectionPartCache::current())
        cache->markActed(sectionKey(fItem, record, fItem.getLayerName()));
    state.objects = std::move(fetched.value);
    // Kept apart because the callers take matched objects out of the list. An empty list later on
    // may mean that everything was matched, not that the server had nothing.
    state.serverHadObjects = !state.objects.empty();
    computeExtent(parts, record.tileAcross, state.x, state.y, state.extent);
    return dtpStatus::ok();
}

// Applies the section during placing: binds it to the current place item, fetches its objects, has
// them mounted, then decides whether the item stays. count is 0 on the early returns and otherwise
// the number of objects, not of copies made.
int32_t dtpTemplateSection::process(dtpPlaceData& request, int32_t& count, dtpTemplateItem* parent) {
    dtpVORNPageItemDataHolder record = fItem.getPageItemDataHolder();
    count = 0;
    if (!sectionHasSourceRef(record))
        return dtpPageItem::kTemplateApplied;
    // Without a current place item the record is left alone and the objects already held in
    // fObjects are used.
    if (request.currentItem < request.placeItems.size()) {
        dtpPageFactory* factory = dtpPageFactory::getInstance();
        std::unique_ptr<dtpDocument> document = factory ? factory->getDocument(&fItem) : nullptr;
        if (document) {
            dtpVORNDocDataHolder documentData = document->getVORNDocData();
            // Raises the document's counter and stores it back, so the next section gets another
            // number: a counter of 4 becomes 5, and 5 is this section's number. SectionScanner
            // later recognises the parts by it.
            ++documentData.si;
            document->setVORNDocData(documentData);
            record.sid = documentData.si;
        } else {
            DTP_LOG_CATEGORY(dtpLog::kError, dtpPageItem::kLogCategory, "Cannot find document for template section?");
        }
        record.parentObject = request.getCurrentPlaceItem().objectRef;
        // Stored before the item is handled, because handle duplicates this item for each object.
        fItem.setVORNPageItemData(record);
        const dtpFetchResult<std::vector<dtpObjectDetail>> fetched = fetchObjects(record, "not applied");
        if (fetched.failed)
            return dtpPageItem::kTemplateFailed;
        fObjects = fetched.value;
    }
    // Taken now because adoptFirstMountedItem empties fObjects when the mounting is finished.
    const size_t objectCount = fObjects.size();
    fItem.handleTemplateSection(request, parent);
    count = static_cast<int32_t>(objectCount);
    // The item stays if something was mounted, or if it may remain without content. With no
    // objects and permission to remain, it becomes its own single mounted item. In the other cases
    // it is destroyed and the caller is told so.
    if ((objectCount > 0 && !fMountedItems.empty()) || !record.deleteNoContent) {
        if (objectCount == 0 && !record.deleteNoContent) {
            DTP_LOG_CATEGORY(dtpLog::kDebug, dtpPageItem::kLogCategory,
                             "applyToTemplate adding this into fMountedItems %x\n",
                             static_cast<unsigned>(reinterpret_cast<uintptr_t>(&fItem)));
            fMountedItems.push_back(&fItem);
        }
        return dtpPageItem::kTemplateApplied;
    }
    DTP_LOG_CATEGORY(dtpLog::kDebug, dtpPageItem::kLogCategory,
                     "Destroying the page item mountSize=%d, fMountedItems.size()=%d\n",
                     static_cast<int32_t>(objectCount), static_cast<int32_t>(fMountedItems.size()));
    fItem.destroy();
    return dtpPageItem::kTemplateDeleted;
}

void dtpTemplateSection::handle(dtpPlaceData& request, dtpTemplateItem* parent) {
    DTP_LOG_CATEGORY(dtpLog::kDebug, dtpPageItem::kLogCategory, "handleTemplateSection - for item %ls\n",
                     fItem.getPageItemIDData().getUIDString().c_str());
    if (!fItem.getPageItemHelper() || fObjects.empty())
        return;
    // The parent is required because it takes ownership of the copies; fMountedItems holds plain
    // pointers to them.
    if (!parent) {
        DTP_LOG_CATEGORY(dtpLog::kError, dtpPageItem::kLogCategory, "Parent for template section not specified");
        return;
    }
    for (const dtpObjectDetail& object : fObjects) {
        std::unique_ptr<dtpPageItem> copy = fItem.duplicate();
        if (!copy) {
            dtpSoftwareAssert(__FILE__, __LINE__, DTP_FUNCTION, "handleTemplateSection - should copy 1 thing");
            continue;
        }
        auto copyItem = std::make_unique<dtpTemplateItem>(std::move(copy), parent, true);
        if (!copyItem->getPageItem()) {
            DTP_LOG_CATEGORY(dtpLog::kError, dtpPageItem::kLogCategory, "Couldn't create template item");
            continue;
        }
        // The copy is filled before it joins the parent's children. Handing over the template item
        // does not move the page item, so the pointer stored in fMountedItems stays good for as
        // long as the parent keeps that child.
        handleCopied(*copyItem, object, request);
        parent->addChild(std::move(copyItem));
    }
    // Has to wait until the loop is done, since every copy is made from the item that this call
    // removes.
    fItem.adoptFirstMountedItem();
}

void dtpTemplateSection::handleCopied(dtpTemplateItem& copyItem, const dtpObjectDetail& object,
                                      dtpPlaceData& request) {
    dtpPageItem* copy = copyItem.getPageItem();
    DTP_LOG_CATEGORY(dtpLog::kDebug, dtpPageItem::kLogCategory, "handleCopiedSection - page item %ls, for object %ls\n",
                     copy->getPageItemIDData().getUIDString().c_str(), object.objectRef.objectID.c_str());
    dtpVORNPageItemDataHolder record = copy->getVORNPageItemData();
    record.object = object.objectRef;
    copy->setVORNPageItemData(record);

    // Works on its own request, so the version and the single object set below do not reach the
    // caller's request or the next copy.
    dtpPlaceData copyRequest = request;
    dtpVersionInterface* versions = dtpVersionInterface::getInstance();
    const std::u16string version = record.getVersionID();
    const std::vector<dtpVersionDetail> mapping =
        versions && !version.empty() ? versions->fetchMapping({version}).value : std::vector<dtpVersionDetail>();
    // Without a version or a mapping the request gets an empty version detail, not the one
    // inherited from the caller.
    copyRequest.setVersion(mapping.empty() ? dtpVersionDetail() : mapping.front());
    copyRequest.versionMapping = mapping;
    copyRequest.clearPlaceItems();
    copyRequest.addObjectPlace(object.objectRef);
    // With no siblings given, the copy itself has nothing to anchor to, while its members are
    // still anchored to one another.
    copyItem.locateAnchors({});
    // A copy that was deleted while being applied is not mounted, so it takes no part in tiling or
    // in choosing the item to adopt.
    if (copy->applyToTemplateItem(copyItem, copyRequest) == dtpPageItem::kTemplateDeleted) {
        DTP_LOG_CATEGORY(dtpLog::kDebug, dtpPageItem::kLogCategory,
                         "handleCopiedSection copiedPageItem was deleted in applyToTemplateSection");
        return;
    }
    DTP_LOG_CATEGORY(dtpLog::kDebug, dtpPageItem::kLogCategory,
                     "handleCopiedSection adding copied item to fMountedItems %x\n",
                     static_cast<unsigned>(reinterpret_cast<uintptr_t>(copy)));
    fMountedItems.push_back(copy);
}

// Lets the section's item stand for its first mounted copy. With nothing mounted the item is left
// in place and the result is false; otherwise the result tells whether tiling changed the bottom.
bool dtpTemplateSection::adoptFirstMountedItem() {
    fObjects.clear();
    clearSplitOffset();
    if (fMountedItems.empty())
        return false;
    // The order matters: the template item is removed under its own identity first. After the
    // identity changes, this object refers to the first copy.
    fItem.destroy();
    fItem.setPageItemIDData(fMountedItems.front()->getPageItemIDData());
    return fItem.reflowMountedItems();
}

bool dtpTemplateSection::update(const dtpUpdateOptions& options) {
    const dtpVORNPageItemDataHolder record = fItem.getVORNPageItemData();
    // Returning true here means there is nothing for this part to do, which is not a failure. The
    // same holds for an object the options do not match.
    if (!isPending(record))
        return true;
    const dtpVORNPlaceDataHolder place = fItem.getPlaceDataHolder();
    if (!options.matchesObject(place.autopageMountObject))
        return true;

    std::vector<std::unique_ptr<dtpPageItem>> parts = collectParts(fItem, false);
    std::vector<dtpPageItem*> partPointers = dtpRawPointers(parts);
    // A forced update first brings the existing parts into order, so that the extent fetch derives
    // from them describes the tidied layout.
    if (options.forced) {
        sortParts(partPointers);
        reflow(partPointers);
    }
    State section;
    // Nothing has been replaced, added or deleted at this point, so a failed fetch leaves the
    // contents of all parts alone.
    if (fetch(record, partPointers, "not updated", section).failed())
        return false;
    auto& [objects, serverHadObjects, x, y, extent] = section;

    // Parts already showing a fetched object are settled here and leave both lists. A forced
    // update skips this, so its parts are refilled even when their object is unchanged.
    if (!options.forced)
        matchPartsToObjects(parts, objects, options);
    // A reused part takes its continuation parts (those showing its former object) out of the
    // list with it; they stay in the document as further parts. Each part's object is read once.
    {
        // The shown objects must be noted beforehand, because replacing a part changes what it
        // shows. With parts showing A, A, B and objects X, Y, the first part gets X, the second is
        // passed over as a continuation of A, and the third gets Y.
        std::vector<dtpVORNObjectRef> shown;
        shown.reserve(parts.size());
        for (const std::unique_ptr<dtpPageItem>& part : parts) shown.push_back(part->getVORNPageItemData().object);
        std::set<dtpVORNObjectRef> reused;
        size_t next = 0, taken = 0;
        for (; next < parts.size() && taken < objects.size(); ++next) {
            if (reused.count(shown[next])) continue;
            replaceCounted(*parts[next], objects[taken++]);
            reused.insert(shown[next]);
        }
        // What remains are the objects for which there was no part; they are added as new copies
        // below.
        objects.erase(objects.begin(), objects.begin() + static_cast<std::ptrdiff_t>(taken));
        std::vector<std::unique_ptr<dtpPageItem>> rest;
        for (; next < parts.size(); ++next)
            if (!reused.count(shown[next])) rest.push_back(std::move(parts[next]));
        parts = std::move(rest);
    }
    if (!objects.empty()) {
        addItems(x, y, extent, objects, options.forced);
        if (options.forced) {
            std::vector<std::unique_ptr<dtpPageItem>> again = collectParts(fItem, false);
            std::vector<dtpPageItem*> againPointers = dtpRawPointers(again);
            sortParts(againPointers);
            reflow(againPointers);
        }
    }
    // Parts left over have no object any more. If the server returned none at all, the section's
    // own item, when it is among them, is emptied instead of destroyed, so that the section keeps
    // a place in the document.
    for (const std::unique_ptr<dtpPageItem>& part : parts) {
        dtpUpdateCounts::ofRun().incrementCount(dtpUpdateCounts::kTemplateSection);
        if (serverHadObjects || !part->isSameItemAs(fItem))
            part->destroy();
        else
            part->replaceContents(dtpObjectDetail());
    }
    return true;
}

// Pairs parts with the objects they already show and updates their contents in place. On return
// parts holds those to be reused or removed, and objects those still without a part, in their
// fetched order.
void dtpTemplateSection::matchPartsToObjects(std::vector<std::unique_ptr<dtpPageItem>>& parts,
                                             std::vector<dtpObjectDetail>& objects, const dtpUpdateOptions& options) {
    std::set<dtpVORNObjectRef> seen;
    std::vector<std::unique_ptr<dtpPageItem>> unmatched;
    // The objects not matched yet, by reference, earliest last.
    std::map<dtpVORNObjectRef, std::vector<size_t>> open;
    // Filled from the end so that taking the last index yields the earliest object: A, B, A gives
    // the indexes 2, 0 for A, and 0 is used first.
    for (size_t i = objects.size(); i-- > 0;) open[objects[i].objectRef].push_back(i);
    std::vector<bool> matched(objects.size(), false);
    for (std::unique_ptr<dtpPageItem>& part : parts) {
        const dtpVORNObjectRef shown = part->getVORNPageItemData().object;
        // A further part showing the same object is a continuation. It is left out of both the
        // update and the unmatched list, so the caller neither refills nor deletes it.
        if (!seen.insert(shown).second)
            continue;
        // With this option the visited part counts as up to date whatever it shows, and all
        // objects count as matched, so none is added. Only the part's contents are refreshed.
        if (options.dontUpdateValue) {
            matched.assign(objects.size(), true);
            updateChildren(*part, options);
            continue;
        }
        const auto same = open.find(shown);
        if (same != open.end() && !same->second.empty()) {
            updateChildren(*part, options);
            matched[same->second.back()] = true;
            same->second.pop_back();
            continue;
        }
        unmatched.push_back(std::move(part));
    }
    size_t kept = 0;
    for (size_t i = 0; i < objects.size(); ++i)
        if (!matched[i]) objects[kept++] = std::move(objects[i]);
    objects.resize(kept);
    parts = std::move(unmatched);
}

void dtpTemplateSection::updateChildren(dtpPageItem& part, const dtpUpdateOptions& options) {
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    if (!factory)
        return;
    dtpPageItemIteratorOptions childOptions;
    // Turns on every flag of the range except the layer test. The loop relies on the order of the
    // enumeration, so a flag inserted between the two ends is switched on as well.
    for (size_t flag = dtpPageItemIteratorOptions::kTextFrames; flag <= dtpPageItemIteratorOptions::kTableOnce; ++flag)
        childOptions.flags[flag] = flag != dtpPageItemIteratorOptions::kLayerTest;
    std::unique_ptr<dtpPageItemIterator> children = factory->createChildIterator(childOptions, part);
    dtpDocument::updateIteratorItems(children.get(), options);
}

// Reads page, bounds and layer name once per part and sorts those, rather than asking the host in
// every comparison. The stable sort keeps the given order for parts equal in all four values.
// Coordinates are compared exactly, without the tolerance.
void dtpTemplateSection::sortParts(std::vector<dtpPageItem*>& parts) {
    struct Sortable {
        int32_t page;
        Bounds bounds;
        std::u16string layer;
        dtpPageItem* part;
    };
    std::vector<Sortable> keyed;
    for (dtpPageItem* part : parts)
        keyed.push_back({pageIndexOf(*part), boundsOf(*part), part->getLayerName(), part});
    std::stable_sort(keyed.begin(), keyed.end(), [](const Sortable& a, const Sortable& b) {
        return std::tie(a.page, a.bounds.top, a.bounds.left, a.layer) <
               std::tie(b.page, b.bounds.top, b.bounds.left, b.layer);
    });
    for (size_t i = 0; i < parts.size(); ++i)
        parts[i] = keyed[i].part;
}

// Follows the course of update, but lets each part decide by layerActionForObject whether it takes
// an object. Parts showing the parent object or nothing take part too, unlike in update.
bool dtpTemplateSection::layerAction(const dtpLayerVersionMap& layerMap, bool second, int32_t mode, bool last) {
    const dtpVORNPageItemDataHolder record = fItem.getVORNPageItemData();
    if (!isPending(record))
        return true;
    std::vector<std::unique_ptr<dtpPageItem>> parts = collectParts(fItem, true);
    State section;
    if (fetch(record, dtpRawPointers(parts), "left without layer action", section).failed())
        return false;
    auto& [objects, serverHadObjects, x, y, extent] = section;

    // The first pass offers each part the object it already shows, the second offers the remaining
    // parts whatever is left. With parts showing A and C and objects A and B, the first part takes
    // A and then the second may take B.
    for (const bool anyObject : {false, true}) {
        // The binding is captured by name: structured bindings in lambdas are newer than some compilers.
        std::erase_if(parts, [&, &objects = objects](const std::unique_ptr<dtpPageItem>& part) {
            const dtpVORNObjectRef shown = part->getVORNPageItemData().object;
            // In this mode each part acts on its own object and leaves the list, so it is not
            // destroyed below. The fetched objects are dropped as well, so no copies are made for
            // them.
            if (mode == 2) {
                objects.clear();
                part->layerActionForObject(shown, layerMap, second, 2, last);
                return true;
            }
            bool accepted = false;
            // An accepted object leaves the list at once, so no later part is offered it and
            // addItems does not place it a second time.
            std::erase_if(objects, [&](const dtpObjectDetail& object) {
                if ((anyObject || object.objectRef == shown) &&
                    part->layerActionForObject(object.objectRef, layerMap, second, mode, last)) {
                    accepted = true;
                    return true;
                }
                return false;
            });
            return accepted;
        });
    }
    if (!objects.empty())
        addItems(x, y, extent, objects, false);
    // These parts accepted nothing. They are destroyed as in update, except that when the server
    // had no objects the section's own item stays and gets the action with an empty reference.
    for (const std::unique_ptr<dtpPageItem>& part : parts) {
        if (serverHadObjects || !part->isSameItemAs(fItem))
            part->destroy();
        else
            fItem.layerActionForObject(dtpVORNObjectRef(), layerMap, second, mode, last);
    }
    return true;
}
