// The tree-view wrapper over a composite tree of three rows: showing and selecting a node by path,
// a path past the children, and the selection calls.
#include "HostUI.h"
#include "IPanelControlData.h"
#include "ListTreeFixture.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNTreeViewWidget.h"
#include "inVORNUIIntNodeID.h"
#include "../../../uimodels/uiModelFakes.h"

#include <gtest/gtest.h>

namespace {

using namespace ListTreeFixture;

class TreeViewWrapper : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        panel = InterfacePtr<IPanelControlData>(app->UI().MakeWidgets(TreesPanel(), nullptr), IID_IPANELCONTROLDATA);
        tree.activate(inVORNPanelControlDataAdaptor(panel.get()));
        tree.changeRoot(true);
    }
    std::vector<dtpIntPath> selected() {
        NodeIDList nodes;
        tree.getSelectedNodes(nodes);
        std::vector<dtpIntPath> paths;
        for (const NodeID& node : nodes) paths.push_back(inVORNUIIntNodePtr(node)->getPath());
        return paths;
    }
    InterfacePtr<IPanelControlData> panel;
    inVORNTreeViewWidget tree{kCompositeTree};
};

TEST_F(TreeViewWrapper, ShowObjectSelectsTheChildAtThePathAndNothingPastTheChildren) {
    tree.showObject({1}, true, true);
    EXPECT_EQ(selected(), std::vector<dtpIntPath>{dtpIntPath{1}});
    tree.showObject({2}, true, true);  // replaces the selection
    EXPECT_EQ(selected(), std::vector<dtpIntPath>{dtpIntPath{2}});

    tree.showObject({3}, true, true);  // one past the children
    EXPECT_EQ(selected(), std::vector<dtpIntPath>{dtpIntPath{2}});
    EXPECT_EQ(countOf(ReadFile(mainLog()), "theNode"), 1);
    tree.showObject({5, 0}, true, true);  // no fifth child to walk into
    EXPECT_EQ(countOf(ReadFile(mainLog()), "theChild"), 1);
    tree.showObject({}, true, true);
    EXPECT_EQ(selected(), std::vector<dtpIntPath>{dtpIntPath{2}});

    tree.deselectAll(true);
    EXPECT_TRUE(selected().empty());
    tree.fullyExpandTree();
    tree.refreshNode(inVORNUIIntNodeID::create({0}, kCompositeTreeType));
    tree.emptyTree();
    tree.showObject({1}, true, false);  // shown, not selected
    EXPECT_TRUE(selected().empty());
}

}  // namespace
