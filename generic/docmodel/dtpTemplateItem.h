#pragma once
// One page item of a template section while the section is placed and rearranged: where the
// item stood in the template, which items above it its top follows (vertically) and whose right
// edge its position follows (horizontally), which items below it it keeps with it, its members
// (a group's members, a text item's tables and inline items) and the page items associated with
// it. A template item owns its page item, its children and its attached items; anchors and keep
// items point into the same tree. Positions are points, y growing downwards.

#include "dtpPageItemIDData.h"
#include "dtpRect.h"
#include "dtpTemplateItemEntry.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class dtpPageItem;
class dtpPlaceData;

class dtpTemplateItem {
public:
    using ItemMap = std::map<dtpPageItemIDData, dtpTemplateItem*>;

    enum VerticalMode : int32_t { kNoVerticalAnchor = 0, kTopToTop = 1, kTopToBottom = 2 };
    enum HorizontalMode : int32_t { kNoHorizontalAnchor = 0, kLeftFollowsRight = 1, kRightFollowsRight = 2 };

    // Takes the page item and reads its bounds; withChildren builds the members too.
    dtpTemplateItem(std::unique_ptr<dtpPageItem> pageItem, dtpTemplateItem* parent, bool withChildren = true);
    // Rebuilds an item (and its children) from its saved form, entering each in the map; anchors
    // are linked afterwards with restoreAnchors.
    dtpTemplateItem(const dtpTemplateItemEntry& entry, ItemMap& map, dtpTemplateItem* parent);
    virtual ~dtpTemplateItem();
    dtpTemplateItem(const dtpTemplateItem&) = delete;
    dtpTemplateItem& operator=(const dtpTemplateItem&) = delete;

    dtpPageItem* getPageItem() const { return fPageItem.get(); }
    dtpTemplateItem* getParent() const { return fParent; }
    const std::vector<std::unique_ptr<dtpTemplateItem>>& getChildren() const { return fChildren; }
    // Null is ignored.
    void addChild(std::unique_ptr<dtpTemplateItem> child);
    void deleteChildren() { fChildren.clear(); }

    // Exact order of children: top, then left, then layer name.
    static bool topLeftCompare(const dtpTemplateItem* a, const dtpTemplateItem* b);

    // 0 failed, 1 applied, 2 the page item was deleted; identities of deleted items leave done.
    int32_t applyToTemplate(dtpPlaceData& request, bool flag, std::set<dtpPageItemIDData>& done);
    int32_t applyToTemplateChildren(dtpPlaceData& request, std::set<dtpPageItemIDData>& done);
    // Follows the anchors and the content; true when anything moved.
    bool adjust(double limit);
    bool adjustForAnchors(double limit);

    // Top and horizontal anchors among the siblings, then the children's among the children.
    void locateAnchors(const std::vector<dtpTemplateItem*>& siblings);
    void locateTopAnchorItem(const std::vector<dtpTemplateItem*>& siblings);
    void locateHorizontalAnchor(const std::vector<dtpTemplateItem*>& siblings);
    // Drops keep items that lead back to this item.
    void checkKeepNextItems();
    void fixDeletedAnchor();
    // The section-group flag: a template-section page item with children.
    bool checkSectionGroup();

    // Edges of the extent less the gap; without a page item the stored (or anchor's) value.
    double getTop(double gap) const;
    double getBottom(double gap) const;
    double getLeft(double gap) const;
    double getRight(double gap) const;
    // The page item's section bounds widened by the attached items.
    void getExtent(double& left, double& top, double& right, double& bottom) const;

    // Attaches the page item unless an attached item is the same host item (then it is deleted).
    bool addUniqueItem(std::unique_ptr<dtpPageItem> item);
    void collectItemIDs(std::set<dtpPageItemIDData>& ids) const;
    // Appends a section group's mounted items, else the page item and the attached items, in that
    // order, each once.
    void collectPageItems(std::vector<dtpPageItem*>& items) const;
    // This item and, through the keep chains, the items it keeps (only those with a page item).
    void collectAll(std::vector<dtpTemplateItem*>& items);

    // Deletes the host item when it is this one's or, else, a descendant's; anchors to removed
    // items are dropped. True when some item removed it.
    bool removeItem(const dtpPageItem& item);

    bool canSplit(bool restricted, double* splitPoint, bool upward);
    // Cuts the item at the point: this item goes on with the lower remainder, the upper part
    // becomes a split part (returned, owned here). Null when the page item did not split.
    dtpTemplateItem* split(double point, bool& splitDone);
    // Re-reads the bounds after the page item moved; anchors that do not move with it are dropped.
    void moveToNewLocation(const std::vector<dtpTemplateItem*>& moving);
    // Moves the item back to its stored left; true when it or a section reflow changed.
    bool restoreLeft();
    // Moves the item back up to its stored top when it lies below it.
    void restoreTop();
    // Runs the follow-ups of the tree after an update; identities of replaced items leave done.
    void applyUpdateFollowUps(std::set<dtpPageItemIDData>& done);

    // The saved form of the tree, and the anchors of a rebuilt tree.
    dtpTemplateItemEntry makeEntry() const;
    void restoreAnchors(const dtpTemplateItemEntry& entry, const ItemMap& map);
    const std::vector<std::unique_ptr<dtpTemplateItem>>& getSplitParts() const { return fSplitParts; }
    const std::vector<std::unique_ptr<dtpPageItem>>& getAttachedItems() const { return fAttachedItems; }

    int32_t getVerticalMode() const { return fVerticalMode; }
    double getVerticalGap() const { return fVerticalGap; }
    const std::set<dtpTemplateItem*>& getTopAnchors() const { return fTopAnchors; }
    const std::vector<dtpTemplateItem*>& getKeepItems() const { return fKeepItems; }
    // Keeps the other item with this one (as a keep-with-next sibling below it does).
    void addKeepItem(dtpTemplateItem* item) { fKeepItems.push_back(item); }
    double getStoredTop() const { return fTop; }
    double getStoredLeft() const { return fLeft; }

private:
    void buildChildren();
    void readBounds();
    dtpRect extent() const;
    // The keep chain of start reaches target (each item visited once).
    static bool keepsReach(const dtpTemplateItem* start, const dtpTemplateItem* target,
                           std::set<const dtpTemplateItem*>& visited);

    std::unique_ptr<dtpPageItem> fPageItem;
    dtpTemplateItem* fParent = nullptr;
    std::vector<std::unique_ptr<dtpTemplateItem>> fChildren;
    std::vector<std::unique_ptr<dtpTemplateItem>> fSplitParts;
    std::vector<std::unique_ptr<dtpPageItem>> fAttachedItems;
    double fLeft = 0.0, fTop = 0.0, fRight = 0.0, fBottom = 0.0;
    bool fSectionGroup = false;
    std::set<dtpTemplateItem*> fTopAnchors;
    dtpTemplateItem* fHorizontalAnchor = nullptr;
    double fVerticalGap = 0.0;
    double fHorizontalGap = 0.0;
    int32_t fVerticalMode = kNoVerticalAnchor;
    int32_t fHorizontalMode = kNoHorizontalAnchor;
    std::vector<dtpTemplateItem*> fKeepItems;
};

// The order in which sibling lists are sorted before their anchors are located: rows of tops on
// a grid of the coordinate tolerance, then lefts likewise, then layer name, then the position in
// an earlier order (items not in it last), then the exact top and left. A total order, so that
// std::sort is well defined on near-equal positions; tops farther apart than the tolerance keep
// their order.
class TopLeftRoughSort {
public:
    // candidates: the earlier order, first to last.
    explicit TopLeftRoughSort(const std::vector<dtpTemplateItem*>& candidates = {});
    bool operator()(const dtpTemplateItem* a, const dtpTemplateItem* b) const;

private:
    std::map<const dtpTemplateItem*, size_t> fPositions;
};
