// The page-item helper of tables and cells, the cell text helper, and cells filled from server data.
#include "LogicTestSupport.h"

#include "CmdUtils.h"
#include "DocumentStructure.h"
#include "IDocument.h"
#include "IDocumentLayer.h"
#include "ILockPosition.h"
#include "IStyleList.h"
#include "ISwatchList.h"
#include "ITableCommands.h"
#include "ITableModel.h"
#include "ITextModel.h"
#include "IXMLElement.h"
#include "IinVORNLogicDocPersistData.h"
#include "StoryObjects.h"
#include "Tables.h"
#include "TextStyles.h"
#include "TextFrames.h"
#include "XMLStructure.h"
#include "dtpLog.h"
#include "dtpTable.h"
#include "dtpTableRef.h"
#include "dtpRunContext.h"
#include "dtpUpdateOptions.h"
#include "dtpUserMessageHandler.h"
#include "dtpVORNDocDataHolder.h"
#include "inVORNCompatUtils.h"
#include "inVORNLogicID.h"
#include "inVORNLogicUtils.h"
#include "dtpPageItemTable.h"
#include "inVORNPageItemTableHelper.h"
#include "inVORNPageItemTextHelper.h"
#include "inVORNPageItemTextTableCellHelper.h"
#include "inVORNTextIterator.h"
#include "inVORNTablePageItemHelper.h"
#include "logicEventObserver.h"

namespace {

// Stands in the story text at both ends of an inline element, so tagging lengthens the text by
// two: "value" takes 7 characters once it is marked.
constexpr char16_t kMarker = 0xfeff;

// Gives each test its own document. The story stays invalid until thread() has run, so text() and
// everything that inserts a table into the story need that call first.
class TableCells : public LogicHost {
protected:
    TableCells() {
        db = DocumentModel::NewDocument();
        // The recorder is one shared instance; without clearing it, messages of an earlier test
        // would appear in the exact lists compared later.
        dtpUserMessageRecorder::getInstance().clear();
    }
    // Threaded frames 300 pt wide and of the heights, one below the other on the first spread.
    std::vector<UID> thread(const std::vector<double>& heights) {
        std::vector<UID> frames;
        // Each frame starts 20 pt below the previous one: heights 30, 30 and 200 give tops at 36,
        // 86 and 136.
        double top = 36;
        for (double height : heights) {
            frames.push_back(TextFrames::CreateTextFrame(db, firstSpread(db), {36, top, 336, top + height}));
            // The first frame has no predecessor; each later one is linked to the frame made just
            // before it.
            if (frames.size() > 1) {
                EXPECT_TRUE(TextFrames::Link(db, frames[frames.size() - 2], frames.back()));
            }
            top += height + 20;
        }
        // Read after the linking, when the frames share one story, so the first frame can answer
        // for the whole thread.
        story = TextFrames::GetStory(db, frames.front());
        return frames;
    }
    ITextModel* text() { return InterfacePtr<ITextModel>(db, story, IID_ITEXTMODEL).get(); }
    // Returns a snapshot by value. Changes made to the table afterwards do not show in it, so
    // tests fetch it again after each change they want to see.
    TableData data(UID uid) { return InterfacePtr<ITableModel>(db, uid, IID_ITABLEMODEL)->GetData(); }
    // The reference points into d, so d must outlive it; a temporary is fine only within one
    // expression. An address inside a merged area gives the merged cell, whose own row and column
    // can therefore differ from those asked for.
    const TableCell& cell(const TableData& d, int32_t row, int32_t column) {
        return d.Cells()[static_cast<size_t>(d.CellIndexAt(row, column))];
    }
    // Copies the element's name and attributes, so a result taken before a change keeps the old
    // values.
    dtpXMLElement elementOf(UID element) { return inVORNLogicUtils::copyHostXMLElement(UIDRef(db, element)); }

    IDataBase* db = nullptr;
    UID story = kInvalidUID;
};

// ---- the table as a page item

TEST_F(TableCells, ATableAnswersForTheFrameThatHoldsItsAnchor) {
    // Two lines per frame: the table's anchor after four paragraphs lies in the third frame.
    const std::vector<UID> frames = thread({30, 30, 200});
    // Four letters and four paragraph ends make 8 characters, so the insertion at 8 below lies
    // behind all of them. Two lines fill each 30 pt frame, which leaves the anchor for the frame
    // with index 2.
    text()->Insert(0, u"a\rb\rc\rd\r");
    UID uid = Tables::InsertTable(db, story, 8, TableData(2, 2));
    UID layer = DocumentStructure::NewLayer(db, PMString(u"Third"), true, false, true);
    // Only the third frame gets this layer and the data record below, so an answer taken from
    // another frame of the thread would be noticed.
    DocumentStructure::SetItemLayer(db, frames[2], layer);
    dtpVORNPageItemDataHolder record;
    record.referenceValue = u"third frame";
    inVORNPageItemHelper(UIDRef(db, frames[2])).setVORNPageItemData(record);

    inVORNTablePageItemHelper table(UIDRef(db, uid));
    EXPECT_EQ(table.getKind(), inVORNTablePageItemHelper::kTableModel);
    EXPECT_EQ(table.getFrameIndex(), 2);
    EXPECT_EQ(table.getFrameUIDRef(), UIDRef(db, frames[2]));
    EXPECT_EQ(table.getLayerName(), u"Third");
    EXPECT_EQ(table.getVORNPageItemData()->referenceValue, u"third frame");
    EXPECT_EQ(table.getPageIndex(), inVORNPageItemHelper(UIDRef(db, frames[0])).getPageIndex());
    EXPECT_EQ(table.getSpreadNumber(), 0);
    const dtpRect box = table.getLocation();
    EXPECT_GT(box.bottom, box.top);
    // The centre of the box counts as inside, and a point 1 pt left of its edge does not.
    EXPECT_TRUE(table.isInItemBox((box.left + box.right) / 2, (box.top + box.bottom) / 2));
    EXPECT_FALSE(table.isInItemBox(box.left - 1, box.top));
    EXPECT_TRUE(table.canModify());
    EXPECT_TRUE(table.canMove());
    // The locks are set after the helper was built and its answers must follow them, so they
    // cannot be remembered from construction. The layer's lock stops modifying; the frame's own
    // lock stops moving.
    InterfacePtr<IDocumentLayer>(db, layer, IID_IDOCUMENTLAYER)->SetLocked(true);
    EXPECT_FALSE(table.canModify());
    InterfacePtr<ILockPosition>(db, frames[2], IID_ILOCKPOSITION)->SetLocked(true);
    EXPECT_FALSE(table.canMove());

    // Nothing is written, moved or deleted through a table.
    dtpVORNPageItemDataHolder other;
    other.referenceValue = u"other";
    table.setVORNPageItemData(other);
    EXPECT_FALSE(table.moveBy(10, 10));
    // The refusal is reported as a change of 0, not as an error.
    EXPECT_EQ(table.setBottom(500), 0.0);
    table.destroy();
    // The calls above must have had no effect: the table still exists, its frame's record keeps
    // the old value and the box is the one measured earlier.
    EXPECT_TRUE(db->IsValidUID(uid));
    EXPECT_EQ(table.getVORNPageItemData()->referenceValue, u"third frame");
    EXPECT_EQ(table.getLocation(), box);

    // A cell's helper clones into one for the whole table.
    inVORNTablePageItemHelper cellHelper(UIDRef(db, uid), GridAddress{1, 1});
    // The clone arrives as a base pointer, so the cast checks that its type was kept. Its cell
    // address is invalid, while the source still has its own.
    auto clone = cellHelper.clone();
    auto* cloned = dynamic_cast<inVORNTablePageItemHelper*>(clone.get());
    ASSERT_NE(cloned, nullptr);
    EXPECT_FALSE(cloned->getCell().IsValid());
    EXPECT_TRUE(cellHelper.getCell().IsValid());
}

TEST_F(TableCells, AnOversetAnchorBelongsToTheLastFrameAndAnUncomposedTableHasNoBox) {
    thread({30, 30});
    // Six paragraphs need six lines, but two frames of 30 pt hold four. The anchor at 12, behind
    // all the text, is therefore not shown in either frame and falls to the last one, index 1.
    text()->Insert(0, u"a\rb\rc\rd\re\rf\r");
    UID overset = Tables::InsertTable(db, story, 12, TableData(2, 2));
    EXPECT_EQ(inVORNTablePageItemHelper(UIDRef(db, overset)).getFrameIndex(), 1);

    // A story without frames is never laid out, so box, frame, page and layer have nothing to come
    // from. The answers are an empty box, an empty reference, -1 and an empty name.
    UID frameless = StoryObjects::NewStory(db);
    UID alone = Tables::InsertTable(db, frameless, 0, TableData(2, 2));
    inVORNTablePageItemHelper table(UIDRef(db, alone));
    EXPECT_EQ(table.getLocation(), dtpRect{});
    EXPECT_EQ(table.getFrameUIDRef(), UIDRef());
    EXPECT_EQ(table.getPageIndex(), -1);
    EXPECT_EQ(table.getLayerName(), u"");
    // Anything but a table is of kind 0 and has no table model.
    EXPECT_EQ(inVORNTablePageItemHelper(UIDRef(db, frameless)).getModelUIDRef(), UIDRef());
}

// ---- the cell text helper

class CellText : public TableCells {
protected:
    // Puts a table of three rows and three columns at the start of an otherwise empty story, so
    // cell positions in the tests can be counted from 0.
    CellText() {
        thread({400});
        uid = Tables::InsertTable(db, story, 0, TableData(3, 3, 12, 100));
    }
    // Each call builds a new helper that holds only the table and the address, so a test may keep
    // one while the cell's text and attributes change.
    inVORNPageItemTextTableCellHelper helper(int32_t row, int32_t column) {
        return inVORNPageItemTextTableCellHelper(UIDRef(db, uid), GridAddress{row, column});
    }
    // Tags the table "VORNTABLE" with its cells.
    void tagTable() {
        dtpXMLElement reference;
        reference.name = dtpTableRef::kTagName;
        reference.setAttribute(u"TT", u"specs");
        dtpTableRef tableRef(reference, nullptr);
        // Any cell's helper will do, because tagging covers the whole table. The assertion is
        // fatal only inside this function; a calling test runs on after a failure.
        ASSERT_TRUE(helper(0, 0).tagTable(tableRef));
    }
    // The temporary snapshot lives until the identifier has been copied out of it. The result is
    // of use only once the table has been tagged.
    UID cellElement(int32_t row, int32_t column) { return cell(data(uid), row, column).attributes.element; }
    UID uid = kInvalidUID;
};

TEST_F(CellText, TheCellTextIsItsRangeOfTheStory) {
    inVORNPageItemTextTableCellHelper c = helper(1, 1);
    int32_t start = -1, end = -1, last = -1, count = -1, shown = -1;
    c.getTextRange(start, end, last, &count, &shown);
    // The table sits at position 0, and the four empty cells before (1, 1) take one position each,
    // 1 to 4, so this cell starts at 5. Being empty, it also ends there.
    EXPECT_EQ(std::make_tuple(start, end, last, count, shown), std::make_tuple(5, 5, 5, 5, 5));
    ASSERT_TRUE(c.importTaggedText(u"abc", last, true));
    c.getTextRange(start, end, last, &count, &shown);
    // Three characters move the end from 5 to 8, and the shown end follows because the row has
    // room for the text.
    EXPECT_EQ(std::make_tuple(start, end, last, shown), std::make_tuple(5, 8, 8, 8));
    EXPECT_EQ(Tables::CellText(db, uid, 1, 1), u"abc");
    EXPECT_EQ(c.getOversetState(), dtpPageItem::kOversetFits);
    EXPECT_EQ(c.getText(start, last, false), u"abc");

    // A row too low for its text: the cell is overset and shows none of it.
    TableRowChange low;
    low.height = 10;
    // With growth left on, the row could become high enough for its text and the overset state
    // would not arise.
    low.autoGrow = false;
    InterfacePtr<ITableCommands> commands(db, uid, IID_ITABLECOMMANDS);
    ASSERT_EQ(CmdUtils::ProcessCommand(InterfacePtr<ICommand>(commands->ApplyRowsCmd(1, 2, low)).get()), kSuccess);
    EXPECT_EQ(c.getOversetState(), dtpPageItem::kOversetDoesNotFit);
    c.getTextRange(start, end, last, &count, &shown);
    // The shown end falls back to the start, which means that not one character of the cell is
    // visible.
    EXPECT_EQ(shown, start);

    // Insets: left plus right, top plus bottom.
    TableCellChange insets;
    // The rectangle is read as left 4, top 1, right 6, bottom 2, giving 4 + 6 = 10 and 1 + 2 = 3.
    insets.insets = PMRect{4, 1, 6, 2};
    // The area is half open: rows 1 to 2 and columns 1 to 2 without their ends, which is the
    // single cell (1, 1).
    ASSERT_EQ(CmdUtils::ProcessCommand(InterfacePtr<ICommand>(commands->ApplyCellsCmd({1, 1, 2, 2}, insets)).get()), kSuccess);
    EXPECT_DOUBLE_EQ(c.getLeftRightInsets(), 10.0);
    EXPECT_DOUBLE_EQ(c.getTopBottomInsets(), 3.0);
    EXPECT_TRUE(c.isTableCellText());
    EXPECT_TRUE(c.getParts().empty());

    // Bound to anything but a table: no thread, zeros.
    inVORNPageItemTextTableCellHelper none(UIDRef(db, story), GridAddress{0, 0});
    // The variables still hold values from the cell above, so the zeros show that every output is
    // written even without a text thread.
    none.getTextRange(start, end, last, &count, &shown);
    EXPECT_EQ(std::make_tuple(start, end, last, count, shown), std::make_tuple(0, 0, 0, 0, 0));
}

TEST_F(CellText, MarkingInAnUntaggedTableTagsStoryTableAndCellsFirst) {
    inVORNPageItemTextTableCellHelper c = helper(1, 2);
    int32_t start = 0, end = 0, last = 0;
    c.getTextRange(start, end, last, nullptr, nullptr);
    ASSERT_TRUE(c.importTaggedText(u"value", last, true));
    dtpXMLElement reference;
    reference.name = u"VORNREF";
    reference.setAttribute(u"O", u"P-100");
    // Marks the five characters of "value". The table has no elements yet, so the call must first
    // make those for the story, the table and each cell, or the new element would have no parent.
    ASSERT_TRUE(c.markRange(reference, start, start + 5));

    const UID storyElement = XMLStructure::ElementOf(db, story);
    ASSERT_NE(storyElement, kInvalidUID);
    EXPECT_EQ(XMLStructure::TagName(db, storyElement), u"Story");
    const TableData tagged = data(uid);
    EXPECT_EQ(XMLStructure::TagName(db, tagged.Element()), u"Table");
    // Cell elements carry the same tag name as the references laid inside a cell, so the name
    // alone does not tell the two apart.
    for (const TableCell& k : tagged.Cells()) EXPECT_EQ(XMLStructure::TagName(db, k.attributes.element), u"VORNREF");
    const UID laid = XMLStructure::ElementAt(db, story, start);
    ASSERT_NE(laid, kInvalidUID);
    // The reference is nested in the element of its own cell, not put directly under the table or
    // the story.
    EXPECT_EQ(InterfacePtr<IXMLElement>(db, laid, IID_IXMLELEMENT)->GetParentUID(), cellElement(1, 2));
    EXPECT_EQ(elementOf(laid).getAttribute(u"O"), u"P-100");
    EXPECT_EQ(Tables::CellText(db, uid, 1, 2), std::u16string(1, kMarker) + u"value" + kMarker);
}

TEST_F(CellText, AReferenceImportedAtTheCellEndMovesTheCellReferenceInline) {
    tagTable();
    inVORNPageItemTextTableCellHelper c = helper(0, 1);
    int32_t start = 0, end = 0, last = 0;
    c.getTextRange(start, end, last, nullptr, nullptr);
    ASSERT_TRUE(c.importTaggedText(u"old", last, true));
    dtpXMLElement attributes;
    attributes.name = u"VORNREF";
    attributes.setAttribute(u"O", u"P-100");
    attributes.setAttribute(u"OT", u"Product");
    attributes.setAttribute(u"CELLORIGINS", u"<VORNPAGEDATA/>");
    // The cell's own element now holds both a reference, O and OT, and the origins. The import
    // below has to separate them.
    inVORNLogicUtils::setElementAttributes(UIDRef(db, cellElement(0, 1)), attributes);

    // Read again because the first import moved the end by three; the old value of last would
    // place the new text before "old".
    c.getTextRange(start, end, last, nullptr, nullptr);
    ASSERT_TRUE(c.importTaggedText(u"<VORNREF O=\"P-200\">new", last, false));
    const dtpXMLElement now = elementOf(cellElement(0, 1));
    // The whole map is compared, so O and OT must be gone from the cell's element and nothing else
    // may have been added.
    EXPECT_EQ(now.attributes, (dtpXMLElement::AttributeMap{{u"CELLORIGINS", u"<VORNPAGEDATA/>"}}));
    // The opening marker stands at start, so start + 1 is the first character inside the element,
    // the "o" of "old".
    const UID inline_ = XMLStructure::ElementAt(db, story, start + 1);
    ASSERT_NE(inline_, kInvalidUID);
    EXPECT_EQ(elementOf(inline_).attributes, (dtpXMLElement::AttributeMap{{u"O", u"P-100"}, {u"OT", u"Product"}}));
    // The new text follows behind the new element.
    const std::u16string cellText = Tables::CellText(db, uid, 0, 1);
    EXPECT_EQ(cellText.substr(0, 5), std::u16string(1, kMarker) + u"old" + kMarker);
    EXPECT_EQ(cellText.substr(cellText.size() - 3), u"new");
}

// Follows one cell through storing origins, rewriting its reference and replacing its text. The
// origins must still be there at the end.
TEST_F(CellText, WholeCellReferencesAndOrigins) {
    tagTable();
    inVORNPageItemTextTableCellHelper c = helper(2, 0);
    // Tagging alone gives the cell an element but no origins, so the list starts empty.
    EXPECT_TRUE(c.getCellRefs().empty());
    int32_t start = 0, end = 0, last = 0;
    c.getTextRange(start, end, last, nullptr, nullptr);
    ASSERT_TRUE(c.importTaggedText(u"12 mm", last, true));

    dtpTable::Cell server;
    dtpTable::ContentItem origin;
    origin.fRefType = 1;
    // The origin ends at 5, the length of "12 mm", and so covers the whole content.
    origin.fEndPos = 5;
    origin.fObject = {u"P-100", u"Product"};
    origin.fAttribID.id = u"length";
    server.addContent(origin);
    // Writes the origins to the CELLORIGINS attribute of the cell's element, from where
    // getCellRefs reads them back.
    c.setCellOrigins(server);
    ASSERT_EQ(c.getCellRefs().size(), 1u);
    EXPECT_EQ(c.getCellRefs()[0].object.objectID, u"P-100");
    EXPECT_EQ(c.getCellRefs()[0].attribute.id, u"length");

    // The origins survive rewriting the cell's reference.
    dtpXMLElement tableAttributes;
    tableAttributes.name = dtpTableRef::kTagName;
    tableAttributes.setAttribute(u"VO", u"V1");
    dtpTableRef tableRef(tableAttributes, nullptr);
    // The reference is put together from three sources: the object comes from the origin, PV from
    // the text passed in and VO from the table's reference.
    c.updateCellReference(origin, u"12 mm", tableRef);
    dtpXMLElement reference = elementOf(cellElement(2, 0));
    EXPECT_EQ(reference.getAttribute(u"O"), u"P-100");
    EXPECT_EQ(reference.getAttribute(u"PV"), u"12 mm");
    EXPECT_EQ(reference.getAttribute(u"VO"), u"V1");
    EXPECT_EQ(c.getCellRefs().size(), 1u);

    // Over the whole cell the cell's own reference goes; over a part the text alone changes.
    c.getTextRange(start, end, last, nullptr, nullptr);
    // The range runs from the start to the freshly read end, so it counts as the whole cell. Only
    // the reference attributes go; CELLORIGINS stays on the same element.
    ASSERT_TRUE(c.replaceResolvedAttrib(u"14 mm", start, last));
    reference = elementOf(cellElement(2, 0));
    EXPECT_FALSE(reference.hasAttribute(u"O"));
    EXPECT_FALSE(reference.hasAttribute(u"PV"));
    EXPECT_TRUE(reference.hasAttribute(u"CELLORIGINS"));
    EXPECT_EQ(Tables::CellText(db, uid, 2, 0), u"14 mm");
}

// A cell's walk stops first at the reference on the cell's own element, covering the cell's text;
// an element without attributes, or with the origins alone, is no reference.
TEST_F(CellText, ACellsWalkStartsAtTheReferenceOnItsOwnElement) {
    tagTable();
    inVORNPageItemTextTableCellHelper c = helper(2, 0);
    int32_t start = 0, end = 0, last = 0;
    c.getTextRange(start, end, last, nullptr, nullptr);
    ASSERT_TRUE(c.importTaggedText(u"40 mm", last, true));
    c.getTextRange(start, end, last, nullptr, nullptr);
    // One set of attributes for the cell's element, and the kind that the first step of a walk
    // must then report.
    struct Case {
        std::vector<std::pair<std::u16string, std::u16string>> attributes;
        int32_t kind;
    };
    const Case cases[] = {
        {{}, dtpVORNTextIterator::kNone},
        {{{u"CELLORIGINS", u"<VORNPAGEDATA />"}}, dtpVORNTextIterator::kNone},
        {{{u"A", u"length"}, {u"O", u"P-100"}, {u"CELLORIGINS", u"<VORNPAGEDATA />"}}, dtpVORNTextIterator::kRefForm},
    };
    for (const Case& k : cases) {
        // The cases have 0, 1 and 3 attributes, so the count is enough to name the failing one.
        SCOPED_TRACE(k.attributes.size());
        dtpXMLElement attributes;
        attributes.name = u"VORNREF";
        for (const auto& [name, value] : k.attributes) attributes.setAttribute(name, value);
        inVORNLogicUtils::setElementAttributes(UIDRef(db, cellElement(2, 0)), attributes);
        // A new iterator for each case, because a walk moves on with every step and the attributes
        // have just been changed.
        inVORNTextIterator walk(&c);
        ASSERT_EQ(walk.next(), k.kind);
        // The walk is already over here, so there is no reference whose attributes or range could
        // be read.
        if (k.kind == dtpVORNTextIterator::kNone) continue;
        EXPECT_EQ(walk.getAttribute(u"A"), u"length");
        EXPECT_EQ(walk.getStart(), start);
        EXPECT_EQ(walk.getEnd(), last);
        // contentStart and contentEnd count from the start of the reference, so getStart() is
        // added to both to get positions in the story.
        EXPECT_EQ(c.getText(static_cast<int32_t>(walk.getStart() + walk.contentStart),
                            static_cast<int32_t>(walk.getStart() + walk.contentEnd), false),
                  u"40 mm");
        EXPECT_EQ(walk.next(), dtpVORNTextIterator::kNone) << "reported once";
    }
}

// ---- cells from server data

class CellData : public CellText {
protected:
    // Prepares what cells are filled with: the swatch "Red", two line styles stored with the
    // document and the attributes of the table's reference. "thick" names a swatch that is
    // deliberately not added.
    CellData() {
        InterfacePtr<IDocument> document(inVORNLogicUtils::queryDocument(UIDRef(db, uid)));
        InterfacePtr<ISwatchList>(db, document->GetDocWorkSpace(), IID_ISWATCHLIST)->AddSwatch(u"Red");
        dtpVORNDocDataHolder record;
        record.lineStyles.styles.push_back(style(u"thin", u"0.5", u"Red"));
        record.lineStyles.styles.push_back(style(u"thick", u"3", u"Unknown"));
        InterfacePtr<IinVORNLogicDocPersistData>(inVORNLogicUtils::getDocumentUIDRef(UIDRef(db, uid)),
                                                 IID_IINVORNLOGICDOCPERSISTDATA)
            ->set(record);
        tableElement.name = dtpTableRef::kTagName;
        tableElement.setAttribute(u"TT", u"specs");
        tableElement.setAttribute(u"O", u"P-100");
        tableElement.setAttribute(u"OT", u"Product");
    }
    // Builds a line style from an element as the server would describe it, so the weight is passed
    // as text: "0.5" becomes a stroke of weight 0.5.
    static dtpLineStyleMap::LineStyle style(const std::u16string& name, const std::u16string& weight,
                                            const std::u16string& colour) {
        dtpXMLElement st;
        st.name = u"ST";
        st.setAttribute(u"NA", name);
        st.setAttribute(u"WT", weight);
        st.setAttribute(u"COL", colour);
        return dtpLineStyleMap::LineStyle(st);
    }
    // Makes a cell with exactly one origin that reaches to the end of the content. Tests shorten
    // or double that origin to get the other cases.
    static dtpTable::Cell textCell(const std::u16string& content, const std::u16string& attribute) {
        dtpTable::Cell server;
        server.fContent = content;
        dtpTable::ContentItem origin;
        origin.fRefType = 1;
        origin.fEndPos = static_cast<int32_t>(content.size());
        origin.fObject = {u"P-100", u"Product"};
        origin.fAttribID.id = attribute;
        server.addContent(origin);
        return server;
    }
    // The reference, the table helper and the cell helper are new in each call. Messages that
    // appear once over several fills therefore cannot depend on any of these three objects being
    // kept.
    void fill(int32_t row, int32_t column, const dtpTable::Cell& server) {
        dtpTableRef reference(tableElement, nullptr);
        inVORNPageItemTableHelper tables(UIDRef(db, uid));
        helper(row, column).setTableCellData(server, reference, serverTable, tables);
    }
    // Takes the same route as fill, but through updateTableCell, which compares with what is
    // already placed and obeys the options.
    void update(int32_t row, int32_t column, const dtpTable::Cell& server, const dtpUpdateOptions& options) {
        dtpTableRef reference(tableElement, nullptr);
        inVORNPageItemTableHelper tables(UIDRef(db, uid));
        helper(row, column).updateTableCell(server, reference, serverTable, tables, options);
    }
    dtpXMLElement tableElement;
    dtpTable serverTable;
};

TEST_F(CellData, SpansAreCutToTheTableAndMergedWhereTheyFit) {
    dtpTable::Cell wide = textCell(u"head", u"name");
    // Asks for columns 0 and 1 of the first row, which are free, so the merge goes ahead.
    wide.fColSpan = 2;
    fill(0, 0, wide);
    dtpTable::Cell tall = textCell(u"x", u"a");
    tall.fRowSpan = 3;  // in the last row: cut to 1
    fill(2, 2, tall);
    dtpTable::Cell none = textCell(u"y", u"b");
    none.fRowSpan = 0;  // becomes 1
    fill(2, 1, none);
    // An area that would cut through a merged cell is not merged.
    InterfacePtr<ITableCommands> commands(db, uid, IID_ITABLECOMMANDS);
    // Merges rows 1 and 2 of column 1; the ends 3 and 2 of the area are not included.
    ASSERT_EQ(CmdUtils::ProcessCommand(InterfacePtr<ICommand>(commands->MergeCellsCmd({1, 1, 3, 2})).get()), kSuccess);
    dtpTable::Cell across = textCell(u"z", u"c");
    // Columns 0 and 1 of row 1 would take only the upper half of the merged cell, so the span is
    // dropped, but the text still goes into (1, 0).
    across.fColSpan = 2;
    fill(1, 0, across);
    const TableData after = data(uid);
    EXPECT_EQ(cell(after, 1, 0).columnSpan, 1);
    EXPECT_EQ(Tables::CellText(db, uid, 1, 0), u"z");
    // The address (0, 1) now leads to the cell that begins in column 0, which shows that the two
    // became one.
    EXPECT_EQ(cell(after, 0, 1).column, 0);  // merged into (0, 0)
    EXPECT_EQ(cell(after, 0, 0).columnSpan, 2);
    EXPECT_EQ(cell(after, 2, 2).rowSpan, 1);
    EXPECT_EQ(cell(after, 2, 1).row, 1);  // inside the merged cell (1, 1)
    EXPECT_EQ(Tables::CellText(db, uid, 0, 0), u"head");
    // The table took the reference's element and attributes; the cells their own.
    EXPECT_EQ(elementOf(after.Element()).getAttribute(u"TT"), u"specs");
    const dtpXMLElement reference = elementOf(cell(after, 0, 0).attributes.element);
    EXPECT_EQ(reference.name, u"VORNREF");
    // PV holds the placed text itself; later updates change it together with the text.
    EXPECT_EQ(reference.getAttribute(u"PV"), u"head");
    EXPECT_EQ(reference.getAttribute(u"O"), u"P-100");
    EXPECT_FALSE(reference.getAttribute(u"CELLORIGINS").empty());
}

// Rules name line styles, and each side of the cell gets the stroke of its style. A name that
// cannot be found leads to a message and a fallback, not to a failed fill.
TEST_F(CellData, StrokesFollowTheLineStylesGroupedBySide) {
    dtpTable::Cell ruled = textCell(u"1", u"a");
    // Two sides share "thin" and must end up with equal strokes, while the left side takes another
    // style.
    ruled.fRuleAbove = ruled.fRuleBelow = u"thin";
    ruled.fRuleLeft = u"thick";
    fill(1, 1, ruled);
    const TableData table = data(uid);  // kept: the attributes below are read from it
    const TableCellAttributes& a = cell(table, 1, 1).attributes;
    EXPECT_EQ(a.strokes[kSideTop], (TableStroke{0.5, u"Red", 0, u"Black", 0, 23081}));
    EXPECT_EQ(a.strokes[kSideBottom], a.strokes[kSideTop]);
    EXPECT_DOUBLE_EQ(a.strokes[kSideLeft].weight, 3);
    EXPECT_EQ(a.strokes[kSideLeft].swatch, u"Black");  // its colour is missing: the default swatch
    EXPECT_EQ(a.strokes[kSideRight], TableStroke{});     // no rule: the host's stroke stays

    // A missing line style and a missing swatch are each reported once.
    dtpTable::Cell missing = textCell(u"2", u"b");
    missing.fRuleAbove = u"dotted";
    fill(0, 2, missing);
    fill(2, 2, missing);
    // Uses "thick" a second time, so its unknown swatch comes up again without a second message.
    fill(2, 0, ruled);
    // With no style to apply, the side keeps a weight of 0.
    EXPECT_DOUBLE_EQ(cell(data(uid), 0, 2).attributes.strokes[kSideTop].weight, 0);
    // The order follows the fills: the swatch came up in the first one, the line style only
    // afterwards.
    EXPECT_EQ(recordedAlerts(), (std::vector<std::u16string>{u"Swatch not found Unknown", u"Line style not found dotted"}));
}

TEST_F(CellData, InsetsFromTheLineStylesAndTheParagraphStyleOfTheName) {
    // Works on a copy of the stored record and writes all of it back, so the two line styles from
    // the fixture are kept while the insets are added.
    dtpVORNDocDataHolder record = *InterfacePtr<IinVORNLogicDocPersistData>(
        inVORNLogicUtils::getDocumentUIDRef(UIDRef(db, uid)), IID_IINVORNLOGICDOCPERSISTDATA)->get();
    // Only left and right are given. Top and bottom stay at 0, so the cell's default inset remains
    // on those two sides.
    record.lineStyles.leftInset = 2;
    record.lineStyles.rightInset = 6;
    InterfacePtr<IinVORNLogicDocPersistData>(inVORNLogicUtils::getDocumentUIDRef(UIDRef(db, uid)),
                                             IID_IINVORNLOGICDOCPERSISTDATA)->set(record);
    InterfacePtr<IDocument> document(inVORNLogicUtils::queryDocument(UIDRef(db, uid)));
    std::vector<std::u16string> seen;  // event, style name, whether the document's pages are reachable
    // The observer writes into the list by reference. The list is declared first and so outlives
    // it.
    LogicEventObserver styleEvents([&seen](dtpVORNLogicEvent& logic) {
        seen.push_back(logic.getValue(u"event") + u" " + logic.getValue(u"paragraphStyleName") +
                       (logic.getDocument() && logic.getDocument()->getNumPages() > 0 ? u" pages" : u""));
    });
    const UID style = inVORNPageItemBaseTextHelper::getStyleUID(u"Cell", UIDRef(db, document->GetDocWorkSpace()));
    ASSERT_NE(style, kInvalidUID);
    // The second request finds the style made by the first and returns the same identifier, so no
    // further events are recorded.
    EXPECT_EQ(inVORNPageItemBaseTextHelper::getStyleUID(u"Cell", UIDRef(db, document->GetDocWorkSpace())), style);
    EXPECT_EQ(seen, (std::vector<std::u16string>{u"beforeParagraphStyleCreation Cell pages",
                                                 u"afterParagraphStyleCreation Cell pages"}))
        << "raised around making the missing style only";
    dtpTable::Cell styled = textCell(u"text", u"a");
    styled.fTextStyle = u"Cell";
    fill(1, 1, styled);
    // Insets of 0 keep the cell's own.
    EXPECT_EQ(cell(data(uid), 1, 1).attributes.insets, (PMRect{2, TableDefaults::kInset, 6, TableDefaults::kInset}));
    // The style belongs to the paragraph, so it is looked up at the first position of the cell's
    // range.
    const auto [start, end] = Tables::CellRange(db, uid, 1, 1);
    EXPECT_EQ(text()->GetContent().ParaAt(start).style, style);
    // A style the document lacks is not made.
    dtpTable::Cell unknown = textCell(u"more", u"b");
    unknown.fTextStyle = u"Nowhere";
    fill(1, 2, unknown);
    InterfacePtr<IStyleList> styles(db, document->GetDocWorkSpace(), IID_ISTYLELIST);
    // Looks the name up directly in the list, because getStyleUID would make the missing style and
    // spoil the check.
    EXPECT_EQ(inVORNCompatUtils::getParaStyleUID(styles.get(), u"Nowhere"), kInvalidUID);
}

// A handler that makes the style when it is told that one is missing leaves nothing to make: the
// style is its, with no warning, no failed command and no event after.
TEST_F(CellData, AStyleThatAHandlerMakesBeforeCreationIsTaken) {
    InterfacePtr<IDocument> document(inVORNLogicUtils::queryDocument(UIDRef(db, uid)));
    const UIDRef workspace(db, document->GetDocWorkSpace());
    UID made = kInvalidUID;
    // Runs inside the getStyleUID call below and takes the name from the event, so the style
    // exists before that call continues.
    LogicEventObserver handler([&](dtpVORNLogicEvent& logic) {
        if (logic.getValue(u"event") == u"beforeParagraphStyleCreation")
            made = TextStyles::CreateStyle(db, IStyleInfo::kParagraph, logic.getValue(u"paragraphStyleName"),
                                           kInvalidUID, {});
    });
    // The macro binds both arguments by reference and compares them after the call, so made
    // already holds the identifier set by the handler.
    EXPECT_EQ(inVORNPageItemBaseTextHelper::getStyleUID(u"ProductName", workspace), made);
    EXPECT_NE(made, kInvalidUID);
    // Only the event before creation was raised; an event after it would claim a creation that
    // getStyleUID did not do.
    EXPECT_EQ(handler.names, (std::vector<std::u16string>{u"beforeParagraphStyleCreation"}));
    EXPECT_TRUE(recordedAlerts().empty());
    EXPECT_TRUE(app.Alerts().Records().empty()) << "a failed command shows its error";
}

TEST_F(CellData, FillRotationJustificationAndWritingAreAppliedAndAMissingColourReportedOnce) {
    // Sets the four looks in one cell, so the attributes read below all come from a single fill.
    dtpTable::Cell look = textCell(u"v", u"a");
    look.fBackgroundColor = u"Red";
    look.fRotation = 90;
    look.fVJust = 1;
    look.fStoryDirection = 1;
    fill(1, 0, look);
    const TableData table = data(uid);  // kept: the attributes below are read from it
    const TableCellAttributes& a = cell(table, 1, 0).attributes;
    EXPECT_EQ(a.fill, u"Red");
    EXPECT_EQ(a.rotation, 90);
    EXPECT_EQ(a.verticalJustification, 1);
    EXPECT_TRUE(a.verticalWriting);

    dtpTable::Cell absent = textCell(u"w", u"b");
    absent.fBackgroundColor = u"Teal";
    // Three cells ask for the same absent colour, yet one message is expected for all of them.
    for (int32_t column = 0; column < 3; ++column) fill(2, column, absent);
    EXPECT_EQ(cell(data(uid), 2, 2).attributes.fill, u"");
    EXPECT_EQ(recordedAlerts(), (std::vector<std::u16string>{u"Color not found Teal"}));
    // The missing colour leaves the fill empty but does not keep the text out of the cell.
    EXPECT_EQ(Tables::CellText(db, uid, 2, 2), u"w");
}

TEST_F(CellData, ContentWithOriginsGoesInUnderItsReferences) {
    // An origin ending early: its part is marked, the rest follows plainly.
    dtpTable::Cell early = textCell(u"12 mm", u"length");
    // The end moves from 5 to 2, so the markers enclose "12" and " mm" stays outside them.
    early.fContentItems[0].fEndPos = 2;
    fill(0, 0, early);
    EXPECT_EQ(Tables::CellText(db, uid, 0, 0), std::u16string(1, kMarker) + u"12" + kMarker + u" mm");
    // Two origins: the whole content under one reference without object or attribute.
    dtpTable::Cell two = textCell(u"a b", u"x");
    // A second origin makes it unclear which object the content belongs to, so the reference
    // carries the placed text but no O.
    two.addContent(two.fContentItems[0]);
    fill(0, 1, two);
    EXPECT_EQ(Tables::CellText(db, uid, 0, 1), u"a b");
    const dtpXMLElement reference = elementOf(cell(data(uid), 0, 1).attributes.element);
    EXPECT_FALSE(reference.hasAttribute(u"O"));
    EXPECT_EQ(reference.getAttribute(u"PV"), u"a b");
    // No origin: the content alone.
    dtpTable::Cell plain;
    // Nothing is added to the content items here, so the text goes in without any markers.
    plain.fContent = u"free";
    fill(1, 1, plain);
    EXPECT_EQ(Tables::CellText(db, uid, 1, 1), u"free");
}

TEST_F(CellData, UpdatesChangeOnlyWhatDiffers) {
    fill(1, 2, textCell(u"12 mm", u"length"));
    // Opened after the first fill, so the counters start at zero and hold only what the updates
    // do.
    dtpRunContext::Scope run;
    dtpUpdateOptions options;
    // Text and attribute equal what is placed, so nothing is written and the text counter stays at
    // 0.
    update(1, 2, textCell(u"12 mm", u"length"), options);
    EXPECT_EQ(run.counts().getCount(dtpUpdateCounts::kText), 0);
    update(1, 2, textCell(u"14 mm", u"length"), options);
    // The counter adds up over the run: 0 from the equal update plus 1 from this one.
    EXPECT_EQ(run.counts().getCount(dtpUpdateCounts::kText), 1);
    EXPECT_EQ(Tables::CellText(db, uid, 1, 2), u"14 mm");
    EXPECT_EQ(elementOf(cell(data(uid), 1, 2).attributes.element).getAttribute(u"PV"), u"14 mm");
    // Kept placed value: the text stays, the reference is rewritten with it.
    options.dontUpdateValue = true;
    // The server sends "16 mm", but with the option set "14 mm" must remain in the cell.
    update(1, 2, textCell(u"16 mm", u"length"), options);
    EXPECT_EQ(Tables::CellText(db, uid, 1, 2), u"14 mm");

    // A cell without the references flag needs exactly one reference.
    dtpTable::Cell two = textCell(u"new", u"a");
    // With the flag off and two origins the cell is refused, and a message is recorded in place of
    // an update.
    two.fHasReferences = false;
    two.addContent(two.fContentItems[0]);
    // Passes fresh default options, so it is the number of references and not dontUpdateValue that
    // keeps the old text.
    update(1, 2, two, dtpUpdateOptions());
    EXPECT_EQ(Tables::CellText(db, uid, 1, 2), u"14 mm");
    EXPECT_EQ(recordedAlerts(), (std::vector<std::u16string>{
                            u"inVORNPageItemTextTableCellHelper::updateTableCell - each cell should have 1 reference"}));
}

}  // namespace

namespace {

// ---- tables in text

class TablesInText : public TableCells {
protected:
    TablesInText() {
        frames = thread({400});
        // The digits repeat every ten characters, so the digit at position n is n modulo 10 and
        // shows where a table was put in or taken out.
        text()->Insert(0, u"0123456789012345678901234567890123456789012345");
    }
    // Builds a server table of empty cells. The table starts without rows, so it is the loop that
    // gives it them; with 0 rows it still has its columns.
    static dtpTable server(size_t rows, size_t columns) {
        dtpTable t;
        for (size_t r = 0; r < rows; ++r) t.getRow(r).fCells.resize(columns);
        t.fColumns.resize(columns);
        // Unit 3 is the one that convertTableUnit below leaves alone and converts to.
        for (dtpTable::Column& c : t.fColumns) c.fWidth = {3, 80.0, false};
        return t;
    }
    // Inserts the leading rows up to rowEnd at position 10 of the story. The result is null when
    // there are no rows to place.
    std::unique_ptr<dtpPageItem> insert(const dtpTable& table, int32_t rowEnd, int32_t strokeOrder) {
        dtpXMLElement element;
        element.name = dtpTableRef::kTagName;
        element.setAttribute(u"TT", u"variants");
        dtpTableRef reference(element, nullptr);
        inVORNPageItemTextHelper frame(UIDRef(db, frames[0]));
        auto owner = inVORNLogicUtils::createPageItem(UIDRef(db, frames[0]));
        return frame.insertTableFragment(*owner, table, reference, 10, rowEnd, false, strokeOrder);
    }
    // The cast to a reference throws if the item is not a table, so a wrong kind of item ends the
    // test here.
    static UID tableOf(dtpPageItem& item) {
        return dynamic_cast<inVORNPageItemTableHelper*>(dynamic_cast<dtpPageItemTable&>(item).getTableHelper())
            ->getModelUIDRef()
            .GetUID();
    }
    std::vector<UID> frames;
};

TEST_F(TablesInText, AFragmentHasTheLeadingRowsAndAnEmptyRowWhenTheTableGoesOn) {
    // With rowEnd 3 of 5 rows, three are placed and an empty one follows, which makes 4; with
    // rowEnd 5 nothing is left over and there are just 5. The stroke order is stored as another
    // number: 1 becomes 0, 7 becomes 1 and 2 stays 2.
    struct Case {
        size_t serverRows;
        int32_t rowEnd;
        int32_t strokeOrder;
        int32_t rows;
        bool emptyLastRow;
        int32_t storedOrder;
    } cases[] = {{5, 5, 1, 5, false, 0}, {5, 3, 7, 4, true, 1}, {5, 3, 2, 4, true, 2}};
    for (const Case& k : cases) {
        std::unique_ptr<dtpPageItem> item = insert(server(k.serverRows, 3), k.rowEnd, k.strokeOrder);
        ASSERT_NE(item, nullptr) << k.rowEnd;
        const UID uid = tableOf(*item);
        const TableData placed = data(uid);
        EXPECT_EQ(placed.RowCount(), k.rows) << k.rowEnd;
        EXPECT_EQ(placed.ColumnCount(), 3);
        EXPECT_EQ(placed.StrokeOrder(), k.storedOrder) << k.strokeOrder;
        EXPECT_DOUBLE_EQ(cell(placed, 1, 1).attributes.strokes[kSideTop].weight, 0);  // borders cleared
        dtpTableRef reference(elementOf(placed.Element()), nullptr);
        EXPECT_EQ(reference.hasEmptyLastRow(), k.emptyLastRow) << k.rowEnd;
        EXPECT_EQ(reference.getAttribute(u"TT"), u"variants");
        EXPECT_EQ(Tables::TextRange(db, uid).first, 10);
        // Takes the table out again, so the next case meets the original text and position 10
        // means the same place.
        Tables::DeleteTable(db, uid);
    }
    // No rows: no table.
    const int32_t length = text()->TotalLength();
    EXPECT_EQ(insert(server(0, 3), 0, 1), nullptr);
    // The unchanged length shows that no trace of the refused table was left in the text.
    EXPECT_EQ(text()->TotalLength(), length);
}

TEST_F(TablesInText, TablesAreDeletedOrReplacedThroughTheTableText) {
    // The later position is filled first, so inserting at 10 afterwards does not change what 40
    // meant; the first table merely pushes this one further back.
    UID second = Tables::InsertTable(db, story, 40, TableData(1, 1));
    UID first = Tables::InsertTable(db, story, 10, TableData(1, 1));
    auto one = inVORNLogicUtils::createPageItem(UIDRef(db, first));
    auto two = inVORNLogicUtils::createPageItem(UIDRef(db, second));
    inVORNPageItemTextHelper frame(UIDRef(db, frames[0]));
    EXPECT_EQ(frame.deleteTable(0), 0);  // a frame's text has no table of its own
    // Text and end position are taken while both tables are in place, because both are needed to
    // work out what must remain.
    const std::u16string before = text()->GetContent().Text();
    const int32_t end = Tables::TextRange(db, second).second;
    // The tables are passed in reverse order, yet the result is 10, the start of the earlier one.
    // Everything from there to the end of the later table goes, including the text between them.
    EXPECT_EQ(frame.deleteTables({dynamic_cast<dtpPageItemTable*>(two.get()), dynamic_cast<dtpPageItemTable*>(one.get())}), 10);
    EXPECT_EQ(text()->GetContent().Text(), before.substr(0, 10) + before.substr(static_cast<size_t>(end)));
    EXPECT_FALSE(db->IsValidUID(first));
    EXPECT_FALSE(db->IsValidUID(second));
    EXPECT_EQ(frame.deleteTables({}), 0);

    // The table's own text helper replaces it by plain text, or deletes it.
    UID table = Tables::InsertTable(db, story, 5, TableData(2, 2));
    // The table helper is a temporary that ends with this statement, so the text helper must be
    // able to work without it.
    auto adaptor = inVORNPageItemTableHelper(UIDRef(db, table)).createTextHelper();
    ASSERT_NE(adaptor, nullptr);
    EXPECT_EQ(adaptor->getParts().size(), 1u);
    adaptor->replaceTable(u"<b>");
    // Five characters before the table, three of replacement and the "5" that followed make 9. The
    // angle brackets arrive as plain text and are not read as a tag.
    EXPECT_EQ(text()->GetContent().Text().substr(0, 9), u"01234<b>5");
    EXPECT_FALSE(db->IsValidUID(table));
    table = Tables::InsertTable(db, story, 3, TableData(2, 2));
    adaptor = inVORNPageItemTableHelper(UIDRef(db, table)).createTextHelper();
    // Returns the position where the table stood, 3.
    EXPECT_EQ(adaptor->deleteTable(0), 3);
    EXPECT_FALSE(db->IsValidUID(table));
}

TEST_F(TablesInText, MeasuresInUnitsTheHostKnowsBecomePoints) {
    inVORNPageItemTextHelper frame(UIDRef(db, frames[0]));
    // Only unit 2 is converted: 10 times 72 / 25.4 is about 28.35, and the unit becomes 3. The
    // other units keep both unit and value.
    struct Case {
        int32_t unit;
        double value;
        int32_t unitAfter;
        double valueAfter;
    } cases[] = {{3, 12.0, 3, 12.0}, {1, 0.0, 1, 0.0}, {0, 5.0, 0, 5.0}, {2, 10.0, 3, 10.0 * 72 / 25.4}, {4, 5.0, 4, 5.0}};
    for (const Case& k : cases) {
        dtpPageItemTextHelper::TableMeasure measure{k.unit, k.value};
        // Changes the measure in place, so each case starts from a new one.
        frame.convertTableUnit(measure);
        EXPECT_EQ(measure.unit, k.unitAfter) << k.unit;
        // The converted value is a rounded quotient, so it is compared within a tiny tolerance and
        // not for equality.
        EXPECT_NEAR(measure.value, k.valueAfter, 1e-9) << k.unit;
    }
}

}  // namespace
