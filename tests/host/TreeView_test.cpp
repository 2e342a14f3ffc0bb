// Tree views of the stand-in over the fixture plug-in's tree (children per depth set by the test):
// node IDs, rows for the open nodes, widgets for the shown rows only, selection and its message,
// the row dump against a checked-in text, and the flow steps on trees.
#include "UITestSupport.h"
#include "UITreeFixture.h"

#include "BinaryStream.h"
#include "ITreeViewController.h"
#include "TreeRowDump.h"
#include "TreeViewMgr.h"
#include "InProcessFlow.h"

#include <sstream>
#include <type_traits>

namespace {

using UITreeFixture::Node;
using Path = std::vector<int32_t>;

// A node class of another type, to order against the fixture's.
class OtherNode : public NodeIDClass {
public:
    explicit OtherNode(int32_t value) : value_(value) {}
    // One above the fixture's type, so an order that looks at the type first puts a fixture node
    // before this one whatever their values: path {9} still comes before value 0.
    NodeType GetNodeType() const override { return UITreeFixture::kFixtureNodeType + 1; }
    // The cast is unchecked and holds only for another OtherNode, so nodes of different types must
    // be told apart by their type before this is called.
    int32_t Compare(const NodeIDClass* other) const override { return value_ - static_cast<const OtherNode*>(other)->value_; }
    NodeIDClass* Clone() const override { return new OtherNode(value_); }
    void Read(IPMStream* stream) override { stream->XferInt32(value_); }
    void Write(IPMStream* stream) const override {
        // XferInt32 takes a reference it can also read into, which a member of a const object
        // cannot bind to, so a local copy is handed over.
        int32_t value = value_;
        stream->XferInt32(value);
    }

private:
    int32_t value_;
};

TEST(NodeIDs, OrderCopyAndStreamGoThroughTheNodesOwnOperations) {
    struct Case {
        NodeID a, b;
        int32_t order;
    };
    // The exact results -1, 0 and 1 are expected, not just their signs. Paths compare number by
    // number: {0, 2} comes before {0, 10}, though as text it would not, and {1} comes after the
    // longer {0, 5} because the first number decides. An invalid ID comes before even the root's
    // empty path.
    const Case cases[] = {
        {NodeID(), NodeID(), 0},
        {NodeID(), Node({}), -1},
        {Node({0, 2}), Node({0, 10}), -1},
        {Node({1}), Node({0, 5}), 1},
        {Node({1}), Node({1}), 0},
        {Node({9}), NodeID(new OtherNode(0)), -1},  // by node type first
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.Compare(c.b), c.order);
        // Swapping the two sides must turn the sign round, or a sorted list of nodes would depend
        // on which one was asked.
        EXPECT_EQ(c.b.Compare(c.a), -c.order);
    }
    NodeID original = Node({3, 1});
    NodeID copy = original;
    EXPECT_NE(copy.Get(), original.Get());  // cloned, not shared
    EXPECT_EQ(copy, original);

    Bytes bytes;
    BinaryStream writer(bytes);
    original.Get()->Write(&writer);
    // Read fills a node that exists already, so the reader chooses the class before it touches the
    // bytes.
    UITreeFixture::FixtureNode read;
    BinaryStream reader(bytes, nullptr);
    read.Read(&reader);
    EXPECT_EQ(read.Path(), Path({3, 1}));

    using FixturePtr = TreeNodePtr<UITreeFixture::FixtureNode>;
    const NodeID other(new OtherNode(1));
    EXPECT_TRUE(FixturePtr(original));
    // A node of another type and an invalid ID both give a false pointer instead of a wrong cast,
    // so test the pointer before using it.
    EXPECT_FALSE(FixturePtr(other));
    EXPECT_FALSE(FixturePtr(kInvalidNodeID));
    // It points into the node ID, so a temporary one, gone with the statement, is refused.
    static_assert(std::is_constructible_v<FixturePtr, const NodeID&>);
    static_assert(!std::is_constructible_v<FixturePtr, NodeID>);
    // The const temporary needs its own check: refusing only the plain one would let this one bind
    // to the const reference that the constructor takes.
    static_assert(!std::is_constructible_v<FixturePtr, const NodeID>);
}

// Shows the fixture's tree panel and keeps plain pointers to the tree's interfaces. The
// InterfacePtrs they come from end with SetUp, so the pointers are good only while the tree widget
// itself lives.
class TreeViews : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // A failed ASSERT in SetUp keeps the test body from running, which is why the bodies use
        // tree and rows without checking them.
        ASSERT_TRUE(app.UI().ShowPanel(UITreeFixture::kTreePanel, true));
        tree = app.UI().FindWidget(UITreeFixture::kTree);
        ASSERT_NE(tree, nullptr);
        InterfacePtr<ITreeViewMgr> manager(tree, IID_ITREEVIEWMGR);
        // The tests work on the host's concrete class, so the cast must succeed and not merely
        // find some ITreeViewMgr.
        rows = dynamic_cast<TreeViewMgr*>(manager.get());
        ASSERT_NE(rows, nullptr);
        InterfacePtr<UITreeFixture::IFixtureTree> hook(tree, UITreeFixture::IID_IFIXTURETREE);
        fixture = hook.get();
        InterfacePtr<ITreeViewController> selection(tree, IID_ITREEVIEWCONTROLLER);
        controller = selection.get();
    }

    // The labels of the rows, shown or not.
    std::vector<std::string> labels() {
        std::vector<std::string> out;
        std::istringstream dump(TreeRowDump::Text(tree));
        std::string line;
        // The first line of the dump is not a row and is dropped.
        std::getline(dump, line);
        while (std::getline(dump, line)) {
            // Takes the text between the first two quotes. With the quotes at 4 and 11, the label
            // starts at 5 and is 11 - 4 - 1 = 6 characters long, as "Node 1" is. A label holding a
            // quote would be cut short.
            size_t open = line.find('"');
            out.push_back(line.substr(open + 1, line.find('"', open + 1) - open - 1));
        }
        return out;
    }
    // Dumps the whole tree anew on each call, so it sees the present state; a row past the end
    // throws from at().
    std::string labelOfRow(int64_t row) { return labels().at(size_t(row)); }
    // How often the tree asked the fixture for this node's number of children since the counts
    // were last reset; 0 for a node never asked.
    int32_t asked(const Path& path) { return fixture->CountQueries()[path]; }

    IControlView* tree = nullptr;
    TreeViewMgr* rows = nullptr;
    UITreeFixture::IFixtureTree* fixture = nullptr;
    ITreeViewController* controller = nullptr;
};

TEST_F(TreeViews, TheRootsChildrenAreTheFirstRows) {
    EXPECT_EQ(rows->RowCount(), 3);
    EXPECT_EQ(labels(), (std::vector<std::string>{"Node 1", "Node 2", "Node 3"}));
    // The empty path is the root. It has no row of its own, and its children are counted once for
    // all three rows.
    EXPECT_EQ(asked({}), 1);
    EXPECT_EQ(app.UI().Children(tree).size(), 3u);  // the rows' widgets are the tree's
}

TEST_F(TreeViews, ExpansionAsksForChildrenOnceAndCollapseHidesThem) {
    rows->ExpandNode(Node({1}));
    EXPECT_TRUE(rows->IsNodeExpanded(Node({1})));
    // Paths count from 0 and labels from 1: Node({1}) is "Node 2", and its children {1, 0} and {1,
    // 1} are "Node 2.1" and "Node 2.2".
    EXPECT_EQ(labels(), (std::vector<std::string>{"Node 1", "Node 2", "Node 2.1", "Node 2.2", "Node 3"}));
    // Updating and scrolling must work from the count already fetched; a second question to the
    // fixture would make the count below 2.
    rows->UpdateRows();
    rows->ScrollToRow(2);
    rows->ScrollToRow(0);
    EXPECT_EQ(asked({1}), 1);
    EXPECT_EQ(asked({0}), 0);  // a closed node is never asked

    rows->CollapseNode(Node({1}));
    EXPECT_FALSE(rows->IsNodeExpanded(Node({1})));
    EXPECT_EQ(labels(), (std::vector<std::string>{"Node 1", "Node 2", "Node 3"}));

    // Opening a node opens the way to it.
    rows->ExpandNode(Node({2, 0}));
    EXPECT_TRUE(rows->IsNodeExpanded(Node({2})));
    // Three top rows, two under {2} and two under {2, 0}. Only the deepest node was named, so its
    // parent must have been opened as well.
    EXPECT_EQ(rows->RowCount(), 3 + 2 + 2);
}

TEST_F(TreeViews, NodeChangedFillsTheRowAgainAndRecursiveItsRowsBelow) {
    rows->ExpandNode(Node({0}));
    // Changes the text the fixture gives from now on; NodeChanged is what brings it into the row.
    fixture->SetSuffix(u"*");
    rows->NodeChanged(Node({0}));
    EXPECT_EQ(labelOfRow(0), "Node 1*");
    // Row 1 is still a child of the first node, so filling a row again does not close it.
    EXPECT_EQ(rows->RowAt(1).depth, 1);
    // Clears the fills made so far, so the counts below belong to the recursive call alone.
    fixture->ResetCounts();
    rows->NodeChanged(Node({0}), true);
    EXPECT_EQ(fixture->Fills()[Path({0})], 1);
    EXPECT_EQ(fixture->Fills()[Path({0, 0})], 1);
    EXPECT_EQ(fixture->Fills()[Path({1})], 0);  // not below the node

    // An open node's children are counted again.
    fixture->SetShape({3, 4, 2});
    rows->NodeChanged(Node({0}));
    // The children go from two to four without the node being closed and opened again.
    EXPECT_EQ(rows->RowCount(), 3 + 4);
}

TEST_F(TreeViews, ScrollingToANodeShowsItsRowAndOpensTheWay) {
    // 100 high, 20 per row: five rows shown.
    EXPECT_EQ(rows->WindowRows(), 5);
    rows->ScrollToNode(Node({2, 1, 1}), ITreeViewMgr::kScrollIntoView);
    // Seven rows numbered from 0, so the last is 6. The target {2, 1, 1} is the last child of the
    // last child of the last top node.
    int64_t row = 3 + 2 + 2 - 1;  // the last row
    EXPECT_EQ(rows->RowCount(), row + 1);
    ASSERT_NE(rows->WidgetOfRow(row), nullptr);
    EXPECT_GE(row, rows->FirstShownRow());
    // Seven rows exist but only the five in the window have widgets.
    EXPECT_EQ(app.UI().Children(tree).size(), 5u);
    rows->ScrollToNode(Node({0}), ITreeViewMgr::kScrollToTop);
    EXPECT_EQ(rows->FirstShownRow(), 0);
}

TEST_F(TreeViews, SelectionNotifiesOncePerChange) {
    // The observer lives on the stack while the tree belongs to the fixture, so it must be
    // detached before the test ends.
    RecordingObserver observer;
    InterfacePtr<ISubject> subject(tree, IID_ISUBJECT);
    subject->AttachObserver(&observer, IID_ITREEVIEWCONTROLLER);
    controller->Select(Node({0}));
    controller->Select(Node({0}));  // no change
    controller->Select(Node({2}));
    controller->Deselect(Node({1}));  // not selected: no change
    NodeIDList selected;
    controller->GetSelectedItems(selected);
    EXPECT_EQ(selected, (NodeIDList{Node({0}), Node({2})}));
    controller->DeselectAll();
    controller->DeselectAll();
    const RecordingObserver::Heard heard{kTreeSelectionChangedMessage, IID_ITREEVIEWCONTROLLER};
    // Three messages for seven calls: selecting {0}, selecting {2} and the first DeselectAll. The
    // repeated or empty calls stay silent.
    EXPECT_EQ(observer.heard, std::vector<RecordingObserver::Heard>(3, heard));
    subject->DetachObserver(&observer, IID_ITREEVIEWCONTROLLER);
}

TEST_F(TreeViews, AFullExpansionStopsAtItsNamedDepth) {
    // One child per level, ten levels deeper than the limit, so the number of rows measures how
    // deep the expansion went.
    fixture->SetShape(std::vector<int32_t>(ITreeViewMgr::kMaxExpandDepth + 10, 1));
    // The new shape reaches the tree through ChangeRoot; until then it may hold rows and counts of
    // the old one.
    rows->ChangeRoot(true);
    rows->ExpandNode(Node({0}), true);
    // The row of {0} itself and one row for each level opened below it.
    EXPECT_EQ(rows->RowCount(), 1 + ITreeViewMgr::kMaxExpandDepth);
}

// Rows shown before a full expansion keep their widgets: their expanders show them open all the
// same, as do the rows opened below them.
TEST_F(TreeViews, AFullExpansionShowsTheExpandersOfRowsShownBeforeOpen) {
    // Gives row 0 its widget while its node is still closed, which is the case this test is about.
    rows->UpdateRows();
    ASSERT_NE(rows->WidgetOfRow(0), nullptr);
    // The root has no row, so this opens every top node and what lies below it.
    rows->ExpandNode(Node({}), true);
    std::istringstream dump(TreeRowDump::Text(tree));
    std::string line;
    std::getline(dump, line);
    // The first two rows are enough: "Node 1" had its widget before the expansion, "Node 1.1" came
    // with it.
    for (int row = 0; row < 2 && std::getline(dump, line); ++row) {
        EXPECT_NE(line.find("expander open"), std::string::npos) << line;
        EXPECT_NE(line.find("  shown"), std::string::npos) << line;
    }
}

TEST_F(TreeViews, WidgetsFollowTheShownRowsNotTheChildren) {
    // One top node with 10000 children: 10001 rows, the last of them row 10000.
    fixture->SetShape({1, 10000});
    rows->ChangeRoot(true);
    rows->ExpandNode(Node({0}));
    rows->ScrollToNode(Node({0, 9999}), ITreeViewMgr::kScrollIntoView);
    EXPECT_EQ(rows->RowCount(), 10001);
    EXPECT_NE(rows->WidgetOfRow(10000), nullptr);
    // The bounds depend on the height of the window, not on the tree: with five rows shown, at
    // most 10 widgets and 15 filled nodes for 10001 rows.
    EXPECT_LE(rows->WidgetsCreated(), 2 * rows->WindowRows());
    EXPECT_LE(fixture->Fills().size(), size_t(3 * rows->WindowRows()));
    EXPECT_EQ(asked({0}), 1);
}

TEST_F(TreeViews, AClearedTreeHasNoRowsUntilItsRootChanges) {
    controller->Select(Node({1}));
    rows->ClearTree();
    EXPECT_EQ(rows->RowCount(), 0);
    EXPECT_TRUE(app.UI().Children(tree).empty());
    NodeIDList selected;
    controller->GetSelectedItems(selected);
    // Clearing drops the selection too, so no selected node is left without a row.
    EXPECT_TRUE(selected.empty());
    rows->ChangeRoot();
    EXPECT_EQ(rows->RowCount(), 3);
}

TEST_F(TreeViews, ACtrlClickAddsARowToTheSelectionOrTakesItOutAndAPlainClickSelectsItAlone) {
    rows->ChangeRoot(true);
    auto selectedNow = [this] {
        NodeIDList selected;
        controller->GetSelectedItems(selected);
        return selected;
    };
    // Flow steps name rows by number. While every node is closed, row n is the node {n}, which
    // lets the checks below compare with paths.
    ASSERT_TRUE(PlayInProcess("select 0x98301 0\nselect 0x98301 2 add\n"))
        << testing::PrintToString(app.UI().User().Failures());
    EXPECT_EQ(selectedNow(), (NodeIDList{Node({0}), Node({2})}));
    ASSERT_TRUE(PlayInProcess("select 0x98301 0 add\n"));
    EXPECT_EQ(selectedNow(), NodeIDList{Node({2})});
    ASSERT_TRUE(PlayInProcess("select 0x98301 1\n"));
    EXPECT_EQ(selectedNow(), NodeIDList{Node({1})});
}

TEST_F(TreeViews, AScrollStepShowsTheRowFirstAndRefusesARowThatIsNotThere) {
    fixture->SetShape({40});
    rows->ChangeRoot(true);
    // Only rows in the window have widgets, and a select step needs one, so without the scroll
    // step the next flow would fail.
    ASSERT_EQ(rows->WidgetOfRow(30), nullptr);
    ASSERT_TRUE(PlayInProcess("scroll 0x98301 30\nselect 0x98301 30\n"))
        << testing::PrintToString(app.UI().User().Failures());
    // The scroll step puts its row at the top of the window.
    EXPECT_EQ(rows->FirstShownRow(), 30);
    EXPECT_TRUE(controller->IsSelected(Node({30})));
    // Forty rows are numbered 0 to 39, so 40 is the first number refused.
    EXPECT_FALSE(PlayInProcess("scroll 0x98301 40\n"));
    EXPECT_EQ(app.UI().User().Failures().back(), "line 1: scroll: the tree 0x98301 has no row 40");
}

const std::string kGolden = std::string(VORN_TEST_DIR) + "/fixtures/tree_rows.txt";

// Two open levels, one row selected, scrolled: the dump a person checked.
TEST_F(TreeViews, FlowStepsOpenAndSelectRowsAndTheDumpEqualsTheCheckedInText) {
    // Each step counts rows as the step before left them. Opening row 1 puts "Node 2.1" and "Node
    // 2.2" at rows 2 and 3; opening row 3 then puts "Node 2.2.1" at row 4, which is the one
    // selected, and moves "Node 3" to row 6.
    EXPECT_TRUE(PlayInProcess("expand 0x98301 1\n"
                     "expand 0x98301 3\n"
                     "select 0x98301 4\n"
                     "collapse 0x98301 0\n"  // already closed: nothing happens
                     "rows 0x98301 \"" + kGolden + "\"\n"))
        << testing::PrintToString(app.UI().User().Failures());
    EXPECT_EQ(TreeRowDump::Text(tree), ReadFile(kGolden));
}

TEST(TreeFlows, StepsNameWhatTheyCannotDo) {
    struct Case {
        const char* flow;
        const char* failure;
    };
    // In the third case each step opens the first child of the row before: row 0 is "Node 1", row
    // 1 "Node 1.1", row 2 "Node 1.1.1". That is the tree's last level, so the row has nothing to
    // open.
    const Case cases[] = {
        {"select 0x98301 7\n", "line 1: select: the row 7 of the tree 0x98301 is not shown"},
        {"rows 0x98101\n", "line 1: no tree view 0x98101 in the front dialog or a shown panel"},
        {"expand 0x98301 0\nexpand 0x98301 1\nexpand 0x98301 2\n", "line 3: expand: the row 2 of the tree 0x98301 has no expander"},
        {"rows 0x98301 /nonexistent/rows.txt\n", "line 1: rows: cannot open '/nonexistent/rows.txt': No such file or directory"},
    };
    for (const Case& c : cases) {
        HostApp fresh;  // each case in a host of its own
        ASSERT_EQ(fresh.LoadPlugIns(FIXTURE_PLUGIN_DIR), 1);
        fresh.Startup();
        ASSERT_TRUE(fresh.UI().ShowPanel(UITreeFixture::kTreePanel, true));
        EXPECT_FALSE(PlayInProcess(c.flow)) << c.flow;
        // The whole list is compared, so a failure left by an earlier case or a second one from
        // the same step would show.
        EXPECT_EQ(fresh.UI().User().Failures(), std::vector<std::string>{c.failure}) << c.flow;
    }
}

TEST(TreeFlowSyntax, WrongTreeStepsAreNamed) {
    struct Case {
        const char* text;
        const char* error;
    };
    // A row is a whole number from 0, so "x" and "-1" are refused, and the only word allowed after
    // it is "add", for select alone.
    const Case cases[] = {
        {"rows", "flow line 1: rows takes a tree's widget ID and a file"},
        {"select 0x98301", "flow line 1: select takes a tree's widget ID and a row number [add]"},
        {"select 0x98301 1 more", "flow line 1: select takes a tree's widget ID and a row number [add]"},
        {"expand 0x98301 1 add", "flow line 1: expand takes a tree's widget ID and a row number"},
        {"scroll 0x98301 x", "flow line 1: scroll takes a tree's widget ID and a row number"},
        {"expand 0x98301 -1", "flow line 1: expand takes a tree's widget ID and a row number"},
    };
    for (const Case& c : cases) {
        UIFlow flow;
        std::string error;
        // No host exists here: wrong steps must be found from the text alone, before anything is
        // played.
        EXPECT_FALSE(flow.Parse(c.text, error));
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
