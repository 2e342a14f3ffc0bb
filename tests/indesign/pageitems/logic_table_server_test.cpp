// A server table from the test server placed through the host's table helpers.
#include "TableServerTest.h"

#include "Graphics.h"
#include "IHierarchy.h"
#include "ITableModel.h"
#include "ITextModel.h"
#include "Tables.h"
#include "TextFrames.h"
#include "dtpPageItemTable.h"
#include "dtpPageItemText.h"
#include "dtpTableRef.h"
#include "dtpUpdateOptions.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNUtils.h"
#include "inVORNLogicUtils.h"
#include "inVORNPageItemTableHelper.h"
#include "inVORNPageItemTextHelper.h"

#include <gtest/gtest.h>

using namespace clienttest;

namespace {

using TableServer = TableServerTest;

// The table is fetched directly and handed to the text helper, so this test builds the host table
// without any tag text in the story; the next test takes the route through the tag.
TEST_F(TableServer, TheSpecsOfABoltBecomeAHostTableWithTheirCellsAndReferences) {
    dtpFetchResult<dtpTable> fetched = client.fetchTableValue(kEnglish, kMain, kBolt, dtpAttribID(u"specs"), u"", u"");
    ASSERT_FALSE(fetched.failed);
    const dtpTable& specs = fetched.value;
    ASSERT_EQ(specs.fRows.size(), 4u);

    // The reference is put together by hand from the table type and the object only; it carries no
    // C or W attribute, unlike the tags in the other tests.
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
    // The inner cast is to a reference and throws if the item is not a table; the outer one is to
    // a pointer and gives null for another kind of helper, which the next check catches.
    auto* helper = dynamic_cast<inVORNPageItemTableHelper*>(dynamic_cast<dtpPageItemTable&>(*item).getTableHelper());
    ASSERT_NE(helper, nullptr);

    const UID table = helper->getModelUIDRef().GetUID();
    const TableData placed = InterfacePtr<ITableModel>(db, table, IID_ITABLEMODEL)->GetData();
    EXPECT_EQ(placed.RowCount(), 4);
    EXPECT_EQ(placed.Cells().front().columnSpan, 2);  // the merged header
    EXPECT_EQ(Tables::CellText(db, table, 0, 0), u"Technical data");
    EXPECT_EQ(Tables::CellText(db, table, 2, 0), u"Length");
    EXPECT_EQ(Tables::CellText(db, table, 2, 1), u"40 mm");
    // The merged header takes two columns with one cell, so a position in Cells() need not be row
    // * 2 + column. The model is asked for the index of row 2, column 1 instead.
    const dtpXMLElement length = inVORNLogicUtils::copyHostXMLElement(
        UIDRef(db, placed.Cells()[static_cast<size_t>(placed.CellIndexAt(2, 1))].attributes.element));
    EXPECT_EQ(length.getAttribute(u"O"), u"P-100");
    EXPECT_EQ(length.getAttribute(u"PV"), u"40 mm");
    EXPECT_FALSE(length.getAttribute(u"CELLORIGINS").empty());
    // The table's own element is read back from the document and parsed as a reference again,
    // which shows that the table type survived the placing.
    dtpTableRef written(inVORNLogicUtils::copyHostXMLElement(UIDRef(db, placed.Element())), nullptr);
    EXPECT_EQ(written.getAttribute(u"TT"), u"specs");
    EXPECT_FALSE(written.hasEmptyLastRow());
}

TEST_F(TableServer, ATableTagIsPlacedWithItsCellTextsAndAChangedValueRewritesItsCell) {
    // The tag goes in as plain text at the start of the story. processStory then turns it into a
    // table and returns how many it placed.
    InterfacePtr<ITextModel>(db, TextFrames::GetStory(db, frame), IID_ITEXTMODEL)
        ->Insert(0, u"<VORNTABLE TT=\"specs\" C=\"ctx-en\" O=\"P-100\" OT=\"Product\" W=\"ws-main\" />");
    ASSERT_EQ(processStory(), 1);
    const std::vector<UID> tables = storyTables();
    ASSERT_EQ(tables.size(), 1u);
    const UID table = tables.front();
    // Seven entries cover the four rows of two columns: the header spans both, so 0/1 has no entry
    // of its own.
    const struct {
        int32_t row, column;
        std::u16string text;
    } cells[] = {{0, 0, u"Technical data"}, {1, 0, u"Thread"}, {1, 1, u"M8"},     {2, 0, u"Length"},
                 {2, 1, u"40 mm"},          {3, 0, u"Price"},  {3, 1, u"0.35"}};
    for (const auto& c : cells)
        EXPECT_EQ(Tables::CellText(db, table, c.row, c.column), c.text) << c.row << "/" << c.column;

    // The server's length changes: a comparing update of the table rewrites that cell only.
    dbtest::SampleEdit catalogue(sample("catalogue.xml"));
    // The search text names object before attribute, so it must match the way the catalogue writes
    // this cell. The end offset can stay 5, because "45 mm" is as long as "40 mm".
    catalogue.replace("<cell>40 mm<reference object=\"P-100\" attribute=\"length\" start=\"0\" end=\"5\"/>",
                      "<cell>45 mm<reference object=\"P-100\" attribute=\"length\" start=\"0\" end=\"5\"/>");
    // Without this the client could answer from the table it fetched for the placing, and the
    // comparison would find no change.
    client.clearCaches(false);
    std::unique_ptr<dtpPageItem> item = inVORNLogicUtils::createPageItem(UIDRef(db, table));
    ASSERT_TRUE(dynamic_cast<dtpPageItemTable*>(item.get()));
    dtpUpdateOptions options;
    options.initDefaults(false);
    // With this option off, the update would rebuild the table under a new UID, and the comparison
    // of the UIDs below would fail.
    options.tryTableContent = true;
    EXPECT_TRUE(item->update(options));
    ASSERT_EQ(storyTables(), tables) << "the table stays, only its cells change";
    EXPECT_EQ(Tables::CellText(db, table, 2, 1), u"45 mm");
    EXPECT_EQ(Tables::CellText(db, table, 1, 1), u"M8");
    EXPECT_EQ(Tables::CellText(db, table, 3, 0), u"Price");
}

TEST_F(TableServer, AnImageOfUnknownSizeIsMeasuredAndPlacedInItsCellAndItsColumnTakesItsWidth) {
    // No asset folder: the image is downloaded into the working folder.
    const dtpVORNAppDataHolder saved = dtpVORNUtils::getVORNAppDataHolder();
    // Two copies are kept: the saved one stays untouched for restoring, the changed one is used
    // again for the forced update at the end.
    dtpVORNAppDataHolder settings = saved;
    settings.AL.clear();
    settings.UDAP = false;
    settings.TF = false;
    dtpVORNUtils::setVORNAppDataHolder(settings);
    // Counted before the placing, since measuring puts temporary frames on the spread; the same
    // count is expected afterwards.
    const int32_t spreadItems = InterfacePtr<IHierarchy>(db, spread(), IID_IHIERARCHY)->GetChildCount();
    InterfacePtr<ITextModel>(db, TextFrames::GetStory(db, frame), IID_ITEXTMODEL)
        ->Insert(0, u"<VORNTABLE TT=\"pictures\" C=\"ctx-en\" O=\"P-700\" OT=\"Product\" W=\"ws-main\" />");
    const int32_t placed = processStory();
    // The settings are restored before the result is checked, because a failing ASSERT leaves the
    // test at once and would keep the changed settings for later tests.
    dtpVORNUtils::setVORNAppDataHolder(saved);
    ASSERT_EQ(placed, 1);
    const std::vector<UID> tables = storyTables();
    ASSERT_EQ(tables.size(), 1u);
    const TableData table = InterfacePtr<ITableModel>(db, tables.front(), IID_ITABLEMODEL)->GetData();
    EXPECT_EQ(Tables::CellText(db, tables.front(), 0, 0), u"Hexagon bolt");

    // The image (60 x 40 pixels, no size from the server) stands inline in its cell at full size.
    const StoryText& text = InterfacePtr<ITextModel>(db, TextFrames::GetStory(db, frame), IID_ITEXTMODEL)->GetContent();
    // This also guards the back() below: the table's anchor comes first, the image frame's last.
    ASSERT_EQ(text.Anchors().size(), 2u) << "the table and the image frame in its cell";
    const UID inlineItem = text.Anchors().back().uid;
    // The image lies two levels down: the inline item holds the frame and the frame holds the
    // image. Each child count is checked before child 0 is read.
    ASSERT_EQ(InterfacePtr<IHierarchy>(db, inlineItem, IID_IHIERARCHY)->GetChildCount(), 1);
    const UID imageFrame = InterfacePtr<IHierarchy>(db, inlineItem, IID_IHIERARCHY)->GetChildUID(0);
    ASSERT_EQ(InterfacePtr<IHierarchy>(db, imageFrame, IID_IHIERARCHY)->GetChildCount(), 1) << "the image is placed";
    const UID image = InterfacePtr<IHierarchy>(db, imageFrame, IID_IHIERARCHY)->GetChildUID(0);
    const PMRect bounds = Graphics::GetBounds(UIDRef(db, imageFrame), Graphics::kVisibleBounds);
    const PMRect imageBounds = Graphics::GetBounds(UIDRef(db, image), Graphics::kVisibleBounds);
    // Frame and image are both 60 wide, so the image is neither scaled nor cropped in its width.
    EXPECT_DOUBLE_EQ(bounds.Width(), 60.0);
    EXPECT_DOUBLE_EQ(bounds.Height(), 40.0);
    EXPECT_DOUBLE_EQ(imageBounds.Width(), 60.0) << "at full scale";

    // Automatic columns: the text's width, the measured image's width, each with the default insets.
    constexpr double kInsets = 2 * dtpTableRef::kDefaultCellInset;
    EXPECT_DOUBLE_EQ(table.ColumnWidths()[0], DefaultTextWidth(u"Hexagon bolt") + kInsets);
    EXPECT_DOUBLE_EQ(table.ColumnWidths()[1], 60.0 + kInsets);
    // Only a lower bound: 40 for the image plus the insets above and below it. The line that holds
    // the image may need more.
    EXPECT_GE(Tables::Composition(db, tables.front()).rowHeights.at(0), 40.0 + kInsets)
        << "the row grows to hold the image";
    // The part is as wide as its columns: the cells of a placed server table have no strokes.
    EXPECT_DOUBLE_EQ(Tables::Composition(db, tables.front()).parts.at(0).bounds.Width(),
                     table.ColumnWidths()[0] + table.ColumnWidths()[1]);
    EXPECT_EQ(InterfacePtr<IHierarchy>(db, spread(), IID_IHIERARCHY)->GetChildCount(), spreadItems)
        << "the measuring frames are gone";

    // A forced update of the cells refreshes the image in its frame; no second frame comes.
    dtpVORNUtils::setVORNAppDataHolder(settings);
    std::unique_ptr<dtpPageItem> item = inVORNLogicUtils::createPageItem(UIDRef(db, tables.front()));
    dtpUpdateOptions options;
    // Forced, because the server's data has not changed since the placing and a comparing update
    // would have nothing to do.
    options.initDefaults(true);
    options.tryTableContent = true;
    // A missing item gives false here instead of ending the test, so the settings are restored
    // either way.
    const bool updated = item && item->update(options);
    dtpVORNUtils::setVORNAppDataHolder(saved);
    EXPECT_TRUE(updated);
    const StoryText& after = InterfacePtr<ITextModel>(db, TextFrames::GetStory(db, frame), IID_ITEXTMODEL)->GetContent();
    EXPECT_EQ(after.Anchors().size(), 2u);
    // The frame's UID dates from before the update. One child under it means that the same frame
    // is still in use and that the image was not added a second time.
    EXPECT_EQ(InterfacePtr<IHierarchy>(db, imageFrame, IID_IHIERARCHY)->GetChildCount(), 1);
}

}  // namespace
