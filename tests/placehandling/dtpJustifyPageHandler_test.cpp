// Vertical page justification on a paged fake document: the ranges' positions for each setting,
// continuation notes, the column rule, the server's gaps, the action's page loop and the seam.
#include "dtpJustifyPageHandler.h"

#include "answeringUser.h"
#include "pagedDocumentFakes.h"

#include "dtpPageJustification.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNUtils.h"

#include <gtest/gtest.h>

using namespace pagination_test;

namespace {

// Columns of threeColumnPage: lefts 36, 216, 396; top 36, bottom 764.
constexpr double kColumnLeft[] = {36.0, 216.0, 396.0};
constexpr double kTop = 36.0;
constexpr double kBottom = 764.0;
constexpr double kMultiPlaceGap = 3.0;
// One millimetre in points, at 72 points to the inch: the server gives gaps in millimetres and the
// page is measured in points, so a gap of 10 is about 28.35.
constexpr double kMillimetre = 72.0 / 25.4;

// One frame on page 0: its column (its left is that column's left plus indent), its vertical
// extent, the mount it belongs to and its frame type.
struct Frame {
    int32_t column;
    double top, bottom;
    const char16_t* object = u"A";  // empty: no autopage mount object
    int32_t nth = 0;
    int32_t frameType = 0;
    bool locked = false;
    double indent = 0.0;
    double width = 100.0;
};

std::string utf8(const std::u16string& text) { return dtpVORNStringUtils::toUTF8(text); }

class JustifyTest : public ::testing::Test {
protected:
    JustifyTest()
        : factory(model),
          document(std::make_unique<ColumnDataHelper>(model, std::vector<FakePage>(4, threeColumnPage()),
                                                   std::make_shared<SaveLog>())) {
        // The application settings are global, which is why the destructor puts default ones back.
        dtpVORNAppDataHolder settings;
        settings.MG = kMultiPlaceGap;
        dtpVORNUtils::setVORNAppDataHolder(settings);
        retrieval.mount.status = u"OK";
        // add() gives its items the version V1, so the fake service has to know that version.
        dtpVersionDetail version;
        version.versionID = u"V1";
        versions.details[u"V1"] = version;
    }
    ~JustifyTest() override { dtpVORNUtils::setVORNAppDataHolder(dtpVORNAppDataHolder()); }

    // The vertical extent in Frame is relative to the page, and column must be 0 to 2, as it
    // indexes kColumnLeft. An empty object name leaves the mount object unset, which makes an item
    // that justification must not move.
    uint32_t add(const Frame& f, int32_t page = 0) {
        const double left = kColumnLeft[f.column] + f.indent;
        HostItem& item = addSectionItem(model, page, left, f.top, left + f.width, f.bottom, u"SEC", f.nth);
        if (*f.object) item.place.autopageMountObject = docmodel_test::product(f.object);
        item.data.frameType = f.frameType;
        item.data.versions = {u"V1"};
        item.lockedInPosition = f.locked;
        return item.uid;
    }
    // Page-relative top of the item.
    double topOf(uint32_t uid, int32_t page = 0) { return model.find(uid)->top - PagedDocumentHelper::offset(page); }
    void serverGap(double millimetres) {
        dtpMount::Info rule;
        rule.mountGap = millimetres;
        retrieval.mount.infos = {rule};
    }

    HostModel model;
    docmodel_test::FakeFactory factory;
    docmodel_test::FakeRetrieval retrieval;
    docmodel_test::FakeVersions versions;
    AnsweringUser user;
    dtpDocument document;
};

TEST_F(JustifyTest, RangesMoveToTheHandComputedPositions) {
    struct Case {
        const char* name;
        int32_t setting;
        std::vector<Frame> frames;
        std::vector<double> tops;  // expected, per frame
        double gapMillimetres = 0.0;
        int32_t notesPosition = 0;
    };
    const double g = kMultiPlaceGap;
    // The column runs from 36 to 764, 728 points high. Distributing heights 100, 50 and 20 leaves
    // 558 for two gaps, so 279 each and tops 36, 415 and 744. The overfull column holds 800, so
    // its gap is -72: the second range starts at 364 and still ends at 764. A range moves as one:
    // with a note down to 650, everything shifts by 114. The locked frame still sets its range's
    // top at 100, so the other frame moves by 64, from 170 to 106.
    const Case cases[] = {
        {"top: one range to the column top", 0, {{0, 100, 200}}, {kTop}},
        {"bottom: one range to the column bottom", 1, {{0, 100, 200}}, {kBottom - 100}},
        {"distribute: a single range stays", 2, {{0, 100, 200}}, {100}},
        {"top: the multi-place gap between ranges, in points",
         0,
         {{0, 100, 200, u"A"}, {0, 300, 350, u"B"}},
         {kTop, kTop + 100 + g}},
        {"top: the server's gap in millimetres",
         0,
         {{0, 100, 200, u"A"}, {0, 300, 350, u"B"}},
         {kTop, kTop + 100 + 10 * kMillimetre},
         10.0},
        {"bottom: the last range ends on the bottom, the one above a gap higher",
         1,
         {{0, 100, 200, u"A"}, {0, 300, 350, u"B"}},
         {kBottom - 50 - g - 100, kBottom - 50}},
        {"distribute: the space left shared between the ranges",
         2,
         {{0, 100, 200, u"A"}, {0, 300, 350, u"B"}, {0, 400, 420, u"C"}},
         {kTop, kTop + 100 + 279, kBottom - 20}},
        {"distribute: an overfull column gives a negative gap",
         2,
         {{0, 40, 440, u"A"}, {0, 450, 850, u"B"}},
         {kTop, kTop + 400 + (728.0 - 800.0)}},
        {"sorted by top, not by the order of the walk",
         0,
         {{0, 300, 350, u"B"}, {0, 100, 200, u"A"}},
         {kTop + 100 + g, kTop}},
        {"two frames of one mount move together and keep their distance",
         0,
         {{0, 100, 150, u"A", 1}, {0, 170, 200, u"A", 1}},
         {kTop, kTop + 70}},
        {"one object mounted twice (other NS) forms two ranges",
         0,
         {{0, 100, 150, u"A", 1}, {0, 300, 320, u"A", 2}},
         {kTop, kTop + 50 + g}},
        {"columns are justified each on their own",
         0,
         {{0, 100, 200, u"A"}, {1, 300, 350, u"B"}, {2, 500, 510, u"C"}},
         {kTop, kTop, kTop}},
        {"furniture and frames without a mount object never move",
         0,
         {{0, 50, 60, u"A", 0, 1}, {0, 70, 80, u""}, {0, 100, 200, u"B"}},
         {50, 70, kTop}},
        {"a note above the split pushes the column top to its bottom",
         0,
         {{0, 36, 60, u"A", 0, 9}, {0, 100, 200, u"B"}},
         {36, 60}},
        {"a note below the split stays at the foot with CN Position 0",
         1,
         {{0, 300, 400, u"A"}, {0, 700, 764, u"A", 0, 8}},
         {600, 700}},
        {"with another CN Position the note moves with its range",
         1,
         {{0, 300, 400, u"A"}, {0, 600, 650, u"A", 0, 8}},
         {414, 714},
         0.0,
         1},
        {"a range that was only a note is skipped",
         0,
         {{0, 700, 764, u"A", 0, 10}, {0, 300, 400, u"B"}},
         {700, kTop}},
        {"a frame the host refuses to move stays, the rest of its range moves",
         0,
         {{0, 100, 150, u"A", 0, 0, true}, {0, 170, 200, u"A"}},
         {100, 106}},
        {"an item left of the middle of the gutter is in the column before",
         0,
         {{0, 100, 200, u"A", 0, 0, false, 172.0, 10.0}},
         {kTop}},
        {"an item right of the last column's boundary belongs to no column",
         0,
         {{2, 100, 200, u"A", 0, 0, false, 204.0, 10.0}},
         {100}},
        {"an unknown setting leaves the page as it is", 5, {{0, 100, 200}}, {100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model.items.clear();
        retrieval.mount.infos.clear();
        // A gap of 0 in the table means that the server gives no rule, and the expected positions
        // then use the multi-place gap.
        if (c.gapMillimetres > 0) serverGap(c.gapMillimetres);
        retrieval.mount.continuationNotesPosition = c.notesPosition;
        std::vector<uint32_t> uids;
        for (const Frame& f : c.frames) uids.push_back(add(f));

        EXPECT_EQ(dtpJustifyPageHandler::justifyPage(document, 0, c.setting), u"");
        // Tops are compared in the order the frames were added, not in their order on the page.
        // The small tolerance covers rounding in the shift and in the conversion from millimetres.
        for (size_t i = 0; i < uids.size(); ++i) EXPECT_NEAR(topOf(uids[i]), c.tops[i], 1e-9) << "frame " << i;
    }
}

// Both items run from 36 to 336, past the left of column 1 at 216. They still belong to column 0,
// where they start, and are moved there. Two items reach too far, but one alert is raised for the
// page.
TEST_F(JustifyTest, AnItemBeyondItsColumnIsReportedOncePerPageAndStaysInIt) {
    const uint32_t wide = add({0, 100, 200, u"A", 0, 0, false, 0.0, 300.0});
    add({0, 300, 400, u"B", 0, 0, false, 0.0, 300.0});
    EXPECT_EQ(dtpJustifyPageHandler::justifyPage(document, 0, dtpJustifyPageHandler::kAlignTop), u"");
    EXPECT_EQ(topOf(wide), kTop);
    ASSERT_EQ(user.alerts.size(), 1u);
    EXPECT_TRUE(user.alerted(u"page item is in column 0, but extends to far"));
}

// B starts at 103, which is A's end plus the gap of 3, so both ranges are where they should be.
// The handler must leave out moves of zero distance rather than send them to the host.
TEST_F(JustifyTest, ARangeAlreadyInPlaceAsksTheHostNothing) {
    add({0, kTop, 100, u"A"});
    add({0, 100 + kMultiPlaceGap, 150, u"B"});
    EXPECT_EQ(dtpJustifyPageHandler::justifyPage(document, 0, dtpJustifyPageHandler::kAlignTop), u"");
    EXPECT_EQ(model.moves, 0);
}

TEST_F(JustifyTest, MountSettingsAreAskedOncePerDistinctRequestWithTheRangesMount) {
    add({0, 100, 200, u"A", 4});
    // Frame type 8 makes this a note, and where a note goes depends on a mount setting, so its
    // range has to ask the server.
    add({0, 300, 400, u"A", 4, 8});
    add({1, 100, 200, u"B", 5}, 2);
    // Only the note's range asks (each column holds one range: no gap is needed).
    EXPECT_EQ(dtpJustifyPageHandler::justifyPage(document, 0, dtpJustifyPageHandler::kAlignBottom), u"");
    ASSERT_EQ(retrieval.mountRequests.size(), 1u);
    const dtpMount::Request& asked = retrieval.mountRequests[0];
    EXPECT_EQ(asked.objectID, u"A");
    EXPECT_EQ(asked.objectTypeID, u"Product");
    EXPECT_EQ(asked.pageNumber, 1) << "page index 0 is page number 1";
    EXPECT_EQ(asked.sectionID, u"SEC");
    EXPECT_EQ(asked.nthInSection, 4);
    EXPECT_EQ(asked.version.versionID, u"V1");

    const uint32_t c = add({0, 100, 200, u"C", 7}, 3);
    dtpJustifyPageHandler::Justify justify(document, 3);
    const dtpJustifyPageHandler::MountObjectColumnFrames& range = justify.getRanges(0).front();
    // The server has no gap rule here, so the multi-place gap comes back, but the question was
    // still asked. The second, identical call is answered from what this Justify object remembers.
    // Its own count ends at 2, while the fake server has seen 3 requests, one of them from the
    // earlier run: answers are not carried from one run to the next.
    EXPECT_EQ(justify.getGap(range, 0, 0, 0), kMultiPlaceGap);
    EXPECT_EQ(justify.getGap(range, 0, 0, 0), kMultiPlaceGap);
    EXPECT_EQ(justify.getServerRequestCount(), 1u) << "the same request again is answered from the run";
    EXPECT_EQ(justify.getGap(range, 1, 0, 0), kMultiPlaceGap);
    EXPECT_EQ(justify.getServerRequestCount(), 2u) << "another position is another request";
    EXPECT_EQ(retrieval.mountRequests.size(), 3u);
    EXPECT_EQ(retrieval.mountRequests.back().pageNumber, 4);
    EXPECT_EQ(topOf(c, 3), 100) << "the context alone moves nothing";
}

TEST_F(JustifyTest, AFailedServerGivesTheMultiPlaceGapAndKeepsNotesAtTheFoot) {
    // A gap of 10 mm and a different note position are set up as well, so using either in spite of
    // the failure would show in the result. Instead the note stays at 700, A ends there and starts
    // at 600, and B lies a gap of 3 higher and starts at 497.
    retrieval.failing = true;
    serverGap(10.0);
    retrieval.mount.continuationNotesPosition = 1;
    const uint32_t a = add({0, 300, 400, u"A"});
    const uint32_t note = add({0, 700, 764, u"A", 0, 8});
    const uint32_t b = add({0, 100, 200, u"B"});
    EXPECT_EQ(dtpJustifyPageHandler::justifyPage(document, 0, dtpJustifyPageHandler::kAlignBottom), u"");
    EXPECT_EQ(topOf(note), 700);
    EXPECT_EQ(topOf(a), 600);
    EXPECT_EQ(topOf(b), 600 - kMultiPlaceGap - 100);
}

TEST_F(JustifyTest, ThePerformLoopsOverThePageNumbersUpToTheEndPage) {
    std::vector<uint32_t> pageItems;
    for (int32_t page = 0; page < 4; ++page) pageItems.push_back(add({0, 100, 200}, page));
    struct Case {
        const char16_t* request;
        const char16_t* reply;
        std::vector<bool> moved;  // per page index (page number minus 1)
    };
    // The end page is not included: 3 to 5 justifies pages 3 and 4, and 2 to 2 does nothing.
    // Without page numbers nothing is done and the reply is still OK. With the huge end page, page
    // 4 is justified and the loop stops at the first page that does not exist, so the problem is
    // reported once and not for each number up to the end. Requests without a setting align to the
    // top.
    const Case cases[] = {
        {u"<justifyPage firstPage=\"3\" endPage=\"5\"/>", u"OK", {false, false, true, true}},
        {u"<justifyPage firstPage=\"2\" endPage=\"2\"/>", u"OK", {false, false, false, false}},
        {u"<justifyPage/>", u"OK", {false, false, false, false}},
        {u"<justifyPage firstPage=\"1\" endPage=\"2\" setting=\"7\"/>", u"OK", {false, false, false, false}},
        {u"<justifyPage firstPage=\"4\" endPage=\"2000000000\"/>", u"Problem with page", {false, false, false, true}},
        {u"<justifyPage firstPage=\"1\" endPage=\"3\"/>", u"OK", {true, true, false, false}},
        {u"<justifyPages firstPage=\"1\" endPage=\"3\"/>",
         u"wrong element passed: <justifyPages firstPage=\"1\" endPage=\"3\"/>",
         {false, false, false, false}},
        {u"not xml", u"wrong element passed: not xml", {false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf8(c.request));
        for (int32_t page = 0; page < 4; ++page) {
            // A case that justified the page has moved its item, so it is put back before the next
            // one.
            HostItem& item = *model.find(pageItems[page]);
            item.top = 100 + PagedDocumentHelper::offset(page);
            item.bottom = 200 + PagedDocumentHelper::offset(page);
        }
        user.alerts.clear();
        EXPECT_EQ(dtpJustifyPageHandler::perform(document, c.request), c.reply);
        for (int32_t page = 0; page < 4; ++page)
            EXPECT_EQ(topOf(pageItems[page], page), c.moved[page] ? kTop : 100) << "page index " << page;
        // The reply is turned into a string because comparing two char16_t pointers would compare
        // addresses, not text.
        EXPECT_EQ(user.alerts.size(), std::u16string(c.reply) == u"OK" ? 0u : 1u) << "a failure is shown once";
    }
}

TEST_F(JustifyTest, PagesWithoutColumnDataAreProblemsTheOthersAreJustified) {
    // The set holds page indices, so page numbers 1, 3 and 4 have no column data. Unlike a page
    // that does not exist, such a page does not end the loop: each adds its problem to the reply,
    // and page 2 in between is still justified.
    static_cast<ColumnDataHelper*>(document.getDocumentHelper())->withoutColumns = {0, 2, 3};
    const uint32_t justified = add({0, 100, 200}, 1);
    EXPECT_EQ(dtpJustifyPageHandler::perform(document, u"<justifyPage firstPage=\"1\" endPage=\"5\"/>"),
              u"Problem with pageProblem with pageProblem with page");
    EXPECT_EQ(topOf(justified, 1), kTop);

    // A document created without a helper is refused before the page numbers matter: the same
    // request answers OK on an attached document.
    dtpDocument detached;
    EXPECT_EQ(dtpJustifyPageHandler::perform(detached, u"<justifyPage/>"), u"Actual document not found");
    EXPECT_TRUE(user.alerted(u"Error - Actual document not found"));
}

TEST_F(JustifyTest, ThePaginationSeamJustifiesOnceInstalled) {
    const uint32_t uid = add({0, 100, 200});
    // Pagination reaches justification through dtpPageJustification::getInstance(), which gives
    // null unless a handler is installed. The seam turns the handler's reply into a bool, false
    // for page index 9 of a four-page document. The instance is shared, so uninstall keeps it from
    // reaching other tests.
    dtpJustifyPageHandler::install();
    dtpPageJustification* seam = dtpPageJustification::getInstance();
    ASSERT_NE(seam, nullptr);
    EXPECT_TRUE(seam->justifyPage(document, 0, dtpJustifyPageHandler::kAlignBottom));
    EXPECT_EQ(topOf(uid), kBottom - 100);
    EXPECT_FALSE(seam->justifyPage(document, 9, dtpJustifyPageHandler::kAlignBottom)) << "no such page";
    dtpJustifyPageHandler::uninstall();
    EXPECT_EQ(dtpPageJustification::getInstance(), nullptr);
}

}  // namespace
