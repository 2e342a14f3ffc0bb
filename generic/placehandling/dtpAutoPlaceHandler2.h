#pragma once
// Automatic pagination ("autopage2"): the request, and the handler's state kept between the
// mounts of one run: where the run places next (page, column, point), what it mounted on which
// page and column, the sections per page, the publication template's pages, where the document
// is cut into sections, and how a mount or a balancing trial is taken back.
//
//     dtpAutoPlaceHandler2::Params request(xmlText);     // parses, logs masked, may log in
//     dtpAutoPlaceHandler2 handler(request, false, nullptr, 0);
//     // ... the run mounts, recording each mounted item:
//     handler.recordMountedItem(item, false);
//     handler.handleSaveDocToDB();

#include "DocumentCache.h"
#include "Observer.h"
#include "dtpDocument.h"
#include "dtpMount.h"
#include "dtpPageInfo.h"
#include "dtpPagePlaceData.h"
#include "dtpPlaceData.h"
#include "dtpVORNObjectRef.h"
#include "dtpVersionDetail.h"
#include "dtpVersionLayerMap.h"
#include "dtpVORNLogicEvent.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class dtpCachedDoc;
class dtpDocumentHelper;
class dtpPageItem;
class dtpXMLElement;

class dtpAutoPlaceHandler2 : public Observer, public dtpVORNLogicEvent::ValueHandler {
public:
    // One "mount" child of the request.
    struct MountEntry {
        // 0 a range of a section's items, 1 one object at a page and position, 2 a dropped object.
        int32_t mountMode = 0;
        std::u16string sectionID;
        int32_t mountNth = -1;
        int32_t untilNth = -1;
        dtpVORNObjectRef object;
        int32_t pageNumber = 0;
        double mountX = 0.0;
        double mountY = 0.0;
        bool balancingAlreadyOn = false;
        // Mode 0 only.
        double startNodeXCoord = 0.0;
        double startNodeYCoord = 0.0;
        bool startNodeNewPage = false;
        double startNodeGap = 0.0;
        bool balanceAfterPlace = false;
        bool specifyPlacePosition = false;
        bool sectionTreeEnd = false;

        bool operator==(const MountEntry&) const = default;
    };

    // The parsed "autopage2" request. Parsing logs the text with its passwords masked and, for a
    // "setup" child, logs in; a failed log-in is kept in setupFailed and ends the reading, so
    // that the run neither unmounts nor mounts anything. While a run lives, event scripts ask it
    // for the action.
    class Params : public dtpVORNLogicEvent::ValueHandler {
    public:
        Params() = default;
        explicit Params(const std::u16string& xml);
        Params(const Params&) = default;
        Params& operator=(const Params&) = default;

        static const char16_t* getActionName() { return u"autopage2"; }
        // "actionType" and "actionStage" are answered; every other name is not found.
        std::pair<bool, std::u16string> getValue(const std::u16string& name) override;
        // The reply: the request's identity, the entries with their progress, the monitored
        // log entries the run already handed to the server, then those still monitored.
        std::u16string toString(const std::u16string& sentEntries = u"") const;

        std::map<std::u16string, std::set<dtpVORNObjectRef>> unmounts;
        std::vector<MountEntry> mounts;
        std::u16string processInternalID;
        std::u16string actualDocID;
        std::u16string V;
        std::vector<std::u16string> versionIDs;
        int32_t firstPage = 1;
        bool actualDocNotFound = false;
        bool flowFromPageTop = false;
        std::u16string actionType;
        std::u16string actionStage;
        std::u16string beforePageInternalID;
        int32_t reflowBoundaryPage = 0;
        // The "setup" log-in was refused; the reply carries the logged error.
        bool setupFailed = false;

    private:
        // Logs in with the connection of a "setup" child; false when the server refused.
        static bool setUpConnection(const dtpXMLElement& setup);
        static MountEntry readMount(const dtpXMLElement& mount);
    };

    // One section being mounted; the handler keeps the current one and one copy per page.
    class SectionData {
    public:
        SectionData() = default;
        // Fetches the section's name and items; mode 2 takes the dropped object's default values.
        SectionData(const dtpVersionDetail& version, const dtpVORNObjectRef& section, int32_t mode);

        // The objects to place, in order.
        const std::vector<dtpVORNObjectRef>& items() const;

        int32_t startPageNumber = 1;
        int32_t leftSpread = 1;
        int32_t rightSpread = 1;
        dtpVORNObjectRef section;
        std::u16string name;
        bool empty = false;
        int32_t minPages = 0;
        std::u16string docStoreSectionID;

    private:
        // Shared by the copies kept per page: a section holds thousands of objects.
        std::shared_ptr<const std::vector<dtpVORNObjectRef>> fItems;
    };

    // Where a page item stands in pages and columns, with the page information of the last page
    // asked kept, and the start and end trackers of the run's preparation.
    class ItemColumnLocation {
    public:
        struct Location {
            int32_t pageIndex = -1;
            double top = 0.0;
            double left = 0.0;
            double bottom = 0.0;
        };
        struct Point {
            double x = 0.0;
            double y = 0.0;
        };

        ItemColumnLocation() = default;
        ItemColumnLocation(dtpDocumentHelper* helper, const std::u16string& sectionID, int32_t nth)
            : fHelper(helper), fSectionID(sectionID), fNth(nth) {}

        // Page, top, bottom and the left snapped to the column the item starts in (a left in a
        // gutter goes to the next column); false when the item or its page cannot be read.
        bool calcColumnLocation(dtpPageItem* item, Location& out);
        // The cached information, else the helper's; an empty one (no columns) on failure.
        const dtpPageInfo& getPageInfo(int32_t pageIndex);
        void trackUnmountStart(dtpPageItem* item, bool& found, int32_t& page, Point& point);
        // The end of the kept items: the last in reading order (largest column left, then
        // largest bottom) on the latest page; the point is its column left and bottom.
        void trackKeptItemEnd(dtpPageItem* item, bool& found, int32_t& page, Point& point);

        const std::u16string& getSectionID() const { return fSectionID; }
        int32_t getNth() const { return fNth; }
        bool getFlag() const { return fFlag; }

    private:
        // Makes the page's information the cached one; false without a helper (logged) or
        // when the helper has none.
        bool cachePage(int32_t pageIndex);

        dtpDocumentHelper* fHelper = nullptr;
        dtpPageInfo fPageInfo;
        int32_t fPageIndex = -1;
        std::u16string fSectionID;
        int32_t fNth = 0;
        bool fFlag = false;
    };

    // Per page and column of the destination, the section items mounted there. An index from
    // each section item to the pages holding it keeps recording independent of the pages done.
    class PageMountRecord {
    public:
        struct Entry {
            std::u16string sectionID;
            int32_t nth = 0;
            double top = 0.0;
            double bottom = 0.0;
            bool balancing = false;
        };
        using Column = std::vector<Entry>;
        using Page = std::map<double, Column>;

        explicit PageMountRecord(ItemColumnLocation& location) : fLocation(location) {}

        // Records the item; true when another section item lying below the item's top was met
        // after an earlier part of the same section item (another object is in the mount area).
        bool recordItem(dtpPageItem* item, bool balancing, int32_t pageCount);
        bool recordItem(dtpPageItem* item, const dtpVORNPlaceDataHolder& place, bool balancing, int32_t pageCount);
        void rollbackItem(dtpPageItem* item, bool flag);
        bool isDifferentSectionNthMountedLater(int32_t pageIndex, const std::u16string& sectionID, int32_t nth) const;
        bool hasItemsAfter(int32_t pageIndex) const;
        int32_t lastContinuedPage(int32_t pageIndex) const;
        static const Entry* findExtremeItem(const Column& entries, bool smallest);
        // Counts the distinct section items of the column: with inColumn those above y, into
        // both counts; else all of them, into nthOnPage only.
        static void countItemsInColumn(const Column& column, double y, bool inColumn, int32_t& nthOnPage,
                                       int32_t& nthInColumn);
        // The items before the point on the page: (nth on page, nth in column).
        std::pair<int32_t, int32_t> countItemsBefore(int32_t pageIndex, double x, double y) const;
        // Deletes the empty pages at the end beyond the minimum; the document's page count.
        int32_t deleteTrailingEmptyPages(int32_t minPages, dtpDocumentHelper& helper);
        void ensurePages(int32_t count);
        void shiftPages(int32_t pageIndex, int32_t count);

        const std::map<int32_t, Page>& getPages() const { return fPages; }

    private:
        using ItemKey = std::pair<std::u16string, int32_t>;
        void addEntry(int32_t page, double left, const Entry& entry);
        void forgetEntry(int32_t page, const Entry& entry);
        void rebuildIndex();

        std::map<int32_t, Page> fPages;
        // Section item -> page -> number of its entries there.
        std::map<ItemKey, std::map<int32_t, int32_t>> fIndex;
        ItemColumnLocation& fLocation;
    };

    // The mount positions of a rule.
    enum MountPosition : int32_t {
        kNoDemand = 0,
        kNewColumn = 1,
        kNewPage = 2,
        kLeftPage = 3,
        kRightPage = 4,
        kFirstPage = 5,
        kFirstPageLeft = 6,
        kFirstPageRight = 7
    };
    // Tolerances of the place location.
    static constexpr double kPageStartTolerance = 0.005;
    static constexpr double kColumnTolerance = 0.5;
    static constexpr double kSameLeftTolerance = 0.001;
    // The name of the working copies saved while the run makes its document.
    static constexpr const char16_t* kWorkingDocName = u"AutoPageTemp.indd";
    // The save mode of the document parts written to the server.
    static constexpr int32_t kSaveModePart = 3;

    // The request is copied; placeIntoGivenDoc with the open document and its page index for a
    // drop, else false, null and 0 for a run that makes or adopts its own document.
    dtpAutoPlaceHandler2(const Params& params, bool placeIntoGivenDoc, dtpDocument* document, int32_t pageIndex);
    ~dtpAutoPlaceHandler2() override;
    dtpAutoPlaceHandler2(const dtpAutoPlaceHandler2&) = delete;
    dtpAutoPlaceHandler2& operator=(const dtpAutoPlaceHandler2&) = delete;

    // Runs a document run of the request (the document made, paginated, saved in parts and
    // closed) and answers the reply; the entry of the façade and the "autopage2" action.
    static std::u16string performDocumentRun(const std::u16string& requestXML);
    // With a document, a placing run into it from the page index; without, a document run.
    static std::u16string performRun(const std::u16string& requestXML, dtpDocument* document, int32_t pageIndex);
    // The one run of this handler; the reply.
    std::u16string perform();

    // The section being paginated: "parentSectionObjectType"/"ID", "topSectionObjectType"/"ID".
    std::pair<bool, std::u16string> getValue(const std::u16string& name) override;
    void update(Subject* subject) override;

    // What a mount of one item came to.
    enum MountResult : int32_t {
        kNothingMounted = 0,
        kPerformedOK = 1,
        kResponseSplitPage = 2,
        kMountedOnDifferentPage = 3,
        kMountedOnDifferentColumn = 4,
        kResponseSplitColumn = 5,
        kOtherObjectInMountArea = 6,
        kRestartSectionMount = 7
    };
    enum ItemResult : int32_t { AUTOPAGE_MOUNT_OK = 0, AUTOPAGE_MOUNT_FAILED = 1, AUTOPAGE_RESTART_MOUNT = 2 };
    // Where a balancing restart mounts again from; filled by a restart, read by the section loop.
    // The object is named by its identifier alone.
    struct Remount {
        std::u16string section;
        dtpVORNObjectRef object;
        std::u16string mountSource;
    };
    // Where a mount entry asks the first item to go (reflows and given positions).
    struct StartNode {
        bool balancingAlreadyOn = false;
        double x = 0.0;
        double y = 0.0;
        bool newPage = false;
        double gap = 0.0;
        bool specifyPlacePosition = false;
    };
    // Passes over one item's mount before it ends with an error: a reflow retry or a new answer
    // each make one.
    static constexpr int32_t kMaxMountPasses = 6;
    static constexpr int32_t kMaxBalanceAttempts = 100;
    static constexpr double kMinBalanceMove = 1.0;
    static constexpr const char* kCommandKey = "0xa7a00kVORNLogicAutopageCommandKey";

    // ---- the run

    void prepareToPerform(bool flowFromPageTop);
    void performMounts(int32_t& justify);
    bool handleSectionRangeMount(MountEntry& entry, int32_t& justify, Remount& remount, StartNode start,
                                 bool balanceAfterPlace, bool sectionTreeEnd);
    ItemResult handleObjectAutoPlace(const dtpVORNObjectRef& object, int32_t nth, int32_t last, int32_t& justify,
                                     Remount& remount, int32_t mountMode, const StartNode& start, bool lastOfSection,
                                     bool treeEnd);
    void handleObjectPosMount(const MountEntry& entry);
    void positionAtMountEntry(const MountEntry& entry, bool relative);
    bool canAddSavePosition(int32_t pageIndex) const;
    bool isCurrentPageRecorded() const;
    int32_t classifyObjectType(const std::u16string& type) const;
    bool refreshPagePlaceData();
    static bool isNearlyEqual(double a, double b);

    // ---- mount requests and responses

    dtpMount::Request initMountRequest(const dtpVORNObjectRef& object, int32_t nth, int32_t mountMode);
    // False when the server could not be asked; the response then says why.
    bool getMountResponse(dtpMount::Request request, dtpMount::Response& response);
    bool handleItemMount(const dtpMount::Response& response, dtpMount::Request& request, bool fixedPositionOff,
                         bool isLast, Remount& remount, const StartNode& start);
    MountResult performMountResponse(const dtpMount::Response& response, const dtpMount::Request& request, int32_t nth,
                                     bool fixedPositionOff, bool isLast, Remount& remount, const StartNode& start,
                                     bool firstAttempt);
    void setPlaceData(const dtpMount::Info& rule, const dtpMount::Request& request, bool fixedPositionOff,
                      int32_t justify);
    static MountResult tracePerformMount(MountResult result, const dtpMount::Response& response);
    // Justifies the page through the installed justification, refused under column balancing.
    void justifyPage(int32_t pageIndex, int32_t justify);

    // ---- events

    void handleAfterAddPageEvent();
    void handleAfterMountEvent();
    void handleCompletedMountItemsEvent();
    void handleAfterRelocateMountItemsEvent();
    void handleSplitMountedItemEvent();
    void handleBeforeCopyTemplateToDesinationEvent();
    dtpVORNObjectRef getTopSection(const dtpVORNObjectRef& section);
    // The part number a new balance position continues from: one past the last whole one.
    int32_t balancePartCount() const;
    // The section, objects and mount source of the current mount into a balance position.
    void fillBalancePosition(dtpPlaceData::LastPlacedPosition& position) const;
    // One copy of the current section per page up to the page index.
    void growSectionData(int32_t pageIndex);

    // ---- column balancing

    bool checkForColumnBalancing();
    bool checkColumnModelChange(dtpDocument& dest, dtpPlaceData& placeData, dtpDocument& templateDoc);
    bool preMountBalance();
    bool postMountBalance();
    void preMountBalanceFailed();
    bool doColumnBalancing(dtpDocument& document, dtpPlaceData& placeData, dtpPagePlaceData& data);
    bool columnBalancingStart(dtpDocument& document, dtpPlaceData& placeData, dtpPagePlaceData& data);
    bool makeInitialBalanceAttempt(dtpDocument& document, dtpPlaceData& placeData, dtpPagePlaceData& data,
                                   const std::u16string& restartObject);
    bool columnBalancingHasFailed(dtpDocument& document, dtpPlaceData& placeData, dtpPagePlaceData& data);
    bool checkItemsPaginatedAreBalanceable();
    // The finish of a pending balancing before the next rule or right after the block's last item.
    bool finishBalance(bool afterPlace);
    // Walks the earlier balance pages back to where the block's top object starts.
    void searchBalanceStart(dtpDocument& document, dtpPlaceData& placeData, const dtpPagePlaceData& data);
    // Largest bottom less smallest top of the positions' page items that still exist.
    double columnHeight(const std::vector<uint64_t>& positions) const;
    static double usedBottom(const dtpPagePlaceData::Column& column);

    // ---- place location

    bool ensurePlaceLocation(int32_t position);
    bool createPageAndEnsurePlaceLocation(dtpPagePlaceData& data, dtpPlaceData::Position& point);
    void adjustPlaceLocationForNewPage(int32_t pageIndex);
    static int32_t getColumnAtPoint(const dtpPagePlaceData& data, double x);
    std::vector<std::unique_ptr<dtpPageItem>> getItemsOnPage(dtpDocumentHelper& helper, int32_t pageIndex);
    void trimSectionDataToPageCount();
    void addSavePosition(int32_t pageIndex);
    bool applyMountOption(const dtpMount::Info& rule);
    void setDestDocPageID(int32_t pageIndex);
    bool mountEnded() const;

    // ---- publication template

    void applyPubTemplateToPage(int32_t destPageIndex);
    void createDocFromPubTemplate();

    // ---- mount record

    void recordMountedItem(dtpPageItem* item, bool balancing);
    void insertPagesAfter(int32_t pageIndex, int32_t count);

    // ---- saving and rollback

    void handleSaveDocToDB();
    void rollbackDocument(int32_t pagesBefore, const dtpMount::Request& request);
    void removePaginatedItemsFromPage(dtpDocument& document, dtpPlaceData& placeData, const dtpPagePlaceData& data,
                                      const std::u16string& fromObject, bool findRestart, bool addFailed);
    void setRestartPoint(dtpPlaceData& placeData, const dtpPlaceData::LastPlacedPosition& position, bool first);
    using CopiedItems = std::vector<std::unique_ptr<dtpPageItem>>;
    static void deleteItemsByDataKind(CopiedItems& items, bool destroy);
    void setPlaceDataOnCopiedItems(const CopiedItems& items);
    static void markCopiedItemsDataKind(const CopiedItems& items);
    static std::u16string getSectionDocName(const SectionData* section);

    static std::u16string pointToString(double x, double y);

protected:
    // The operation's name at the finest level, in the category "trace".
    static void trace(const char* operation);
    // The column data at the place position, with the balancing trial bottom applied.
    bool readColumnDataAtPlacePosition(dtpPagePlaceData& data);
    // Balancing on the last balance page: its trial bottom replaces the column bottoms.
    bool trialBottomApplies() const;
    bool isAtPageStart(const dtpPagePlaceData& data) const;
    void renumberSectionStart(const dtpPagePlaceData& data);
    // Selects the next balance page when the run moved to a new page (or beyond the current
    // balance page).
    void advanceBalancePage(int32_t pageIndex, bool created, const char* caller);

    Params fParams;
    // The logic events' handler scripts before the run: a mount rule's handlers apply to the run's
    // events only, not to what the process does after it.
    std::vector<std::u16string> fHandlersBefore;
    dtpVersionDetail fVersionDetail;
    std::unique_ptr<dtpCachedDoc> fPubTemplate;
    dtpPlaceData fPlaceData;
    std::unique_ptr<dtpDocument> fOwnDestDoc;
    dtpDocument* fDestDoc = nullptr;
    std::unique_ptr<dtpCachedDoc> fActualDoc;
    ItemColumnLocation fItemColumnLocation;
    PageMountRecord fMountRecord{fItemColumnLocation};
    bool fPlaceIntoGivenDoc = false;
    std::u16string fPublicationType, fVersionType, fPublicationSectionType;
    std::vector<dtpVersionDetail> fVersions;
    dtpTemplateLayerMap fVersionLayerMap;
    SectionData fCurrentSectionData;
    std::vector<SectionData> fSectionData;
    int32_t fDestPageIndex = 0;
    int32_t fNthOnPage = 0;
    int32_t fColumn = 0;
    int32_t fNthInColumn = 0;
    int32_t fPageNumber = 0;
    bool fMountEnded = false;
    std::vector<int32_t> fSavePositions;
    bool fOtherObjectInMountArea = false;
    dtpPagePlaceData fPagePlaceData;
    bool fObjectIsAutoPage = false;
    bool fAutoPageRuleWithoutObject = false;
    bool fBalanceAfterPlace = false;
    // 0 idle, 1 an object is being mounted, 2 the mount completed.
    int32_t fMountState = 0;
    bool fMountedOnNewPage = false;
    bool fMountedOnNewColumn = false;
    int32_t fChangePageIndex = 0;
    bool fPageChangedByMount = false;
    bool fColumnChangedByMount = false;
    bool fSectionEndPageAdded = false;
    std::map<dtpVORNObjectRef, dtpVORNObjectRef> fTopSectionCache;
    double fPreviousMountGap = -1.0;
    // The mount entry's reflow values, for the balancing of the current mount.
    bool fBalancingAlreadyOn = false;
    // The monitored log entries the mount requests took; the reply names them too.
    std::u16string fSentEntries;
    // The place handlers refused the current rule without a balancing overflow.
    bool fPlacingFailed = false;
    dtpPlaceData::Position fStartNode;
    // Column balancing.
    bool fBalancingOn = false;
    bool fTrialInProgress = false;
    bool fBalancingFinished = false;
    bool fReflowBalance = false;
    bool fLowestBottomSet = false;
    double fPreviousBottom = 0.0;
    double fUpperBottom = 0.0;
    double fTrialBottom = 0.0;
    double fLowestBalanceBottom = 0.0;
    int32_t fAttempts = 0;
    int32_t fBalancePageIndex = 0;
    std::u16string fBalanceFromObject;
    int32_t fColumnToBalanceFrom = 1;
    int32_t fPageToBalanceFrom = 0;
    std::u16string fRestartSection;
    std::u16string fRestartObject;
    std::u16string fRestartMountSource;
    bool fRestartPending = false;
    dtpPlaceData::Position fRestartPoint;
    // The documents the run opens belong to its request; declared last, so that the scope ends
    // before the documents the run holds are let go.
    std::optional<DocumentCache::Suppression> fDocumentScope;
};

// The indices of the current balance page's last placed positions that lie in the column
// (counted from 1); empty for a column the page does not have.
std::vector<uint64_t> getItemsInColumn(int32_t column, const dtpPlaceData& placeData, const dtpPagePlaceData& data);
// Whether the point is where a rule's fixed start position (1 to 7) lets mounting start.
bool fixedPositionMatch(double x, double y, int32_t position, dtpDocumentHelper& helper);
