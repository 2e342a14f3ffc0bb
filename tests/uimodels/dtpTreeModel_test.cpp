// The object tree's node store: shown-index mapping, subtree deletion, object paths, the placed
// data test and the attribute-name prefetch.
#include "dtpLogTestSupport.h"
#include "dtpTreeModel.h"
#include "dtpUserMessageHandler.h"
#include "uiModelFakes.h"

#include <gtest/gtest.h>

namespace {

using Node = dtpTreeModel::Node;

const dtpVORNObjectRef kObjectA(u"A", u"Product");
const dtpVORNObjectRef kObjectB(u"B", u"Product");
const dtpContextID kContext(u"ctx");
const dtpWorkspaceID kWorkspace(u"ws");

// Alerts go to a recorder shared by the whole process, so the fixture empties it before each test;
// the exact counts taken from alertCount() depend on that.
class TreeModelTest : public dtpLogTest {
protected:
    void SetUp() override {
        dtpLogTest::SetUp();
        dtpLog::getInstance().configure();
        dtpUserMessageRecorder::getInstance().clear();
    }
    static size_t alertCount() { return dtpUserMessageRecorder::getInstance().messages().size(); }

    // A under the root, B under A, and below B: three attributes (the one at 2 valued), two
    // tables, one asset and two child objects, stored as the controller stores them.
    void buildObjectTree() {
        model.setRootNode(1);
        // A path lists child indexes from the root down: {} is the root, {0} its first child, {0,
        // 0} that child's first child.
        model.setNode({0}, Node::object(kObjectA, u"A", u"Product", 1));
        // The 8 children are 3 attributes, 2 tables, 1 asset and, as the remainder, 2 objects.
        // Only indexes 0 to 3 get a node below; 4 to 7 are counted but not stored, which the
        // deletion test relies on.
        model.setNode({0, 0}, Node::object(kObjectB, u"B", u"Product", 8));
        model.setChildRanges({0, 0}, 3, 2, 1, {2});
        for (int32_t i = 0; i < 3; ++i)
            model.setNode({0, 0, i}, Node::value(Node::kAttribute, kObjectB, attribute(i), u"value"));
        // Attributes take indexes 0 to 2, so 3 is the first table.
        model.setNode({0, 0, 3}, Node::value(Node::kTable, kObjectB, dtpAttribID(u"T1"), u""));
    }
    // Builds the id from a single digit, so i must stay within 0 to 9; attribute(2) is ATTR2.
    static dtpAttribID attribute(int32_t i) { return dtpAttribID(u"ATTR" + std::u16string(1, char16_t(u'0' + i))); }

    dtpTreeModel model;
};

TEST(TreeModelNode, ShownChildrenMapBothWaysWhateverKindsAreHidden) {
    dtpTreeModel model;
    model.setRootNode(8);  // A = 3 (index 2 valued), T = 2, S = 1, two child objects
    // Stored order is attributes 0 to 2, tables 3 and 4, the asset at 5, then objects 6 and 7.
    // Showing or hiding a kind takes out its whole range, except that the valued mode picks single
    // attributes.
    model.setChildRanges({}, 3, 2, 1, {2});
    const Node& node = model.getNode({});
    struct Case {
        int32_t mode;
        bool tables, assets;
        int32_t shown;
        std::vector<int32_t> stored;  // of each shown index
    };
    // In the first case one valued attribute, two tables and two objects make 5. Shown 0 is stored
    // 2, shown 1 is stored 3, and shown 3 jumps over the hidden asset at 5 to stored 6.
    const Case cases[] = {
        {dtpTreeModel::kValuedAttributes, true, false, 5, {2, 3, 4, 6, 7}},
        {dtpTreeModel::kAllAttributes, true, true, 8, {0, 1, 2, 3, 4, 5, 6, 7}},
        {dtpTreeModel::kNoAttributes, false, false, 2, {6, 7}},
        {dtpTreeModel::kNoAttributes, false, true, 3, {5, 6, 7}},
        {dtpTreeModel::kAllAttributes, false, true, 6, {0, 1, 2, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(node.visibleChildCount(c.mode, c.tables, c.assets), c.shown) << c.mode;
        for (int32_t n = 0; n < c.shown; ++n) {
            const int32_t k = node.visibleToModelIndex(c.mode, c.tables, c.assets, n);
            EXPECT_EQ(k, c.stored[size_t(n)]) << c.mode << " shown " << n;
            // The way back must land on the same shown index, or a row and its node would drift
            // apart.
            EXPECT_EQ(node.modelToVisibleIndex(c.mode, c.tables, c.assets, k), n) << c.mode << " stored " << k;
        }
    }
    // A hidden child has no shown index.
    EXPECT_EQ(node.modelToVisibleIndex(dtpTreeModel::kValuedAttributes, true, false, 0), -1);
    // Stored 5 is the asset, hidden as a kind; stored 0 above is an attribute hidden only for
    // having no value.
    EXPECT_EQ(node.modelToVisibleIndex(dtpTreeModel::kValuedAttributes, true, false, 5), -1);
}

TEST(TreeModelNode, ValuedModeWithoutValuedAttributesShowsNoneAndNoChildrenShowsNothing) {
    dtpTreeModel model;
    model.setRootNode(4);
    // Four children less three attributes leave one object, at stored index 3. With no attribute
    // valued, it is the only child shown and gets shown index 0.
    model.setChildRanges({}, 3, 0, 0, {});
    EXPECT_EQ(model.getNode({}).visibleChildCount(dtpTreeModel::kValuedAttributes, true, true), 1);
    EXPECT_EQ(model.getNode({}).visibleToModelIndex(dtpTreeModel::kValuedAttributes, true, true, 0), 3);

    model.setNode({}, Node::object({}, u"", u"", 0));  // same counts, no children
    EXPECT_EQ(model.getNode({}).attributeCount(), 3u);
    // The child count wins over the ranges: three attributes are still on record, yet a node with
    // no children shows none.
    EXPECT_EQ(model.getNode({}).visibleChildCount(dtpTreeModel::kAllAttributes, true, true), 0);
}

TEST(TreeModelNode, ACopyLeavesTheChildRangesWithTheStoredNode) {
    dtpTreeModel model;
    model.setRootNode(4);
    model.setChildRanges({}, 3, 0, 0, {1});
    // Taken by value on purpose. Code that needs the ranges has to hold the reference getNode()
    // returns, since a copy keeps the child count of 4 but reports no attributes.
    Node copy = model.getNode({});
    EXPECT_EQ(copy.childCount, 4);
    EXPECT_EQ(copy.attributeCount(), 0u);
    EXPECT_TRUE(copy.valuedAttributes().empty());
}

TEST_F(TreeModelTest, DeletingANodeRemovesItsStoredSubtreeAndCountsTheParentDown) {
    model.setRootNode(2);
    model.setNode({1}, Node::object(kObjectA, u"A", u"Product", 3));
    for (int32_t i = 0; i < 3; ++i) model.setNode({1, i}, Node::object(kObjectB, u"B", u"Product", 0));
    model.deleteChild({1});
    // Five nodes were stored: the root, {1} and its three children. Only the root is left, and its
    // count drops from 2 to 1 although its child at 0 was never stored.
    EXPECT_EQ(model.nodeCount(), 1u);
    EXPECT_EQ(model.getNode({}).childCount, 1);

    // Children never loaded are no error; stored grandchildren go too.
    buildObjectTree();
    // Puts a node below the table, so the deletion has to go down more than one level.
    model.setNode({0, 0, 3, 0}, Node::value(Node::kAttribute, kObjectB, attribute(0), u""));
    model.deleteChild({0, 0});
    // The root and A remain. B's four stored children and the node below the table go with it, and
    // the four that were only counted are passed over.
    EXPECT_EQ(model.nodeCount(), 2u);
    EXPECT_EQ(model.getNode({0}).childCount, 0);
    EXPECT_EQ(alertCount(), 1u);  // setRootNode over the existing root
}

TEST_F(TreeModelTest, ErrorsOfTheStoreAreAlertedAndChangeNothing) {
    EXPECT_FALSE(model.isValid({}));  // empty tree
    model.setRootNode(2);
    model.setNode({0}, Node::object(kObjectA, u"A", u"Product", 0));
    // No node is stored at {5}, so the call must leave both the node count and the root's child
    // count as they were.
    model.deleteChild({5});
    EXPECT_EQ(model.nodeCount(), 2u);
    EXPECT_EQ(model.getNode({}).childCount, 2);
    model.setRootNode(3);  // replaces the root's content, keeps its children
    EXPECT_EQ(model.getNode({}).childCount, 3);
    EXPECT_TRUE(model.isValid({0}));
    // One alert comes from deleting {5}, the other from setting a root where one existed.
    EXPECT_EQ(alertCount(), 2u);
    EXPECT_TRUE(model.isRoot({}));
    EXPECT_FALSE(model.isRoot({0}));
}

TEST_F(TreeModelTest, TheObjectPathOfAnAttributeListsEachObjectOnceFromTheRoot) {
    buildObjectTree();
    // Starts with an old entry to show that the path replaces the vector's content; appending
    // would leave B in front of the root.
    std::vector<dtpVORNObjectRef> objects{kObjectB};
    model.getObjectPath({0, 0, 1}, objects);
    // The root contributes its empty reference. The attribute carries the same object as its
    // parent B, so B is not listed a second time.
    EXPECT_EQ(objects, (std::vector<dtpVORNObjectRef>{dtpVORNObjectRef(), kObjectA, kObjectB}));
    // A path without a node empties the vector, so the caller does not keep the previous path.
    model.getObjectPath({7}, objects);
    EXPECT_TRUE(objects.empty());
}

TEST_F(TreeModelTest, PlacedDataMatchesOnObjectContextWorkspaceAndTheSelectedValue) {
    buildObjectTree();
    dtpObjectDetailRequest placedB(kWorkspace, kContext, kObjectB, {}, u"", u"");
    // Attributes and tables are matched through the selector, assets through the request's own
    // attributeIDs, hence the two ways of filling it.
    placedB.getOrCreateSelector().attributes.insert(attribute(1));
    placedB.getOrCreateSelector().tables.insert(dtpAttribID(u"T1"));
    placedB.attributeIDs.insert(dtpAttribID(u"PIC"));
    dtpObjectDetailRequest otherContext(kWorkspace, dtpContextID(u"other"), kObjectA, {}, u"", u"");
    model.setPlacedObjects({placedB, otherContext});

    const Node picture = Node::value(Node::kAsset, kObjectB, dtpAttribID(u"PIC", 2, {}), u"");
    const Node unplacedPicture = Node::value(Node::kAsset, kObjectB, dtpAttribID(u"PIC2"), u"");
    // B is already among the placed objects here, but with the filter off the answer is false even
    // for a match.
    EXPECT_FALSE(model.isPlacedInDocument(model.getNode({0, 0}), kContext, kWorkspace));  // filter off
    model.setDocumentFilter(true);
    struct Case {
        const char* name;
        Node node;
        bool placed;
    };
    // These nodes are copies and so carry no child ranges; the test must decide from the node's
    // own object, kind and value id.
    const Case cases[] = {
        {"object B", model.getNode({0, 0}), true},
        {"object A in another context", model.getNode({0}), false},
        {"selected attribute", model.getNode({0, 0, 1}), true},
        {"unselected attribute", model.getNode({0, 0, 0}), false},
        {"selected table", model.getNode({0, 0, 3}), true},
        {"asset without its price number", picture, true},
        {"asset not placed", unplacedPicture, false},
    };
    for (const Case& c : cases) EXPECT_EQ(model.isPlacedInDocument(c.node, kContext, kWorkspace), c.placed) << c.name;
    EXPECT_FALSE(model.isPlacedInDocument(model.getNode({0, 0}), kContext, dtpWorkspaceID(u"other")));
}

TEST_F(TreeModelTest, TheAttributeNamesOfANodeAreFetchedInOneCall) {
    FakeLogicSession logic;
    // Declared after the logic it installs, so it is destroyed first and the fake is still alive
    // when it is taken out.
    FakeLogicSession::Installation installed(logic);
    buildObjectTree();
    model.prefetchAttributeNames({0, 0});
    ASSERT_EQ(logic.cachedAttributeNames.size(), 1u);
    // The table at index 3 is stored as well but is left out: only attribute children are asked
    // for.
    EXPECT_EQ(logic.cachedAttributeNames[0], (std::set<dtpAttribID>{attribute(0), attribute(1), attribute(2)}));
    model.prefetchAttributeNames({0});  // no attribute children: no call
    EXPECT_EQ(logic.cachedAttributeNames.size(), 1u);
}

}  // namespace
