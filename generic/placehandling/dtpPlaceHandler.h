#pragma once
// The base of every place handler, and the place entry. A handler binds one placement to its
// template document, its target document and the place request; it keeps the column data of the
// current target page and the current column, and offers what all placement code shares: moving
// the place position down columns and pages, the version details of a placement, the layer and
// version checks, opening the template from the document cache, the place records of copied
// items and the batched server reads of copied items.
//
// The entry, mountPlaceData, routes a request to a property place (one attribute or asset into
// the frame at the place position) or to the object place (a galley, layout or modular handler
// per pending item). The caller owns the command sequence around it.
//
// @code
//   dtpPlaceData request;
//   request.addObjectPlace(dtpVORNObjectRef(u"P-100", u"Product"));
//   request.setMountSource(u"TPL-product", 1);
//   if (!dtpPlaceHandler::mountPlaceData(document, request, u""))
//       sequence.abort();
// @endcode

#include "Observer.h"
#include "dtpPagePlaceData.h"
#include "dtpPlaceData.h"
#include "dtpSaveAndRestore.h"
#include "dtpVersionDetail.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class dtpCachedDoc;
class dtpDocument;
class dtpDocumentHelper;
class dtpModularPlaceHandler;
class dtpObjectDetailRequest;
class dtpPageItem;
class dtpVORNObjectRef;

class dtpPlaceHandler {
public:
    // Takes over version mapping, pickup and copy decisions while a variant plan is placed. At
    // most one is active in the process (activeAdaptor).
    class PlaceAdaptor : public Observer {
    public:
        // False when the server could not give the mapping: the placement then fails.
        virtual bool getVersionMapping(std::vector<dtpVersionDetail>& details, const dtpPlaceData& request,
                                       dtpDocument* document) = 0;
        virtual void markCopiedItems(dtpDocument& document, const std::vector<dtpPageItem*>& copied) = 0;
        virtual void markDocumentItems(dtpDocument& document) = 0;
        virtual bool includeItemInLayoutPickup(dtpPageItem& item) = 0;
        virtual void getLayerVersionMaps(std::set<std::u16string>& pickupLayers,
                                         std::map<std::u16string, std::set<std::u16string>>& layerMap,
                                         std::map<std::u16string, dtpVersionDetail>& layerVersions,
                                         std::map<std::u16string, std::set<std::u16string>>& layerVersionIDs) = 0;
        virtual void adaptCopiedItems(dtpModularPlaceHandler& handler,
                                      std::vector<std::unique_ptr<dtpPageItem>>& copied) = 0;
    };
    // Not owned; set for its lifetime by the variant plan handler, through an AdaptorScope that
    // restores the previous one on every return.
    static inline PlaceAdaptor* activeAdaptor = nullptr;
    using AdaptorScope = dtpSaveAndRestore<PlaceAdaptor*>;

    // A page item with the tree of its members, as the modular handler copies them.
    struct ItemNode {
        dtpPageItem* item = nullptr;
        std::vector<ItemNode> children;
    };

    // Passes a handler makes over the columns before it gives up looking for room.
    static constexpr int32_t kMaxColumnPasses = 100;
    // A column has room when more than this is left below the place position.
    static constexpr double kRoomTolerance = 0.001;
    // A position lies in an occupied range within this tolerance.
    static constexpr double kRangeTolerance = 0.00001;
    // The current column once no usable column is left.
    static constexpr int64_t kNoColumn = -1;

    dtpPlaceHandler(dtpCachedDoc* templateDoc, dtpDocument* document, dtpPlaceData* request);
    virtual ~dtpPlaceHandler();
    dtpPlaceHandler(const dtpPlaceHandler&) = delete;
    dtpPlaceHandler& operator=(const dtpPlaceHandler&) = delete;

    // ---- virtual operations

    // The next column position of the target document (the next page when needed).
    virtual bool getNextColumnData();
    // Places the handler's content; true when it was placed.
    virtual bool place() = 0;
    // Moves the place position to the next column that has room at or below y; false when the
    // page is full and may not advance, or no column could be read.
    virtual bool getNextActiveColumnData(double y, bool useGivenTop, double givenTop, bool mayAdvancePage);

    // ---- column services

    // Reads the column data of the page under the place position and selects its column.
    bool initColumnData();
    // The first column whose right edge is at or right of x; snaps x to its left with snap to
    // column. -1 for none.
    int64_t findColumnAt(double& x) const;
    void markItemUsed(dtpPageItem* item) { fPagePlaceData.markItemUsed(item); }
    void setPlaceY(double y);
    const dtpPagePlaceData& getPagePlaceData() const { return fPagePlaceData; }
    int64_t getCurrentColumn() const { return fCurrentColumn; }
    dtpPlaceData& getPlaceData() const { return *fPlaceData; }
    dtpDocument* getDocument() const { return fDocument; }

    // ---- versions and layers

    bool getVersionMappingForHandler(std::vector<dtpVersionDetail>& details) const;
    // True when mounting the versions would put one on a layer that holds another: each such
    // mismatch is reported. No version at all shows the no-version alert and answers false.
    bool checkLayerVersionMatch(const std::vector<dtpVersionDetail>& details);
    // Batches the server reads of the items' trees into one prefetch. Inside a request's
    // RequestValues, the first mount of a template also asks for the later items of the request
    // placed with that template, and the mounts so answered ask nothing.
    void prefetchItemData(const std::vector<ItemNode>& nodes);

    // Adds to the mount's requests those of the request's later items placed with the same
    // template, for their own object; the items so added.
    std::set<uint64_t> addLaterItems(std::vector<dtpObjectDetailRequest>& requests) const;
    // Inside RunValues: false when the run's prefetch answers this mount; otherwise adds to its
    // requests those of the run's next objects as if placed with the same template.
    bool addComingObjects(std::vector<dtpObjectDetailRequest>& requests) const;

    // The values of one place request's items in few prefetches, for as long as it lives; the
    // caches are cleared when it ends, as each mount's own prefetch would have left them.
    class RequestValues {
    public:
        RequestValues();
        ~RequestValues();
        RequestValues(const RequestValues&) = delete;
        RequestValues& operator=(const RequestValues&) = delete;
        // Whether the caches hold a prefetch made for items still to come.
        static bool holdsPrefetch();

    private:
        friend class dtpPlaceHandler;
        static RequestValues*& running();
        // The items whose values the last prefetch asked for.
        std::set<uint64_t> fCovered;
        dtpSaveAndRestore<RequestValues*> fRunning;
    };

    // The values of a run of objects placed one request each (automatic pagination), asked in
    // batches: the first mount of a template asks also for the run's next objects' values as that
    // template reads them. Only what depends on the position is then asked per object. A mount of
    // another template prefetches anew; the caches are cleared when the run ends.
    class RunValues {
    public:
        // The run's objects, in the order they are placed; they must outlive the run.
        explicit RunValues(const std::vector<dtpVORNObjectRef>& objects);
        ~RunValues();
        RunValues(const RunValues&) = delete;
        RunValues& operator=(const RunValues&) = delete;

    private:
        friend class dtpPlaceHandler;
        // How many of the run's next objects a prefetch asks for besides the mount's own.
        static constexpr size_t kAhead = 48;
        static RunValues*& running();
        const std::vector<dtpVORNObjectRef>& fObjects;
        // The template and the objects the last prefetch asked for.
        std::u16string fTemplate;
        std::set<std::pair<std::u16string, std::u16string>> fCovered;
        dtpSaveAndRestore<RunValues*> fRunning;
    };

    // ---- static services

    // The version details of the request's versions, through the active adaptor when one is set.
    // False (logged) when the server could not be asked.
    static bool getVersionMapping(std::vector<dtpVersionDetail>& details, const dtpPlaceData& request,
                                  dtpDocument* document);
    static bool getVersionMapping(std::vector<dtpVersionDetail>& details, const std::vector<std::u16string>& versionIDs,
                                  dtpDocument* document);
    // Reconciles a publication template at its first placement; false when the user cancelled.
    static bool checkPublicationTemplate(dtpDocument& document, const std::vector<dtpVersionDetail>& details);
    // The request's template from the document cache into cachedDoc; false (warned) without one.
    static bool openDocFromCache(dtpPlaceData& request, std::unique_ptr<dtpCachedDoc>& cachedDoc,
                                 dtpDocument* document);
    // Stores on every copied item and its members the place record of the request narrowed to
    // the object, with the version mapped to the item's layer; each item is written once.
    static void setPlaceDataOnCopiedItems(const std::vector<dtpPageItem*>& copied, const dtpPlaceData& request,
                                          const dtpVORNObjectRef& object,
                                          const std::vector<dtpVersionDetail>& details);

    // ---- the place entry

    // Places the request's pending mounts into the document. layerName is used by property
    // places only. False when nothing is pending or a placement failed.
    static bool mountPlaceData(dtpDocument& document, dtpPlaceData& request, std::u16string layerName);
    static bool placeObject(dtpDocument& document, dtpPlaceData& request);
    // Writes into the log (level 4, category "writePlaceScript") the host JavaScript that repeats
    // the placement of the request's current item on its own; nothing is built when the log does
    // not keep it. Passwords appear only as the placeholders "*PASSWORD*" and "*ProxyPassword*".
    static void writePlaceScript(dtpDocument& document, const dtpPlaceData& request);
    // The script itself; every value is escaped for its string literal.
    static std::u16string buildPlaceScript(dtpDocument& document, const dtpPlaceData& request);
    static bool placeProperty(dtpDocument& document, dtpPlaceData& request, bool isAsset,
                              const std::u16string& layerName);
    // A new text or image frame at the place position, sized by the asset size option; null
    // when it could not be created.
    static std::unique_ptr<dtpPageItem> createPropertyFrame(dtpPlaceData& request, dtpDocument& document,
                                                            bool isAsset);

protected:
    dtpPlaceData::Position* fPlacePosition = nullptr;
    bool fSnapToColumn = false;
    bool fUseFreeSpace = false;
    dtpPagePlaceData fPagePlaceData;
    int64_t fCurrentColumn = 0;
    dtpCachedDoc* fTemplateDoc = nullptr;
    dtpDocument* fDocument = nullptr;
    dtpDocumentHelper* fDocumentHelper = nullptr;
    dtpPlaceData* fPlaceData = nullptr;
    bool fVersionMappingValid = true;
};
