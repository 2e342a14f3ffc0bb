// A server table from the test server placed through the host's table helpers.
#include "../dbinterface/clientTestSupport.h"
#include "LogicTestSupport.h"

#include "ISpreadList.h"
#include "ITableModel.h"
#include "Tables.h"
#include "TextFrames.h"
#include "dtpPageItemTable.h"
#include "dtpTableRef.h"
#include "inVORNLogicUtils.h"
#include "inVORNPageItemTableHelper.h"
#include "inVORNPageItemTextHelper.h"

#include <gtest/gtest.h>

using namespace clienttest;

namespace {

// Fetches one table from the test server, has the text helper insert it into a frame as a host
// table, and then reads the document back. Inserting and filling are separate steps: the fragment
// comes first, then each cell gets its data through the table helper. The checks look at the
// host's table model and at the elements attached to the table and its cells, so they cover both
// the visible text and the stored references.
class TableServer : public ClientTest {
protected:
    TableServer() { app.AddLibrary(kVORNLogicPluginID, PlugInRegistrationList(), inVORNLogicResources()); }
    void SetUp() override {
        ClientTest::SetUp();
        db = DocumentModel::NewDocument();
        const UID spread = InterfacePtr<ISpreadList>(db, db->GetRootUID(), IID_ISPREADLIST)->GetNthSpreadUID(0);
        // The rectangle is left, top, right, bottom: a frame 300 wide and 400 high.
        frame = TextFrames::CreateTextFrame(db, spread, {36, 36, 336, 436});
    }
    HostApp app;
    IDataBase* db = nullptr;
    UID frame = kInvalidUID;
};

TEST_F(TableServer, TheSpecsOfABoltBecomeAHostTableWithTheirCellsAndReferences) {
    dtpFetchResult<dtpTable> fetched = client.fetchTableValue(kEnglish, kMain, kBolt, dtpAttribID(u"specs"), u"", u"");
    ASSERT_FALSE(fetched.failed);
    const dtpTable& specs = fetched.value;
    // Stops the test on another row count, because the 4 passed to insertTableFragment below
    // relies on it.
    ASSERT_EQ(specs.fRows.size(), 4u);

    dtpXMLElement element;
    element.name = dtpTableRef::kTagName;
    element.setAttribute(u"TT", u"specs");
    element.setAttribute(u"O", kBolt.objectID);
    element.setAttribute(u"OT", kBolt.objectTypeID);
    dtpTableRef reference(element, nullptr);
    inVORNPageItemTextHelper text(UIDRef(db, frame));
    auto owner = inVORNLogicUtils::createPageItem(UIDRef(db, frame));
    std::unique_ptr<dtpPageItem> item = text.insertTableFragment(*owner, specs, reference, 0, 4, false, 0);
    ASSERT_NE(item, nullptr);
    // The two casts fail differently: the one to a reference throws std::bad_cast if the item is
    // no table, while the one to a pointer gives null, which the next line catches.
    auto* helper = dynamic_cast<inVORNPageItemTableHelper*>(dynamic_cast<dtpPageItemTable&>(*item).getTableHelper());
    ASSERT_NE(helper, nullptr);
    // The index k serves both as the place in the row's cell list and as the column in the host
    // table.
    for (size_t r = 0; r < specs.fRows.size(); ++r)
        for (size_t k = 0; k < specs.fRows[r].fCells.size(); ++k)
            helper->getItemAt(static_cast<int32_t>(r), static_cast<int32_t>(k))
                ->setTableCellData(specs.fRows[r].fCells[k], reference, specs, *helper);

    const UID table = helper->getModelUIDRef().GetUID();
    const TableData placed = InterfacePtr<ITableModel>(db, table, IID_ITABLEMODEL)->GetData();
    EXPECT_EQ(placed.RowCount(), 4);
    EXPECT_EQ(placed.Cells().front().columnSpan, 2);  // the merged header
    EXPECT_EQ(Tables::CellText(db, table, 0, 0), u"Technical data");
    EXPECT_EQ(Tables::CellText(db, table, 2, 0), u"Length");
    EXPECT_EQ(Tables::CellText(db, table, 2, 1), u"40 mm");
    // CellIndexAt turns row 2, column 1 into a place in the cell list. With a merged header that
    // place need not equal row times columns plus column.
    const dtpXMLElement length = inVORNLogicUtils::copyHostXMLElement(
        UIDRef(db, placed.Cells()[static_cast<size_t>(placed.CellIndexAt(2, 1))].attributes.element));
    EXPECT_EQ(length.getAttribute(u"O"), u"P-100");
    EXPECT_EQ(length.getAttribute(u"PV"), u"40 mm");
    EXPECT_FALSE(length.getAttribute(u"CELLORIGINS").empty());
    dtpTableRef written(inVORNLogicUtils::copyHostXMLElement(UIDRef(db, placed.Element())), nullptr);
    EXPECT_EQ(written.getAttribute(u"TT"), u"specs");
    EXPECT_FALSE(written.hasEmptyLastRow());
}

}  // namespace
