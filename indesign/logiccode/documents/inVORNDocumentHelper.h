#pragma once
// The host's document helper: reads and changes one host document's structure for host-independent
// code (pages, spreads, sections and page numbers, page geometry, columns and used space, layers
// and layer mappings, master pages, page creation and deletion, append and flatten). It names the
// document by its UIDRef and asks the host afresh on every call; it owns and caches nothing.
//
//   inVORNDocumentHelper helper(documentRef);
//   dtpPagePlaceData page;
//   if (helper.getColumnData(page, 0, true, {})) ...   // columns of the first page, with used space

#include "UIDRef.h"
#include "dtpDocumentHelper.h"
#include "dtpStatus.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class ISpread;
class IGeometry;
class dtpPageInfo;
class dtpPageItem;
class dtpRect;
class dtpPagePlaceData;

class inVORNDocumentHelper : public dtpDocumentHelper {
public:
    // Source layer name -> the names it becomes.
    using LayerMapping = std::map<std::u16string, std::set<std::u16string>>;

    explicit inVORNDocumentHelper(const UIDRef& document) : fDocument(document) {}

    std::unique_ptr<dtpDocumentHelper> clone() const override;
    bool isValid() override { return fDocument != UIDRef(); }
    const UIDRef& getDocument() const { return fDocument; }

    // Pages, spreads, sections and page numbers.
    int32_t getNumPages() override;
    int32_t getNumSpreads() override;
    int32_t getPageIndex(int32_t spreadNumber, bool wantLeft, bool quiet) override;
    int32_t getPageOffset(int32_t pageNumber) override;
    std::u16string getPageNumberPrefix(int32_t pageIndex) override;
    int32_t getPageNumber(int32_t pageIndex) override;
    std::u16string getPageNumberStr(int32_t pageIndex) override;
    bool getPageInfo(dtpPageInfo& info, int32_t pageIndex) override;
    int32_t getPageNumberAtLocation(double x, double y) override;
    void setSectionStart(int32_t startNumber) override;
    int32_t getSpreadIndex(int32_t pageIndex);
    bool getSpreadIndexOfNextPage(int32_t pageIndex, int32_t& spreadIndex) override;
    // The spread holding the page, counted for the caller; pageIndex becomes the index within it.
    ISpread* queryISpreadForPageIndex(int32_t& pageIndex);
    std::set<UID> getItemsOnPage(int32_t pageIndex);

    // Geometry, columns and used space.
    bool getPageDimensions(double& top, double& left, double& right, double& bottom, int32_t pageIndex) override;
    bool getPasteboardDimensions(double& top, double& left, double& right, double& bottom,
                                 int32_t spreadIndex) override;
    bool hasColumnData(dtpPagePlaceData& data, int32_t pageIndex) override;
    bool getColumnData(dtpPagePlaceData& data, double x, double y, bool withUsedSpace) override;
    bool getColumnData(dtpPagePlaceData& data, int32_t pageIndex, bool withUsedSpace,
                       const std::vector<dtpPageItem*>& ignore) override;
    bool getNextColumnData(dtpPagePlaceData& data, bool withUsedSpace, const std::vector<dtpPageItem*>& ignore,
                           bool& pageCreated) override;
    // Appends the ranges that items with page-item data occupy to the columns of the record.
    bool getUsedSpace(const IGeometry* pageGeometry, dtpPagePlaceData& data, const std::vector<dtpPageItem*>& ignore);
    bool setColumns(int32_t pageIndex, const dtpPagePlaceData& data) override;
    double resizeToAllowPageBelowMargin() override;
    void setPageHeight(double height) override;
    double convertMillimetresToPoints(double millimetres) override;
    void convertDTPToMillimetres(double& value) override;
    bool getPageNCoordinates(int32_t pageNumber, double& left, double& top) override;

    // Layers.
    std::set<std::u16string> getLayers(bool visibleOnly) override;
    void setVisibleLayers(const std::set<std::u16string>& names) override;
    void setLayers(const std::set<std::u16string>& names);
    bool createLayer(const std::u16string& name) override;
    static UID createLayer(const UIDRef& layerList, const std::u16string& name);
    bool canCreateOnLayer(const std::u16string& name, bool answerWhenMissing) override;
    void applyLayerMapping(const LayerMapping& mapping);

    // Master pages, page creation and deletion, append and flatten.
    bool createPage();
    bool insertPages(int32_t count, int32_t pageIndex) override;
    // end is exclusive, -1 for the end of the document; the location's top-left point (the location
    // may be null) follows its page, and the rectangle moves with it.
    bool deletePages(int32_t first, int32_t end, dtpRect* location, int32_t newSectionStart) override;
    void makeSingleSpread(int32_t spreadNumber);
    void makeSinglePage(int32_t spreadNumber, bool keepLeft, const LayerMapping& mapping, bool keep);
    // Each source layer to the one name it maps to.
    void makeSinglePage(int32_t spreadNumber, bool keepLeft, const NameMap& layerMapping, bool keep) override;
    void applyMasterPage(const std::u16string& masterName, int32_t pageIndex) override;
    std::u16string getMasterPageName(int32_t pageIndex) override;
    bool appendDocument(int32_t passThrough, const UIDRef& source);
    // A source that is no host document helper appends nothing (false).
    bool appendDocument(int32_t passThrough, dtpDocumentHelper& source) override;
    bool flattenDocument() override;

    // The items of the page: its own (by left edge), those of earlier pages of its spread that reach
    // into it, and with kMasterSpreads the master items that show on it.
    std::unique_ptr<dtpPageItemIterator> createPageItemIteratorForNthPage(const dtpPageItemIteratorOptions& options,
                                                                          int32_t pageIndex) override;
    int32_t getPagesPerSpread() override;
    // The spread's top-level items, back to front.
    std::unique_ptr<dtpPageItemIterator> createPageItemIteratorForNthSpread(const dtpPageItemIteratorOptions& options,
                                                                            int32_t spreadIndex) override;

    // Whole documents: open, adopt, save, close, file bytes, name and document record. Binding
    // operations overwrite the reference only on success; deleting a helper never closes anything.
    bool open(const std::u16string& path, bool noRefresh) override;
    std::unique_ptr<dtpDocumentHelper> openCopy() override;
    bool adoptOpenDocument(const std::u16string& path) override;
    // Shows the document in a layout window.
    void refresh() override;
    void close(bool deleteLocalCopy) override { closeDocument(kCloseMode, deleteLocalCopy); }
    // Closes without saving; with deleteLocalCopy the file goes after the close (a scheduled command).
    void closeDocument(int32_t closeMode, bool deleteLocalCopy) override;
    void saveDocument() override;
    // relativeToDocumentFolder: the path is a name in the default document folder.
    bool saveDocumentAs(const std::u16string& path, bool relativeToDocumentFolder) override;
    // While one lives, the files that helpers save documents as are listed, in save order: a run
    // that saves its own parts names them so. The innermost one lists.
    class SavedFiles {
    public:
        SavedFiles() : fOuter(sCurrent) { sCurrent = this; }
        ~SavedFiles() { sCurrent = fOuter; }
        SavedFiles(const SavedFiles&) = delete;
        SavedFiles& operator=(const SavedFiles&) = delete;
        const std::vector<std::string>& paths() const { return fPaths; }

    private:
        friend class inVORNDocumentHelper;
        static inline SavedFiles* sCurrent = nullptr;
        SavedFiles* fOuter;
        std::vector<std::string> fPaths;
    };
    std::vector<uint8_t> getDocumentData() override;
    std::u16string getDocumentName() override;
    dtpVORNDocDataHolder getVORNDocData() override;
    void setVORNDocData(const dtpVORNDocDataHolder& record) override;
    void recomposeDocument() override;
    // A new frame on the first page's margin box listing every distinct logged error once, in the
    // order of its last occurrence.
    void displayErrorsOnDocument() override;

    // Placements: the place elements ("VORNPLACE" under the root XML element) that record every
    // placement, the items they point at, the page place records, tidying and relinking.
    bool unplace(dtpPlaceData& request) override;
    bool unplaceMountedItem(const dtpVORNPlaceDataHolder::MountedItemInfo& info) override;
    bool unplaceElements(const std::vector<dtpVORNObjectRef>& objects, bool skip, dtpPlaceData& request) override;
    void markPlacedItemsAt(const dtpPlaceData& request, const std::vector<dtpPageItem*>& items,
                           const dtpLayerVersionMap& layerVersions, double dx, double dy) override;
    void markPlacedItems(const dtpPlaceData& request, const std::vector<dtpPageItem*>& items,
                         const dtpLayerVersionMap& layerVersions) override;
    std::vector<dtpVORNObjectRef> getPlacedItems(int32_t pageNumber) override;
    void markPage(int32_t pageNumber, const dtpPlaceData& request) override;
    void addPageMarkings(PageMarkings& markings) override;
    void updatePlanMarking(int32_t pageIndex, const std::u16string& planID) override;
    // The place element whose record matches the given element's record.
    bool unplaceElement(const dtpXMLElement& placeElement, std::set<std::u16string>& versions) override;
    // Destroys the items of the place element, collecting their versions, then deletes the element.
    bool unplaceElement(const UIDRef& placeElement, std::set<std::u16string>& versions);
    void getItemsWithPlaceTag(PageItems& out, const dtpPlaceData& request) override;
    void getItemsWithTag(PageItems& out, const dtpVORNObjectRef& object) override;
    MountedItemMap getTaggedItems() override;
    std::vector<dtpVORNPlaceDataHolder::MountedItemInfo> getItemsMountedFromPlan(const std::u16string& planID) override;
    void tidyTags() override;
    // Plan notes of a page: the status changes to report, and deleting those on a layer.
    std::vector<dtpObjectWriteDetail::NoteSetting> getNoteChanges(int32_t pageIndex) override;
    void deleteNote(int32_t pageNumber, const std::u16string& layerName) override;
    void relinkDocument(const NameMap& planChanges, const NameMap& sectionChanges) override;

    // The place elements: tag 0 stands for the place tag. The element found, or kInvalidUID.
    UID queryPlaceElement(const dtpVORNPlaceDataHolder::MountedItemInfo& info, uint64_t objectIndex, UID tag = 0);
    UID queryPlaceElement(const dtpVORNObjectRef& object, UID tag = 0);
    // Finds the element of the record (taking over its offsets unless useGivenOffsets) and writes the
    // record onto it, or creates one; kInvalidUID when neither works.
    UID queryPlaceElement(dtpVORNPlaceDataHolder& record, bool useGivenOffsets, UID tag = 0);
    // Attaches the item to the place element at the insertion index, which rises per element moved
    // or created.
    void tagPageItem(UID tag, dtpPageItem* item, UID placeElement, int32_t& index);
    // Deletes the element when it holds nothing any more; true when it was deleted.
    bool tidyElement(UID element);
    // Whether the Shift key counts as held for tidyTags (a headless host has no keyboard).
    static void setShiftKeyHeld(bool held);

    // Copying between documents. The stand-in keeps items on document layers, so a destination
    // "spread layer" is the destination document's layer (on the destination spread); the grouping
    // maps each such layer of the destination to the items to copy onto it.
    using DestinationGrouping = std::map<UID, std::vector<UID>>;
    // The destination layers of the item from its layer name: the mapping's targets, the same name
    // when the mapping is empty, none (true) when the mapping lacks it. Missing layers are created;
    // a locked one fails.
    static bool getDestLayer(const UIDRef& item, const UIDRef& destLayerList, UID destSpread,
                             const LayerMapping& mapping, std::vector<UID>& out);
    static DestinationGrouping groupItemsByDestLayer(const std::vector<UIDRef>& items, const UIDRef& destLayerList,
                                                     UID destSpread, const LayerMapping& mapping);
    // Copies the items onto the spread of the destination's page, each onto the layers its layer
    // maps to (one name per source layer), moved by the offsets; the copies are appended.
    bool copyToDestination(int32_t pageIndex, double dy, double dx, const std::vector<dtpPageItem*>& items,
                           dtpDocumentHelper& destination, const NameMap& layerMapping, PageItems& copies) override;
    // Moves the items onto the spread of the page (when they are on another) and by the offsets.
    bool moveItems(int32_t pageIndex, double dy, double dx, const std::vector<dtpPageItem*>& items) override;

    // Page previews: the server's configuration ("DTPPagePreviewImage", "DTP_JPEG_DPI_") decides.
    struct PreviewSettings {
        bool enabled = true;
        double resolution = kDefaultPreviewResolution;
        bool fullResolutionImages = true;
        // The mode "disabled" makes none, "Low-resolution" draws images at low resolution; a
        // resolution of 0 or one that is no number is 72.
        static PreviewSettings fromConfiguration(const std::u16string& mode, const std::u16string& resolution);
    };
    static constexpr double kDefaultPreviewResolution = 72;
    // A JPEG of the page (or of the region its spread's items cover) at the zoom; empty when
    // previews are off or nothing could be rendered.
    std::vector<uint8_t> getPagePreview(int32_t pageIndex, bool itemsOnly, int32_t zoomPercent) override;
    std::vector<uint8_t> renderPagePreview(int32_t pageIndex, bool itemsOnly, int32_t zoomPercent,
                                           const PreviewSettings& settings);

    // The locale veto of canCreateOnLayer, off (-1) by default: this host has no locale code of its
    // own, so the setting gives the code whose high byte (0xFF or 0x02) vetoes.
    static void setLocaleVeto(int32_t localeCode);

private:
    // The log category of every part of the helper.
    static constexpr const char* kLogCategory = "inVORNDocumentHelper";
    static constexpr int32_t kCloseMode = 1;
    // Records the placement in its place element (found or made) and attaches the items to it.
    void markItems(const dtpPlaceData& request, dtpVORNPlaceDataHolder record, bool useGivenOffsets,
                   const std::vector<dtpPageItem*>& items, const dtpLayerVersionMap& layerVersions);
    dtpStatus fillColumnData(dtpPagePlaceData& data, const IGeometry* pageGeometry, int32_t pageIndex);
    UID pageUID(int32_t pageIndex) const;
    // Whether createPage adds the next page to the last spread rather than to a new one.
    bool nextPageJoinsLastSpread(const ISpread& lastSpread) const;

    UIDRef fDocument;
};
