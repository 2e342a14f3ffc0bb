// Tests of the pagination handler's place locations, save positions, saving in parts and rollback,
// on a paged fake document.
#include "ScopedInstall.h"
#include "dtpAutoPlaceHandler2.h"

#include "dtpPagePlanState.h"
#include "dtpSaveDocToDBHandler.h"
#include "dbTestSupport.h"
#include "pagedDocumentFakes.h"

#include <gtest/gtest.h>

using namespace pagination_test;

namespace {

// The handler with its state open to the tests.
class TestHandler : public dtpAutoPlaceHandler2 {
public:
    using dtpAutoPlaceHandler2::dtpAutoPlaceHandler2;
    using dtpAutoPlaceHandler2::fColumn;
    using dtpAutoPlaceHandler2::fColumnToBalanceFrom;
    using dtpAutoPlaceHandler2::fPageToBalanceFrom;
    using dtpAutoPlaceHandler2::fRestartPending;
    using dtpAutoPlaceHandler2::fCurrentSectionData;
    using dtpAutoPlaceHandler2::fDestPageIndex;
    using dtpAutoPlaceHandler2::fMountEnded;
    using dtpAutoPlaceHandler2::fMountRecord;
    using dtpAutoPlaceHandler2::fParams;
    using dtpAutoPlaceHandler2::fPlaceData;
    using dtpAutoPlaceHandler2::fSavePositions;
    using dtpAutoPlaceHandler2::fSectionData;
    using dtpAutoPlaceHandler2::fAttempts;
    using dtpAutoPlaceHandler2::fPreviousBottom;
    using dtpAutoPlaceHandler2::fTrialBottom;
    using dtpAutoPlaceHandler2::fTrialInProgress;
    using dtpAutoPlaceHandler2::fUpperBottom;
    using dtpAutoPlaceHandler2::fMountState;
    using dtpAutoPlaceHandler2::fMountedOnNewPage;
    using dtpAutoPlaceHandler2::fTopSectionCache;
};

// Shared setup for the handler tests: a fake document of three-column pages with the handler under
// test on top. Member order matters, since members are destroyed in reverse: the handler goes
// before the document it was given, and the document before the model that its helper refers to.
class AutopageHandlerTest : public testing::Test {
protected:
    // One page unless a derived fixture asks for more. The entries set to debug go in before the
    // handler is made, and several tests search data.log() for messages.
    explicit AutopageHandlerTest(int32_t pages = 1, const dbtest::Settings& dynamicValues = {})
        : data({{"generic/placehandling/dtpAutoPlaceHandler2Saving.cpp", "debug"},
                {"generic/placehandling/dtpAutoPlaceHandler2Locations.cpp", "debug"},
                {"dtpAutopage", "debug"},
                {"columnBalancing", "debug"}},
               dynamicValues),
          log(std::make_shared<SaveLog>()) {
        // The raw pointer has to be taken before the move, because afterwards the document owns
        // the helper and the local unique_ptr is null.
        auto paged = std::make_unique<PagedDocumentHelper>(model, std::vector<FakePage>(static_cast<size_t>(pages),
                                                                                         threeColumnPage()),
                                                           log);
        helper = paged.get();
        document = std::make_unique<dtpDocument>(std::move(paged));
        handler = std::make_unique<TestHandler>(dtpAutoPlaceHandler2::Params(u"<autopage2 V=\"V1\"/>"), true,
                                                document.get(), 0);
    }

    // Takes y relative to the page and adds that page's offset, so that page index and position
    // agree: page 1 with y 36 becomes 1036. The handler's fColumn stays as it was, so tests that
    // demand a new column set it themselves.
    void placeAt(int32_t page, double x, double y) {
        handler->fDestPageIndex = page;
        handler->fPlaceData.setPosition(x, y + PagedDocumentHelper::offset(page));
    }
    dtpPlaceData::Position position() const { return handler->fPlaceData.position; }

    dbtest::DataFolder data;
    HostModel model;
    docmodel_test::FakeFactory factory{model};
    docmodel_test::FakeRetrieval retrieval;
    docmodel_test::FakeVersions versions;
    std::shared_ptr<SaveLog> log;
    // Not owned. It points into the document and is valid only as long as the document lives.
    PagedDocumentHelper* helper = nullptr;
    std::unique_ptr<dtpDocument> document;
    std::unique_ptr<TestHandler> handler;
};

TEST_F(AutopageHandlerTest, EventScriptsReadTheRequestWhileTheHandlerLivesAndTheCacheBypassEndsWithIt) {
    dtpVORNLogicEvent& events = dtpVORNLogicEvent::getInstance();
    // The first handler must be gone before the second is made. With a plain assignment the new
    // one would be constructed first, and the old one's destructor would then clear the request
    // values the new one had just published.
    handler.reset();
    handler = std::make_unique<TestHandler>(
        dtpAutoPlaceHandler2::Params(u"<autopage2 V=\"V1\" actionType=\"ApplyChangesCommand\" actionStage=\"s1\"/>"),
        true, document.get(), 0);
    EXPECT_EQ(events.getValue(u"actionType"), u"ApplyChangesCommand");
    EXPECT_EQ(events.getValue(u"actionStage"), u"s1");
    // Kept only as a lookup key. After the reset below it is compared with the registered
    // observers and never dereferenced.
    Observer* observer = handler.get();
    EXPECT_TRUE(events.getObservers().count(observer));
    handler.reset();
    EXPECT_EQ(events.getValue(u"actionType"), u"");
    EXPECT_FALSE(events.getObservers().count(observer));
}

TEST_F(AutopageHandlerTest, ColumnAtPointAllowsHalfAPointBeforeAColumn) {
    dtpPagePlaceData page;
    helper->getColumnData(page, 0, false, std::vector<dtpPageItem*>());
    // The columns start at 36, 216 and 396. So 215.6 is 0.4 before the second column and belongs
    // to it, while 215.4 is 0.6 before it and stays in the first, as does 210 in the gap. The
    // results count from 1.
    const struct {
        double x;
        int32_t column;
    } cases[] = {{36, 1}, {203.9, 1}, {215.6, 2}, {215.4, 1}, {210, 1}, {400, 3}, {570, 1}, {0, 1}};
    for (const auto& c : cases) EXPECT_EQ(dtpAutoPlaceHandler2::getColumnAtPoint(page, c.x), c.column) << c.x;
    // Points outside the columns, such as 0 and 570, also come back as 1, so the result alone
    // cannot tell them from a real hit in the first column. The log message is what shows the
    // difference.
    EXPECT_NE(data.log().find("CAN'T CALCULATE COLUMN OF POINT ON PAGE!!!!"), std::string::npos);
}

TEST_F(AutopageHandlerTest, NewPageAndNewColumnDemands) {
    // Within 0.005 of the first column's top-left is the page start: no new page.
    placeAt(0, 36, 36.004);
    // The point is 0.004 below the column top, inside the tolerance. The next case is 0.006 below
    // and does get a page.
    EXPECT_FALSE(handler->ensurePlaceLocation(dtpAutoPlaceHandler2::kNewPage));
    EXPECT_EQ(helper->getNumPages(), 1);

    placeAt(0, 36, 36.006);
    EXPECT_TRUE(handler->ensurePlaceLocation(dtpAutoPlaceHandler2::kNewPage));
    EXPECT_EQ(helper->getNumPages(), 2);
    EXPECT_EQ(handler->fDestPageIndex, 1);
    EXPECT_EQ(position(), (dtpPlaceData::Position{36, 1036}));

    // Next column on the same page, then from the last column onto a new page.
    placeAt(1, 36, 300);
    // fColumn counts from 0, unlike the result of getColumnAtPoint: 0 is the column at 36, and the
    // demand moves on to the one at 216.
    handler->fColumn = 0;
    // False although the position changes: the result tells whether the destination went on to
    // another page, not whether it moved.
    EXPECT_FALSE(handler->ensurePlaceLocation(dtpAutoPlaceHandler2::kNewColumn));
    EXPECT_EQ(position(), (dtpPlaceData::Position{216, 1036}));
    placeAt(1, 396, 300);
    // Column index 2 is the last of three, so the demand has to leave the page and start again at
    // column 0. A stale fColumn here would send the placement to the wrong column.
    handler->fColumn = 2;
    EXPECT_TRUE(handler->ensurePlaceLocation(dtpAutoPlaceHandler2::kNewColumn));
    EXPECT_EQ(helper->getNumPages(), 3);
    EXPECT_EQ(handler->fColumn, 0);
    EXPECT_EQ(position(), (dtpPlaceData::Position{36, 2036}));

    // At a column's top nothing moves.
    EXPECT_FALSE(handler->ensurePlaceLocation(dtpAutoPlaceHandler2::kNewColumn));
    EXPECT_EQ(handler->fDestPageIndex, 2);
}

TEST_F(AutopageHandlerTest, LeftAndRightPageDemandsAddPagesUntilTheSideFits) {
    // Page index 0 gets number 4. Sides follow the page number and not the index: even numbers are
    // left pages, odd ones right pages.
    helper->setSectionStart(4);
    placeAt(0, 36, 36);
    EXPECT_FALSE(handler->ensurePlaceLocation(dtpAutoPlaceHandler2::kLeftPage));
    EXPECT_EQ(helper->getNumPages(), 1);

    // Page 4 is a left page: a right page demand makes page 5.
    EXPECT_TRUE(handler->ensurePlaceLocation(dtpAutoPlaceHandler2::kRightPage));
    EXPECT_EQ(helper->getNumPages(), 2);
    EXPECT_EQ(helper->getPageNumber(handler->fDestPageIndex), 5);

    // From the middle of page 5 a left page demand goes to page 6; a right one to page 7.
    placeAt(1, 36, 400);
    // The point is in the middle of a page, so even a page of the demanded side would have to be
    // left. The next number is already of the other side, hence each of these two demands adds
    // exactly one page.
    EXPECT_TRUE(handler->ensurePlaceLocation(dtpAutoPlaceHandler2::kLeftPage));
    EXPECT_EQ(helper->getPageNumber(handler->fDestPageIndex), 6);
    placeAt(2, 36, 400);
    EXPECT_TRUE(handler->ensurePlaceLocation(dtpAutoPlaceHandler2::kRightPage));
    EXPECT_EQ(helper->getPageNumber(handler->fDestPageIndex), 7);
    EXPECT_EQ(helper->getNumPages(), 4);
}

TEST_F(AutopageHandlerTest, FirstPageDemandsEndTheMountingElsewhereAndRenumberTheFirstPage) {
    // An odd start number makes the first page a right page, so the demand for a left one has to
    // raise it to 2. Both the section data and the document's own numbering must follow, while the
    // position stays.
    handler->fCurrentSectionData.startPageNumber = 1;
    placeAt(0, 36, 36);
    handler->ensurePlaceLocation(dtpAutoPlaceHandler2::kFirstPageLeft);
    EXPECT_EQ(handler->fCurrentSectionData.startPageNumber, 2);
    EXPECT_EQ(helper->getPageNumber(0), 2);
    EXPECT_EQ(position(), (dtpPlaceData::Position{36, 36}));
    EXPECT_FALSE(handler->mountEnded());

    // Already left: nothing changes.
    handler->ensurePlaceLocation(dtpAutoPlaceHandler2::kFirstPageLeft);
    EXPECT_EQ(helper->getPageNumber(0), 2);

    // Below the column top the first page no longer counts as unused. The demand cannot be met by
    // moving on, so the mounting ends instead.
    placeAt(0, 36, 300);
    handler->ensurePlaceLocation(dtpAutoPlaceHandler2::kFirstPage);
    EXPECT_TRUE(handler->mountEnded());
}

TEST_F(AutopageHandlerTest, FixedPositionsMatchOnlyAtTheColumnsTopOfTheirPages) {
    helper->pages().push_back(threeColumnPage());
    helper->pages().push_back(threeColumnPage());
    helper->setSectionStart(2);  // index 0 number 2 (left), 1 right, 2 left
    // Positions 3 and 4 depend on the side: 3 holds on index 0 (number 2) and fails on index 1
    // (number 3), 4 the other way round. For 6 and 7 the same point on index 0 gives true and
    // false. Values 0 and 8 lie outside the accepted range and never match here.
    const struct {
        int32_t position;
        int32_t page;
        double x, y;
        bool match;
    } cases[] = {
        {0, 0, 36, 36, false},  {8, 0, 36, 36, false},   {1, 1, 36, 36, true},   {2, 2, 400, 36, true},
        {1, 0, 36, 36.1, false}, {1, 0, 30, 36, false},  {1, 0, 564, 36, false}, {3, 0, 36, 36, true},
        {3, 1, 36, 36, false},  {4, 1, 36, 36, true},    {4, 0, 36, 36, false},  {5, 0, 36, 36, true},
        {5, 1, 36, 36, false},  {6, 0, 36, 36, true},    {7, 0, 36, 36, false},
    };
    // The cases give y within the page, and the page offset turns it into a document position. The
    // x value may lie anywhere inside a column, as 400 does, but 30 before the first column and
    // 564 at the right edge fail, and so does a y only 0.1 too low.
    for (const auto& c : cases)
        EXPECT_EQ(fixedPositionMatch(c.x, c.y + PagedDocumentHelper::offset(c.page), c.position, *helper), c.match)
            << c.position << " page " << c.page << " " << c.x << "/" << c.y;
}

TEST_F(AutopageHandlerTest, ItemsInColumnAreTheBalancePositionsStartingInIt) {
    dtpPlaceData placeData;
    placeData.resetBalancePages(1);
    // 215.6 counts for the second column, which starts at 216, by the half point of tolerance. 300
    // lies inside that column without being near its start.
    for (double left : {36.0, 215.6, 300.0, 396.0}) {
        dtpPlaceData::LastPlacedPosition placed;
        placed.left = left;
        placeData.addLastPlacedPositionData(placed);
    }
    dtpPagePlaceData page;
    helper->getColumnData(page, 0, false, std::vector<dtpPageItem*>());
    // The results are indices into the list of balance positions in the order they were added, not
    // the positions themselves.
    EXPECT_EQ(getItemsInColumn(1, placeData, page), (std::vector<uint64_t>{0}));
    EXPECT_EQ(getItemsInColumn(2, placeData, page), (std::vector<uint64_t>{1, 2}));
    EXPECT_EQ(getItemsInColumn(3, placeData, page), (std::vector<uint64_t>{3}));
    // A column number outside 1 to 3 gives an empty list rather than an error.
    EXPECT_TRUE(getItemsInColumn(4, placeData, page).empty());
    EXPECT_TRUE(getItemsInColumn(0, placeData, page).empty());
}

// A section's items are its autopage objects, also for an object placed at a page and position
// (mode 1); a dropped object's (mode 2) are the objects its default values reach, asked with the
// default selector, and it names no section.
TEST_F(AutopageHandlerTest, SectionDataTakesTheSectionsItemsOrTheDroppedObjectsDefaultValues) {
    // The fake answer carries both kinds of objects at once, P1 and P2 as autopage objects and D1
    // and D2 as references, so the items a section returns show which source its mode read.
    retrieval.single.status = u"OK";
    retrieval.single.name = u"Hand tools";
    retrieval.single.autoPageObjects = {{u"P1", u"Product"}, {u"P2", u"Product"}};
    retrieval.single.referencedDetails[dtpAttribID::SourceRefID()] = {dtpObjectDetail(), dtpObjectDetail()};
    retrieval.single.referencedDetails[dtpAttribID::SourceRefID()][0].objectRef = {u"D1", u"Product"};
    retrieval.single.referencedDetails[dtpAttribID::SourceRefID()][1].objectRef = {u"D2", u"Product"};
    const dtpVORNObjectRef object(u"S1", u"PublicationSection");
    const struct {
        int32_t mode;
        std::vector<std::u16string> items;
        bool selector;
        bool namesSection;
    } cases[] = {{0, {u"P1", u"P2"}, false, true}, {1, {u"P1", u"P2"}, false, true}, {2, {u"D1", u"D2"}, true, false}};
    for (const auto& c : cases) {
        const dtpAutoPlaceHandler2::SectionData section(dtpVersionDetail(), object, c.mode);
        std::vector<std::u16string> items;
        for (const dtpVORNObjectRef& item : section.items()) items.push_back(item.objectID);
        EXPECT_EQ(items, c.items) << c.mode;
        EXPECT_EQ(section.name, u"Hand tools");
        // Constructing the section sends the request, so the last recorded one belongs to this
        // case.
        EXPECT_EQ(retrieval.singleRequests.back().getSelector() != nullptr, c.selector) << c.mode;
        EXPECT_EQ(section.section == object, c.namesSection) << c.mode;
    }
    // A section the server does not answer has no items.
    retrieval.single.status = u"Object not found";
    // The fake answer still holds all its objects. Only the status has changed, so an empty result
    // shows that the status is checked before the contents are used.
    EXPECT_TRUE(dtpAutoPlaceHandler2::SectionData(dtpVersionDetail(), object, 0).items().empty());
    EXPECT_NE(data.log().find("Section info status Object not found"), std::string::npos);
}

TEST(AutopageSectionDocName, FileSafeNameOfTheSection) {
    dtpAutoPlaceHandler2::SectionData section;
    // The slash, the colon and the dot are replaced, the space stays. The dot matters because the
    // name is later followed by the file extension, as in 1-A_B_ 1_2.indd.
    section.name = u"A/B: 1.2";
    EXPECT_EQ(dtpAutoPlaceHandler2::getSectionDocName(&section), u"A_B_ 1_2");
    // One underscore for each replaced character and no merging of neighbours: the nine characters
    // after y give nine underscores.
    section.name = u"x\\y*?\"<>|;,^";
    EXPECT_EQ(dtpAutoPlaceHandler2::getSectionDocName(&section), u"x_y_________");
    EXPECT_EQ(dtpAutoPlaceHandler2::getSectionDocName(nullptr), u"EmptySection");
}

// A seven-page document made by a run, to be saved in parts.
class AutopageSaveTest : public AutopageHandlerTest {
protected:
    // Keeps one section entry per page, as a run would, all for the same section, and one item on
    // each page whose number in the section equals the page index. Tests can then follow pages,
    // entries and items separately when pages are cut, deleted or inserted.
    explicit AutopageSaveTest(const dbtest::Settings& dynamicValues = {}) : AutopageHandlerTest(7, dynamicValues) {
        dtpAutoPlaceHandler2::SectionData section;
        section.name = u"A/B: 1.2";
        section.docStoreSectionID = u"PS-1";
        handler->fSectionData.assign(7, section);
        for (int32_t page = 0; page < 7; ++page) addSectionItem(model, page, 36, 40, 200, 90, u"S", page);
    }
    // Records each write to the server and answers it with save.answer, so a test can tell a local
    // save in log->saves from a write.
    docmodel_test::RecordingSave save;
};

TEST_F(AutopageSaveTest, SavePositionsCutTheDocumentIntoPartsNamedByFirstPageAndSection) {
    // A save position is the count of pages up to the end of a part: 3 and 7 give pages 1 to 3 and
    // 4 to 7, so parts of three and four pages.
    handler->fSavePositions = {3, 7};
    handler->handleSaveDocToDB();
    // This has to be an ASSERT, because the lines below index the list and would read past its end
    // if a part were missing.
    ASSERT_EQ(log->saves.size(), 2u);
    EXPECT_EQ(log->saves[0].name, u"1-A_B_ 1_2.indd");
    EXPECT_EQ(log->saves[0].pages, 3);
    EXPECT_EQ(log->saves[1].name, u"4-A_B_ 1_2.indd");
    EXPECT_EQ(log->saves[1].pages, 4);
    ASSERT_EQ(save.calls.size(), 2u);
    for (const docmodel_test::RecordingSave::Call& call : save.calls) {
        EXPECT_EQ(call.request.mode, dtpAutoPlaceHandler2::kSaveModePart);
        EXPECT_EQ(call.request.parent, dtpVORNObjectRef::Factory::createPublicationSectionRef(u"PS-1"));
        EXPECT_TRUE(call.request.adopt);
    }
    EXPECT_EQ(save.calls[0].pages, 3);
    EXPECT_EQ(save.calls[1].pages, 4);
    // The last part stays in the destination, which the run closes; the copy was closed.
    EXPECT_EQ(helper->getNumPages(), 4);
    EXPECT_EQ(helper->getPageNumber(0), 4);
    EXPECT_EQ(log->closes, 1);
    // Cutting off the first three pages shifts the remaining position from 7 to 4. It must be
    // counted in the pages that are left, or the next cut would reach beyond the document.
    EXPECT_EQ(handler->fSavePositions, (std::vector<int32_t>{4}));
    EXPECT_EQ(handler->fSectionData.size(), 4u);
    EXPECT_EQ(helper->getVORNDocData().parentObject, dtpVORNObjectRef::Factory::createPublicationSectionRef(u"PS-1"));
}

TEST_F(AutopageSaveTest, OneSavePositionSavesTheDocumentItselfAndAFailedWriteIsAnError) {
    // The write fails, but the local save still happens and the call returns normally, so the log
    // is where the failure shows.
    save.answer = false;
    handler->fSavePositions = {7};
    handler->handleSaveDocToDB();
    ASSERT_EQ(log->saves.size(), 1u);
    EXPECT_EQ(log->saves[0].name, u"1-A_B_ 1_2.indd");
    EXPECT_EQ(log->saves[0].pages, 7);
    EXPECT_EQ(save.calls.size(), 1u);
    // With a single position no part is copied out, so there is no copy to close.
    EXPECT_EQ(log->closes, 0);
    EXPECT_NE(data.log().find("failed to write 1-A_B_ 1_2.indd to the server"), std::string::npos);
}

TEST_F(AutopageSaveTest, WithoutADocumentStoreSectionThePartIsSavedButNotWritten) {
    for (auto& section : handler->fSectionData) section.docStoreSectionID.clear();
    // The parts are pages 1 to 2, 3 to 5 and 6 to 7. The file names keep the original first page
    // numbers 1, 3 and 6, although each cut makes the remaining document start at index 0 again.
    handler->fSavePositions = {2, 5, 7};
    handler->handleSaveDocToDB();
    ASSERT_EQ(log->saves.size(), 3u);
    EXPECT_EQ(log->saves[0].pages, 2);
    EXPECT_EQ(log->saves[1].pages, 3);
    EXPECT_EQ(log->saves[1].name, u"3-A_B_ 1_2.indd");
    EXPECT_EQ(log->saves[2].pages, 2);
    EXPECT_EQ(log->saves[2].name, u"6-A_B_ 1_2.indd");
    EXPECT_TRUE(save.calls.empty());
    // Two of the three parts were copies that had to be closed. The last one is the destination
    // itself.
    EXPECT_EQ(log->closes, 2);
    EXPECT_NE(data.log().find("cannot save doc to db, no section to store into"), std::string::npos);
}

TEST_F(AutopageSaveTest, PositionsFollowTheCutPagesAlsoWithoutSectionEntries) {
    // Without section entries the shift of the positions can come only from the number of pages
    // cut: {2, 5, 7} becomes {3, 5} after two pages are gone and {2} after three more.
    handler->fSectionData.clear();
    handler->fSavePositions = {2, 5, 7};
    handler->handleSaveDocToDB();
    ASSERT_EQ(log->saves.size(), 3u);
    EXPECT_EQ(log->saves[1].pages, 3);
    EXPECT_EQ(log->saves[1].name, u"3-EmptySection.indd");
    EXPECT_EQ(log->saves[2].pages, 2);
}

class AutopageWritebackTest : public AutopageSaveTest {
protected:
    // Passes the setting on through both base fixtures, because it must be in place before the
    // handler is constructed.
    AutopageWritebackTest() : AutopageSaveTest({{"dtpAutopage:writeback", "1"}}) {}
};

TEST_F(AutopageWritebackTest, PartsAreSavedAndClosedButNotWritten) {
    handler->fSavePositions = {3, 7};
    handler->handleSaveDocToDB();
    // Only the write to the server is held back. Parts are still cut, saved locally and closed as
    // in a normal run.
    EXPECT_EQ(log->saves.size(), 2u);
    EXPECT_TRUE(save.calls.empty());
    EXPECT_EQ(log->closes, 1);
    EXPECT_NE(data.log().find("suppressed write of 1-A_B_ 1_2"), std::string::npos);
}

TEST_F(AutopageSaveTest, RecordedItemsTakeTheirPageOutOfTheSavePositions) {
    handler->fSavePositions = {3, 5};
    // The item stands on page index 3, and recording it drops the position with that same value.
    // Position 5 is not touched.
    docmodel_test::FakeItem item(model, addSectionItem(model, 3, 36, 100, 200, 200, u"S", 9).uid);
    handler->recordMountedItem(&item, false);
    EXPECT_EQ(handler->fSavePositions, (std::vector<int32_t>{5}));
    // Adding a position that is already there changes nothing. New ones go to the end, so the list
    // is not kept sorted.
    handler->addSavePosition(5);
    handler->addSavePosition(2);
    EXPECT_EQ(handler->fSavePositions, (std::vector<int32_t>{5, 2}));
    EXPECT_FALSE(handler->mountEnded());
    // Having a save position equal to the destination page index is enough for the mounting to
    // count as ended.
    handler->fDestPageIndex = 5;
    EXPECT_TRUE(handler->mountEnded());
}

TEST_F(AutopageSaveTest, RollbackDeletesTheMountsPagesAndItemsUnlessOthersAreRecordedThere) {
    // The mount of (P1, S, 2) started on page index 5 (number 6) and added pages 5 and 6; an
    // earlier mount of the same section item stands on page 4.
    for (int32_t page : {4, 5, 6}) {
        // All three items share the object, section and number that the request below names, so
        // they differ only in their page. The fixture's own items have other objects and must
        // survive.
        HostItem& part = addSectionItem(model, page, 36, 300, 200, 400, u"S", 2);
        part.place.objectRef = {u"P1", u"Product"};
        docmodel_test::FakeItem item(model, part.uid);
        handler->fMountRecord.recordItem(&item, false, 7);
    }
    dtpMount::Request request;
    request.objectID = u"P1";
    request.objectTypeID = u"Product";
    request.sectionID = u"S";
    request.nthInSection = 2;
    // The request uses the page number, which counts from 1 here, while rollbackDocument takes the
    // page index: number 6 is index 5.
    request.pageNumber = 6;
    handler->fSavePositions = {5};
    handler->rollbackDocument(5, request);
    // Recorded items stand on pages 5 and 6: the pages stay, the mount's items go.
    EXPECT_EQ(helper->getNumPages(), 7);
    // Of three P1 items only the one on index 4 is left, since it lies before the page the
    // rollback starts from.
    EXPECT_EQ(std::count_if(model.items.begin(), model.items.end(),
                            [](const HostItem& i) { return i.place.objectRef.objectID == u"P1"; }),
              1);
    EXPECT_TRUE(handler->fSavePositions.empty());
    // The first rollback also cleared the record for the later pages. That is why the second call,
    // with the same arguments, may now delete the pages themselves.
    EXPECT_FALSE(handler->fMountRecord.hasItemsAfter(4));

    // Now nothing is recorded after page 4: the pages from 5 go.
    handler->rollbackDocument(5, request);
    EXPECT_EQ(helper->getNumPages(), 5);
    // The section entries must shrink with the pages, or later lookups by page index would no
    // longer match.
    EXPECT_EQ(handler->fSectionData.size(), 5u);
}

TEST_F(AutopageSaveTest, InsertedPagesShiftTheRecordAndCopyTheSectionEntry) {
    // Gives the record entries for page indices 0 to 6, so that the insertion has something to
    // shift.
    handler->fMountRecord.ensurePages(7);
    handler->fSectionData.resize(7);
    handler->fSectionData[3].name = u"third";
    handler->insertPagesAfter(3, 2);
    EXPECT_EQ(helper->getNumPages(), 9);
    EXPECT_EQ(handler->fSectionData.size(), 9u);
    EXPECT_EQ(handler->fSectionData[8].name, u"third");
    // Two inserted pages move the last recorded index from 6 to 8.
    EXPECT_EQ(handler->fMountRecord.getPages().rbegin()->first, 8);
    // The shift itself adds no items, so both counts stay zero even for a point on the last page.
    EXPECT_EQ(handler->fMountRecord.countItemsBefore(8, 36, 8500), (std::pair<int32_t, int32_t>{0, 0}));
    // The fixture put its last item on page index 6. It has to travel with its page to index 8.
    EXPECT_EQ(model.find(model.items.back().uid)->page, 8);
}

// Balance positions of P1 in column 1 and P2, P3 in column 2 of the first page, with their items
// and an item of another object.
class AutopageBalanceTest : public AutopageHandlerTest {
protected:
    AutopageBalanceTest() : AutopageHandlerTest(2) {
        dtpPlaceData& placeData = handler->fPlaceData;
        placeData.resetBalancePages(0);
        placeData.mountSource = u"TPL";
        // P9 gets an item in the third column but no balance position, to show that removal goes
        // by the positions and not by everything on the page. It has the same section and mount
        // source as the others, so those cannot be what spares it.
        for (const auto& [object, left] : {std::pair{u"P1", 36.0}, {u"P2", 216.0}, {u"P3", 216.0}, {u"P9", 396.0}}) {
            HostItem& item = addSectionItem(model, 0, left, 100, left + 100, 200, u"S", 0);
            item.place.objectRef = {object, u"Product"};
            item.place.mountSource = u"TPL";
            // Converted to a string first because object is a plain character pointer, and
            // comparing it directly with the literal would compare addresses.
            if (std::u16string(object) == u"P9") continue;
            dtpPlaceData::LastPlacedPosition placed;
            placed.left = left;
            placed.top = 100;
            placed.objectRef = item.place.objectRef;
            placeData.addLastPlacedPositionData(placed);
        }
        // Counts from 1 here: column 1 is the one at 36, which holds P1.
        handler->fColumnToBalanceFrom = 1;
        handler->fPageToBalanceFrom = 0;
        helper->getColumnData(page, 0, false, std::vector<dtpPageItem*>());
    }
    std::vector<std::u16string> objectsLeft() const {
        std::vector<std::u16string> objects;
        for (const HostItem& item : model.items) objects.push_back(item.place.objectRef.objectID);
        return objects;
    }
    dtpPagePlaceData page;
};

TEST_F(AutopageBalanceTest, WithoutAnObjectEveryPositionOfTheWalkedColumnsGoes) {
    handler->removePaginatedItemsFromPage(*document, handler->fPlaceData, page, u"", true, false);
    EXPECT_EQ(objectsLeft(), (std::vector<std::u16string>{u"P9"}));
    // The positions go together with their items. Any left behind would refer to objects that are
    // no longer on the page.
    EXPECT_EQ(handler->fPlaceData.getLastPlacedPositionDataSize(), 0u);
    // The restart is the first position of the column balancing starts from.
    EXPECT_TRUE(handler->fRestartPending);
    EXPECT_EQ(position(), (dtpPlaceData::Position{36, 100}));
}

TEST_F(AutopageBalanceTest, FromAnObjectTheWalkStopsAtTheFirstOtherObjectAfterIt) {
    // P1 lies before the starting object and stays. P3, which shares the column of P2, goes as
    // well, and P9 stays because it has no position.
    handler->removePaginatedItemsFromPage(*document, handler->fPlaceData, page, u"P2", false, false);
    EXPECT_EQ(objectsLeft(), (std::vector<std::u16string>{u"P1", u"P9"}));
    EXPECT_FALSE(handler->fRestartPending);
}

// The balance pages count from the page index the block starts on, whatever the pages are
// numbered: a move onto a page the placement already selected keeps its balance page, a move
// beyond it selects the next one.
TEST_F(AutopageHandlerTest, BalancePagesFollowPageIndicesNotPageNumbers) {
    // Four pages in all, so both moves below land on pages that already exist and still return
    // true.
    helper->pages().push_back(threeColumnPage());
    helper->pages().push_back(threeColumnPage());
    helper->pages().push_back(threeColumnPage());
    dtpPlaceData& placeData = handler->fPlaceData;
    // Starting at 5 numbers the pages 5 to 8 while the indices stay 0 to 3. Any use of page
    // numbers in the balance count would make the second round differ from the first.
    for (int32_t sectionStart : {1, 5}) {
        helper->setSectionStart(sectionStart);
        // The block starts on page index 1, so balance page 0 stands for index 1, balance page 1
        // for index 2 and balance page 2 for index 3.
        placeData.resetBalancePages(1);
        placeData.setCurrentBalancePage(1);  // the placement already went on to page 2
        placeAt(1, 396, 300);
        handler->fColumn = 2;
        EXPECT_TRUE(handler->ensurePlaceLocation(dtpAutoPlaceHandler2::kNewColumn));
        EXPECT_EQ(handler->fDestPageIndex, 2);
        // The move reached index 2, which is balance page 2 - 1 = 1 and already selected. Simply
        // counting up on every page change would give 2 here.
        EXPECT_EQ(placeData.balanceInfo.currentPage, 1) << sectionStart;
        placeAt(2, 396, 300);
        handler->fColumn = 2;
        EXPECT_TRUE(handler->ensurePlaceLocation(dtpAutoPlaceHandler2::kNewColumn));
        EXPECT_EQ(handler->fDestPageIndex, 3);
        EXPECT_EQ(placeData.balanceInfo.currentPage, 2) << sectionStart;
    }
}

}  // namespace

// The search for the shortest balanced columns: after an overflow the trial bottom moves a quarter
// of the way to the page bottom, then half the remaining way, ending at the bottom and giving up
// there; after a fit it moves halfway back to the last overflow.
TEST_F(AutopageHandlerTest, BalancingTrialsMoveTowardsThePageBottomAndGiveUpThere) {
    dtpPagePlaceData page;
    helper->getColumnData(page, 0, false, std::vector<dtpPageItem*>());
    // Fixes the limit of the search, so that the expected trial bottoms can be worked out exactly.
    page.bottom = 700;
    dtpPlaceData& placeData = handler->fPlaceData;
    placeData.balanceInfo.active = true;
    handler->fTrialBottom = 200;
    handler->fAttempts = 1;
    std::vector<double> trials;
    bool gaveUp = false;
    // The cap of 20 keeps the test from looping forever if the search never gives up; gaveUp then
    // stays false and the assertion below fails.
    for (int i = 0; i < 20 && !gaveUp; ++i) {
        placeData.balanceInfo.failed = true;
        gaveUp = handler->columnBalancingHasFailed(*document, placeData, page);
        if (!gaveUp) trials.push_back(handler->fTrialBottom);
    }
    ASSERT_TRUE(gaveUp);
    ASSERT_GE(trials.size(), 4u);
    // 200 + (700 - 200) / 4 = 325, then 325 + 375 / 2 = 512.5, then 512.5 + 187.5 / 2 = 606.25.
    EXPECT_EQ(std::vector<double>(trials.begin(), trials.begin() + 3), (std::vector<double>{325, 512.5, 606.25}));
    // Halving alone would only creep closer to 700 within these rounds. The handler therefore has
    // to set the bottom itself once it is close, and the next overflow after that trial ends the
    // search.
    EXPECT_EQ(trials.back(), 700);
    for (size_t i = 1; i + 1 < trials.size(); ++i) EXPECT_LT(trials[i], 700) << i;
    EXPECT_NE(data.log().find("Reached the bottom of the page and unable to balance object"), std::string::npos);
    // Giving up also resets the state, so the next block does not inherit a running search or its
    // count of attempts.
    EXPECT_FALSE(placeData.balanceInfo.active);
    EXPECT_EQ(handler->fAttempts, 0);
}

TEST_F(AutopageHandlerTest, BalancingGivesUpAfterAHundredAttemptsAboveThePageBottom) {
    dtpPagePlaceData page;
    helper->getColumnData(page, 0, false, std::vector<dtpPageItem*>());
    page.bottom = 700;
    handler->fPlaceData.balanceInfo.active = handler->fPlaceData.balanceInfo.failed = true;
    // Far above the bottom of 700, so only the number of attempts can be the reason for giving up.
    handler->fTrialBottom = 300;
    handler->fAttempts = dtpAutoPlaceHandler2::kMaxBalanceAttempts;
    EXPECT_TRUE(handler->columnBalancingHasFailed(*document, handler->fPlaceData, page));
    EXPECT_NE(data.log().find("Tried 100 times to balance object"), std::string::npos);
}

TEST_F(AutopageHandlerTest, AFitAfterAnOverflowTriesHalfwayBack) {
    dtpPagePlaceData page;
    helper->getColumnData(page, 0, false, std::vector<dtpPageItem*>());
    dtpPlaceData& placeData = handler->fPlaceData;
    placeData.balanceInfo.active = true;
    placeData.balanceInfo.failed = false;
    handler->fTrialInProgress = true;
    // 200 was the last bottom that overflowed and 325 now fits, so the next trial lies between
    // them at (200 + 325) / 2 = 262.5.
    handler->fPreviousBottom = 200;
    handler->fTrialBottom = 325;
    EXPECT_FALSE(handler->doColumnBalancing(*document, placeData, page));
    EXPECT_EQ(handler->fTrialBottom, 262.5);
    // The trial bottom is kept in both the handler and the place data, and the two must stay
    // equal.
    EXPECT_EQ(placeData.balanceInfo.trialBottom, 262.5);
    // The bottom that fitted is remembered as the upper limit of the search.
    EXPECT_EQ(handler->fUpperBottom, 325);
    EXPECT_TRUE(handler->fRestartPending);
}

TEST_F(AutopageHandlerTest, NearlyEqualIsWithinAThousandthExclusive) {
    EXPECT_TRUE(dtpAutoPlaceHandler2::isNearlyEqual(1.0, 1.0009));
    // In double arithmetic 1.001 - 1.0 comes out slightly below 0.001, so a rewrite that compares
    // the absolute difference with 0.001 would return true and fail here.
    EXPECT_FALSE(dtpAutoPlaceHandler2::isNearlyEqual(1.0, 1.001));
    EXPECT_TRUE(dtpAutoPlaceHandler2::isNearlyEqual(1.0, 0.9991));
}

// The reply: the request's identity and each entry's progress; item 0 is written, -1 is not.
TEST_F(AutopageHandlerTest, TheReplyWritesEachEntrysProgress) {
    // The attributes are given in a different order than the reply writes them, which shows that
    // the reply does not just repeat the request text.
    dtpAutoPlaceHandler2::Params request(
        u"<autopage2 processInternalID=\"P7\" V=\"V1\" firstPage=\"3\"><mount sectionID=\"S1\" mountNth=\"0\" "
        u"untilNth=\"4\"/><mount sectionID=\"S2\"/></autopage2>");
    const std::u16string reply = request.toString();
    EXPECT_EQ(reply.substr(0, reply.find(u'\n')), u"<autopage2 V=\"V1\" firstPage=\"3\" processInternalID=\"P7\" >");
    EXPECT_NE(reply.find(u"\t<mount mountNth=\"0\" sectionID=\"S1\" untilNth=\"4\" />\n"), std::u16string::npos);
    // The second entry was given neither mountNth nor untilNth, and the reply leaves both out
    // instead of writing a placeholder.
    EXPECT_NE(reply.find(u"\t<mount sectionID=\"S2\" />\n"), std::u16string::npos);
    // The closing tag has 12 characters and the line break makes 13.
    EXPECT_EQ(reply.substr(reply.size() - 13), u"</autopage2>\n");
}

// The run's own events and an empty completed mount change nothing; scripts learn no section
// while none is current.
TEST_F(AutopageHandlerTest, EventsOutsideTheFollowedOnesChangeNothing) {
    dtpVORNLogicEvent& events = dtpVORNLogicEvent::getInstance();
    // Known values for state and position, so that a change by one of the events below would show.
    handler->fMountState = 1;
    placeAt(0, 36, 100);
    events.afterAutopage(document.get(), 0);
    events.beforeUnmount(document.get(), 0);
    // Both the item list and the other argument are empty, so the handler has to cope with a
    // completed mount that placed nothing.
    dtpVORNLogicEvent::TemplateItems none;
    events.completedMountItems(none, nullptr);
    EXPECT_EQ(handler->fMountState, 1);
    EXPECT_FALSE(handler->fMountedOnNewPage);
    EXPECT_EQ(position(), (dtpPlaceData::Position{36, 100}));
    EXPECT_EQ(handler->fDestPageIndex, 0);
    EXPECT_EQ(events.getValue(u"parentSectionObjectID"), u"");
    EXPECT_EQ(events.getValue(u"topSectionObjectType"), u"");
}

// The top section is the highest section above the current one on its first path; every section
// of that path is cached to it.
TEST_F(AutopageHandlerTest, TheTopSectionIsTheHighestSectionOnThePath) {
    auto node = [](const dtpVORNObjectRef& ref) {
        dtpObjectDetail detail;
        detail.objectRef = ref;
        return detail;
    };
    using Factory = dtpVORNObjectRef::Factory;
    const dtpVORNObjectRef s1 = Factory::createPublicationSectionRef(u"S1"), s2 = Factory::createPublicationSectionRef(u"S2"),
                           s3 = Factory::createPublicationSectionRef(u"S3");
    // The path runs from the publication down to the current section. The publication is not a
    // section and must be passed over, and the empty reference in the middle must not end the
    // search before S1.
    retrieval.paths = {{node(Factory::createPublicationRef(u"P")), node(s1), node(dtpVORNObjectRef()), node(s2), node(s3)}};
    // The section counts as current only when it is also marked as not empty.
    handler->fCurrentSectionData.empty = false;
    handler->fCurrentSectionData.section = s3;
    dtpVORNLogicEvent& events = dtpVORNLogicEvent::getInstance();
    EXPECT_EQ(events.getValue(u"topSectionObjectID"), u"S1");
    EXPECT_EQ(events.getValue(u"parentSectionObjectID"), u"S3");
    // Every section on the path is entered, S1 with itself included, so a later question about S2
    // needs no new lookup.
    EXPECT_EQ(handler->fTopSectionCache, (std::map<dtpVORNObjectRef, dtpVORNObjectRef>{{s1, s1}, {s2, s1}, {s3, s1}}));
    // With no paths left to retrieve, the same answer can come only from the cache.
    retrieval.paths.clear();
    EXPECT_EQ(events.getValue(u"topSectionObjectID"), u"S1");
}
