// Places through the test server's layout templates on stand-in documents: a product block whose
// description holds P-100's paginated "variants" table flowing down the columns, a layout pickup
// of products among plain frames, and a galley mount with a galley frame per version layer.
#include "TableServerTest.h"

#include "DocumentModel.h"
#include "DocumentStructure.h"
#include "IGeometry.h"
#include "IHierarchy.h"
#include "ITableModel.h"
#include "StoryText.h"
#include "Tables.h"
#include "TransformUtils.h"
#include "dtpCachedDoc.h"
#include "dtpDocument.h"
#include "dtpPlaceData.h"
#include "dtpPlaceHandler.h"
#include "inVORNDocumentHelper.h"
#include "dtpVORNStringUtils.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <optional>
#include <tuple>

using namespace clienttest;

namespace {

class TemplatePlace : public TableServerTest {
protected:
    void SetUp() override {
        TableServerTest::SetUp();
        app.Startup();  // the writer of the downloaded template file
        installedPageFactory.emplace(&factory);
        DocumentSetup setup;
        setup.columns = 3;
        db = DocumentModel::NewDocument(setup);
    }
    void TearDown() override {
        dtpCachedDoc::resetCache();
        installedPageFactory.reset();
        app.Shutdown();
        TableServerTest::TearDown();
    }
    // A request in the English version for the objects at (36, y) through the template.
    static dtpPlaceData request(const std::u16string& source, int32_t mountType, double y,
                                const std::vector<dtpVORNObjectRef>& objects) {
        dtpPlaceData request;
        request.addVersionID(u"V-AP-en");
        request.setMountSource(source, mountType);
        request.overrideDefaultTemplate = true;
        request.setPosition(36, y);
        for (const dtpVORNObjectRef& object : objects) request.addObjectPlace(object);
        return request;
    }
    bool place(dtpPlaceData request) {
        dtpDocument document(std::make_unique<inVORNDocumentHelper>(UIDRef(db, db->GetRootUID())));
        return dtpPlaceHandler::mountPlaceData(document, request, u"");
    }
    // The document's top-level frames on the first spread: bounds and the text they show.
    std::vector<std::pair<PMRect, std::u16string>> frames() const {
        std::vector<std::pair<PMRect, std::u16string>> found;
        InterfacePtr<IHierarchy> items(db, spread(), IID_IHIERARCHY);
        for (int32_t i = 0; i < items->GetChildCount(); ++i) {
            const UID item = items->GetChildUID(i);
            if (db->GetClass(item) == kPageBoss) continue;
            InterfacePtr<ITextModel> text(db, TextFrames::GetStory(db, item), IID_ITEXTMODEL);
            std::u16string shown = text ? text->GetContent().Range(0, text->TotalLength() - 1) : u"";
            std::erase(shown, TextChars::kMarker);  // where elements begin and end
            found.emplace_back(PasteboardBounds(InterfacePtr<IGeometry>(db, item, IID_IGEOMETRY).get()), shown);
        }
        return found;
    }
    // Each anchored table: where its first part shows and its first column's texts; by position.
    struct mtfPart {
        PMRect frame;
        std::vector<std::u16string> firstColumn;
    };
    std::vector<mtfPart> tableParts() const {
        std::vector<mtfPart> found;
        for (UID uid = 1; uid < db->GetNextUID(); ++uid) {
            InterfacePtr<ITableTextContainer> container(db, uid, IID_ITABLETEXTCONTAINER);
            if (!container || container->GetAnchorPosition() < 0) continue;
            const TableComposition composed = Tables::Composition(db, uid);
            mtfPart part;
            if (!composed.parts.empty()) part.frame = composed.parts.front().bounds;
            const int32_t rows = InterfacePtr<ITableModel>(db, uid, IID_ITABLEMODEL)->GetData().RowCount();
            for (int32_t row = 0; row < rows; ++row) part.firstColumn.push_back(Tables::CellText(db, uid, row, 0));
            found.push_back(part);
        }
        std::sort(found.begin(), found.end(), [](const mtfPart& a, const mtfPart& b) {
            return std::tie(a.frame.left, a.frame.top) < std::tie(b.frame.left, b.frame.top);
        });
        return found;
    }

    std::optional<ScopedInstance<dtpPageFactory>> installedPageFactory;  // over the plug-in's, after start-up
};

// Placed low in the first column, the table's rows run on at the top of the second column below
// its repeated header; every body row shows once, in the server's order; the document stays whole.
TEST_F(TemplatePlace, VariantRowsThatDoNotFitContinueInTheNextColumn) {
    ASSERT_TRUE(place(request(u"TPL-product-table", 2, 500, {kBolt})));
    const std::vector<mtfPart> found = tableParts();
    ASSERT_EQ(found.size(), 2u);
    // By hand: the name 500-520, the description from 524 with two lines of 14.4 pt above the
    // table; the second column starts 178.425 to the right, at the top margin.
    EXPECT_NEAR(found[0].frame.left, 36, 0.001);
    EXPECT_NEAR(found[0].frame.top, 524 + 2 * 14.4, 0.001);
    EXPECT_LE(found[0].frame.bottom, 805.89);
    EXPECT_NEAR(found[1].frame.left, 36 + 178.425, 0.001);
    EXPECT_NEAR(found[1].frame.top, 36, 0.001);
    std::vector<std::u16string> rows;
    for (const mtfPart& part : found) {
        ASSERT_FALSE(part.firstColumn.empty());
        EXPECT_EQ(part.firstColumn.front(), u"Article");
        rows.insert(rows.end(), part.firstColumn.begin() + 1, part.firstColumn.end());
    }
    ASSERT_EQ(rows.size(), 24u);
    EXPECT_EQ(rows.front(), u"HB-M8-010");
    EXPECT_EQ(rows.back(), u"HB-M8-160");
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end()));
    // The document reads back: no element names a table that is gone.
    const std::filesystem::path file = std::filesystem::path(data.path) / "flow.vdoc";
    ASSERT_TRUE(DocumentModel::SaveAs(db, file.string()));
    IDataBase* reopened = DocumentModel::Open(file.string());
    EXPECT_NE(reopened, nullptr);
    if (reopened) DocumentModel::Close(reopened);
}

// A layout pickup of P-100 and P-200 from the layout where they stand among plain frames: each
// product's frame alone (no plain frame overlaps it) comes over below the one before, updated from
// the server.
TEST_F(TemplatePlace, ALayoutPickupBringsEachProductsFrameAlone) {
    dtpPlaceData pickup = request(u"TPL-layout", 3, 36, {kBolt, kLongBolt});
    pickup.multiPlaceGap = 10;
    ASSERT_TRUE(place(pickup));
    // By hand: the frames are 120 pt high in the layout; the second starts 10 pt below the first.
    const std::vector<std::pair<PMRect, std::u16string>> expected = {
        {{36, 36, 559, 156}, u"Hex bolt M8x40"}, {{36, 166, 559, 286}, u"Hex bolt M8x60"}};
    EXPECT_EQ(frames(), expected);
    EXPECT_TRUE(recordedAlerts().empty());
}

// A galley mount in two versions, each owning one layer of the galley template: each version's
// galley frame goes into the frame under the place position on its own layer, its references
// filled from the server; a frame elsewhere on the page is left alone.
TEST_F(TemplatePlace, AGalleyMountFillsTheFrameOfEachVersionsLayer) {
    const UID text = DocumentStructure::NewLayer(db, PMString(u"Galley text"), true, false, true);
    const UID prices = DocumentStructure::NewLayer(db, PMString(u"Galley prices"), true, false, true);
    TextFrames::CreateTextFrame(db, spread(), {36, 36, 300, 300}, {}, kInvalidUID, text);
    TextFrames::CreateTextFrame(db, spread(), {36, 36, 300, 300}, {}, kInvalidUID, prices);
    TextFrames::CreateTextFrame(db, spread(), {36, 400, 300, 500}, {}, kInvalidUID, text);
    dtpPlaceData galley = request(u"TPL-galley", 2, 100, {kBolt});
    galley.clearVersionIDs();
    galley.addVersionID(u"V-GAL-text");
    galley.addVersionID(u"V-GAL-prices");
    galley.placeInGalley = true;
    ASSERT_TRUE(place(galley));
    const std::vector<std::pair<PMRect, std::u16string>> expected = {
        {{36, 36, 300, 300}, u"Zinc-plated steel, strength 8.8, thread to the head."},
        {{36, 36, 300, 300}, u"0.35"},
        {{36, 400, 300, 500}, u""}};
    EXPECT_EQ(frames(), expected);
    EXPECT_TRUE(recordedAlerts().empty());
}

// P-100 through TPL-product low in the first column: the name is kept with its description, and the
// description cannot split above the image beside it, so the block goes whole to the next column
// once its description no longer fits; above that it stays where it was placed.
TEST_F(TemplatePlace, TheNameStaysWithItsDescriptionIntoTheNextColumn) {
    const struct {
        const char* name;
        double y;
        PMPoint nameAt;  // by hand: the name frame's top left
    } cases[] = {{"fits", 600, {36, 600}},
                 {"only the name fits", 770, {36 + 178.425, 36}},
                 {"two description lines fit beside the image", 750, {36 + 178.425, 36}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentSetup setup;
        setup.columns = 3;
        db = DocumentModel::NewDocument(setup);
        ASSERT_TRUE(place(request(u"TPL-product", 2, c.y, {kBolt})));
        const std::vector<std::pair<PMRect, std::u16string>> placed = frames();
        ASSERT_EQ(placed.size(), 4u) << "name, description, image, price";
        const PMRect name = placed[0].first, description = placed[1].first;
        EXPECT_EQ(placed[0].second, u"Hex bolt M8x40");
        EXPECT_NEAR(name.left, c.nameAt.x, 0.001);
        EXPECT_NEAR(name.top, c.nameAt.y, 0.001);
        EXPECT_NEAR(description.top, name.top + 24, 0.001);
        EXPECT_EQ(placed[1].second, u"Zinc-plated steel, strength 8.8, thread to the head.");
        EXPECT_EQ(placed[3].second, u"0.35") << "the price location shows the first price";
        for (const auto& [bounds, text] : placed) EXPECT_LE(bounds.bottom, 805.89) << dtpVORNStringUtils::toUTF8(text);
    }
}

}  // namespace
