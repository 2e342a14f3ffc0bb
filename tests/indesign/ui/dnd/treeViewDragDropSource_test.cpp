// The object tree's drag source in process over a fake server: whether a drag starts (the tree's
// options, a restricted product), and the place request it leaves on the drag's handler (node
// order, export-manager objects, asset and application options, versions).
#include "DocumentModel.h"
#include "DragDropSession.h"
#include "FileContent.h"
#include "HostApp.h"
#include "HostSession.h"
#include "HostUI.h"
#include "IDocumentUtils.h"
#include "IDragDrop.h"
#include "ITreeViewController.h"
#include "ITreeViewHierarchyAdapter.h"
#include "ITreeViewMgr.h"
#include "IinVORNAssetOptions.h"
#include "IinVORNPlaceData.h"
#include "IinVORNUIStructureTreeOptions.h"
#include "PlugInRegistration.h"
#include "UIIDs.h"
#include "ViewResources.h"
#include "dtpLogTestSupport.h"
#include "dtpPlaceData.h"
#include "dtpVORNDocDataHolder.h"
#include "inVORNRecordAccess.h"
#include "inVORNUIID.h"
#include "inVORNUIObjectTreeID.h"
#include "inVORNUIShellID.h"
#include "inVORNUIIntNodeID.h"
#include "inVORNUIResources.h"
#include "../../../uimodels/objectTreeFakes.h"
#include "../TreeNodes.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace objectTreeFakes;

// Each test first calls show(), which sets the treeView, controller and options that select(),
// nodeOf() and drag() use. It then selects nodes by index path and runs a drag. What the drag
// source left behind is read back through request(), which reaches the handler registered for the
// place flavour, so the checks cover the result of a drag and not the source's inner steps.
class ObjectTreeDrag : public dtpLogTest {
protected:
    void SetUp() override {
        dtpLogTest::SetUp();
        // Emptied here and again in TearDown, so that nodes expanded by one test do not reach the
        // next.
        emptyObjectTreeModel();
        dtpLog::getInstance().configure();
        // F-root > A > B (two attributes, an asset, two products) and A > X, an export-manager object.
        struct Object {
            const char16_t *parent, *id, *type, *userType;
        };
        // The order fixes the index paths the tests use. Under A, B is {0, 0} and X is {0, 1}.
        // Under B the values come before the objects: a1 is {0, 0, 0}, a2 {0, 0, 1}, the asset {0,
        // 0, 2}, C1 {0, 0, 3} and C2 {0, 0, 4}. Only X has a user type that differs from its type.
        for (const Object& o : {Object{u"", u"F-root", u"folder", u"folder"}, Object{u"F-root", u"A", u"folder", u"folder"},
                                Object{u"A", u"B", u"Product", u"Product"}, Object{u"B", u"C1", u"Product", u"Product"},
                                Object{u"B", u"C2", u"Product", u"Product"},
                                Object{u"A", u"X", u"Config", u"zorva.ExportManagerConfig"}})
            logic.add(o.parent, o.id, o.type, o.id).userTypeID = o.userType;
        // The server's root answers with the catalogue's first level.
        logic.catalogue[u""].detail = logic.catalogue[u"F-root"].detail;
        // Set after the loop, which adds F-root under the empty id. With A as the only child here,
        // path {0} means A and not F-root.
        logic.catalogue[u""].children = {u"A"};
        dtpObjectDetail& b = logic.catalogue[u"B"].detail;
        for (const char16_t* id : {u"a1", u"a2"}) b.attributes.emplace_back().attribID = dtpAttribID(id);
        b.assets = {assetOf(u"img", u"M-1")};
        logic.versions[u"V-1"].versionID = u"V-1";
        ASSERT_TRUE(app.LoadPlugIn(LOGIC_PLUGIN));
        app.AddLibrary(kinVORNUIPluginID, PlugInRegistrationList(), inVORNUIResources());
        app.Startup();
        installed.emplace(logic);
        logic.paths.value = {std::vector<dtpObjectDetail>(2)};  // the version below its root
        // Makes V-1 the session's version, which a request falls back on when no document is in
        // front.
        getUIDBFacade().setVersion(u"V-1", dtpContextID(), false, true, false);
    }
    void TearDown() override {
        // The locale is process-wide and one test changes it, so it is put back first. The rest
        // undoes SetUp in reverse: the fake session goes before the host shuts down.
        LocaleSetting::SetLocale(locale);
        installed.reset();
        app.Shutdown();
        emptyObjectTreeModel();
        dtpLogTest::TearDown();
    }
    // The panel shown with A and B open; with assetOptions the panel's asset options widget has
    // them (option 3, value 42.5), else it lacks the interface.
    void show(bool assetOptions = true) {
        // Must come before ShowPanel, so that the widget is already made without the interface.
        if (!assetOptions) app.Registry().RemoveInterface(kinVORNAssetOptionsPanelWidgetBoss, IID_IINVORNASSETOPTIONS);
        ASSERT_TRUE(app.UI().ShowPanel(kinVORNObjectTreePanelWidgetID, true));
        if (assetOptions) {
            InterfacePtr<IinVORNAssetOptions> stored(app.UI().FindWidget(kinVORNObjectTreeAssetOptionsWidgetID),
                                                     IID_IINVORNASSETOPTIONS);
            ASSERT_TRUE(stored);
            stored->setAssetSizeOption(3);
            stored->setAssetSizeValue(42.5);
        }
        treeView = app.UI().FindWidget(kinVORNObjectTreeWidgetID);
        controller = InterfacePtr<ITreeViewController>(treeView, IID_ITREEVIEWCONTROLLER);
        options = InterfacePtr<IinVORNUIStructureTreeOptions>(treeView, IID_IINVORNUISTRUCTURETREEOPTIONS);
        ASSERT_TRUE(controller && options);
        // Dragging is switched on for all tests; the one about this option switches it off itself.
        options->setAllowDrag(true);
        InterfacePtr<ITreeViewMgr> manager(treeView, IID_ITREEVIEWMGR);
        // The outer node comes first, because B is reached only through A's children. Each node is
        // expanded twice, once in the tree's model and once in the view, so that both agree on
        // which nodes exist.
        for (const dtpIntPath& path : {dtpIntPath{0}, dtpIntPath{0, 0}}) {
            ASSERT_TRUE(dtpTreeController::getInstance().expandNode(path));
            manager->ExpandNode(nodeOf(path));
        }
        manager->UpdateRows();
    }
    NodeID nodeOf(const dtpIntPath& path) const {
        return treeNodeAt(*InterfacePtr<ITreeViewHierarchyAdapter>(treeView, IID_ITREEVIEWHIERARCHYADAPTER), path);
    }
    // Replaces the selection, then adds the nodes in the order given. That order may differ from
    // the order in the tree, which the placing test relies on.
    void select(std::initializer_list<dtpIntPath> paths) {
        controller->DeselectAll(false, false);
        for (const dtpIntPath& path : paths) controller->Select(nodeOf(path), false, false);
    }
    DragRecord drag() { return DragDropSession::Run(treeView, nullptr, {0, 0}, false); }
    InterfacePtr<IDataExchangeHandler> handler() {
        InterfacePtr<IDragDropController> dnd(GetExecutionContextSession(), IID_IDRAGDROPCONTROLLER);
        return InterfacePtr<IDataExchangeHandler>(dnd->QueryHandler(kinVORNPlaceDataFlavor));
    }
    // The reference leads into the handler's own data and is no copy. A later drag changes what it
    // shows, and a test can alter the request through it.
    dtpPlaceData& request() { return *InterfacePtr<IinVORNPlaceData>(handler(), IID_IINVORNPLACEDATA)->get(); }
    std::string log() const { return ReadFile(mainLog()); }

    // Read when the fixture is constructed, before a test can change it.
    const PMLocaleId locale = LocaleSetting::GetLocale();
    ObjectTreeLogic logic;
    HostApp app;
    // Optional, so that it can be installed after the host's startup and removed before its
    // shutdown, whatever the order of the members.
    std::optional<FakeLogicSession::Installation> installed;
    IControlView* treeView = nullptr;
    InterfacePtr<ITreeViewController> controller;
    InterfacePtr<IinVORNUIStructureTreeOptions> options;
};

TEST_F(ObjectTreeDrag, StartsOnlyWhileTheTreeAllowsIt) {
    show();
    select({{0, 0}});
    options->setAllowDrag(false);
    EXPECT_FALSE(drag().started);
    options->setAllowDrag(true);
    DragRecord record = drag();
    EXPECT_TRUE(record.started) << record.Text();
    EXPECT_EQ(record.flavors, std::vector<PMFlavor>{kinVORNPlaceDataFlavor});
    // Covers both drags: neither the refused one nor the started one may log an assertion.
    EXPECT_EQ(log().find("software assert"), std::string::npos) << log();
}

TEST_F(ObjectTreeDrag, ARestrictedProductDragsValuesOnly) {
    show();
    struct Case {
        PMLocaleId locale;
        std::vector<dtpIntPath> selected;
        bool starts;
    };
    // Under the restricted locales a single object in the selection is enough to refuse the drag,
    // even when a value such as a1 at {0, 0, 0} is selected with it. A path without a node is
    // refused there too, yet starts under 0x0100.
    const Case cases[] = {
        {0x0100, {{0, 0}}, true},             // an object under the standard product
        {0x0200, {{0, 0}}, false},            // an object under a restricted one
        {0xFF00, {{0, 0, 0}, {0, 0}}, false},  // one object among values
        {0x0200, {{0, 0, 0}, {0, 0, 2}}, true},  // an attribute and an asset
        {0x0200, {{0, 7}}, false},            // no such node
        {0x0100, {{0, 7}}, true},             // which other products do not check
    };
    for (const Case& c : cases) {
        // Changed while the panel is already open, so the product has to be checked at each drag
        // and not once when the tree is built.
        LocaleSetting::SetLocale(c.locale);
        controller->DeselectAll(false, false);
        // The same steps as select(), which takes an initializer list and so cannot be given the
        // case's vector.
        for (const dtpIntPath& path : c.selected) controller->Select(nodeOf(path), false, false);
        EXPECT_EQ(drag().started, c.starts) << std::hex << c.locale << " " << c.selected.front().size();
    }
}

TEST_F(ObjectTreeDrag, NodesArePlacedInNodeOrderWithTheApplicationsAndPanelsOptions) {
    // Starts from the stored record, so fields not set below keep their values.
    dtpVORNAppDataHolder settings = inVORNRecordAccess::getVORNAppDataHolder();
    settings.TN = u"TPL-product";
    settings.SC = false;
    settings.GP = true;
    settings.FS = false;
    settings.MG = 7.5;
    settings.MDCC = 4;
    ASSERT_TRUE(inVORNRecordAccess::setVORNAppDataHolder(settings));
    show();
    // Selected as C2, the asset, a1: placed as a1, the asset, C2.
    select({{0, 0, 4}, {0, 0, 2}, {0, 0, 0}});
    ASSERT_TRUE(drag().started);
    const dtpPlaceData& placed = request();
    // A list in selection order would begin with C2 and fail the checks below.
    ASSERT_EQ(placed.placeItems.size(), 3u);
    EXPECT_EQ(placed.placeItems[0].attribID.id, u"a1");
    EXPECT_EQ(placed.placeItems[0].textType, 1);
    // The asset is identified by its attribute id, img, and not by M-1. The text type tells the
    // kinds apart: 0 for an object, 1 for an attribute, 2 for an asset.
    EXPECT_EQ(placed.placeItems[1].attribID.id, u"img");
    EXPECT_EQ(placed.placeItems[1].textType, 2);
    EXPECT_EQ(placed.placeItems[2].objectRef.objectID, u"C2");
    EXPECT_EQ(placed.placeItems[2].textType, 0);
    EXPECT_FALSE(placed.exportManagerConfig);
    EXPECT_EQ(placed.mountSource, u"TPL-product");
    EXPECT_EQ(placed.mountType, 1);
    EXPECT_EQ(std::make_tuple(placed.snapToCol, placed.placeInGalley, placed.useFreeSpace, placed.multiPlaceGap),
              std::make_tuple(false, true, false, 7.5));
    EXPECT_EQ(placed.placeCount, 4);
    // The 3 and 42.5 that show() stored in the panel's widget.
    EXPECT_EQ(placed.assetSizeOption, 3);
    EXPECT_EQ(placed.assetSizeValue, 42.5);
    // Without a front document the request carries the session's version.
    EXPECT_EQ(placed.versionIDs, std::vector<std::u16string>{u"V-1"});
    // The details come from the server's entry for V-1, so the request holds more than the id.
    EXPECT_EQ(placed.versionDetail.versionID, u"V-1");

    // An export-manager object is placed by command; a new drag starts from an empty list.
    select({{0, 1}});
    ASSERT_TRUE(drag().started);
    // Had the three earlier items been kept, there would be four.
    ASSERT_EQ(request().placeItems.size(), 1u);
    EXPECT_EQ(request().placeItems[0].objectRef.objectID, u"X");
    EXPECT_TRUE(request().exportManagerConfig);
}

TEST_F(ObjectTreeDrag, AFrontDocumentsVersionsReplaceTheSessionsVersion) {
    show();
    IDataBase* db = DocumentModel::NewDocument({.name = u"drag", .pages = 1});
    // The request looks at the front document, so the new one needs a window before the drag.
    Utils<IDocumentUtils>()->OpenLayoutWindow(UIDRef(db, db->GetRootUID()));
    dtpVORNDocDataHolder document;
    document.versions = {u"V-2024", u"V-2025"};
    ASSERT_TRUE(inVORNRecordAccess::setVORNDocDataHolder(UIDRef(db, db->GetRootUID()), document));
    select({{0, 0}});
    ASSERT_TRUE(drag().started);
    // Both versions arrive in the document's order, and V-1 is not added to them.
    EXPECT_EQ(request().versionIDs, (std::vector<std::u16string>{u"V-2024", u"V-2025"}));
    // The details stay empty when the versions come from a document.
    EXPECT_TRUE(request().versionDetail.versionID.empty());
}

TEST_F(ObjectTreeDrag, AnEmptySelectionOffersTheFlavourWithoutFillingOrHandingOver) {
    show();
    select({{0, 0}});
    // A normal drag first gives the handler content, so that finding it empty at the end shows
    // that the second drag cleared it.
    ASSERT_TRUE(drag().started);
    controller->DeselectAll(false, false);
    // Emptied by hand, so that an item found after the next drag could only come from that drag.
    request().placeItems.clear();
    DragRecord record = drag();
    EXPECT_TRUE(record.started);
    EXPECT_EQ(record.flavors, std::vector<PMFlavor>{kinVORNPlaceDataFlavor});
    EXPECT_TRUE(request().placeItems.empty());
    EXPECT_TRUE(handler()->IsEmpty()) << "the handler was cleared and not handed over";
}

TEST_F(ObjectTreeDrag, APanelWithoutAssetOptionsStartsNoDrag) {
    // The missing interface is the only difference from the setup in which dragging B starts.
    show(false);
    select({{0, 0}});
    EXPECT_FALSE(drag().started);
    // The refusal must also leave a log entry that names the missing part.
    EXPECT_NE(log().find("assetOptions"), std::string::npos) << log();
}

}  // namespace
