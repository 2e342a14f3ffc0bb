// Composite trees through their bridges, list trees whose rows a dialog's controller gives, and
// delegating event handlers, on the stand-in's widgets.
#include "HostApp.h"
#include "HostUI.h"
#include "IDialogMgr.h"
#include "IEventHandler.h"
#include "IObserver.h"
#include "IPanelControlData.h"
#include "ITreeNodeIDData.h"
#include "ITreeViewHierarchyAdapter.h"
#include "ITreeViewMgr.h"
#include "ListTreeFixture.h"
#include "PlugInRegistration.h"
#include "TreeRowDump.h"
#include "dtpLogTestSupport.h"
#include "../../../uimodels/uiModelFakes.h"
#include "inVORNUIID.h"
#include "inVORNUIIntNodeID.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace ListTreeFixture;

// Follows three kinds of bridge between host widgets and the plug-in: a list tree that finds its
// rows through the dialog around it, a tree answered by its composite, and an event handler that
// passes calls to a delegate. Each test makes the widgets, looks them up by ID and drives them
// through host interfaces. Results are read from the row dump, the fixture's shared counters,
// which HostTest resets before each test, and the names logged when a bridge finds no partner.
class TreeToolkit : public HostTest {
protected:
    // Matches part of a name as well, so a count for a short name includes longer names that
    // contain it.
    int assertions(const std::string& name) { return countOf(ReadFile(mainLog()), name); }
    // The root must offer IPanelControlData, because the pointer is used unchecked. An ID that is
    // not found may come back as null, which callers check where they depend on the widget.
    IControlView* find(IControlView* root, WidgetID id) {
        InterfacePtr<IPanelControlData> panel(root, IID_IPANELCONTROLDATA);
        return panel->FindWidget(id);
    }
    static std::string rowsOf(IControlView* tree) {
        // The root is set before the dump so that the text reflects rows built from the adapter's
        // present answers.
        InterfacePtr<ITreeViewMgr>(tree, IID_ITREEVIEWMGR)->ChangeRoot(true);
        return TreeRowDump::Text(tree);
    }
};

TEST_F(TreeToolkit, AListDialogShowsTheControllersFiveRowsEachALeafOfItsRowNumber) {
    InterfacePtr<IDialogMgr> dialogs(app->ApplicationBoss(), IID_IDIALOGMGR);
    // The dialog is created but not opened; its list can already reach the controller at this
    // point.
    IDialog* dialog = dialogs->CreateNewDialog({0, kinVORNUIPluginID, kViewRsrcType, kListDialogView},
                                               IDialog::kMovableModal);
    ASSERT_NE(dialog, nullptr);
    IControlView* list = find(dialog->GetDialogPanel(), kList);
    const std::string rows = rowsOf(list);
    EXPECT_NE(rows.find("5 rows"), std::string::npos) << rows;
    EXPECT_NE(rows.find("\"Lamp\""), std::string::npos) << rows;
    // One fill for each of the five rows: creating the dialog and changing the root together fill
    // no row twice.
    EXPECT_EQ(counts().rowFills, 5);

    InterfacePtr<ITreeViewHierarchyAdapter> adapter(list, IID_ITREEVIEWHIERARCHYADAPTER);
    const NodeID root = adapter->GetRootNode();
    ASSERT_TRUE(inVORNUIIntNodePtr(root));
    EXPECT_EQ(inVORNUIIntNodePtr(root)->getTreeType(), kRowView);
    EXPECT_EQ(adapter->GetNumChildren(root), 5);
    // Child indexes start at 0, so 2 is the third row. It carries the same tree type as the root,
    // and its child count of 0 makes it a leaf.
    const NodeID third = adapter->GetNthChild(root, 2);
    EXPECT_EQ(inVORNUIIntNodePtr(third)->getTreeType(), kRowView);
    EXPECT_EQ(adapter->GetNumChildren(third), 0);
    EXPECT_EQ(assertions("dlgController"), 0);

    // The same tree outside any list dialog: no root, and the reason logged.
    WidgetSpec lonely{.kind = WidgetKind::kTreeView, .id = kList, .frame = {0, 0, 100, 100},
                      .cls = kinVORNUIDialogListTreeWidgetBoss};
    IControlView* outside = app->UI().MakeWidgets(lonely, nullptr);
    InterfacePtr<ITreeViewHierarchyAdapter> outsideAdapter(outside, IID_ITREEVIEWHIERARCHYADAPTER);
    EXPECT_FALSE(outsideAdapter->GetRootNode().IsValid());
    // Only a lower bound is checked, since the host may ask the adapter more than once and each
    // question can log.
    EXPECT_GE(assertions("dlgController"), 1);
}

TEST_F(TreeToolkit, ACompositeAnswersForItsTreeAndATreeWithoutOneStaysEmpty) {
    IControlView* panel = app->UI().MakeWidgets(TreesPanel(), nullptr);
    const std::string rows = rowsOf(find(panel, kCompositeTree));
    EXPECT_NE(rows.find("3 rows"), std::string::npos) << rows;
    EXPECT_NE(rows.find("indent 4  \"Leaf 2\""), std::string::npos) << rows;

    // The count is taken first so that only entries caused by the tree without a composite can
    // raise it.
    const int before = assertions("treeComposite");
    const std::string bare = rowsOf(find(panel, kBareTree));
    EXPECT_NE(bare.find("0 rows"), std::string::npos) << bare;
    EXPECT_GT(assertions("treeComposite"), before);

    // A node widget's observer reaches the composite above it.
    InterfacePtr<ITreeViewMgr>(find(panel, kCompositeTree), IID_ITREEVIEWMGR)->ChangeRoot(true);
    // Rows use the tree type number as their widget ID, so this lookup finds one of the three
    // rows.
    IControlView* row = find(find(panel, kCompositeTree), WidgetID(kCompositeTreeType));
    ASSERT_NE(row, nullptr);
    InterfacePtr<IObserver> observer(row, IID_IOBSERVER);
    const int calls = counts().observerCalls;
    observer->AutoAttach();
    observer->Update(kInvalidClass, nullptr, PMIID(0), nullptr);
    observer->AutoDetach();
    // AutoAttach, Update and AutoDetach each reach the composite once. Comparing with the earlier
    // count leaves out calls made while the rows were built.
    EXPECT_EQ(counts().observerCalls, calls + 3);
}

TEST_F(TreeToolkit, ARowAndItsObserverGiveTheRowsNodeAndAWidgetWithoutOneGivesNone) {
    IControlView* panel = app->UI().MakeWidgets(TreesPanel(), nullptr);
    IControlView* tree = find(panel, kCompositeTree);
    InterfacePtr<ITreeViewMgr>(tree, IID_ITREEVIEWMGR)->ChangeRoot(true);
    IControlView* row = find(tree, WidgetID(kCompositeTreeType));
    ASSERT_NE(row, nullptr);
    const inVORNUIIntNodePtr node = inVORNUIIntNodeID::ofWidget(row);
    ASSERT_TRUE(node);
    EXPECT_EQ(node->getTreeType(), kCompositeTreeType);
    EXPECT_EQ(node->getPath(), (dtpIntPath{0}));
    InterfacePtr<IObserver> observer(row, IID_IOBSERVER);
    // The addresses are compared, so starting from the row's observer must lead to the very same
    // node object, not an equal copy.
    EXPECT_EQ(inVORNUIIntNodeID::ofWidget(observer.get()).get(), node.get());
    EXPECT_EQ(assertions("treeNode"), 0);

    // A widget that is no tree row, then a row whose node is not one of the plug-in's.
    EXPECT_FALSE(inVORNUIIntNodeID::ofWidget(find(panel, kDelegating)));
    EXPECT_FALSE(inVORNUIIntNodeID::ofWidget(nullptr));
    // Both the widget without node data and the null pointer log this name, which makes two.
    EXPECT_EQ(assertions("treeNodeData"), 2);
    // The row keeps its node data interface but now holds an invalid node, so the lookup gets one
    // step further and fails under a different name.
    InterfacePtr<ITreeNodeIDData>(row, IID_ITREENODEIDDATA)->Set(NodeID());
    EXPECT_FALSE(inVORNUIIntNodeID::ofWidget(row));
    EXPECT_EQ(assertions("treeNode"), 3);  // "treeNodeData" twice and "treeNode" once
}

TEST_F(TreeToolkit, ATakenOverEventIsPassedOnOnceAndAMissingDelegateAnswersNotHandled) {
    IControlView* panel = app->UI().MakeWidgets(TreesPanel(), nullptr);
    InterfacePtr<IEventHandler> delegating(find(panel, kDelegating), IID_IEVENTHANDLER);
    EXPECT_TRUE(delegating->ButtonDblClk(nullptr));
    EXPECT_EQ(counts().doubleClicksTaken, 1);
    // The handler that takes the double click also passes it on, so both counters rise by one. A
    // second pass to the delegate would show here as 2.
    EXPECT_EQ(counts().delegatedEvents, 1);
    EXPECT_TRUE(delegating->RButtonDn(nullptr));  // not taken over: passed on as it is
    delegating->Activate(nullptr);
    // The right click and the activation add one each to the earlier double click, 1 + 2 = 3.
    // MouseWheel below adds nothing, as the count is still 3 at the end of the test.
    EXPECT_EQ(counts().delegatedEvents, 3);
    EXPECT_FALSE(delegating->MouseWheel(nullptr));  // the standard handler's answer

    InterfacePtr<IEventHandler> undelegated(find(panel, kUndelegated), IID_IEVENTHANDLER);
    EXPECT_FALSE(undelegated->ButtonDblClk(nullptr));
    EXPECT_FALSE(undelegated->LButtonDn(nullptr));
    undelegated->Activate(nullptr);
    EXPECT_EQ(counts().delegatedEvents, 3);
    // Each of the three calls logs the failed condition once, including Activate, which has no
    // result to report the missing delegate with.
    EXPECT_EQ(assertions("delegatedEH.get() != this"), 3);
}

}  // namespace
