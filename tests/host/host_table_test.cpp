// Tables in text: their cells' texts in the story, their edits and commands, their composition
// across threaded frames (checked against layouts computed by hand), and their persistence.
#include "TestFolder.h"
#include "TextTestSupport.h"

#include "ICommandSequence.h"
#include "IFrameListComposer.h"
#include "ISpreadList.h"
#include "ITableCommands.h"
#include "ITableModel.h"
#include "ITableTextContainer.h"
#include "IXMLElement.h"
#include "Tables.h"
#include "TextFrames.h"
#include "XMLStructure.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace TextChars;

// Text of 10 pt in cells with 4 pt insets.
class TableTest : public TextDocumentTest {
protected:

    // Frames of the given height, 200 wide, threaded into one story.
    UID threadOf(int frames, double height) {
        UID first = kInvalidUID, previous = kInvalidUID;
        for (int i = 0; i < frames; ++i) {
            UID item = TextFrames::CreateTextFrame(db, spread, {0, i * 300.0, 200, i * 300.0 + height});
            if (first == kInvalidUID) first = item;
            if (previous != kInvalidUID) {
                EXPECT_TRUE(TextFrames::Link(db, previous, item));
            }
            previous = item;
        }
        return TextFrames::GetStory(db, first);
    }
    InterfacePtr<ITextModel> story(UID uid) { return InterfacePtr<ITextModel>(db, uid, IID_ITEXTMODEL); }
    void styleAll(UID uid) {
        InterfacePtr<ITextModel> m = story(uid);
        m->ApplyParagraphStyle(0, m->TotalLength() - 1, body, true);
    }
    // A table of fixed rows: `header` header rows of 15 pt, then body rows of 20 pt; 2 columns of 50.
    UID fixedTable(UID storyUID, int32_t position, int32_t header, int32_t bodyRows) {
        TableData data(header + bodyRows, 2, 20, 50);
        for (int32_t r = 0; r < data.RowCount(); ++r) {
            TableRow row = data.Rows()[static_cast<size_t>(r)];
            row.autoGrow = false;
            row.height = r < header ? 15 : 20;
            data.SetRow(r, row);
        }
        data.SetHeaderRows(header);
        UID table = Tables::InsertTable(db, storyUID, position, data);
        styleAll(storyUID);
        return table;
    }
    template <class F>
    ErrorCode run(UID table, F make) {
        InterfacePtr<ITableCommands> commands(db, table, IID_ITABLECOMMANDS);
        InterfacePtr<ICommand> cmd(make(commands.get()));
        return CmdUtils::ProcessCommand(cmd.get());
    }
    TableData data(UID table) { return InterfacePtr<ITableModel>(db, table, IID_ITABLEMODEL)->GetData(); }
};

// The rows each part shows.
std::vector<std::vector<int32_t>> partRows(const TableComposition& c) {
    std::vector<std::vector<int32_t>> rows;
    for (const TablePart& part : c.parts) rows.push_back(part.rows);
    return rows;
}

TEST_F(TableTest, CellTextsFollowTheAnchorInTheStory) {
    InterfacePtr<ITextModel> text = NewStoryWithText(db, u"before\rafter");
    UID storyUID = GetUID(text.get());
    UID table = Tables::InsertTable(db, storyUID, 7, TableData(2, 2));
    ASSERT_NE(table, kInvalidUID);
    ASSERT_TRUE(Tables::SetCellText(db, table, 0, 1, u"b1"));
    ASSERT_TRUE(Tables::SetCellText(db, table, 1, 0, u"c"));
    std::u16string expected = u"before\r\uFFFC\uE00Cb1\uE00Cc\uE00C\uE00Cafter\r";
    EXPECT_EQ(text->GetContent().Text(), expected);
    EXPECT_EQ(Tables::TextRange(db, table), (std::pair<int32_t, int32_t>{7, 15}));
    EXPECT_EQ(Tables::CellRange(db, table, 0, 1), (std::pair<int32_t, int32_t>{9, 11}));
    EXPECT_EQ(Tables::CellText(db, table, 1, 0), u"c");
    EXPECT_EQ(Tables::CellRange(db, table, 2, 0), (std::pair<int32_t, int32_t>{-1, -1}));
    EXPECT_FALSE(Tables::SetCellText(db, table, 0, 0, u"a\uE00Cb"));  // a cell end is never cell text

    // Text typed before the table moves it; its cells keep their texts.
    text->Insert(0, u">> ");
    EXPECT_EQ(Tables::CellText(db, table, 0, 1), u"b1");
    EXPECT_EQ(InterfacePtr<ITableTextContainer>(db, table, IID_ITABLETEXTCONTAINER)->GetAnchorPosition(), 10);

    // A deletion over cell ends without the anchor is refused; one over the anchor takes the table.
    EXPECT_EQ(RunTextCmd(text.get(), [](ITextModelCmds* c) { return c->DeleteCmd(13, 3); }), kFailure);
    EXPECT_EQ(RunTextCmd(text.get(), [](ITextModelCmds* c) { return c->DeleteCmd(9, 2); }), kSuccess);
    EXPECT_EQ(Visible(text.get()), ">> beforeafter");
    EXPECT_FALSE(db->IsValidUID(table));
}

TEST_F(TableTest, EditsBringTheCellTextsAlong) {
    InterfacePtr<ITextModel> text = NewStoryWithText(db, u"");
    UID table = Tables::InsertTable(db, GetUID(text.get()), 0, TableData(4, 3));
    auto put = [&](int32_t r, int32_t c, const std::u16string& s) { ASSERT_TRUE(Tables::SetCellText(db, table, r, c, s)); };
    put(2, 0, u"A");
    put(2, 1, u"B");
    put(3, 2, u"Z");
    put(0, 0, u"top");

    // Merging (2,0)-(3,1): the merged texts join the anchor's, a paragraph apart.
    ASSERT_EQ(run(table, [](ITableCommands* c) { return c->MergeCellsCmd({2, 0, 4, 2}); }), kSuccess);
    TableData merged = data(table);
    EXPECT_EQ(merged.Cells().size(), 12u - 3u);
    EXPECT_EQ(Tables::CellText(db, table, 3, 1), u"A\rB");
    EXPECT_EQ(Tables::CellText(db, table, 3, 2), u"Z");
    // An area that cuts a merged cell is refused.
    EXPECT_EQ(run(table, [](ITableCommands* c) { return c->MergeCellsCmd({3, 1, 4, 3}); }), kFailure);

    // Rows inserted inside the merged cell widen it; the new row's other cell is new and empty.
    ASSERT_EQ(run(table, [](ITableCommands* c) { return c->InsertRowsCmd(3, 1, 12); }), kSuccess);
    TableData grown = data(table);
    EXPECT_EQ(grown.RowCount(), 5);
    const TableCell& anchor = grown.Cells()[static_cast<size_t>(grown.CellIndexAt(2, 0))];
    EXPECT_EQ(std::make_pair(anchor.rowSpan, anchor.columnSpan), std::make_pair(3, 2));
    EXPECT_EQ(Tables::CellText(db, table, 3, 2), u"");
    EXPECT_EQ(Tables::CellText(db, table, 4, 2), u"Z");
    EXPECT_EQ(Tables::CellText(db, table, 4, 0), u"A\rB");

    // Deleting the merged cell's first row takes it with its text; what it covered below gets new cells.
    ASSERT_EQ(run(table, [](ITableCommands* c) { return c->DeleteRowsCmd(2, 3); }), kSuccess);
    TableData shrunk = data(table);
    EXPECT_EQ(shrunk.RowCount(), 4);
    EXPECT_EQ(shrunk.Cells().size(), 12u);
    EXPECT_EQ(Tables::CellText(db, table, 3, 2), u"Z");
    EXPECT_EQ(Tables::CellText(db, table, 0, 0), u"top");
    EXPECT_EQ(text->GetContent().Text(), std::u16string(u"\uFFFCtop") + std::u16string(11, kCellEnd) + u"Z\uE00C\r");

    // Refusals change nothing.
    struct Case {
        const char* what;
        std::function<ICommand*(ITableCommands*)> make;
    } refused[] = {
        {"delete no rows", [](ITableCommands* c) { return c->DeleteRowsCmd(3, 1); }},
        {"delete every row", [](ITableCommands* c) { return c->DeleteRowsCmd(0, 4); }},
        {"header without body", [](ITableCommands* c) { return c->SetHeaderRowsCmd(4); }},
        {"rows beyond the table", [](ITableCommands* c) { return c->ApplyRowsCmd(3, 5, {}); }},
        {"odd rotation", [](ITableCommands* c) { return c->ApplyCellsCmd({0, 0, 1, 1}, {.rotation = 45}); }},
        {"unmerge a single cell", [](ITableCommands* c) { return c->UnmergeCellCmd(0, 0); }},
    };
    std::u16string before = text->GetContent().Text();
    for (const Case& k : refused) {
        EXPECT_EQ(run(table, k.make), kFailure) << k.what;
        EXPECT_EQ(data(table), shrunk) << k.what;
    }
    EXPECT_EQ(text->GetContent().Text(), before);
    EXPECT_EQ(app.GetJournal().UndoStepNames(db),
              (std::vector<std::u16string>{u"Merge Cells", u"Insert Rows", u"Delete Rows"}));
    ASSERT_TRUE(app.GetJournal().Undo(db));
    EXPECT_EQ(Tables::CellText(db, table, 4, 0), u"A\rB");
}

TEST_F(TableTest, RowsAreFixedOrGrowToTheirTextUpToTheirMaximum) {
    UID storyUID = threadOf(1, 400);
    TableData table(3, 2, 12, 50);
    TableRow fixed{20, 600, false, false}, grows{12, 600, true, false}, capped{12, 30, true, false};
    table.SetRow(0, fixed);
    table.SetRow(1, grows);
    table.SetRow(2, capped);
    UID uid = Tables::InsertTable(db, storyUID, 0, table);
    // 42 pt inside the insets hold eight glyphs: three lines of 12, plus the insets, want 44.
    for (int32_t r = 0; r < 3; ++r) ASSERT_TRUE(Tables::SetCellText(db, uid, r, 0, u"aaaa bbbb cccc"));
    styleAll(storyUID);
    TableComposition c = Tables::Composition(db, uid);
    EXPECT_EQ(c.rowHeights, (std::vector<double>{20, 44, 30}));
    // Cells in reading order; only a too-low row leaves its text overset. An empty cell needs one line.
    EXPECT_EQ(c.cellOverset, (std::vector<bool>{true, false, false, false, true, false}));
    ASSERT_EQ(c.parts.size(), 1u);
    EXPECT_DOUBLE_EQ(c.parts[0].bounds.Height(), 94);
    // The columns and the outer halves of the 1 pt outer strokes; the grid starts inside the left one.
    EXPECT_DOUBLE_EQ(c.parts[0].bounds.Width(), 100 + 1);
    EXPECT_DOUBLE_EQ(c.parts[0].gridLeft - c.parts[0].bounds.left, 0.5);
    EXPECT_FALSE(c.IsOverset());
    TableCellChange heavy;
    heavy.strokeSides = kRightSideBit;
    heavy.stroke.weight = 4;
    ASSERT_EQ(run(uid, [&](ITableCommands* k) { return k->ApplyCellsCmd({2, 1, 3, 2}, heavy); }), kSuccess);
    EXPECT_DOUBLE_EQ(Tables::Composition(db, uid).parts[0].bounds.Width(), 100 + 0.5 + 2);
    TableCellChange none;
    none.strokeSides = kLeftSideBit | kRightSideBit;
    none.stroke.weight = 0;
    ASSERT_EQ(run(uid, [&](ITableCommands* k) { return k->ApplyCellsCmd({0, 0, 3, 2}, none); }), kSuccess);
    EXPECT_DOUBLE_EQ(Tables::Composition(db, uid).parts[0].bounds.Width(), 100);

    // Rotated text stands across the row: six glyphs of text and the insets; vertical justification
    // moves the text within a row higher than it needs.
    ASSERT_EQ(run(uid, [](ITableCommands* k) { return k->ApplyCellsCmd({1, 1, 2, 2}, {.rotation = -270}); }), kSuccess);
    ASSERT_TRUE(Tables::SetCellText(db, uid, 1, 0, u""));
    ASSERT_TRUE(Tables::SetCellText(db, uid, 1, 1, u"abcdef"));
    ASSERT_EQ(run(uid, [](ITableCommands* k) { return k->ApplyRowsCmd(0, 1, {.height = 50.0}); }), kSuccess);
    ASSERT_TRUE(Tables::SetCellText(db, uid, 0, 0, u"ab"));
    styleAll(storyUID);
    struct Case {
        int32_t justification;
        double offset;
    } cases[] = {{0, 4}, {1, 4 + 15}, {2, 4 + 30}, {3, 4}};
    for (const Case& k : cases) {
        ASSERT_EQ(run(uid, [&](ITableCommands* t) { return t->ApplyCellsCmd({0, 0, 1, 1}, {.verticalJustification = k.justification}); }),
                  kSuccess);
        c = Tables::Composition(db, uid);
        EXPECT_DOUBLE_EQ(c.cellTextOffsets[0], k.offset) << k.justification;
    }
    EXPECT_EQ(data(uid).Cells()[3].attributes.rotation, 90);
    EXPECT_EQ(c.rowHeights, (std::vector<double>{50, 8 + 6 * BodyAdvance(), 30}));
}

TEST_F(TableTest, RowHeightsAreMeasuredForTheTableAloneWithoutComposingTheThread) {
    // A frame too low for the line before the table: the thread's composition never reaches it.
    UID storyUID = threadOf(1, 10);
    story(storyUID)->Insert(0, u"intro\r");
    TableData table(2, 2, 12, 50);
    table.SetRow(0, {20, 600, false, false});
    UID uid = Tables::InsertTable(db, storyUID, 6, table);
    ASSERT_TRUE(Tables::SetCellText(db, uid, 1, 0, u"aaaa bbbb cccc"));
    styleAll(storyUID);
    EXPECT_TRUE(Tables::Composition(db, uid).rowHeights.empty());
    const uint64_t compositions = TextComposer::CompositionCount(), measures = TextComposer::TableMeasureCount();
    EXPECT_EQ(Tables::RowHeights(db, uid), (std::vector<double>{20, 44}));
    EXPECT_EQ(Tables::RowHeights(db, uid), (std::vector<double>{20, 44})) << "asked again: measured once";
    EXPECT_EQ(TextComposer::TableMeasureCount(), measures + 1);

    // A change measures again.
    ASSERT_EQ(run(uid, [](ITableCommands* k) { return k->ApplyRowsCmd(0, 1, {.height = 30.0}); }), kSuccess);
    EXPECT_EQ(Tables::RowHeights(db, uid), (std::vector<double>{30, 44}));
    EXPECT_EQ(TextComposer::CompositionCount(), compositions);
    EXPECT_EQ(TextComposer::TableMeasureCount(), measures + 2);

    // Where the thread's composition is current, its heights are the answer.
    UID composedStory = threadOf(1, 400);
    UID composed = Tables::InsertTable(db, composedStory, 0, table);
    ASSERT_TRUE(Tables::SetCellText(db, composed, 1, 0, u"aaaa bbbb cccc"));
    styleAll(composedStory);
    EXPECT_EQ(Tables::Composition(db, composed).rowHeights, (std::vector<double>{20, 44}));
    EXPECT_EQ(Tables::RowHeights(db, composed), (std::vector<double>{20, 44}));
    EXPECT_EQ(TextComposer::TableMeasureCount(), measures + 2);
}

// Rows filled one after the other are measured one at a time, each as the whole table would
// measure it: with the rows above that a merged cell ties it to.
TEST_F(TableTest, ARowIsMeasuredAloneAsTheWholeTableMeasuresIt) {
    UID storyUID = threadOf(1, 10);  // the thread's composition never reaches the table
    story(storyUID)->Insert(0, u"intro\r");
    UID uid = Tables::InsertTable(db, storyUID, 6, TableData(4, 2, 12, 50));
    ASSERT_EQ(run(uid, [](ITableCommands* k) { return k->MergeCellsCmd({1, 1, 3, 2}); }), kSuccess);
    ASSERT_TRUE(Tables::SetCellText(db, uid, 0, 0, u"aaaa bbbb cccc"));            // three lines: 44
    ASSERT_TRUE(Tables::SetCellText(db, uid, 1, 1, u"aaaa bbbb cccc dddd eeee"));  // five: 68 over two rows
    styleAll(storyUID);
    // An empty cell needs one line (20); the merged cell grows the second of its rows by 28.
    const std::vector<double> whole = Tables::RowHeights(db, uid);
    EXPECT_EQ(whole, (std::vector<double>{44, 20, 48, 20}));

    ASSERT_EQ(run(uid, [](ITableCommands* k) { return k->ApplyCellsCmd({3, 0, 4, 1}, {.fill = u"Yellow"}); }), kSuccess);
    const uint64_t measures = TextComposer::TableMeasureCount(), rows = TextComposer::RowMeasureCount();
    for (int32_t r = 0; r < 4; ++r) EXPECT_DOUBLE_EQ(Tables::RowHeight(db, uid, r), whole[static_cast<size_t>(r)]) << r;
    EXPECT_EQ(TextComposer::TableMeasureCount(), measures);
    EXPECT_EQ(TextComposer::RowMeasureCount(), rows + 4);
    EXPECT_EQ(Tables::RowHeight(db, uid, 4), -1);
}

TEST_F(TableTest, RowsFlowThroughThreeFramesUnderRepeatedHeaders) {
    UID storyUID = threadOf(3, 100);
    // Each frame takes the 15 pt header and four body rows of 20 pt (95 pt).
    UID table = fixedTable(storyUID, 0, 1, 10);
    TableComposition c = Tables::Composition(db, table);
    EXPECT_EQ(partRows(c), (std::vector<std::vector<int32_t>>{{0, 1, 2, 3, 4}, {0, 5, 6, 7, 8}, {0, 9, 10}}));
    ASSERT_EQ(c.parts.size(), 3u);
    EXPECT_NE(c.parts[0].frame, c.parts[1].frame);
    EXPECT_DOUBLE_EQ(c.parts[1].rowTops[1] - c.parts[1].rowTops[0], 15);
    EXPECT_EQ(std::make_pair(c.parts[1].bodyFirst, c.parts[1].bodyEnd), std::make_pair(5, 9));
    EXPECT_FALSE(c.IsOverset());

    // A row keeping with the next does not end a part: the first part ends a row earlier.
    ASSERT_EQ(run(table, [](ITableCommands* k) { return k->ApplyRowsCmd(4, 5, {.keepWithNext = true}); }), kSuccess);
    EXPECT_EQ(partRows(Tables::Composition(db, table)),
              (std::vector<std::vector<int32_t>>{{0, 1, 2, 3}, {0, 4, 5, 6, 7}, {0, 8, 9, 10}}));

    // A footer repeats too, and takes room from the body; rows beyond the last frame are overset.
    ASSERT_EQ(run(table, [](ITableCommands* k) { return k->InsertRowsCmd(11, 1, 15); }), kSuccess);
    ASSERT_EQ(run(table, [](ITableCommands* k) { return k->SetFooterRowsCmd(1); }), kSuccess);
    ASSERT_EQ(run(table, [](ITableCommands* k) { return k->ApplyRowsCmd(4, 5, {.keepWithNext = false}); }), kSuccess);
    c = Tables::Composition(db, table);
    EXPECT_EQ(partRows(c), (std::vector<std::vector<int32_t>>{{0, 1, 2, 3, 11}, {0, 4, 5, 6, 11}, {0, 7, 8, 9, 11}}));
    EXPECT_TRUE(c.IsOverset());
    EXPECT_EQ(c.composedEnd, 10);
    InterfacePtr<IFrameListComposer> composer(db, storyUID, IID_IFRAMELISTCOMPOSER);
    EXPECT_TRUE(composer->GetComposition().IsOverset());
}

TEST_F(TableTest, ARowTooTallForAnEmptyFrameStaysOverset) {
    UID storyUID = threadOf(3, 100);
    story(storyUID)->Insert(0, u"intro\r");
    UID table = fixedTable(storyUID, 6, 1, 2);
    // Below the intro line (12 pt) the header and the first row (15 + 80) do not fit: the table
    // starts in the second frame, and its second row goes on to the third.
    ASSERT_EQ(run(table, [](ITableCommands* k) { return k->ApplyRowsCmd(1, 2, {.height = 80.0}); }), kSuccess);
    TableComposition c = Tables::Composition(db, table);
    ASSERT_EQ(c.parts.size(), 2u);
    EXPECT_EQ(c.parts[0].rows, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(c.parts[1].rows, (std::vector<int32_t>{0, 2}));
    InterfacePtr<IFrameListComposer> composer(db, storyUID, IID_IFRAMELISTCOMPOSER);
    EXPECT_EQ(composer->GetComposition().columns[0].span, 6);  // only the intro
    EXPECT_EQ(composer->GetComposition().columns[1].start, 6);  // the table's anchor
    EXPECT_EQ(composer->GetComposition().columns[2].start, Tables::CellRange(db, table, 2, 0).first);

    // 90 pt under a 15 pt header fits no frame: the table is overset from its anchor on.
    ASSERT_EQ(run(table, [](ITableCommands* k) { return k->ApplyRowsCmd(1, 2, {.height = 90.0}); }), kSuccess);
    c = Tables::Composition(db, table);
    EXPECT_TRUE(c.parts.empty());
    EXPECT_TRUE(c.IsOverset());
    EXPECT_EQ(composer->GetComposition().composedEnd, 6);
}

// The cells a row insert adds are tagged as the others are, and their elements stand among the
// table element's children in the cells' reading order, wherever the rows went.
TEST_F(TableTest, CellsTaggedAfterARowInsertStandInRowOrder) {
    UID storyUID = threadOf(1, 400);
    UID table = Tables::InsertTable(db, storyUID, 0, TableData(2, 2, 12, 50));
    ASSERT_TRUE(XMLStructure::SetContent(db, XMLStructure::NewElement(db, u"Story"), IXMLElement::kStory, storyUID));
    ASSERT_NE(Tables::TagTable(db, table, u"Table"), kInvalidUID);
    ASSERT_TRUE(Tables::TagCells(db, table, u"Cell"));
    auto inOrder = [&] {
        const TableData d = data(table);
        InterfacePtr<IXMLElement> element(db, d.Element(), IID_IXMLELEMENT);
        std::vector<UID> children, cells;
        for (int32_t i = 0; i < element->GetChildCount(); ++i) children.push_back(element->GetNthChildUID(i));
        for (const TableCell& cell : d.Cells()) cells.push_back(cell.attributes.element);
        EXPECT_EQ(std::count(cells.begin(), cells.end(), kInvalidUID), 0);
        return children == cells;
    };
    const struct {
        int32_t at, count;
    } inserts[] = {{1, 1}, {0, 2}, {5, 1}};
    for (const auto& insert : inserts) {
        ASSERT_EQ(run(table, [&](ITableCommands* k) { return k->InsertRowsCmd(insert.at, insert.count, 12); }), kSuccess);
        EXPECT_TRUE(inOrder()) << insert.at;
    }
    EXPECT_EQ(data(table).RowCount(), 6);
}

TEST_F(TableTest, SaveAndOpenKeepTheTableAndItsLayout) {
    UID storyUID = threadOf(2, 100);
    UID table = fixedTable(storyUID, 0, 1, 6);
    ASSERT_NE(XMLStructure::SetContent(db, XMLStructure::NewElement(db, u"Story"), IXMLElement::kStory, storyUID), false);
    EXPECT_FALSE(Tables::TagCells(db, table, u"Cell")) << "cell elements need the table's";
    UID tableElement = Tables::TagTable(db, table, u"Table");
    UID cellElement = Tables::TagCell(db, table, 1, 1, u"Cell");
    ASSERT_NE(tableElement, kInvalidUID);
    ASSERT_NE(cellElement, kInvalidUID);
    // The other cells in one go; the tagged cell keeps its element (checked below).
    ASSERT_TRUE(Tables::TagCells(db, table, u"Cell"));
    const TableData tagged = data(table);
    for (const TableCell& cell : tagged.Cells()) EXPECT_NE(cell.attributes.element, kInvalidUID);
    EXPECT_EQ(Tables::TagTable(db, table, u"Again"), kInvalidUID);
    EXPECT_EQ(XMLStructure::ElementOf(db, table), tableElement);
    TableCellChange look;
    look.fill = u"Yellow";
    look.fillTint = 40;
    look.strokeSides = kTopSideBit | kBottomSideBit;
    look.stroke = {2, u"Red", 50, u"Paper", 30, 23081};
    look.insets = PMRect{1, 2, 3, 4};
    look.verticalWriting = true;
    ASSERT_EQ(run(table, [&](ITableCommands* k) { return k->ApplyCellsCmd({1, 0, 3, 2}, look); }), kSuccess);
    ASSERT_EQ(run(table, [](ITableCommands* k) { return k->SetStrokeOrderCmd(2); }), kSuccess);
    ASSERT_TRUE(Tables::SetCellText(db, table, 2, 1, u"kept"));
    const TableData styledTable = data(table);
    const TableCellAttributes& styled = styledTable.Cells()[3].attributes;
    EXPECT_EQ(styled.strokes[kSideTop], (TableStroke{2, u"Red", 50, u"Paper", 30, 23081}));
    EXPECT_EQ(styled.strokes[kSideRight], TableStroke{});
    EXPECT_EQ(styled.strokes[kSideLeft], TableStroke{});  // the default stroke: 1 pt of the default swatch
    EXPECT_EQ(styled.strokes[kSideLeft].SwatchName(), u"Black");
    EXPECT_EQ(styled.strokes[kSideTop].SwatchName(), u"Red");
    EXPECT_EQ(styled.element, cellElement);

    std::string path = TestFile("table.vdoc"), again = TestFile("table-again.vdoc");
    ASSERT_TRUE(DocumentModel::SaveAs(db, path));
    IDataBase* opened = DocumentModel::Open(path);
    ASSERT_NE(opened, nullptr);
    EXPECT_FALSE(opened->IsModified());
    InterfacePtr<ITableModel> reopened(opened, table, IID_ITABLEMODEL);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->GetData(), data(table));
    EXPECT_EQ(Tables::CellText(opened, table, 2, 1), u"kept");
    EXPECT_EQ(Tables::Composition(opened, table), Tables::Composition(db, table));
    ASSERT_TRUE(DocumentModel::SaveAs(opened, again));
    EXPECT_EQ(ReadFile(path), ReadFile(again));

    // The cells of rows inserted into the tagged table are tagged as its cells are.
    ASSERT_EQ(run(table, [](ITableCommands* k) { return k->InsertRowsCmd(1, 2, 12); }), kSuccess);
    const TableData grown = data(table);
    for (const TableCell& cell : grown.Cells()) {
        ASSERT_NE(cell.attributes.element, kInvalidUID) << cell.row << "/" << cell.column;
        EXPECT_EQ(XMLStructure::TagName(db, cell.attributes.element), u"Cell");
    }

    // Deleting the table takes its elements.
    ASSERT_EQ(run(table, [](ITableCommands* k) { return k->DeleteTableCmd(); }), kSuccess);
    EXPECT_FALSE(db->IsValidUID(table));
    EXPECT_FALSE(db->IsValidUID(tableElement));
    EXPECT_FALSE(db->IsValidUID(cellElement));
}

TEST_F(TableTest, AnAbortedSequenceLeavesTheSavedFileAsItWas) {
    UID storyUID = threadOf(2, 100);
    UID table = fixedTable(storyUID, 0, 1, 6);
    std::string before = TestFile("before.vdoc"), after = TestFile("after.vdoc");
    ASSERT_TRUE(DocumentModel::SaveAs(db, before));
    IAbortableCmdSeq* sequence = CmdUtils::BeginAbortableCmdSeq();
    ASSERT_EQ(run(table, [](ITableCommands* k) { return k->InsertRowsCmd(3, 4, 20); }), kSuccess);
    ASSERT_EQ(run(table, [](ITableCommands* k) { return k->MergeCellsCmd({1, 0, 3, 2}); }), kSuccess);
    ASSERT_TRUE(Tables::SetCellText(db, table, 4, 1, u"gone"));
    UID second = Tables::InsertTable(db, storyUID, 0, TableData(1, 1));
    ASSERT_NE(second, kInvalidUID);
    EXPECT_TRUE(Tables::Composition(db, table).IsOverset());
    CmdUtils::AbortCommandSequence(sequence);
    ASSERT_TRUE(DocumentModel::SaveAs(db, after));
    EXPECT_EQ(ReadFile(before), ReadFile(after));
    EXPECT_FALSE(db->IsValidUID(second));
}

}  // namespace
