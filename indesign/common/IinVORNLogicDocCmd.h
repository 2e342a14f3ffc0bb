#pragma once
// The logic plug-in's per-document façade: every operation that the user-interface plug-in or a
// script performs on one document. Each operation builds the generic document for the call and
// runs the changes inside its own named command sequence; nothing is kept between calls. Without
// a document model a bool operation answers false and a collection comes back empty.
//
//     InterfacePtr<IinVORNLogicDocCmd> docCmd(documentRef, UseDefaultIID());
//     dtpPlaceData request = ...;
//     if (docCmd && !docCmd->place(request)) ...   // one undo step, kept even on failure
//
// The records are shared by both plug-ins: their layout is part of this contract.

#include "IPMUnknown.h"
#include "UIDRef.h"
#include "dtpAttribID.h"
#include "dtpContextID.h"
#include "dtpDocumentHelper.h"
#include "dtpFrameUpdateData.h"
#include "dtpLayerVersionMap.h"
#include "dtpLineStyleMap.h"
#include "dtpObjectDetail.h"
#include "dtpObjectDetailRequest.h"
#include "dtpPagePlan.h"
#include "dtpPagePlanState.h"
#include "dtpPlaceData.h"
#include "dtpUpdateOptions.h"
#include "dtpVORNDocDataHolder.h"
#include "dtpVORNObjectRef.h"
#include "dtpVORNPageItemDataHolder.h"
#include "dtpVORNPlaceDataHolder.h"
#include "dtpVariantInfo.h"
#include "dtpVersionDetail.h"
#include "inVORNLogicID.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class IinVORNLogicDocCmd : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IINVORNLOGICDOCCMD.value };

    using NameMap = std::map<std::u16string, std::u16string>;
    // Page number to (plan identifier to the number of items mounted from it on that page).
    using PageMarkings = std::map<int32_t, std::map<std::u16string, int32_t>>;
    // Page number to the plan with the most items on that page.
    using PagePlans = std::map<int32_t, std::u16string>;
    // Plan identifier to the items mounted from it on one page.
    using PlanItems = std::map<std::u16string, std::vector<dtpPageItemIDData>>;
    using MountedItemMap = dtpDocumentHelper::MountedItemMap;
    // Layer name to the versions used on it.
    using LayerVersions = std::map<std::u16string, std::set<std::u16string>>;
    using Variants = std::vector<dtpVariantInfo>;
    // The page place record of setPagePlaceData: the plan text, the object and its version.
    struct PagePlaceRecord {
        std::u16string text;
        dtpVORNObjectRef object;
        dtpVersionDetail version;
    };
    // Cells whose items a cell action deletes, and the plan's cell indexes it mounts again.
    using DeletedCells = std::vector<dtpVORNPlaceDataHolder::MountedItemInfo>;
    using CellIndexes = std::vector<int32_t>;

    // ---- place, update, save (committed as the operation says)

    // Saves the document to the server; the sequence is committed whatever the result and the
    // document is closed only after a successful save when closeAfterSave is set.
    virtual bool saveDocToDB(int32_t saveMode, const dtpVORNObjectRef& object, const dtpContextID& context,
                             bool closeAfterSave, std::vector<dtpPagePlanState>& states) = 0;
    // Places the request's entries (once per multi-version entry, each on its layer with its
    // version); callers read the request back afterwards. What was placed stays on failure.
    virtual bool place(dtpPlaceData& request) = 0;
    // Updates one item (the null reference: the whole document); a failure rolls back.
    virtual bool update(const dtpUpdateOptions& options, const UIDRef& item) = 0;
    virtual std::vector<std::u16string> checkPlansForPublication(const std::set<std::u16string>& planIDs,
                                                                 const dtpVORNObjectRef& publication) = 0;
    // True when the versions were applied (committed); a failure rolls back.
    virtual bool performLayerVersionUpdates(const dtpLayerVersionMap& layers, bool first, int32_t mode,
                                            bool second) = 0;
    virtual dtpLayerVersionMap getLayerMap() = 0;
    virtual bool canUpdateLayer(const std::u16string& layerName) = 0;
    virtual bool setPagePlaceData(int32_t pageNumber, const PagePlaceRecord& record) = 0;
    virtual dtpFrameUpdateDataMap getDocumentUpdateData(bool flag) = 0;
    virtual void databaseUpdate(const dtpFrameUpdateDataMap& changes) = 0;
    // True when the items were changed (committed); a failure rolls back.
    virtual bool changePlacedItem(const std::vector<dtpVORNObjectRef>& objects, const std::u16string& mountSource,
                                  bool placeInGalley, bool useFreeSpace) = 0;
    virtual void unplaceItem(const std::vector<dtpVORNObjectRef>& objects, bool placeInGalley) = 0;
    // The line styles of another document file (opened and closed again unless already open).
    virtual dtpLineStyleMap getLineStylesFrom(const std::u16string& documentFile) = 0;

    // ---- page plans

    virtual bool mountPlannedPage(const dtpObjectDetail& plannedPage) = 0;
    virtual void unmountPlannedPage(const dtpObjectDetail& plannedPage) = 0;
    virtual void unmountPlanFromPage(int32_t pageIndex) = 0;

    // ---- selection

    // The place data of the reference spanning the text range; referenceStart receives its start.
    virtual dtpPlaceData getSelectionData(const UIDRef& item, int32_t rangeStart, int32_t rangeEnd,
                                          int32_t& referenceStart) = 0;
    virtual void replaceSelection(const UIDRef& item, int32_t rangeStart, int32_t rangeEnd,
                                  const dtpPlaceData& request) = 0;

    // ---- queries

    virtual std::vector<dtpObjectDetailRequest> getPlacedObjects() = 0;
    virtual PageMarkings getDocumentToPlanMap() = 0;
    virtual PlanItems getPlanMountedOnPage(double x, double y) = 0;
    virtual PagePlans getPageToPlanMap() = 0;
    virtual std::vector<dtpVORNPlaceDataHolder::MountedItemInfo> getItemsMountedFromPlan(
        const std::u16string& planID) = 0;
    // An empty plan identifier: every mounted plan.
    virtual std::map<std::u16string, dtpPagePlan> getMountedPlanInfo(const std::u16string& planID) = 0;
    virtual void tidyTags() = 0;
    virtual void adornPageItems(bool on) = 0;
    virtual LayerVersions getLayerVersionUsage() = 0;
    virtual std::map<dtpPageItemIDData, dtpVORNPageItemDataHolder> getPageItemDataHolders() = 0;
    virtual void relinkDocument(const NameMap& versionChanges, const NameMap& planChanges) = 0;
    // Runs inside the caller's command sequence.
    virtual void copyPlanItemsFromDocument(const UIDRef& sourceDocument, const std::u16string& planID,
                                           const std::vector<std::u16string>& versionIDs, const dtpObjectDetail& plan,
                                           int32_t pageIndex) = 0;
    virtual bool canSetFrameID(const UIDRef& item, const std::u16string& frameID) = 0;
    virtual bool ensureUniqueFrameIDs() = 0;
    virtual bool isMarkedPlaceOf(const dtpVORNObjectRef& object, const UIDList& items) = 0;
    virtual void markAsPlace(const dtpVORNObjectRef& object, const UIDList& items) = 0;
    virtual std::u16string getLayerName(const UIDRef& item) = 0;
    virtual std::string dumpDocumentToString(int32_t option) = 0;
    virtual void dumpDocument(const std::u16string& path, int32_t option) = 0;
    virtual dtpVORNDocDataHolder getVORNDocData() = 0;
    virtual void setVORNDocData(const dtpVORNDocDataHolder& record, bool saveFirst) = 0;
    virtual bool isRectangularBox(const UIDRef& item) = 0;
    virtual void getTemplateSizes(dtpVORNDocDataHolder& record) = 0;
    virtual MountedItemMap getMountedItems() = 0;
    virtual void unlockItems(const MountedItemMap& items) = 0;
    // Runs inside the caller's command sequence; a cell whose remount fails keeps its items.
    virtual void remountItems(const MountedItemMap& items) = 0;

    // ---- variants

    // Without a document: the plan's whole variant list.
    virtual Variants getUnmountedVariants(const dtpObjectDetail& plan) = 0;
    virtual Variants getVariantSourceTargets(const dtpObjectDetail& plan) = 0;
    virtual bool mountPlanVariants(const dtpObjectDetail& plan, const Variants& variants) = 0;
    // Without a document: true.
    virtual bool areAllVariantsMounted() = 0;
    virtual void getInvalidTransformations(std::set<dtpAttribID>& invalid) = 0;
    // Without a document: true.
    virtual bool removeTransformations(const std::set<dtpAttribID>& chosen) = 0;
    // An empty identifier shows every user layer.
    virtual void showVariantLayers(const std::u16string& variantID) = 0;
    virtual void processVariantContent(const dtpObjectDetail& plan, const Variants& variants, int32_t mode) = 0;
    virtual void processCopySiblingVariantContent(const dtpObjectDetail& plan, const std::u16string& siblingID,
                                                  const Variants& variants, int32_t mode) = 0;
    virtual bool cellAction(const dtpObjectDetail& plan, const DeletedCells& deletedCells,
                            const CellIndexes& cellIndexes, const dtpVariantInfo& variant) = 0;
    virtual std::vector<dtpPagePlanState> refreshPagePlanState(const dtpVORNObjectRef& publication) = 0;
    virtual void importNotes() = 0;
};
