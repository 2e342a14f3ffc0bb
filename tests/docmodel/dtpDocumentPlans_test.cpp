// The document's plan operations on a small host document: page markings, version usage, plan
// notes, setting a page's plan and copying placed items into another document.

#include "ScopedInstall.h"
#include "answeringUser.h"
#include "docmodelFakes.h"

#include "dtpFlatPlanEntry.h"
#include "dtpPagePlanState.h"
#include "dtpPlaceData.h"
#include "dtpPlaceHandler.h"
#include "dtpUserMessageHandler.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <tuple>

using namespace docmodel_test;

namespace {

// Reports its mount version as the mounted version of its layer.
class MountedItem : public FakeItem {
public:
    // The model is held by reference, so it has to outlive the item. Items refer to their host
    // data by UID alone, so several items can stand for the same host item.
    MountedItem(HostModel& model, uint32_t uid) : FakeItem(model, uid), fModel(model) {}
    void getMountedLayerVersionData(dtpLayerVersionMap& layerMap) override {
        // The host item is looked up again on each call, so a version changed after the item was
        // made is seen, and an item already deleted from the model adds nothing.
        const HostItem* item = fModel.find(getPageItemIDData().getUID());
        // The test for an empty version comes first because indexing layerMap creates the entry;
        // without it, an item with no mounted version would still list its layer, with an empty
        // version.
        if (item && !item->data.mountVersion.empty())
            layerMap[item->layer].versionID = item->data.mountVersion;
    }

private:
    HostModel& fModel;
};

// Page numbers are page indices plus one; a page is 1000 points high.
class PlanHelper : public FakeDocumentHelper {
public:
    explicit PlanHelper(HostModel& model) : FakeDocumentHelper(model), fModel(model) {}
    int32_t getPageNumber(int32_t pageIndex) override { return pageIndex + 1; }
    int32_t getPageOffset(int32_t pageNumber) override { return pageNumber - 1; }
    // Negative positions are caught before the division because the cast truncates towards zero:
    // -5 / 1000 would give 0 and so page 1. A y of 1010 gives 1 + 1 = page 2, and a y of exactly
    // 1000 already belongs to page 2.
    int32_t getPageNumberAtLocation(double, double y) override { return y < 0 ? -1 : static_cast<int32_t>(y / 1000) + 1; }
    void addPageMarkings(PageMarkings& markings) override {
        // The markings replace those of the previous call instead of being merged with them, and
        // the counter lets a test show that a later query did not mark the pages again.
        marked = markings;
        ++markingCalls;
    }
    void deleteNote(int32_t pageNumber, const std::u16string& layer) override {
        deletedNotes.emplace_back(pageNumber, layer);
    }
    // The marks keep UIDs, not item pointers, because the caller's list of items may be gone by
    // the time a test looks. Each call adds an entry to marks, while markedItems and markedLayers
    // describe the latest call alone.
    void markPlacedItems(const dtpPlaceData& request, const std::vector<dtpPageItem*>& items,
                         const dtpLayerVersionMap& layerVersions) override {
        markedItems = items.size();
        markedLayers = layerVersions;
        std::vector<uint32_t> uids;
        for (const dtpPageItem* item : items)
            uids.push_back(item->getPageItemIDData().getUID());
        marks.push_back({request, uids});
    }
    // Copies each item at the end of copyInto (this helper's own model when not set).
    bool copyToDestination(int32_t pageIndex, double dy, double dx, const std::vector<dtpPageItem*>& items,
                           dtpDocumentHelper&, const NameMap& layerFilter, PageItems& copies) override {
        // The initialiser follows the member order of Copy, with dy before dx. Both are doubles,
        // so swapping them would still compile and show up only as wrong offsets.
        Copy call{pageIndex, dy, dx, {}, layerFilter};
        HostModel& target = copyInto ? *copyInto : fModel;
        for (dtpPageItem* item : items) {
            // Originals are looked up in this helper's own model even when the copies go
            // elsewhere. The result is used unchecked, so the items passed in must still exist
            // there.
            const HostItem* original = fModel.find(item->getPageItemIDData().getUID());
            call.uids.push_back(original->uid);
            // Working on a value copy leaves the source item untouched when the UID is cleared.
            // Layer, plan and mounted version carry over; the new item is then addressed by the
            // UID that add returns. The layer filter is recorded but does not hold back any item.
            HostItem copy = *original;
            copy.uid = 0;
            // Copies are made as MountedItem so that they report the version they were mounted
            // with, which the document needs when it compares a copy with the version of its
            // target layer.
            copies.push_back(std::make_unique<MountedItem>(target, target.add(copy).uid));
        }
        copyCalls.push_back(call);
        return true;
    }
    // A millimetre is two points here.
    double convertMillimetresToPoints(double millimetres) override { return millimetres * 2; }
    // A page that was not registered returns false and leaves x and y as they were. Tests clear
    // the map to play a page without a position.
    bool getPageNCoordinates(int32_t pageNumber, double& x, double& y) override {
        const auto found = pageCoordinates.find(pageNumber);
        if (found == pageCoordinates.end())
            return false;
        std::tie(x, y) = found->second;
        return true;
    }
    std::vector<dtpVORNPlaceDataHolder::MountedItemInfo> getItemsMountedFromPlan(const std::u16string& planID) override {
        // The plan ID is recorded but does not select anything: the same prepared list is returned
        // for any plan. A test asking for an unknown plan therefore depends on the document to
        // stop by itself.
        askedPlans.push_back(planID);
        return mountedFromPlan;
    }
    void getItemsWithTag(PageItems& out, const dtpVORNObjectRef& object) override {
        // The lookup goes by object ID alone, whatever the kind of object. An unknown ID creates
        // an empty entry in tags and yields no items.
        for (uint32_t uid : tags[object.objectID])
            out.push_back(std::make_unique<FakeItem>(fModel, uid));
    }

    struct Copy {
        int32_t pageIndex;
        double dy, dx;
        // These are the UIDs of the originals, not of the copies, so a test can compare them with
        // the items it set up in the source.
        std::vector<uint32_t> uids;
        NameMap layerFilter;
    };
    struct Mark {
        dtpPlaceData request;
        std::vector<uint32_t> uids;
    };
    PageMarkings marked;
    int32_t markingCalls = 0;
    std::vector<std::pair<int32_t, std::u16string>> deletedNotes;
    size_t markedItems = 0;
    dtpLayerVersionMap markedLayers;
    std::vector<Mark> marks;
    // Not owned. When it is set, the model it points to must live as long as copies are made.
    HostModel* copyInto = nullptr;
    std::vector<Copy> copyCalls;
    // Keyed by page number, not page index, with the left edge first and the top second. The
    // second page is therefore found under 2.
    std::map<int32_t, std::pair<double, double>> pageCoordinates;
    std::vector<dtpVORNPlaceDataHolder::MountedItemInfo> mountedFromPlan;
    std::vector<std::u16string> askedPlans;
    std::map<std::u16string, std::vector<uint32_t>> tags;

private:
    HostModel& fModel;
};

// Serves as the flat plan entry during a test. Mounting notes is the one operation that does
// something: it logs page and layer and can be made to fail for one page; the others return null
// or false.
class NotesFlatPlan : public dtpFlatPlanEntry {
public:
    ScopedInstance<dtpFlatPlanEntry> installed{this};  // while it lives
    std::unique_ptr<dtpDocumentHelper> createDocFromPlan(const dtpObjectDetail&, const dtpContextID&,
                                                         const dtpWorkspaceID&, const std::u16string&) override {
        return nullptr;
    }
    bool mountNotes(dtpDocument&, const dtpObjectDetail& page, const std::u16string& layer) override {
        // The page is logged before the result is decided, so a page that fails appears in the
        // list too. That is how a test can tell a failed page from a skipped one.
        mounted.push_back(page.objectRef.objectID + u"@" + layer);
        return page.objectRef.objectID != failingPage;
    }
    bool deleteCellItems(dtpDocument&, const dtpVORNPlaceDataHolder::MountedItemInfo&) override { return false; }
    bool planChangeCell(dtpDocument&, const dtpObjectDetail&, int32_t) override { return false; }
    std::vector<std::u16string> mounted;
    std::u16string failingPage;
};

// Items that record the place request their template is applied with.
class PlaceRecordingItem : public FakeItem {
public:
    using FakeItem::FakeItem;
    // Nothing in the model is changed. The call notes who was asked and with what, then reports
    // the template as applied with a count of zero, so the caller carries on as after a success.
    int32_t applyToTemplate(dtpPlaceData& request, bool, std::set<dtpPageItemIDData>&, int32_t& count,
                            dtpTemplateItem*) override {
        applied.push_back({getPageItemIDData().getUID(), request.alternateUpdate,
                           request.getCurrentPlaceItem().objectRef});
        count = 0;
        return kTemplateApplied;
    }
    struct Applied {
        uint32_t uid;
        bool keepsValues;
        dtpVORNObjectRef object;
        // Lets a test compare whole vectors of records, which checks their order and number
        // together with their contents.
        bool operator==(const Applied&) const = default;
    };
    // Static because the factory makes a new item on each request, and the records must survive
    // those short-lived items. The list is therefore shared between tests, and a test has to clear
    // it before use.
    static inline std::vector<Applied> applied;
};

// A test merely declares one of these and never hands it to the document, so constructing it is
// what puts it in use in place of the fixture's factory.
class PlaceRecordingFactory : public FakeFactory {
public:
    explicit PlaceRecordingFactory(HostModel& model) : FakeFactory(model), fHost(model) {}
    std::unique_ptr<dtpPageItem> getPageItem(const dtpPageItemIDData& id, int32_t) override {
        // An empty ID or a UID that the model does not hold gives null, so a request for a missing
        // item fails here and not later inside the item.
        if (id.isNone() || !fHost.find(id.getUID()))
            return nullptr;
        return std::make_unique<PlaceRecordingItem>(fHost, id.getUID());
    }

private:
    HostModel& fHost;
};

class DocumentPlansTest : public ::testing::Test {
protected:
    DocumentPlansTest() : factory(model) {
        auto owned = std::make_unique<PlanHelper>(model);
        // The raw pointer is taken before ownership moves into the document. It stays valid as
        // long as the document keeps its helper.
        helper = owned.get();
        document = std::make_unique<dtpDocument>(std::move(owned));
    }

    // Adds a box of 100 by 50 at the top of the given page, counted from zero. Page 1 gives a box
    // from y 1000 to 1050, which agrees with the page height PlanHelper assumes, so a location
    // such as (10, 1010) falls on it.
    HostItem& item(int32_t page, const std::u16string& plan, const std::u16string& layer = u"L",
                   std::set<std::u16string> versions = {}) {
        HostItem& added = model.addBox(0, 0, page * 1000.0, 100, page * 1000.0 + 50);
        added.page = page;
        added.layer = layer;
        added.place.plannedPageID = plan;
        added.data.versions = std::move(versions);
        return added;
    }

    // The model is declared first and the document last. Members are destroyed in reverse order,
    // so the document and the helper inside it go before the model they refer to.
    HostModel model;
    FakeFactory factory;
    FakeRetrieval retrieval;
    FakeVersions versions;
    PlanHelper* helper = nullptr;
    std::unique_ptr<dtpDocument> document;
};

TEST_F(DocumentPlansTest, EachPageReportsItsMostUsedPlan) {
    // P1 and P0 end up with three items each, and P1 is met first. The expected P0 therefore shows
    // that a tie is settled by the order of the IDs and not by which plan came up first.
    for (const char16_t* plan : {u"P1", u"P0", u"P1", u"P0", u"P1", u"P0"})
        item(0, plan);
    for (const char16_t* plan : {u"P2", u"P1", u"P2"})
        item(1, plan);
    item(2, u"");  // no plan on the third page

    const dtpDocument::PagePlans plans = document->getPageMarkingData();
    EXPECT_EQ(plans, (dtpDocument::PagePlans{{1, u"P0"}, {2, u"P2"}})) << "equal counts: P0 comes first";
    EXPECT_EQ(helper->markingCalls, 1);
    // The helper receives the counts of all plans on a page, not just the winner: page 1 still
    // lists P1 with 3, although P0 is reported for it.
    EXPECT_EQ(helper->marked[1][u"P1"], 3);
    // Uses count because indexing with 3 would itself create the entry whose absence is checked.
    EXPECT_EQ(helper->marked.count(3), 0u);

    // 1010 / 1000 truncates to 1, plus one is page 2, which holds two items of P2 and one of P1.
    // Unlike the marking data, this query returns every plan of the page with its items.
    const dtpDocument::PlanItems onPage = document->getPlanMountedOnPage(10, 1010);
    ASSERT_EQ(onPage.size(), 2u);
    EXPECT_EQ(onPage.at(u"P2").size(), 2u);
    EXPECT_EQ(onPage.at(u"P1").size(), 1u);
    EXPECT_TRUE(document->getPlanMountedOnPage(10, 2010).empty()) << "no item of that page carries a plan";
    EXPECT_TRUE(document->getPlanMountedOnPage(10, -5).empty());
    EXPECT_EQ(helper->markingCalls, 1) << "the helper's markings stay as they are";
}

// Answers the page-plan states it is sent.
class PlanStateRetrieval : public FakeRetrieval {
public:
    dtpFetchResult<std::vector<dtpPagePlanState>> getPagePlanState(const dtpVORNObjectRef& section,
                                                                   const std::u16string& documentID,
                                                                   const std::vector<dtpPagePlanState>& states) override {
        askedFor = section;
        document = documentID;
        sent = states;
        // Sending the states back unchanged gives the caller a successful result, while the copies
        // kept here show what was asked.
        return dtpFetchResult<std::vector<dtpPagePlanState>>(states);
    }
    dtpVORNObjectRef askedFor;
    std::u16string document;
    std::vector<dtpPagePlanState> sent;
};

// A page without a plan is still sent, with an empty plan ID, whereas getPageMarkingData leaves
// such a page out. The document ID in the request comes from the object stored in the document's
// own data.
TEST_F(DocumentPlansTest, PagePlanStatesAreSentForEveryPage) {
    PlanStateRetrieval server;
    item(0, u"P1");
    item(1, u"");  // a page without a plan
    item(2, u"P3");
    model.documentData.object = product(u"DOC");
    const auto states = document->getPagePlanState(product(u"SECTION"));
    ASSERT_FALSE(states.failed);
    std::vector<std::pair<int32_t, std::u16string>> sent;
    for (const dtpPagePlanState& state : server.sent)
        sent.emplace_back(state.pageNumber, state.planID);
    EXPECT_EQ(sent, (std::vector<std::pair<int32_t, std::u16string>>{{1, u"P1"}, {2, u""}, {3, u"P3"}}));
    EXPECT_EQ(server.askedFor, product(u"SECTION"));
    EXPECT_EQ(server.document, u"DOC");
}

TEST_F(DocumentPlansTest, VersionUsageFollowsLayersAndMappings) {
    item(0, u"", u"Front", {u"V7"});
    const uint32_t plain = item(0, u"", u"Front").uid;  // no versions: its layer's
    item(0, u"", u"Back");                               // no versions: the mapping's
    item(0, u"", u"Other");                              // nothing applies: the empty version
    item(0, u"", u"Notes", {u"V9"});                     // the note layer counts nothing
    item(0, u"", dtpDocument::kActualNotesLayer, {u"V9"});
    item(2, u"", u"Front", {u"V8"});
    // The link from layer Back to V7 exists only in the details of V7. The key is the template's
    // layer name, while documentLayer is what the document's items are matched against.
    dtpVersionDetail v7;
    v7.versionID = u"V7";
    v7.mappings[u"template back"].documentLayer = u"Back";
    versions.details[u"V7"] = v7;

    const dtpDocument::VersionUsageMap usage = document->getPageVersionUsage(0);
    // Page 0 yields V7 and the empty version. V8 is missing because it is used on page index 2
    // alone, and V9 because it occurs on note layers alone.
    ASSERT_EQ(usage.size(), 2u);
    const dtpDocument::VersionUsage& used = usage.at(u"V7");
    EXPECT_EQ(used.layers, (std::set<std::u16string>{u"Front", u"Back"}));
    ASSERT_EQ(used.places.size(), 3u) << "the item with V7, the plain one beside it and the mapped one";
    EXPECT_EQ(used.places[0].layer, u"Front");
    EXPECT_EQ(used.places[0].bounds, (dtpRect{0, 0, 100, 50})) << "each item's own frame record";
    EXPECT_EQ(usage.at(u"").layers, std::set<std::u16string>{u"Other"});
    EXPECT_EQ(usage.count(u"V9"), 0u);
    (void)plain;

    // This query lists versions by layer. A page index of -1 joins all pages, so Front collects V7
    // from the first page and V8 from the third. Other is absent since no version applies to it;
    // there is no entry for the empty version here.
    EXPECT_EQ(document->getLayerVersionUsage(2), (dtpDocument::LayerVersions{{u"Front", {u"V8"}}}));
    EXPECT_EQ(document->getLayerVersionUsage(-1),
              (dtpDocument::LayerVersions{{u"Front", {u"V7", u"V8"}}, {u"Back", {u"V7"}}}));
}

TEST_F(DocumentPlansTest, NotesAreReplacedOnlyOnceTheObjectAnswered) {
    AnsweringUser user;
    NotesFlatPlan flatPlan;
    item(0, u"");
    item(1, u"");
    // The pages of the plan are expected among the referenced details of the fetched object, under
    // the source of its children reference. Filed under another key they would not be found.
    const dtpAttribID::SourceRefID children = dtpAttribID::pseudoChildrenID(u"").sourceRef;
    for (const char16_t* id : {u"PAGE1", u"PAGE2", u"UNPLANNED"}) {
        dtpObjectDetail page = objectDetail(id);
        // A single empty cell is enough for a page to count as planned; UNPLANNED keeps an empty
        // cell list and is passed over.
        if (std::u16string(id) != u"UNPLANNED")
            page.pagePlan.cells.emplace_back();
        retrieval.single.referencedDetails[children].push_back(page);
    }
    flatPlan.failingPage = u"PAGE1";

    // The failing run comes first, on the same document, so the successful run afterwards also
    // shows that the failure left nothing behind. The single alert expected at the end covers both
    // runs.
    retrieval.failing = true;
    document->importNotes();
    EXPECT_TRUE(helper->deletedNotes.empty()) << "no answer: the notes stay";
    EXPECT_TRUE(flatPlan.mounted.empty());

    retrieval.failing = false;
    document->importNotes();
    const std::vector<std::pair<int32_t, std::u16string>> deleted{{1, u"ActualNotes"}, {2, u"ActualNotes"}};
    EXPECT_EQ(helper->deletedNotes, deleted);
    EXPECT_EQ(flatPlan.mounted, (std::vector<std::u16string>{u"PAGE1@ActualNotes", u"PAGE2@ActualNotes"}))
        << "a failed page does not stop the next; a page without plan is skipped";
    EXPECT_EQ(user.alerts, std::vector<std::u16string>{u"0xa7a00kVORNMountPageErrorStringKey"});
}

TEST_F(DocumentPlansTest, SettingAPagePlanRetagsItsItems) {
    PlaceRecordingFactory recording(model);
    // The list is static and may hold records of an earlier test.
    PlaceRecordingItem::applied.clear();
    const uint32_t planned = item(1, u"OLD").uid;
    const uint32_t unplanned = item(1, u"").uid;
    const uint32_t elsewhere = item(0, u"OLD").uid;
    HostItem& section = item(1, u"");
    section.data.object = dtpVORNObjectRef::Factory::createPublicationSectionRef(u"S1");
    // Page number 2 is page index 1. There the item with OLD changes to NEW, the item without a
    // plan stays without one, and the item on index 0 keeps OLD because the change is limited to
    // the page.
    EXPECT_TRUE(document->setPagePlan(2, u"NEW", product(u"P-100"), dtpVersionDetail()));
    EXPECT_EQ(model.find(planned)->place.plannedPageID, u"NEW");
    EXPECT_EQ(model.find(unplanned)->place.plannedPageID, u"");
    EXPECT_EQ(model.find(elsewhere)->place.plannedPageID, u"OLD");
    EXPECT_EQ(PlaceRecordingItem::applied,
              (std::vector<PlaceRecordingItem::Applied>{{section.uid, true, product(u"P-100")}}))
        << "only the section item gets a place record, naming the section's object";
}

TEST_F(DocumentPlansTest, MountedPlanInfoListsEachCellOnce) {
    // Places of plan P1: in cell C1 one object twice (versions merged), in C3 a note twice, and in
    // C2 an object that a galley frame of the same cell then takes over.
    const auto placed = [&](const std::u16string& plan, const std::u16string& cell, const dtpVORNObjectRef& object,
                            std::set<std::u16string> versions, int32_t frameType = 0) {
        HostItem& added = item(0, plan, u"L", std::move(versions));
        added.place.cellID = cell;
        added.place.cellRight = 50;
        added.place.objectRef = object;
        added.place.mountSource = u"TPL-product";
        added.data.frameType = frameType;
    };
    // The version sets {V2} and {V1, V2} of the two equal placements are joined into V1, V2 in the
    // expected mount, instead of giving two mounts.
    placed(u"P1", u"C1", product(u"P-100"), {u"V2"});
    placed(u"P1", u"C1", product(u"P-100"), {u"V1", u"V2"});
    placed(u"P1", u"C3", dtpVORNObjectRef::Factory::createPlanNoteRef(u"N-1"), {});
    placed(u"P1", u"C3", dtpVORNObjectRef::Factory::createPlanNoteRef(u"N-1"), {});
    placed(u"P1", u"C2", product(u"P-200"), {u"V1"});
    // Frame type 2 is the galley frame. It carries no object of its own, so the cell changes its
    // kind to 3 but keeps the mount of P-200 that was there before.
    placed(u"P1", u"C2", dtpVORNObjectRef(), {}, 2);
    placed(u"P2", u"C1", product(u"P-300"), {});
    item(0, u"P1");  // no cell: not listed

    // An empty plan ID asks for all plans. Cell C1 occurs in both P1 and P2 and is kept apart,
    // since cells are gathered per plan.
    const std::map<std::u16string, dtpPagePlan> all = document->getMountedPlanInfo(u"");
    ASSERT_EQ(all.size(), 2u);
    const std::vector<dtpPagePlan::Cell>& cells = all.at(u"P1").cells;
    // Cells come in the order in which they were first met, C1, C3, C2, and not sorted by ID; the
    // index checks below depend on the order of the placements above.
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0].kind, 0);
    ASSERT_EQ(cells[0].mounts.size(), 1u) << "the same object and template is listed once";
    EXPECT_EQ(cells[0].mounts[0].filterVersionObjectIDList, (std::vector<std::u16string>{u"V1", u"V2"}));
    EXPECT_EQ(cells[0].mounts[0].placeObject, dtpVORNObjectRef::Factory::createAssetObjectRef(u"TPL-product", 1));
    EXPECT_TRUE(cells[0].mounts[0].isTemplate);
    EXPECT_EQ(cells[1].kind, 2) << "the note, once";
    EXPECT_EQ(cells[1].noteObject, u"N-1");
    EXPECT_TRUE(cells[1].mounts.empty());
    EXPECT_EQ(cells[2].kind, 3) << "the galley took over the cell";
    EXPECT_EQ(cells[2].cellID, u"C2");
    ASSERT_EQ(cells[2].mounts.size(), 1u);
    EXPECT_EQ(cells[2].mounts[0].object, product(u"P-200"));

    const std::map<std::u16string, dtpPagePlan> one = document->getMountedPlanInfo(u"P2");
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one.at(u"P2").cells.size(), 1u);
}

TEST_F(DocumentPlansTest, CopiesOfAMismatchedVersionFollowOneAnswer) {
    AnsweringUser user;
    std::vector<uint32_t> sources;
    for (const char16_t* mounted : {u"M1", u"M2", u"M1", u"", u"V", u"M1"}) {
        HostItem& source = item(0, u"P1");
        source.data.mountVersion = mounted;
        sources.push_back(source.uid);
    }
    std::vector<std::unique_ptr<dtpPageItem>> owned;
    // The document receives plain pointers, so owned must keep the source items alive until the
    // copying is done.
    std::vector<dtpPageItem*> items;
    for (uint32_t uid : sources) {
        owned.push_back(factory.getPageItem(dtpPageItemIDData(model.database(), uid), -1));
        items.push_back(owned.back().get());
    }
    dtpVersionDetail target;
    target.versionID = u"TARGET";
    dtpVersionDetail::Mapping& mapping = target.mappings[u"template layer"];
    mapping.documentLayer = u"L";
    // The version a copy is compared with is the owner version of its layer's mapping, here V, and
    // not the target's own ID. That is why the copy already on V raises no question.
    mapping.ownerVersionID = u"V";
    mapping.ownerContextID = dtpContextID(u"CTX");
    // The destination works on the same model as the source, and copyInto is not set, so copies
    // and deletions can both be read from model.items: six are added and three removed.
    dtpDocument destination(std::make_unique<PlanHelper>(model));
    // Answers are used in the order of the questions, which follows the sources: M1 is met first,
    // then M2. The second and third copy of M1 reuse the first answer.
    user.answers = {false, true};  // remove M1's copies, apply V to M2's

    std::vector<std::unique_ptr<dtpPageItem>> kept;
    const size_t before = model.items.size();
    document->copyToDestination(destination, 0, 0, 0, items, {target}, {}, kept);
    EXPECT_EQ(user.asked.size(), 2u) << "once per mounted version; none for a copy already on V";
    EXPECT_NE(user.asked.front().find(u"M1 0xa7a00kVORNDifferentVersionOnLayer2Key L"), std::u16string::npos);
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(model.items.size(), before + 3) << "the three copies of M1 are deleted";
    std::vector<std::u16string> keptVersions;
    for (const auto& copy : kept)
        keptVersions.push_back(copy->getVORNPageItemData().mountVersion);
    // The survivors keep the order of their sources: M2 now carrying V, the one without a version
    // left as it was, and the one that had V from the start.
    EXPECT_EQ(keptVersions, (std::vector<std::u16string>{u"V", u"", u"V"}));
    EXPECT_EQ(kept.front()->getVORNPageItemData().versions, std::set<std::u16string>{u"V"});

    std::vector<std::unique_ptr<dtpPageItem>> marked = std::move(kept);
    document->markPlacedItems(dtpPlaceData(), marked, {target});
    EXPECT_TRUE(marked.empty()) << "the list is consumed";
    EXPECT_EQ(helper->markedItems, 3u);
    EXPECT_EQ(helper->markedLayers.at(u"L").versionID, u"V");
}

// The source (this fixture's document) holds plan P1 on its second page; the target has two pages.
class PlacePlanItemsTest : public DocumentPlansTest {
protected:
    PlacePlanItemsTest() {
        auto owned = std::make_unique<PlanHelper>(targetModel);
        target = owned.get();
        targetDocument = std::make_unique<dtpDocument>(std::move(owned));
        // One item on page index 1 is what gives the target document its second page.
        targetModel.addBox(1, 0, 0, 10, 10).page = 1;
        helper->copyInto = &targetModel;

        item(0, u"P0");
        // The item named shared carries both objects of the first cell. It is copied with object
        // 1, which leaves just b for object 2, and this gives the three groups in originals.
        const uint32_t a = item(1, u"P1", u"Products").uid, shared = item(1, u"P1", u"Products").uid;
        const uint32_t b = item(1, u"P1", u"Prices").uid, c = item(1, u"P1", u"Products").uid;
        item(2, u"P1");
        helper->tags = {{u"1", {a, shared}}, {u"2", {shared, b}}, {u"3", {c}}};
        helper->mountedFromPlan = {mounted({product(u"1"), product(u"2")}, 10, 20, 60, 80, u"C1", u"TPL-1", 1),
                                   mounted({product(u"3")}, 100, 20, 150, 80, u"C2", u"", 3)};
        originals = {{a, shared}, {b}, {c}};
        // Pages lie side by side; the target page is left of the source page.
        helper->pageCoordinates = {{2, {2000, 30}}};
        target->pageCoordinates = {{2, {600, 120}}};

        // Two versions play different parts: the mappings of V1 decide which layers are copied,
        // while V2, named by the plan, is the version the copies are marked with.
        dtpVersionDetail shown;
        shown.versionID = u"V1";
        shown.mappings[u"template products"].documentLayer = u"Products";
        shown.mappings[u"template prices"].documentLayer = u"Prices";
        versions.details[u"V1"] = shown;
        dtpVersionDetail planVersion;
        planVersion.versionID = u"V2";
        versions.details[u"V2"] = planVersion;
        plan = objectDetail(u"PLAN-7");
        plan.pagePlan.versionObjectIDs = {u"V2"};
    }

    static dtpVORNPlaceDataHolder::MountedItemInfo mounted(std::vector<dtpVORNObjectRef> objects, double left,
                                                           double top, double right, double bottom,
                                                           const std::u16string& cell,
                                                           const std::u16string& source, int32_t type) {
        dtpVORNPlaceDataHolder::MountedItemInfo info;
        info.objectRefs = std::move(objects);
        info.plannedPageID = u"P1";
        info.cellLeft = left, info.cellTop = top, info.cellRight = right, info.cellBottom = bottom;
        info.cellID = cell;
        info.mountSource = source;
        info.mountType = type;
        return info;
    }

    HostModel targetModel;
    PlanHelper* target = nullptr;
    std::unique_ptr<dtpDocument> targetDocument;
    dtpObjectDetail plan;
    std::vector<std::vector<uint32_t>> originals;
};

TEST_F(PlacePlanItemsTest, EachObjectOfACellIsCopiedToTheTargetPageAndMarkedFromThePlan) {
    targetDocument->placePlanItemsOnPages(*document, u"P1", {u"V1"}, plan, 1);

    EXPECT_EQ(helper->askedPlans, std::vector<std::u16string>{u"P1"});
    // Two cells give three calls, because copying is done per object and the first cell holds two.
    ASSERT_EQ(helper->copyCalls.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const PlanHelper::Copy& copy = helper->copyCalls[i];
        EXPECT_EQ(copy.pageIndex, 1);
        // The page tops differ, 30 against 120, yet no vertical offset is expected; only the left
        // edges enter the shift, 600 - 2000 = -1400.
        EXPECT_EQ(copy.dy, 0);
        EXPECT_EQ(copy.dx, 600 - 2000) << "the target page's left less the source page's";
        EXPECT_EQ(copy.uids, originals[i]) << "an item carrying two of the cell's objects is copied once";
        EXPECT_EQ(copy.layerFilter, (dtpDocument::NameMap{{u"Products", u"Products"}, {u"Prices", u"Prices"}}));
    }

    ASSERT_EQ(target->marks.size(), 3u);
    EXPECT_TRUE(helper->marks.empty()) << "the copies are marked in the target";
    const std::u16string objects[] = {u"1", u"2", u"3"};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const PlanHelper::Mark& mark = target->marks[i];
        ASSERT_EQ(mark.request.placeItems.size(), 1u) << "each copy is marked with the object it shows";
        EXPECT_EQ(mark.request.placeItems[0].objectRef, product(objects[i]));
        EXPECT_EQ(mark.request.plannedPage, plan.objectRef);
        EXPECT_EQ(mark.uids.size(), originals[i].size());
        for (uint32_t uid : mark.uids)
            EXPECT_NE(targetModel.find(uid), nullptr) << "the copies, in the target document";
    }
    const dtpPlaceData& first = target->marks[0].request;
    // The position is the target page's corner plus the cell's corner converted at two points per
    // millimetre: 600 + 20 = 620 and 120 + 40 = 160.
    EXPECT_EQ(first.position, (dtpPlaceData::Position{600 + 10 * 2, 120 + 20 * 2})) << "millimetres to points";
    EXPECT_EQ(std::make_tuple(first.cellLeft, first.cellTop, first.cellRight, first.cellBottom),
              std::make_tuple(10.0, 20.0, 60.0, 80.0))
        << "the column rectangle as stored, in millimetres";
    EXPECT_EQ(first.cellID, u"C1");
    EXPECT_EQ(first.mountSource, u"TPL-1");
    EXPECT_EQ(first.mountType, 1);
    EXPECT_EQ(target->marks[1].request.cellID, u"C1");
    EXPECT_EQ(target->marks[2].request.cellID, u"C2");
    EXPECT_EQ(target->marks[2].request.position, (dtpPlaceData::Position{600 + 100 * 2, 120 + 20 * 2}));
    EXPECT_EQ(target->marks[2].request.mountType, 3);
    EXPECT_EQ(target->markedLayers.at(u"Products").versionID, u"V2") << "the plan's version";
}

TEST_F(PlacePlanItemsTest, NothingIsPlacedWithoutThePagesOrThePlan) {
    struct Case {
        const char* name;
        std::function<void()> change;
        int32_t pageIndex;
        std::u16string planID;
    };
    dtpDocument detached;
    const Case cases[] = {
        {"no such target page", [] {}, 2, u"P1"},
        {"no source page of that plan", [] {}, 1, u"P9"},
        {"the source page has no position", [&] { helper->pageCoordinates.clear(); }, 1, u"P1"},
        {"the target page has no position", [&] { target->pageCoordinates.clear(); }, 1, u"P1"},
    };
    const auto sourcePages = helper->pageCoordinates, targetPages = target->pageCoordinates;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Some cases clear the coordinates, so both maps are restored before each change;
        // otherwise a later case could stop for the reason of an earlier one. The recorded calls
        // are not cleared, so a copy made in any case would also fail those after it.
        helper->pageCoordinates = sourcePages, target->pageCoordinates = targetPages;
        c.change();
        targetDocument->placePlanItemsOnPages(*document, c.planID, {u"V1"}, plan, c.pageIndex);
        EXPECT_TRUE(helper->copyCalls.empty());
        EXPECT_TRUE(target->marks.empty());
    }
    targetDocument->placePlanItemsOnPages(detached, u"P1", {u"V1"}, plan, 1);
    EXPECT_TRUE(target->marks.empty()) << "a source without a helper";
}

}  // namespace
