// The plug-in's node identifiers and the hierarchy adaptor base: order, description, stream form
// (a corrupt length refused without a large allocation) and the answers from paths.
#include "BinaryStream.h"
#include "dtpLogTestSupport.h"
#include "../../../uimodels/uiModelFakes.h"
#include "inVORNUIIntNodeHierarchyAdaptor.h"
#include "inVORNUIIntNodeID.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>

namespace {

// Exercises node identifiers as values and the answers a hierarchy derives from them. The tests
// build nodes through one helper, sort and compare them, write and read them through in-memory
// streams, and ask a small fixed tree for children, parents and indexes. A refused input shows in
// two ways: in the neutral answer (0, -1, false, an invalid node or an empty path) and, for
// comparisons, in the name logged to the main log. This class stands for a node of another kind,
// which the code under test must recognise and refuse.
class OtherNode : public NodeIDClass {
public:
    NodeType GetNodeType() const override { return 0x12345; }
    int32_t Compare(const NodeIDClass*) const override { return 0; }
    NodeIDClass* Clone() const override { return new OtherNode; }
    void Read(IPMStream*) override {}
    void Write(IPMStream*) const override {}
};

// A tree of type 42 whose root has three children, each with two.
class ThreeByTwo : public inVORNUIIntNodeHierarchyAdaptor {
public:
    ThreeByTwo() : inVORNUIIntNodeHierarchyAdaptor(nullptr) {}
    int32_t getNodeType() const override { return 42; }
    // Only the depth counts: {} gives 3, {1} gives 2 and {1, 1} gives 0. The index itself is not
    // checked, so {9} would also give 2.
    int32_t getNumChildren(const dtpIntPath& path) const override { return path.isRoot() ? 3 : path.size() == 1 ? 2 : 0; }
};

// The default type equals the one ThreeByTwo answers, so a node made without a type belongs to
// that tree.
NodeID node(const dtpIntPath& path, int32_t type = 42) { return inVORNUIIntNodeID::create(path, type); }
// Works only for the plug-in's own nodes, since the pointer is used unchecked. The result is a
// reference, so callers use it within the expression that holds the node.
const dtpIntPath& pathOf(const NodeID& id) { return inVORNUIIntNodePtr(id)->getPath(); }

class NodeIDTest : public dtpLogTest {
protected:
    void SetUp() override {
        dtpLogTest::SetUp();
        dtpLog::getInstance().configure();
    }
    // The log grows throughout a test, so the number returned is the total since its start, not
    // since the last call.
    int assertions(const std::string& name) { return countOf(ReadFile(mainLog()), name); }
};

TEST_F(NodeIDTest, NodesOrderByTreeTypeThenPathAndForeignNodesAreReported) {
    using Compare = inVORNUIIntNodeID::inVORNUIIntNodeIDCompare;
    // Type 42 sorts before 43 whatever the path. Within 42 the root comes first, then -1, then 0,
    // and {0, 5} follows its own prefix {0}.
    std::vector<NodeID> nodes{node({1}, 43), node({0, 5}), node({0}), node({}), node({-1})};
    std::sort(nodes.begin(), nodes.end(), Compare());
    std::vector<std::string> order;
    for (const NodeID& n : nodes) order.push_back(static_cast<const inVORNUIIntNodeID*>(n.Get())->GetDescription());
    EXPECT_EQ(order, (std::vector<std::string>{
                         "inVORNUIIntNodeID - tree type: 42 Path: ",
                         "inVORNUIIntNodeID - tree type: 42 Path: -1, ",
                         "inVORNUIIntNodeID - tree type: 42 Path: 0, ",
                         "inVORNUIIntNodeID - tree type: 42 Path: 0, 5, ",
                         "inVORNUIIntNodeID - tree type: 43 Path: 1, ",
                     }));
    EXPECT_EQ(node({2}).Get()->Compare(node({2}).Get()), 0);
    EXPECT_EQ(node({2}).Get()->Compare(node({1, 9}).Get()), 1);

    const NodeID foreign(new OtherNode);
    // A foreign node on either side makes the ordering answer false, and the log names the side,
    // nodeA or nodeB. The direct Compare with null answers 0 and logs under theNodeID.
    EXPECT_FALSE(Compare()(foreign, node({})));
    EXPECT_FALSE(Compare()(node({}), foreign));
    EXPECT_EQ(node({}).Get()->Compare(nullptr), 0);
    EXPECT_EQ(assertions("nodeA"), 1);
    EXPECT_EQ(assertions("nodeB"), 1);
    EXPECT_EQ(assertions("theNodeID"), 1);
}

TEST_F(NodeIDTest, PathsCompareIndexByIndexThenByLengthAndTreeTypesDecideFirst) {
    struct Case {
        dtpIntPath a, b;
        int32_t order;
    };
    // The first differing index decides before length does: {1} follows {0, 7} because 1 > 0.
    // Indexes compare as numbers, so {0, 2} precedes {0, 10}, which a comparison of their texts
    // would reverse.
    const Case cases[] = {
        {{}, {0}, -1}, {{0}, {}, 1}, {{1}, {0, 7}, 1}, {{0, 2}, {0, 2}, 0}, {{-1}, {0}, -1}, {{0, 2}, {0, 10}, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.compare(c.b), c.order) << c.a.toString() << " with " << c.b.toString();
        EXPECT_EQ(node(c.a).Get()->Compare(node(c.b).Get()), c.order) << c.a.toString() << " with " << c.b.toString();
    }
    // By path alone {5} would follow the root, but 4820 < 4821 settles the order first.
    EXPECT_EQ(node({5}, 4820).Get()->Compare(node({}, 4821).Get()), -1);
    EXPECT_EQ(node({}, 4821).Get()->Compare(node({5}, 4820).Get()), 1);
    // The path's own text puts separators only between indexes, whereas the node's description
    // below ends each index with a comma and a space.
    EXPECT_EQ((dtpIntPath{0, 12, 3}).toString(), "0, 12, 3");
    EXPECT_EQ(dtpIntPath().toString(), "");
    EXPECT_EQ(static_cast<const inVORNUIIntNodeID*>(node({2, 5}, 4820).Get())->GetDescription(),
              "inVORNUIIntNodeID - tree type: 4820 Path: 2, 5, ");
}

TEST_F(NodeIDTest, TheComparisonIsTracedOnlyWhenItsCategoryIsAtTheFinestLevel) {
    // The description ends in a space and the trace continues with another one before "with:", so
    // the text searched for holds two spaces there.
    const std::string line = "Compare 'this': inVORNUIIntNodeID - tree type: 4820 Path: 2, ";
    node({2}, 4820).Get()->Compare(node({3}, 4820).Get());
    EXPECT_EQ(countOf(ReadFile(mainLog()), "Compare 'this'"), 0);
    dtpLog::getInstance().reset();
    // The rule has to be in the options before configure() runs. The same comparison left no trace
    // under the earlier settings.
    writeOptions("\t<dtpLogRule category=\"inVORNUIIntNodeID\" level=\"finest\" target=\"dtpLog\" />\n");
    dtpLog::getInstance().configure();
    node({2}, 4820).Get()->Compare(node({3}, 4820).Get());
    EXPECT_EQ(countOf(ReadFile(mainLog()), line + " with: inVORNUIIntNodeID - tree type: 4820 Path: 3, "), 1)
        << ReadFile(mainLog());
}

TEST_F(NodeIDTest, APathStreamsAsItsLengthAndIndexesAndKeepsTheReadersTreeType) {
    Bytes bytes;
    {
        BinaryStream writer(bytes);
        node({}).Get()->Write(&writer);
    }
    EXPECT_EQ(bytes, (Bytes{0, 0, 0, 0}));
    bytes.clear();
    {
        BinaryStream writer(bytes);
        node({3, 0}).Get()->Write(&writer);
    }
    // Each number takes four bytes, low byte first: the length 2, then the indexes 3 and 0.
    EXPECT_EQ(bytes, (Bytes{2, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0}));
    // Starting from another path and type 7 shows that Read replaces the whole path and leaves the
    // type alone, as the type is not in the stream.
    inVORNUIIntNodeID twoDeep({9}, 7);
    {
        BinaryStream reader(bytes, nullptr);
        twoDeep.Read(&reader);
    }
    EXPECT_EQ(twoDeep.getPath(), (dtpIntPath{3, 0}));
    EXPECT_EQ(twoDeep.getTreeType(), 7);
    bytes.clear();
    {
        BinaryStream writer(bytes);
        // The -1 shows that indexes keep their sign through the stream.
        node({3, -1, 7}).Get()->Write(&writer);
    }
    inVORNUIIntNodeID read({9}, 7);
    BinaryStream reader(bytes, nullptr);
    read.Read(&reader);
    EXPECT_EQ(read.getPath(), (dtpIntPath{3, -1, 7}));
    EXPECT_EQ(read.getTreeType(), 7);
}

TEST_F(NodeIDTest, ACorruptLengthIsRefusedWithTheDataLeftEmptyAndLittleMemoryTaken) {
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // The bytes 01 04 00 00 read as 1025, so the largest length accepted is 1024. The fourth case
    // announces three indexes but carries two, and the last lacks even the four bytes of the
    // length.
    const Case cases[] = {
        {"2^31-1", {0xff, 0xff, 0xff, 0x7f, 1, 0, 0, 0}},
        {"negative", {0xff, 0xff, 0xff, 0xff}},
        {"one past the limit", {0x01, 0x04, 0, 0}},
        {"shorter than its length", {3, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0}},
        {"no length", {}},
    };
    for (const Case& c : cases) {
        // The path begins as {4, 4}, so finding the root afterwards proves that a failed Read
        // clears the old path and keeps no indexes read before the data ran out.
        inVORNUIIntNodeID read({4, 4}, 1);
        BinaryStream reader(c.bytes, nullptr);
        const size_t before = mallinfo2().uordblks;
        read.Read(&reader);
        EXPECT_LT(mallinfo2().uordblks, before + 64 * 1024) << c.name;
        EXPECT_TRUE(read.getPath().isRoot()) << c.name;
    }
}

TEST_F(NodeIDTest, TheHierarchyAnswersFromPathsAlone) {
    ThreeByTwo tree;
    const NodeID root = tree.GetRootNode();
    EXPECT_TRUE(pathOf(root).isRoot());
    EXPECT_EQ(inVORNUIIntNodePtr(root)->getTreeType(), 42);
    EXPECT_EQ(tree.GetNumChildren(root), 3);
    EXPECT_EQ(tree.GetNumChildren(node({1})), 2);
    // A child's path is the parent's with the index appended, {1} and 1 giving {1, 1}; the
    // parent's path drops the last index again.
    EXPECT_EQ(pathOf(tree.GetNthChild(node({1}), 1)), (dtpIntPath{1, 1}));
    EXPECT_EQ(pathOf(tree.GetParentNode(node({1, 1}))), (dtpIntPath{1}));

    const NodeID foreign(new OtherNode);
    EXPECT_FALSE(tree.GetParentNode(root).IsValid());
    EXPECT_FALSE(tree.GetNthChild(root, -1).IsValid());
    EXPECT_FALSE(tree.GetNthChild(foreign, 0).IsValid());
    EXPECT_EQ(tree.GetNumChildren(foreign), 0);

    // The child's path must be exactly one longer than the parent's, and the answer is its last
    // index: lengths 1 and 2 give 1 here, while lengths 0 and 2 give -1 below.
    EXPECT_EQ(tree.GetChildIndex(node({1}), node({1, 1})), 1);
    EXPECT_EQ(tree.GetChildIndex(root, node({1, 1})), -1);           // a grandchild
    EXPECT_EQ(tree.GetChildIndex(node({2}, 99), node({0, 1})), 1);   // prefix and tree type not compared
    EXPECT_EQ(tree.GetChildIndex(foreign, node({0})), -1);
}

}  // namespace
