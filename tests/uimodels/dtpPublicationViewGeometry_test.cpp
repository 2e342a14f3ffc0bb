// The publication view's geometry: page centring, cell lines, the differs mark, fills, the halves.
#include "dtpPublicationViewGeometry.h"

#include <gtest/gtest.h>

namespace geo = dtpPublicationViewGeometry;

namespace {
// Checks the geometry functions behind the publication view with plain numbers, so no window is
// needed. The tests share no state and can run in any order; most pass rows of inputs to one
// function and compare its result with values worked out by hand. Mapped pages and cell lines go
// through expectRect, which allows 1e-9 on each edge because scaling can leave rounding errors,
// and puts the case's name into the failure text. The remaining results are compared with
// EXPECT_EQ.
void expectRect(const dtpRect& actual, const dtpRect& expected, const std::string& what) {
    EXPECT_NEAR(actual.left, expected.left, 1e-9) << what;
    EXPECT_NEAR(actual.top, expected.top, 1e-9) << what;
    EXPECT_NEAR(actual.right, expected.right, 1e-9) << what;
    EXPECT_NEAR(actual.bottom, expected.bottom, 1e-9) << what;
}
}  // namespace

TEST(PublicationViewGeometry, MapToViewCentresThePageAtTheSmallerScale) {
    struct Case {
        geo::Size view, page;
        dtpRect in, out;
    };
    // The expected values keep 5 free on each side: the scale is the smaller of (view width - 10)
    // / page width and (view height - 10) / page height, and the scaled page is then centred. In
    // the last row that is min(10 / 200, 10 / 100) = 0.05, so the page becomes 10 by 5 with
    // offsets (20 - 10) / 2 = 5 and (20 - 5) / 2 = 7.5.
    const Case cases[] = {
        {{220, 307}, {210, 297}, {0, 0, 210, 297}, {5, 5, 215, 302}},          // scale 1, offsets 5 and 5
        {{220, 307}, {210, 297}, {10, 20, 30, 40}, {15, 25, 35, 45}},
        {{430, 307}, {210, 297}, {0, 0, 210, 297}, {110, 5, 320, 302}},        // wide view: vertical scale
        {{220, 604}, {210, 297}, {0, 0, 210, 297}, {5, 153.5, 215, 450.5}},    // tall view: horizontal scale
        {{110, 110}, {100, 100}, {0, 0, 100, 100}, {5, 5, 105, 105}},          // a tie
        {{20, 20}, {200, 100}, {0, 0, 200, 100}, {5, 7.5, 15, 12.5}},
    };
    for (const Case& c : cases) expectRect(geo::mapToView(c.in, c.view, c.page), c.out, "view " + std::to_string(c.view.width));
}

TEST(PublicationViewGeometry, CellLinesAllOrTheFirstAsTheCount) {
    // A cell from (10, 20) 100 wide; lines of 12 from y 25; the margin 5 below the last.
    const dtpRect cell{10, 20, 110, 80};
    struct Case {
        double innerBottom;
        // With allFit false and one line shown, that line stands for the whole cell; an empty list
        // means there is no room even for it.
        int32_t count;
        bool allFit;
        std::vector<int32_t> shown;
    };
    const Case cases[] = {
        {78, 4, true, {0, 1, 2, 3}},  // 25 + 48 + 5 = 78: fits exactly
        {77.99, 4, false, {0}},       // one short: the count on the first line
        {36.99, 4, false, {}},        // not even the first line
        {37, 1, false, {0}},          // the first line fits, its margin does not
        {78, 0, true, {}},
    };
    for (const Case& c : cases) {
        // The inner rectangle's bottom is the limit, not the cell's: measured against the cell's
        // 80, the 77.99 row would fit too.
        const geo::CellLines lines = geo::cellLines(cell, {12, 22, 108, c.innerBottom}, c.count, 12);
        EXPECT_EQ(lines.allFit, c.allFit) << c.innerBottom;
        std::vector<int32_t> shown;
        for (const auto& line : lines.shown) shown.push_back(line.index);
        EXPECT_EQ(shown, c.shown) << c.innerBottom;
    }
    const auto lines = geo::cellLines(cell, {12, 22, 108, 78}, 4, 12);
    // Index 2 starts at 25 + 2 * 12 = 49 and ends at 61; x runs from 15 to 105, which is the
    // cell's 10 to 110 less 5 on either side.
    expectRect(lines.shown[2].rect, {15, 49, 105, 61}, "third line");
}

TEST(PublicationViewGeometry, DiffersMarkIsADiagonalAndTwoBars) {
    // The rectangle is 50 wide and 100 high. The diagonal keeps a fifth clear at every edge: x 20
    // to 50, y 40 to 100. The bars span the same x at two and three fifths of the height, 20 + 40
    // = 60 and 20 + 60 = 80.
    const auto mark = geo::differsMark({10, 20, 60, 120});
    EXPECT_EQ(mark[0], (geo::Line{50, 40, 20, 100}));
    EXPECT_EQ(mark[1], (geo::Line{20, 60, 50, 60}));
    EXPECT_EQ(mark[2], (geo::Line{20, 80, 50, 80}));
}

TEST(PublicationViewGeometry, CellFillsByKind) {
    // Kinds 0 to 4 each have a colour of their own, so renumbering the kinds fails here.
    EXPECT_EQ(geo::cellFill(1, true), (geo::RGB{0.745, 0.824, 0.922}));
    EXPECT_EQ(geo::cellFill(2, false), (geo::RGB{0.8, 0.8, 0.8}));
    EXPECT_EQ(geo::cellFill(4, true), (geo::RGB{0.95, 0.95, 0.05}));
    EXPECT_EQ(geo::cellFill(3, true), (geo::RGB{1, 1, 0}));
    EXPECT_EQ(geo::cellFill(0, false), (geo::RGB{0.6, 0.8, 1.0}));
}

TEST(PublicationViewGeometry, PagesPanelHalvesBySetting) {
    const dtpRect frame{0, 0, 200, 300};
    const dtpRect f{0, 0, 200, 300}, top{0, 0, 200, 150}, bottom{0, 150, 200, 300}, left{0, 0, 100, 300},
        right{100, 0, 200, 300};
    struct Case {
        int32_t pv;
        bool plannedShown, previewShown;
        dtpRect planned, preview;
    };
    // Settings 2 and 3 split the frame at half its height, 4 and 5 at half its width; the odd one
    // of each pair swaps the two views. The empty rectangles in the first two rows are
    // placeholders for a hidden view.
    const Case cases[] = {
        {0, true, false, f, {}},      {1, false, true, {}, f},         {2, true, true, top, bottom},
        {3, true, true, bottom, top}, {4, true, true, left, right},    {5, true, true, right, left},
    };
    for (const Case& c : cases) {
        const geo::PagesLayout layout = geo::pagesLayout(frame, false, c.pv);
        // An ASSERT, as the other fields are worth comparing only in a valid layout; a failure
        // ends the whole test, not just this row.
        ASSERT_TRUE(layout.valid) << c.pv;
        EXPECT_EQ(layout.plannedShown, c.plannedShown) << c.pv;
        EXPECT_EQ(layout.previewShown, c.previewShown) << c.pv;
        if (c.plannedShown) {
            EXPECT_EQ(layout.planned, c.planned) << c.pv;
        }
        if (c.previewShown) {
            EXPECT_EQ(layout.preview, c.preview) << c.pv;
        }
    }
    EXPECT_FALSE(geo::pagesLayout(frame, false, 6).valid);
    EXPECT_FALSE(geo::pagesLayout(frame, false, -1).valid);
}

TEST(PublicationViewGeometry, AMarketPlanShiftsBothViewsDownAndHalvesTheRest) {
    // The plan takes 28 off the top, leaving 328 - 28 = 300; each view gets 150, so the split is
    // at 28 + 150 = 178.
    const geo::PagesLayout layout = geo::pagesLayout({0, 0, 200, 328}, true, 2);
    EXPECT_EQ(layout.planned, (dtpRect{0, 28, 200, 178}));
    EXPECT_EQ(layout.preview, (dtpRect{0, 178, 200, 328}));
}

TEST(PublicationViewGeometry, DecodableSizesAndTheFillGrey) {
    // Both sides must lie within 1 to 32767, ends included; one side out of range is enough to
    // refuse the size.
    EXPECT_TRUE(geo::isDecodableSize(1, 1));
    EXPECT_TRUE(geo::isDecodableSize(32767, 32767));
    EXPECT_FALSE(geo::isDecodableSize(0, 10));
    EXPECT_FALSE(geo::isDecodableSize(10, -1));
    EXPECT_FALSE(geo::isDecodableSize(32768, 10));
    EXPECT_EQ(geo::fillGrey({1, 1, 1}), 255);
    EXPECT_EQ(geo::fillGrey({0, 0, 0}), 0);
    EXPECT_EQ(geo::fillGrey({0.5, 0.5, 0.5}), 128);  // 127.5 rounds up
}
