// The modular place handler's column flow on small template modules with hand-computed results.

#include "MountTransaction.h"
#include "dtpModularPlaceHandler.h"
#include "placeFakes.h"

#include <gtest/gtest.h>

using namespace place_test;

namespace {

// Fixture for the column flow. The hand-computed results rest on three columns per page, each
// running from y 50 to 750, and on pages 1000 apart on the pasteboard. A change of PageLayout
// means working out the expected numbers again.
class ModularFlow : public PlaceTest {
protected:
    ModularFlow() {
        placeProductInOneVersion();
        // The default start is the top of the first column. Tests that place lower, or place more
        // than once, set the position themselves.
        request.setPosition(layout().columnLeft(0), PageLayout::kMargin);
    }

    const PageLayout& layout() const { return target.layout; }
    // A template frame, in page coordinates of the template's first page.
    HostItem& module(double top, double bottom, double lineHeight = 0, bool keepWithNext = false) {
        HostItem& item = templ.frame(PageLayout::kMargin, top, PageLayout::kMargin + 100, bottom);
        // A frame without an entry in lineHeights is the unsplittable kind in these tests; one
        // with an entry splits between lines of that height.
        if (lineHeight > 0)
            templ.lineHeights[item.uid] = lineHeight;
        item.data.setKeepWithNext(keepWithNext);
        return item;
    }
    bool place() {
        dtpModularPlaceHandler handler(templateDoc.get(), &document, &request);
        return handler.place();
    }
    // The placed frames, top to bottom per column, as (page, column, top, bottom).
    struct Placed {
        int32_t page;
        int32_t column;
        double top, bottom;
        // Compares the doubles exactly, which works because the expected edges are whole numbers.
        bool operator==(const Placed&) const = default;
    };
    std::vector<Placed> placed() const {
        std::vector<Placed> out;
        for (const HostItem& item : target.items) {
            int32_t column = 0;
            // Finds the last column whose left edge is not to the right of the frame's. The 0.001
            // keeps a frame that sits on a column edge, give or take rounding, from being counted
            // in the column before.
            while (column + 1 < layout().columns && item.left >= layout().columnLeft(column + 1) - 0.001)
                ++column;
            const double pageTop = PageLayout::pageTop(item.page);
            out.push_back({item.page, column, item.top - pageTop, item.bottom - pageTop});
        }
        // The order of target.items is not relied on. Frames are sorted by page, column and top,
        // so two with the same top in one column would have no fixed order.
        std::sort(out.begin(), out.end(), [](const Placed& a, const Placed& b) {
            return std::tie(a.page, a.column, a.top) < std::tie(b.page, b.column, b.top);
        });
        return out;
    }
};

TEST_F(ModularFlow, ModuleThatFitsCompletesInOneCycle) {
    module(50, 150);
    module(160, 260);
    EXPECT_TRUE(place());
    // The place position equals the first frame's template position, so nothing shifts: the edges
    // stay as they were and the marked offset is 0, 0.
    EXPECT_EQ(placed(), (std::vector<Placed>{{0, 0, 50, 150}, {0, 0, 160, 260}}));
    EXPECT_DOUBLE_EQ(request.position.y, 260) << "the place end is the lowest complete frame's bottom";
    EXPECT_EQ(target.markedOffsets, (std::vector<std::pair<double, double>>{{0, 0}}));
    EXPECT_EQ(retrieval.prefetches, 2) << "one prefetch of the frames, and the closing empty batch";
    EXPECT_EQ(events.names, (std::vector<std::u16string>{u"beforeCopyTemplateToDestination",
                                                         u"afterCopyTemplateToDestination", u"startApplyToTemplate",
                                                         u"beforeApplyToTemplate", u"afterApplyToTemplate",
                                                         u"beforeMountAdjust", u"afterMountAdjust",
                                                         u"completedMountItems"}));
    EXPECT_EQ(events.itemCounts[u"completedMountItems"], 2);
}

TEST_F(ModularFlow, ColumnFlowCases) {
    struct Frame {
        double top, bottom, lineHeight;
        bool keep;
    };
    // Frames are given in template coordinates and land relative to placeY, while endY is in
    // pasteboard coordinates. The two differ from the page values in expected once the flow leaves
    // page 0.
    struct Case {
        const char* name;
        double placeY;
        std::vector<Frame> frames;
        double minFirstSplit;  // 0: no pagination rule
        std::vector<Placed> expected;
        double endY;
    };
    // The split results come from whole lines of 12. From y 50 the column has 700 points, which
    // hold 58 lines or 696 points, so the part ends at 746; a 900-point frame leaves 204 and ends
    // at 254. From y 600 there is room for 150 points, thus 12 lines or 144: under a minimum of
    // 200 the frame moves on whole, with 100 it splits. The 2250-point frame fills three columns
    // with 2088 and leaves 162 for page 1, ending at 212.
    const Case cases[] = {
        {"an unsplittable frame crossing the column bottom moves to the next column's top",
         50, {{50, 150, 0, false}, {700, 800, 0, false}}, 0,
         {{0, 0, 50, 150}, {0, 1, 50, 150}}, 150},
        {"a splittable frame splits at the last line above the column bottom",
         50, {{50, 950, 12, false}}, 0,
         {{0, 0, 50, 746}, {0, 1, 50, 254}}, 254},
        {"a first part under the minimum split size moves on whole",
         600, {{50, 450, 12, false}}, 200,
         {{0, 1, 50, 450}}, 450},
        {"a first part at the minimum split size stays",
         600, {{50, 450, 12, false}}, 100,
         {{0, 0, 600, 744}, {0, 1, 50, 306}}, 306},
        {"keep-with-next moves the kept frames on together",
         200, {{50, 250, 0, true}, {260, 650, 0, false}}, 0,
         {{0, 1, 50, 250}, {0, 1, 260, 650}}, 650},
        {"a kept group at the column top that cannot split stays, overflowing",
         50, {{50, 500, 0, true}, {510, 800, 0, false}}, 0,
         {{0, 0, 50, 500}, {0, 0, 510, 800}}, 800},
        {"a frame taller than the column is placed overflowing it",
         50, {{50, 900, 0, false}}, 0,
         {{0, 0, 50, 900}}, 900},
        {"past the last column the flow goes on to a new page",
         50, {{50, 2300, 12, false}}, 0,
         {{0, 0, 50, 746}, {0, 1, 50, 746}, {0, 2, 50, 746}, {1, 0, 50, 212}}, 1212},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the fixture's models and request, so each starts by clearing them.
        // Frames left in the target would show up in placed(), and the last position would still
        // hold the previous place end.
        target.items.clear();
        target.pages = 1;
        templ.items.clear();
        request.layerVersionMatch = 0;
        request.setPosition(layout().columnLeft(0), c.placeY);
        for (const Frame& frame : c.frames)
            module(frame.top, frame.bottom, frame.lineHeight, frame.keep);
        dtpMount::Info rule;
        rule.minFirstSplitSize = c.minFirstSplit;
        MountTransaction transaction;
        transaction.currentRule = &rule;
        // Declared after the rule and the transaction, so it is destroyed before them. Cases
        // without a minimum run with no current transaction at all.
        const MountTransaction::Scope current(MountTransaction::current,
                                              c.minFirstSplit > 0 ? &transaction : nullptr);
        EXPECT_TRUE(place());
        EXPECT_EQ(placed(), c.expected);
        EXPECT_DOUBLE_EQ(request.position.y, c.endY) << "the place end, in pasteboard coordinates";
    }
}

TEST_F(ModularFlow, FailedSplitIsUndoneAndTheFrameMovesOn) {
    module(50, 950, 12);
    // Only the first split fails. The first column then stays empty, and the 900 points are
    // divided over the next two: 696 in column 1 and the remaining 204 in column 2.
    target.failingSplits = 1;
    EXPECT_TRUE(place());
    EXPECT_EQ(target.rollBacks, 1);
    EXPECT_EQ(placed(), (std::vector<Placed>{{0, 1, 50, 746}, {0, 2, 50, 254}}))
        << "the row the failed split added is gone; the next column splits";
}

TEST_F(ModularFlow, ContinuationNotesMarkASplit) {
    // The notes document: in every column a before-split note at the column's end and an
    // after-split note at its top.
    PlaceModel notesModel;
    // The before note is 40 high and ends at the column bottom, the after note is 20 high and
    // starts at the column top. That leaves the frame 660 points before a split, exactly 55 lines
    // of 12, and lets it go on at 70 with the remaining 240 down to 310.
    for (int32_t column = 0; column < 3; ++column) {
        const double left = layout().columnLeft(column);
        notesModel.frame(left, 710, left + 100, 750).data.frameType = 8;
        notesModel.frame(left, 50, left + 100, 70).data.frameType = 9;
    }
    PlaceDocumentHelper notes(notesModel);
    // The request is handed a pointer to the helper, so the helper and its model stay in scope
    // until the last placement below.
    request.setContinuationNotes(&notes, 1, 0);
    struct Case {
        const char* name;
        double bottom, lineHeight;
        // The notes are listed too, since they are frames of the target like any other: 710 to 750
        // is the before note, 50 to 70 the after note.
        std::vector<Placed> expected;
    };
    const Case cases[] = {
        {"a split: the frame ends above the before note, goes on below the after note",
         950, 12, {{0, 0, 50, 710}, {0, 0, 710, 750}, {0, 1, 50, 70}, {0, 1, 70, 310}}},
        {"nothing split: the before note is deleted", 900, 0, {{0, 0, 50, 900}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        target.items.clear();
        templ.items.clear();
        request.setPosition(layout().columnLeft(0), 50);
        module(50, c.bottom, c.lineHeight);
        EXPECT_TRUE(place());
        EXPECT_EQ(placed(), c.expected);
    }
}

TEST_F(ModularFlow, FramesAlignedToTheMountBottomMoveDownOntoTheColumnBottom) {
    // The frames end at 260 in the template and the column at 750, so both move down by 490 and
    // keep the gap of 10 between them.
    for (double top : {50.0, 160.0}) {
        HostItem& frame = module(top, top + 100);
        frame.data.alignMountBottom = true;
        frame.data.versions = {u"V1"};
    }
    EXPECT_TRUE(place());
    EXPECT_EQ(placed(), (std::vector<Placed>{{0, 0, 540, 640}, {0, 0, 650, 750}}));
    EXPECT_DOUBLE_EQ(request.position.y, 750) << "the place end is the target bottom";
}

TEST_F(ModularFlow, AnAdjustObserverCanRetriggerTheAdjust) {
    module(50, 150);
    // Two retriggers on top of the first adjust give the three afterMountAdjust events.
    events.retriggers = 2;
    EXPECT_TRUE(place());
    EXPECT_EQ(std::count(events.names.begin(), events.names.end(), u"afterMountAdjust"), 3);
}

TEST_F(ModularFlow, AFinalPartUnderTheMinimumIsSplitAgain) {
    // 1450 points of lines: 696 in each of the first two columns would leave 58 for the third.
    module(50, 1500, 12);
    dtpMount::Info rule;
    // The third column would get 58 points and needs 142 more to reach 200. Lines move whole, so
    // 12 of them go, 144 points: column 1 shrinks from 696 to 552 and ends at 602, and the last
    // part grows to 202 and ends at 252.
    rule.minLastSplitSize = 200;
    // This transaction is built with a snapshot sequence over the target, unlike the one in the
    // flow cases.
    MountTransaction transaction(std::make_unique<SnapshotSequence>(target));
    transaction.currentRule = &rule;
    const MountTransaction::Scope current(MountTransaction::current, &transaction);
    EXPECT_TRUE(place());
    EXPECT_EQ(placed(), (std::vector<Placed>{{0, 0, 50, 746}, {0, 1, 50, 602}, {0, 2, 50, 252}}))
        << "the second column gives up 144 points so that the final part is 202 high";
    EXPECT_DOUBLE_EQ(request.position.y, 252);
    // The flag must be down again once the placement is done, so that it does not carry over into
    // later work on the same transaction.
    EXPECT_FALSE(transaction.resplitting);
}

}  // namespace
