// The run context: the outermost scope owns the run, inner scopes join it, and nothing of a run
// outlives it; counting outside a run is kept nowhere.
#include "dtpRunContext.h"

#include <gtest/gtest.h>

namespace {

// Scopes may be nested freely by functions that call each other: only the first one starts a run,
// and only its end closes it.
TEST(dtpRunContext, TheOutermostScopeOwnsTheRunAndInnerScopesJoinIt) {
    EXPECT_EQ(dtpRunContext::current(), nullptr);
    EXPECT_EQ(dtpSectionPartCache::current(), nullptr) << "outside a run sections scan afresh";
    {
        dtpRunContext::Scope outer;
        ASSERT_EQ(dtpRunContext::current(), &outer.context());
        EXPECT_EQ(dtpSectionPartCache::current(), &outer.context().sectionParts);
        // One count is made here and one in the inner scope. Both must land in the same record,
        // which gives the 2 expected below.
        dtpUpdateCounts::ofRun().incrementCount(dtpUpdateCounts::kText);
        {
            dtpRunContext::Scope inner;
            EXPECT_EQ(&inner.context(), &outer.context());
            dtpUpdateCounts::ofRun().incrementCount(dtpUpdateCounts::kText);
            dtpUpdateCounts::ofRun().addItemID(dtpPageItemIDData(nullptr, 7));
        }
        EXPECT_EQ(dtpRunContext::current(), &outer.context()) << "an inner scope does not end the run";
        EXPECT_EQ(outer.counts().getCount(dtpUpdateCounts::kText), 2);
        EXPECT_TRUE(outer.counts().hasItem(dtpPageItemIDData(nullptr, 7)));
    }
    EXPECT_EQ(dtpRunContext::current(), nullptr);

    // A second run in the same process must not see the two counts or item 7 of the first one.
    dtpRunContext::Scope next;
    EXPECT_EQ(next.counts().getCount(dtpUpdateCounts::kText), 0) << "a new run counts from nothing";
    EXPECT_FALSE(next.counts().hasItem(dtpPageItemIDData(nullptr, 7))) << "nor takes an item for done";
}

// Code that counts need not know whether a run is active; without one its counts and item IDs are
// dropped.
TEST(dtpRunContext, CountingOutsideARunIsKeptNowhere) {
    dtpUpdateCounts::ofRun().incrementCount(dtpUpdateCounts::kAsset);
    dtpUpdateCounts::ofRun().addItemID(dtpPageItemIDData(nullptr, 3));
    EXPECT_EQ(dtpUpdateCounts::ofRun().getCount(dtpUpdateCounts::kAsset), 0);
    EXPECT_FALSE(dtpUpdateCounts::ofRun().hasItem(dtpPageItemIDData(nullptr, 3)));
    // A kept reference must behave like a fresh call: what is written through it cannot be read
    // back through it either.
    dtpUpdateCounts& held = dtpUpdateCounts::ofRun();  // as a caller holds it across nested calls
    held.incrementCount(dtpUpdateCounts::kAsset);
    held.addItemID(dtpPageItemIDData(nullptr, 3));
    EXPECT_EQ(held.getCount(dtpUpdateCounts::kAsset), 0);
    EXPECT_FALSE(held.hasItem(dtpPageItemIDData(nullptr, 3)));
    // A run started afterwards must not inherit anything counted before it.
    dtpRunContext::Scope run;
    EXPECT_EQ(run.counts().getCount(dtpUpdateCounts::kAsset), 0);
}

// Three counts are made and only the last is kept. The end of the nested suspension must restore
// the state it found, not simply switch counting on; otherwise the second count would be kept too
// and the result would be 2.
TEST(dtpRunContext, ASuspensionStopsTheRunsCountingUntilItEnds) {
    dtpRunContext::Scope run;
    {
        dtpUpdateCounts::Suspension uncounted;
        dtpUpdateCounts::ofRun().incrementCount(dtpUpdateCounts::kTable);
        {
            dtpUpdateCounts::Suspension nested;
        }
        dtpUpdateCounts::ofRun().incrementCount(dtpUpdateCounts::kTable);
    }
    dtpUpdateCounts::ofRun().incrementCount(dtpUpdateCounts::kTable);
    EXPECT_EQ(run.counts().getCount(dtpUpdateCounts::kTable), 1);
    EXPECT_FALSE(run.counts().suspended);
}

}  // namespace
