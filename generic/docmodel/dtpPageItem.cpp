// The generic page item: neutral defaults, lock state, place information, and the update,
// write-back, layer and relink flow of template-section items.

#include "dtpPageItem.h"

#include "dtpDocument.h"
#include "dtpDocumentHelper.h"
#include "dtpFrameUpdateDataManipulator.h"
#include "dtpLog.h"
#include "dtpObjectRetrievalInterface.h"
#include "dtpPageFactory.h"
#include "dtpPageItemHelper.h"
#include "dtpPageItemIterator.h"
#include "dtpPageItemTextHelper.h"
#include "dtpPlaceData.h"
#include "dtpQueryHolder.h"
#include "dtpSectionPartCache.h"
#include "dtpTemplateItem.h"
#include "dtpUpdateCounts.h"
#include "dtpUpdateOptions.h"
#include "dtpVersionInterface.h"
#include "dtpVersionMapping.h"
#include "dtpXMLElement.h"

#include <utility>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <set>

namespace {

const char* const kCategory = "dtpPageItem";
const char* const kLayerCategory = "getMountedLayerVersionData";

const dtpVORNPageItemDataHolder& emptyRecord() {
    static const dtpVORNPageItemDataHolder empty;
    return empty;
}

bool hasSourceRef(const dtpVORNPageItemDataHolder& record) { return !record.attribute.sourceRef.isEmpty(); }

std::u16string joined(const std::set<std::u16string>& values, const std::u16string& separator) {
    std::u16string text;
    for (const std::u16string& value : values) {
        if (!text.empty())
            text += separator;
        text += value;
    }
    return text;
}

void replaceCounted(dtpPageItem& part, const dtpObjectDetail& object) {
    {
        // A nested replacement counts once as a whole.
        dtpUpdateCounts::Suspension suppressed;
        part.replaceContents(object);
    }
    dtpUpdateCounts::getInstance().incrementCount(dtpUpdateCounts::kTemplateSection);
}

using Bounds = dtpRect;

Bounds boundsOf(dtpPageItem& item) { return item.getItemBounds(); }

dtpSectionPartCache::Key sectionKey(const dtpPageItem& item, const dtpVORNPageItemDataHolder& record,
                                    const std::u16string& layer) {
    return {item.getPageItemIDData().getDatabase(), record.sid, layer, record.parentObject};
}

// True when this is the section's last part and nothing has acted on the section in this run: the
// section is acted on once, from its last part.
bool sectionPending(dtpPageItem& item, const dtpVORNPageItemDataHolder& record) {
    return !dtpSectionPartCache::getInstance().hasActed(sectionKey(item, record, item.getLayerName())) &&
           item.isLastSectionPart();
}

// Visits the parts of one section: the items of the document with a source reference, the same
// section number and the same layer name.
class SectionScanner {
public:
    explicit SectionScanner(dtpPageItem& item)
        : fItem(item), fRecord(item.getVORNPageItemData()), fLayer(item.getLayerName()) {}

    // The parts in walk order, owned by the caller.
    std::vector<std::unique_ptr<dtpPageItem>> scan(bool includeSameObject) {
        std::vector<std::unique_ptr<dtpPageItem>> parts;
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
    bool isPart(dtpPageItem& candidate, bool includeSameObject) const {
        const dtpVORNPageItemDataHolder& record = candidate.getVORNPageItemData();
        if (!hasSourceRef(record) || record.sid != fRecord.sid || candidate.getLayerName() != fLayer)
            return false;
        return includeSameObject || (!record.object.isEmpty() && record.object != fRecord.parentObject);
    }

    dtpPageItem& fItem;
    const dtpVORNPageItemDataHolder fRecord;
    const std::u16string fLayer;
};

std::vector<dtpPageItem*> pointersOf(const std::vector<std::unique_ptr<dtpPageItem>>& items) {
    std::vector<dtpPageItem*> pointers;
    for (const auto& item : items)
        pointers.push_back(item.get());
    return pointers;
}

// The bottom of the page with that index; no limit when the host cannot tell.
double pageBottom(dtpPageItem& item, int32_t pageIndex) {
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    std::unique_ptr<dtpDocument> document = factory ? factory->getDocument(&item) : nullptr;
    dtpPagePlaceData columns;
    if (document && document->getDocumentHelper() && document->getDocumentHelper()->hasColumnData(columns, pageIndex))
        return columns.bottom;
    return HUGE_VAL;
}

double unionBottom(const std::vector<dtpPageItem*>& parts) {
    double bottom = 0.0;
    for (size_t i = 0; i < parts.size(); ++i)
        bottom = i == 0 ? boundsOf(*parts[i]).bottom : std::max(bottom, boundsOf(*parts[i]).bottom);
    return bottom;
}

// Moves a tiled part (no lock test), its top no further down than the limit; its new bottom.
// edge names the next target's horizontal edge in the log line.
double moveTiled(dtpPageItem& part, const Bounds& b, double dx, double dy, double limit, const char* edge,
                 double nextX, double nextY, double position) {
    if (b.top + dy > limit) {
        DTP_LOG_CATEGORY(dtpLog::kDebug, kCategory, "constrained move as it exceeeds t %f, dy %f, limit %f\n", b.top,
                         dy, limit);
        dy = b.top >= limit ? 0.0 : limit - b.top;
    }
    if ((std::fabs(dx) > dtpPageItem::kMoveTolerance || std::fabs(dy) > dtpPageItem::kMoveTolerance) &&
        part.getPageItemHelper()) {
        part.getPageItemHelper()->moveBy(dx, dy);
        DTP_LOG_CATEGORY(dtpLog::kDebug, kCategory,
                         "Done tile - next %s %.1f, next top %.1f, row pos %.1f.  Item at left %.1f, top %.1f, "
                         "bottom %.1f\n",
                         edge, nextX, nextY, position, b.left + dx, b.top + dy, b.bottom + dy);
    }
    return b.bottom + dy;
}

}  // namespace

// ---- construction and the non-virtual operations

dtpPageItem::dtpPageItem(std::unique_ptr<dtpPageItemHelper> helper) : fHelper(std::move(helper)) {}

dtpPageItem::~dtpPageItem() = default;

void dtpPageItem::setPageItemHelper(std::unique_ptr<dtpPageItemHelper> helper) { fHelper = std::move(helper); }

const dtpVORNPageItemDataHolder& dtpPageItem::getVORNPageItemData() const {
    const dtpVORNPageItemDataHolder* record = fHelper ? fHelper->getVORNPageItemData() : nullptr;
    return record ? *record : emptyRecord();
}

void dtpPageItem::setVORNPageItemData(const dtpVORNPageItemDataHolder& record) {
    if (fHelper)
        fHelper->setVORNPageItemData(record);
}

bool dtpPageItem::isSameItem(const dtpPageItem* other) const {
    return other && fHelper && other->fHelper && fHelper->isSameItem(other->fHelper.get());
}

bool dtpPageItem::isSameItemAs(const dtpPageItem& other) const {
    return fHelper && fHelper->isSameItem(other.fHelper.get());
}

bool dtpPageItem::isDifferentItem(const dtpPageItem& other) const {
    return fHelper && !fHelper->isSameItem(other.fHelper.get());
}

bool dtpPageItem::isGroupItem() const { return fHelper && fHelper->isGroupItem(false); }

bool dtpPageItem::isInItemBox(double x, double y) const { return fHelper && fHelper->isInItemBox(x, y); }

dtpRect dtpPageItem::getItemBounds() {
    dtpRect bounds;
    getLocation(bounds.left, bounds.top, bounds.right, bounds.bottom, false, false);
    return bounds;
}

bool dtpPageItem::isTemplateSectionItem() const { return hasSourceRef(getVORNPageItemData()); }

bool dtpPageItem::removeMountedItem(dtpPageItem* item) {
    const auto found = std::find(fMountedItems.begin(), fMountedItems.end(), item);
    if (found == fMountedItems.end())
        return false;
    fMountedItems.erase(found);
    return true;
}

void dtpPageItem::addMountedItemsTo(std::set<dtpPageItem*>& items) const {
    items.insert(fMountedItems.begin(), fMountedItems.end());
}

// ---- section parts

std::vector<std::unique_ptr<dtpPageItem>> dtpPageItem::collectSectionParts(dtpPageItem& item, bool includeSameObject) {
    const dtpVORNPageItemDataHolder record = item.getVORNPageItemData();
    const dtpSectionPartCache::Key key = sectionKey(item, record, item.getLayerName());
    dtpSectionPartCache& cache = dtpSectionPartCache::getInstance();
    std::vector<std::unique_ptr<dtpPageItem>> parts;
    if (const std::vector<dtpPageItemIDData>* known = cache.find(key)) {
        dtpPageFactory* factory = dtpPageFactory::getInstance();
        for (const dtpPageItemIDData& id : *known)
            if (std::unique_ptr<dtpPageItem> part = factory ? factory->getPageItem(id, -1) : nullptr)
                parts.push_back(std::move(part));
    } else {
        parts = SectionScanner(item).scan(true);
        std::vector<dtpPageItemIDData> ids;
        for (const auto& part : parts)
            ids.push_back(part->getPageItemIDData());
        cache.store(key, std::move(ids));
    }
    if (!includeSameObject)
        std::erase_if(parts, [&record](const std::unique_ptr<dtpPageItem>& part) {
            const dtpVORNObjectRef& shown = part->getVORNPageItemData().object;
            return shown.isEmpty() || shown == record.parentObject;
        });
    return parts;
}

bool dtpPageItem::isLastSectionPart() {
    // In a run the section's parts are known: the last one still there answers, without every part
    // being made.
    const dtpSectionPartCache::Key key = sectionKey(*this, getVORNPageItemData(), getLayerName());
    if (const std::vector<dtpPageItemIDData>* known = dtpSectionPartCache::getInstance().find(key)) {
        dtpPageFactory* factory = dtpPageFactory::getInstance();
        for (auto id = known->rbegin(); factory && id != known->rend(); ++id)
            if (std::unique_ptr<dtpPageItem> part = factory->getPageItem(*id, -1)) return part->isSameItemAs(*this);
        return true;
    }
    const std::vector<std::unique_ptr<dtpPageItem>> parts = collectSectionParts(*this, true);
    return parts.empty() || parts.back()->isSameItemAs(*this);
}

void dtpPageItem::computeSectionExtent(const std::vector<dtpPageItem*>& parts, bool rows, double& x, double& y,
                                       double& extent) const {
    bool first = true;
    Bounds last;
    int32_t lastPage = -1;
    double smallestStart = 0.0;
    for (dtpPageItem* part : parts) {
        const Bounds b = boundsOf(*part);
        const int32_t page = part->getPageItemHelper() ? part->getPageItemHelper()->getPageIndex() : -1;
        const double start = rows ? b.left : b.top;
        bool becomesLast = first || page > lastPage;
        if (!rows)
            becomesLast = becomesLast || b.left > last.left ||
                          (!coordinatesDiffer(b.left, last.left) && b.bottom > last.bottom);
        else
            becomesLast = becomesLast || b.top > last.top || (b.top == last.top && b.right > last.right);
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

bool dtpPageItem::tileMountedItems(double limit) { return tileItems(fMountedItems, limit); }

bool dtpPageItem::tileItems(const std::vector<dtpPageItem*>& parts, double limit) {
    if (parts.empty())
        return false;
    const dtpVORNPageItemDataHolder& record = getVORNPageItemData();
    const bool rows = record.tileAcross;
    if (rows && record.rightToLeft)
        return tileItemsRightToLeft(parts, limit);
    const bool hasMaximum = record.maxDistance != 0.0;
    const double maximum = record.maxDistance - fSplitOffset;
    const double gap = record.gap;

    const double startBottom = unionBottom(parts);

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
        const bool atStart = !coordinatesDiffer(rows ? targetLeft : targetTop, startEdge);
        const bool fits =
            !hasMaximum || (rows ? targetLeft + width : targetTop + height) - startEdge <= maximum;
        if (!atStart && !fits) {
            // A new column (row) starts at the position after the widest part so far.
            if (rows) {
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
                position = std::max(position, targetTop + height + gap);
                targetLeft += width + gap;
            } else {
                position = std::max(position, targetLeft + width + gap);
                targetTop += height + gap;
            }
        } else {
            if (rows) {
                position = targetTop + height + gap;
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
    return coordinatesDiffer(newBottom, startBottom);
}

// Rows mirrored: each part's right edge lies the gap left of the previous part's left edge; a
// row that would reach further left than the maximum from the start edge wraps below the row.
// The page bottom limits a part's top as in the other tilings.
bool dtpPageItem::tileItemsRightToLeft(const std::vector<dtpPageItem*>& parts, double limit) {
    const dtpVORNPageItemDataHolder& record = getVORNPageItemData();
    const bool hasMaximum = record.maxDistance != 0.0;
    const double maximum = record.maxDistance - fSplitOffset;
    const double gap = record.gap;

    const double startBottom = unionBottom(parts);

    const Bounds firstBounds = boundsOf(*parts.front());
    const double startEdge = firstBounds.right;
    double targetRight = startEdge;
    double rowTop = firstBounds.top;
    double rowBottom = firstBounds.top;
    double newBottom = 0.0;
    for (size_t i = 0; i < parts.size(); ++i) {
        dtpPageItem& part = *parts[i];
        const Bounds b = boundsOf(part);
        const double width = b.right - b.left;
        if (i > 0 && hasMaximum && startEdge - (targetRight - width) > maximum) {
            targetRight = startEdge;
            rowTop = rowBottom + gap;
        }
        const double dx = targetRight - b.right;
        const double bottom = moveTiled(part, b, dx, rowTop - b.top, limit, "right", b.left + dx - gap, rowTop, rowBottom);
        rowBottom = std::max(rowBottom, bottom);
        targetRight = b.left + dx - gap;
        newBottom = i == 0 ? bottom : std::max(newBottom, bottom);
    }
    return coordinatesDiffer(newBottom, startBottom);
}

bool dtpPageItem::reflowItems(std::vector<dtpPageItem*>& parts) {
    std::map<int32_t, std::vector<dtpPageItem*>> pages;
    int32_t previousPage = -1;
    for (dtpPageItem* part : parts) {
        int32_t page = part->getPageItemHelper() ? part->getPageItemHelper()->getPageIndex() : -1;
        if (page < 0)
            page = previousPage;
        previousPage = page;
        const Bounds b = boundsOf(*part);
        DTP_LOG_CATEGORY(dtpLog::kDebug, kCategory, "item is at %d, %f, %f\n", page, b.left, b.top);
        pages[page].push_back(part);
    }
    bool moved = false;
    for (auto& [page, pageParts] : pages) {
        fSplitOffset = 0.0;
        moved = tileItems(pageParts, pageBottom(*this, page)) || moved;
    }
    return moved;
}

bool dtpPageItem::reflowMountedItems() {
    const int32_t page = fHelper ? fHelper->getPageIndex() : -1;
    return tileMountedItems(pageBottom(*this, page));
}

void dtpPageItem::updateAddItems(double x, double y, double extent, const std::vector<dtpObjectDetail>& objects,
                                 bool forced) {
    if (!fHelper) {
        DTP_LOG_CATEGORY(dtpLog::kError, kCategory, "updateAddItems has invalid page item helper");
        return;
    }
    const dtpVORNPageItemDataHolder record = getVORNPageItemData();
    const bool rows = record.tileAcross;
    const double gap = record.gap;
    double referenceLeft = x, referenceTop = y, rightmost = x, lowest = y;
    if (!forced)
        getLocation(referenceLeft, referenceTop, rightmost, lowest, true, false);
    double currentX = x, currentY = y, running = extent;
    for (const dtpObjectDetail& object : objects) {
        std::unique_ptr<dtpPageItem> copy = duplicate();
        if (!copy)
            continue;
        replaceCounted(*copy, object);
        if (!copy->getPageItemHelper() || !copy->getPageItemHelper()->isValid())
            continue;
        Bounds b = boundsOf(*copy);
        const double width = b.right - b.left;
        const double height = b.bottom - b.top;
        running += rows ? width : height;
        if (record.maxDistance > 0.0 && running > record.maxDistance) {
            if (rows && coordinatesDiffer(currentX, referenceLeft)) {
                currentX = referenceLeft;
                currentY = lowest + gap;
            } else if (!rows && coordinatesDiffer(currentY, referenceTop)) {
                currentX = rightmost + gap;
                currentY = referenceTop;
            }
            running = rows ? width : height;
        }
        copy->move(currentX - b.left, currentY - b.top);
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

// ---- the virtual operations

bool dtpPageItem::getLocation(double& left, double& top, double& right, double& bottom, bool sectionBounds,
                              bool validOnly) {
    if (!fHelper || (validOnly && !fHelper->isValid()))
        return false;
    if (!sectionBounds || getVORNPageItemData().sid == 0)
        return fHelper->getBounds(left, top, right, bottom);

    std::vector<std::unique_ptr<dtpPageItem>> scanned;
    std::vector<dtpPageItem*> parts = fMountedItems;
    if (parts.empty()) {
        scanned = SectionScanner(*this).scan(true);
        parts = pointersOf(scanned);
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

dtpFetchResult<std::vector<dtpObjectDetail>> dtpPageItem::fetchSectionObjects(const dtpVORNPageItemDataHolder& record,
                                                                            const char* outcome) {
    using Result = dtpFetchResult<std::vector<dtpObjectDetail>>;
    dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
    const Result fetched = DTP_ASSERT(retrieval)
                               ? retrieval->fetchRefObjects(record.getContextID(), record.getWorkspaceID(),
                                                            record.parentObject, record.getVersionID(),
                                                            record.attribute.sourceRef, getPlaceDataHolder().mountSource)
                               : Result::failure(dtpFetchReason::kNotConnected);
    // Unknown is not empty: the section keeps every part as it is, none deleted, emptied or added.
    if (fetched.failed)
        DTP_LOG_CATEGORY(dtpLog::kError, kCategory, "Template section of item ID %ls %s - its objects could not be fetched\n",
                         getPageItemIDData().getUIDString().c_str(), outcome);
    return fetched;
}

bool dtpPageItem::fetchSection(const dtpVORNPageItemDataHolder& record, const std::vector<dtpPageItem*>& parts,
                               const char* outcome, SectionState& state) {
    dtpFetchResult<std::vector<dtpObjectDetail>> fetched = fetchSectionObjects(record, outcome);
    if (fetched.failed)
        return false;
    dtpSectionPartCache::getInstance().markActed(sectionKey(*this, record, getLayerName()));
    state.objects = std::move(fetched.value);
    state.serverHadObjects = !state.objects.empty();
    computeSectionExtent(parts, record.tileAcross, state.x, state.y, state.extent);
    return true;
}

bool dtpPageItem::canSplit(bool restricted, double* splitPoint, bool upward) {
    const dtpVORNPageItemDataHolder& record = getVORNPageItemData();
    const int32_t mode = record.getCanSplitObject();
    if (!hasSourceRef(record) || !(mode == 1 || (mode == 2 && !restricted)))
        return false;
    if (!splitPoint)
        return true;
    const double original = *splitPoint;
    std::vector<dtpPageItem*> items = fMountedItems;
    if (upward)
        std::reverse(items.begin(), items.end());
    for (dtpPageItem* mounted : items) {
        dtpPageItem* measured = mounted->isSameItemAs(*this) && !isPlaceComplete() ? this : mounted;
        const Bounds b = boundsOf(*measured);
        if (*splitPoint > b.top && b.bottom > *splitPoint + kGreaterTolerance)
            *splitPoint = upward ? b.top : b.bottom;
    }
    DTP_LOG_CATEGORY(dtpLog::kDebug, kCategory, "Adjusting split point from %f to %f\n", original, *splitPoint);
    return true;
}

bool dtpPageItem::canSplitFrame(bool, double*, bool) { return false; }

void dtpPageItem::setPageItemIDData(const dtpPageItemIDData& id) {
    if (fHelper)
        fHelper->setPageItemIDData(id);
}

void dtpPageItem::buildUpdateQuery(dtpQueryHolder&, const dtpUpdateOptions&, int32_t) {}

bool dtpPageItem::update(const dtpUpdateOptions& options) {
    if (!isTemplateSectionItem() || !options.templateSection)
        return updateContent(options);
    const dtpVORNPageItemDataHolder record = getVORNPageItemData();
    if (!sectionPending(*this, record))
        return true;
    const dtpVORNPlaceDataHolder place = getPlaceDataHolder();
    if (!options.matchesObject(place.autopageMountObject))
        return true;

    std::vector<std::unique_ptr<dtpPageItem>> parts = collectSectionParts(*this, false);
    std::vector<dtpPageItem*> partPointers = pointersOf(parts);
    if (options.forced) {
        sortSectionParts(partPointers);
        reflowItems(partPointers);
    }
    SectionState section;
    if (!fetchSection(record, partPointers, "not updated", section))
        return false;
    auto& [objects, serverHadObjects, x, y, extent] = section;

    if (!options.forced)
        matchPartsToObjects(parts, objects, options);
    // A reused part takes its continuation parts (those showing its former object) out of the
    // list with it; they stay in the document as further parts. Each part's object is read once.
    {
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
        objects.erase(objects.begin(), objects.begin() + static_cast<std::ptrdiff_t>(taken));
        std::vector<std::unique_ptr<dtpPageItem>> rest;
        for (; next < parts.size(); ++next)
            if (!reused.count(shown[next])) rest.push_back(std::move(parts[next]));
        parts = std::move(rest);
    }
    if (!objects.empty()) {
        updateAddItems(x, y, extent, objects, options.forced);
        if (options.forced) {
            std::vector<std::unique_ptr<dtpPageItem>> again = collectSectionParts(*this, false);
            std::vector<dtpPageItem*> againPointers = pointersOf(again);
            sortSectionParts(againPointers);
            reflowItems(againPointers);
        }
    }
    for (const std::unique_ptr<dtpPageItem>& part : parts) {
        dtpUpdateCounts::getInstance().incrementCount(dtpUpdateCounts::kTemplateSection);
        if (serverHadObjects || !part->isSameItemAs(*this))
            part->destroy();
        else
            part->replaceContents(dtpObjectDetail());
    }
    return true;
}

void dtpPageItem::matchPartsToObjects(std::vector<std::unique_ptr<dtpPageItem>>& parts,
                                      std::vector<dtpObjectDetail>& objects, const dtpUpdateOptions& options) {
    std::set<dtpVORNObjectRef> seen;
    std::vector<std::unique_ptr<dtpPageItem>> unmatched;
    // The objects not matched yet, by reference, earliest last.
    std::map<dtpVORNObjectRef, std::vector<size_t>> open;
    for (size_t i = objects.size(); i-- > 0;) open[objects[i].objectRef].push_back(i);
    std::vector<bool> matched(objects.size(), false);
    for (std::unique_ptr<dtpPageItem>& part : parts) {
        const dtpVORNObjectRef shown = part->getVORNPageItemData().object;
        if (!seen.insert(shown).second)
            continue;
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

void dtpPageItem::updateChildren(dtpPageItem& part, const dtpUpdateOptions& options) {
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    if (!factory)
        return;
    dtpPageItemIteratorOptions childOptions;
    for (size_t flag = dtpPageItemIteratorOptions::kTextFrames; flag <= dtpPageItemIteratorOptions::kTableOnce; ++flag)
        childOptions.flags[flag] = flag != dtpPageItemIteratorOptions::kLayerTest;
    std::unique_ptr<dtpPageItemIterator> children = factory->createChildIterator(childOptions, part);
    dtpDocument::updateIteratorItems(children.get(), options);
}

void dtpPageItem::sortSectionParts(std::vector<dtpPageItem*>& parts) {
    struct Sortable {
        int32_t page;
        Bounds bounds;
        std::u16string layer;
        dtpPageItem* part;
    };
    std::vector<Sortable> keyed;
    for (dtpPageItem* part : parts)
        keyed.push_back({part->getPageItemHelper() ? part->getPageItemHelper()->getPageIndex() : -1, boundsOf(*part),
                         part->getLayerName(), part});
    std::stable_sort(keyed.begin(), keyed.end(), [](const Sortable& a, const Sortable& b) {
        return std::tie(a.page, a.bounds.top, a.bounds.left, a.layer) <
               std::tie(b.page, b.bounds.top, b.bounds.left, b.layer);
    });
    for (size_t i = 0; i < parts.size(); ++i)
        parts[i] = keyed[i].part;
}

bool dtpPageItem::place(dtpPlaceData&) { return true; }

bool dtpPageItem::isPlaceComplete() { return true; }

void dtpPageItem::applyVersionMapping(dtpQueryHolder&, const dtpLayerVersion&, bool) {}

void dtpPageItem::applyLayerVersion(dtpQueryHolder& queries, const dtpLayerVersion& entry) {
    const bool section = isTemplateSectionItem();
    if (section && !isLastSectionPart())
        return;
    dtpVORNPageItemDataHolder record = getVORNPageItemData();
    if (section) {
        record.mountVersion = entry.versionID;
        record.mountContext = entry.contextID;
        record.workspace = entry.workspaceID;
        record.object = record.parentObject;
        queries.addPageItem(record, getPlaceDataHolder().mountSource);
    }
    applyVersionMapping(queries, entry, section);
    if (section)
        queries.leave(record);
}

bool dtpPageItem::layerAction(const dtpLayerVersionMap& layerMap, bool, bool, int32_t, bool) {
    const auto entry = layerMap.find(getLayerName());
    if (entry == layerMap.end())
        return true;
    dtpVORNPageItemDataHolder record = getVORNPageItemData();
    entry->second.applyTo(record);
    setVORNPageItemData(record);
    return true;
}

bool dtpPageItem::layerActionForObject(const dtpVORNObjectRef&, const dtpLayerVersionMap& layerMap, bool second,
                                       int32_t mode, bool last) {
    // Only the item's own record: the kinds that act on their content override this and call it
    // first, and dispatching to their layer action here would act on the content twice.
    return dtpPageItem::layerAction(layerMap, false, second, mode, last);
}

int32_t dtpPageItem::applyToTemplate(dtpPlaceData& request, bool, std::set<dtpPageItemIDData>&, int32_t& count,
                                     dtpTemplateItem*) {
    storePlaceInfo(request);
    count = 0;
    return kTemplateApplied;
}

void dtpPageItem::copyInto(dtpPageItem&, double, double) {}

bool dtpPageItem::adjust(double, double* newBottom) {
    if (!fHelper)
        return false;
    double left = 0.0, top = 0.0, right = 0.0, before = 0.0, after = 0.0;
    fHelper->getBounds(left, top, right, before);
    fHelper->syncItemDataState();
    fHelper->getBounds(left, top, right, after);
    if (newBottom)
        *newBottom = after;
    return coordinatesDiffer(after, before);
}

void dtpPageItem::move(double dx, double dy) {
    if (!fHelper)
        return;
    if (canMove())
        fHelper->moveBy(dx, dy);
    else
        DTP_LOG(dtpLog::kWarning, "dtpPageItem::move ignored - frame cannot move");
}

void dtpPageItem::updateAfterMove() {}

void dtpPageItem::destroy() {
    if (fHelper)
        fHelper->destroy();
}

int32_t dtpPageItem::getOversetState() { return 0; }

bool dtpPageItem::copyTextRangeFrom(dtpPageItem&, const dtpPlaceData&, int32_t, int32_t) { return false; }

bool dtpPageItem::updateTextRangeFrom(dtpPageItem&, const dtpUpdateOptions&, int32_t, int32_t) { return false; }

bool dtpPageItem::split(std::unique_ptr<dtpPageItem>& newItem, double y, bool& splitDone) {
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    newItem = factory ? factory->getPageItem(getPageItemIDData(), -1) : nullptr;
    if (!newItem)
        return false;
    double smallestTop = HUGE_VAL;
    std::vector<dtpPageItem*> kept;
    for (dtpPageItem* mounted : fMountedItems) {
        const Bounds b = boundsOf(*mounted);
        smallestTop = std::min(smallestTop, b.top);
        if (b.bottom > y + kGreaterTolerance)
            newItem->fMountedItems.push_back(mounted == this ? newItem.get() : mounted);
        else
            kept.push_back(mounted);
    }
    fMountedItems = std::move(kept);
    if (!newItem->fMountedItems.empty())
        newItem->setPageItemIDData(newItem->fMountedItems.front()->getPageItemIDData());
    newItem->fSplitOffset = getVORNPageItemData().tileAcross ? 0.0 : y - smallestTop + fSplitOffset;
    DTP_LOG_CATEGORY(dtpLog::kDebug, kCategory, "Split - new item mounted items is %d, old kept %d\n",
                     static_cast<int32_t>(newItem->fMountedItems.size()), static_cast<int32_t>(fMountedItems.size()));
    splitDone = true;
    return true;
}

std::unique_ptr<dtpPageItem> dtpPageItem::splitFrame(double, bool& splitDone) {
    splitDone = true;
    return nullptr;
}

std::unique_ptr<dtpPageItem> dtpPageItem::createUpdateFollowUp(dtpPageItem*) { return nullptr; }

bool dtpPageItem::insertRefTags(dtpPlaceData&) { return false; }

void dtpPageItem::addDBQueryTo(dtpQueryHolder&, const std::vector<dtpVersionDetail>&, const dtpVORNObjectRef&, int32_t,
                               int32_t) {}

void dtpPageItem::enterDBQuery(dtpQueryHolder& queries) {
    const dtpVORNPageItemDataHolder record = getPageItemDataHolder();
    if (hasSourceRef(record))
        queries.addPageItem(record, getPlaceDataHolder().mountSource);
}

void dtpPageItem::addUpdateDataTo(dtpFrameUpdateDataMap& map, dtpQueryHolder& queries, bool refresh) {
    dtpFrameUpdateData data = getUpdateData(queries, refresh);
    if (data.frames.empty())
        return;
    const dtpPageItemIDData id = getPageItemIDData();
    const auto existing = map.find(id);
    if (existing == map.end()) {
        map.emplace(id, std::move(data));
        return;
    }
    existing->second.frames = std::move(data.frames);
    existing->second.context = data.context;
    existing->second.version = data.version;
}

dtpFrameUpdateData dtpPageItem::getUpdateData(dtpQueryHolder&, bool) {
    const dtpVORNPageItemDataHolder& record = getVORNPageItemData();
    return dtpFrameUpdateDataManipulator(record.getContextID(), record.getVersionID()).data;
}

bool dtpPageItem::compareFrameUpdateDataWithDB(dtpFrameUpdateData&, dtpFrameUpdateData::UpdateItem&,
                                               const dtpFrameUpdateData::FrameKey&, bool) {
    return false;
}

void dtpPageItem::leaveDBQuery(dtpQueryHolder& queries) { queries.leave(getVORNPageItemData()); }

void dtpPageItem::getPageItemDataForRange(int32_t, int32_t, dtpVORNPageItemDataHolder&) {}

bool dtpPageItem::containsTextRange(int32_t, int32_t) { return true; }

bool dtpPageItem::cellsContainTextRange(int32_t, int32_t) { return true; }

void dtpPageItem::setTableCellData(const dtpTable::Cell&, const dtpRef&, const dtpTable&, dtpPageItemTableHelper&) {}

void dtpPageItem::collectObjectIDs(std::set<dtpVORNObjectRef>&) {}

double dtpPageItem::getMaximumRowHeight() { return 0.5; }

void dtpPageItem::getMountedLayerVersionData(dtpLayerVersionMap&) {}

std::u16string dtpPageItem::getLayerName() { return fHelper ? fHelper->getLayerName() : std::u16string(); }

dtpVORNPageItemDataHolder dtpPageItem::getPageItemDataHolder() {
    dtpVORNPageItemDataHolder record = getVORNPageItemData();
    const std::u16string version = record.getVersionID();
    dtpVersionInterface* versions = dtpVersionInterface::getInstance();
    if (version.empty() || !versions)
        return record;
    const dtpVersionDetail detail = versions->getVersionDetail(version);
    // A version that could not be read leaves the record alone rather than emptying its mount.
    if (detail.versionID.empty())
        return record;
    if (detail.context != record.mountContext)
        record.setMountContextID(detail.context);
    if (detail.workspace != record.getWorkspaceID())
        record.workspace = detail.workspace;
    setVORNPageItemData(record);
    return record;
}

void dtpPageItem::getPlaceInfo(dtpPageInfo::FrameInfo& info) {
    dtpRect& bounds = info.bounds;
    if (bounds.isPoint())
        getLocation(bounds.left, bounds.top, bounds.right, bounds.bottom, false, false);
    if (!fHelper)
        return;
    if (info.place == dtpVORNPlaceDataHolder())
        info.place = fHelper->getPlaceDataHolder();
    const dtpVORNPageItemDataHolder& record = getVORNPageItemData();
    if (info.place == dtpVORNPlaceDataHolder())
        info.place.objectRef = record.object;
    info.frameType = record.frameType;
    info.layer = fHelper->getLayerName();
}

std::unique_ptr<dtpPageItemTextHelper> dtpPageItem::createTextHelper() { return nullptr; }

dtpPageItemTextHelper* dtpPageItem::getTextHelper() { return nullptr; }

dtpVORNPlaceDataHolder dtpPageItem::getPlaceDataHolder() {
    return fHelper ? fHelper->getPlaceDataHolder() : dtpVORNPlaceDataHolder();
}

void dtpPageItem::setPlaceDataHolder(const dtpVORNPlaceDataHolder& record) {
    if (fHelper)
        fHelper->setPlaceDataHolder(record);
}

dtpPlaceData dtpPageItem::getPlaceData(int32_t, int32_t, int32_t&) { return dtpPlaceData(); }

void dtpPageItem::processConditionInRange(int32_t, int32_t, const dtpPlaceData&) {}

std::vector<dtpPageItemIDData> dtpPageItem::getPageItemDataList() { return {getPageItemIDData()}; }

void dtpPageItem::relinkDocument(const std::map<std::u16string, std::u16string>&, const dtpVersionMapping& mapping,
                                 const dtpUpdateOptions& options) {
    const bool versionChange = options.versionChange == 2;
    dtpVORNPageItemDataHolder record = getVORNPageItemData();
    std::u16string master = record.getVersionID();
    if (master.empty()) {
        if (record.versions.empty())
            return;
        master = *record.versions.begin();
        DTP_LOG(dtpLog::kWarning, "Item had no master version set using first in the applied list");
    }
    const std::u16string layer = getLayerName();
    const dtpVersionDetail* masterEntry = mapping.find(master);
    if (masterEntry) {
        record.mountVersion = masterEntry->versionID;
        record.setMountContextID(masterEntry->context);
    }
    std::set<std::u16string> applied;
    int32_t mapped = 0;
    for (const std::u16string& version : record.versions) {
        if (const dtpVersionDetail* entry = mapping.lookup(version, layer)) {
            applied.insert(entry->versionID);
            ++mapped;
            continue;
        }
        applied.insert(version);
        if (!versionChange)
            DTP_LOG_CATEGORY(dtpLog::kDebug, kLayerCategory, "applied version not mapped %ls on layer %ls",
                             master.c_str(), layer.c_str());
    }
    const int32_t unmapped = static_cast<int32_t>(record.versions.size()) - mapped;
    record.versions = applied;
    if (unmapped > 0 && !versionChange) {
        DTP_LOG(dtpLog::kError, "relinkDocument is leaving %d versions unmapped", unmapped);
        DTP_LOG_CATEGORY(dtpLog::kDebug, kLayerCategory, "appliedVersions %ls vs %ls\n", joined(applied, u"; ").c_str(),
                         mapping.joinKeys(u"; ").c_str());
    }
    if (!masterEntry) {
        if (!applied.empty()) {
            record.mountVersion = *applied.begin();
        } else if (versionChange) {
            destroy();
            return;
        } else if (const dtpVersionDetail* entry = mapping.lookup(master, layer)) {
            record.mountVersion = entry->versionID;
            record.setMountContextID(entry->context);
        } else {
            record.mountVersion.clear();
            DTP_LOG(dtpLog::kError, "relinkDocument is not mapping master version %ls, will leave empty",
                    master.c_str());
        }
    }
    setVORNPageItemData(record);
}

dtpTable::Cell dtpPageItem::getCellContent() { return dtpTable::Cell(); }

void dtpPageItem::updateTableCell(const dtpTable::Cell&, const dtpRef&, const dtpTable&, dtpPageItemTableHelper&,
                                  const dtpUpdateOptions&) {}

bool dtpPageItem::canModify() { return fHelper && fHelper->canModify(); }

bool dtpPageItem::canMove() { return fHelper && fHelper->canMove(); }

int32_t dtpPageItem::clearDeleteNoContentAndSourceRef(bool apply) {
    if (!apply)
        return 0;
    dtpVORNPageItemDataHolder record = getVORNPageItemData();
    int32_t result = 0;
    if (record.deleteNoContent) {
        record.deleteNoContent = false;
        result |= 1;
    }
    if (hasSourceRef(record)) {
        record.attribute = dtpAttribID::withoutSourceRef(record.attribute);
        result += 2;
    }
    if (result != 0)
        setVORNPageItemData(record);
    return result;
}

int32_t dtpPageItem::getSpreadNumber() { return fHelper ? fHelper->getSpreadNumber() : -1; }

const char* dtpPageItem::getTypeName() const { return ""; }

void dtpPageItem::collectInvalidTransformations(std::set<dtpAttribID>&) {}

bool dtpPageItem::removeInvalidTransformations(const std::set<dtpAttribID>&) { return true; }

void dtpPageItem::setLocked(bool locked) {
    if (!fHelper)
        return;
    dtpVORNPageItemDataHolder record = getVORNPageItemData();
    record.setInlineFlag(locked ? 1 : 0);
    setVORNPageItemData(record);
}

bool dtpPageItem::isLocked() { return getVORNPageItemData().getInlineFlag(); }

void dtpPageItem::eraseVersionInformation() {
    dtpVORNPageItemDataHolder record = getVORNPageItemData();
    if (!record.clearVersions())
        return;
    DTP_LOG(dtpLog::kInfo, "Version info removed from item ID %ls\n", getPageItemIDData().getUIDString().c_str());
    setVORNPageItemData(record);
}

void dtpPageItem::writeXMLDescription(dtpXMLElement&) {}

void dtpPageItem::convertToTemplate() {}

int32_t dtpPageItem::processTemplateSection(dtpPlaceData& request, int32_t& count, dtpTemplateItem* parent) {
    dtpVORNPageItemDataHolder record = getPageItemDataHolder();
    count = 0;
    if (!hasSourceRef(record))
        return kTemplateApplied;
    if (request.currentItem < request.placeItems.size()) {
        dtpPageFactory* factory = dtpPageFactory::getInstance();
        std::unique_ptr<dtpDocument> document = factory ? factory->getDocument(this) : nullptr;
        if (document) {
            dtpVORNDocDataHolder documentData = document->getVORNDocData();
            ++documentData.si;
            document->setVORNDocData(documentData);
            record.sid = documentData.si;
        } else {
            DTP_LOG_CATEGORY(dtpLog::kError, kCategory, "Cannot find document for template section?");
        }
        record.parentObject = request.getCurrentPlaceItem().objectRef;
        setVORNPageItemData(record);
        const dtpFetchResult<std::vector<dtpObjectDetail>> fetched = fetchSectionObjects(record, "not applied");
        if (fetched.failed)
            return kTemplateFailed;
        fSectionObjects = fetched.value;
    }
    const size_t objectCount = fSectionObjects.size();
    handleTemplateSection(request, parent);
    count = static_cast<int32_t>(objectCount);
    if ((objectCount > 0 && !fMountedItems.empty()) || !record.deleteNoContent) {
        if (objectCount == 0 && !record.deleteNoContent) {
            DTP_LOG_CATEGORY(dtpLog::kDebug, kCategory, "applyToTemplate adding this into fMountedItems %x\n",
                             static_cast<unsigned>(reinterpret_cast<uintptr_t>(this)));
            fMountedItems.push_back(this);
        }
        return kTemplateApplied;
    }
    DTP_LOG_CATEGORY(dtpLog::kDebug, kCategory, "Destroying the page item mountSize=%d, fMountedItems.size()=%d\n",
                     static_cast<int32_t>(objectCount), static_cast<int32_t>(fMountedItems.size()));
    destroy();
    fHelper.reset();
    return kTemplateDeleted;
}

void dtpPageItem::handleTemplateSection(dtpPlaceData& request, dtpTemplateItem* parent) {
    DTP_LOG_CATEGORY(dtpLog::kDebug, kCategory, "handleTemplateSection - for item %ls\n",
                     getPageItemIDData().getUIDString().c_str());
    if (!fHelper || fSectionObjects.empty())
        return;
    if (!parent) {
        DTP_LOG_CATEGORY(dtpLog::kError, kCategory, "Parent for template section not specified");
        return;
    }
    for (const dtpObjectDetail& object : fSectionObjects) {
        std::unique_ptr<dtpPageItem> copy = duplicate();
        if (!copy) {
            dtpSoftwareAssert(__FILE__, __LINE__, DTP_FUNCTION, "handleTemplateSection - should copy 1 thing");
            continue;
        }
        auto copyItem = std::make_unique<dtpTemplateItem>(std::move(copy), parent, true);
        if (!copyItem->getPageItem()) {
            DTP_LOG_CATEGORY(dtpLog::kError, kCategory, "Couldn't create template item");
            continue;
        }
        handleCopiedSection(*copyItem, object, request);
        parent->addChild(std::move(copyItem));
    }
    adoptFirstMountedItem();
}

void dtpPageItem::handleCopiedSection(dtpTemplateItem& copyItem, const dtpObjectDetail& object,
                                      dtpPlaceData& request) {
    dtpPageItem* copy = copyItem.getPageItem();
    DTP_LOG_CATEGORY(dtpLog::kDebug, kCategory, "handleCopiedSection - page item %ls, for object %ls\n",
                     copy->getPageItemIDData().getUIDString().c_str(), object.objectRef.objectID.c_str());
    dtpVORNPageItemDataHolder record = copy->getVORNPageItemData();
    record.object = object.objectRef;
    copy->setVORNPageItemData(record);

    dtpPlaceData copyRequest = request;
    dtpVersionInterface* versions = dtpVersionInterface::getInstance();
    const std::u16string version = record.getVersionID();
    const std::vector<dtpVersionDetail> mapping =
        versions && !version.empty() ? versions->fetchMapping({version}).value : std::vector<dtpVersionDetail>();
    copyRequest.setVersion(mapping.empty() ? dtpVersionDetail() : mapping.front());
    copyRequest.versionMapping = mapping;
    copyRequest.clearPlaceItems();
    copyRequest.addObjectPlace(object.objectRef);
    copyItem.locateAnchors({});
    if (copy->applyToTemplateItem(copyItem, copyRequest) == kTemplateDeleted) {
        DTP_LOG_CATEGORY(dtpLog::kDebug, kCategory,
                         "handleCopiedSection copiedPageItem was deleted in applyToTemplateSection");
        return;
    }
    DTP_LOG_CATEGORY(dtpLog::kDebug, kCategory, "handleCopiedSection adding copied item to fMountedItems %x\n",
                     static_cast<unsigned>(reinterpret_cast<uintptr_t>(copy)));
    fMountedItems.push_back(copy);
}

bool dtpPageItem::adoptFirstMountedItem() {
    fSectionObjects.clear();
    fSplitOffset = 0.0;
    if (fMountedItems.empty())
        return false;
    destroy();
    setPageItemIDData(fMountedItems.front()->getPageItemIDData());
    return reflowMountedItems();
}

bool dtpPageItem::layerActionForSection(const dtpLayerVersionMap& layerMap, bool second, int32_t mode, bool last) {
    const dtpVORNPageItemDataHolder record = getVORNPageItemData();
    if (!sectionPending(*this, record))
        return true;
    std::vector<std::unique_ptr<dtpPageItem>> parts = collectSectionParts(*this, true);
    SectionState section;
    if (!fetchSection(record, pointersOf(parts), "left without layer action", section))
        return false;
    auto& [objects, serverHadObjects, x, y, extent] = section;

    for (const bool anyObject : {false, true}) {
        std::erase_if(parts, [&](const std::unique_ptr<dtpPageItem>& part) {
            const dtpVORNObjectRef shown = part->getVORNPageItemData().object;
            if (mode == 2) {
                objects.clear();
                part->layerActionForObject(shown, layerMap, second, 2, last);
                return true;
            }
            bool accepted = false;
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
        updateAddItems(x, y, extent, objects, false);
    for (const std::unique_ptr<dtpPageItem>& part : parts) {
        if (serverHadObjects || !part->isSameItemAs(*this))
            part->destroy();
        else
            layerActionForObject(dtpVORNObjectRef(), layerMap, second, mode, last);
    }
    return true;
}

int32_t dtpPageItem::applyToTemplateItem(dtpTemplateItem&, dtpPlaceData&) { return kTemplateApplied; }

bool dtpPageItem::updateContent(const dtpUpdateOptions&) { return true; }

std::unique_ptr<dtpPageItem> dtpPageItem::duplicate() { return fHelper ? fHelper->duplicate() : nullptr; }

// ---- placing and replacing

void dtpPageItem::storePlaceInfo(const dtpPlaceData& request) {
    const dtpVORNPageItemDataHolder& stored = getVORNPageItemData();
    dtpVORNPageItemDataHolder record = stored;
    if (!request.contextID.isEmpty() && record.context.isEmpty())
        record.setContextID(request.contextID);
    if (!request.versionDetail.versionID.empty()) {
        const dtpLayerVersionMap layerMap = dtpDocument::buildLayerVersionMap(request.versionMapping, {this});
        const std::u16string layer = getLayerName();
        const auto entry = layerMap.find(layer);
        if (entry == layerMap.end()) {
            DTP_LOG(dtpLog::kError, "Layer %ls isn't mapped but mounted?, %d", layer.c_str(),
                    static_cast<int32_t>(layerMap.size()));
            record.mountVersion = request.versionDetail.versionID;
            record.setMountContextID(request.versionDetail.context);
            record.workspace = request.workspaceID.isEmpty() ? request.versionDetail.workspace : request.workspaceID;
            record.versions = std::set<std::u16string>(request.versionIDs.begin(), request.versionIDs.end());
        } else {
            record.mountVersion = entry->second.versionID;
            record.setMountContextID(entry->second.contextID);
            record.workspace = request.workspaceID.isEmpty() ? entry->second.workspaceID : request.workspaceID;
            record.versions = entry->second.versions;
        }
    }
    if (request.currentItem < request.placeItems.size() &&
        request.getCurrentPlaceItem().objectRef != record.object)
        record.object = request.getCurrentPlaceItem().objectRef;
    if (!(record == stored))
        setVORNPageItemData(record);
}

bool dtpPageItem::updatePageItemDataFromPlaceData(dtpVORNPageItemDataHolder& record, const dtpPlaceData& request) {
    bool added = false;
    for (const std::u16string& version : request.versionIDs)
        added = record.versions.insert(version).second || added;
    return added;
}

void dtpPageItem::replaceContents(const dtpObjectDetail& detail) {
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    std::unique_ptr<dtpDocument> document = factory ? factory->getDocument(this) : nullptr;
    std::unique_ptr<dtpPageItem> fresh = factory ? factory->getPageItem(getPageItemIDData(), -1) : nullptr;
    if (!document || !fresh) {
        DTP_LOG_CATEGORY(dtpLog::kError, kCategory, "Error creating items to operate on");
        return;
    }
    dtpVORNPageItemDataHolder record = getVORNPageItemData();
    record.object = detail.objectRef;
    setVORNPageItemData(record);

    dtpPageItem* target = fresh.get();
    dtpTemplateItem templateItem(std::move(fresh), nullptr, true);
    dtpPlaceData request;
    dtpVersionInterface* versions = dtpVersionInterface::getInstance();
    if (versions && !record.mountVersion.empty()) {
        request.setVersion(versions->getVersionDetail(record.mountVersion));
        request.versionMapping = versions->fetchMapping({record.mountVersion}).value;
    }
    request.addObjectPlace(detail.objectRef);
    request.forceUpdate = true;
    double top = 0.0, left = 0.0, right = 0.0, bottom = HUGE_VAL;
    if (document->getDocumentHelper() && fHelper)
        document->getDocumentHelper()->getPageDimensions(top, left, right, bottom, fHelper->getPageIndex());
    templateItem.locateAnchors({});
    target->applyToTemplateItem(templateItem, request);
    templateItem.adjust(bottom);
}

void dtpPageItem::setLayerMap(const dtpXMLElement& reference, dtpLayerVersionMap& layerMap,
                              const std::u16string& layerName) {
    dtpLayerVersion entry;
    entry.versionID = reference.getAttribute(u"VO");
    entry.contextID = dtpContextID(reference.getAttribute(u"C"));
    entry.workspaceID = dtpWorkspaceID(reference.getAttribute(u"W"));
    entry.explicitContext = reference.hasAttribute(u"C");
    const auto [existing, inserted] = layerMap.emplace(layerName, entry);
    if (inserted)
        return;
    dtpLayerVersion& merged = existing->second;
    bool changed = false;
    if (merged.versionID != entry.versionID && !merged.versionID.empty())
        merged.versionID.clear(), changed = true;
    if (!(merged.contextID == entry.contextID) && !merged.contextID.isEmpty())
        merged.contextID = dtpContextID(), changed = true;
    if (!(merged.workspaceID == entry.workspaceID) && !merged.workspaceID.isEmpty())
        merged.workspaceID = dtpWorkspaceID(), changed = true;
    if (entry.explicitContext && !merged.explicitContext)
        merged.explicitContext = true, changed = true;
    if (changed)
        DTP_LOG_CATEGORY(dtpLog::kDebug, kLayerCategory, "page item conflict %ls\n",
                         reference.toString(dtpXMLElement::kSingleTag).c_str());
}
