#pragma once
// The generic page item: the host-independent model of one placed frame, table, image frame,
// group, button or multi-state object. The base does what is the same for every kind and gives
// neutral defaults for the rest; the kinds override what they need. All host work goes through
// the owned page-item helper; an item without one is detached and answers every operation with
// its neutral value (false, -1, an empty text or record, no object). Page items are short-lived
// wrappers handed out by the page factory and the iterators, owned by whoever receives them;
// deleting one never deletes the host item.

#include "dtpBaseClass.h"
#include "dtpFetchResult.h"
#include "dtpFrameUpdateData.h"
#include "dtpLayerVersionMap.h"
#include "dtpObjectDetail.h"
#include "dtpPageInfo.h"
#include "dtpPageItemIDData.h"
#include "dtpRect.h"
#include "dtpTable.h"
#include "dtpTemplateSection.h"
#include "dtpVORNObjectRef.h"
#include "dtpVORNPageItemDataHolder.h"
#include "dtpVORNPlaceDataHolder.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class dtpDocument;
class dtpPageItemHelper;
class dtpPageItemTableHelper;
class dtpPageItemTextHelper;
class dtpPlaceData;
class dtpQueryHolder;
class dtpRef;
class dtpTemplateItem;
class dtpUpdateOptions;
class dtpVersionDetail;
class dtpVersionMapping;
class dtpXMLElement;

class dtpPageItem : public dtpBaseClass {
public:
    // The log category of the kinds' layer versions (mounted, applied and relinked).
    static constexpr const char* kLayerVersionCategory = "getMountedLayerVersionData";
    // The log category of the page item and its template sections.
    static constexpr const char* kLogCategory = "dtpPageItem";
    // Results of applyToTemplate and processTemplateSection.
    enum TemplateResult : int32_t { kTemplateFailed = 0, kTemplateApplied = 1, kTemplateDeleted = 2 };
    // Results of getOversetState, the same on the text and table helpers: whether the text
    // overflows its frames could not be told, it does (more room would show more), or it fits.
    enum OversetState : int32_t { kOversetUndecided = 0, kOversetDoesNotFit = 1, kOversetFits = 2 };

    // Two coordinates differ when they are more than this apart.
    static constexpr double kCoordinateTolerance = 0.001;
    // One coordinate is greater than another when it exceeds it by more than this.
    static constexpr double kGreaterTolerance = 0.00001;
    // Items are moved only when the move exceeds this in x or y.
    static constexpr double kMoveTolerance = 0.0001;

    explicit dtpPageItem(std::unique_ptr<dtpPageItemHelper> helper = nullptr);
    ~dtpPageItem() override;
    dtpPageItem(const dtpPageItem&) = delete;
    dtpPageItem& operator=(const dtpPageItem&) = delete;

    // ---- non-virtual operations

    // Null for a detached item.
    dtpPageItemHelper* getPageItemHelper() const { return fHelper.get(); }
    // The helper's record, else a shared empty record that is never written.
    const dtpVORNPageItemDataHolder& getVORNPageItemData() const;
    // Nothing for a detached item; the helper writes only a changed record.
    void setVORNPageItemData(const dtpVORNPageItemDataHolder& record);
    dtpPageItemIDData getPageItemIDData() const { return dtpPageItemIDData(this); }

    bool isSameItem(const dtpPageItem* other) const;
    bool isSameItemAs(const dtpPageItem& other) const;
    bool isDifferentItem(const dtpPageItem& other) const;
    bool isGroupItem() const;
    bool isInItemBox(double x, double y) const;
    // The item's own bounds (getLocation without its section); all 0 when it has none.
    dtpRect getItemBounds();
    // A template-section item: its page-item data carry a source reference.
    bool isTemplateSectionItem() const;

    void addMountedItem(dtpPageItem* item) { fSection.addMountedItem(item); }
    // Removes the first occurrence; true when found.
    bool removeMountedItem(dtpPageItem* item) { return fSection.removeMountedItem(item); }
    // Appends the mounted items not listed yet, in their order: a list that moves or shows items
    // keeps one order from run to run (an order by address would not).
    void addMountedItemsTo(std::vector<dtpPageItem*>& items) const;
    // Appends the item unless it is listed already.
    static void addOnce(std::vector<dtpPageItem*>& items, dtpPageItem* item);
    const std::vector<dtpPageItem*>& getMountedItems() const { return fSection.getMountedItems(); }
    double getSplitOffset() const { return fSection.getSplitOffset(); }
    void setSplitOffset(double offset) { fSection.setSplitOffset(offset); }
    // The engine behind the template-section slots.
    dtpTemplateSection& getTemplateSection() { return fSection; }

    static bool coordinatesDiffer(double a, double b) { return a - b > kCoordinateTolerance || b - a > kCoordinateTolerance; }
    static bool coordinateGreater(double a, double b) { return a > b + kGreaterTolerance; }

    // The parts of the item's template section in document order; the last is the one that acts.
    bool isLastSectionPart();

    // Stores the place request's context, versions and current object on the item (a changed
    // record only).
    void storePlaceInfo(const dtpPlaceData& request);
    // Adds the request's version identifiers that the record lacks; true when any was added.
    static bool updatePageItemDataFromPlaceData(dtpVORNPageItemDataHolder& record, const dtpPlaceData& request);
    // Shows another object in the item: sets its object and re-applies the item as a template.
    void replaceContents(const dtpObjectDetail& detail);
    // Merges one placed reference (version, context, workspace and whether "C" was given) into
    // the layer map under the layer's name.
    static void setLayerMap(const dtpXMLElement& reference, dtpLayerVersionMap& layerMap,
                            const std::u16string& layerName);
    // setLayerMap for a reference placed in this item: one that names no version shows the item's
    // own (its "MO", else its only version), as a placement of a single version keeps it on the
    // frame, not on the references. False, and nothing entered, when neither names a version.
    bool setLayerMapWithItemVersion(const dtpXMLElement& reference, dtpLayerVersionMap& layerMap,
                                    const std::u16string& layerName);

    // ---- template sections (parts, extent, split, tiling): the work of dtpTemplateSection

    // The parts of the item's section in walk order, owned by the caller. Unless includeSameObject
    // is set, parts that show no object or the section's parent object are left out.
    static std::vector<std::unique_ptr<dtpPageItem>> collectSectionParts(dtpPageItem& item, bool includeSameObject) {
        return dtpTemplateSection::collectParts(item, includeSameObject);
    }
    // Where new parts follow the last one: x, y and the extent covered so far.
    void computeSectionExtent(const std::vector<dtpPageItem*>& parts, bool rows, double& x, double& y,
                              double& extent) const {
        dtpTemplateSection::computeExtent(parts, rows, x, y, extent);
    }
    // Tiles the mounted items against the limit (the bottom of the page); true when the
    // section's bottom moved.
    bool tileMountedItems(double limit) { return fSection.tileMountedItems(limit); }
    // Tiles the parts page by page against each page's bottom; true when any page's bottom moved.
    bool reflowItems(std::vector<dtpPageItem*>& parts) { return fSection.reflow(parts); }
    // Adds one part per object after (x, y), tiled as the item's settings say.
    void updateAddItems(double x, double y, double extent, const std::vector<dtpObjectDetail>& objects, bool forced) {
        fSection.addItems(x, y, extent, objects, forced);
    }
    void handleCopiedSection(dtpTemplateItem& copy, const dtpObjectDetail& object, dtpPlaceData& request) {
        fSection.handleCopied(copy, object, request);
    }

    // ---- the virtual operations, in slot order

    // The item's bounds; sectionBounds gives the union of its template-section parts, validOnly
    // fails for an item that is no longer valid.
    virtual bool getLocation(double& left, double& top, double& right, double& bottom, bool sectionBounds,
                             bool validOnly);
    // A template-section item may split (mode 1, or 2 when not restricted); a given split point
    // is moved off the mounted items it would cut, upwards or downwards.
    virtual bool canSplit(bool restricted, double* splitPoint, bool upward);
    // Whether the item's own frame may split at the point (moved when it may not); false here.
    virtual bool canSplitFrame(bool restricted, double* splitPoint, bool upward);
    virtual void setPageItemIDData(const dtpPageItemIDData& id);
    virtual void buildUpdateQuery(dtpQueryHolder& queries, const dtpUpdateOptions& options, int32_t flag);
    virtual bool update(const dtpUpdateOptions& options);
    virtual bool place(dtpPlaceData& request);
    virtual bool isPlaceComplete();
    virtual void applyVersionMapping(dtpQueryHolder& queries, const dtpLayerVersion& entry, bool hasSource);
    virtual void applyLayerVersion(dtpQueryHolder& queries, const dtpLayerVersion& entry);
    virtual bool layerAction(const dtpLayerVersionMap& layerMap, bool first, bool second, int32_t mode, bool last);
    virtual bool layerActionForObject(const dtpVORNObjectRef& object, const dtpLayerVersionMap& layerMap, bool second,
                                      int32_t mode, bool last);
    // 0 failed, 1 applied, 2 the item was deleted; count receives the number of section objects.
    virtual int32_t applyToTemplate(dtpPlaceData& request, bool flag, std::set<dtpPageItemIDData>& done,
                                    int32_t& count, dtpTemplateItem* templateItem);
    virtual bool reflowMountedItems();
    virtual void copyInto(dtpPageItem& target, double x, double y);
    // Re-reads the bounds around the helper's syncItemDataState; true when the bottom moved.
    virtual bool adjust(double limit, double* newBottom);
    // Moves the host item unless it is locked in position (then a warning).
    virtual void move(double dx, double dy);
    virtual void updateAfterMove();
    // Deletes the host item; the wrapper stays, detached from it.
    virtual void destroy();
    // An OversetState; int because the hosts' helpers answer it as one.
    virtual int32_t getOversetState();
    // Copies a range of the source's story (-1, -1: from the source frame's start to its story's
    // end) to the end of this item's story and places or updates the references copied.
    virtual bool copyTextRangeFrom(dtpPageItem& source, const dtpPlaceData& request, int32_t start, int32_t end);
    virtual bool updateTextRangeFrom(dtpPageItem& source, const dtpUpdateOptions& options, int32_t start, int32_t end);
    // Splits off the mounted items below y into a new item for the same host item.
    virtual bool split(std::unique_ptr<dtpPageItem>& newItem, double y, bool& splitDone);
    virtual std::unique_ptr<dtpPageItem> splitFrame(double y, bool& splitDone);
    virtual std::unique_ptr<dtpPageItem> createUpdateFollowUp(dtpPageItem* firstChild);
    // Wraps [start, end) of the item's text in a reference's start and end tags; only text items can.
    virtual bool insertRefTags(int32_t start, int32_t end, int32_t kind, const dtpPlaceData& request);
    // The server requests of [start, end] (-1: open) once per version that maps the item's layer,
    // re-targeted to the object.
    virtual void addDBQueryTo(dtpQueryHolder& queries, const std::vector<dtpVersionDetail>& versions,
                              const dtpVORNObjectRef& object, int32_t start, int32_t end);
    virtual void enterDBQuery(dtpQueryHolder& queries);
    virtual void addUpdateDataTo(dtpFrameUpdateDataMap& map, dtpQueryHolder& queries, bool refresh);
    virtual dtpFrameUpdateData getUpdateData(dtpQueryHolder& queries, bool refresh);
    // Compares one update item of kinds 1, 3 or 7 with the server values prefetched before and
    // fills its server-side fields; true when the item shows no difference.
    virtual bool compareFrameUpdateDataWithDB(dtpFrameUpdateData& data, dtpFrameUpdateData::UpdateItem& item,
                                              const dtpFrameUpdateData::FrameKey& key, bool writeBack);
    virtual void leaveDBQuery(dtpQueryHolder& queries);
    virtual void getPageItemDataForRange(int32_t start, int32_t end, dtpVORNPageItemDataHolder& out);
    virtual bool containsTextRange(int32_t start, int32_t end);
    virtual bool cellsContainTextRange(int32_t start, int32_t end);
    // Fills the table cell this item stands for from the server cell of the table placed under the
    // reference (the table helper is that of the cell's table); nothing for other items.
    virtual void setTableCellData(const dtpTable::Cell& cell, const dtpRef& reference, const dtpTable& table,
                                  dtpPageItemTableHelper& tableHelper);
    virtual void collectObjectIDs(std::set<dtpVORNObjectRef>& objects);
    virtual double getMaximumRowHeight();
    virtual void getMountedLayerVersionData(dtpLayerVersionMap& layerMap);
    virtual std::u16string getLayerName();
    // A copy of the page-item data whose mount context and workspace follow its version; the
    // completed record is written back (a changed record only).
    virtual dtpVORNPageItemDataHolder getPageItemDataHolder();
    // Fills the frame record: bounds when it has none, place record, frame type and layer; the
    // kinds add what fills the frame and what did not fit.
    virtual void getPlaceInfo(dtpPageInfo::FrameInfo& info);
    virtual std::unique_ptr<dtpPageItemTextHelper> createTextHelper();
    virtual dtpPageItemTextHelper* getTextHelper();
    // A copy of the item's place record; an empty record when it has none.
    virtual dtpVORNPlaceDataHolder getPlaceDataHolder();
    virtual void setPlaceDataHolder(const dtpVORNPlaceDataHolder& record);
    // The place request of the reference at [start, end]; outStart receives where it starts.
    virtual dtpPlaceData getPlaceData(int32_t start, int32_t end, int32_t& outStart);
    // Lays the condition the request describes over [start, end].
    virtual void processConditionInRange(int32_t start, int32_t end, const dtpPlaceData& request);
    // The identities of the item's parts in story order; the base item is its only part.
    virtual std::vector<dtpPageItemIDData> getPageItemDataList();
    virtual void relinkDocument(const std::map<std::u16string, std::u16string>& sectionChanges,
                                const dtpVersionMapping& mapping, const dtpUpdateOptions& options);
    virtual dtpTable::Cell getCellContent();
    // Brings the table cell this item stands for up to the server cell; nothing for other items.
    virtual void updateTableCell(const dtpTable::Cell& cell, const dtpRef& reference, const dtpTable& table,
                                 dtpPageItemTableHelper& tableHelper, const dtpUpdateOptions& options);
    virtual bool canModify();
    virtual bool canMove();
    // 0 nothing cleared; bit 1 "D" cleared, plus 2 the source reference removed.
    virtual int32_t clearDeleteNoContentAndSourceRef(bool apply);
    virtual int32_t getSpreadNumber();
    virtual const char* getTypeName() const;
    virtual void collectInvalidTransformations(std::set<dtpAttribID>& invalid);
    virtual bool removeInvalidTransformations(const std::set<dtpAttribID>& invalid);
    virtual void setLocked(bool locked);
    virtual bool isLocked();
    virtual void eraseVersionInformation();
    virtual void writeXMLDescription(dtpXMLElement& description);
    virtual void convertToTemplate();
    // 1 the item stays, 2 it was deleted.
    virtual int32_t processTemplateSection(dtpPlaceData& request, int32_t& count, dtpTemplateItem* parent);
    virtual void handleTemplateSection(dtpPlaceData& request, dtpTemplateItem* parent);
    virtual bool adoptFirstMountedItem();
    virtual bool layerActionForSection(const dtpLayerVersionMap& layerMap, bool second, int32_t mode, bool last);
    virtual int32_t applyToTemplateItem(dtpTemplateItem& templateItem, dtpPlaceData& request);
    virtual bool updateContent(const dtpUpdateOptions& options);
    // A new page item for a copy of the host item, owned by the caller.
    virtual std::unique_ptr<dtpPageItem> duplicate();

protected:
    // The helper is replaced (the old one deleted); null detaches the item.
    void setPageItemHelper(std::unique_ptr<dtpPageItemHelper> helper);

private:
    std::unique_ptr<dtpPageItemHelper> fHelper;
    dtpTemplateSection fSection{*this};
};
