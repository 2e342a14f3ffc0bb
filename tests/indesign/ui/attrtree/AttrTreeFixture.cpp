// The attribute tree's fixture: composite trees over the controller on a palette panel, and a host
// with both plug-ins logged in to a test server.
#include "AttrTreeFixture.h"

#include "CObserver.h"
#include "CPMUnknown.h"
#include "FrontDocument.h"
#include "HostUI.h"
#include "IObserver.h"
#include "IPanelControlData.h"
#include "ISubject.h"
#include "IStringData.h"
#include "ITextControlData.h"
#include "ITreeNodeIDData.h"
#include "ITreeViewHierarchyAdapter.h"
#include "ITreeViewMgr.h"
#include "ITriStateControlData.h"
#include "IWidgetParent.h"
#include "IinVORNUITreeComposite.h"
#include "PlugInRegistration.h"
#include "TreeRowDump.h"
#include "TreeViewIDs.h"
#include "dtpAttrTreeController.h"
#include "dtpAttrTreeFilter.h"
#include "dtpUIChangeSubjects.h"
#include "dtpUIDBFacade.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNDocDataHolder.h"
#include "inVORNRecordAccess.h"
#include "inVORNStringConversions.h"
#include "inVORNUIID.h"
#include "inVORNUIIntNodeID.h"
#include "inVORNUIResources.h"

namespace AttrTreeFixture {

namespace {

constexpr ImplementationID kDocumentCompositeImpl{0x98d40}, kTableCompositeImpl{0x98d41};
constexpr ClassID kDocumentTreeBoss{0x98d40}, kTableTreeBoss{0x98d41};
constexpr int32_t kPanelView = 7140;
constexpr double kRowHeight = 18, kIndent = 14;

// The rows of the attribute tree as its view shows them: loaded as they are opened.
class Composite : public CPMUnknown<IinVORNUITreeComposite> {
public:
    Composite(Boss* boss, bool tableMode) : CPMUnknown<IinVORNUITreeComposite>(boss), tableMode_(tableMode) {}

    IControlView* createWidgetForNode(const NodeID&) const override {
        WidgetSpec row{.kind = WidgetKind::kPanel, .id = WidgetID(kTreeType), .frame = {0, 0, 320, kRowHeight},
                       .cls = kinVORNUICompositeTreeNodeWidgetBoss};
        row.children = {
            {.kind = WidgetKind::kButton, .id = kTreeNodeExpanderWidgetID, .frame = {0, 3, 12, 15},
             .cls = kTreeExpanderWidgetBoss},
            {.kind = WidgetKind::kCheckBox, .id = kRowCheck, .frame = {14, 3, 26, 15}},
            {.kind = WidgetKind::kStringData, .id = kRowIcon, .frame = {30, 3, 42, 15}},
            {.kind = WidgetKind::kStaticText, .id = kRowLabel, .frame = {46, 1, 320, 17}},
        };
        IControlView* widget = HostUI::Current().MakeWidgets(row, nullptr);
        // The row's observer (the bridge to this composite) hears its box.
        InterfacePtr<IPanelControlData> parts(widget, IID_IPANELCONTROLDATA);
        InterfacePtr<ISubject> box(parts->FindWidget(kRowCheck), IID_ISUBJECT);
        InterfacePtr<IObserver> observer(widget, IID_IOBSERVER);
        if (box && observer) box->AttachObserver(observer.get(), IID_ITRISTATECONTROLDATA);
        return widget;
    }
    void getWidgetTypeForNode(const NodeID&, WidgetID& type) const override { type = WidgetID(kTreeType); }
    bool applyNodeIDToWidget(const NodeID& node, IControlView* widget, int32_t) const override {
        inVORNUIIntNodePtr ours(node);
        if (!ours) return false;
        const dtpAttrTreeFilter filter(tableMode_);
        const dtpIntPath key = filter.getRealKey(ours->getPath());
        const dtpAttrTreeNode shown = filter.getFilteredNode(ours->getPath());
        dtpAttrTreeController& tree = dtpAttrTreeController::getInstance();
        InterfacePtr<IPanelControlData> parts(widget, IID_IPANELCONTROLDATA);
        InterfacePtr<ITextControlData>(parts->FindWidget(kRowLabel), IID_ITEXTCONTROLDATA)
            ->SetString(toPMString(shown.label), true, false);
        const int32_t state = dtpAttrTreeModel::getInstance().getNode(key).checkState;
        InterfacePtr<ITriStateControlData>(parts->FindWidget(kRowCheck), IID_ITRISTATECONTROLDATA)
            ->SetState(state == dtpAttrTreeNode::kChecked ? ITriStateControlData::kSelected
                       : state == dtpAttrTreeNode::kMixed ? ITriStateControlData::kUnknown
                                                          : ITriStateControlData::kUnselected,
                       true, false);
        InterfacePtr<IStringData>(parts->FindWidget(kRowIcon), IID_ISTRINGDATA)->Set(toPMString(tree.getIconName(key)));
        parts->FindWidget(kTreeNodeExpanderWidgetID)->Show(tree.isExpandable(key, true));
        return true;
    }
    void getIndentForNode(const NodeID& node, double& indent) const override {
        inVORNUIIntNodePtr ours(node);
        indent = ours ? kIndent * (static_cast<double>(ours->getPath().size()) - 1) : 0;
    }
    int32_t getNumChildren(const dtpIntPath& path) const override {
        dtpAttrTreeController& tree = dtpAttrTreeController::getInstance();
        if (path.isRoot()) tree.getRootPath();
        const dtpAttrTreeFilter filter(tableMode_);
        const dtpIntPath key = filter.getRealKey(path);
        if (!path.isRoot() && key.isRoot()) return 0;
        // Opening a node loads its children.
        if (tree.isExpandable(key, true)) tree.loadNode(key, false);
        return filter.getFilteredNode(path).childCount;
    }
    int32_t getNodeType() const override { return kTreeType; }
    void nodeObserverUpdate(CObserver* observer, ClassID, ISubject* subject, PMIID protocol, void*) override {
        if (protocol != IID_ITRISTATECONTROLDATA) return;
        InterfacePtr<ITreeNodeIDData> data(observer, IID_ITREENODEIDDATA);
        InterfacePtr<ITriStateControlData> box(subject, IID_ITRISTATECONTROLDATA);
        if (!data || !box) return;
        inVORNUIIntNodePtr ours(data->Get());
        if (!ours) return;
        const dtpIntPath key = dtpAttrTreeFilter(tableMode_).getRealKey(ours->getPath());
        dtpAttrTreeController::getInstance().setCheckedAndUpdateParents(key, box->IsSelected());
        // The ancestors and the subtree changed with it: every shown row is filled again.
        InterfacePtr<IWidgetParent> up(observer, IID_IWIDGETPARENT);
        InterfacePtr<ITreeViewMgr> rows(static_cast<ITreeViewMgr*>(up ? up->QueryParentFor(IID_ITREEVIEWMGR) : nullptr));
        InterfacePtr<ITreeViewHierarchyAdapter> adapter(rows, IID_ITREEVIEWHIERARCHYADAPTER);
        if (rows && adapter) rows->NodeChanged(adapter->GetRootNode(), true);
    }

private:
    bool tableMode_;
};

class DocumentComposite : public Composite {
public:
    explicit DocumentComposite(Boss* boss) : Composite(boss, false) {}
};
class TableComposite : public Composite {
public:
    explicit TableComposite(Boss* boss) : Composite(boss, true) {}
};
CREATE_PMINTERFACE(DocumentComposite, kDocumentCompositeImpl);
CREATE_PMINTERFACE(TableComposite, kTableCompositeImpl);

ViewResource panel() {
    WidgetSpec root{.kind = WidgetKind::kPanel, .id = kPanel, .frame = {0, 0, 320, 430}};
    root.children = {{.kind = WidgetKind::kTreeView, .id = kDocumentTree, .frame = {0, 0, 320, 270},
                      .cls = kDocumentTreeBoss},
                     {.kind = WidgetKind::kTreeView, .id = kTableTree, .frame = {0, 280, 320, 430},
                      .cls = kTableTreeBoss}};
    return {.number = kPanelView, .root = root, .palette = true};
}

}  // namespace

const PlugInResources& Resources() {
    static const PlugInResources resources = [] {
        PlugInResources all = inVORNUIResources();
        all.classes.push_back(
            {kDocumentTreeBoss, {{IID_IINVORNUITREECOMPOSITE, kDocumentCompositeImpl}}, kinVORNUICompositeTreeWidgetBoss});
        all.classes.push_back(
            {kTableTreeBoss, {{IID_IINVORNUITREECOMPOSITE, kTableCompositeImpl}}, kinVORNUICompositeTreeWidgetBoss});
        all.views.push_back(panel());
        return all;
    }();
    return resources;
}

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
    settings.V = u"V-AP";
    settings.DC = u"ctx-de";
    inVORNRecordAccess::setVORNAppDataHolder(settings);
}

void ServerTest::TearDown() {
    // The process-wide tree forgets this server.
    DbConnectionChange::instance().notify();
    app->Shutdown();
    app.reset();
    server.reset();
    dtpLogTest::TearDown();
}

bool ServerTest::logIn() {
    return getUIDBFacade().authenticate(server->http(), u"demo", "demo", u"", 0, u"", "");
}

std::string ServerTest::rows(WidgetID tree) {
    IControlView* panelView = app->UI().Panel(kPanel);
    InterfacePtr<IPanelControlData> parts(panelView, IID_IPANELCONTROLDATA);
    return TreeRowDump::Text(parts->FindWidget(tree));
}

void ServerTest::frontDocumentOfKind(int32_t kind) {
    IDataBase* db = NewFrontDocument();
    dtpVORNDocDataHolder record;
    record.documentKind = kind;
    ASSERT_TRUE(inVORNRecordAccess::setVORNDocDataHolder(UIDRef(db, db->GetRootUID()), record));
}

}  // namespace AttrTreeFixture
