#pragma once
// The template-section engine of one page item: finds the parts of its section, computes their
// extent, tiles and reflows them, adjusts split points, splits, mounts the section when a template
// is applied and brings it up to the server's objects on an update or a layer action. It owns the
// section state of its item (mounted items, section objects, split offset); the page item holds
// one and delegates its section slots to it, and every virtual it needs is called on the item, so
// the kinds' overrides take part.

#include "dtpFetchResult.h"
#include "dtpLayerVersionMap.h"
#include "dtpObjectDetail.h"

#include <cstdint>
#include <memory>
#include <vector>

class dtpPageItem;
class dtpPlaceData;
class dtpStatus;
class dtpTemplateItem;
class dtpUpdateOptions;
class dtpVORNPageItemDataHolder;

class dtpTemplateSection {
public:
    explicit dtpTemplateSection(dtpPageItem& item) : fItem(item) {}
    dtpTemplateSection(const dtpTemplateSection&) = delete;
    dtpTemplateSection& operator=(const dtpTemplateSection&) = delete;

    // ---- state
    void addMountedItem(dtpPageItem* item) { fMountedItems.push_back(item); }
    // Removes the first occurrence; true when found.
    bool removeMountedItem(dtpPageItem* item);
    const std::vector<dtpPageItem*>& getMountedItems() const { return fMountedItems; }
    double getSplitOffset() const { return fSplitOffset; }
    void setSplitOffset(double offset) { fSplitOffset = offset; }

    // ---- parts and extent
    // The parts of the item's section in walk order, owned by the caller; see
    // dtpPageItem::collectSectionParts.
    static std::vector<std::unique_ptr<dtpPageItem>> collectParts(dtpPageItem& item, bool includeSameObject);
    bool isLastPart();
    // The union of the mounted items' bounds, else of the scanned parts'; false when there is none.
    bool getBounds(double& left, double& top, double& right, double& bottom);
    // Where new parts follow the last one: x, y and the extent covered so far.
    static void computeExtent(const std::vector<dtpPageItem*>& parts, bool rows, double& x, double& y,
                              double& extent);

    // ---- tiling
    bool tileMountedItems(double limit) { return tile(fMountedItems, limit); }
    // Tiles the mounted items against the bottom of the item's page.
    bool reflowMountedItems();
    // Tiles the parts page by page against each page's bottom; true when any page's bottom moved.
    bool reflow(std::vector<dtpPageItem*>& parts);
    // Adds one part per object after (x, y), tiled as the item's settings say.
    void addItems(double x, double y, double extent, const std::vector<dtpObjectDetail>& objects, bool forced);

    // ---- splitting
    // The split decision of dtpPageItem::canSplit.
    bool canSplit(bool restricted, double* splitPoint, bool upward);
    bool split(std::unique_ptr<dtpPageItem>& newItem, double y, bool& splitDone);

    // ---- mounting, updating and layer actions
    // The section part of dtpPageItem::processTemplateSection; on kTemplateDeleted the host item
    // is deleted and the caller detaches the item.
    int32_t process(dtpPlaceData& request, int32_t& count, dtpTemplateItem* parent);
    void handle(dtpPlaceData& request, dtpTemplateItem* parent);
    void handleCopied(dtpTemplateItem& copy, const dtpObjectDetail& object, dtpPlaceData& request);
    bool adoptFirstMountedItem();
    // Brings the section up to the server's objects; acts from the section's last part only.
    bool update(const dtpUpdateOptions& options);
    bool layerAction(const dtpLayerVersionMap& layerMap, bool second, int32_t mode, bool last);

private:
    // What a section action starts from: the server's objects and where the parts lie.
    struct State {
        std::vector<dtpObjectDetail> objects;
        bool serverHadObjects = false;
        double x = 0.0, y = 0.0, extent = 0.0;
    };
    // The section's current objects; a failed fetch is logged with the outcome for the section.
    dtpFetchResult<std::vector<dtpObjectDetail>> fetchObjects(const dtpVORNPageItemDataHolder& record,
                                                              const char* outcome);
    // Fetches the section's objects and, once they came, marks the section acted on for this run;
    // the fetch's reason (state untouched) when it failed.
    dtpStatus fetch(const dtpVORNPageItemDataHolder& record, const std::vector<dtpPageItem*>& parts,
                    const char* outcome, State& state);
    // True when this is the section's last part and nothing has acted on it in this run.
    bool isPending(const dtpVORNPageItemDataHolder& record);
    // A reflow starts every page from the section's own start, not from a split's.
    void clearSplitOffset() { fSplitOffset = 0.0; }
    bool tile(const std::vector<dtpPageItem*>& parts, double limit);
    bool tileRightToLeft(const std::vector<dtpPageItem*>& parts, double limit);
    // Page, then top, then left, then layer name.
    static void sortParts(std::vector<dtpPageItem*>& parts);
    // Drops the parts that keep showing a remaining object (their members updated in place) or
    // repeat an earlier part's object; the parts left are reused for the objects left.
    static void matchPartsToObjects(std::vector<std::unique_ptr<dtpPageItem>>& parts,
                                    std::vector<dtpObjectDetail>& objects, const dtpUpdateOptions& options);
    static void updateChildren(dtpPageItem& part, const dtpUpdateOptions& options);

    dtpPageItem& fItem;
    std::vector<dtpObjectDetail> fObjects;
    double fSplitOffset = 0.0;
    std::vector<dtpPageItem*> fMountedItems;
};
