// A product block whose description holds P-100's paginated "variants" table, placed through the
// modular handler against the test server: the rows that do not fit the column continue in the
// next one, each row once and in order, and the document stays whole.
#include "TableServerTest.h"

#include "DocumentModel.h"
#include "IGeometry.h"
#include "ITableModel.h"
#include "Tables.h"
#include "TransformUtils.h"
#include "dtpCachedDoc.h"
#include "dtpDocument.h"
#include "dtpPlaceData.h"
#include "dtpPlaceHandler.h"
#include "inVORNDocumentHelper.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <optional>
#include <tuple>

using namespace clienttest;

namespace {

class ModularTableFlow : public TableServerTest {
protected:
    void SetUp() override {
        TableServerTest::SetUp();
        app.Startup();  // the writer of the downloaded template file
        installedPageFactory.emplace(&factory);
    }
    void TearDown() override {
        dtpCachedDoc::resetCache();
        installedPageFactory.reset();
        app.Shutdown();
        TableServerTest::TearDown();
    }
    // P-100 through the block with its variants, at y of the first column of a three-column page.
    bool placeAt(double y) {
        DocumentSetup setup;
        setup.columns = 3;
        db = DocumentModel::NewDocument(setup);
        dtpDocument document(std::make_unique<inVORNDocumentHelper>(UIDRef(db, db->GetRootUID())));
        dtpPlaceData request;
        request.addVersionID(u"V-AP-en");
        request.setMountSource(u"TPL-product-table", 2);
        request.overrideDefaultTemplate = true;
        request.setPosition(36, y);
        request.addObjectPlace(kBolt);
        return dtpPlaceHandler::mountPlaceData(document, request, u"");
    }
    // Each anchored table: where its first part shows and its first column's texts; by position.
    struct mtfPart {
        PMRect frame;
        std::vector<std::u16string> firstColumn;
    };
    std::vector<mtfPart> parts() const {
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
// its repeated header; every body row shows once, in the server's order.
TEST_F(ModularTableFlow, RowsThatDoNotFitContinueInTheNextColumn) {
    ASSERT_TRUE(placeAt(500));
    const std::vector<mtfPart> found = parts();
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

}  // namespace
