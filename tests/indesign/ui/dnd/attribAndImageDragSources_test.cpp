// The attribute tree's and the image grid's drag sources in process: the attribute tree's widget on
// a fixture panel, its options allowing drags and carrying the tree's own place request, over a
// fake attribute server; and the image grid's on the grid's own class, whose data shows two images.
#include "DragDropSession.h"
#include "HostApp.h"
#include "HostSession.h"
#include "HostUI.h"
#include "IDragDrop.h"
#include "IPMStream.h"
#include "ITreeViewController.h"
#include "IinVORNImageSearchWidgetData.h"
#include "IinVORNPlaceData.h"
#include "IinVORNUIAttribTreeData.h"
#include "PlugInRegistration.h"
#include "TreeViewIDs.h"
#include "UIIDs.h"
#include "dtpLogTestSupport.h"
#include "dtpPlaceData.h"
#include "dtpUIDBFacade.h"
#include "inVORNImageSearchWidgetData.h"
#include "inVORNImageSearchWidgetDragDropSource.h"
#include "inVORNUIAttribTreeID.h"
#include "inVORNUIImageSearchID.h"
#include "inVORNUIShellID.h"
#include "inVORNUIIntNodeID.h"
#include "inVORNUIResources.h"
#include "../../../uimodels/attrTreeFakes.h"

#include <gtest/gtest.h>

#include <optional>
#include <tuple>
#include <vector>

namespace {

// The 0x98f2x numbers belong to this fixture. Class, widget and view numbers are separate kinds of
// id, so 0x98f20 can name the boss, the panel and the panel's view at once.
constexpr ClassID kFixtureAttribTreeBoss{0x98f20};
constexpr WidgetID kFixturePanel{0x98f20}, kFixtureTree{0x98f21};
// The view number goes into the resources below; the node type is what select() builds its node
// ids with.
constexpr int32_t kFixturePanelView = 0x98f20, kFixtureTreeType = 0x98f22;

// Built on the first call and kept in a static, so the resources stay alive for each HostApp that
// is handed a reference to them.
const PlugInResources& fixtureResources() {
    static const PlugInResources resources = [] {
        // A copy of the plug-in's own resources, so that the fixture's class and panel come on top
        // of them.
        PlugInResources all = inVORNUIResources();
        // The attribute tree's widget as the plug-in registers it.
        all.classes.push_back({kFixtureAttribTreeBoss, {}, kinVORNAttribTreeWidgetBoss});
        WidgetSpec root{.kind = WidgetKind::kPanel, .id = kFixturePanel, .frame = {0, 0, 320, 300}};
        root.children = {{.kind = WidgetKind::kTreeView, .id = kFixtureTree, .frame = {0, 0, 320, 300},
                          .cls = kFixtureAttribTreeBoss}};
        // The view's number equals the panel's widget id, by which SetUp() of the attribute tree's
        // fixture shows it.
        all.views.push_back({.number = kFixturePanelView, .root = root, .palette = true});
        return all;
    }();
    return resources;
}

// Brings up the host with both plug-ins over a fake logic session whose current version is V-1. A
// test runs a drag and then reads through request() what the source left in the handler of the
// place flavour.
class DragSources : public dtpLogTest {
protected:
    void SetUp() override {
        dtpLogTest::SetUp();
        dtpLog::getInstance().configure();
        ASSERT_TRUE(app.LoadPlugIn(LOGIC_PLUGIN));
        app.AddLibrary(kinVORNUIPluginID, PlugInRegistrationList(), fixtureResources());
        app.Startup();
        // Emplaced only after Startup() and reset in TearDown() before Shutdown(), so the fake
        // answers for the logic while the host is running and no longer.
        installed.emplace(logic);
        logic.versions[u"V-1"].versionID = u"V-1";
        logic.paths.value = {std::vector<dtpObjectDetail>(2)};  // the version below its root
        // Makes V-1 the session's version. The image grid's request must carry it, while the
        // attribute tree's must come without any version.
        getUIDBFacade().setVersion(u"V-1", dtpContextID(), false, true, false);
    }
    void TearDown() override {
        // The tree's model and controller are reached through getInstance() and so outlive a
        // single test. They are reset while the fake is still installed; only then is the fake
        // taken out and the host shut down.
        resetAttributeTree();
        installed.reset();
        app.Shutdown();
        dtpLogTest::TearDown();
    }
    // Asks the session's drag controller for the handler that carries place requests, the same one
    // a drop target would read from.
    InterfacePtr<IDataExchangeHandler> handler() {
        InterfacePtr<IDragDropController> dnd(GetExecutionContextSession(), IID_IDRAGDROPCONTROLLER);
        return InterfacePtr<IDataExchangeHandler>(dnd->QueryHandler(kinVORNPlaceDataFlavor));
    }
    dtpPlaceData& request() { return *InterfacePtr<IinVORNPlaceData>(handler(), IID_IINVORNPLACEDATA)->get(); }

    // Declared before the app and the installation, so it is destroyed after both of them; members
    // go in reverse order.
    AttrTreeFakeLogic logic;
    HostApp app;
    std::optional<FakeLogicSession::Installation> installed;
};

class AttribTreeDrag : public DragSources {
protected:
    void SetUp() override {
        DragSources::SetUp();
        using G = AttrTreeFakeLogic::Group;
        // The empty key is the branch {0}, with the group G-a and the attributes x and y below it.
        // The names run against the ids, Eta before Zeta but x before y, so tests look a position
        // up with attribute() and do not assume one.
        logic.groups = {{u"", G{u"Attributes", {u"G-a"}, {{u"x", u"Zeta"}, {u"y", u"Eta"}}}},
                        {u"G-a", G{u"Alpha", {}, {{u"a1", u"One"}}}}};
        resetAttributeTree();
        dtpAttrTreeController& tree = dtpAttrTreeController::getInstance();
        // The root comes first, then the children of {0}; attribute() finds nothing in the model
        // until these are loaded.
        tree.getRootPath();
        tree.loadChildren({0});
        ASSERT_TRUE(app.UI().ShowPanel(kFixturePanel, true));
        treeView = app.UI().FindWidget(kFixtureTree);
        controller = InterfacePtr<ITreeViewController>(treeView, IID_ITREEVIEWCONTROLLER);
        ASSERT_TRUE(controller);
        // The source refuses drags while this option is off, so it is switched on here for the
        // tests that do not set it themselves.
        InterfacePtr<IinVORNUIAttribTreeData>(treeView, IID_IINVORNUIATTRIBTREEDATA)->setAllowDrag(true);
    }
    // Clears the old selection first, so just the given paths are selected, in the order given.
    // The test on node order relies on that order.
    void select(std::initializer_list<dtpIntPath> paths) {
        controller->DeselectAll(false, false);
        for (const dtpIntPath& path : paths)
            controller->Select(inVORNUIIntNodeID::create(path, kFixtureTreeType), false, false);
    }
    // The key of the attribute child with that identifier under the attributes' branch.
    dtpIntPath attribute(const std::u16string& id) {
        const dtpAttrTreeModel& model = dtpAttrTreeModel::getInstance();
        for (int32_t i = 0; i < model.getNode({0}).childCount; ++i)
            if (model.getNode({0, i}).id.id == id) return {0, i};
        // Marks the test as failed but lets it run on. The empty path returned then is the root's,
        // which may not be dragged.
        ADD_FAILURE() << "no attribute";
        return {};
    }
    // Runs without a target view, so the record and the handler show the source's part alone.
    DragRecord drag() { return DragDropSession::Run(treeView, nullptr, {0, 0}, false); }
    // The request that sits on the tree widget itself, not the one the drag fills in the handler;
    // see request().
    dtpPlaceData& treeRequest() {
        return *InterfacePtr<IinVORNPlaceData>(treeView, IID_IINVORNPLACEDATA)->get();
    }

    IControlView* treeView = nullptr;
    InterfacePtr<ITreeViewController> controller;
};

TEST_F(AttribTreeDrag, StartsOnlyWhileAllowedAndForNodesThatMayBeDragged) {
    select({attribute(u"x")});
    EXPECT_TRUE(drag().started);
    InterfacePtr<IinVORNUIAttribTreeData>(treeView, IID_IINVORNUIATTRIBTREEDATA)->setAllowDrag(false);
    EXPECT_FALSE(drag().started);
    InterfacePtr<IinVORNUIAttribTreeData>(treeView, IID_IINVORNUIATTRIBTREEDATA)->setAllowDrag(true);
    // The empty path is the root. One node that may not be dragged is enough to stop the whole
    // drag, although x on its own would start it.
    select({attribute(u"x"), {}});  // the root may not be dragged
    EXPECT_FALSE(drag().started);
    // The outer braces are the list, the inner ones a single path: child 99 below {0}, where the
    // fake offers one group and two attributes.
    select({{0, 99}});  // nor a node that does not exist
    EXPECT_FALSE(drag().started);
}

TEST_F(AttribTreeDrag, KeepsTheTreesOptionsButNeitherItsItemsNorItsVersions) {
    // A reference to the widget's request, so what follows changes what the source will find
    // there.
    dtpPlaceData& own = treeRequest();
    own.setPlaceOptions(true, true, false, 9.0);
    own.setMountSource(u"TPL-attr", 2);
    own.assetSizeOption = 1;
    own.assetSizeValue = 80.0;
    // An item and versions left over in the tree's request. None of them may reach the dragged
    // one.
    own.addObjectPlace({u"P-old", u"Product"});
    own.addVersionID(u"V-old");
    own.versionDetail.versionID = u"V-old";
    // Selected as y, x: placed as x, y (node order), attribute texts.
    const dtpIntPath x = attribute(u"x"), y = attribute(u"y");
    // Compares the child indices below {0}. With x at {0, 2} and y at {0, 1} this is false, x is
    // selected before y, and the items must still come out as y, x. So the selection always runs
    // against the node order.
    const bool xFirst = x[1] < y[1];
    select({xFirst ? y : x, xFirst ? x : y});
    ASSERT_TRUE(drag().started);
    const dtpPlaceData& placed = request();
    ASSERT_EQ(placed.placeItems.size(), 2u);
    EXPECT_EQ(placed.placeItems[0].attribID.id, xFirst ? u"x" : u"y");
    EXPECT_EQ(placed.placeItems[1].attribID.id, xFirst ? u"y" : u"x");
    EXPECT_EQ(placed.placeItems[0].textType, 8);
    // Empty although the session is on V-1 and the tree's own request lists V-old: this source
    // leaves the choice of version to the drop.
    EXPECT_TRUE(placed.versionIDs.empty());
    EXPECT_TRUE(placed.versionDetail.versionID.empty());
    EXPECT_EQ(std::make_tuple(placed.snapToCol, placed.placeInGalley, placed.useFreeSpace, placed.multiPlaceGap),
              std::make_tuple(true, true, false, 9.0));
    EXPECT_EQ(placed.mountSource, u"TPL-attr");
    EXPECT_EQ(placed.mountType, 2);
    EXPECT_EQ(std::make_pair(placed.assetSizeOption, placed.assetSizeValue), std::make_pair(1, 80.0));
    // The tree's own request is left as it was.
    EXPECT_EQ(own.placeItems.size(), 1u);
    EXPECT_EQ(own.versionIDs, std::vector<std::u16string>{u"V-old"});
    EXPECT_EQ(ReadFile(mainLog()).find("software assert"), std::string::npos) << ReadFile(mainLog());
}

// The options stream as three 16-bit flags; only exactly 1 reads as set.
TEST_F(AttribTreeDrag, TheTreesOptionsAreThreeFlagsEachSetOnlyByExactlyOne) {
    struct Case {
        // The words in stream order: allow drag, show check boxes, all groups.
        std::vector<int16_t> stored;
        bool allowDrag, showCheckBoxes, allGroups;
    };
    // The last case tells the rule from a test for non-zero: 2 and -1 must read as off, and only
    // the third word, 1, as on.
    const Case cases[] = {{{1, 0, 1}, true, false, true}, {{0, 1, 0}, false, true, false}, {{2, -1, 1}, false, false, true}};
    for (const Case& c : cases) {
        WidgetSpec spec{.kind = WidgetKind::kTreeView, .id = kFixtureTree, .frame = {0, 0, 100, 100},
                        .cls = kinVORNAttribTreeWidgetBoss};
        // The words are captured by value, so the writer does not depend on the loop's case. Each
        // one is copied again because the captured vector is const inside the lambda.
        spec.data = {{kinVORNUIAttribTreeDataPersistImpl, [stored = c.stored](IPMStream& stream) {
                          for (int16_t word : stored) stream.XferInt16(word);
                      }}};
        IControlView* made = app.UI().MakeWidgets(spec, nullptr);
        InterfacePtr<IinVORNUIAttribTreeData> read(made, IID_IINVORNUIATTRIBTREEDATA);
        ASSERT_TRUE(read);
        EXPECT_EQ(std::make_tuple(read->getAllowDrag(), read->getShowCheckBoxes(), read->getAllGroups()),
                  std::make_tuple(c.allowDrag, c.showCheckBoxes, c.allGroups))
            << c.stored[0] << c.stored[1] << c.stored[2];
    }
}

// The grid's data showing the images M-1 and M-2, the second selected.
class ImageGridDrag : public DragSources {
protected:
    void SetUp() override {
        DragSources::SetUp();
        // A raw pointer with a reference this fixture owns; TearDown() releases it before the host
        // shuts down.
        grid = Boss::Create(app.Context(), kinVORNImageSearchGridWidgetBoss);
        InterfacePtr<IinVORNImageSearchWidgetData> data(grid, IID_IINVORNIMAGESEARCHWIDGETDATA);
        // showObjects() is called on the implementation class, so the interface pointer is cast
        // down to it. A null result ends SetUp() here, before any image is shown.
        auto* impl = dynamic_cast<inVORNImageSearchWidgetData*>(data.get());
        ASSERT_NE(impl, nullptr);
        std::vector<dtpObjectDetail> images(2);
        images[0].objectRef = {u"M-1", u"Asset"};
        images[1].objectRef = {u"M-2", u"Asset"};
        impl->showObjects(images);
        impl->selectItem(1);
    }
    void TearDown() override {
        // The grid is null if SetUp() ended before it was created.
        if (grid) grid->Release();
        DragSources::TearDown();
    }
    DragRecord drag() { return DragDropSession::Run(grid, nullptr, {0, 0}, false); }
    void select(int32_t index) {
        InterfacePtr<IinVORNImageSearchWidgetData>(grid, IID_IINVORNIMAGESEARCHWIDGETDATA)->selectItem(index);
    }
    Boss* grid = nullptr;
};

TEST_F(ImageGridDrag, TheSelectedImageIsPlacedAsItsOwnAssetAtFullSize) {
    ASSERT_TRUE(drag().started);
    const dtpPlaceData& placed = request();
    ASSERT_EQ(placed.placeItems.size(), 1u);
    EXPECT_EQ(placed.placeItems[0].objectRef, dtpVORNObjectRef(u"M-2", u"Asset"));
    // A default attribute id: the item is the asset itself, not an attribute's value on it.
    EXPECT_EQ(placed.placeItems[0].attribID, dtpAttribID());
    EXPECT_EQ(placed.placeItems[0].textType, 2);
    EXPECT_EQ(placed.assetSizeOption, inVORNImageSearchWidgetDragDropSource::kAssetSizeOption);
    EXPECT_EQ(placed.assetSizeValue, 100.0);
    // Unlike the attribute tree, the grid fills in the session's version.
    EXPECT_EQ(placed.versionIDs, std::vector<std::u16string>{u"V-1"});

    // Without a selected image no drag starts, and the last request stays.
    select(IinVORNImageSearchWidgetData::kNoSelection);
    EXPECT_FALSE(drag().started);
    // The refused drag has not emptied the handler, so the one item of the earlier drag is still
    // there.
    EXPECT_EQ(request().placeItems.size(), 1u);
}

}  // namespace
