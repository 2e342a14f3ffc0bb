// The attribute tree's fixture: two attribute tree widgets on a palette panel, and a host with both
// plug-ins logged in to a test server.
#include "AttrTreeFixture.h"

#include "FrontDocument.h"
#include "HostUI.h"
#include "IPanelControlData.h"
#include "ITreeViewHierarchyAdapter.h"
#include "ITreeViewMgr.h"
#include "PlugInRegistration.h"
#include "TreeRowDump.h"
#include "dtpAttrTreeController.h"
#include "dtpUIChangeSubjects.h"
#include "dtpUIDBFacade.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNDocDataHolder.h"
#include "inVORNAttribTreeHierarchyAdaptor.h"
#include "inVORNRecordAccess.h"
#include "inVORNUIAttribTreeDataPersist.h"
#include "inVORNUIAttribTreeID.h"
#include "inVORNUIIntNodeID.h"
#include "inVORNUIResources.h"

namespace AttrTreeFixture {

namespace {

// Numbers the view resource only; lookups and flows reach the panel by its widget ID, kPanel.
constexpr int32_t kPanelView = 7140;

WidgetSpec tree(WidgetID id, PMRect frame, bool allGroups) {
    WidgetSpec spec{.kind = WidgetKind::kTreeView, .id = id, .frame = frame, .cls = kinVORNAttribTreeWidgetBoss};
    spec.data = {{kinVORNUIAttribTreeDataPersistImpl, [allGroups](IPMStream& stream) {
                      // The writer is stored in the spec and can run after tree() has returned, so
                      // it captures allGroups by value.
                      inVORNUIAttribTreeDataPersist::writeOptions(stream, true, true, allGroups);
                  }}};
    return spec;
}

ViewResource panel() {
    WidgetSpec root{.kind = WidgetKind::kPanel, .id = kPanel, .frame = {0, 0, 320, 430}};
    // The two trees are stacked with a gap of 10: the first ends at 270, the second starts at 280.
    // The flow test expects a snapshot 320 wide, so the root frame's width can't change alone.
    root.children = {tree(kDocumentTree, {0, 0, 320, 270}, false), tree(kTableTree, {0, 280, 320, 430}, true)};
    return {.number = kPanelView, .root = root, .palette = true};
}

}  // namespace

const PlugInResources& Resources() {
    // Built on the first call and then shared, so the reference stays valid for each test's host.
    static const PlugInResources resources = [] {
        PlugInResources all = inVORNUIResources();
        all.views.push_back(panel());
        return all;
    }();
    return resources;
}

// The logic plug-in is loaded as a library while the user-interface code is linked into the test
// and registered by hand; both must be in place before Startup. Logging in is left to the tests,
// which can first arrange the server.
void ServerTest::SetUp() {
    dtpLogTest::SetUp();
    server = std::make_unique<dbtest::RunningServer>();
    app = std::make_unique<HostApp>();
    ASSERT_TRUE(app->LoadPlugIn(LOGIC_PLUGIN));
    app->AddLibrary(kinVORNUIPluginID, PlugInRegistrationList(), Resources());
    app->Startup();
    dtpLog::getInstance().configure();
    // The session's version and context, as the connect dialog leaves them in the settings.
    dtpVORNAppDataHolder settings = inVORNRecordAccess::getVORNAppDataHolder();
    // Only these two fields change in the record read back, so the other settings are stored again
    // as they were.
    settings.V = u"V-AP";
    settings.DC = u"ctx-de";
    inVORNRecordAccess::setVORNAppDataHolder(settings);
}

void ServerTest::TearDown() {
    // The process-wide tree forgets this server.
    DbConnectionChange::instance().notify();
    // The host shuts down and goes before the server it talks to.
    app->Shutdown();
    app.reset();
    server.reset();
    dtpLogTest::TearDown();
}

bool ServerTest::logIn() {
    return getUIDBFacade().authenticate(server->http(), u"demo", "demo", u"", 0, u"", "");
}

IControlView* ServerTest::treeView(WidgetID tree) {
    InterfacePtr<IPanelControlData> parts(app->UI().Panel(kPanel), IID_IPANELCONTROLDATA);
    return parts->FindWidget(tree);
}

std::string ServerTest::rows(WidgetID tree) { return TreeRowDump::Text(treeView(tree)); }

void ServerTest::open(WidgetID tree, const std::vector<dtpIntPath>& paths) {
    InterfacePtr<ITreeViewMgr> rows(treeView(tree), IID_ITREEVIEWMGR);
    InterfacePtr<ITreeViewHierarchyAdapter> adapter(treeView(tree), IID_ITREEVIEWHIERARCHYADAPTER);
    auto* attributes = dynamic_cast<inVORNAttribTreeHierarchyAdaptor*>(adapter.get());
    // A failed assertion here leaves only this helper, and the calling test runs on.
    ASSERT_TRUE(rows && attributes);
    rows->ChangeRoot(true);
    // List a parent before its child, as in {4} and then {4, 0}.
    for (const dtpIntPath& path : paths) {
        const NodeID node = inVORNUIIntNodeID::create(path, kTreeType);
        // The row is refreshed between loading and expanding, so that it opens with its new
        // children.
        if (attributes->nodeExpanded(node)) rows->NodeChanged(node, false);
        rows->ExpandNode(node);
    }
}

void ServerTest::frontDocumentOfKind(int32_t kind) {
    IDataBase* db = NewFrontDocument();
    dtpVORNDocDataHolder record;
    record.documentKind = kind;
    // The kind is kept on the document's root, in an otherwise default record.
    ASSERT_TRUE(inVORNRecordAccess::setVORNDocDataHolder(UIDRef(db, db->GetRootUID()), record));
}

}  // namespace AttrTreeFixture
