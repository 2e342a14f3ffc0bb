// The host document helper on stand-in documents: page numbers, page lookup, column data and used
// space, columns and page size, units, layers and layer mappings, master pages, page creation and
// deletion, append and flatten; and the command utilities it runs on.
#include "FileContent.h"
#include "ScopedInstall.h"
#include "LogicTestSupport.h"

#include "CmdUtils.h"
#include "DocumentStructure.h"
#include "Graphics.h"
#include "IColumns.h"
#include "IDocument.h"
#include "IDocumentLayer.h"
#include "ErrorUtils.h"
#include "IGeometry.h"
#include "IHierarchy.h"
#include "IItemLayer.h"
#include "ILayerList.h"
#include "IMargins.h"
#include "IMasterPage.h"
#include "IMasterSpreadList.h"
#include "IPageList.h"
#include "ISection.h"
#include "ISectionList.h"
#include "ISpread.h"
#include "IStringData.h"
#include "IStructureCmdData.h"
#include "TextFrames.h"
#include "TransformUtils.h"
#include "dtpPageInfo.h"
#include "dtpRect.h"
#include "dtpPageItem.h"
#include "dtpPageItemIterator.h"
#include "dtpPagePlaceData.h"
#include "dtpVORNStringUtils.h"
#include "inVORNCommandSequence.h"
#include "inVORNDocumentHelper.h"
#include "inVORNLogicUtils.h"
#include "inVORNUserMessageHandler.h"
#include "logicEventObserver.h"

#include <fstream>
#include <sstream>

namespace {

using Names = std::set<std::u16string>;
// Passed as the list of items to leave out where a call should count everything on the page.
const std::vector<dtpPageItem*> kNothing;

// Shared ground for the tests below: it builds documents in memory and reads them back straight
// through the host interfaces. The helper's answers are thus checked against the document itself,
// not against the helper.
class DocumentHelper : public LogicHost {
protected:
    ScopedSetting<dtpUserMessageHandler*> installedHandler{dtpUserMessageHandler::install, &handler};
    inVORNUserMessageHandler handler;

    // Margins are not set here, so a page keeps the setup's own. Several tests count on these
    // being 36 points: on the default 400 wide page a single column then runs from x 36 to 364,
    // which is 328 wide.
    IDataBase* newDoc(int32_t pages, bool facing = false, double width = 400, double height = 600) {
        DocumentSetup setup;
        setup.pages = pages;
        setup.facingPages = facing;
        setup.pageWidth = width;
        setup.pageHeight = height;
        return DocumentModel::NewDocument(setup);
    }
    static UIDRef root(IDataBase* db) { return UIDRef(db, db->GetRootUID()); }
    // The index counts from 0, as in the helper's page index arguments. Page numbers and the
    // spread numbers of getPageIndex and makeSinglePage count differently.
    static UID page(IDataBase* db, int32_t index) {
        return InterfacePtr<IPageList>(root(db), IID_IPAGELIST)->GetNthPageUID(index);
    }
    static int32_t pageCount(IDataBase* db) { return InterfacePtr<IPageList>(root(db), IID_IPAGELIST)->GetPageCount(); }
    // A page's direct parent in the hierarchy is its spread, so two pages lie on one spread
    // exactly when this gives the same UID for both.
    static UID spreadOf(IDataBase* db, int32_t pageIndex) {
        return InterfacePtr<IHierarchy>(db, page(db, pageIndex), IID_IHIERARCHY)->GetParentUID();
    }
    // An item on the page at the index, given in the page's own coordinates.
    static UID itemOn(IDataBase* db, int32_t pageIndex, PMRect bounds, UID layer = kInvalidUID) {
        // An item's bounds are stored in its spread's coordinates. Adding the page's top left
        // corner on the spread lets a test give plain page coordinates, even for a right page,
        // which does not start at the spread's left edge.
        PMRect onSpread = SpreadBounds(db, page(db, pageIndex));
        return DocumentModel::CreatePageItem(db, spreadOf(db, pageIndex), bounds.Moved(onSpread.left, onSpread.top), layer);
    }
    // The page's rectangle in pasteboard coordinates. The helper takes and reports points, columns
    // and used ranges in these, so expected values are built from this rectangle plus an offset on
    // the page.
    static PMRect pasteboard(IDataBase* db, int32_t pageIndex) {
        return PasteboardBounds(InterfacePtr<IGeometry>(db, page(db, pageIndex), IID_IGEOMETRY).get());
    }
    // A name without a layer gives an invalid UID, which tests as false. The tests use that to
    // check that a layer is absent.
    static UID layerUID(IDataBase* db, const char16_t* name) {
        return InterfacePtr<ILayerList>(root(db), IID_ILAYERLIST)->FindByName(PMString(name, false));
    }
    // With false the helper lists hidden layers too; with true it lists the visible ones alone.
    static Names layerNames(inVORNDocumentHelper& helper) { return helper.getLayers(false); }
};

TEST_F(DocumentHelper, PageNumbersPrefixesAndOffsets) {
    IDataBase* db = newDoc(8);
    inVORNDocumentHelper helper(root(db));
    EXPECT_EQ(helper.getNumPages(), 8);
    // The number is the index plus the section's start and is not held to the document's range: -1
    // gives 0, and 8 gives 9 although the last index is 7.
    EXPECT_EQ(helper.getPageNumber(-1), 0);
    EXPECT_EQ(helper.getPageNumber(8), 9);
    EXPECT_EQ(helper.getPageNumberPrefix(8), u"");

    InterfacePtr<ISectionList> sections(root(db), IID_ISECTIONLIST);
    InterfacePtr<ISection> first(db, sections->GetNthSectionUID(0), IID_ISECTION);
    first->SetName(PMString("S1"));
    // The first section now starts at 3, so index 0 is page 3 and index 3 is page 6.
    first->Set(page(db, 0), 3, PMString(), PMString(), ISection::kArabic, false);
    // The start of 0 does not restart the count: the new section carries on from the one before.
    // Index 4 follows page 6 and becomes 7, with the prefix A- kept apart from the number's text.
    DocumentStructure::AddSection(db, page(db, 4), PMString("S2"), 0, PMString("A-"), ISection::kArabic);
    struct Case {
        int32_t index;
        int32_t number;
        const char16_t* text;
        const char16_t* prefix;
    } cases[] = {{0, 3, u"3", u""}, {3, 6, u"6", u""}, {4, 7, u"7", u"A-"}, {7, 10, u"10", u"A-"}};
    for (const Case& c : cases) {
        EXPECT_EQ(helper.getPageNumber(c.index), c.number) << c.index;
        EXPECT_EQ(helper.getPageNumberStr(c.index), c.text) << c.index;
        EXPECT_EQ(helper.getPageNumberPrefix(c.index), c.prefix) << c.index;
    }
    // The way back from number to index: with a start of 3, number 9 is index 9 - 3 = 6.
    EXPECT_EQ(helper.getPageOffset(9), 6);
    // Two layout names: the pages of the second layout's sections are left out.
    EXPECT_EQ(helper.getNumPages(), 4);

    // Moving the first section's start moves the section that carries on from it as well: index 4
    // becomes 7 + 4 = 11.
    helper.setSectionStart(7);
    EXPECT_EQ(helper.getPageNumber(0), 7);
    EXPECT_EQ(helper.getPageNumber(4), 11);
}

TEST_F(DocumentHelper, PageIndexOfASpreadSide) {
    IDataBase* db = newDoc(6, true);  // spreads: [R] [L R] [L R] [L]
    inVORNDocumentHelper helper(root(db));
    // Spreads are counted from 1 here, so spread 2 holds the indexes 1 and 2. A spread number
    // outside the document, 0 or 9, falls back to index 0, and a side that the spread lacks falls
    // back to the page it has.
    struct Case {
        int32_t spread;
        bool left;
        int32_t index;
    } cases[] = {{2, true, 1}, {2, false, 2}, {3, true, 3}, {0, false, 0}, {9, false, 0},
                 {1, true, 0},  // no left page: the spread's first page
                 {4, false, 5}};
    for (const Case& c : cases) EXPECT_EQ(helper.getPageIndex(c.spread, c.left, true), c.index) << c.spread;
    EXPECT_EQ(helper.getNumSpreads(), 4);
    // Unlike the spread number above, this index counts from 0: page 4 is on the third spread,
    // index 2.
    EXPECT_EQ(helper.getSpreadIndex(4), 2);
    // The argument goes in as a page index of the document and comes back as the page's place
    // within its spread. Pages 3 and 4 share a spread, so 4 comes back as 1. Callers that still
    // need the document index must keep a copy.
    int32_t index = 4;
    InterfacePtr<ISpread> spread(helper.queryISpreadForPageIndex(index));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(GetUID(spread.get()), spreadOf(db, 4));
    index = 6;
    EXPECT_FALSE(InterfacePtr<ISpread>(helper.queryISpreadForPageIndex(index)));
}

TEST_F(DocumentHelper, PageUnderAPointAndPageInfo) {
    IDataBase* db = newDoc(3, true);
    inVORNDocumentHelper helper(root(db));
    PMRect left = pasteboard(db, 1), right = pasteboard(db, 2);
    // The answer is a page number, not an index, so the page at index 1 is reported as 2. A point
    // on no page gives -1, even when it is only one point off.
    EXPECT_EQ(helper.getPageNumberAtLocation(left.right, left.top + 10), 2) << "the shared edge: the earlier page";
    EXPECT_EQ(helper.getPageNumberAtLocation(right.right + 1, right.top), -1);

    InterfacePtr<IMargins>(db, page(db, 1), IID_IMARGINS)->SetMargins(12, 12, 12, 12);
    // Column positions are pairs of left and right edges measured from the left margin. With
    // margins of 12 the inner width is 400 - 24 = 376, split into two columns of 180 with a gap of
    // 16.
    InterfacePtr<IColumns>(db, page(db, 1), IID_ICOLUMNS)->SetColumns({0, 180, 196, 376}, false);
    dtpPageInfo info;
    ASSERT_TRUE(helper.getPageInfo(info, 1));
    EXPECT_EQ(info.pageNumber, 2);
    EXPECT_EQ(info.bounds, (dtpRect{left.left, left.top, left.right, left.bottom}));
    dtpRect margin{left.left + 12, left.top + 12, left.right - 12, left.bottom - 12};
    EXPECT_EQ(info.margins, margin);
    ASSERT_EQ(info.columns.size(), 2u);
    // The second column comes back on the pasteboard, with the left margin added to 196 and 376.
    // Its height is that of the margin box.
    EXPECT_EQ(info.columns[1], (dtpRect{margin.left + 196, margin.top, margin.left + 376, margin.bottom}));
    // The record still holds the values of page 1 from the call above. A failed lookup must
    // overwrite the number with -1, so that a caller does not take the old page for the answer.
    EXPECT_FALSE(helper.getPageInfo(info, 3));
    EXPECT_EQ(info.pageNumber, -1);
}

TEST_F(DocumentHelper, ColumnDataOfThePageUnderOrNearestAPoint) {
    IDataBase* db = newDoc(3, true);
    inVORNDocumentHelper helper(root(db));
    PMRect first = pasteboard(db, 0), left = pasteboard(db, 1), right = pasteboard(db, 2);
    // Unlike getPageNumberAtLocation, which gives a shared edge to the earlier page, this lookup
    // counts the right edge as outside. A point on no page is not refused but goes to the page
    // with the smallest gap.
    struct Case {
        double x, y;
        int32_t page;
    } cases[] = {
        {first.left - 0.5, first.top + 10, 0},      // by its left gap
        {left.right, left.top + 10, 2},             // the right edge is not inside, the next page holds it
        {right.right, right.top + 10, 2},           // on no page: the nearest, gap 0
        {first.left + 1, first.bottom + 1e-9, 0},  // the bottom edge is inside, within the tolerance
        {first.left + 1, first.bottom + 5, 0},      // in the gap below the first spread, nearer to it
    };
    for (const Case& c : cases) {
        dtpPagePlaceData data;
        ASSERT_TRUE(helper.getColumnData(data, c.x, c.y, false)) << c.x << "," << c.y;
        EXPECT_EQ(data.pageIndex, c.page) << c.x << "," << c.y;
    }
    dtpPagePlaceData data;
    // The overload by page index takes no nearest page: index 3 of three pages fails further down.
    // The lone column is the page less its margins of 36, and page 1 opens the second spread,
    // index 1.
    ASSERT_TRUE(helper.getColumnData(data, 1, false, kNothing));
    EXPECT_EQ(data.spreadIndex, 1);
    ASSERT_EQ(data.columns.size(), 1u);
    EXPECT_EQ(data.columns[0].left, left.left + 36);
    EXPECT_EQ(data.columns[0].bottom, left.bottom - 36);
    EXPECT_FALSE(helper.getColumnData(data, 3, false, kNothing));

    // A page without columns: true, no columns.
    InterfacePtr<IColumns>(db, page(db, 1), IID_ICOLUMNS)->SetColumns({}, false);
    // Having no columns is not a failure. Callers must look at the column list itself and not take
    // a true result as a promise that there is one.
    ASSERT_TRUE(helper.hasColumnData(data, 1));
    EXPECT_TRUE(data.columns.empty());
}

TEST_F(DocumentHelper, UsedSpaceMergesOverlapsPerColumn) {
    IDataBase* db = newDoc(1);
    // Within the margins the page is 400 - 72 = 328 wide. The columns are 150 and 158 wide with a
    // gap of 20.
    InterfacePtr<IColumns>(db, page(db, 0), IID_ICOLUMNS)->SetColumns({0, 150, 170, 328}, false);
    inVORNDocumentHelper helper(root(db));
    PMRect p = pasteboard(db, 0);
    // Column 1 spans x 36..186, column 2 206..364 (page coordinates).
    itemOn(db, 0, {40, 100, 80, 200});
    // Overlaps the item above from 150 to 200, so the two make one range, 100 to 300, not two.
    itemOn(db, 0, {50, 150, 90, 300});
    itemOn(db, 0, {100, 400, 300, 450});  // across both columns
    itemOn(db, 0, {210, 450, 250, 500});  // touches the item above: one range
    itemOn(db, 0, {210, 520, 250, 520});  // flat: nothing
    dtpPagePlaceData data;
    // The third argument asks for the used space. Each column gets the vertical ranges of the
    // items that reach into it, sorted from the top and given on the pasteboard, hence the p.top
    // in the expected values.
    ASSERT_TRUE(helper.getColumnData(data, 0, true, kNothing));
    ASSERT_EQ(data.columns.size(), 2u);
    using Ranges = std::vector<dtpPagePlaceData::Range>;
    // The item from x 100 to 300 meets both columns and so adds 400 to 450 to each. In the second
    // column it touches the item starting at 450, and the shared end joins them into 400 to 500.
    EXPECT_EQ(data.columns[0].ranges, (Ranges{{p.top + 100, p.top + 300}, {p.top + 400, p.top + 450}}));
    EXPECT_EQ(data.columns[1].ranges, (Ranges{{p.top + 400, p.top + 500}}));

    // The items being moved are left out: they occupy nothing of the page they arrive on.
    const PMRect onSpread = SpreadBounds(db, page(db, 0));
    const UID frame =
        TextFrames::CreateTextFrame(db, spreadOf(db, 0), PMRect(210, 600, 250, 700).Moved(onSpread.left, onSpread.top));
    // The ignore list holds plain pointers. This wrapper owns the item object and has to live
    // until the last call that gets the list.
    const std::unique_ptr<dtpPageItem> moving = inVORNLogicUtils::createPageItem(UIDRef(db, frame));
    ASSERT_TRUE(moving);
    ASSERT_TRUE(helper.getColumnData(data, 0, true, kNothing));
    // First without the ignore list, to show that the frame does take up 600 to 700. Otherwise its
    // absence in the next check would prove nothing.
    EXPECT_EQ(data.columns[1].ranges, (Ranges{{p.top + 400, p.top + 500}, {p.top + 600, p.top + 700}}));
    const std::vector<dtpPageItem*> ignore = {moving.get()};
    ASSERT_TRUE(helper.getColumnData(data, 0, true, ignore));
    EXPECT_EQ(data.columns[1].ranges, (Ranges{{p.top + 400, p.top + 500}}));
}

TEST_F(DocumentHelper, NextColumnDataAddsAPageThatTheSavedFileKeeps) {
    IDataBase* db = newDoc(5);
    inVORNDocumentHelper helper(root(db));
    dtpPagePlaceData data;
    bool created = false;
    // The record says which page to go on from. An unfilled one must fail before a page is added,
    // so the page count is checked too.
    EXPECT_FALSE(helper.getNextColumnData(data, false, kNothing, created)) << "a record never filled";
    EXPECT_EQ(pageCount(db), 5);

    ASSERT_TRUE(helper.getColumnData(data, 3, false, kNothing));
    // The same record is both start and result: it moves from index 3 to the existing page 4, and
    // created stays false because nothing had to be added.
    ASSERT_TRUE(helper.getNextColumnData(data, false, kNothing, created));
    EXPECT_EQ(data.pageIndex, 4);
    EXPECT_FALSE(created);
    // Index 4 was the last page, so this step appends one and reports it through created. Callers
    // can tell from the flag that the document has changed.
    ASSERT_TRUE(helper.getNextColumnData(data, true, kNothing, created));
    EXPECT_EQ(data.pageIndex, 5);
    EXPECT_TRUE(created);
    EXPECT_EQ(data.columns.size(), 1u);

    // Saving and opening again shows that the added page is part of the stored document and not
    // just of the one in memory.
    std::string path = (home / "six.vdoc").string();
    ASSERT_TRUE(DocumentModel::SaveAs(db, path));
    IDataBase* reopened = DocumentModel::Open(path, true);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(pageCount(reopened), 6);
}

TEST_F(DocumentHelper, ColumnsPageSizeAndUnits) {
    IDataBase* db = newDoc(2);
    inVORNDocumentHelper helper(root(db));
    PMRect p = pasteboard(db, 1);
    dtpPagePlaceData data;
    // A column record lists left, right, top, bottom and its ranges. The edges are on the
    // pasteboard, and setColumns takes the left margin off: 36, 200, 212 and 376 become 0, 164,
    // 176 and 340.
    data.columns = {{p.left + 36, p.left + 200, 0, 0, {}}, {p.left + 212, p.left + 376, 0, 0, {}}};
    ASSERT_TRUE(helper.setColumns(1, data));
    InterfacePtr<IColumns> columns(db, page(db, 1), IID_ICOLUMNS);
    EXPECT_EQ(columns->GetColumnPositions(), (std::vector<double>{0, 164, 176, 340}));
    EXPECT_FALSE(columns->IsHorizontalBands());
    // Two columns with one left edge stay side by side; three make bands.
    data.columns = {{10, 100, 50, 90, {}}, {10, 100, 100, 200, {}}};
    ASSERT_TRUE(helper.setColumns(1, data));
    EXPECT_FALSE(columns->IsHorizontalBands());
    // The third column with the same left edge turns the set into bands, and the positions now
    // come from the tops and bottoms. Measured from the first top, 50, the edges 50, 90, 100, 200,
    // 210 and 300 become 0, 40, 50, 150, 160 and 250.
    data.columns.push_back({10, 100, 210, 300, {}});
    ASSERT_TRUE(helper.setColumns(1, data));
    EXPECT_TRUE(columns->IsHorizontalBands());
    EXPECT_EQ(columns->GetColumnPositions(), (std::vector<double>{0, 40, 50, 150, 160, 250}));
    // An empty record is refused rather than taken as a wish for no columns. The next call fails
    // for the other reason: its columns are good, but the document has no index 2.
    EXPECT_FALSE(helper.setColumns(1, dtpPagePlaceData()));
    EXPECT_FALSE(helper.setColumns(2, data));

    // The history has to be switched on before the count is taken, since the check below compares
    // its length before and after a height change that is too small to matter.
    app.Commands().KeepHistory(true);
    const size_t commands = app.Commands().History().size();
    helper.setPageHeight(600 + 1e-9);
    EXPECT_EQ(app.Commands().History().size(), commands) << "no command for a change below the tolerance";
    helper.setPageHeight(700);
    EXPECT_EQ(helper.resizeToAllowPageBelowMargin(), 700);
    // The helper fills top, left, right, bottom in that order, while PMRect is built from left,
    // top, right, bottom. The first two are therefore swapped when the rectangles are put
    // together.
    double top = 0, left = 0, right = 0, bottom = 0;
    ASSERT_TRUE(helper.getPasteboardDimensions(top, left, right, bottom, 5));
    EXPECT_EQ((PMRect{left, top, right, bottom}), pasteboard(db, 0)) << "past the last spread: the first";
    // The box is a mixed one: it starts at the margins, 36 in from the page's top left corner, but
    // ends at the page's own right and bottom edges.
    ASSERT_TRUE(helper.getPageDimensions(top, left, right, bottom, 1));
    EXPECT_EQ((PMRect{left, top, right, bottom}), (PMRect{36, pasteboard(db, 1).top + 36, 400, pasteboard(db, 1).bottom}));

    EXPECT_DOUBLE_EQ(helper.convertMillimetresToPoints(25.4), 72);
    double value = 72;
    // Converts in place, so the value passed in is overwritten: 72 points are one inch, or 25.4
    // millimetres.
    helper.convertDTPToMillimetres(value);
    EXPECT_DOUBLE_EQ(value, 25.4);
    double x = 0, y = 0;
    // The page is counted from 1, so 4 means index 3. Asking for a place past the end changes the
    // document, unlike the other lookups here, which fail or fall back.
    ASSERT_TRUE(helper.getPageNCoordinates(4, x, y));  // adds pages 3 and 4
    EXPECT_EQ(pageCount(db), 4);
    EXPECT_EQ((PMPoint{x, y}), (PMPoint{pasteboard(db, 3).left, pasteboard(db, 3).top}));
}

TEST_F(DocumentHelper, LayerMappingsRenameDuplicateAndDelete) {
    struct Case {
        const char* what;
        std::vector<std::u16string> layers;
        // Maps a layer's name to the names it should have afterwards. A layer that is neither a
        // source nor a target goes, like Images. The first target renames the layer, and a further
        // one gets a copy of it.
        inVORNDocumentHelper::LayerMapping mapping;
        Names after;
    } cases[] = {
        {"rename, duplicate, delete",
         {u"Base", u"Text", u"Images"},
         {{u"Base", {u"Base"}}, {u"Text", {u"Text DE", u"Text EN"}}},
         {u"Base", u"Text DE", u"Text EN"}},
        {"target exists: the source goes", {u"A", u"B"}, {{u"A", {u"B"}}}, {u"B"}},
        {"empty: the last in name order stays", {u"A", u"C", u"B"}, {}, {u"C"}},
    };
    for (const Case& c : cases) {
        IDataBase* db = newDoc(1);
        inVORNDocumentHelper helper(root(db));
        // A new document already has one layer, Layer 1. Renaming it to the first name of the case
        // leaves no extra layer that would show up in the result.
        InterfacePtr<IDocumentLayer>(db, layerUID(db, u"Layer 1"), IID_IDOCUMENTLAYER)->SetName(PMString(c.layers[0], false));
        for (size_t i = 1; i < c.layers.size(); ++i) ASSERT_TRUE(helper.createLayer(c.layers[i]));
        // Only the first case has a layer of this name. In the others the UID is invalid and the
        // checks on the item are skipped.
        UID text = layerUID(db, u"Text");
        if (text) itemOn(db, 0, {10, 10, 20, 20}, text);
        helper.applyLayerMapping(c.mapping);
        EXPECT_EQ(layerNames(helper), c.after) << c.what;
        if (!text) continue;
        // The same UID under the new name means that items on the layer need no move. The second
        // target is a new layer, and the count of 1 below shows that it received its own copy of
        // the item.
        EXPECT_EQ(layerUID(db, u"Text DE"), text) << "the layer itself is renamed";
        EXPECT_EQ(DocumentStructure::ItemsOnLayer(db, layerUID(db, u"Text EN")).size(), 1u);
    }
}

TEST_F(DocumentHelper, LayerVisibilityAndCreation) {
    IDataBase* db = newDoc(1);
    inVORNDocumentHelper helper(root(db));
    ASSERT_TRUE(helper.createLayer(u"B"));
    ASSERT_TRUE(helper.createLayer(u"C"));
    InterfacePtr<IDocumentLayer>(db, layerUID(db, u"Layer 1"), IID_IDOCUMENTLAYER)->SetName(PMString("A"));
    InterfacePtr<IDocumentLayer>(db, layerUID(db, u"A"), IID_IDOCUMENTLAYER)->SetVisible(false);
    InterfacePtr<IDocumentLayer>(db, layerUID(db, u"C"), IID_IDOCUMENTLAYER)->SetLocked(true);
    // Hidden A is left out, while locked C stays in: the lock has no part in visibility.
    EXPECT_EQ(helper.getLayers(true), (Names{u"B", u"C"}));

    // The second argument says whether a missing layer may be made. It matters only for Z, which
    // does not exist; for an existing layer the lock decides, so C is refused even with true.
    EXPECT_TRUE(helper.canCreateOnLayer(u"B", false));
    EXPECT_FALSE(helper.canCreateOnLayer(u"C", true)) << "locked";
    EXPECT_TRUE(helper.canCreateOnLayer(u"Z", true));
    EXPECT_FALSE(helper.canCreateOnLayer(u"Z", false));
    // B was allowed just above, so a refusal here can come only from the veto code. The veto goes
    // before the state of the layer.
    for (int32_t code : {0xFF01, 0x0207}) {
        inVORNDocumentHelper::setLocaleVeto(code);
        EXPECT_FALSE(helper.canCreateOnLayer(u"B", true)) << std::hex << code;
    }
    inVORNDocumentHelper::setLocaleVeto(0x0409);
    EXPECT_TRUE(helper.canCreateOnLayer(u"B", false));
    // The veto is set on the class, not on one helper, so a code left behind would carry over into
    // the answers of later tests.
    inVORNDocumentHelper::setLocaleVeto(-1);

    // The list is the whole set to keep: B is deleted. A was hidden and is shown again, because
    // the layers kept are made visible as well.
    helper.setLayers({u"A", u"C"});
    EXPECT_EQ(layerNames(helper), (Names{u"A", u"C"}));
    EXPECT_EQ(helper.getLayers(true), (Names{u"A", u"C"}));
    helper.setVisibleLayers({});
    EXPECT_TRUE(helper.getLayers(true).empty());

    // Without leave to create, the lookup must have no side effect. The next check reads the layer
    // list to make sure that no layer was made along the way.
    EXPECT_EQ(inVORNLogicUtils::getLayerUID(root(db), u"New", false), kInvalidUID);
    EXPECT_FALSE(layerUID(db, u"New"));
    UID made = inVORNLogicUtils::getLayerUID(root(db), u"New", true);
    EXPECT_EQ(made, layerUID(db, u"New"));
    // Asking again finds the layer made before and returns the same UID, so repeated calls do not
    // pile up layers of one name.
    EXPECT_EQ(inVORNLogicUtils::getLayerUID(root(db), u"New", true), made);
}

TEST_F(DocumentHelper, AnAbortedLayerRenameLeavesTheFileAsItWas) {
    IDataBase* db = newDoc(2);
    std::string path = (home / "before.vdoc").string(), after = (home / "after.vdoc").string();
    ASSERT_TRUE(DocumentModel::SaveAs(db, path));
    {
        // The sequence is left open at the end of the block, so its destructor takes the rename
        // back. It is declared before the helper and so outlives it.
        inVORNCommandSequence sequence(PMString("0xa7a00kRenameLayer"), true);
        inVORNDocumentHelper helper(root(db));
        helper.applyLayerMapping({{u"Layer 1", {u"Renamed"}}});
        // Shows that the rename did happen inside the block. Without this, a mapping that did
        // nothing would pass the checks after it.
        ASSERT_TRUE(layerUID(db, u"Renamed"));
    }
    EXPECT_FALSE(layerUID(db, u"Renamed"));
    // Comparing the two files byte for byte catches traces of the undone rename that the layer
    // list would not show. It relies on equal documents being saved to equal bytes.
    ASSERT_TRUE(DocumentModel::SaveAs(db, after));
    EXPECT_EQ(ReadFile(after), ReadFile(path));
}

TEST_F(DocumentHelper, PagesAreCreatedAfterTheLastWithItsMasterAndInsertedAfterAPage) {
    IDataBase* db = newDoc(4, true);  // [R] [L R] [L]
    UID b = DocumentStructure::AddMasterSpread(db, PMString("B"), PMString("Master"), 2, PageFormat{});
    inVORNDocumentHelper helper(root(db));
    // Put on the last page, because createPage copies the master of the page it follows. A master
    // is named by its prefix, a dash and its name.
    helper.applyMasterPage(u"B-Master", 3);
    EXPECT_EQ(helper.getMasterPageName(3), u"B-Master");
    ASSERT_TRUE(helper.createPage());
    ASSERT_EQ(pageCount(db), 5);
    EXPECT_EQ(spreadOf(db, 4), spreadOf(db, 3)) << "on the last spread";
    EXPECT_EQ(helper.getMasterPageName(4), u"B-Master");

    // An unknown master name leaves the page with the one it had, here A-Master.
    helper.applyMasterPage(u"C-Master", 0);
    EXPECT_EQ(helper.getMasterPageName(0), u"A-Master");
    helper.applyMasterPage(u"A-Master", 9);

    // The first argument is the count, the second the index to insert after. The new pages take
    // the indexes 3 and 4 on the spread of page 2, which grows from 2 pages to 4, and they get the
    // master of page 2.
    ASSERT_TRUE(helper.insertPages(2, 2));  // after the right page of spread 2
    ASSERT_EQ(pageCount(db), 7);
    EXPECT_EQ(spreadOf(db, 4), spreadOf(db, 2));
    EXPECT_EQ(InterfacePtr<ISpread>(db, spreadOf(db, 2), IID_ISPREAD)->GetNumPages(), 4);
    EXPECT_EQ(InterfacePtr<IMasterPage>(db, page(db, 3), IID_IMASTERPAGE)->GetMasterSpreadUID(),
              InterfacePtr<IMasterPage>(db, page(db, 2), IID_IMASTERPAGE)->GetMasterSpreadUID());
    EXPECT_NE(b, kInvalidUID);
}

// As a layout application adds pages: each in a spread of its own, with facing pages a new
// spread's left page and then its right page; the first spread keeps its right page alone.
TEST_F(DocumentHelper, ANewPageComesInANewSpreadOrCompletesAFacingPair) {
    const struct {
        const char* name;
        int32_t pages;
        bool facing;
        std::vector<int32_t> pagesPerSpread;  // after three pages more
    } cases[] = {
        {"single pages", 1, false, {1, 1, 1, 1}},
        {"facing, first page alone", 1, true, {1, 2, 1}},
        {"facing, after a pair", 3, true, {1, 2, 2, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IDataBase* db = newDoc(c.pages, c.facing);
        inVORNDocumentHelper helper(root(db));
        // Traced for the case after a pair: the document starts as 1, 2. The first new page opens
        // a spread, the second completes it and the third opens another, which gives 1, 2, 2, 1.
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(helper.createPage());
        InterfacePtr<ISpreadList> spreads(db, db->GetRootUID(), IID_ISPREADLIST);
        std::vector<int32_t> perSpread;
        for (int32_t i = 0; i < spreads->GetSpreadCount(); ++i)
            perSpread.push_back(InterfacePtr<ISpread>(db, spreads->GetNthSpreadUID(i), IID_ISPREAD)->GetNumPages());
        EXPECT_EQ(perSpread, c.pagesPerSpread);
    }
}

// The look-ahead for the next spread asks this instead of making a page and deleting it again,
// so its answer for the last page must be the spread that createPage really appends to.
TEST_F(DocumentHelper, TheNextPagesSpreadIsKnownWithoutMakingThePage) {
    IDataBase* db = newDoc(4, true);  // [R] [L R] [L]
    inVORNDocumentHelper helper(root(db));
    // Records the names of page events while it lives. The callback has nothing to do, since only
    // the absence of events matters here.
    LogicEventObserver recorder([](dtpVORNLogicEvent&) {});
    // Page 1 is a left page, so page 2 beside it shares spread 1. Page 3 stands alone on the left
    // of spread 2, so a page still to be made would join it there and the answer is 2, not 3.
    struct Case {
        int32_t page, nextSpread;
    } cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 2}};
    for (const Case& c : cases) {
        int32_t spread = -1;
        ASSERT_TRUE(helper.getSpreadIndexOfNextPage(c.page, spread)) << c.page;
        EXPECT_EQ(spread, c.nextSpread) << c.page;
    }
    int32_t spread = -1;
    EXPECT_FALSE(helper.getSpreadIndexOfNextPage(4, spread)) << "no page to follow";
    EXPECT_FALSE(helper.getSpreadIndexOfNextPage(-1, spread));
    EXPECT_EQ(pageCount(db), 4);
    EXPECT_TRUE(recorder.names.empty()) << "no page made, no page event";

    // Asks first and makes the page afterwards, so that the forecast is held against the spread on
    // which the page really lands.
    ASSERT_TRUE(helper.getSpreadIndexOfNextPage(3, spread));
    ASSERT_TRUE(helper.createPage());
    EXPECT_EQ(helper.getSpreadIndex(4), spread);
}

TEST_F(DocumentHelper, PageCreationRaisesItsPageEventsAroundTheCommand) {
    // The callback writes here by reference, so the list has to be declared before the recorder
    // and outlive it.
    std::vector<int32_t> pagesSeen;
    LogicEventObserver recorder(
        [&pagesSeen](dtpVORNLogicEvent& logic) { pagesSeen.push_back(logic.getDocument()->getNumPages()); });
    IDataBase* db = newDoc(2);
    inVORNDocumentHelper helper(root(db));
    ASSERT_TRUE(helper.createPage());
    ASSERT_TRUE(helper.insertPages(2, 0));
    using Events = std::vector<std::u16string>;
    EXPECT_EQ(recorder.names, (Events{u"beforeAddPage", u"afterAddPage", u"beforeInsertPages", u"afterInsertPages"}));
    EXPECT_EQ(pagesSeen, (std::vector<int32_t>{2, 3, 3, 5})) << "before and after the pages come";

    recorder.names.clear();
    // A page without facing pages comes in a spread of its own.
    app.Commands().SetFailing(kNewSpreadCmdBoss, true);
    EXPECT_FALSE(helper.createPage());
    EXPECT_EQ(recorder.names, (Events{u"beforeAddPage", u"afterAddPage"})) << "also when the command fails";

    recorder.names.clear();
    // Without its data interface the command cannot be set up, so insertPages fails before
    // anything runs. The closing event belongs to a command that was tried, as in the case above,
    // where it came despite the failure.
    app.Registry().RemoveInterface(kNewPageCmdBoss, IID_IPAGECMDDATA);
    EXPECT_FALSE(helper.insertPages(1, 0));
    EXPECT_EQ(recorder.names, Events{u"beforeInsertPages"}) << "not after a failed lookup";
}

TEST_F(DocumentHelper, PageWalkTakesItemsReachingInAndTheAppliedMastersItems) {
    IDataBase* db = newDoc(3, true);  // [R] [L R]
    UID b = DocumentStructure::AddMasterSpread(db, PMString("B"), PMString("Master"), 2, PageFormat{});
    // On the second page of the master spread, the right one. Page 2 is a right page too and so
    // shows this frame once B is applied to it.
    UID onMasterB = TextFrames::CreateTextFrame(db, b, SpreadBounds(db, InterfacePtr<ISpread>(db, b, IID_ISPREAD)->GetNthPageUID(1)));
    const PMRect left = SpreadBounds(db, page(db, 1)), right = SpreadBounds(db, page(db, 2));
    UID leftOnly = TextFrames::CreateTextFrame(db, spreadOf(db, 1), {left.left + 10, 10, left.left + 50, 50});
    // Reaches 20 points to either side of the edge between the two pages, so both page walks
    // should yield it.
    UID reaching = TextFrames::CreateTextFrame(db, spreadOf(db, 1), {right.left - 20, 60, right.left + 20, 90});
    UID own = TextFrames::CreateTextFrame(db, spreadOf(db, 2), {right.left + 10, 10, right.left + 50, 50});
    inVORNDocumentHelper helper(root(db));
    helper.applyMasterPage(u"B-Master", 2);

    // The walk runs on the reopened file, so that the master's link and the items come from what
    // was stored. The comparison below relies on UIDs staying the same through saving and opening.
    const std::string path = (home / "masters.vdoc").string();
    ASSERT_TRUE(DocumentModel::SaveAs(db, path));
    IDataBase* reopened = DocumentModel::Open(path, true);
    ASSERT_NE(reopened, nullptr);
    inVORNDocumentHelper reopenedHelper(root(reopened));
    dtpPageItemIteratorOptions options;
    options[dtpPageItemIteratorOptions::kTextFrames] = true;
    // Options are captured by reference, so the master option switched on further down applies to
    // the later walks without a new lambda.
    auto walk = [&](int32_t pageIndex) {
        std::vector<UID> out;
        auto it = reopenedHelper.createPageItemIteratorForNthPage(options, pageIndex);
        // The iterator may be null, hence the test of it. The loop has no step of its own: hasNext
        // followed by getCurrentItem moves the walk on, so each is called once per item.
        for (; it && it->hasNext();) {
            EXPECT_EQ(it->getPageIndex(), pageIndex);
            EXPECT_EQ(it->getSpreadIndex(), pageIndex == 0 ? 0 : 1);
            out.push_back(inVORNLogicUtils::getUIDRef(it->getCurrentItem()->getPageItemIDData()).GetUID());
        }
        return out;
    };
    using UIDs = std::vector<UID>;
    EXPECT_EQ(walk(1), (UIDs{leftOnly, reaching}));
    EXPECT_EQ(walk(2), (UIDs{reaching, own})) << "the frame from the left page reaches into the right one";
    options[dtpPageItemIteratorOptions::kMasterSpreads] = true;
    // The page's items come first and the master's after them.
    EXPECT_EQ(walk(2), (UIDs{reaching, own, onMasterB}));
    EXPECT_EQ(walk(0), UIDs{}) << "the first page's master A has no items";
    EXPECT_FALSE(reopenedHelper.createPageItemIteratorForNthPage(options, 3));
}

TEST_F(DocumentHelper, SpreadWalkYieldsTheSpreadsTopLevelItems) {
    IDataBase* db = newDoc(3, true);
    const PMRect right = SpreadBounds(db, page(db, 2));
    UID a = TextFrames::CreateTextFrame(db, spreadOf(db, 1), {10, 10, 50, 50});
    UID b = TextFrames::CreateTextFrame(db, spreadOf(db, 1), {right.left + 10, 10, right.left + 50, 50});
    // A frame on the other spread, which must not turn up in the walk.
    TextFrames::CreateTextFrame(db, spreadOf(db, 0), {10, 10, 50, 50});
    inVORNDocumentHelper helper(root(db));
    dtpPageItemIteratorOptions options;
    options[dtpPageItemIteratorOptions::kTextFrames] = true;
    auto it = helper.createPageItemIteratorForNthSpread(options, 1);
    ASSERT_TRUE(it);
    std::vector<UID> out;
    while (it->hasNext()) {
        EXPECT_EQ(it->getSpreadIndex(), 1);
        // In a walk over a spread the page index does not follow the item: it stays at 1 even for
        // the frame on the right page, index 2. Use the walk by page where an item's page matters.
        EXPECT_EQ(it->getPageIndex(), 1) << "the spread's first page";
        out.push_back(inVORNLogicUtils::getUIDRef(it->getCurrentItem()->getPageItemIDData()).GetUID());
    }
    EXPECT_EQ(out, (std::vector<UID>{a, b}));
    EXPECT_FALSE(helper.createPageItemIteratorForNthSpread(options, 2));
    EXPECT_FALSE(helper.createPageItemIteratorForNthSpread(options, -1));
}

TEST_F(DocumentHelper, ItemsMoveToThePagesSpreadAndByTheOffsets) {
    IDataBase* db = newDoc(3);
    UID a = TextFrames::CreateTextFrame(db, spreadOf(db, 0), {10, 10, 50, 50});
    UID b = TextFrames::CreateTextFrame(db, spreadOf(db, 0), {60, 10, 90, 50});
    std::vector<std::unique_ptr<dtpPageItem>> owned;
    owned.push_back(inVORNLogicUtils::createPageItem(UIDRef(db, a)));
    owned.push_back(inVORNLogicUtils::createPageItem(UIDRef(db, b)));
    // Plain pointers into the wrappers above, which keep the ownership and must outlive the calls.
    const std::vector<dtpPageItem*> items{owned[0].get(), owned[1].get()};
    inVORNDocumentHelper helper(root(db));
    // Taken before the calls that have nothing to move or no page to move to. None of them may
    // leave an entry in the user's undo list, whether it returns true or false.
    const size_t steps = app.GetJournal().UndoStepNames(db).size();
    EXPECT_TRUE(helper.moveItems(0, 0, 0, items)) << "already there";
    EXPECT_TRUE(helper.moveItems(0, 0, 0, {}));
    EXPECT_FALSE(helper.moveItems(3, 0, 0, items)) << "no fourth page";
    EXPECT_EQ(app.GetJournal().UndoStepNames(db).size(), steps) << "no command";

    // With offsets of 0 only the parent changes. The bounds stay the same numbers, now read in the
    // coordinates of the new spread.
    ASSERT_TRUE(helper.moveItems(2, 0, 0, items));
    EXPECT_EQ(InterfacePtr<IHierarchy>(db, a, IID_IHIERARCHY)->GetParentUID(), spreadOf(db, 2));
    EXPECT_EQ(SpreadBounds(db, b), (PMRect{60, 10, 90, 50})) << "no transform";
    // The vertical offset comes before the horizontal one: 10 moves down and 20 moves right. The
    // first frame at left 10, top 10 therefore ends at left 30, top 20.
    ASSERT_TRUE(helper.moveItems(2, 10, 20, items));
    EXPECT_EQ(SpreadBounds(db, a), (PMRect{30, 20, 70, 60}));
    EXPECT_EQ(SpreadBounds(db, b), (PMRect{80, 20, 110, 60}));

    // Made without a parent, so it can be wrapped but has no spread to move from.
    UID loose = Graphics::CreateGraphicFrame(db, kInvalidUID, {0, 0, 10, 10});
    auto unparented = inVORNLogicUtils::createPageItem(UIDRef(db, loose));
    ASSERT_TRUE(unparented);
    EXPECT_FALSE(helper.moveItems(1, 0, 0, {unparented.get()})) << "on no spread";
}

TEST_F(DocumentHelper, DeletingARangeOfPagesKeepsALocationOnItsPage) {
    // The range runs from first up to but not including end, and an end of -1 means through the
    // last page. Of six pages, 2 to 4 removes two and leaves four; 2 to -1 removes four. A first
    // index past the end deletes nothing and returns false.
    struct Case {
        int32_t first, end;
        bool deleted;
        int32_t pagesLeft;
    } cases[] = {{2, -1, true, 2}, {2, 4, true, 4}, {6, -1, false, 6}};
    for (const Case& c : cases) {
        IDataBase* db = newDoc(6);
        inVORNDocumentHelper helper(root(db));
        EXPECT_EQ(helper.deletePages(c.first, c.end, nullptr, 0), c.deleted) << c.first << "," << c.end;
        EXPECT_EQ(pageCount(db), c.pagesLeft);
    }
    IDataBase* db = newDoc(6);
    inVORNDocumentHelper helper(root(db));
    // The name counts from 0: this is the last page, index 5. With the pages 2 and 3 gone it
    // becomes index 3, and the location has to keep its distance of 10 and 20 from the page's
    // corner.
    PMRect fifth = pasteboard(db, 5);
    dtpRect location{fifth.left + 10, fifth.top + 20, fifth.left + 30, fifth.top + 25};
    ASSERT_TRUE(helper.deletePages(2, 4, &location, 5));
    PMRect moved = pasteboard(db, 3);
    EXPECT_EQ(location, (dtpRect{moved.left + 10, moved.top + 20, moved.left + 30, moved.top + 25}));
    EXPECT_EQ(helper.getPageNumber(0), 5) << "the new section start";
    // A location on a deleted page cannot follow it.
    PMRect second = pasteboard(db, 1);
    location = {second.left + 1, second.top + 1, second.left + 2, second.top + 2};
    const dtpRect before = location;
    // Removes index 1 alone, the page under the location.
    ASSERT_TRUE(helper.deletePages(1, 2, &location, 0));
    EXPECT_EQ(location, before);
}

// Spreads are counted from 1, as in getPageIndex. In the last case spread 1 has no left page, so
// the page it does have is kept.
TEST_F(DocumentHelper, MakeSinglePageKeepsThePageOfTheWantedSide) {
    struct Case {
        int32_t pages;
        int32_t spread;
        bool keepLeft;
        int32_t keptIndex;  // index of the page kept, in the document before
    } cases[] = {{3, 2, true, 1}, {3, 2, false, 2}, {3, 1, true, 0}};
    for (const Case& c : cases) {
        IDataBase* db = newDoc(c.pages, true);
        // Taken before the call, because the page kept moves to index 0. Only its UID still shows
        // which page survived.
        UID kept = page(db, c.keptIndex);
        inVORNDocumentHelper helper(root(db));
        helper.makeSinglePage(c.spread, c.keepLeft, inVORNDocumentHelper::NameMap(), true);
        ASSERT_EQ(pageCount(db), 1) << c.spread << c.keepLeft;
        EXPECT_EQ(page(db, 0), kept) << c.spread << c.keepLeft;
    }
}

TEST_F(DocumentHelper, AppendAndFlatten) {
    IDataBase* db = newDoc(1);
    IDataBase* source = newDoc(3);
    inVORNDocumentHelper sourceHelper(root(source));
    ASSERT_TRUE(sourceHelper.createLayer(u"Text"));
    itemOn(source, 2, {5, 5, 50, 50}, layerUID(source, u"Text"));
    inVORNDocumentHelper helper(root(db));
    // The source's three spreads follow the one already here. Its last page becomes index 3 and
    // arrives without a master, while its item brings along the layer Text, which this document
    // did not have.
    ASSERT_TRUE(helper.appendDocument(0, root(source)));
    EXPECT_EQ(helper.getNumSpreads(), 4);
    EXPECT_EQ(InterfacePtr<IMasterPage>(db, page(db, 3), IID_IMASTERPAGE)->GetMasterSpreadUID(), kInvalidUID);
    ASSERT_EQ(DocumentStructure::ItemsOnLayer(db, layerUID(db, u"Text")).size(), 1u);

    ASSERT_TRUE(helper.createLayer(u"L3"));
    itemOn(db, 0, {1, 1, 2, 2}, layerUID(db, u"L3"));
    // The document now has three layers with an item on each of Text and L3. Both items must end
    // up on Layer 1, so removing the other layers must not take their contents with them.
    ASSERT_TRUE(helper.flattenDocument());
    EXPECT_EQ(layerNames(helper), (Names{u"Layer 1"}));
    EXPECT_EQ(DocumentStructure::ItemsOnLayer(db, layerUID(db, u"Layer 1")).size(), 2u);
}

TEST_F(DocumentHelper, CommandUtilitiesReportFailuresOnce) {
    IDataBase* db = newDoc(2);
    InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kDeleteSpreadCmdBoss));
    cmd->SetItemList(UIDList(UIDRef(db, spreadOf(db, 0))));
    app.Commands().SetFailing(kDeleteSpreadCmdBoss, true);
    EXPECT_FALSE(inVORNLogicUtils::processCommand(cmd.get()));
    // The host keeps one global error code for the whole process. The utility has to reset it
    // after reporting, or the next command would be judged by this failure.
    EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kSuccess) << "the error does not leak into the next command";
    ASSERT_FALSE(app.Alerts().Records().empty());
    EXPECT_NE(app.Alerts().Records().back().message.find(u"Process Command failed (1"), std::u16string::npos);
    EXPECT_TRUE(inVORNLogicUtils::chkSuccess(kSuccess, "DeleteAttribute %d\n"));
    EXPECT_FALSE(inVORNLogicUtils::chkSuccess(kFailure, "DeleteAttribute %d\n"));

    EXPECT_EQ(inVORNLogicUtils::getDocumentUIDRef(UIDRef(db, page(db, 1))), root(db));
    InterfacePtr<IDocument> document(inVORNLogicUtils::queryDocument(UIDRef(db, page(db, 1))));
    EXPECT_TRUE(document);
    UIDRef parent;
    PMRect second = pasteboard(db, 1);
    PMRect rect = second.Moved(0, 0);
    rect.right = rect.left + 10;
    // The rectangle is both input and output: it goes in on the pasteboard and comes back in the
    // coordinates of the spread found for it. A caller that still needs the original place must
    // copy it first.
    ASSERT_TRUE(inVORNLogicUtils::getPageItemCreateData(parent, rect, layerUID(db, u"Layer 1"), root(db)));
    EXPECT_EQ(parent.GetUID(), spreadOf(db, 1));
    EXPECT_EQ(rect.top, 0) << "in the spread's coordinates";
    // Lies far from any page, so no spread can be chosen as parent and the call fails.
    rect = {-500, -5000, -400, -4900};
    EXPECT_FALSE(inVORNLogicUtils::getPageItemCreateData(parent, rect, layerUID(db, u"Layer 1"), root(db)));
    // A page sits in no frame, and the answer for that is an empty reference, not an error.
    EXPECT_EQ(inVORNLogicUtils::getEnclosingFrame(UIDRef(db, page(db, 0))), UIDRef());
}

TEST_F(DocumentHelper, ANewItemsPlaceFailsWithItsReason) {
    IDataBase* db = newDoc(2);
    inVORNDocumentHelper helper(root(db));
    ASSERT_TRUE(helper.createLayer(u"Locked"));
    InterfacePtr<IDocumentLayer>(db, layerUID(db, u"Locked"), IID_IDOCUMENTLAYER)->SetLocked(true);
    const PMRect onSecond{pasteboard(db, 1).left, pasteboard(db, 1).top, pasteboard(db, 1).left + 10,
                          pasteboard(db, 1).top + 10};
    // The status code tells the reasons apart: a missing layer that may not be made and a place on
    // no spread are both kNotFound, while an existing but locked layer is kInvalidInput. With
    // create set, the layer Made is added and the call succeeds.
    struct Case {
        const char16_t* layer;
        bool create;
        PMRect rect;
        dtpStatus::Code code;
    } cases[] = {
        {u"Layer 1", false, onSecond, dtpStatus::kOK},
        {u"Missing", false, onSecond, dtpStatus::kNotFound},
        {u"Made", true, onSecond, dtpStatus::kOK},
        {u"Locked", false, onSecond, dtpStatus::kInvalidInput},
        {u"Layer 1", false, {-500, -5000, -400, -4900}, dtpStatus::kNotFound},
    };
    for (const Case& c : cases) {
        UIDRef parent;
        // A fresh copy for each case, since a successful call rewrites the rectangle into spread
        // coordinates and the cases share onSecond.
        PMRect rect = c.rect;
        UID layer = kInvalidUID;
        const dtpStatus status = inVORNLogicUtils::getNewItemPlace(root(db), c.layer, c.create, parent, rect, layer);
        EXPECT_EQ(status.code(), c.code) << dtpVORNStringUtils::toUTF8(c.layer) << ": " << status.text();
        // The parent and the layer are read only after success.
        if (status.failed()) continue;
        EXPECT_EQ(layer, layerUID(db, c.layer));
        EXPECT_EQ(parent.GetUID(), spreadOf(db, 1));
    }

    // A failed command is shown once and answers a host failure.
    InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kDeleteSpreadCmdBoss));
    cmd->SetItemList(UIDList(UIDRef(db, spreadOf(db, 0))));
    app.Commands().SetFailing(kDeleteSpreadCmdBoss, true);
    // Counted just before the command, so that only the alert raised by this failure is measured.
    const size_t alerts = app.Alerts().Records().size();
    EXPECT_EQ(inVORNLogicUtils::runCommand(cmd.get()).code(), dtpStatus::kHost);
    EXPECT_EQ(app.Alerts().Records().size(), alerts + 1);
}

}  // namespace
