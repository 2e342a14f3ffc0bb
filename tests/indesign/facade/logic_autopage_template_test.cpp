// The publication template in automatic pagination on stand-in documents: the destination made as
// a one-page copy of the template's page for the section's first page number, and the template's
// left or right page applied to pages the run adds (master, columns, furniture marked as template
// items; continuation notes never copied; applying again leaves one set).
#include "LogicTestSupport.h"

#include "DocumentCache.h"
#include "DocumentModel.h"
#include "Graphics.h"
#include "IPageList.h"
#include "TransformUtils.h"
#include "dtpAutoPlaceHandler2.h"
#include "dtpCachedDoc.h"
#include "dtpPageItem.h"
#include "dtpVORNStringUtils.h"
#include "inVORNDocumentHelper.h"
#include "inVORNLogicUtils.h"

#include <algorithm>

namespace {

// The handler with its template and section open to the test.
class TemplateHandler : public dtpAutoPlaceHandler2 {
public:
    using dtpAutoPlaceHandler2::dtpAutoPlaceHandler2;
    using dtpAutoPlaceHandler2::fCurrentSectionData;
    using dtpAutoPlaceHandler2::fDestDoc;
    using dtpAutoPlaceHandler2::fParams;
    using dtpAutoPlaceHandler2::fPubTemplate;
    using dtpAutoPlaceHandler2::fVersionLayerMap;
    using dtpAutoPlaceHandler2::fVersions;
};

class AutopageTemplate : public LogicHost {
protected:
    AutopageTemplate() { app.Startup(); }
    ~AutopageTemplate() override {
        handler.reset();
        dtpCachedDoc::clearCache();
        app.Shutdown();
    }

    static UIDRef root(IDataBase* db) { return UIDRef(db, db->GetRootUID()); }
    // A frame on the page with the page-item data kind.
    static void furniture(IDataBase* db, int32_t pageIndex, double y, int32_t kind) {
        const UID page = InterfacePtr<IPageList>(root(db), IID_IPAGELIST)->GetNthPageUID(pageIndex);
        const PMRect bounds = SpreadBounds(db, page);
        const UID frame = Graphics::CreateGraphicFrame(
            db, DocumentModel::GetSpread(db, page),
            PMRect(bounds.left + 40, bounds.top + y, bounds.left + 200, bounds.top + y + 30));
        std::unique_ptr<dtpPageItem> item = inVORNLogicUtils::createPageItem(UIDRef(db, frame));
        dtpVORNPageItemDataHolder data = item->getVORNPageItemData();
        data.frameType = kind;
        item->setVORNPageItemData(data);
    }
    // The kinds of the items on the destination's page, in page-item order.
    std::vector<int32_t> kindsOnPage(int32_t pageIndex) {
        std::vector<int32_t> kinds;
        for (const auto& item : handler->getItemsOnPage(*handler->fDestDoc->getDocumentHelper(), pageIndex))
            kinds.push_back(item->getVORNPageItemData().frameType);
        return kinds;
    }

    // Three single-page spreads of three columns: spread 2 for left pages has one furniture frame,
    // spread 3 for right pages two and a continuation note.
    void makeTemplate() {
        DocumentSetup setup;
        setup.pages = 3;
        setup.columns = 3;
        IDataBase* db = DocumentModel::NewDocument(setup);
        furniture(db, 1, 20, 0);
        furniture(db, 2, 20, 0);
        furniture(db, 2, 60, 0);
        furniture(db, 2, 100, 9);
        const std::string path = (home / "TPL-pub.vdoc").string();
        ASSERT_TRUE(DocumentModel::SaveAs(db, path));
        DocumentModel::Close(db);
        DocumentCache::Helper cached =
            DocumentCache::getInstance().openAndAdd(0, dtpVORNStringUtils::fromUTF8(path), false, false);
        ASSERT_TRUE(cached);
        handler->fPubTemplate = dtpCachedDoc::create(cached);
        handler->fVersions = {dtpVersionDetail()};
        handler->fVersionLayerMap =
            getVersionLayerMap(handler->fVersions, handler->fPubTemplate->getDocumentHelper()->getLayers(false));
        handler->fCurrentSectionData.empty = false;
        handler->fCurrentSectionData.leftSpread = 2;
        handler->fCurrentSectionData.rightSpread = 3;
    }

    std::unique_ptr<TemplateHandler> handler = std::make_unique<TemplateHandler>(
        dtpAutoPlaceHandler2::Params(u"<autopage2 V=\"V1\" firstPage=\"5\"/>"), false, nullptr, 0);
};

TEST_F(AutopageTemplate, TheFirstDocumentTakesTheRightPageForAnOddFirstPageNumber) {
    makeTemplate();
    handler->createDocFromPubTemplate();
    dtpDocumentHelper* dest = handler->fDestDoc->getDocumentHelper();
    ASSERT_NE(dest, nullptr);
    EXPECT_EQ(dest->getNumPages(), 1);
    EXPECT_EQ(dest->getPageNumber(0), 5);
    EXPECT_EQ(handler->fParams.firstPage, 0);
    EXPECT_EQ(handler->fCurrentSectionData.startPageNumber, 5);
    // The right page's two frames, now template items; the note went.
    EXPECT_EQ(kindsOnPage(0), (std::vector<int32_t>{1, 1}));
    dtpPagePlaceData columns;
    dest->getColumnData(columns, 0, false, std::vector<dtpPageItem*>());
    EXPECT_EQ(columns.columns.size(), 3u);

    // A second call does nothing: the destination exists.
    handler->createDocFromPubTemplate();
    EXPECT_EQ(handler->fDestDoc->getDocumentHelper(), dest);
}

TEST_F(AutopageTemplate, AnAddedPageGetsItsSidesMasterAndFurnitureOnceAndKeepsMountedItems) {
    makeTemplate();
    handler->createDocFromPubTemplate();
    dtpDocumentHelper* dest = handler->fDestDoc->getDocumentHelper();
    ASSERT_NE(dest, nullptr);
    dtpPagePlaceData data;
    dest->getColumnData(data, 0, false, std::vector<dtpPageItem*>());
    bool created = false;
    ASSERT_TRUE(dest->getNextColumnData(data, false, std::vector<dtpPageItem*>(), created));
    ASSERT_TRUE(created);
    EXPECT_EQ(dest->getPageNumber(1), 6);

    handler->applyPubTemplateToPage(1);
    EXPECT_EQ(kindsOnPage(1), (std::vector<int32_t>{1}));
    dtpDocumentHelper* pubTemplate = handler->fPubTemplate->getDocumentHelper();
    EXPECT_EQ(dest->getMasterPageName(1), pubTemplate->getMasterPageName(pubTemplate->getPageIndex(2, true, true)));

    // A mounted item on the page stays when the template is applied again; the furniture is
    // replaced, not doubled.
    auto* helper = dynamic_cast<inVORNDocumentHelper*>(dest);
    ASSERT_NE(helper, nullptr);
    IDataBase* db = helper->getDocument().GetDataBase();
    furniture(db, 1, 300, 5);
    handler->applyPubTemplateToPage(1);
    handler->applyPubTemplateToPage(1);
    std::vector<int32_t> kinds = kindsOnPage(1);
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, (std::vector<int32_t>{1, 5}));
    // The first page kept its own furniture.
    EXPECT_EQ(kindsOnPage(0), (std::vector<int32_t>{1, 1}));
}

}  // namespace
