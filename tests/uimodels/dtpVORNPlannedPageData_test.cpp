// The planned-page view's model: items from a base and a compare plan under variant filters, their
// kinds and descriptions, the difference rules, the cell actions and the per-item edge cases.
#include "dtpLogTestSupport.h"
#include "dtpVORNObjectNameCache.h"
#include "dtpVORNPlannedPageData.h"
#include "uiModelFakes.h"

#include <gtest/gtest.h>

namespace {

using Data = dtpVORNPlannedPageData;
using Cell = dtpPagePlan::Cell;
using Mount = dtpPagePlan::CellMount;

// The document ID goes into placeObject with the type "DTPDocument" even when it is empty, so a
// mount without a document still carries a typed reference. The variant IDs become the mount's
// filter list.
Mount mount(const std::u16string& id, std::vector<std::u16string> variants = {}, const std::u16string& type = u"Product",
            const std::u16string& document = u"") {
    Mount m;
    m.object = {id, type};
    m.placeObject = {document, u"DTPDocument"};
    m.filterVersionObjectIDList = std::move(variants);
    return m;
}

// The mode lands in kind, and the four edges are the same for each cell built here. A test that
// must tell two cells of one ID apart therefore changes an edge itself.
Cell cell(const std::u16string& id, int32_t mode, std::vector<Mount> mounts = {}, const std::u16string& text = u"") {
    Cell c;
    c.cellID = id;
    c.kind = mode;
    c.mounts = std::move(mounts);
    c.text = text;
    c.left = 10;
    c.top = 20;
    c.right = 30;
    c.bottom = 40;
    return c;
}

// Names the mounted objects "name of <ID>", and remembers how many batches it was asked for.
class NamingLogic : public FakeLogicSession {
public:
    // Counts calls, not objects: two mounts asked for in one call leave it at 1.
    int batches = 0;
    std::vector<dtpObjectDetail> getObjectList(const std::vector<dtpObjectDetailRequest>& requests) override {
        ++batches;
        std::vector<dtpObjectDetail> details;
        for (const dtpObjectDetailRequest& request : requests) {
            dtpObjectDetail& detail = details.emplace_back();
            detail.objectRef = request.objectRef;
            // The detail of "P-unnamed" is still returned, with its reference but an empty name,
            // so the fallback to the identifier is tested on an answer that did arrive.
            if (request.objectRef.objectID != u"P-unnamed") detail.name = u"name of " + request.objectRef.objectID;
        }
        return details;
    }
};

// Tests change page, hand it to a model through make() or directly, and then add the compare side
// with compareWith(). The variants V1 and V2 are in the plan from the start.
class PlannedPageDataTest : public dtpLogTest {
protected:
    void SetUp() override {
        dtpLogTest::SetUp();
        // Names asked for by an earlier test would not be asked for again.
        dtpVORNObjectNameCache::getInstance().clear();
        // compareWith() files its plan under this same ID. Change one and the other must follow,
        // or the compare plan would belong to a different page.
        page.objectRef = {u"PP-1", u"Planned Page"};
        page.pagePlan.planVariants.resize(2);
        page.pagePlan.planVariants[0].versionObjectID = u"V1";
        page.pagePlan.planVariants[1].versionObjectID = u"V2";
    }
    // The item of the cell ID; -1 when there is none.
    static int32_t indexOf(const Data& data, const std::u16string& cellID) {
        // When the cell is missing, the resulting -1 can be passed straight on to the model, which
        // answers it like any other index out of range.
        for (int32_t i = 0; i < data.getItemCount(); ++i)
            if (data.getItemCell(i).cellID == cellID) return i;
        return -1;
    }
    // Replaces the cells of the fixture's page, then sets the detail before the variants. Both
    // empty variants mean that nothing is filtered.
    Data make(std::vector<Cell> base, const std::u16string& selected = u"", const std::u16string& compare = u"") {
        page.pagePlan.cells = std::move(base);
        Data data;
        data.setPlannedPageDetail(page);
        data.setVariants(selected, compare);
        return data;
    }
    // The markets flag goes into the compare plan alone. The test of market variants leaves it
    // false and sets useMarkets on the base page, which is enough there for the variant sets to
    // decide.
    void compareWith(Data& data, std::vector<Cell> cells, bool markets = false) {
        dtpPagePlan other;
        other.cells = std::move(cells);
        other.useMarkets = markets;
        data.setComparePlans({{u"PP-1", other}});
    }

    // Must be declared before installed, which takes it by reference: members are built in this
    // order and destroyed in reverse, so the installation ends before its session does.
    NamingLogic logic;
    FakeLogicSession::Installation installed{logic};
    dtpObjectDetail page;
};

TEST_F(PlannedPageDataTest, WithoutAVariantEveryCellButANoteMakesAnItemAndOneIDMakesOneItem) {
    struct Case {
        int32_t mode;
        const char16_t* compareVariant;
        bool item;
    };
    // With no variant selected each listed mode makes an item, even the bare number 7. The two
    // note rows differ only in the compare variant: without one the note is an item, with V1 it is
    // not.
    const Case cases[] = {
        {Data::kMountMode, u"", true}, {Data::kTextMode, u"", true}, {Data::kGalleyMode, u"", true},
        {7, u"", true},                {Data::kNoteMode, u"", true}, {Data::kNoteMode, u"V1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const Data data = make({cell(u"C", c.mode)}, u"", c.compareVariant);
        EXPECT_EQ(data.getItemCount(), c.item ? 1 : 0);
    }
    // Shares the ID "C-1" but has left 99 instead of 10, so the edge read back tells which of the
    // two cells answers for the item. The texts of both remain: the item has two descriptions.
    Cell second = cell(u"C-1", Data::kTextMode, {}, u"Later");
    second.left = 99;
    const Data data = make({cell(u"C-1", Data::kTextMode, {}, u"First"), second});
    ASSERT_EQ(data.getItemCount(), 1);
    EXPECT_EQ(data.getItemCell(0).left, 10);  // the first base cell
    EXPECT_EQ(data.getFirstBaseCellIndex(0), 0);
    EXPECT_EQ(data.getDescriptionCount(0), 2);
    EXPECT_EQ(data.getDescription(0, 0), u"First");
}

TEST_F(PlannedPageDataTest, VariantsFilterCellsAndMarkThoseNotInTheCompareVariant) {
    // V2 is selected and V1 compared. "only-V1" lacks V2 and drops out, which leaves three items.
    // "only-V2" stays but is marked, as its list lacks V1; "both" has the two and is not marked.
    // The unknown V9 in "foreign" does not keep it out, since V2 is in its list too.
    const Data data = make({cell(u"only-V2", 0, {mount(u"P-1", {u"V2"})}),
                            cell(u"both", 0, {mount(u"P-2", {u"V1", u"V2"})}),
                            cell(u"only-V1", 0, {mount(u"P-3", {u"V1"})}),
                            cell(u"foreign", 0, {mount(u"P-4", {u"V2", u"V9"})})},
                           u"V2", u"V1");
    ASSERT_EQ(data.getItemCount(), 3);
    EXPECT_EQ(indexOf(data, u"only-V1"), -1);
    EXPECT_TRUE(data.isNotInCompareVariant(indexOf(data, u"only-V2")));
    EXPECT_FALSE(data.isNotInCompareVariant(indexOf(data, u"both")));
    EXPECT_TRUE(data.isInBasePlan(indexOf(data, u"foreign")));
    // Being in the compare plan is a matter of the plans, not of the compare variant: V1 is set
    // here, but compareWith() was not called.
    EXPECT_FALSE(data.isInComparePlan(indexOf(data, u"foreign")));
}

TEST_F(PlannedPageDataTest, KindsComeFromTheFirstBaseCellElseTheFirstCompareCell) {
    // "empty" is in the base plan without a mount, so the asset in its compare cell decides its
    // kind. "new" is in the compare plan only. "product" has mode 3 and still counts as an object
    // cell through its mount.
    Data data = make({cell(u"asset", 0, {mount(u"A-1", {}, u"Asset")}), cell(u"product", 3, {mount(u"P-1")}),
                      cell(u"text", 1, {}, u"Hello"), cell(u"note", 2), cell(u"empty", 0)});
    compareWith(data, {cell(u"empty", 0, {mount(u"A-2", {}, u"Asset")}), cell(u"new", 0, {mount(u"P-5")})});
    struct Case {
        const char16_t* cellID;
        int32_t kind;
    };
    const Case cases[] = {{u"asset", Data::kAssetCell}, {u"product", Data::kObjectCell}, {u"text", Data::kTextCell},
                          {u"note", Data::kNoteCell},   {u"empty", Data::kAssetCell},   {u"new", Data::kObjectCell}};
    for (const Case& c : cases) EXPECT_EQ(data.getItemKind(indexOf(data, c.cellID)), c.kind) << indexOf(data, c.cellID);
}

TEST_F(PlannedPageDataTest, DescriptionsHoldTextsAndMountedObjectsNamesFetchedInOneBatch) {
    Data data = make({cell(u"C-1", 0, {mount(u"P-1"), mount(u"P-unnamed")}), cell(u"C-2", 1, {}, u"Sale")});
    // The names are already fetched before a description is read. Setting the detail and then the
    // variants costs one batch in all, although "P-unnamed" came back without a name.
    EXPECT_EQ(logic.batches, 1);
    const int32_t mounted = indexOf(data, u"C-1");
    ASSERT_EQ(data.getDescriptionCount(mounted), 2);
    // "P-unnamed" is mounted second but described first, so descriptions do not follow the
    // mounting order. The result fits an order by text, where "P" comes before "n".
    EXPECT_EQ(data.getDescription(mounted, 0), u"P-unnamed");  // no name: its ID
    EXPECT_EQ(data.getDescription(mounted, 1), u"name of P-1");
    EXPECT_EQ(data.getDescription(indexOf(data, u"C-2"), 0), u"Sale");
    // A compare cell describes only a cell ID the base plan did not.
    compareWith(data, {cell(u"C-1", 0, {mount(u"P-7")}), cell(u"C-3", 0, {mount(u"P-8")})});
    // The base plan already described "C-1", so the compare plan's P-7 adds nothing and the count
    // stays at 2. "C-3" is new, and its object's name is fetched as well.
    EXPECT_EQ(data.getDescriptionCount(indexOf(data, u"C-1")), 2);
    EXPECT_EQ(data.getDescription(indexOf(data, u"C-3"), 0), u"name of P-8");
}

TEST_F(PlannedPageDataTest, AnItemDiffersByItsCellsMountsOrMarketVariants) {
    dtpVORNDocDataHolder document;
    // The document the model is told about. "placed-here" is mounted in it in the base plan and in
    // DOC-b in the compare plan, yet does not differ; "elsewhere" moves from DOC-a to DOC-b and
    // does.
    document.object = {u"DOC-here", u"DTPDocument"};
    Data data;
    data.setDocData(document);
    page.pagePlan.cells = {cell(u"lonely", 0, {mount(u"P-1")}),
                           cell(u"reordered", 0, {mount(u"P-1"), mount(u"P-2")}),
                           cell(u"elsewhere", 0, {mount(u"P-3", {}, u"Product", u"DOC-a")}),
                           cell(u"placed-here", 0, {mount(u"P-4", {}, u"Product", u"DOC-here")}),
                           cell(u"other-object", 0, {mount(u"P-5")})};
    data.setPlannedPageDetail(page);
    EXPECT_FALSE(data.differs(0));  // no compare plan yet
    // "lonely" is left out, so it differs by having no compare cell. "reordered" has the same two
    // objects swapped, which is no difference, while "other-object" changes from P-5 to P-6, which
    // is one.
    compareWith(data, {cell(u"reordered", 0, {mount(u"P-2"), mount(u"P-1")}),
                       cell(u"elsewhere", 0, {mount(u"P-3", {}, u"Product", u"DOC-b")}),
                       cell(u"placed-here", 0, {mount(u"P-4", {}, u"Product", u"DOC-b")}),
                       cell(u"other-object", 0, {mount(u"P-6")})});
    struct Case {
        const char16_t* cellID;
        bool differs;
    };
    const Case cases[] = {{u"lonely", true}, {u"reordered", false}, {u"elsewhere", true}, {u"placed-here", false},
                          {u"other-object", true}};
    for (const Case& c : cases) EXPECT_EQ(data.differs(indexOf(data, c.cellID)), c.differs) << indexOf(data, c.cellID);

    // With markets the variant sets decide; the selected variant in both is enough.
    page.pagePlan.useMarkets = true;
    page.pagePlan.cells = {cell(u"same", 0, {mount(u"P-1", {u"V1"})}), cell(u"wider", 0, {mount(u"P-2", {u"V1"})})};
    data.setPlannedPageDetail(page);
    // "same" has V1 on both sides. "wider" has V1 against V1 and V2, so its sets differ while no
    // variant is selected; once V1 is selected, finding it on both sides settles the matter and
    // the extra V2 no longer counts.
    compareWith(data, {cell(u"same", 0, {mount(u"P-1", {u"V1"})}), cell(u"wider", 0, {mount(u"P-2", {u"V1", u"V2"})})});
    EXPECT_FALSE(data.differs(indexOf(data, u"same")));
    EXPECT_TRUE(data.differs(indexOf(data, u"wider")));
    data.setVariants(u"V1", u"");
    EXPECT_FALSE(data.differs(indexOf(data, u"wider")));
}

TEST_F(PlannedPageDataTest, CellActionsTakeTheFirstCompareCellsMountsAndOffer) {
    Data data = make({cell(u"C-1", 0, {mount(u"P-1")}), cell(u"C-2", 1, {}, u"t")});
    // As the first mount of the compare cell it supplies the action's document, DOC-7, and its
    // template kind. P-3 behind it has neither and only joins the list of objects.
    Mount templated = mount(u"P-2", {}, u"Product", u"DOC-7");
    templated.isTemplate = true;
    Cell offered = cell(u"C-1", 0, {templated, mount(u"P-3")});
    offered.offer = u"OFFER-1";
    Cell bareOffer = cell(u"C-2", 1);
    bareOffer.offer = u"OFFER-2";
    compareWith(data, {offered, bareOffer});
    // One action covers the mounted objects together and a second one covers the offer. The base
    // cell's P-1 is in neither, because the compare cell is what gets applied.
    const auto actions = data.getCellActions(indexOf(data, u"C-1"));
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0].objects, (std::vector<dtpVORNObjectRef>{templated.object, mount(u"P-3").object}));
    EXPECT_EQ(actions[0].plannedPageID, u"PP-1");
    EXPECT_EQ(actions[0].cellID, u"C-1");
    EXPECT_EQ(actions[0].documentID, u"DOC-7");
    EXPECT_EQ(actions[0].kind, Data::kTemplateAction);
    EXPECT_EQ(actions[1].objects, std::vector<dtpVORNObjectRef>{dtpVORNObjectRef::Factory::createCellOfferRef(u"OFFER-1")});
    EXPECT_EQ(actions[1].kind, Data::kTemplateAction);
    const auto offerOnly = data.getCellActions(indexOf(data, u"C-2"));
    // An offer without mounts leaves only the offer's action, with no document and the document
    // kind. The offer of "C-1" had the template kind, in a cell whose first mount is a template.
    ASSERT_EQ(offerOnly.size(), 1u);
    EXPECT_TRUE(offerOnly[0].documentID.empty());
    EXPECT_EQ(offerOnly[0].kind, Data::kDocumentAction);
}

TEST_F(PlannedPageDataTest, SelectionAndEveryIndexOutOfRangeGiveTheirEmptyAnswers) {
    Data data = make({cell(u"A", 1, {}, u"a"), cell(u"B", 1, {}, u"b"), cell(u"C", 1, {}, u"c")});
    data.selectOnly(1);
    data.toggleSelection(2);
    EXPECT_EQ(data.getSelectedItems(), (std::set<int32_t>{1, 2}));
    data.selectOnly(0);
    EXPECT_EQ(data.getSelectedItems(), std::set<int32_t>{0});
    // The items are 0 to 2, so 3 is the first index past the end. A bad index leaves the selection
    // at item 0 instead of emptying it.
    for (int32_t bad : {-1, 3, 100}) {
        data.selectOnly(bad);
        data.toggleSelection(bad);
        EXPECT_EQ(data.getSelectedItems(), std::set<int32_t>{0});
        EXPECT_TRUE(data.getItemCell(bad).cellID.empty());
        EXPECT_TRUE(data.getCellActions(bad).empty());
        // The answer 0 is also a valid cell index, so a caller cannot recognise a bad item by it
        // and has to check the range first.
        EXPECT_EQ(data.getFirstBaseCellIndex(bad), 0);
        EXPECT_FALSE(data.isInBasePlan(bad) || data.isInComparePlan(bad) || data.differs(bad) ||
                     data.isSelected(bad) || data.isNotInCompareVariant(bad));
        EXPECT_EQ(data.getItemKind(bad), 0);
        EXPECT_EQ(data.getDescriptionCount(bad), 0);
        EXPECT_TRUE(data.getDescription(bad, 0).empty());
    }
    EXPECT_TRUE(data.getDescription(0, 5).empty());
    // Without a detail nothing rebuilds: the items and their selection stay.
    data.clearPlannedPageDetail();
    data.setVariants(u"V1", u"");
    data.setComparePlans({});
    EXPECT_EQ(data.getItemCount(), 3);
    EXPECT_TRUE(data.isSelected(0));
}

}  // namespace
