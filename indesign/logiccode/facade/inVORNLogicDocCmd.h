#pragma once
// The document façade on every document: each operation builds the generic document over its own
// document for one call, runs the document model, a page item or an engine, and wraps what
// changes the document in its named command sequence.

#include "CPMUnknown.h"
#include "IinVORNLogicDocCmd.h"

#include <functional>
#include <memory>

class dtpDocument;
class dtpVariantPlanEntry;
class dtpPageItem;

class inVORNLogicDocCmd : public CPMUnknown<IinVORNLogicDocCmd> {
public:
    using CPMUnknown::CPMUnknown;

    bool saveDocToDB(int32_t saveMode, const dtpVORNObjectRef& object, const dtpContextID& context,
                     bool closeAfterSave, std::vector<dtpPagePlanState>& states) override;
    bool place(dtpPlaceData& request) override;
    bool update(const dtpUpdateOptions& options, const UIDRef& item) override;
    std::vector<std::u16string> checkPlansForPublication(const std::set<std::u16string>& planIDs,
                                                         const dtpVORNObjectRef& publication) override;
    bool performLayerVersionUpdates(const dtpLayerVersionMap& layers, bool first, int32_t mode,
                                    bool second) override;
    dtpLayerVersionMap getLayerMap() override;
    bool canUpdateLayer(const std::u16string& layerName) override;
    bool setPagePlaceData(int32_t pageNumber, const PagePlaceRecord& record) override;
    dtpFrameUpdateDataMap getDocumentUpdateData(bool flag) override;
    void databaseUpdate(const dtpFrameUpdateDataMap& changes) override;
    bool changePlacedItem(const std::vector<dtpVORNObjectRef>& objects, const std::u16string& mountSource,
                          bool placeInGalley, bool useFreeSpace) override;
    void unplaceItem(const std::vector<dtpVORNObjectRef>& objects, bool placeInGalley) override;
    dtpLineStyleMap getLineStylesFrom(const std::u16string& documentFile) override;
    bool mountPlannedPage(const dtpObjectDetail& plannedPage) override;
    void unmountPlannedPage(const dtpObjectDetail& plannedPage) override;
    void unmountPlanFromPage(int32_t pageIndex) override;
    dtpPlaceData getSelectionData(const UIDRef& item, int32_t rangeStart, int32_t rangeEnd,
                                  int32_t& referenceStart) override;
    void replaceSelection(const UIDRef& item, int32_t rangeStart, int32_t rangeEnd,
                          const dtpPlaceData& request) override;
    std::vector<dtpObjectDetailRequest> getPlacedObjects() override;
    PageMarkings getDocumentToPlanMap() override;
    PlanItems getPlanMountedOnPage(double x, double y) override;
    PagePlans getPageToPlanMap() override;
    std::vector<dtpVORNPlaceDataHolder::MountedItemInfo> getItemsMountedFromPlan(const std::u16string& planID) override;
    std::map<std::u16string, dtpPagePlan> getMountedPlanInfo(const std::u16string& planID) override;
    void tidyTags() override;
    void adornPageItems(bool on) override;
    LayerVersions getLayerVersionUsage() override;
    std::map<dtpPageItemIDData, dtpVORNPageItemDataHolder> getPageItemDataHolders() override;
    void relinkDocument(const NameMap& versionChanges, const NameMap& planChanges) override;
    void copyPlanItemsFromDocument(const UIDRef& sourceDocument, const std::u16string& planID,
                                   const std::vector<std::u16string>& versionIDs, const dtpObjectDetail& plan,
                                   int32_t pageIndex) override;
    bool canSetFrameID(const UIDRef& item, const std::u16string& frameID) override;
    bool ensureUniqueFrameIDs() override;
    bool isMarkedPlaceOf(const dtpVORNObjectRef& object, const UIDList& items) override;
    void markAsPlace(const dtpVORNObjectRef& object, const UIDList& items) override;
    std::u16string getLayerName(const UIDRef& item) override;
    std::string dumpDocumentToString(int32_t option) override;
    void dumpDocument(const std::u16string& path, int32_t option) override;
    dtpVORNDocDataHolder getVORNDocData() override;
    void setVORNDocData(const dtpVORNDocDataHolder& record, bool saveFirst) override;
    bool isRectangularBox(const UIDRef& item) override;
    void getTemplateSizes(dtpVORNDocDataHolder& record) override;
    MountedItemMap getMountedItems() override;
    void unlockItems(const MountedItemMap& items) override;
    void remountItems(const MountedItemMap& items) override;
    Variants getUnmountedVariants(const dtpObjectDetail& plan) override;
    Variants getVariantSourceTargets(const dtpObjectDetail& plan) override;
    bool mountPlanVariants(const dtpObjectDetail& plan, const Variants& variants) override;
    bool areAllVariantsMounted() override;
    void getInvalidTransformations(std::set<dtpAttribID>& invalid) override;
    bool removeTransformations(const std::set<dtpAttribID>& chosen) override;
    void showVariantLayers(const std::u16string& variantID) override;
    void processVariantContent(const dtpObjectDetail& plan, const Variants& variants, int32_t mode) override;
    void processCopySiblingVariantContent(const dtpObjectDetail& plan, const std::u16string& siblingID,
                                          const Variants& variants, int32_t mode) override;
    bool cellAction(const dtpObjectDetail& plan, const DeletedCells& deletedCells, const CellIndexes& cellIndexes,
                    const dtpVariantInfo& variant) override;
    std::vector<dtpPagePlanState> refreshPagePlanState(const dtpVORNObjectRef& publication) override;
    void importNotes() override;

    // Places the request from its first item on, pass by pass while passes succeed; with
    // ownSequence each pass is an undo step of its own. Only place calls it.
    virtual bool placeEntries(dtpDocument& document, dtpPlaceData& request, bool ownSequence,
                              const std::u16string& entryText);

private:
    // The generic document over this façade's document; null (asserted "doc") when the boss has
    // no document interface.
    std::unique_ptr<dtpDocument> createDocument() const;
    // This façade's document; the null reference when it has none.
    UIDRef documentRef() const;
    // Builds the document and runs the body in the mount sequence with the installed variant
    // handling; false when either is missing.
    bool inMountSequence(const std::function<bool(dtpVariantPlanEntry& entry, dtpDocument& document)>& body);
};
