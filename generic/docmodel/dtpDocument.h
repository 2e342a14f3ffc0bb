#pragma once
// The host-independent handle of one host document. Everything that treats a document as a
// whole goes through it: updating every placed item from the server, applying versions per
// layer, relinking to other versions, collecting and applying the differences between placed
// values and the server, keeping frame IDs unique, tidying version information, changing or
// removing placed objects, and opening a server document. It holds no document state: the host
// document is reached through the owned document helper, its items one at a time through
// page-item walks, and each item does its share through its own operations. A document without
// a helper is detached and answers its neutral values. The operations open no command sequence;
// their callers do.
//
// A run over page items visits the parts of a multi-part item (linked frames, the frames of a
// split table) from the last to the first and acts on each part once per run; the tally of the
// run context (dtpRunContext) that the operation opens remembers the parts done.

#include "dtpBaseClass.h"
#include "dtpFetchResult.h"
#include "dtpFrameUpdateData.h"
#include "dtpLayerVersionMap.h"
#include "dtpObjectDetailRequest.h"
#include "dtpObjectWriteDetail.h"
#include "dtpPageInfo.h"
#include "dtpPagePlan.h"
#include "dtpVORNDocDataHolder.h"
#include "dtpVORNObjectRef.h"
#include "dtpVersionDetail.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class dtpAttribID;
class dtpObjectDetail;
class dtpPagePlanState;
class dtpPlaceData;
class dtpDocumentHelper;
class dtpPageItem;
class dtpPageItemIterator;
class dtpUpdateOptions;
class dtpXMLElement;
struct dtpPageItemIteratorOptions;

class dtpDocument : public dtpBaseClass {
public:
    using NameMap = std::map<std::u16string, std::u16string>;
    // The action of a part walk on one modifiable part; false when it failed.
    using PartAction = std::function<bool(dtpPageItem& part)>;

    explicit dtpDocument(std::unique_ptr<dtpDocumentHelper> helper = nullptr);
    ~dtpDocument() override;
    dtpDocument(const dtpDocument&) = delete;
    dtpDocument& operator=(const dtpDocument&) = delete;

    dtpDocumentHelper* getDocumentHelper() const { return fHelper.get(); }

    // ---- update, relink and layer versions

    // Prefetches what the items need in one batch, then updates every part once; true when
    // every part was updated.
    bool prefetchUpdateData(const dtpUpdateOptions& options);
    // The part walk with update as its action.
    static bool updateIteratorItems(dtpPageItemIterator* iterator, const dtpUpdateOptions& options);
    // The walk options of an update; memberWalk for the items anchored in a story.
    static dtpPageItemIteratorOptions iteratorOptionsForUpdate(const dtpUpdateOptions& options, bool memberWalk);
    // The part walk with layerAction as its action.
    static bool layerActionIteratorItems(dtpPageItemIterator* iterator, const dtpLayerVersionMap& layerMap,
                                         bool first, bool second, int32_t mode, bool last);
    bool applyLayerVersions(const dtpLayerVersionMap& layerMap, bool a, int32_t b, bool c);
    // False when nothing could be relinked (no helper, no server services, the new versions not
    // fetched).
    bool relinkDocument(const NameMap& versionChanges, const NameMap& planChanges, const NameMap& sectionChanges,
                        bool deleteUnmappedVersion, bool updateAllValues, bool tryTableContent);
    // The differences between placed values and the server, by item; empty when there are none.
    dtpFrameUpdateDataMap collectFrameUpdateData(bool refresh);
    // Applies the selected differences; stops at the first failed item.
    bool applyFrameUpdateData(const dtpFrameUpdateDataMap& map);
    void tidyTags();

    // ---- frame IDs

    // False when another item on the item's page already has that frame ID (or it is empty).
    bool canSetFrameID(dtpPageItem& item, const std::u16string& frameID);
    // Gives every item a frame ID unique on its page; true when a duplicate was changed.
    bool ensureUniqueFrameIDs();

    // ---- placed objects

    bool unplaceElements(const dtpXMLElement& element, const std::u16string& templateName, int32_t ignored, bool b,
                         bool c);
    bool unplace(const dtpVORNObjectRef& object, bool isGalley, bool replace, const std::u16string& versionID,
                 const std::u16string& mountSource, int32_t mountType);
    bool unplaceObject(const dtpXMLElement& element, bool flag);
    // Removes the placement of the last listed object placed in the document; with a mount
    // source (or the application's setting SD) its request is placed again. False when nothing
    // was removed or the new placement failed.
    bool unplaceElements(const std::vector<dtpVORNObjectRef>& objects, const std::u16string& mountSource,
                         bool placeInGalley, bool useFreeSpace);
    // True when a placement of a listed object was removed.
    bool unplaceObject(const std::vector<dtpVORNObjectRef>& objects, bool skip);

    // ---- collections

    std::vector<dtpObjectDetailRequest> getPlacedObjectRequests();
    std::map<dtpPageItemIDData, dtpVORNPageItemDataHolder> getPageItemDataMap();
    void collectInvalidTransformations(std::set<dtpAttribID>& invalid);
    bool removeInvalidTransformations(const std::set<dtpAttribID>& invalid);
    // Fills out with the document data, its product-template size set to the measured one when
    // the data has none or the measured size does not fit.
    bool getTemplateSizes(dtpVORNDocDataHolder& out);

    // ---- server documents

    // Downloads the document asset of a server object into the working folder and opens it
    // through this document's helper.
    void openDBDocument(const dtpVORNObjectRef& object, const dtpContextID& context);
    // Saves the document to the server through the installed save handler; the mode, the parent
    // object, the context, the before-page text and the adopt flag are passed on unchanged and
    // states receives the page-plan states of its pages. False without a handler or a helper.
    bool saveToDB(int32_t mode, const dtpVORNObjectRef& parent, const dtpContextID& context,
                  std::vector<dtpPagePlanState>& states, const std::u16string& beforePage, bool adopt);
    // The plan IDs among the set that the server reports for the publication.
    std::vector<std::u16string> checkPlansForPublication(const std::set<std::u16string>& planIDs,
                                                         const dtpVORNObjectRef& object);

    // ---- plans, notes, version usage and copies

    // Page number to (plan ID to the number of items on the page mounted from that plan).
    using PageMarkings = std::map<int32_t, std::map<std::u16string, int32_t>>;
    // Page number to the plan mounted on it.
    using PagePlans = std::map<int32_t, std::u16string>;
    // One item's share of a page's version usage.
    struct ItemUsage {
        std::u16string layer;
        std::set<dtpVORNObjectRef> objects;
        // The automatic-pagination section of its place record; an empty ID for none.
        dtpObjectWriteDetail::AutopageSection section;
        dtpPageInfo::FrameInfo place;
    };
    // What one version is used for on a page.
    struct VersionUsage {
        std::set<std::u16string> layers;
        std::set<dtpVORNObjectRef> objects;
        std::vector<dtpPageInfo::FrameInfo> places;
        // The objects in the order first met, each once, with the distinct sections they were
        // placed from.
        std::vector<dtpObjectWriteDetail::PlacedObjectDetail> placedItems;
    };
    using VersionUsageMap = std::map<std::u16string, VersionUsage>;
    using LayerVersions = std::map<std::u16string, std::set<std::u16string>>;

    // The layer of plan notes that importNotes replaces.
    static constexpr const char16_t* kActualNotesLayer = u"ActualNotes";
    // Whether the layer holds plan notes: the settings' note layer or the actual notes. Notes are
    // for the team, not for print, and are no usage of a version.
    static bool isNoteLayer(const std::u16string& layer);

    // Replaces the plan notes of every page with those of the document's server object. Nothing
    // is deleted when the object could not be fetched.
    void importNotes();
    // Opens the document of the object's parent into this document, then imports its notes.
    void importNotesForObject(const dtpContextID& context, const dtpVORNObjectRef& object);
    // The server's page-plan states for every page of the document (pages without a plan are sent
    // with an empty plan), in page-number order, for the object and the document's object.
    dtpFetchResult<std::vector<dtpPagePlanState>> getPagePlanState(const dtpVORNObjectRef& object);
    // Counts the items mounted from each plan per page; the map is also handed to the helper.
    PageMarkings buildPageMarkingMap();
    // The plan with the most items of each page (equal counts: the first ID in code-unit order).
    PagePlans getPageMarkingData();
    // Plan ID to the items mounted from it on the page under the point; the helper's markings
    // stay as they are.
    using PlanItems = std::map<std::u16string, std::vector<dtpPageItemIDData>>;
    PlanItems getPlanMountedOnPage(double x, double y);
    // The plan of every item mounted on the page becomes planID; items showing a publication
    // section get a place request for the object in that version. True.
    bool setPagePlan(int32_t pageNumber, const std::u16string& planID, const dtpVORNObjectRef& object,
                     const dtpVersionDetail& version);
    // Plan ID to a plan whose cells (only) list what the document holds mounted from that plan:
    // per cell its box and ID, its kind, the objects with template and versions, or for a note or
    // cell text the object. Only the plan of the filter when one is given.
    std::map<std::u16string, dtpPagePlan> getMountedPlanInfo(const std::u16string& planFilter);
    // The versions used on each layer of one page (startPage) or of all pages (-1).
    LayerVersions getLayerVersionUsage(int32_t startPage);
    // The versions used on the page and what they are used for; items on the note layers are
    // left out, items without versions follow their layer's or the mappings' versions.
    VersionUsageMap getPageVersionUsage(int32_t pageIndex);
    // Adds the item to the version; with mergeSections an object already listed gains the item's
    // section, else it keeps its own.
    static void addVersionUsage(VersionUsageMap& usage, const std::u16string& versionID, const ItemUsage& item,
                                bool mergeSections);
    // Version ID to the page's info whose frame list holds the frame records of the items that
    // show that version, as getPageVersionUsage counts them.
    std::map<std::u16string, dtpPageInfo> getPageFramesByVersion(int32_t pageIndex);
    // The mounted layers' versions of every item of the document.
    dtpLayerVersionMap getMountedLayerVersionData();
    // Marks the items as placed from the request with the layers' versions; the list is consumed.
    void markPlacedItems(const dtpPlaceData& request, std::vector<std::unique_ptr<dtpPageItem>>& items,
                         const std::vector<dtpVersionDetail>& details);
    void markPlacedItemsAt(const dtpPlaceData& request, const std::vector<dtpPageItem*>& items,
                           const std::vector<dtpVersionDetail>& details, double dx, double dy);
    // Copies the items into the destination's page. A copy whose mounted version differs from
    // the destination layer's is given that version or deleted, as the user decides once per
    // mounted version; the copies kept are appended to kept.
    void copyToDestination(dtpDocument& destination, int32_t pageIndex, double dy, double dx,
                           const std::vector<dtpPageItem*>& items, const std::vector<dtpVersionDetail>& details,
                           const NameMap& layerFilter, std::vector<std::unique_ptr<dtpPageItem>>& kept);
    // Copies what the source document holds mounted from the plan onto this document's page (at
    // the same place on the page as on the source's first page of that plan), only on the layers
    // that the versions map, and marks the copies as placed from the plan's cell with the object
    // each shows. Nothing happens when the page or the source's plan page does not exist.
    void placePlanItemsOnPages(dtpDocument& source, const std::u16string& planID,
                               const std::vector<std::u16string>& versionIDs, const dtpObjectDetail& plan,
                               int32_t pageIndex);
    // The version a layer maps to in the details; the only detail when it has no mappings;
    // else an empty detail.
    static dtpVersionDetail getVersionDetail(const std::vector<dtpVersionDetail>& details, const std::u16string& layer);

    // ---- helper pass-throughs

    // The helper's record, else an empty one.
    dtpVORNDocDataHolder getVORNDocData() const;
    void setVORNDocData(const dtpVORNDocDataHolder& record);
    bool canCreateOnLayer(const std::u16string& layerName, bool answerWhenMissing);
    // Closes the host document and detaches.
    void close(bool deleteLocalCopy);

    // Makes base unique against the IDs in use ("4711", "4711-1", ...), stores it on the item and
    // enters it with the owner's UID text.
    static std::u16string makeFrameIDUnique(dtpPageItem& item, const std::u16string& base,
                                            std::map<std::u16string, std::u16string>& owners);

    // The layers' versions that the version details give for the items.
    static dtpLayerVersionMap buildLayerVersionMap(const std::vector<dtpVersionDetail>& details,
                                                   const std::vector<dtpPageItem*>& items);

private:
    // The object references an element lists as its children.
    static std::vector<dtpVORNObjectRef> objectsOf(const dtpXMLElement& element);
    // A walk over the whole document; null (reported) when the host gives none.
    std::unique_ptr<dtpPageItemIterator> createIterator(const dtpPageItemIteratorOptions& options);
    // Calls the visitor for every item the options yield; false when no walk could be made.
    bool forEachItem(const dtpPageItemIteratorOptions& options, const std::function<bool(dtpPageItem&)>& visit);
    static bool partWalk(dtpPageItemIterator* iterator, const PartAction& action, const char* category);
    // Calls the visitor with the page number and plan of every item mounted from a plan.
    void forEachPlanItem(const std::function<void(int32_t page, const std::u16string& plan, dtpPageItem& item)>& visit);

    std::unique_ptr<dtpDocumentHelper> fHelper;
};
