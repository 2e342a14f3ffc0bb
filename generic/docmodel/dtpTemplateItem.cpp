// One page item of a template section while it is placed: its members, its anchors and keep
// items, and how it follows them.

#include "dtpTemplateItem.h"

#include "dtpDiagnosticInfo.h"
#include "dtpLog.h"
#include "dtpPageFactory.h"
#include "dtpPageItem.h"
#include "dtpPageItemHelper.h"
#include "dtpPageItemIterator.h"
#include "dtpPerformance.h"
#include "dtpPlaceData.h"
#include "dtpStatus.h"
#include "dtpVORNLogicEvent.h"
#include "dtpVORNStringUtils.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <tuple>
#include <utility>

namespace {

// Keeps the items of a template section in a tree and holds their distances to each other while
// contents grow, move, split or disappear. The stored bounds are the reference layout:
// locateAnchors derives gaps and anchors from them, and adjust later compares those gaps with the
// current positions and moves what no longer fits. A node whose page item is gone stays in the
// tree, so that items anchored to it can still work from its stored bounds. Links between nodes
// are plain pointers, while children, attached items and split parts are owned. For saving, the
// tree turns into entries with item IDs, and it is rebuilt in two steps, nodes first and anchors
// after.
const char* const kTemplateItemCategory = "dtpTemplateItem";

bool overlapsHorizontally(double leftA, double rightA, double leftB, double rightB) {
    // Touching edges count as overlap: 0 to 100 and 100 to 200 overlap, 0 to 100 and 101 to 200 do
    // not.
    return !(rightB < leftA || rightA < leftB);
}

}  // namespace

// split passes withChildren as false, which makes the upper part a leaf while the existing
// children stay with the remainder.
dtpTemplateItem::dtpTemplateItem(std::unique_ptr<dtpPageItem> pageItem, dtpTemplateItem* parent, bool withChildren)
    : fPageItem(std::move(pageItem)), fParent(parent) {
    readBounds();
    if (withChildren)
        buildChildren();
}

// Rebuilds a node and its subtree from the saved form. Anchors are left out, because they may name
// siblings that are not in the map yet; restoreAnchors links them once the tree is complete. When
// the item is gone, its child entries are not rebuilt either.
dtpTemplateItem::dtpTemplateItem(const dtpTemplateItemEntry& entry, ItemMap& map, dtpTemplateItem* parent)
    : fParent(parent),
      fVerticalGap(entry.verticalGap),
      fHorizontalGap(entry.horizontalGap),
      fVerticalMode(entry.verticalMode),
      fHorizontalMode(entry.horizontalMode) {
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    if (factory && !entry.id.isNone())
        fPageItem = factory->getPageItem(entry.id, -1);
    // An item that is gone is not entered, so that the map never names an empty item.
    if (!fPageItem)
        return;
    readBounds();
    map[entry.id] = this;
    for (const dtpTemplateItemEntry& childEntry : entry.children) {
        auto child = std::make_unique<dtpTemplateItem>(childEntry, map, this);
        if (child->fPageItem)
            fChildren.push_back(std::move(child));
    }
    // Comes after the children, since a mounted item is found only if its node is already in the
    // map. IDs that are not found are passed over.
    for (const dtpPageItemIDData& mounted : entry.mountedItems) {
        const auto found = map.find(mounted);
        if (found != map.end() && found->second->fPageItem)
            fPageItem->addMountedItem(found->second->fPageItem.get());
    }
    // Has to be last, because the answer depends on the children that were really rebuilt.
    checkSectionGroup();
}

dtpTemplateItem::~dtpTemplateItem() = default;

void dtpTemplateItem::readBounds() {
    // Overwrites the reference layout, so calling this after a move makes the new position the one
    // that later gaps are measured from.
    if (fPageItem)
        fPageItem->getLocation(fLeft, fTop, fRight, fBottom, false, false);
}

void dtpTemplateItem::buildChildren() {
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    if (!fPageItem || !factory)
        return;
    dtpPageItemIteratorOptions options;
    for (auto flag : {dtpPageItemIteratorOptions::kTextFrames, dtpPageItemIteratorOptions::kGraphicFrames,
                      dtpPageItemIteratorOptions::kGroups, dtpPageItemIteratorOptions::kTableOnce,
                      dtpPageItemIteratorOptions::kAllMultiStateChildren})
        options[flag] = true;
    std::unique_ptr<dtpPageItemIterator> members = factory->createChildIterator(options, *fPageItem);
    while (members && members->hasNext())
        if (std::unique_ptr<dtpPageItem> member = members->getCurrentItem())
            fChildren.push_back(std::make_unique<dtpTemplateItem>(std::move(member), this, true));
    // locateTopAnchorItem may stop at the first lower sibling, which is correct only in this
    // order. The stable sort keeps the iterator's order for items with equal top, left and layer.
    std::stable_sort(fChildren.begin(), fChildren.end(),
                     [](const auto& a, const auto& b) { return topLeftCompare(a.get(), b.get()); });
}

// Appends without sorting, so a caller that adds children this way has to add them in top-left
// order.
void dtpTemplateItem::addChild(std::unique_ptr<dtpTemplateItem> child) {
    if (child)
        fChildren.push_back(std::move(child));
}

bool dtpTemplateItem::topLeftCompare(const dtpTemplateItem* a, const dtpTemplateItem* b) {
    if (a->fTop != b->fTop)
        return a->fTop < b->fTop;
    if (a->fLeft != b->fLeft)
        return a->fLeft < b->fLeft;
    const std::u16string layerA = a->fPageItem ? a->fPageItem->getLayerName() : std::u16string();
    const std::u16string layerB = b->fPageItem ? b->fPageItem->getLayerName() : std::u16string();
    return layerA < layerB;
}

bool dtpTemplateItem::checkSectionGroup() {
    // Leaves through this return without touching fSectionGroup, so an earlier value stays.
    if (!fPageItem || !fPageItem->isTemplateSectionItem())
        return false;
    fSectionGroup = !fChildren.empty();
    return fSectionGroup;
}

void dtpTemplateItem::collectItemIDs(std::set<dtpPageItemIDData>& ids) const {
    if (fPageItem)
        ids.insert(fPageItem->getPageItemIDData());
    for (const auto& child : fChildren)
        child->collectItemIDs(ids);
}

// ---- applying the place request

int32_t dtpTemplateItem::applyToTemplate(dtpPlaceData& request, bool flag, std::set<dtpPageItemIDData>& done) {
    // Gathered before anything is applied, because a deletion empties the subtree and its IDs
    // could no longer be read when they have to leave done.
    std::set<dtpPageItemIDData> ids;
    collectItemIDs(ids);
    if (!fPageItem)
        return dtpPageItem::kTemplateFailed;
    dtpDiagnosticInfo diagnostic;
    diagnostic.addMessage(u"Calling applyToTemplate (%ls) Top: %6.2f, Left: %6.2f, Bottom: %6.2f, Right: %6.2f %ls",
                       dtpVORNStringUtils::fromUTF8(fPageItem->getTypeName()).c_str(), fTop, fLeft, fBottom, fRight,
                       fPageItem->getLayerName().c_str());
    int32_t count = 0;
    int32_t result = fPageItem->applyToTemplate(request, flag, done, count, this);
    // The follow-up takes the place of the applied item. The old ID has to leave done first, while
    // the old item can still be asked for it.
    if (std::unique_ptr<dtpPageItem> followUp = fPageItem->createUpdateFollowUp(nullptr)) {
        done.erase(fPageItem->getPageItemIDData());
        fPageItem = std::move(followUp);
    }
    // A section group with children stops here; its members are not applied one by one. For other
    // items the children's outcome replaces the result, so an applied item can still end up
    // deleted.
    if (result == dtpPageItem::kTemplateApplied && !(fSectionGroup && !fChildren.empty())) {
        // The children of a text item are read again after the apply, so that the nodes match what
        // its story now holds.
        if (std::strcmp(fPageItem->getTypeName(), "TEXT") == 0) {
            deleteChildren();
            buildChildren();
        }
        result = applyToTemplateChildren(request, done);
    }
    // Reached both when the item reported its own deletion and when all its children were deleted,
    // in which case fPageItem is already empty.
    if (result == dtpPageItem::kTemplateDeleted) {
        diagnostic.addMessage(u"Page Item Deleted Top: %6.2f, Left: %6.2f, Bottom: %6.2f, Right: %6.2f", fTop, fLeft,
                           fBottom, fRight);
        fPageItem.reset();
        deleteChildren();
        for (const dtpPageItemIDData& id : ids)
            done.erase(id);
    }
    return result;
}

int32_t dtpTemplateItem::applyToTemplateChildren(dtpPlaceData& request, std::set<dtpPageItemIDData>& done) {
    if (fChildren.empty())
        return dtpPageItem::kTemplateApplied;
    size_t deleted = 0;
    for (const auto& child : fChildren) {
        const int32_t result = child->applyToTemplate(request, false, done);
        // A failure stops the walk at once: children applied before it stay applied and later ones
        // are not touched.
        if (result == dtpPageItem::kTemplateFailed)
            return dtpPageItem::kTemplateFailed;
        if (result == dtpPageItem::kTemplateDeleted)
            ++deleted;
    }
    // With three children, two deletions still count as applied; only the third takes the parent
    // with it.
    if (deleted < fChildren.size())
        return dtpPageItem::kTemplateApplied;
    fPageItem.reset();
    return dtpPageItem::kTemplateDeleted;
}

// ---- following anchors and content

bool dtpTemplateItem::adjust(double limit) {
    if (!fPageItem)
        return false;
    // The three results go into variables first, because a chain of || would skip the later steps
    // as soon as one reported a move. Anchors come first, so the content is adjusted at the item's
    // new position.
    const bool anchored = adjustForAnchors(limit);
    const bool content = fPageItem->adjust(limit, nullptr);
    const bool tiled = fSectionGroup && fPageItem->tileMountedItems(limit);
    bool moved = content || tiled || anchored;
    if (fChildren.empty())
        return moved;
    dtpPageItemHelper* helper = fPageItem->getPageItemHelper();
    const int32_t page = helper ? helper->getPageIndex() : -1;
    for (const auto& child : fChildren) {
        dtpPageItem* childItem = child->getPageItem();
        if (!childItem)
            continue;
        const int32_t childPage = childItem->getPageItemHelper() ? childItem->getPageItemHelper()->getPageIndex() : -1;
        // A child on an earlier page than its parent is left alone. An unknown page, -1, does not
        // exclude the child.
        if (childPage >= 0 && childPage < page)
            continue;
        // A child can stand for the same page item as its parent; until placing is complete it is
        // not adjusted a second time.
        if (childItem->isSameItemAs(*fPageItem) && !fPageItem->isPlaceComplete())
            continue;
        // The call stands before the || so that each remaining child is adjusted even after an
        // earlier one moved.
        moved = child->adjust(limit) || moved;
    }
    return moved;
}

bool dtpTemplateItem::adjustForAnchors(double limit) {
    if (!fPageItem)
        return false;
    double vertical = 0.0;
    if (!fTopAnchors.empty()) {
        const double top = getTop(fVerticalGap);
        const auto anchored = [](const dtpTemplateItem* anchor) { return anchor->fPageItem != nullptr; };
        // Deleted anchors are ignored as long as one anchor still has its item. When all are gone,
        // their stored positions decide, so that the item can close the space they left.
        const bool anyPlaced = std::any_of(fTopAnchors.begin(), fTopAnchors.end(), anchored);
        double reference = 0.0;
        bool first = true;
        for (const dtpTemplateItem* anchor : fTopAnchors) {
            if (anyPlaced && !anchored(anchor))
                continue;
            double value = 0.0;
            if (fVerticalMode == kTopToBottom)
                value = anyPlaced ? anchor->getBottom(fVerticalGap) : anchor->getTop(fVerticalGap);
            else
                value = anchor->getTop(fVerticalGap);
            const bool takeSmallest = fVerticalMode == kTopToBottom && !anyPlaced;
            // Among placed anchors the largest value wins, so the item clears the lowest of them.
            // If all anchors of a top-to-bottom item are gone, the smallest top wins and it moves
            // up to the highest free place.
            reference = first ? value : (takeSmallest ? std::min(reference, value) : std::max(reference, value));
            first = false;
        }
        // With a gap of 10, an own top of 110 and an anchor that grew from bottom 100 to 130, this
        // gives 10 - (110 - 130) = 30. The new top is 140, again 10 below the anchor.
        vertical = fVerticalGap - (top - reference);
        // Stops the item at the limit without pulling it up: from top 110 with a shift of 30, a
        // limit of 120 allows 10 and a limit of 100 allows 0.
        if (fVerticalMode == kTopToBottom && top + vertical > limit)
            vertical = std::max(0.0, limit - top);
    }
    double horizontal = 0.0;
    if (fHorizontalAnchor) {
        const double anchorRight = fHorizontalAnchor->getRight(fHorizontalGap);
        // The gap is zero or negative here. With own left 60 and anchor right 50 it is -10; when
        // the anchor grows to 70, the shift is 70 - 60 + 10 = 20, and left becomes 80.
        if (fHorizontalMode == kLeftFollowsRight)
            horizontal = anchorRight - getLeft(0.0) - fHorizontalGap;
        else if (fHorizontalMode == kRightFollowsRight)
            horizontal = anchorRight - getRight(0.0) - fHorizontalGap;
    }
    // Both shifts must be within tolerance to count as no move. If one exceeds it, the small one
    // is applied too.
    if (std::fabs(vertical) <= dtpPageItem::kMoveTolerance && std::fabs(horizontal) <= dtpPageItem::kMoveTolerance)
        return false;
    dtpDiagnosticInfo diagnostic;
    diagnostic.addMessage(
        u"Page Item Moved Top: %6.2f, Left: %6.2f, Bottom: %6.2f, Right: %6.2f - v Shift: %6.2f, h Shift %6.2f", fTop,
        fLeft, fBottom, fRight, vertical, horizontal);
    if (!fPageItem->canMove())
        return DTP_FAIL_CATEGORY_FALSE(dtpLog::kError, kTemplateItemCategory, dtpStatus::kHost,
                                 "move required in adjust but item cannot be moved");
    // A section group is moved through its mounted items, not through its own page item. Any other
    // item takes its attached items along by the same shift.
    if (fSectionGroup) {
        for (dtpPageItem* mounted : fPageItem->getMountedItems())
            mounted->move(horizontal, vertical);
    } else {
        fPageItem->move(horizontal, vertical);
        for (const auto& attached : fAttachedItems)
            attached->move(horizontal, vertical);
    }
    return true;
}

// ---- anchors and keep items

void dtpTemplateItem::locateAnchors(const std::vector<dtpTemplateItem*>& siblings) {
    locateTopAnchorItem(siblings);
    locateHorizontalAnchor(siblings);
    // Children are anchored only among themselves, so each level of the tree gets its own sibling
    // list.
    std::vector<dtpTemplateItem*> children;
    for (const auto& child : fChildren)
        children.push_back(child.get());
    for (dtpTemplateItem* child : children)
        child->locateAnchors(children);
}

// Looks at the siblings that start at or above this item and share some of its width. The smallest
// distance decides the mode: with own top 110, a sibling from 20 to 100 offers 10 to its bottom
// and one from 60 to 150 offers 50 to its top, so the mode becomes top-to-bottom with a gap of 10.
// The siblings must be sorted by top, as the loop may end at the first lower one.
void dtpTemplateItem::locateTopAnchorItem(const std::vector<dtpTemplateItem*>& siblings) {
    if (!fPageItem)
        return;
    const dtpVORNPageItemDataHolder record = fPageItem->getVORNPageItemData();
    const bool keepWithNext = record.isKeepWithNext();
    const bool byVersion = record.alignMountBottom;
    const std::u16string layer = fPageItem->getLayerName();
    std::set<dtpTemplateItem*> topToTop;
    std::set<dtpTemplateItem*> topToBottom;
    bool firstCandidate = true;
    for (dtpTemplateItem* sibling : siblings) {
        if (sibling == this || !overlapsHorizontally(fLeft, fRight, sibling->fLeft, sibling->fRight))
            continue;
        if (fTop >= sibling->fTop) {
            // With alignMountBottom set, only siblings sharing at least one version with this item
            // qualify. A sibling without a page item has no versions and drops out.
            if (byVersion) {
                const auto& theirs = sibling->fPageItem ? sibling->fPageItem->getVORNPageItemData().versions
                                                        : std::set<std::u16string>();
                const bool shared = std::any_of(theirs.begin(), theirs.end(),
                                                [&](const std::u16string& v) { return record.versions.count(v) > 0; });
                if (!shared)
                    continue;
            }
            const double below = fTop - sibling->fBottom;
            // A sibling ending exactly at this item's top counts as above it, with a gap of 0. One
            // that reaches further down can only be followed by its top.
            if (below >= 0.0) {
                topToBottom.insert(sibling);
                if (firstCandidate || below < fVerticalGap) {
                    fVerticalMode = kTopToBottom;
                    fVerticalGap = below;
                }
            } else {
                const double distance = fTop - sibling->fTop;
                if (!dtpPageItem::coordinateGreater(distance, 0.0)) {
                    firstCandidate = false;
                    continue;
                }
                topToTop.insert(sibling);
                if (firstCandidate || distance < fVerticalGap) {
                    fVerticalMode = kTopToTop;
                    fVerticalGap = distance;
                }
            }
            firstCandidate = false;
            continue;
        }
        // Further siblings lie lower still and matter only as keep items, so without
        // keep-with-next the search is over.
        if (!keepWithNext)
            break;
        const std::u16string siblingLayer = sibling->fPageItem ? sibling->fPageItem->getLayerName() : std::u16string();
        if (siblingLayer != layer)
            continue;
        // Takes only the first lower item in each column. For an item from 0 to 200 with a keep at
        // 0 to 100, a sibling at 50 to 150 is covered and skipped, while one at 120 to 200 is
        // added.
        const bool covered = std::any_of(fKeepItems.begin(), fKeepItems.end(), [&](const dtpTemplateItem* keep) {
            return keep->fLeft <= sibling->fRight && keep->fRight >= sibling->fLeft;
        });
        if (!covered)
            fKeepItems.push_back(sibling);
    }
    if (!fKeepItems.empty())
        checkKeepNextItems();
    if (keepWithNext)
        DTP_LOG_CATEGORY(dtpLog::kDebug, kTemplateItemCategory, "item at l: %f, t: %f, has %d keep items\n", fLeft, fTop,
                         static_cast<int32_t>(fKeepItems.size()));
    // All siblings of the winning kind become anchors, not just the nearest, because another one
    // may grow further down later. Those of the other kind are dropped.
    if (fVerticalMode == kTopToTop) {
        fTopAnchors = topToTop;
        DTP_LOG_CATEGORY(dtpLog::kDebug, kTemplateItemCategory, "item at l: %f, t: %f, TOP-TO-TOP anchored to %d items\n", fLeft,
                         fTop, static_cast<int32_t>(fTopAnchors.size()));
    } else if (fVerticalMode == kTopToBottom) {
        fTopAnchors = topToBottom;
        DTP_LOG_CATEGORY(dtpLog::kDebug, kTemplateItemCategory, "item at l: %f, t: %f, TOP-TO-BOTTOM anchored to %d items\n",
                         fLeft, fTop, static_cast<int32_t>(fTopAnchors.size()));
    }
}

void dtpTemplateItem::locateHorizontalAnchor(const std::vector<dtpTemplateItem*>& siblings) {
    if (!fParent || !fParent->fPageItem)
        return;
    // The alignment comes from the parent's record, so a root item gets no horizontal anchor.
    fHorizontalMode = fParent->fPageItem->getVORNPageItemData().groupAlign;
    if (fHorizontalMode == kNoHorizontalAnchor)
        return;
    // Starting from the parent's left edge shuts out siblings that end at or before it. With
    // parent left 0 and own left 60 the gap starts at -60; siblings ending at 20 and 50 raise it
    // to -40 and then -10, which leaves the nearest one.
    double gap = fParent->fLeft - fLeft;
    bool first = true;
    for (dtpTemplateItem* sibling : siblings) {
        if (sibling == this)
            continue;
        if (fHorizontalMode == kLeftFollowsRight) {
            const double distance = sibling->fRight - fLeft;
            if (sibling->fRight <= fLeft && distance > gap) {
                fHorizontalAnchor = sibling;
                gap = distance;
            }
        } else if (fHorizontalMode == kRightFollowsRight) {
            const double distance = sibling->fRight - fRight;
            // Looks for the nearest right edge at or beyond the own one: with own right 200, an
            // edge at 220 beats one at 260. The first match is taken regardless of gap, whose
            // starting value belongs to the other mode.
            if (sibling->fRight >= fRight && (first || distance < gap)) {
                fHorizontalAnchor = sibling;
                gap = distance;
                first = false;
            }
        }
    }
    if (fHorizontalAnchor)
        fHorizontalGap = gap;
}

bool dtpTemplateItem::keepsReach(const dtpTemplateItem* start, const dtpTemplateItem* target,
                                 std::set<const dtpTemplateItem*>& visited) {
    // A node seen before is already searched or still being searched further up the call chain, so
    // it adds nothing. This also ends the recursion on loops that do not include the target.
    if (!visited.insert(start).second)
        return false;
    for (const dtpTemplateItem* keep : start->fKeepItems)
        if (keep == target || keepsReach(keep, target, visited))
            return true;
    return false;
}

void dtpTemplateItem::checkKeepNextItems() {
    dtpDiagnosticInfo diagnostic(u"Check Keep Next Items");
    std::erase_if(fKeepItems, [this](const dtpTemplateItem* keep) {
        std::set<const dtpTemplateItem*> visited;
        // Testing for this item first matters: keepsReach returns on meeting the target and so
        // never reads this item's own fKeepItems, which erase_if is rearranging at that moment.
        if (keep != this && !keepsReach(keep, this, visited))
            return false;
        DTP_LOG_CATEGORY(dtpLog::kError, kTemplateItemCategory, "setKeepNext - loop detected, set ignored");
        return true;
    });
}

void dtpTemplateItem::fixDeletedAnchor() {
    if (!fPageItem)
        return;
    // Reads the anchor nodes, so it must run while they still exist, even if their items are gone.
    // An item that loses its last top anchor no longer follows anything vertically.
    std::erase_if(fTopAnchors, [](const dtpTemplateItem* anchor) { return !anchor->fPageItem; });
    std::erase_if(fKeepItems, [this](const dtpTemplateItem* keep) {
        if (keep->fPageItem)
            return false;
        DTP_LOG_CATEGORY(dtpLog::kDebug, kTemplateItemCategory,
                         "removing a keep item for item at l: %f, t: %f, now has %d keep items\n", fLeft, fTop,
                         static_cast<int32_t>(fKeepItems.size()) - 1);
        return true;
    });
}

// ---- extent

void dtpTemplateItem::getExtent(double& left, double& top, double& right, double& bottom) const {
    // The stored bounds are the starting value, so a node without a page item still reports a
    // usable box.
    left = fLeft, top = fTop, right = fRight, bottom = fBottom;
    if (fPageItem)
        fPageItem->getLocation(left, top, right, bottom, true, false);
    for (const auto& attached : fAttachedItems) {
        double l = 0.0, t = 0.0, r = 0.0, b = 0.0;
        // Attached items that give no location do not count. An item reaching to 100 with an
        // attached one from 90 to 140 has its right edge at 140.
        if (!attached->getLocation(l, t, r, b, false, false))
            continue;
        left = std::min(left, l), top = std::min(top, t), right = std::max(right, r), bottom = std::max(bottom, b);
    }
}

dtpRect dtpTemplateItem::extent() const {
    dtpRect box;
    getExtent(box.left, box.top, box.right, box.bottom);
    return box;
}

// The gap matters only for a deleted item. adjustForAnchors adds it back, so with a stored top of
// 50 and a gap of 10 this returns 40 and the follower lands at 50, where the deleted item stood.
double dtpTemplateItem::getTop(double gap) const { return fPageItem ? extent().top : fTop - gap; }

double dtpTemplateItem::getBottom(double gap) const { return fPageItem ? extent().bottom : fBottom - gap; }

double dtpTemplateItem::getLeft(double gap) const {
    if (fPageItem)
        return extent().left;
    // A deleted item passes the question on to its own horizontal anchor with the same gap, so a
    // follower lines up with the next item in the chain that is still placed.
    return fHorizontalAnchor ? fHorizontalAnchor->getLeft(gap) : fLeft - gap;
}

double dtpTemplateItem::getRight(double gap) const {
    if (fPageItem)
        return extent().right;
    return fHorizontalAnchor ? fHorizontalAnchor->getRight(gap) : fRight - gap;
}

// Takes ownership in every case: a duplicate is destroyed with the argument, and false tells the
// caller that nothing was attached.
bool dtpTemplateItem::addUniqueItem(std::unique_ptr<dtpPageItem> item) {
    if (!item)
        return DTP_FAIL_CATEGORY_FALSE(dtpLog::kInfo, kTemplateItemCategory, dtpStatus::kInvalidInput, "no page item to attach");
    for (const auto& attached : fAttachedItems)
        if (attached->isSameItemAs(*item))
            return false;
    fAttachedItems.push_back(std::move(item));
    return true;
}

void dtpTemplateItem::collectPageItems(std::vector<dtpPageItem*>& items) const {
    // A section group is represented by its mounted items, so neither its own page item nor its
    // attached items are listed. The pointers remain owned elsewhere.
    if (fSectionGroup && fPageItem) {
        fPageItem->addMountedItemsTo(items);
        return;
    }
    if (fPageItem)
        dtpPageItem::addOnce(items, fPageItem.get());
    for (const auto& attached : fAttachedItems)
        dtpPageItem::addOnce(items, attached.get());
}

void dtpTemplateItem::collectAll(std::vector<dtpTemplateItem*>& items) {
    // The visited test keeps a keep loop that was not checked from running forever.
    if (!fPageItem || std::find(items.begin(), items.end(), this) != items.end())
        return;
    // Entered before the keep items are walked, otherwise the visited test could not recognize
    // this node when a loop returns to it.
    items.push_back(this);
    for (dtpTemplateItem* keep : fKeepItems)
        keep->collectAll(items);
}

// ---- removing, splitting and moving

bool dtpTemplateItem::removeItem(const dtpPageItem& item) {
    // Removes the first match only. The node itself stays with an empty page item, which is how
    // its parent and siblings recognize the removal.
    if (fPageItem && fPageItem->isSameItemAs(item)) {
        fPageItem->destroy();
        fPageItem.reset();
        deleteChildren();
        return true;
    }
    for (const auto& child : fChildren) {
        dtpPageItem* childItem = child->getPageItem();
        if (!child->removeItem(item))
            continue;
        if (fSectionGroup && fPageItem && childItem && !child->getPageItem())
            fPageItem->removeMountedItem(childItem);
        // The remaining siblings let go of anchors and keep items that were just removed. When no
        // child has an item left, the parent gives up its own as well.
        bool anyLeft = false;
        for (const auto& sibling : fChildren)
            if (sibling->getPageItem()) {
                sibling->fixDeletedAnchor();
                anyLeft = true;
            }
        if (!anyLeft)
            fPageItem.reset();
        return true;
    }
    return false;
}

bool dtpTemplateItem::canSplit(bool restricted, double* splitPoint, bool upward) {
    if (!fPageItem)
        return false;
    dtpPerformance::Item timing(dtpPerformance::kFunctionState, u"dtpTemplateItem::canSplit", u"");
    return fPageItem->canSplit(restricted, splitPoint, upward);
}

// After the split this node holds the remainder, and the returned node holds the upper part and is
// owned by fSplitParts. A null result with splitDone true means there was nothing to divide; with
// splitDone false the split did not succeed.
dtpTemplateItem* dtpTemplateItem::split(double point, bool& splitDone) {
    splitDone = true;
    dtpDiagnosticInfo diagnostic(u"Split item");
    diagnostic.addMessage(u"Page Item Split Top: %6.2f, Left: %6.2f, Bottom: %6.2f, Right: %6.2f, Split point: %6.2f",
                          fTop, fLeft, fBottom, fRight, point);
    if (!fPageItem)
        return nullptr;
    std::unique_ptr<dtpPageItem> remainder;
    fPageItem->split(remainder, point, splitDone);
    if (!splitDone || !remainder) {
        DTP_LOG_CATEGORY(dtpLog::kInfo, kTemplateItemCategory, "item not split at %6.2f - %s", point,
                         splitDone ? "no remainder" : "the split was not done");
        return nullptr;
    }
    // Both events are sent before the exchange, while fPageItem is still the upper part.
    dtpVORNLogicEvent& events = dtpVORNLogicEvent::getInstance();
    events.splitMountedItem(*fPageItem);
    events.splitRemainderItem(*remainder);
    std::unique_ptr<dtpPageItem> upper = std::exchange(fPageItem, std::move(remainder));
    // Attached items that end above the split point leave the remainder's node. With a point of
    // 300, one ending at 280 goes and one ending at exactly 300 stays.
    std::erase_if(fAttachedItems, [point](const std::unique_ptr<dtpPageItem>& attached) {
        double l = 0.0, t = 0.0, r = 0.0, b = 0.0;
        return attached->getLocation(l, t, r, b, false, false) && b < point;
    });
    fSplitParts.push_back(std::make_unique<dtpTemplateItem>(std::move(upper), fParent, false));
    // The remainder no longer follows the items it was below. Its horizontal anchor is kept.
    fTopAnchors.clear();
    return fSplitParts.back().get();
}

namespace {

// Whether wanted is one of the items or in one of their subtrees; items hold plain or owning pointers.
template <typename Items>
bool isAmong(const Items& items, const dtpTemplateItem* wanted) {
    // Compares addresses and never reads through wanted, so wanted may point to a node that no
    // longer exists. &*item gives a plain pointer for both kinds of element.
    for (const auto& item : items)
        if (&*item == wanted || isAmong(item->getChildren(), wanted))
            return true;
    return false;
}

}  // namespace

void dtpTemplateItem::moveToNewLocation(const std::vector<dtpTemplateItem*>& moving) {
    if (fPageItem) {
        // The position after the move becomes the new reference layout for later adjustments; the
        // gaps found earlier are kept.
        readBounds();
        fPageItem->updateAfterMove();
    }
    // Membership first: an anchor that is not among the moving items may already be gone.
    const auto stays = [&moving](const dtpTemplateItem* anchor) {
        return isAmong(moving, anchor) && anchor->fPageItem;
    };
    std::erase_if(fTopAnchors, [&stays](const dtpTemplateItem* anchor) { return !stays(anchor); });
    if (fHorizontalAnchor && !stays(fHorizontalAnchor))
        fHorizontalAnchor = nullptr;
    for (const auto& child : fChildren)
        child->moveToNewLocation(moving);
}

bool dtpTemplateItem::restoreLeft() {
    if (!fPageItem)
        return false;
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
    bool changed = false;
    // Corrects a drift to the right only: with stored left 60 and current left 80 it moves by -20,
    // while an item further left than stored stays.
    if (fPageItem->getLocation(left, top, right, bottom, true, false) && left > fLeft) {
        fPageItem->move(fLeft - left, 0.0);
        changed = true;
    }
    if (fSectionGroup)
        changed = fPageItem->reflowMountedItems() || changed;
    return changed;
}

void dtpTemplateItem::restoreTop() {
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
    // Moves upward only, back to the stored top; an item that already sits higher is left there.
    if (fPageItem && fPageItem->getLocation(left, top, right, bottom, true, false) && top > fTop)
        fPageItem->move(0.0, fTop - top);
}

void dtpTemplateItem::applyUpdateFollowUps(std::set<dtpPageItemIDData>& done) {
    if (!fPageItem)
        return;
    std::set<dtpPageItemIDData> before;
    // With an empty done there is nothing to take out, so the IDs need not be gathered.
    if (!done.empty())
        collectItemIDs(before);
    for (const auto& child : fChildren) {
        // An empty set spares the children their own comparison. The one made at this level covers
        // the whole subtree.
        std::set<dtpPageItemIDData> childDone;
        child->applyUpdateFollowUps(childDone);
    }
    // Read after the children's follow-ups, so that the parent's follow-up gets the first child's
    // current item and not a replaced one.
    dtpPageItem* firstChild = fChildren.empty() ? nullptr : fChildren.front()->getPageItem();
    if (std::unique_ptr<dtpPageItem> followUp = fPageItem->createUpdateFollowUp(firstChild))
        fPageItem = std::move(followUp);
    std::set<dtpPageItemIDData> after;
    collectItemIDs(after);
    // If the subtree held items 1 and 2 before and holds 1 and 3 now, 2 leaves done. The new item
    // 3 is not added.
    for (const dtpPageItemIDData& id : before)
        if (!after.count(id))
            done.erase(id);
}

// ---- the saved form

dtpTemplateItemEntry dtpTemplateItem::makeEntry() const {
    // Pointers become item IDs here, and anchors or children whose item is gone are left out.
    // Bounds are not saved, as the rebuilding constructor reads them from the item.
    dtpTemplateItemEntry entry;
    if (fPageItem)
        entry.id = fPageItem->getPageItemIDData();
    entry.verticalGap = fVerticalGap;
    entry.horizontalGap = fHorizontalGap;
    entry.verticalMode = fVerticalMode;
    entry.horizontalMode = fHorizontalMode;
    for (const dtpTemplateItem* anchor : fTopAnchors)
        if (anchor->fPageItem)
            entry.topAnchors.insert(anchor->fPageItem->getPageItemIDData());
    if (fHorizontalAnchor && fHorizontalAnchor->fPageItem)
        entry.horizontalAnchor = fHorizontalAnchor->fPageItem->getPageItemIDData();
    for (const auto& child : fChildren)
        if (child->fPageItem)
            entry.children.push_back(child->makeEntry());
    if (fPageItem)
        for (const dtpPageItem* mounted : fPageItem->getMountedItems())
            entry.mountedItems.push_back(mounted->getPageItemIDData());
    return entry;
}

// Call this on the root entry once the whole tree is in the map, since an anchor may be a sibling
// rebuilt later. IDs missing from the map are skipped, and that item then has fewer anchors.
void dtpTemplateItem::restoreAnchors(const dtpTemplateItemEntry& entry, const ItemMap& map) {
    for (const dtpPageItemIDData& id : entry.topAnchors)
        if (const auto found = map.find(id); found != map.end())
            fTopAnchors.insert(found->second);
    if (const auto found = map.find(entry.horizontalAnchor); !entry.horizontalAnchor.isNone() && found != map.end())
        fHorizontalAnchor = found->second;
    // The children's entries too, so that one call links the whole rebuilt tree.
    for (const dtpTemplateItemEntry& childEntry : entry.children)
        if (const auto found = map.find(childEntry.id); found != map.end())
            found->second->restoreAnchors(childEntry, map);
}

// ---- sorting siblings

TopLeftRoughSort::TopLeftRoughSort(const std::vector<dtpTemplateItem*>& candidates) {
    for (size_t i = 0; i < candidates.size(); ++i)
        fPositions.emplace(candidates[i], i);
}

bool TopLeftRoughSort::operator()(const dtpTemplateItem* a, const dtpTemplateItem* b) const {
    const auto key = [this](const dtpTemplateItem* item) {
        // Rounding to a grid keeps the order consistent for sorting. A pairwise tolerance could
        // call a equal to b and b equal to c, yet a less than c. With a tolerance of 1, 10.2 and
        // 10.4 both fall on 10.
        const auto grid = [](double value) { return std::llround(value / dtpPageItem::kCoordinateTolerance); };
        const auto position = fPositions.find(item);
        dtpPageItem* pageItem = item->getPageItem();
        // Candidates that tie on grid and layer keep their original order. The exact coordinates
        // at the end only separate items that were not among the candidates, which all share the
        // maximum position.
        return std::make_tuple(grid(item->getStoredTop()), grid(item->getStoredLeft()),
                               pageItem ? pageItem->getLayerName() : std::u16string(),
                               position == fPositions.end() ? std::numeric_limits<size_t>::max() : position->second,
                               item->getStoredTop(), item->getStoredLeft());
    };
    return key(a) < key(b);
}
