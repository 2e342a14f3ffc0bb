// Plans on stand-in documents through the document model: the plan a page reports, and a plan's
// items placed from one document onto a page of another (the items of the plan's cells land at
// the same place on the target page and are marked there as placed from the plan; items of other
// plans stay behind).
#include "LogicTestSupport.h"

#include "DocumentModel.h"
#include "Graphics.h"
#include "IGeometry.h"
#include "TransformUtils.h"
#include "dtpDocument.h"
#include "dtpObjectDetail.h"
#include "dtpPageItem.h"
#include "dtpPlaceData.h"
#include "inVORNDocumentHelper.h"
#include "inVORNLogicUtils.h"

#include <tuple>

namespace {


class PlanItems : public LogicHost {
protected:
    PlanItems() { app.Startup(); }
    ~PlanItems() override { app.Shutdown(); }

    // Three facing pages: a right-hand first page, then a spread of two.
    static IDataBase* threePages() {
        DocumentSetup setup;
        setup.pages = 3;
        setup.facingPages = true;
        return DocumentModel::NewDocument(setup);
    }
    static UIDRef root(IDataBase* db) { return UIDRef(db, db->GetRootUID()); }
    // A graphic frame at (x, y) from the top left of the page.
    static UID frameOnPage(IDataBase* db, int32_t spreadIndex, int32_t pageInSpread, double x, double y) {
        const UID page = DocumentModel::GetPageUID(db, spreadIndex, pageInSpread);
        const PMRect bounds = SpreadBounds(db, page);
        return Graphics::CreateGraphicFrame(db, DocumentModel::GetSpread(db, page),
                                            PMRect(bounds.left + x, bounds.top + y, bounds.left + x + 100,
                                                   bounds.top + y + 40));
    }
    // The item's top left relative to the page's, on the pasteboard.
    static PMPoint placeOnPage(IDataBase* db, UID item, int32_t spreadIndex, int32_t pageInSpread) {
        const PMRect page =
            PasteboardBounds(InterfacePtr<IGeometry>(db, DocumentModel::GetPageUID(db, spreadIndex, pageInSpread),
                                                     IID_IGEOMETRY).get());
        const PMRect bounds = PasteboardBounds(InterfacePtr<IGeometry>(db, item, IID_IGEOMETRY).get());
        return PMPoint{bounds.left - page.left, bounds.top - page.top};
    }
    // Marks the item as placed from the plan's cell C1 (or, for another plan, its own cell).
    static void mark(inVORNDocumentHelper& helper, IDataBase* db, UID item, const dtpVORNObjectRef& object,
                     const std::u16string& plan) {
        dtpPlaceData request;
        request.addObjectPlace(object);
        request.setFrameGeometry(dtpVORNObjectRef(plan, u"PlannedPage"), 10, 20, 110, 220, u"C1");
        request.setMountSource(u"TPL-1", 1);
        std::unique_ptr<dtpPageItem> pageItem = inVORNLogicUtils::createPageItem(UIDRef(db, item));
        helper.markPlacedItems(request, {pageItem.get()}, {});
    }
    static std::vector<UID> tagged(inVORNDocumentHelper& helper, const dtpVORNObjectRef& object) {
        dtpDocumentHelper::PageItems found;
        helper.getItemsWithTag(found, object);
        std::vector<UID> uids;
        for (const auto& item : found) uids.push_back(item->getPageItemIDData().getUID());
        return uids;
    }
};

TEST_F(PlanItems, ThePlansItemsLandAtTheSamePlaceOnTheTargetPageAndCarryThePlan) {
    IDataBase* sourceDB = threePages();
    IDataBase* targetDB = threePages();
    auto sourceOwned = std::make_unique<inVORNDocumentHelper>(root(sourceDB));
    auto targetOwned = std::make_unique<inVORNDocumentHelper>(root(targetDB));
    inVORNDocumentHelper& from = *sourceOwned;
    inVORNDocumentHelper& to = *targetOwned;
    dtpDocument source(std::move(sourceOwned));
    dtpDocument target(std::move(targetOwned));

    // Plan P1 on the source's third page (the right page of the second spread); P2 on the first.
    const UID first = frameOnPage(sourceDB, 1, 1, 50, 60), second = frameOnPage(sourceDB, 1, 1, 50, 120);
    const UID elsewhere = frameOnPage(sourceDB, 0, 0, 50, 60);
    mark(from, sourceDB, first, kProduct1, u"P1");
    mark(from, sourceDB, second, kProduct2, u"P1");
    mark(from, sourceDB, elsewhere, kProduct3, u"P2");
    dtpObjectDetail plan;
    plan.objectRef = dtpVORNObjectRef(u"P1", u"PlannedPage");

    target.placePlanItemsOnPages(source, u"P1", {}, plan, 1);  // the left page of the second spread

    const int32_t targetPage = to.getPageNumber(1);
    EXPECT_EQ(target.getPageMarkingData(), (dtpDocument::PagePlans{{targetPage, u"P1"}}));
    const auto mounted = to.getItemsMountedFromPlan(u"P1");
    ASSERT_EQ(mounted.size(), 1u) << "one cell";
    EXPECT_EQ(mounted[0].objectRefs, (std::vector<dtpVORNObjectRef>{kProduct1, kProduct2}));
    EXPECT_EQ(mounted[0].cellID, u"C1");
    EXPECT_EQ(std::make_tuple(mounted[0].cellLeft, mounted[0].cellTop, mounted[0].cellRight, mounted[0].cellBottom),
              std::make_tuple(10.0, 20.0, 110.0, 220.0));
    EXPECT_EQ(mounted[0].mountSource, u"TPL-1");
    EXPECT_EQ(mounted[0].mountType, 1);

    for (auto [original, object] : {std::pair{first, kProduct1}, std::pair{second, kProduct2}}) {
        const std::vector<UID> copies = tagged(to, object);
        ASSERT_EQ(copies.size(), 1u);
        const PMPoint copied = placeOnPage(targetDB, copies[0], 1, 0), was = placeOnPage(sourceDB, original, 1, 1);
        EXPECT_NEAR(copied.x, was.x, 1e-6);
        EXPECT_NEAR(copied.y, was.y, 1e-6);
    }
    EXPECT_TRUE(tagged(to, kProduct3).empty()) << "another plan's item stays behind";
    EXPECT_EQ(tagged(from, kProduct1), std::vector<UID>{first}) << "the source keeps its items";
}

TEST_F(PlanItems, APageReportsItsMostUsedPlanAndOnATieTheFirstID) {
    IDataBase* db = threePages();
    auto owned = std::make_unique<inVORNDocumentHelper>(root(db));
    inVORNDocumentHelper& helper = *owned;
    dtpDocument document(std::move(owned));
    for (int32_t i = 0; i < 3; ++i) {
        mark(helper, db, frameOnPage(db, 1, 0, 20, 60 + 50 * i), kProduct1, u"P1");
        mark(helper, db, frameOnPage(db, 1, 0, 200, 60 + 50 * i), kProduct2, u"P0");
    }
    mark(helper, db, frameOnPage(db, 1, 1, 20, 60), kProduct3, u"P1");
    EXPECT_EQ(document.getPageMarkingData(),
              (dtpDocument::PagePlans{{helper.getPageNumber(1), u"P0"}, {helper.getPageNumber(2), u"P1"}}))
        << "three of each: P0 comes first; the first page has no plan";
}

}  // namespace
