#pragma once
// The host document as host-independent code sees it: pages, spreads, sections, geometry and
// columns, layers, master pages, placed items, saving and closing. The host implements it; the
// slots are in the interface's declaration order. A slot the host has not filled answers its
// neutral value (false, 0, -1 for page numbers at a location, an empty text, list or record, no
// object) after a software assertion, so that a partial host degrades instead of crashing.
// Lengths are points, bounds are pasteboard coordinates, page indices count from 0.

#include "dtpBaseClass.h"
#include "dtpLayerVersionMap.h"
#include "dtpObjectWriteDetail.h"
#include "dtpPageItemIDData.h"
#include "dtpVORNDocDataHolder.h"
#include "dtpVORNObjectRef.h"
#include "dtpVORNPlaceDataHolder.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

class dtpPageInfo;
class dtpPageItem;
class dtpPageItemIterator;
class dtpPagePlaceData;
class dtpPlaceData;
class dtpRect;
class dtpXMLElement;
struct dtpPageItemIteratorOptions;

class dtpDocumentHelper : public dtpBaseClass {
public:
    using PageItems = std::vector<std::unique_ptr<dtpPageItem>>;
    // A placement's column rectangle and column identifier.
    struct MountedItemKey {
        double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
        std::u16string columnID;
        bool operator<(const MountedItemKey& other) const {
            return std::tie(left, top, right, bottom, columnID) <
                   std::tie(other.left, other.top, other.right, other.bottom, other.columnID);
        }
    };
    struct MountedItemEntry {
        std::u16string objectID;
        std::u16string mountSourceLabel;
        bool locked = false;
        bool reserved = false;
        std::set<dtpPageItemIDData> items;
    };
    using MountedItemMap = std::map<MountedItemKey, MountedItemEntry>;
    // Page number to (plan identifier to count).
    using PageMarkings = std::map<int32_t, std::map<std::u16string, int32_t>>;
    using NameMap = std::map<std::u16string, std::u16string>;

    virtual std::unique_ptr<dtpDocumentHelper> clone() const;
    virtual void close(bool deleteLocalCopy);
    // The page's column data without used space; false when the page does not exist or has none.
    virtual bool hasColumnData(dtpPagePlaceData& out, int32_t pageIndex);
    // The column data of the page under (or nearest to) the point.
    virtual bool getColumnData(dtpPagePlaceData& out, double x, double y, bool withUsedSpace);
    virtual bool getColumnData(dtpPagePlaceData& out, int32_t pageIndex, bool withUsedSpace,
                               const std::vector<dtpPageItem*>& ignore);
    // The next page's column data, adding a page at the end when needed.
    virtual bool getNextColumnData(dtpPagePlaceData& data, bool withUsedSpace, const std::vector<dtpPageItem*>& ignore,
                                   bool& pageCreated);
    // The spread index of the page after the given one, or of the spread a page appended after it
    // would join; false when the helper can only learn that by making the page.
    virtual bool getSpreadIndexOfNextPage(int32_t pageIndex, int32_t& spreadIndex);
    virtual bool setColumns(int32_t pageIndex, const dtpPagePlaceData& data);
    // Top and left of the page plus its margins, the page's own right and bottom.
    virtual bool getPageDimensions(double& top, double& left, double& right, double& bottom, int32_t pageIndex);
    // Bounds of the spread with that index.
    virtual bool getPasteboardDimensions(double& top, double& left, double& right, double& bottom,
                                         int32_t spreadIndex);
    // Removes the placement of the request's object and rebuilds the request from its record.
    virtual bool unplace(dtpPlaceData& request);
    virtual bool unplaceMountedItem(const dtpVORNPlaceDataHolder::MountedItemInfo& info);
    // Removes the placement of the last listed object that has one; true when the request has a
    // current place item.
    virtual bool unplaceElements(const std::vector<dtpVORNObjectRef>& objects, bool skip, dtpPlaceData& request);
    virtual void markPlacedItemsAt(const dtpPlaceData& request, const std::vector<dtpPageItem*>& items,
                                   const dtpLayerVersionMap& layerVersions, double dx, double dy);
    virtual void markPlacedItems(const dtpPlaceData& request, const std::vector<dtpPageItem*>& items,
                                 const dtpLayerVersionMap& layerVersions);
    virtual dtpVORNDocDataHolder getVORNDocData();
    virtual void setVORNDocData(const dtpVORNDocDataHolder& record);
    virtual std::u16string getDocumentName();
    virtual void saveDocument();
    virtual bool saveDocumentAs(const std::u16string& path, bool relativeToDocumentFolder);
    virtual std::vector<uint8_t> getDocumentData();
    virtual int32_t getNumPages();
    virtual int32_t getNumSpreads();
    virtual int32_t getPageIndex(int32_t spreadNumber, bool wantLeft, bool quiet);
    virtual int32_t getPageOffset(int32_t pageNumber);
    virtual std::u16string getPageNumberPrefix(int32_t pageIndex);
    virtual int32_t getPageNumber(int32_t pageIndex);
    virtual std::u16string getPageNumberStr(int32_t pageIndex);
    virtual void recomposeDocument();
    virtual std::vector<uint8_t> getPagePreview(int32_t pageIndex, bool itemsOnly, int32_t zoomPercent);
    // Moves the items to the page's spread, then by the offsets.
    virtual bool moveItems(int32_t pageIndex, double dy, double dx, const std::vector<dtpPageItem*>& items);
    virtual double resizeToAllowPageBelowMargin();
    virtual void setPageHeight(double height);
    virtual void setVisibleLayers(const std::set<std::u16string>& layerNames);
    virtual bool getPageInfo(dtpPageInfo& info, int32_t pageIndex);
    virtual double convertMillimetresToPoints(double millimetres);
    virtual void convertDTPToMillimetres(double& value);
    virtual bool getPageNCoordinates(int32_t pageNumber, double& x, double& y);
    // -1 when no page lies under the point.
    virtual int32_t getPageNumberAtLocation(double x, double y);
    virtual void refresh();
    virtual std::vector<dtpVORNPlaceDataHolder::MountedItemInfo> getItemsMountedFromPlan(const std::u16string& planID);
    virtual void tidyTags();
    virtual void applyMasterPage(const std::u16string& masterName, int32_t pageIndex);
    virtual std::u16string getMasterPageName(int32_t pageIndex);
    virtual std::unique_ptr<dtpPageItemIterator> createPageItemIteratorForNthPage(
        const dtpPageItemIteratorOptions& options, int32_t pageIndex);
    virtual bool copyToDestination(int32_t pageIndex, double dy, double dx, const std::vector<dtpPageItem*>& items,
                                   dtpDocumentHelper& destination, const NameMap& layerMapping, PageItems& copies);
    // end -1: to the end of the document; location, when given, follows its page.
    virtual bool deletePages(int32_t first, int32_t end, dtpRect* location, int32_t newSectionStart);
    virtual void getItemsWithPlaceTag(PageItems& out, const dtpPlaceData& request);
    virtual void getItemsWithTag(PageItems& out, const dtpVORNObjectRef& object);
    virtual MountedItemMap getTaggedItems();
    virtual void relinkDocument(const NameMap& planChanges, const NameMap& sectionChanges);
    virtual bool open(const std::u16string& path, bool noRefresh);
    virtual void setSectionStart(int32_t startNumber);
    virtual std::unique_ptr<dtpDocumentHelper> openCopy();
    virtual std::vector<dtpVORNObjectRef> getPlacedItems(int32_t pageNumber);
    virtual bool canCreateOnLayer(const std::u16string& layerName, bool answerWhenMissing);
    virtual std::vector<dtpObjectWriteDetail::NoteSetting> getNoteChanges(int32_t pageIndex);
    virtual void deleteNote(int32_t pageNumber, const std::u16string& layerName);
    virtual std::set<std::u16string> getLayers(bool visibleOnly);
    virtual void reservedOperation1() {}
    virtual void reservedOperation2() {}
    virtual bool isValid();
    // True when that file is already open and the helper is now bound to it.
    virtual bool adoptOpenDocument(const std::u16string& path);
    virtual void makeSinglePage(int32_t spreadNumber, bool keepLeft, const NameMap& layerMapping, bool keep);
    virtual bool insertPages(int32_t count, int32_t pageIndex);
    virtual bool createLayer(const std::u16string& layerName);
    virtual void displayErrorsOnDocument();
    virtual void markPage(int32_t pageNumber, const dtpPlaceData& request);
    virtual void addPageMarkings(PageMarkings& markings);
    virtual void updatePlanMarking(int32_t pageIndex, const std::u16string& planID);
    virtual bool unplaceElement(const dtpXMLElement& placeElement, std::set<std::u16string>& versions);
    virtual void closeDocument(int32_t closeMode, bool deleteLocalCopy);
    virtual bool appendDocument(int32_t passThrough, dtpDocumentHelper& source);
    virtual bool flattenDocument();

    // Spread walks of the page-template structure.
    virtual int32_t getPagesPerSpread();
    virtual std::unique_ptr<dtpPageItemIterator> createPageItemIteratorForNthSpread(
        const dtpPageItemIteratorOptions& options, int32_t spreadIndex);

    // Where the page's top-left stands in its spread. Copies between documents keep their place in
    // the spread, so a copy onto a page that stands elsewhere in its spread than the source page
    // moves by the difference to keep its place on the page.
    bool getPageOriginInSpread(const dtpPagePlaceData& page, double& left, double& top);
};
