// The attribute tree view against the test server: the rows' check boxes (the mixed state, a tick
// spreading down and up, none at all with the option off), the wrapper's selection and its tests
// with a node of another tree among the selected, and the view adaptor told of reloads only while
// its wrapper is active.
#include "AttrTreeFixture.h"

#include "IPanelControlData.h"
#include "ITreeViewController.h"
#include "ITreeViewMgr.h"
#include "TreeViewMgr.h"
#include "ITriStateControlData.h"
#include "IinVORNUIAttribTreeData.h"
#include "UIWidgets.h"
#include "dtpAttrTreeController.h"
#include "dtpUIChangeSubjects.h"
#include "inVORNAttribTreeWidget.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNUIIntNodeID.h"
#include "inVORNUIAttribTreeID.h"

#include <gtest/gtest.h>

namespace {

using namespace AttrTreeFixture;
using Path = dtpIntPath;

class AttrTreeView : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        ASSERT_TRUE(logIn());
        ASSERT_TRUE(app->UI().ShowPanel(kPanel, true));
    }
    dtpAttrTreeController& tree = dtpAttrTreeController::getInstance();
    dtpAttrTreeModel& model = dtpAttrTreeModel::getInstance();

    TreeViewMgr* rows() {
        return dynamic_cast<TreeViewMgr*>(InterfacePtr<ITreeViewMgr>(treeView(kDocumentTree), IID_ITREEVIEWMGR).get());
    }
    // The check box of the shown row of the document tree.
    IControlView* box(int64_t row) {
        InterfacePtr<IPanelControlData> parts(rows()->WidgetOfRow(row), IID_IPANELCONTROLDATA);
        return parts->FindWidget(kRowCheck);
    }
    std::u16string boxState(int64_t row) { return UIWidgets::ValueText(box(row)); }
    void select(const std::vector<NodeID>& nodes) {
        InterfacePtr<ITreeViewController> controller(treeView(kDocumentTree), IID_ITREEVIEWCONTROLLER);
        controller->DeselectAll(false, false);
        for (const NodeID& node : nodes) controller->Select(node, false, false);
    }
    NodeID node(const Path& path, int32_t type = kTreeType) { return inVORNUIIntNodeID::create(path, type); }
};

TEST_F(AttrTreeView, AMixedRowShowsMixedAndATickSpreadsToTheSubtreeAndUpToTheParents) {
    // Rows: 0 Attribute, 1 Media, 2 Produktdaten, 3 Technische Daten, ...
    open(kDocumentTree, {{0}, {0, 1}});
    const Path product = {0, 1};
    const Path tech = {0, 1, 0};
    ASSERT_EQ(model.getNode(tech).label, u"Technische Daten");
    tree.loadChildren(tech);
    model.getNode(tech).checkState = dtpAttrTreeNode::kMixed;
    InterfacePtr<ITreeViewMgr>(treeView(kDocumentTree), IID_ITREEVIEWMGR)->NodeChanged(node({}), true);
    EXPECT_EQ(boxState(3), u"mixed");
    // Ticking the mixed box checks the whole group; its parent then has checked and unchecked
    // children, the root group likewise.
    InterfacePtr<ITriStateControlData>(box(3), IID_ITRISTATECONTROLDATA)->SetState(ITriStateControlData::kSelected);
    for (int32_t i = 0; i < model.getNode(tech).childCount; ++i)
        EXPECT_EQ(model.getNode(tech.child(i)).checkState, dtpAttrTreeNode::kChecked) << i;
    EXPECT_EQ(model.getNode(product).checkState, dtpAttrTreeNode::kMixed);
    EXPECT_EQ(boxState(2), u"mixed");
    EXPECT_EQ(boxState(3), u"on");
    // Ticking every other child of the product group checks the group itself.
    for (int32_t i = 1; i < model.getNode(product).childCount; ++i) tree.setCheckedAndUpdateParents(product.child(i), true);
    EXPECT_EQ(model.getNode(product).checkState, dtpAttrTreeNode::kChecked);
}

TEST_F(AttrTreeView, WithoutTheCheckBoxOptionNoRowShowsABox) {
    InterfacePtr<IinVORNUIAttribTreeData>(treeView(kDocumentTree), IID_IINVORNUIATTRIBTREEDATA)->setShowCheckBoxes(false);
    tree.setCheckedAndUpdateParents({0}, true);
    open(kDocumentTree, {{0}});
    ASSERT_GT(rows()->RowCount(), 3);
    for (int64_t row = 0; row < rows()->RowCount(); ++row)
        if (rows()->WidgetOfRow(row)) { EXPECT_FALSE(box(row)->IsVisible()) << row; }
}

TEST_F(AttrTreeView, TheSelectionAndItsTestsByWhatIsSelected) {
    open(kDocumentTree, {{0}, {2}});
    // [2] price lists: [2, i] a price list, [2, i, j] its prices, which need a price number.
    Path price;
    for (int32_t i = 0; i < model.getNode({2}).childCount && price.isRoot(); ++i) {
        tree.loadChildren({2, i});
        for (int32_t j = 0; j < model.getNode({2, i}).childCount && price.isRoot(); ++j)
            if (tree.usesPriceNumber({2, i, j})) price = {2, i, j};
    }
    ASSERT_FALSE(price.isRoot());
    // [3] table types take no reference source.
    tree.loadChildren({3});
    ASSERT_GT(model.getNode({3}).childCount, 0);
    const Path table = {3, 0};
    ASSERT_FALSE(tree.usesReferenceSource(table));
    tree.loadChildren({0, 1});
    Path name;
    for (int32_t i = 0; i < model.getNode({0, 1}).childCount; ++i)
        if (model.getNode({0, 1, i}).id.id == u"name") name = {0, 1, i};
    ASSERT_TRUE(tree.usesReferenceSource(name));
    inVORNAttribTreeWidget widget(kDocumentTree);
    widget.activate(IControlViewIPanelControlDataAdaptor(app->UI().Panel(kPanel)));
    ASSERT_TRUE(widget.isActive());
    const dtpAttrTreeFilter filter = widget.getFilter();
    const Path shownPrice = filter.getFilteredKey(price), shownName = filter.getFilteredKey(name),
               shownTable = filter.getFilteredKey(table);
    const struct {
        const char* what;
        std::vector<NodeID> selected;
        std::vector<Path> keys;
        bool priceNumber, referenceSource;
    } cases[] = {
        {"nothing", {}, {}, false, false},
        {"an attribute", {node(shownName)}, {name}, false, true},
        {"a price", {node(shownPrice)}, {price}, true, true},
        {"an attribute and a price", {node(shownName), node(shownPrice)}, {name, price}, true, true},
        {"an attribute and a table type", {node(shownName), node(shownTable)}, {name, table}, false, false},
        {"with a node of another tree", {node(shownName), node(shownPrice, kTreeType + 1)}, {}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        select(c.selected);
        EXPECT_EQ(widget.getSelectedNodes(), c.keys);
        EXPECT_EQ(widget.isPriceNumberNeeded(), c.priceNumber);
        EXPECT_EQ(widget.isReferenceSourceAllowed(), c.referenceSource);
    }
}

TEST_F(AttrTreeView, AViewAdaptorIsToldOfReloadsOnlyWhileItsWrapperIsActive) {
    inVORNAttribTreeWidget widget(kDocumentTree);
    widget.activate(IControlViewIPanelControlDataAdaptor(app->UI().Panel(kPanel)));
    widget.createViewAdaptor();
    auto* rows = dynamic_cast<TreeViewMgr*>(InterfacePtr<ITreeViewMgr>(treeView(kDocumentTree), IID_ITREEVIEWMGR).get());
    ASSERT_NE(rows, nullptr);
    open(kDocumentTree, {{0}});
    const int64_t opened = rows->RowCount();
    // A new connection empties the model; the registered view is emptied and rebuilt closed.
    DbConnectionChange::instance().notify();
    EXPECT_LT(rows->RowCount(), opened);
    // Once the wrapper is closed, its view is no longer touched by the next reset.
    open(kDocumentTree, {{0}});
    ASSERT_EQ(rows->RowCount(), opened);
    widget.deactivate();
    DbConnectionChange::instance().notify();
    EXPECT_EQ(rows->RowCount(), opened);
}

}  // namespace
