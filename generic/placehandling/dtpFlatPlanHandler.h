#pragma once
// Turns page plans into layout: a new document named after the plan, or a planned page mounted
// into an open document with the page template's furniture and the plan's cells; also
// re-mounts a cell and unmounts plans. Lives for one call and watches the layout pickups.

#include "Observer.h"
#include "dtpContextID.h"
#include "dtpPageItemIDData.h"
#include "dtpPagePlan.h"
#include "dtpPageTemplateStructure.h"
#include "dtpPlaceData.h"
#include "dtpStatus.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNPlaceDataHolder.h"
#include "dtpVersionDetail.h"
#include "dtpWorkspaceID.h"

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class dtpCachedDoc;
class dtpDocument;
class dtpDocumentHelper;
class dtpObjectDetail;
class dtpPageItem;
class dtpPlaceData;
class dtpVORNObjectRef;
class MountPagePrep;

class dtpFlatPlanHandler : public Observer {
public:
    // The log category of the plan handler and its galley cells.
    static constexpr const char* kLogCategory = "dtpFlatPlanHandler";
    using PageOrigin = std::pair<double, double>;
    // The galleys of a galley cell (dtpFlatPlanGalleys.h).
    class Galley;
    class GalleyTemplate;
    class GalleyPickupHandler;

    explicit dtpFlatPlanHandler(dtpDocument& document);
    ~dtpFlatPlanHandler() override;

    // Installs the entry through which recorded replays reach createDocFromPlan.
    static void install();

    // A new document from the plan's publication template with the planned page mounted; it
    // stays open in the host. Null when it cannot be made; a document whose cells partly
    // failed is still returned.
    static std::unique_ptr<dtpDocumentHelper> createDocFromPlan(const dtpObjectDetail& plan, const dtpContextID& context,
                                                                const dtpWorkspaceID& workspace,
                                                                const std::u16string& extension);
    // The new document's file name; empty when none may be made.
    static std::u16string getDocName(const dtpObjectDetail& plan, const std::u16string& extension);
    // The plan's name read as a page number: the whole name, white space around it and a sign
    // allowed, an overflow the nearest limit; 0 (no page) when the name is no number ("7b", "abc").
    static int32_t getPlanPageNumber(const dtpObjectDetail& plan);
    // Whether the plan's name is wholly a number, as getPlanPageNumber reads it.
    static bool hasNumberName(const dtpObjectDetail& plan);
    // The server's details of the versions; none without versions or server.
    static std::vector<dtpVersionDetail> getMapping(const std::vector<std::u16string>& versionIDs);

    // Keeps each layout item to one pickup across the cells of a mount.
    void update(Subject* subject) override;

    // The document façade's mount: opens the publication template itself.
    bool mountPlannedPage(const dtpObjectDetail& plan);
    bool mountPlannedPage(const dtpObjectDetail& plan, dtpCachedDoc* pubTemplate,
                          const std::vector<dtpVersionDetail>& versions, bool applyPubTemplate);
    // Copies the page template's furniture onto the target page, highest frame order first.
    void applyPageTemplate(const dtpObjectDetail& plan, MountPagePrep& prep, int32_t templatePageIndex);
    // Cell indexes in mount order: unmatched cells first, then by descending frame order.
    std::vector<size_t> getCellMountOrder(const dtpObjectDetail& plan) const;
    static std::vector<size_t> getCellMountOrder(const dtpPageTemplateStructure& structure,
                                                 const std::vector<dtpPagePlan::Cell>& cells);
    bool planChangeCell(const dtpObjectDetail& plan, int32_t cellIndex);
    bool mountCell(const dtpObjectDetail& plan, int32_t cellIndex, const PageOrigin& origin,
                   const std::vector<dtpVersionDetail>& versions, int32_t& layerCheck);
    // The plan's note cells on the layer of the plan's page; false without that page.
    bool mountNotes(const dtpObjectDetail& plan, const std::u16string& layerName);
    bool deleteCellItems(const dtpVORNPlaceDataHolder::MountedItemInfo& info);
    bool unmountPlanFromPage(int32_t pageIndex);
    bool unmountPlannedPage(const dtpObjectDetail& plan);

    // The place data of the first cell that mounts the object, through that mount's template;
    // the default request when no cell does. Page pickups mark their copies with it.
    dtpPlaceData getPlaceDataForObject(const dtpVORNObjectRef& object, const dtpObjectDetail& plan,
                                       const PageOrigin& origin) const;

    // Frames copied without a frame type become furniture.
    static void setDefaultFrameType(const std::vector<dtpPageItem*>& items);
    // Marks copies as coming from the plan (no cell).
    static void markCopiedItems(dtpDocument& document, const std::vector<dtpPageItem*>& items,
                                const dtpVORNObjectRef& plan, const dtpVORNObjectRef& section,
                                const std::vector<dtpVersionDetail>& versions);

private:
    // Makes the opened copy of the publication template the plan's document: saved under the
    // name, cut to the plan's page, its items marked. Fails, closing it, when the user keeps the
    // template's layer versions.
    static dtpStatus createDocFromPubTemplate(dtpDocument& target, dtpCachedDoc& pubTemplate, const std::u16string& name,
                                              const std::vector<dtpVersionDetail>& versions,
                                              const dtpObjectDetail& plan);
    static void recordCreateDocFromPlan(const dtpObjectDetail& plan, const dtpContextID& context,
                                        const dtpWorkspaceID& workspace);
    void unmountPlan(const std::u16string& planID);
    // The preparation of the plan's page in this document; null, the reason said, without a
    // document or when the page cannot be mounted. what names the mount in the message.
    std::unique_ptr<MountPagePrep> prepareTargetPage(const dtpObjectDetail& plan, PageOrigin& origin,
                                                     const std::string& what);
    // A note frame with the text at the place position; kind 2 notes (with status) are tinted.
    void mountNote(const std::u16string& text, const dtpVORNObjectRef& note, dtpPlaceData& request,
                   const std::vector<dtpVersionDetail>& versions, const std::u16string& layerName, int32_t noteKind,
                   const std::u16string& cellID);
    // The cell's text in a copy of the page template's text frame over the cell, else in a new
    // frame of the cell's size per version layer.
    bool mountTextMarker(const dtpPagePlan::Cell& cell, const std::vector<dtpVersionDetail>& versions,
                         dtpPlaceData& request);
    // Gives the new text marker the request's data and the text; marked placed when inserted.
    bool fillTextMarker(dtpPageItem& frame, const std::u16string& text, const dtpPlaceData& request);
    // An image frame of the cell's size per version layer, each placing the cell's asset.
    bool mountAssetCell(const dtpPagePlan::Cell& cell, const std::vector<dtpVersionDetail>& versions,
                        dtpPlaceData& request);
    // The cell's mounts through the galley frames, the page template's structure sorted first.
    bool mountGalleyCell(const dtpObjectDetail& plan, int32_t cellIndex, const dtpPlaceData& request);
    // A cell filled from the plan's pickup page: the page's document from the main workspace.
    bool mountPickupCell(const dtpObjectDetail& plan, dtpPlaceData& request);
    // Whether a note cell of that status is left out: EDN hides the notes with status.
    bool skipsNote(const dtpPagePlan::Cell& cell) const;
    // The place data of one cell (or of the whole plan for -1) at the page origin.
    dtpPlaceData makeCellPlaceData(const dtpObjectDetail& plan, int32_t cellIndex, const PageOrigin& origin) const;

    dtpDocument& fDocument;
    dtpDocumentHelper* fDocumentHelper;
    std::unique_ptr<dtpCachedDoc> fPageTemplate;
    dtpPageTemplateStructure fStructure;
    dtpVORNAppDataHolder fAppData;
    std::set<dtpPageItemIDData> fPickedUp;
};
