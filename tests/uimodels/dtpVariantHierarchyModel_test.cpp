// The variant tree: how a plan's variant list is arranged, the tick rules of each mode, ticking.
#include "dtpVariantHierarchyModel.h"

#include <gtest/gtest.h>

namespace {

// The name is built from the ID, so "C1" is named "name C1", and fields not set here keep their
// defaults. Two calls with the same arguments therefore give variants with the same values.
dtpVariantInfo variantOf(const char16_t* id, const char16_t* context, bool isDefault) {
    dtpVariantInfo v;
    v.versionObjectID = id;
    v.name = std::u16string(u"name ") + id;
    v.contextID = dtpContextID(context);
    v.isDefault = isDefault;
    return v;
}

// Keeps the order of the list, so a comparison of IDs also checks the order in which the model
// gave the variants.
std::vector<std::u16string> idsOf(const std::vector<dtpVariantInfo>& variants) {
    std::vector<std::u16string> ids;
    for (const auto& v : variants) ids.push_back(v.versionObjectID);
    return ids;
}

// Defaults D1 (ctx-a, mounted) and D2 (ctx-b); C1 (ctx-a, mounted) and C2 (ctx-a) under D1;
// C3 (ctx-b) under D2; X (ctx-c) has no default and O (ctx-b) comes before D2: both left out.
class VariantTree : public ::testing::Test {
protected:
    void SetUp() override {
        const auto d1 = variantOf(u"D1", u"ctx-a", true);
        const auto c1 = variantOf(u"C1", u"ctx-a", false);
        // The paths used in the tests follow from this order: D1 is {0} with C1 at {0, 0} and C2
        // at {0, 1}, and D2 is {1} with C3 at {1, 0}. Moving an entry shifts them.
        std::vector<dtpVariantInfo> plan{variantOf(u"O", u"ctx-b", false), d1, c1, variantOf(u"C2", u"ctx-a", false),
                                         variantOf(u"X", u"ctx-c", false), variantOf(u"D2", u"ctx-b", true),
                                         variantOf(u"C3", u"ctx-b", false)};
        // Copies of the very variants in the plan, because a mounted variant has to match its plan
        // entry in all fields, not just by ID.
        std::vector<dtpVariantInfo> mounted{d1, c1};
        model.buildTree(plan, &mounted);
    }
    // The model is one instance shared by the whole process, so a tree left here would outlive the
    // test.
    void TearDown() override { model.clear(); }

    dtpVariantHierarchyModel& model = dtpVariantHierarchyModel::getInstance();
};

}  // namespace

TEST_F(VariantTree, DefaultsAtTheTopTheirContextsBelowTheRestLeftOut) {
    // The empty path stands for the root above the defaults, so its children are the top level.
    ASSERT_EQ(model.getNumChildren({}), 2);
    EXPECT_EQ(model.getNode({0})->fVariant.versionObjectID, u"D1");
    EXPECT_EQ(model.getNode({1})->fVariant.versionObjectID, u"D2");
    EXPECT_EQ(model.getNumChildren({0}), 2);
    EXPECT_EQ(model.getNode({0, 1})->fVariant.versionObjectID, u"C2");
    EXPECT_EQ(model.getNumChildren({1}), 1);
    EXPECT_EQ(model.getNode({1, 0})->fVariant.versionObjectID, u"C3");
    EXPECT_TRUE(model.getNode({0})->fMounted);
    EXPECT_TRUE(model.getNode({0, 0})->fMounted);
    EXPECT_FALSE(model.getNode({0, 1})->fMounted);
    // The lookup by ID covers the whole tree, so null means that the variant was left out at both
    // levels, not just moved.
    EXPECT_EQ(model.findNode(u"X"), nullptr);
    EXPECT_EQ(model.findNode(u"O"), nullptr);
}

TEST_F(VariantTree, AMountedVariantMustEqualInEveryField) {
    auto mounted = variantOf(u"D1", u"ctx-a", true);
    // ID, name, context and default flag still agree, so a match by ID alone would wrongly mark D1
    // as mounted.
    mounted.info = u"other";
    const std::vector<dtpVariantInfo> mountedList{mounted};
    model.buildTree({variantOf(u"D1", u"ctx-a", true)}, &mountedList);
    EXPECT_FALSE(model.getNode({0})->fMounted);
    // A null list is allowed and means that nothing is mounted.
    model.buildTree({variantOf(u"D1", u"ctx-a", true)}, nullptr);
    EXPECT_FALSE(model.getNode({0})->fMounted);
}

TEST_F(VariantTree, PathsPastTheEndAnswerNothing) {
    EXPECT_EQ(model.getNode({5}), nullptr);
    // D1 has the children 0 and 1, so 2 is the first index past the end.
    EXPECT_EQ(model.getNode({0, 2}), nullptr);
    EXPECT_EQ(model.getNode({-1}), nullptr);
    EXPECT_EQ(model.getNumChildren({0, 9}), 0);
    EXPECT_EQ(model.getCheckState({3}), 0);
    EXPECT_FALSE(model.isSelectable({3}));
    // Neither {3} nor a child of it exists. The call must do nothing, which the empty list of
    // ticked variants confirms for the whole tree.
    model.setChecked({3, 1}, true);
    EXPECT_TRUE(model.getCheckedVariants().empty());
}

TEST_F(VariantTree, CheckStateAndSelectabilityByMode) {
    // Nodes: {0} D1 mounted, {0,0} C1 mounted, {0,1} C2, {1} D2. Ticked: {0,0} and {0,1} directly.
    struct Case {
        int32_t mode;
        dtpIntPath path;
        bool checked;
        int32_t state;
        bool selectable;
    };
    // The shown state is not always the node's own tick: in mode 0 the unticked D1 shows 1 because
    // it is mounted, and in mode 1 the ticked C2 shows 0 because it is not.
    const Case cases[] = {
        {0, {0}, false, 1, false},  // mounted shows ticked, fixed
        {0, {0, 1}, false, 0, true},
        {0, {0, 1}, true, 1, true},
        {1, {0, 0}, true, 1, true},  // level 2 and mounted
        {1, {0, 0}, false, 0, true},
        {1, {0, 1}, true, 0, false},  // not mounted
        {1, {0}, true, 1, false},     // level 1
        {2, {0, 0}, true, 1, true},   // current is D2 (default): C1 is not default
        {3, {0, 1}, true, 1, true},
        {3, {0}, false, 0, false},
        {4, {0}, false, 0, true},
        {4, {1}, true, 1, false},
        {5, {0, 1}, true, 1, true},
    };
    for (const Case& c : cases) {
        model.setMode(false, c.mode);
        // The current variant is C2 as a non-default in mode 2, D2 as a non-default in mode 5 and
        // D2 as a default otherwise. So C1 in mode 2 and C2 in mode 5 are of the current one's
        // kind without being it, and can be selected.
        model.setCurrentVariant(variantOf(c.mode == 2 ? u"C2" : u"D2", u"ctx-b", c.mode != 2 && c.mode != 5));
        // The tick is written straight into the node, past setChecked, which could also tick or
        // untick its parent or children. Each case then sees its own tick and no other.
        dtpVariantHierarchyModel::dtpVariantNodeElement& node =
            const_cast<dtpVariantHierarchyModel::dtpVariantNodeElement&>(*model.getNode(c.path));
        node.fChecked = c.checked;
        EXPECT_EQ(model.getCheckState(c.path), c.state) << "mode " << c.mode << " path " << c.path.toString();
        EXPECT_EQ(model.isSelectable(c.path), c.selectable) << "mode " << c.mode << " path " << c.path.toString();
        // The tree is built once for all cases, so a tick left here would carry over into the
        // next.
        node.fChecked = false;
    }
}

TEST_F(VariantTree, SiblingModesSelectOnlyVariantsOfTheCurrentKindButNotTheCurrentOne) {
    // Kind means default or not, whatever the context: D2 is selectable although it is in ctx-b,
    // while C2 is not although it shares ctx-a with the current D1.
    model.setCurrentVariant(variantOf(u"D1", u"ctx-a", true));
    for (int32_t mode : {2, 5}) {
        model.setMode(false, mode);
        EXPECT_FALSE(model.isSelectable({0})) << mode;    // the current one
        EXPECT_TRUE(model.isSelectable({1})) << mode;     // another default
        EXPECT_FALSE(model.isSelectable({0, 1})) << mode;  // not a default
    }
}

TEST_F(VariantTree, TickingALevelTwoVariantTicksItsDefaultUnlessMounted) {
    model.setMode(false, 0);
    model.setChecked({1, 0}, true);
    // Only C3 was ticked by the call; D2 came along as its default, and stands first because a
    // parent is listed before its children.
    EXPECT_EQ(idsOf(model.getCheckedVariants()), (std::vector<std::u16string>{u"D2", u"C3"}));
    model.setChecked({1}, false);  // unticks its children
    EXPECT_TRUE(model.getCheckedVariants().empty());
    model.setChecked({0, 1}, true);  // D1 is mounted: stays unticked, yet shows ticked in mode 0
    EXPECT_EQ(idsOf(model.getCheckedVariants()), (std::vector<std::u16string>{u"C2"}));
    EXPECT_EQ(model.getCheckState({0}), 1);
}

TEST_F(VariantTree, InModeFiveATickChangesNothingElse) {
    model.setMode(true, 5);
    EXPECT_TRUE(model.getMarkMounted());
    // The default D2 stays unticked here, where mode 0 would have ticked it too.
    model.setChecked({1, 0}, true);
    EXPECT_EQ(idsOf(model.getCheckedVariants()), (std::vector<std::u16string>{u"C3"}));
    model.setChecked({1}, true);
    // Unticking D2 leaves its child C3 ticked, unlike in mode 0.
    model.setChecked({1}, false);
    EXPECT_EQ(idsOf(model.getCheckedVariants()), (std::vector<std::u16string>{u"C3"}));
}

TEST_F(VariantTree, CheckedVariantsInPreOrderAndFindNodeTakesTheFirst) {
    model.setMode(false, 3);
    // Ticked in the reverse of tree order, so the expected C2, D2 shows that position decides and
    // not the time of ticking. C3 is missing from it because ticking a default does not tick its
    // children.
    model.setChecked({1}, true);
    model.setChecked({0, 1}, true);
    EXPECT_EQ(idsOf(model.getCheckedVariants()), (std::vector<std::u16string>{u"C2", u"D2"}));
    // The same ID occurs twice, as the default at {0} and as its child at {0, 0}; the lookup has
    // to stop at the default.
    model.buildTree({variantOf(u"D1", u"ctx-a", true), variantOf(u"D1", u"ctx-a", false)}, nullptr);
    EXPECT_EQ(model.findNode(u"D1"), model.getNode({0}));
}

TEST_F(VariantTree, CurrentVariantIsACopy) {
    auto current = variantOf(u"C1", u"ctx-a", false);
    model.setCurrentVariant(current);
    current.name = u"changed";
    EXPECT_EQ(model.getCurrentVariant().name, u"name C1");
}
