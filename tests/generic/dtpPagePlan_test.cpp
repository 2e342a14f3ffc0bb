// A plan cell's node entries: finding an object's first entry, and pointing an entry at a new
// pickup document without touching any other entry.

#include "dtpPagePlan.h"

#include <gtest/gtest.h>

namespace {

const dtpVORNObjectRef kPlanNodeA(u"N-1", u"Product"), kPlanNodeB(u"N-2", u"Product");
const dtpVORNObjectRef kPlanOldDoc(u"D-1", u"DTPDocument"), kPlanNewDoc(u"D-2", u"DTPDocument");

// Two cells; the second holds two entries of N-1 and one of N-2, each picked up from D-1.
dtpPagePlan pagePlanWithNodeEntries() {
    dtpPagePlan plan;
    plan.cells.resize(2);
    plan.cells[1].nodes = {{kPlanNodeA, kPlanOldDoc, u"1", true},
                           {kPlanNodeA, kPlanOldDoc, u"1", true},
                           {kPlanNodeB, kPlanOldDoc, u"1", true}};
    return plan;
}

TEST(dtpPagePlan, FindNodeGivesTheObjectsFirstEntry) {
    const dtpPagePlan plan = pagePlanWithNodeEntries();
    EXPECT_EQ(plan.cells[1].findNode(kPlanNodeA), 0);
    EXPECT_EQ(plan.cells[1].findNode(kPlanNodeB), 2);
    EXPECT_EQ(plan.cells[1].findNode(dtpVORNObjectRef(u"N-1", u"Asset")), -1) << "the type is part of the object";
    EXPECT_EQ(plan.cells[0].findNode(kPlanNodeA), -1);
}

TEST(dtpPagePlan, SetPickupChangesOneEntryAndClearsItsDoneFlag) {
    dtpPagePlan plan = pagePlanWithNodeEntries();
    ASSERT_TRUE(plan.setPickup(1, 1, kPlanNewDoc, u"7"));
    const std::vector<dtpPagePlan::NodeEntry>& nodes = plan.cells[1].nodes;
    EXPECT_EQ(nodes[1].object, kPlanNodeA);
    EXPECT_EQ(nodes[1].pickupDocument, kPlanNewDoc);
    EXPECT_EQ(nodes[1].pickupRevision, u"7");
    EXPECT_FALSE(nodes[1].pickupDone);
    for (size_t untouched : {0u, 2u}) {
        EXPECT_EQ(nodes[untouched].pickupDocument, kPlanOldDoc) << untouched;
        EXPECT_TRUE(nodes[untouched].pickupDone) << untouched;
    }
}

TEST(dtpPagePlan, SetPickupOutsideThePlanChangesNothing) {
    const struct {
        int32_t cell;
        int32_t entry;
    } outside[] = {{-1, 0}, {2, 0}, {0, 0}, {1, -1}, {1, 3}};
    for (const auto& at : outside) {
        dtpPagePlan plan = pagePlanWithNodeEntries();
        EXPECT_FALSE(plan.setPickup(at.cell, at.entry, kPlanNewDoc, u"7")) << at.cell << "/" << at.entry;
        for (const dtpPagePlan::NodeEntry& node : plan.cells[1].nodes) {
            EXPECT_EQ(node.pickupDocument, kPlanOldDoc);
            EXPECT_TRUE(node.pickupDone);
        }
    }
}

}  // namespace
