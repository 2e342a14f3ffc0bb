// The document structure of the stand-in: pages and sides, sections and page numbers, coordinates,
// units, master items, and the structure commands with undo and persistence.
#include "FileContent.h"
#include "HostTestSupport.h"
#include "TestFolder.h"

#include "DocumentModel.h"
#include "DocumentStructure.h"
#include "HostSession.h"
#include "IBoolData.h"
#include "IColumns.h"
#include "IDocumentLayer.h"
#include "IFrameList.h"
#include "IGeometry.h"
#include "IHierarchy.h"
#include "IItemLayer.h"
#include "ILayerList.h"
#include "IMasterItemUtils.h"
#include "IMasterPage.h"
#include "IMasterSpreadList.h"
#include "IMeasurementSystem.h"
#include "IPageList.h"
#include "IPageUtils.h"
#include "ISection.h"
#include "ISectionList.h"
#include "ISpread.h"
#include "ISpreadList.h"
#include "IStoryList.h"
#include "IStringData.h"
#include "IStructureCmdData.h"
#include "ITextModel.h"
#include "IUIDData.h"
#include "RangeProgressBar.h"
#include "TextFrames.h"
#include "TransformUtils.h"
#include "XMLStructure.h"
#include "dtpLimits.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// A handle on a database that it neither owns nor closes, so copies share one document. The
// look-ups fetch their interface and index afresh on each call: the same index may name another
// object after a page or spread is added or removed, and a test that must follow one object keeps
// its UID instead.
struct Doc {
    IDataBase* db;
    UIDRef root() const { return UIDRef(db, db->GetRootUID()); }
    InterfacePtr<IPageList> pages() const { return InterfacePtr<IPageList>(root(), IID_IPAGELIST); }
    // The index counts through the whole document, in spread order, and not within a spread.
    UID page(int32_t index) const { return pages()->GetNthPageUID(index); }
    UID spread(int32_t index) const {
        return InterfacePtr<ISpreadList>(root(), IID_ISPREADLIST)->GetNthSpreadUID(index);
    }
    int32_t spreadCount() const { return InterfacePtr<ISpreadList>(root(), IID_ISPREADLIST)->GetSpreadCount(); }
    UID layer(int32_t index) const { return InterfacePtr<ILayerList>(root(), IID_ILAYERLIST)->GetNthLayerUID(index); }
    UID master(int32_t index) const {
        return InterfacePtr<IMasterSpreadList>(root(), IID_IMASTERSPREADLIST)->GetNthMasterSpreadUID(index);
    }
    std::string number(int32_t index, bool prefix = false) const {
        return pages()->GetPageString(page(index), prefix).GetPlatformString();
    }
    std::string layerName(UID layer) const {
        return InterfacePtr<IDocumentLayer>(db, layer, IID_IDOCUMENTLAYER)->GetName().GetPlatformString();
    }
};

// Pages are 400 by 600, and the coordinates in the tests build on that: in a spread of two pages,
// x from 0 to 400 is the first page and from 400 to 800 the second.
Doc newDoc(int32_t pages, bool facing = false) {
    DocumentSetup setup;
    setup.pages = pages;
    setup.facingPages = facing;
    setup.pageWidth = 400;
    setup.pageHeight = 600;
    return Doc{DocumentModel::NewDocument(setup)};
}

// A command of the class with its item list; the caller fills its data.
InterfacePtr<ICommand> command(ClassID cls, const UIDList& items = UIDList()) {
    InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(cls));
    cmd->SetItemList(items);
    return cmd;
}

ErrorCode run(const InterfacePtr<ICommand>& cmd) { return CmdUtils::ProcessCommand(cmd.get()); }

UIDList listOf(IDataBase* db, std::initializer_list<UID> uids) {
    UIDList list(db);
    for (UID uid : uids) list.Append(uid);
    return list;
}

// Like the other helpers that run a command, this returns the result code instead of checking it,
// because tests also use them for changes that must be refused.
ErrorCode newLayer(const Doc& d, const char* name) {
    InterfacePtr<ICommand> cmd = command(kNewLayerCmdBoss);
    InterfacePtr<INewLayerCmdData>(cmd, IID_INEWLAYERCMDDATA)
        ->Set(d.root(), PMString(name), true, false, true, false, 0, true, true);
    return run(cmd);
}

ErrorCode renameLayer(const Doc& d, UID layer, const char* name) {
    InterfacePtr<ICommand> cmd = command(kRenameLayerCmdBoss, listOf(d.db, {layer}));
    InterfacePtr<IStringData>(cmd, IID_ISTRINGDATA)->Set(PMString(name));
    return run(cmd);
}

ErrorCode newPages(const Doc& d, UID spread, int32_t count, int32_t position, UID master) {
    InterfacePtr<ICommand> cmd = command(kNewPageCmdBoss);
    InterfacePtr<IPageCmdData>(cmd, IID_IPAGECMDDATA)
        ->Set(UIDRef(d.db, spread), count, position, 0, 0, kPMPageSizeNeighbor);
    // With a zero UID the command keeps the master data it was created with. Otherwise the given
    // UID is passed on unchecked, and the command has to judge it.
    if (master) InterfacePtr<IApplyMasterCmdData>(cmd, IID_IAPPLYMASTERCMDDATA)->SetApplyMasterCmdData(UIDRef(d.db, master), 0);
    return run(cmd);
}

ErrorCode deletePages(const Doc& d, const UIDList& pages) { return run(command(kDeletePageCmdBoss, pages)); }

TEST(HostStructure, PageSidesFollowFacingPagesAndBinding) {
    HostApp app;
    Doc single = newDoc(3);
    Doc facing = newDoc(4, true);
    Utils<IPageUtils> utils;
    struct Case {
        const Doc* doc;
        int32_t page;
        IPageUtils::PageSide side;
    } cases[] = {
        {&single, 0, IPageUtils::kUnisex},   {&single, 2, IPageUtils::kUnisex},
        {&facing, 0, IPageUtils::kRightHand},  // the first spread holds one right-hand page
        {&facing, 1, IPageUtils::kLeftHand},  {&facing, 2, IPageUtils::kRightHand},
        {&facing, 3, IPageUtils::kLeftHand},
    };
    for (const Case& c : cases)
        EXPECT_EQ(utils->GetPageSide(UIDRef(c.doc->db, c.doc->page(c.page))), c.side) << "page " << c.page;
    // Four facing pages fall into spreads of one, two and one page.
    EXPECT_EQ(facing.spreadCount(), 3);
    EXPECT_EQ(InterfacePtr<ISpread>(facing.db, facing.spread(1), IID_ISPREAD)->GetNumPages(), 2);
    // The UID of a spread is valid but names no page, and the answer is -1 rather than an error.
    EXPECT_EQ(facing.pages()->GetPageIndex(facing.spread(0)), -1);

    // An explicit binding makes every page of a spread right-hand.
    InterfacePtr<ISpread>(facing.db, facing.spread(1), IID_ISPREAD)->SetBinding(0);
    // The table above found this same page left-hand, so the change comes from the binding alone.
    EXPECT_EQ(utils->GetPageSide(UIDRef(facing.db, facing.page(1))), IPageUtils::kRightHand);
}

TEST(HostStructure, SectionsNumberTheirPages) {
    HostApp app;
    Doc d = newDoc(8);
    // A start number of 0 means that the count goes on from the section before. Pages 0 and 1
    // belong to the document's first section, so page 2 becomes 3, shown as "iii".
    DocumentStructure::AddSection(d.db, d.page(2), PMString("Intro"), 0, PMString("A-"), ISection::kRomanLower);
    DocumentStructure::AddSection(d.db, d.page(5), PMString("Main"), 3, PMString("B-"), ISection::kArabic);
    DocumentStructure::AddSection(d.db, d.page(7), PMString(), 0, PMString(), ISection::kAlphaUpper);
    // A page can start one section only; a second one at the same page is refused with
    // kInvalidUID.
    EXPECT_EQ(DocumentStructure::AddSection(d.db, d.page(5), PMString(), 1, PMString(), ISection::kArabic), kInvalidUID);
    struct Case {
        int32_t page;
        const char* plain;
        const char* prefixed;
        int32_t section;
    } cases[] = {
        {0, "1", "1", 0},      {1, "2", "2", 0},     {2, "iii", "A-iii", 1},  // goes on from the previous section
        {4, "v", "A-v", 1},    {5, "3", "B-3", 2},   {6, "4", "B-4", 2},
        {7, "E", "E", 3},  // 4 + 1 in letters
    };
    // The number is formatted first and the prefix put in front on request. Page 5 starts again at
    // 3, page 6 is 4, and page 7 goes on with 5, which is the letter "E".
    for (const Case& c : cases) {
        EXPECT_EQ(d.number(c.page), c.plain) << c.page;
        EXPECT_EQ(d.number(c.page, true), c.prefixed) << c.page;
        EXPECT_EQ(d.pages()->GetSectionIndex(d.page(c.page)), c.section) << c.page;
    }
    EXPECT_EQ(d.pages()->GetPageString(d.spread(0), false).GetPlatformString(), "");
    EXPECT_EQ(d.pages()->GetSectionIndex(kInvalidUID), -1);

    struct Format {
        int32_t number;
        ISection::NumberingStyle style;
        const char16_t* text;
    } formats[] = {{1994, ISection::kRomanUpper, u"MCMXCIV"}, {4, ISection::kRomanLower, u"iv"},
                   {26, ISection::kAlphaLower, u"z"},         {28, ISection::kAlphaUpper, u"BB"},
                   {0, ISection::kRomanUpper, u"0"},          {-3, ISection::kArabic, u"-3"}};
    // Letters repeat past 26 and do not count like digits: 27 is "AA" and 28 is "BB", not "AB".
    // Roman numerals have no zero, so 0 comes out in digits.
    for (const Format& f : formats) EXPECT_EQ(DocumentStructure::FormatNumber(f.number, f.style), f.text) << f.number;
}

TEST(HostStructure, PagesAndItemsMapToThePasteboard) {
    HostApp app;
    Doc d = newDoc(3, true);
    InterfacePtr<IGeometry> left(d.db, d.page(1), IID_IGEOMETRY), right(d.db, d.page(2), IID_IGEOMETRY);
    // The bounds of a page are in its own coordinates and start at 0, 0 whatever its place in the
    // spread. Its position comes in with the mapping to the pasteboard.
    EXPECT_EQ(left->GetBounds(), (PMRect{0, 0, 400, 600}));
    const double second = 600 + kSpreadGap;  // the second spread lies below the first
    EXPECT_EQ(PasteboardBounds(left.get()), (PMRect{0, second, 400, second + 600}));
    EXPECT_EQ(PasteboardBounds(right.get()), (PMRect{400, second, 800, second + 600}));
    InterfacePtr<IGeometry> spread(d.db, d.spread(1), IID_IGEOMETRY);
    EXPECT_EQ(PasteboardBounds(spread.get()), (PMRect{0, second, 800, second + 600}));

    PMPoint point{10, 20};
    // Both transforms change the point in place. Going out adds 400 for the right page and the
    // offset of the second spread, and coming back must subtract exactly the same.
    TransformInnerPointToPasteboard(right.get(), &point);
    EXPECT_EQ(point, (PMPoint{410, second + 20}));
    TransformPasteboardPointToInner(right.get(), &point);
    EXPECT_EQ(point, (PMPoint{10, 20}));

    // An item in a group: the group's translation adds to the item's.
    UID group = DocumentModel::CreatePageItem(d.db, d.spread(1), {0, 0, 100, 100}, kInvalidUID, kGroupItemBoss);
    InterfacePtr<IGeometry>(d.db, group, IID_IGEOMETRY)->SetInnerToParent({450, 5});
    UID item = DocumentModel::CreatePageItem(d.db, group, {0, 0, 10, 10});
    EXPECT_EQ(PasteboardBounds(InterfacePtr<IGeometry>(d.db, item, IID_IGEOMETRY).get()),
              (PMRect{450, second + 5, 460, second + 15}));
    // Spread coordinates stop one level below the pasteboard: the group's 450 and 5 are included,
    // the offset of the second spread is not.
    EXPECT_EQ(SpreadBounds(d.db, item), (PMRect{450, 5, 460, 15}));

    // Master spreads lie above the first spread, clear of it.
    InterfacePtr<IGeometry> master(d.db, d.master(0), IID_IGEOMETRY);
    // Values of y grow downwards and the first spread starts at 0, so a negative bottom edge means
    // that the whole master lies above it.
    EXPECT_LT(PasteboardBounds(master.get()).bottom, 0);
}

// The spreads' pasteboard offsets are kept between look-ups: they follow every change of the
// spreads above (their pages' size, a spread added or deleted, an undo), not the items on them,
// and each document keeps its own.
TEST(HostStructure, SpreadOffsetsFollowWhatChangesAbove) {
    HostApp app;
    Doc d = newDoc(3), other = newDoc(2);
    // Looks the spread up by index each time, so after a spread is added or deleted the same index
    // gives the offset of another spread.
    const auto top = [](const Doc& doc, int32_t spread) {
        return SpreadPasteboardOffset(doc.db, doc.spread(spread)).y;
    };
    EXPECT_EQ(top(d, 2), 2 * (600 + kSpreadGap));
    EXPECT_EQ(top(other, 1), 600 + kSpreadGap);

    // The item reaches down to 900 on a page of 600. Spreads are stacked by the height of their
    // pages, so the offsets below must stay.
    DocumentModel::CreatePageItem(d.db, d.spread(0), {0, 0, 10, 900});
    EXPECT_EQ(top(d, 2), 2 * (600 + kSpreadGap)) << "an item reaching below its spread moves none";

    InterfacePtr<ICommand> size = command(kSetPageSizeCmdBoss);
    InterfacePtr<IPageSizeCmdData>(size, IID_IPAGESIZECMDDATA)->Set(d.root(), {300, 500});
    ASSERT_EQ(run(size), kSuccess);
    EXPECT_EQ(top(d, 1), 500 + kSpreadGap);
    EXPECT_EQ(top(d, 2), 2 * (500 + kSpreadGap));
    // The second document had its offset looked up before the change, and must still give the
    // value for its own pages of 600.
    EXPECT_EQ(top(other, 1), 600 + kSpreadGap);

    InterfacePtr<ICommand> make = command(kNewSpreadCmdBoss);
    InterfacePtr<INewSpreadCmdData>(make, IID_INEWSPREADCMDDATA)->Set(d.root(), 1, 0, 0, 1, 0, 0, 0, 0);
    InterfacePtr<IApplyMasterCmdData>(make, IID_IAPPLYMASTERCMDDATA)->SetApplyMasterCmdData(UIDRef(), 1);
    InterfacePtr<IBindingLocationData>(make, IID_IBINDINGLOCATIONDATA)->Set(-1);
    // Remembered by UID, because the new spread takes index 0 and this one moves to index 1.
    const UID formerFirst = d.spread(0);
    ASSERT_EQ(run(make), kSuccess);
    ASSERT_EQ(d.spread(1), formerFirst);
    // The height of the new spread is measured and not assumed, so the check does not depend on
    // the format a new spread gets.
    const double added = InterfacePtr<IGeometry>(d.db, d.spread(0), IID_IGEOMETRY)->GetBounds().Height();
    EXPECT_GT(added, 0);
    EXPECT_EQ(SpreadPasteboardOffset(d.db, formerFirst).y, added + kSpreadGap);
    // The spread at index 3 is the former third: above it lie the new spread and two spreads of
    // 500, each followed by a gap.
    EXPECT_EQ(top(d, 3), added + kSpreadGap + 2 * (500 + kSpreadGap));

    ASSERT_EQ(run(command(kDeleteSpreadCmdBoss, listOf(d.db, {d.spread(0)}))), kSuccess);
    EXPECT_EQ(top(d, 2), 2 * (500 + kSpreadGap));
    // Three commands ran, so three undos lead back to the start. The page item was created
    // directly and has no step of its own.
    ASSERT_TRUE(app.GetJournal().Undo(d.db));  // the deletion
    ASSERT_TRUE(app.GetJournal().Undo(d.db));  // the new spread
    ASSERT_TRUE(app.GetJournal().Undo(d.db));  // the page size
    EXPECT_EQ(d.spread(0), formerFirst);
    EXPECT_EQ(top(d, 2), 2 * (600 + kSpreadGap));
}

// The kept offsets equal offsets stacked afresh from the spreads' bounds, whichever spread's pages
// change and however: a taller page added to a middle spread, a page made taller in place (no
// spread changes), a page removed, a master's page made taller, a spread put first.
TEST(HostStructure, KeptSpreadOffsetsEqualOffsetsStackedAfresh) {
    HostApp app;
    Doc d = newDoc(4);
    const auto bottom = [&](UID spread) { return InterfacePtr<IGeometry>(d.db, spread, IID_IGEOMETRY)->GetBounds().bottom; };
    // Stacks the spreads in a second, independent way. Document spreads go down from 0, so the
    // offset is compared before the height is added. Masters go up from 0, and since an offset is
    // a top edge, the height and gap are subtracted first: a first master 600 high starts at -(600
    // + gap).
    const auto expectStacked = [&](const char* after) {
        double y = 0;
        for (int32_t i = 0; i < d.spreadCount(); ++i) {
            EXPECT_EQ(SpreadPasteboardOffset(d.db, d.spread(i)).y, y) << after << ", spread " << i;
            y += bottom(d.spread(i)) + kSpreadGap;
        }
        y = 0;
        InterfacePtr<IMasterSpreadList> masters(d.root(), IID_IMASTERSPREADLIST);
        for (int32_t i = 0; i < masters->GetMasterSpreadCount(); ++i) {
            y -= bottom(d.master(i)) + kSpreadGap;
            EXPECT_EQ(SpreadPasteboardOffset(d.db, d.master(i)).y, y) << after << ", master " << i;
        }
    };
    // Sets the bounds of the page itself, without a command and without touching its spread. Kept
    // offsets must notice this change as well.
    const auto taller = [&](UID page, double by) {
        InterfacePtr<IGeometry> geometry(d.db, page, IID_IGEOMETRY);
        PMRect bounds = geometry->GetBounds();
        bounds.bottom += by;
        geometry->SetBounds(bounds);
    };
    expectStacked("the start");
    // Copies the format of an existing page and alters the height alone, so that what differs in
    // the offsets comes from the height.
    PageFormat format = DocumentStructure::FormatOf(d.db, d.page(0));
    format.size.y = 800;
    DocumentStructure::InsertPages(d.db, d.spread(1), 1, 1, format, d.master(0));
    expectStacked("a taller page added to the second spread");
    // The inserted page has become page 2, so page 3 is the one on the third spread. Making it 50
    // taller moves the fourth spread and leaves the others.
    taller(d.page(3), 50);
    expectStacked("the third spread's page made taller");
    // Page 2 is the 800 high page added above. Without it the second spread is 600 high again, and
    // the spreads below move up by 200.
    ASSERT_TRUE(DocumentStructure::RemovePages(d.db, {d.page(2)}, true));
    expectStacked("the taller page removed");
    // A single master would not show the effect, because document spreads do not depend on
    // masters. The second master lies above the first, so the first one's extra 70 moves it
    // further up.
    DocumentStructure::AddMasterSpread(d.db, PMString("B"), PMString("Master"), 1, format);
    taller(InterfacePtr<ISpread>(d.db, d.master(0), IID_ISPREAD)->GetNthPageUID(0), 70);
    expectStacked("a master added and the first master's page made taller");
    DocumentStructure::InsertSpread(d.db, 0, 1, format, d.master(0), 0);
    expectStacked("a spread put first");
}

TEST(HostStructure, MillimetresThroughTheMeasurementSystem) {
    HostApp app;
    InterfacePtr<IMeasurementSystem> system(GetExecutionContextSession(), IID_IMEASUREMENTSYSTEM);
    ASSERT_TRUE(system);
    // A unit is found in two steps: its class gives an index, and the index gives the unit. A
    // class that is no unit gives -1, and an index without a unit gives an empty pointer, so both
    // need a check before use.
    int32_t index = system->Location(kMillimetersBoss);
    ASSERT_GE(index, 0);
    InterfacePtr<IUnitOfMeasure> mm(system->QueryUnit(index));
    // An inch is 25.4 millimetres or 72 points, so 144 points come back as 50.8 millimetres.
    EXPECT_DOUBLE_EQ(mm->UnitsToPoints(25.4), 72);
    EXPECT_DOUBLE_EQ(mm->PointsToUnits(144), 50.8);
    EXPECT_EQ(system->Location(kSectionBoss), -1);
    EXPECT_FALSE(system->QueryUnit(2));
}

TEST(HostStructure, MasterItemsShowOnThePagesTheirMasterPageAppliesTo) {
    HostApp app;
    Doc d = newDoc(3, true);
    // A-Master has a left page (0..400) and a right page (400..800).
    UID onLeft = DocumentModel::CreatePageItem(d.db, d.master(0), {10, 10, 50, 50});
    UID onRight = DocumentModel::CreatePageItem(d.db, d.master(0), {410, 10, 450, 50});
    // Runs from 350 to 450 and so crosses the fold at 400, which makes it show on left and right
    // pages alike.
    UID across = DocumentModel::CreatePageItem(d.db, d.master(0), {350, 10, 450, 50});
    Utils<IMasterItemUtils> utils;
    // Keeps the order of the result, so the comparisons below also fix the order in which master
    // items are listed.
    auto shown = [&](int32_t page) {
        std::vector<UID> uids;
        UIDList items = utils->GetMasterItemsOnPage(UIDRef(d.db, d.page(page)));
        for (int32_t i = 0; i < items.Length(); ++i) uids.push_back(items[i]);
        return uids;
    };
    EXPECT_EQ(shown(1), (std::vector<UID>{onLeft, across}));
    EXPECT_EQ(shown(2), (std::vector<UID>{onRight, across}));
    // Page 0 is alone on its spread but is a right-hand page. The side of the page picks the
    // master page, not its index in the spread, so it shows the right one's items.
    EXPECT_EQ(shown(0), (std::vector<UID>{onRight, across}));
    InterfacePtr<IMasterPage>(d.db, d.page(1), IID_IMASTERPAGE)->SetMasterSpreadUID(kInvalidUID);
    // A page without a master shows no master items, although the items still exist on the master
    // spread.
    EXPECT_TRUE(shown(1).empty());

    // Only pages of document spreads follow a master of their own.
    EXPECT_EQ(InterfacePtr<IMasterPage>(d.db, d.page(1), IID_IMASTERPAGE)->GetMasterState(),
              IMasterPage::kMasterFollowsSpread);
    UID masterPage = InterfacePtr<ISpread>(d.db, d.master(0), IID_ISPREAD)->GetNthPageUID(0);
    EXPECT_EQ(InterfacePtr<IMasterPage>(d.db, masterPage, IID_IMASTERPAGE)->GetMasterState(), IMasterPage::kMasterFixed);
}

TEST(HostStructure, NewPagesTakeTheirNeighboursFormatAndTheMaster) {
    HostApp app;
    Doc d = newDoc(2);
    // A second master, so that a page found with it can only have taken it from the command.
    UID b = DocumentStructure::AddMasterSpread(d.db, PMString("B"), PMString("Master"), 1, PageFormat{});
    // The columns are changed on the last page alone, which tells its format apart from that of
    // page 0. The new pages join its spread and must copy these positions.
    InterfacePtr<IColumns>(d.db, d.page(1), IID_ICOLUMNS)->SetColumns({0, 100, 110, 200}, false);
    // Position -1 appends the pages to the spread, which turns it into one with three pages.
    ASSERT_EQ(newPages(d, d.spread(1), 2, -1, b), kSuccess);
    ASSERT_EQ(d.pages()->GetPageCount(), 4);
    for (int32_t i : {2, 3}) {
        EXPECT_EQ(InterfacePtr<IColumns>(d.db, d.page(i), IID_ICOLUMNS)->GetColumnPositions(),
                  (std::vector<double>{0, 100, 110, 200}));
        EXPECT_EQ(InterfacePtr<IMasterPage>(d.db, d.page(i), IID_IMASTERPAGE)->GetMasterSpreadUID(), b);
        EXPECT_EQ(InterfacePtr<IHierarchy>(d.db, d.page(i), IID_IHIERARCHY)->GetParentUID(), d.spread(1));
    }
    // Page 3 is the third page in its spread, so it starts at twice the page width of 400.
    EXPECT_EQ(SpreadBounds(d.db, d.page(3)), (PMRect{800, 0, 1200, 600}));
    InterfacePtr<ICommand> cmd = command(kNewPageCmdBoss);
    InterfacePtr<IPageCmdData>(cmd, IID_IPAGECMDDATA)->Set(UIDRef(d.db, d.spread(0)), 1, 0, 0, 0, kPMPageSizeNeighbor);
    InterfacePtr<IApplyMasterCmdData>(cmd, IID_IAPPLYMASTERCMDDATA)->SetApplyMasterCmdData(UIDRef(d.db, d.page(0)), 0);
    EXPECT_EQ(run(cmd), kFailure) << "a page is no master spread";
    // The refused command must leave no page behind: the master has to be checked before anything
    // is inserted.
    EXPECT_EQ(d.pages()->GetPageCount(), 4);
}

TEST(HostStructure, DeletingPagesTakesTheirItemsAndMovesSectionStarts) {
    HostApp app;
    Doc d = newDoc(5);
    // From here on there are six pages on five spreads, and the second spread holds pages 1 and 2.
    // One of its two pages can be deleted while the spread stays.
    ASSERT_EQ(newPages(d, d.spread(1), 1, -1, kInvalidUID), kSuccess);  // spread 2: pages 1 and 2
    UID section = DocumentStructure::AddSection(d.db, d.page(2), PMString("S2"), 7, PMString(), ISection::kArabic);
    // The three items differ in where they lie on the spread: wholly on the page to be deleted,
    // wholly on the page that stays, and across both. They belong to the spread, so their position
    // decides whether they go with the page.
    UID onDeleted = DocumentModel::CreatePageItem(d.db, d.spread(1), {410, 10, 450, 50});
    UID onKept = DocumentModel::CreatePageItem(d.db, d.spread(1), {10, 10, 50, 50});
    UID across = DocumentModel::CreatePageItem(d.db, d.spread(1), {350, 10, 450, 50});
    // Kept as UIDs, because the indexes shift as soon as a page is gone.
    const UID deleted = d.page(2), next = d.page(3);
    const std::string before = DocumentStructure::Describe(d.db);

    // Page 2 leaves a page behind on its spread, and page 4 is the only one on its spread. One
    // command thus covers both outcomes, and four of the five spreads remain.
    ASSERT_EQ(deletePages(d, listOf(d.db, {deleted, d.page(4)})), kSuccess);
    EXPECT_EQ(d.pages()->GetPageCount(), 4);
    EXPECT_FALSE(d.db->IsValidUID(onDeleted));
    EXPECT_TRUE(d.db->IsValidUID(onKept));
    EXPECT_TRUE(d.db->IsValidUID(across));
    EXPECT_EQ(d.spreadCount(), 4) << "the spread of the last page went with it";
    // The section loses its start page but not its pages: its start moves to the next page that
    // stays. That page is now at index 2 and shows the section's start number, 7.
    EXPECT_EQ(InterfacePtr<ISection>(d.db, section, IID_ISECTION)->GetStartPageUID(), next);
    EXPECT_EQ(d.number(2), "7");

    ASSERT_TRUE(app.GetJournal().Undo(d.db));
    // The description stands for the whole structure, so one comparison covers pages, spreads and
    // sections after the undo.
    EXPECT_EQ(DocumentStructure::Describe(d.db), before);

    // Deleting every page of the document is refused and changes nothing.
    UIDList all(d.db);
    for (int32_t i = 0; i < d.pages()->GetPageCount(); ++i) all.Append(d.page(i));
    EXPECT_EQ(deletePages(d, all), kFailure);
    EXPECT_EQ(DocumentStructure::Describe(d.db), before);
    // The first section moves to the new first page.
    ASSERT_EQ(deletePages(d, listOf(d.db, {d.page(0)})), kSuccess);
    InterfacePtr<ISectionList> sections(d.root(), IID_ISECTIONLIST);
    // Page 0 is looked up after the deletion and is the page that moved up. A section still naming
    // the deleted page would not match it.
    EXPECT_EQ(InterfacePtr<ISection>(d.db, sections->GetNthSectionUID(0), IID_ISECTION)->GetStartPageUID(), d.page(0));
}

// A frame deleted with its page or spread takes its story along when no other frame shows it, with
// the elements the story carries; left behind, the story would be saved with no frame to show it.
// A story threaded onto a page that stays keeps its text there.
TEST(HostStructure, DeletingPagesTakesTheStoriesOnlyTheirFramesShow) {
    HostApp app;
    Doc d = newDoc(3);
    ASSERT_EQ(newPages(d, d.spread(0), 1, -1, kInvalidUID), kSuccess);  // spread 1: pages 0 and 1
    auto storyOf = [&](UID frame) { return TextFrames::GetStory(d.db, frame); };
    // Gives a marker text when the story is no longer there, so a failed check shows this instead
    // of reading through an empty pointer.
    auto textOf = [&](UID story) {
        InterfacePtr<ITextModel> model(d.db, story, IID_ITEXTMODEL);
        return model ? model->GetContent().Text() : u"(gone)";
    };
    // On the deleted page of a spread that stays, and alone on a deleted spread; both marked up.
    const UID onPage = TextFrames::CreateTextFrame(d.db, d.spread(0), {410, 10, 500, 50});
    const UID onSpread = TextFrames::CreateTextFrame(d.db, d.spread(1), {10, 10, 100, 50});
    std::vector<UID> gone, elements;
    // Both stories get an element for the story and one for a range in it. The list of elements
    // therefore holds two entries per story, and its first entry belongs to the first story.
    for (UID frame : {onPage, onSpread}) {
        const UID story = storyOf(frame);
        InterfacePtr<ITextModel>(d.db, story, IID_ITEXTMODEL)->Insert(0, u"alone");
        const UID element = XMLStructure::NewElement(d.db, u"Story");
        ASSERT_TRUE(XMLStructure::SetContent(d.db, element, IXMLElement::kStory, story));
        gone.push_back(story);
        elements.push_back(element);
        elements.push_back(XMLStructure::MarkRange(d.db, story, 1, 3, u"part"));
        ASSERT_NE(elements.back(), kInvalidUID);
    }
    // Threaded from a page that stays onto the deleted page.
    const UID first = TextFrames::CreateTextFrame(d.db, d.spread(0), {10, 10, 100, 50});
    const UID second = TextFrames::CreateTextFrame(d.db, d.spread(0), {410, 100, 500, 150});
    // After linking, both frames show the story of the first. The second lies at x 410 on the page
    // to be deleted and the first on the page that stays.
    ASSERT_TRUE(TextFrames::Link(d.db, first, second));
    const UID threaded = storyOf(first);
    InterfacePtr<ITextModel>(d.db, threaded, IID_ITEXTMODEL)->Insert(0, u"threaded");
    InterfacePtr<IStoryList> stories(d.root(), IID_ISTORYLIST);
    // Counted after the linking, so the two stories expected to go are the only difference the
    // deletion may make.
    const int32_t count = stories->GetStoryCount();
    // The texts are copied out before the deletion. They serve to show that the threaded story
    // keeps its text and that the undo brings the deleted one back in full.
    const std::u16string threadedText = textOf(threaded), goneText = textOf(gone[0]);

    ASSERT_EQ(deletePages(d, listOf(d.db, {d.page(1), d.page(2)})), kSuccess);
    EXPECT_EQ(stories->GetStoryCount(), count - 2);
    for (UID story : gone) {
        EXPECT_FALSE(d.db->IsValidUID(story));
        // Besides the count, the list must not name a deleted story: a UID left in it would point
        // to no object.
        for (int32_t i = 0; i < stories->GetStoryCount(); ++i) EXPECT_NE(stories->GetNthStoryUID(i), story);
    }
    for (UID element : elements) EXPECT_FALSE(d.db->IsValidUID(element)) << element;
    // The threaded story loses the deleted frame from its list and keeps the other. The text is
    // not shortened to what the remaining frame can hold.
    EXPECT_EQ(InterfacePtr<IFrameList>(d.db, threaded, IID_IFRAMELIST)->GetFrameCount(), 1);
    EXPECT_EQ(textOf(threaded), threadedText);
    // Nothing left names a deleted object: the document saves and opens again.
    const std::string path = TestFile("deleted.vdoc");
    ASSERT_TRUE(DocumentModel::SaveAs(d.db, path));
    IDataBase* opened = DocumentModel::Open(path);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(InterfacePtr<IStoryList>(opened, opened->GetRootUID(), IID_ISTORYLIST)->GetStoryCount(), count - 2);
    DocumentModel::Close(opened);

    // A single undo has to bring back pages, frames, stories and elements, because one command
    // removed them.
    ASSERT_TRUE(app.GetJournal().Undo(d.db));
    EXPECT_EQ(d.pages()->GetPageCount(), 4);
    EXPECT_EQ(stories->GetStoryCount(), count);
    for (UID story : gone) EXPECT_EQ(textOf(story), goneText);
    for (UID element : elements) EXPECT_TRUE(d.db->IsValidUID(element)) << element;
    // The link between element and story must return as well, not just the two objects. The check
    // relies on the order in which the list was filled.
    EXPECT_EQ(XMLStructure::ElementOf(d.db, gone[0]), elements[0]);
    EXPECT_EQ(storyOf(onPage), gone[0]);
    EXPECT_EQ(storyOf(onSpread), gone[1]);
    EXPECT_EQ(InterfacePtr<IFrameList>(d.db, threaded, IID_IFRAMELIST)->GetFrameCount(), 2);
    EXPECT_EQ(storyOf(second), threaded);
}

// The page list is kept between look-ups: after every change it still lists the pages in spread
// order, as a walk through the spreads finds them.
TEST(HostStructure, PageListFollowsPagesAddedMovedAndUndone) {
    HostApp app;
    Doc d = newDoc(3);
    // Collects the pages spread by spread, without the page list, and compares both directions:
    // index to page and page to index.
    const auto expectSpreadOrder = [&](const char* after) {
        std::vector<UID> walked;
        for (int32_t s = 0; s < d.spreadCount(); ++s) {
            InterfacePtr<ISpread> spread(d.db, d.spread(s), IID_ISPREAD);
            for (int32_t p = 0; p < spread->GetNumPages(); ++p) walked.push_back(spread->GetNthPageUID(p));
        }
        // Leaves the lambda when the counts differ, so the loop below does not ask for pages that
        // are not there.
        ASSERT_EQ(d.pages()->GetPageCount(), static_cast<int32_t>(walked.size())) << after;
        for (size_t i = 0; i < walked.size(); ++i) {
            EXPECT_EQ(d.page(static_cast<int32_t>(i)), walked[i]) << after << ", page " << i;
            EXPECT_EQ(d.pages()->GetPageIndex(walked[i]), static_cast<int32_t>(i)) << after << ", page " << i;
        }
    };
    expectSpreadOrder("the new document");
    const UID last = d.page(2);
    DocumentModel::CreatePageItem(d.db, d.spread(2), {0, 0, 10, 10});
    expectSpreadOrder("an item added");
    ASSERT_EQ(newPages(d, d.spread(1), 2, 0, kInvalidUID), kSuccess);
    expectSpreadOrder("two pages in front of the middle spread's");
    // Order is now page 0, the two new pages, the middle spread's own page and then this one, at
    // index 4. Pages inserted in a spread move those of the spreads behind it.
    EXPECT_EQ(d.pages()->GetPageIndex(last), 4);

    InterfacePtr<ICommand> make = command(kNewSpreadCmdBoss);
    InterfacePtr<INewSpreadCmdData>(make, IID_INEWSPREADCMDDATA)->Set(d.root(), 1, 0, 0, 1, 0, 0, 0, 0);
    InterfacePtr<IApplyMasterCmdData>(make, IID_IAPPLYMASTERCMDDATA)->SetApplyMasterCmdData(UIDRef(), 1);
    InterfacePtr<IBindingLocationData>(make, IID_IBINDINGLOCATIONDATA)->Set(-1);
    ASSERT_EQ(run(make), kSuccess);
    expectSpreadOrder("a spread added in front");
    EXPECT_EQ(d.pages()->GetPageIndex(last), 5);

    // With the new spread in front, page 2 is the first of the two pages added to the middle
    // spread. Its spread keeps other pages and stays.
    ASSERT_EQ(deletePages(d, listOf(d.db, {d.page(2)})), kSuccess);
    expectSpreadOrder("a page deleted");
    ASSERT_EQ(run(command(kDeleteSpreadCmdBoss, listOf(d.db, {d.spread(3)}))), kSuccess);
    expectSpreadOrder("the last spread deleted");
    EXPECT_EQ(d.pages()->GetPageIndex(last), -1);
    // Four commands ran: pages added, spread added, page deleted, spread deleted. The undos take
    // them back from the last to the first, and the list is compared after each, since an undo
    // changes the pages too.
    for (int undo = 0; undo < 4; ++undo) {
        ASSERT_TRUE(app.GetJournal().Undo(d.db));
        expectSpreadOrder(("undo " + std::to_string(undo + 1)).c_str());
    }
    EXPECT_EQ(d.pages()->GetPageCount(), 3);
    EXPECT_EQ(d.pages()->GetPageIndex(last), 2);
}

TEST(HostStructure, SpreadsAreMadeDeletedAndDuplicatedIntoAnotherDocument) {
    HostApp app;
    Doc d = newDoc(2);
    InterfacePtr<ICommand> make = command(kNewSpreadCmdBoss);
    // Position -1 puts the spread at the end and the 3 is its number of pages. The command hands
    // back the new spread in its item list.
    InterfacePtr<INewSpreadCmdData>(make, IID_INEWSPREADCMDDATA)->Set(d.root(), 1, -1, 0, 3, 0, 0, 0, 0);
    InterfacePtr<IApplyMasterCmdData>(make, IID_IAPPLYMASTERCMDDATA)->SetApplyMasterCmdData(UIDRef(), 1);
    InterfacePtr<IBindingLocationData>(make, IID_IBINDINGLOCATIONDATA)->Set(-1);
    ASSERT_EQ(run(make), kSuccess);
    ASSERT_EQ(make->GetItemList().Length(), 1);
    UID made = make->GetItemList()[0];
    EXPECT_EQ(d.spread(2), made);
    EXPECT_EQ(InterfacePtr<ISpread>(d.db, made, IID_ISPREAD)->GetNumPages(), 3);
    // Page 4 is the last of the new spread's three pages. The empty reference in the master data
    // means no master, and the page must not fall back on the document's own.
    EXPECT_EQ(InterfacePtr<IMasterPage>(d.db, d.page(4), IID_IMASTERPAGE)->GetMasterSpreadUID(), kInvalidUID);

    // The content of spread 1 goes to a spread of another document, onto layers of the same name.
    ASSERT_EQ(newLayer(d, "Text"), kSuccess);
    DocumentModel::CreatePageItem(d.db, d.spread(0), {1, 2, 3, 4}, d.layer(1));
    // This document has no layer named "Text". The copy must still end up on one, so the layer is
    // made there by name: a layer UID means nothing in another document.
    Doc other = newDoc(1);
    InterfacePtr<ICommand> duplicate = command(kDuplicateSpreadCmdBoss);
    InterfacePtr<ISpreadPairCmdData>(duplicate, IID_ISPREADPAIRCMDDATA)
        ->Set(UIDRef(d.db, d.spread(0)), UIDRef(other.db, other.spread(0)));
    ASSERT_EQ(run(duplicate), kSuccess);
    InterfacePtr<IHierarchy> copied(other.db, other.spread(0), IID_IHIERARCHY);
    ASSERT_EQ(copied->GetChildCount(), 1);
    UID copy = copied->GetChildUID(0);
    EXPECT_EQ(other.layerName(InterfacePtr<IItemLayer>(other.db, copy, IID_IITEMLAYER)->GetLayerUID()), "Text");
    EXPECT_EQ(InterfacePtr<IGeometry>(other.db, copy, IID_IGEOMETRY)->GetBounds(), (PMRect{1, 2, 3, 4}));

    // Two spreads go in one command, which leaves one. A document keeps at least one spread, so
    // the next deletion fails and the count stays.
    ASSERT_EQ(run(command(kDeleteSpreadCmdBoss, listOf(d.db, {made, d.spread(0)}))), kSuccess);
    EXPECT_EQ(d.spreadCount(), 1);
    EXPECT_EQ(run(command(kDeleteSpreadCmdBoss, listOf(d.db, {d.spread(0)}))), kFailure);
    EXPECT_EQ(d.spreadCount(), 1);
}

TEST(HostStructure, LayerCommands) {
    HostApp app;
    Doc d = newDoc(1);
    ASSERT_EQ(newLayer(d, "Text"), kSuccess);
    EXPECT_EQ(newLayer(d, "Text"), kFailure) << "names are unique";
    EXPECT_EQ(newLayer(d, ""), kFailure);
    // Layers are held by UID here, since their names change during the test.
    UID base = d.layer(0), text = d.layer(1);
    UID item = DocumentModel::CreatePageItem(d.db, d.spread(0), {0, 0, 10, 10}, base);

    // "Layer 1" is the name of the layer every item starts on in this document, so renaming has to
    // keep names unique just as creating does.
    EXPECT_EQ(renameLayer(d, text, "Layer 1"), kFailure);
    ASSERT_EQ(renameLayer(d, text, "Text DE"), kSuccess);
    EXPECT_EQ(d.layerName(text), "Text DE");

    InterfacePtr<ICommand> hide = command(kShowHideLayerCmdBoss, listOf(d.db, {text}));
    InterfacePtr<IBoolData>(hide, IID_IBOOLDATA)->Set(false);
    ASSERT_EQ(run(hide), kSuccess);
    EXPECT_FALSE(InterfacePtr<IDocumentLayer>(d.db, text, IID_IDOCUMENTLAYER)->IsVisible());

    InterfacePtr<ICommand> duplicate = command(kDuplicateLayerCmdBoss);
    InterfacePtr<ILayerPairCmdData>(duplicate, IID_ILAYERPAIRCMDDATA)->Set(UIDRef(d.db, base), UIDRef(d.db, text));
    ASSERT_EQ(run(duplicate), kSuccess);
    // The duplicate copies the items of the first layer onto the second: its one item now has a
    // copy there, and the original stays where it was.
    EXPECT_EQ(DocumentStructure::ItemsOnLayer(d.db, text).size(), 1u);

    InterfacePtr<ICommand> move = command(kMoveToLayerCmdBoss, listOf(d.db, {item}));
    InterfacePtr<IUIDData>(move, IID_IUIDDATA)->Set(UIDRef(d.db, d.spread(0)));
    EXPECT_EQ(run(move), kFailure) << "a spread is no layer";
    // The same command object runs again with other data. The failed run must have left nothing
    // behind that disturbs the second.
    InterfacePtr<IUIDData>(move, IID_IUIDDATA)->Set(UIDRef(d.db, text));
    ASSERT_EQ(run(move), kSuccess);
    // The copy from the duplication and the moved original, while the first layer is now empty.
    EXPECT_EQ(DocumentStructure::ItemsOnLayer(d.db, text).size(), 2u);
    EXPECT_TRUE(DocumentStructure::ItemsOnLayer(d.db, base).empty());

    app.Commands().KeepHistory(true);
    // The item was moved here before, so it goes with this layer and not with the one it was
    // created on.
    ASSERT_EQ(run(command(kDeleteLayerCmdBoss, listOf(d.db, {text}))), kSuccess);
    EXPECT_FALSE(d.db->IsValidUID(item)) << "the layer's items go with it";
    EXPECT_EQ(run(command(kDeleteLayerCmdBoss, listOf(d.db, {base}))), kFailure) << "the last layer stays";
    EXPECT_EQ(app.Commands().History().back(), u"Delete Layer");
}

TEST(HostStructure, SectionColumnsAndPageSizeCommands) {
    HostApp app;
    Doc d = newDoc(3);
    InterfacePtr<ISectionList> sections(d.root(), IID_ISECTIONLIST);
    InterfacePtr<ICommand> modify = command(kModifySectionSettingsCmdBoss, listOf(d.db, {sections->GetNthSectionUID(0)}));
    InterfacePtr<ISectionCmdData> data(modify, IID_ISECTIONCMDDATA);
    data->Set(d.root(), d.page(0), 7, PMString("P-"), PMString(), ISection::kArabic, false, false);
    ASSERT_EQ(run(modify), kSuccess);
    EXPECT_EQ(d.number(0, true), "P-7");
    // The first section starts at 7, so the third page, index 2, shows 9.
    EXPECT_EQ(d.number(2), "9");
    data->Set(UIDRef(), d.spread(0), 7, PMString(), PMString(), ISection::kArabic, false, false);
    EXPECT_EQ(run(modify), kFailure) << "a spread is no start page";

    InterfacePtr<ICommand> columns = command(kSetPageColumnsCmdBoss, listOf(d.db, {d.page(1)}));
    InterfacePtr<IPageColumnsCmdData> positions(columns, IID_IPAGECOLUMNSCMDDATA);
    positions->SetColumnData({0, 164, 176, 340}, false, true, false);
    ASSERT_EQ(run(columns), kSuccess);
    EXPECT_EQ(InterfacePtr<IColumns>(d.db, d.page(1), IID_ICOLUMNS)->GetColumnPositions(),
              (std::vector<double>{0, 164, 176, 340}));
    // Positions come in pairs of left and right edges and must not run backwards. An empty list
    // has no column, three values leave one without a right edge, and in the last list the second
    // column starts at 90, before the first ends at 100.
    for (const std::vector<double>& wrong : {std::vector<double>{}, {0, 10, 20}, {0, 100, 90, 200}}) {
        positions->SetColumnData(wrong, false, true, false);
        EXPECT_EQ(run(columns), kFailure);
    }

    InterfacePtr<ICommand> size = command(kSetPageSizeCmdBoss);
    InterfacePtr<IPageSizeCmdData>(size, IID_IPAGESIZECMDDATA)->Set(d.root(), {300, 500});
    ASSERT_EQ(run(size), kSuccess);
    // The size applies to the pages of the whole document and not to one page, and a width of 0 in
    // the run below is refused.
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(InterfacePtr<IGeometry>(d.db, d.page(i), IID_IGEOMETRY)->GetBounds(), (PMRect{0, 0, 300, 500}));
    InterfacePtr<IPageSizeCmdData>(size, IID_IPAGESIZECMDDATA)->Set(d.root(), {0, 500});
    EXPECT_EQ(run(size), kFailure);
}

// Page numbers stay within the host's range: a start number past it is refused by the command,
// and one stored there anyway (an older file, a direct setting) numbers within the range, never
// wrapping round.
TEST(HostStructure, PageNumbersStayWithinTheHostsRange) {
    HostApp app;
    Doc d = newDoc(3);
    InterfacePtr<ISectionList> sections(d.root(), IID_ISECTIONLIST);
    InterfacePtr<ICommand> modify = command(kModifySectionSettingsCmdBoss, listOf(d.db, {sections->GetNthSectionUID(0)}));
    InterfacePtr<ISectionCmdData> data(modify, IID_ISECTIONCMDDATA);
    const int32_t last = dtpLimits::kMaxPageNumber;
    const struct {
        int32_t start;
        bool accepted;
        const char* first;
        const char* third;
    } cases[] = {
        {last - 2, true, "999997", "999999"},
        {last, true, "999999", "999999"},
        {last + 1, false, "999999", "999999"},
        {INT32_MAX, false, "999999", "999999"},
    };
    // The rows depend on their order. A refused start leaves the section as the row before set it,
    // so the last two rows still show 999999 from the second. The first row counts up to the limit
    // exactly; the second stays on it for all three pages.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        data->Set(d.root(), d.page(0), c.start, PMString(), PMString(), ISection::kArabic, false, false);
        EXPECT_EQ(run(modify), c.accepted ? kSuccess : kFailure);
        EXPECT_EQ(d.number(0), c.first);
        EXPECT_EQ(d.number(2), c.third);
    }
    // Writes the section directly, past the check in the command, so the numbering has to limit
    // the value by itself.
    InterfacePtr<ISection>(d.db, sections->GetNthSectionUID(0), IID_ISECTION)
        ->Set(d.page(0), INT32_MAX, PMString(), PMString(), ISection::kArabic, false);
    EXPECT_EQ(d.number(0), "999999");
    // Adding 2 to the largest 32-bit number would wrap to -2147483647. The limit must therefore
    // apply before the sum can overflow.
    EXPECT_EQ(d.number(2), "999999") << "not -2147483647";
}

TEST(HostStructure, TheStructureSurvivesSaveAndOpen) {
    HostApp app;
    Doc d = newDoc(4, true);
    ASSERT_EQ(newLayer(d, "Text"), kSuccess);
    InterfacePtr<IDocumentLayer>(d.db, d.layer(1), IID_IDOCUMENTLAYER)->SetLocked(true);
    // Starts at 0, so the count goes on: the third page becomes 3, shown as "M-III" with the
    // prefix.
    DocumentStructure::AddSection(d.db, d.page(2), PMString("Main"), 0, PMString("M-"), ISection::kRomanUpper);
    InterfacePtr<IColumns>(d.db, d.page(1), IID_ICOLUMNS)->SetColumns({0, 50, 60, 110}, true);
    DocumentModel::CreatePageItem(d.db, d.master(0), {10, 10, 20, 20}, d.layer(1));
    DocumentModel::CreatePageItem(d.db, d.spread(1), {410, 10, 420, 20}, d.layer(1));
    const std::string structure = DocumentStructure::Describe(d.db);
    std::string path = TestFile("structure.vdoc"), again = TestFile("again.vdoc");
    ASSERT_TRUE(DocumentModel::SaveAs(d.db, path));

    Doc opened{DocumentModel::Open(path)};
    ASSERT_NE(opened.db, nullptr);
    std::string reopened = DocumentStructure::Describe(opened.db);
    // The first line of the description names the document, which differs after opening. Both
    // texts are compared from their first line break on.
    EXPECT_EQ(reopened.substr(reopened.find('\n')), structure.substr(structure.find('\n')));  // names differ
    // Makes sure that the description holds formatted page numbers, so that the comparison above
    // covers them.
    EXPECT_NE(structure.find("number \"M-III\""), std::string::npos) << structure;

    // An aborted rename leaves the saved file byte-identical.
    IAbortableCmdSeq* sequence = CmdUtils::BeginAbortableCmdSeq();
    ASSERT_EQ(renameLayer(opened, opened.layer(1), "Renamed"), kSuccess);
    CmdUtils::AbortCommandSequence(sequence);
    ASSERT_TRUE(DocumentModel::SaveAs(opened.db, again));
    EXPECT_EQ(ReadFile(again), ReadFile(path));
}

}  // namespace

namespace {

TEST(HostProgressBar, RecordsPositionsAndIsCancelledFromTheScript) {
    HostApp app;
    // The cancel waits for a bar and is used up by the first one that reaches position 40. The
    // second bar goes on to 100 without being cancelled.
    app.ProgressBars().QueueCancelAt(40);
    {
        // The inner block ends the life of both bars before the records are read, since a bar
        // counts as closed once it is destroyed.
        RangeProgressBar first(PMString("Waiting"), 0, 100);
        RangeProgressBar second(PMString("Other"), 0, 100);
        for (int32_t position : {10, 39}) first.SetPosition(position);
        EXPECT_FALSE(first.WasCancelled());
        first.SetPosition(150);  // clamped, and past the cancel position
        EXPECT_TRUE(first.WasCancelled());
        second.SetPosition(100);
        EXPECT_FALSE(second.WasCancelled()) << "one scripted cancel is for one bar";
    }
    const auto& records = app.ProgressBars().Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].title, u"Waiting");
    // The start position is recorded when the bar is made, and the 150 is stored as 100, the end
    // of the range.
    EXPECT_EQ(records[0].positions, (std::vector<int32_t>{0, 10, 39, 100}));
    EXPECT_TRUE(records[0].closed);

    // A cancel at 0 would strike at the first position of a bar that can be cancelled. This bar
    // has no cancel button and must go on to 50 untouched.
    app.ProgressBars().QueueCancelAt(0);
    RangeProgressBar plain(PMString("No cancel"), 0, 100, false, false);
    plain.SetPosition(50);
    EXPECT_FALSE(plain.WasCancelled()) << "a bar without a cancel button";
}

}  // namespace
