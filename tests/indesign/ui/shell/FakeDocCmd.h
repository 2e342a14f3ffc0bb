/*
 * Lets tests run code that talks to IinVORNLogicDocCmd without the real logic. A test fills the
 * state, the code under test reaches FakeDocCmd through the interface, and the methods answer from
 * the state or note their arguments in it for the test to check. Methods that no field backs do
 * nothing or return an empty or false result. The state outlives the test and the FakeDocCmd
 * objects, so a test has to assign a fresh FakeDocCmdState before it begins, or it sees what an
 * earlier one left.
 */
#pragma once
// A fake of the logic plug-in's document façade for the user-interface shell's tests: the answers
// come from, and the calls go to, one process-wide state that a test sets up.

#include <functional>
#include <set>
#include <utility>

#include "CPMUnknown.h"
#include "IinVORNLogicDocCmd.h"

// Default values describe a document without plans, variants or layers whose layer updates
// succeed. Assigning a new object therefore resets both the prepared answers and the recorded
// calls.
struct FakeDocCmdState {
    IinVORNLogicDocCmd::PageMarkings markings;
    std::set<std::u16string> foreignPlans;                   // plans checkPlansForPublication finds wrong
    std::vector<std::pair<int32_t, std::u16string>> placed;  // setPagePlaceData: page, plan
    // Given for any position on the page, as getPlanMountedOnPage does not look at its
    // coordinates.
    IinVORNLogicDocCmd::PlanItems mounted;
    dtpVORNDocDataHolder record;
    // The answer of getVariantSourceTargets for any plan. It is independent of unmounted, so a
    // test that needs both has to fill both.
    IinVORNLogicDocCmd::Variants variants;
    // Counts calls, including those answered with false.
    int layerUpdates = 0;
    // The answer of performLayerVersionUpdates. With false the call is still counted and its
    // layers are still kept.
    bool commit = true;
    dtpLayerVersionMap layers;            // getLayerMap
    // Names that canUpdateLayer refuses. A name that is not listed may be updated, even if layers
    // does not hold it.
    std::set<std::u16string> lockedLayers;
    dtpLayerVersionMap appliedLayers;     // the last performLayerVersionUpdates
    // The publication view.
    IinVORNLogicDocCmd::PagePlans pagePlans;      // getPageToPlanMap
    IinVORNLogicDocCmd::Variants unmounted;       // getUnmountedVariants
    std::vector<std::u16string> shownVariants;    // showVariantLayers, in call order
    // The drop into the layout: the requests place was given, and its answer (false without one).
    std::vector<dtpPlaceData> placeRequests;
    // Gets the request itself and not a copy, so it can fill in or change what the caller sees
    // afterwards.
    std::function<bool(dtpPlaceData&)> onPlace;
};

// An inline function has one static for the whole program, so the test and the fake share it
// across source files. The reference lets a test replace the state as a whole.
inline FakeDocCmdState& fakeDocCmdState() {
    static FakeDocCmdState theState;
    return theState;
}

class FakeDocCmd : public CPMUnknown<IinVORNLogicDocCmd> {
public:
    explicit FakeDocCmd(Boss* boss) : CPMUnknown<IinVORNLogicDocCmd>(boss) {}

    // Here and below, empty braces return the type's empty value: false for a bool, no entries for
    // a container. The states argument stays as the caller passed it.
    bool saveDocToDB(int32_t saveMode, const dtpVORNObjectRef& object, const dtpContextID& context, bool closeAfterSave,
                     std::vector<dtpPagePlanState>& states) override {
        return {};
    }
    bool place(dtpPlaceData& request) override {
        // The copy is taken before onPlace runs, so placeRequests shows the request as it arrived,
        // without the changes onPlace makes.
        fakeDocCmdState().placeRequests.push_back(request);
        // The function is tested first because calling an empty std::function throws.
        return fakeDocCmdState().onPlace && fakeDocCmdState().onPlace(request);
    }
    bool update(const dtpUpdateOptions& options, const UIDRef& item) override { return {}; }
    std::vector<std::u16string> checkPlansForPublication(const std::set<std::u16string>& planIDs,
                                                         const dtpVORNObjectRef& publication) override {
        // Gives one message for each asked plan that is in foreignPlans, in the order of the set;
        // the publication is ignored. Asked about PL-1 and PL-X with only PL-X foreign, it returns
        // the single text "not the publication's: PL-X". An empty result means that no plan is
        // wrong.
        std::vector<std::u16string> problems;
        for (const std::u16string& plan : planIDs)
            if (fakeDocCmdState().foreignPlans.count(plan)) problems.push_back(u"not the publication's: " + plan);
        return problems;
    }
    bool performLayerVersionUpdates(const dtpLayerVersionMap& layers, bool first, int32_t mode, bool second) override {
        ++fakeDocCmdState().layerUpdates;
        // Each call replaces the layers of the one before, and the two flags and the mode are not
        // kept.
        fakeDocCmdState().appliedLayers = layers;
        return fakeDocCmdState().commit;
    }
    dtpLayerVersionMap getLayerMap() override { return fakeDocCmdState().layers; }
    bool canUpdateLayer(const std::u16string& layerName) override {
        return !fakeDocCmdState().lockedLayers.count(layerName);
    }
    bool setPagePlaceData(int32_t pageNumber, const PagePlaceRecord& record) override {
        // Only the page and the record's text are noted. The answer is true in each case, so a
        // caller's handling of a failed write is not reached with this fake.
        fakeDocCmdState().placed.push_back({pageNumber, record.text});
        return true;
    }
    dtpFrameUpdateDataMap getDocumentUpdateData(bool flag) override { return {}; }
    void databaseUpdate(const dtpFrameUpdateDataMap& changes) override {}
    bool changePlacedItem(const std::vector<dtpVORNObjectRef>& objects, const std::u16string& mountSource,
                          bool placeInGalley, bool useFreeSpace) override {
        return {};
    }
    void unplaceItem(const std::vector<dtpVORNObjectRef>& objects, bool placeInGalley) override {}
    dtpLineStyleMap getLineStylesFrom(const std::u16string& documentFile) override { return {}; }
    bool mountPlannedPage(const dtpObjectDetail& plannedPage) override { return {}; }
    void unmountPlannedPage(const dtpObjectDetail& plannedPage) override {}
    void unmountPlanFromPage(int32_t pageIndex) override {}
    // referenceStart is not written, so the caller keeps the value it passed in.
    dtpPlaceData getSelectionData(const UIDRef& item, int32_t rangeStart, int32_t rangeEnd,
                                  int32_t& referenceStart) override {
        return {};
    }
    void replaceSelection(const UIDRef& item, int32_t rangeStart, int32_t rangeEnd,
                          const dtpPlaceData& request) override {}
    std::vector<dtpObjectDetailRequest> getPlacedObjects() override { return {}; }
    PageMarkings getDocumentToPlanMap() override { return fakeDocCmdState().markings; }
    PlanItems getPlanMountedOnPage(double x, double y) override { return fakeDocCmdState().mounted; }
    PagePlans getPageToPlanMap() override { return fakeDocCmdState().pagePlans; }
    std::vector<dtpVORNPlaceDataHolder::MountedItemInfo> getItemsMountedFromPlan(
        const std::u16string& planID) override {
        return {};
    }
    std::map<std::u16string, dtpPagePlan> getMountedPlanInfo(const std::u16string& planID) override { return {}; }
    void tidyTags() override {}
    void adornPageItems(bool on) override {}
    LayerVersions getLayerVersionUsage() override { return {}; }
    std::map<dtpPageItemIDData, dtpVORNPageItemDataHolder> getPageItemDataHolders() override { return {}; }
    void relinkDocument(const NameMap& versionChanges, const NameMap& planChanges) override {}
    void copyPlanItemsFromDocument(const UIDRef& sourceDocument, const std::u16string& planID,
                                   const std::vector<std::u16string>& versionIDs, const dtpObjectDetail& plan,
                                   int32_t pageIndex) override {}
    bool canSetFrameID(const UIDRef& item, const std::u16string& frameID) override { return {}; }
    bool ensureUniqueFrameIDs() override { return {}; }
    bool isMarkedPlaceOf(const dtpVORNObjectRef& object, const UIDList& items) override { return {}; }
    void markAsPlace(const dtpVORNObjectRef& object, const UIDList& items) override {}
    std::u16string getLayerName(const UIDRef& item) override { return {}; }
    std::string dumpDocumentToString(int32_t option) override { return {}; }
    void dumpDocument(const std::u16string& path, int32_t option) override {}
    dtpVORNDocDataHolder getVORNDocData() override { return fakeDocCmdState().record; }
    // The record is dropped: getVORNDocData goes on returning what the test put into the state,
    // not what was set here.
    void setVORNDocData(const dtpVORNDocDataHolder& record, bool saveFirst) override {}
    bool isRectangularBox(const UIDRef& item) override { return {}; }
    void getTemplateSizes(dtpVORNDocDataHolder& record) override {}
    MountedItemMap getMountedItems() override { return {}; }
    void unlockItems(const MountedItemMap& items) override {}
    void remountItems(const MountedItemMap& items) override {}
    Variants getUnmountedVariants(const dtpObjectDetail& plan) override { return fakeDocCmdState().unmounted; }
    Variants getVariantSourceTargets(const dtpObjectDetail& plan) override { return fakeDocCmdState().variants; }
    bool mountPlanVariants(const dtpObjectDetail& plan, const Variants& variants) override { return {}; }
    // False whatever unmounted holds, even when it is empty.
    bool areAllVariantsMounted() override { return {}; }
    void getInvalidTransformations(std::set<dtpAttribID>& invalid) override {}
    bool removeTransformations(const std::set<dtpAttribID>& chosen) override { return {}; }
    void showVariantLayers(const std::u16string& variantID) override {
        // Showing the same variant twice adds it twice, so a test can also check for needless
        // calls.
        fakeDocCmdState().shownVariants.push_back(variantID);
    }
    void processVariantContent(const dtpObjectDetail& plan, const Variants& variants, int32_t mode) override {}
    void processCopySiblingVariantContent(const dtpObjectDetail& plan, const std::u16string& siblingID,
                                          const Variants& variants, int32_t mode) override {}
    bool cellAction(const dtpObjectDetail& plan, const DeletedCells& deletedCells, const CellIndexes& cellIndexes,
                    const dtpVariantInfo& variant) override {
        return {};
    }
    std::vector<dtpPagePlanState> refreshPagePlanState(const dtpVORNObjectRef& publication) override { return {}; }
    void importNotes() override {}
};
