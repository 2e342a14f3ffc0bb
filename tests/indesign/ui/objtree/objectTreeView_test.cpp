// The object tree panel in process over a fake server: the tree's shown children under its
// options, indents, icons, the placed look, the preview and value text of the selection, the
// options' older stream forms, revealing chains, the template drop-down and the panel's size.
#include "CAlert.h"
#include "FileContent.h"
#include "HostApp.h"
#include "HostUI.h"
#include "IPanelMgr.h"
#include "IDropDownListController.h"
#include "IStringListControlData.h"
#include "ISysFileData.h"
#include "ITextControlData.h"
#include "ITreeViewController.h"
#include "ITreeViewHierarchyAdapter.h"
#include "ITreeViewMgr.h"
#include "ITreeViewWidgetMgr.h"
#include "IinVORNAssetOptions.h"
#include "IinVORNUIStructureTreeOptions.h"
#include "PlugInRegistration.h"
#include "TreeViewMgr.h"
#include "UIWidgets.h"
#include "dtpLogTestSupport.h"
#include "dtpVORNPageItemDataHolder.h"
#include "dtpVORNTreeViewUtils.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNRecordAccess.h"
#include "inVORNStructureTreeWidget.h"
#include "inVORNTreeViewWidgetMgr.h"
#include "inVORNUIIntNodeID.h"
#include "inVORNUIResources.h"
#include "inVORNUIStructureTreeOptionsPersist.h"
#include "../../../uimodels/objectTreeFakes.h"
#include "inVORNUIID.h"
#include "inVORNUIObjectTreeID.h"
#include "inVORNUIShellID.h"
#include "../TreeNodes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

namespace {

using namespace objectTreeFakes;
using Node = dtpTreeModel::Node;

const dtpVORNObjectRef kFolderA(u"A", u"folder");
const dtpVORNObjectRef kProductB(u"B", u"Product");

// The plug-in's panel steps, with asset files from a table instead of downloads.
class PanelTreeHost : public dtpTreeController::Host {
public:
    std::map<std::u16string, std::string> previewFiles;
    void emptyTreePanel() override { dtpVORNTreeViewUtils::emptyTreePanel(); }
    void refreshTreePanel() override { dtpVORNTreeViewUtils::refreshTreePanel(); }
    std::u16string assetFilePath(const dtpContextID&, const dtpWorkspaceID&, const dtpAssetDetail& asset) override {
        const auto found = previewFiles.find(asset.assetRef.objectID);
        return found == previewFiles.end() ? u"" : dtpVORNStringUtils::fromUTF8(found->second);
    }
};

class ObjectTreePanel : public dtpLogTest {
protected:
    void SetUp() override {
        dtpLogTest::SetUp();
        dtpLog::getInstance().configure();
        emptyObjectTreeModel();
        // F-root > A > B: three attributes (the last one valued), a table, two assets, two products.
        logic.add(u"", u"F-root", u"folder", u"Catalogue");
        logic.catalogue[u""] = logic.catalogue[u"F-root"];
        logic.catalogue[u""].children = {u"A", u"V"};
        logic.add(u"F-root", u"A", u"folder", u"Folder A");
        logic.add(u"F-root", u"V", u"Version", u"Spring");
        dtpObjectDetail& b = logic.add(u"A", u"B", u"Product", u"Product B");
        b.userTypeID = u"Actual Page";
        for (const char16_t* id : {u"a1", u"a2"}) b.attributes.push_back(valueOf(id, {}));
        b.attributes.push_back(valueOf(u"a3", {u"red", u"blue"}));
        b.tables.emplace_back().fTableType = dtpAttribID(u"specs");
        b.assets = {assetOf(u"img", u"M-1"), assetOf(u"img", u"M-2")};
        logic.add(u"B", u"C1", u"Product", u"Child 1");
        logic.add(u"B", u"C2", u"Product", u"Child 2");
        ASSERT_TRUE(app.LoadPlugIn(LOGIC_PLUGIN));  // keeps the settings
        app.AddLibrary(kinVORNUIPluginID, PlugInRegistrationList(), inVORNUIResources());
        app.Startup();
        installed.emplace(logic);
        dtpTreeController::installHost(&host);
    }
    void TearDown() override {
        dtpTreeController::installHost(nullptr);
        installed.reset();
        app.Shutdown();
        emptyObjectTreeModel();
        dtpLogTest::TearDown();
    }
    static dtpAttributeValue valueOf(const std::u16string& id, std::vector<std::u16string> values) {
        dtpAttributeValue value;
        value.attribID = dtpAttribID(id);
        value.values = std::move(values);
        return value;
    }
    // The panel shown (its tree built from the root), the tree's interfaces at hand.
    void show() {
        ASSERT_TRUE(app.UI().ShowPanel(kinVORNObjectTreePanelWidgetID, true));
        treeView = app.UI().FindWidget(kinVORNObjectTreeWidgetID);
        ASSERT_TRUE(treeView);
        adaptor = InterfacePtr<ITreeViewHierarchyAdapter>(treeView, IID_ITREEVIEWHIERARCHYADAPTER);
        manager = InterfacePtr<ITreeViewMgr>(treeView, IID_ITREEVIEWMGR);
        controller = InterfacePtr<ITreeViewController>(treeView, IID_ITREEVIEWCONTROLLER);
        options = InterfacePtr<IinVORNUIStructureTreeOptions>(treeView, IID_IINVORNUISTRUCTURETREEOPTIONS);
        ASSERT_TRUE(adaptor && manager && controller && options);
    }
    NodeID nodeOf(const dtpIntPath& path) const { return treeNodeAt(*adaptor, path); }
    // A and B opened in the view, as clicks on their expanders open them.
    void openB() {
        for (const dtpIntPath& path : {dtpIntPath{0}, dtpIntPath{0, 0}}) {
            ASSERT_TRUE(dtpTreeController::getInstance().expandNode(path));
            manager->ExpandNode(nodeOf(path));
        }
        manager->UpdateRows();
    }
    void selectOnly(std::initializer_list<dtpIntPath> paths) {
        controller->DeselectAll(false, true);
        for (const dtpIntPath& path : paths) controller->Select(nodeOf(path), true, true);
    }
    IControlView* widget(WidgetID id) { return app.UI().FindWidget(id); }
    std::u16string text(WidgetID id) {
        InterfacePtr<ITextControlData> data(widget(id), IID_ITEXTCONTROLDATA);
        return data ? data->GetString().GetText() : u"(none)";
    }
    std::u16string previewFile() {
        InterfacePtr<ISysFileData> file(widget(kinVORNObjectTreePreviewWidgetID), IID_ISYSFILEDATA);
        return file ? file->GetSysFile().GetText() : u"(none)";
    }
    // The row widget showing the node.
    IControlView* rowOf(const dtpIntPath& path) {
        auto* rows = dynamic_cast<TreeViewMgr*>(manager.get());
        for (int64_t row = 0; row < rows->RowCount(); ++row)
            if (treePathOf(rows->RowAt(row).node) == path) return rows->WidgetOfRow(row);
        return nullptr;
    }
    static bool partShown(IControlView* row, WidgetID part) {
        InterfacePtr<IPanelControlData> parts(row, IID_IPANELCONTROLDATA);
        return parts && HostUI::Current().IsShown(parts->FindWidget(part));
    }

    ObjectTreeLogic logic;
    PanelTreeHost host;
    HostApp app;
    std::optional<FakeLogicSession::Installation> installed;
    IControlView* treeView = nullptr;
    InterfacePtr<ITreeViewHierarchyAdapter> adaptor;
    InterfacePtr<ITreeViewMgr> manager;
    InterfacePtr<ITreeViewController> controller;
    InterfacePtr<IinVORNUIStructureTreeOptions> options;
};

TEST_F(ObjectTreePanel, WithoutDetailsTheTreeShowsChildObjectsOnly) {
    show();
    openB();
    const NodeID b = nodeOf({0, 0});
    EXPECT_EQ(adaptor->GetNumChildren(b), 3 + 1 + 2 + 2);
    options->setShowDetails(false);
    ASSERT_EQ(adaptor->GetNumChildren(b), 2);
    EXPECT_EQ(treePathOf(adaptor->GetNthChild(b, 1)), (dtpIntPath{0, 0, 7}));
    EXPECT_EQ(adaptor->GetChildIndex(b, nodeOf({0, 0, 7})), 1);
    // Each object tree widget has a tree type of its own; a foreign n is no node.
    EXPECT_FALSE(adaptor->GetNthChild(b, -1).IsValid());
}

TEST_F(ObjectTreePanel, RowsAreIndentedByDepthAndShowTheirTypesIcon) {
    show();
    openB();
    InterfacePtr<ITreeViewWidgetMgr> widgets(treeView, IID_ITREEVIEWWIDGETMGR);
    EXPECT_EQ(widgets->GetIndentForNode(nodeOf({})), 0);
    EXPECT_EQ(widgets->GetIndentForNode(nodeOf({0, 0, 3})), 30);
    struct Case {
        const char16_t* type;
        const char16_t* userType;
        const char16_t* icon;
    };
    const Case cases[] = {
        {u"Version", u"Actual Page", u"Version.gif"},
        {u"Product", u"Actual Page", u"FlatPlannerPage.gif"},
        {u"Doc", u"Quark Document", u"PublicationDocument.gif"},
        {u"Doc", u"zorva.PriceTemplate.InDesign", u"ProductTemplate.png"},
        {u"Doc", u"zorva.PageTemplate.InDesign", u"PageTemplate.png"},
        {u"Doc", u"zorva.Master Document.InDesign", u"PublicationTemplate.png"},
        {u"Product", u"Bolt", u"Bolt"},
    };
    for (const Case& c : cases) EXPECT_EQ(inVORNTreeViewWidgetMgr::iconName(c.type, c.userType), c.icon)
            << dtpVORNStringUtils::toUTF8(c.userType);
    // Object rows show their expander and icon; value rows neither.
    EXPECT_TRUE(partShown(rowOf({0, 0}), kTreeNodeExpanderWidgetID));
    EXPECT_TRUE(partShown(rowOf({0, 0}), kinVORNObjectTreeIconWidgetID));
    EXPECT_FALSE(partShown(rowOf({0, 0, 0}), kTreeNodeExpanderWidgetID));
    EXPECT_FALSE(partShown(rowOf({0, 0, 0}), kinVORNObjectTreeIconWidgetID));
}

TEST_F(ObjectTreePanel, APlacedNodeTakesThePlacedLookUnlessSelected) {
    show();
    openB();
    dtpTreeModel& model = dtpTreeModel::getInstance();
    model.setDocumentFilter(true);
    model.setPlacedObjects({getUIDBFacade().makeObjectRequest(kProductB)});
    selectOnly({{0, 0}});
    manager->NodeChanged(nodeOf({0, 0}));
    EXPECT_TRUE(partShown(rowOf({0, 0}), kinVORNObjectTreeLabelWidgetID));
    EXPECT_FALSE(partShown(rowOf({0, 0}), kinVORNObjectTreePlacedLabelWidgetID));
    selectOnly({{0}});
    manager->NodeChanged(nodeOf({0, 0}));
    EXPECT_FALSE(partShown(rowOf({0, 0}), kinVORNObjectTreeLabelWidgetID));
    EXPECT_TRUE(partShown(rowOf({0, 0}), kinVORNObjectTreePlacedLabelWidgetID));
}

TEST_F(ObjectTreePanel, TheSelectionShowsAPreviewOrAValueText) {
    show();
    openB();
    selectOnly({{0, 0, 2}});  // the valued attribute
    EXPECT_TRUE(app.UI().IsShown(widget(kinVORNObjectTreeValuesWidgetID)));
    EXPECT_FALSE(app.UI().IsShown(widget(kinVORNObjectTreePreviewWidgetID)));
    EXPECT_FALSE(app.UI().IsShown(widget(kinVORNObjectTreeAssetOptionsWidgetID)));
    EXPECT_EQ(text(kinVORNObjectTreeValuesWidgetID), u"red, blue");
    // A preview whose file exists is shown; two nodes, or a table, clear it.
    const std::string file = root + "/m1.png";
    std::ofstream(file) << "png";
    host.previewFiles[u"M-1"] = file;
    selectOnly({{0, 0, 4}});
    EXPECT_TRUE(app.UI().IsShown(widget(kinVORNObjectTreePreviewWidgetID)));
    EXPECT_TRUE(app.UI().IsShown(widget(kinVORNObjectTreeAssetOptionsWidgetID)));
    EXPECT_FALSE(app.UI().IsShown(widget(kinVORNObjectTreeValuesWidgetID)));
    EXPECT_EQ(previewFile(), dtpVORNStringUtils::fromUTF8(file));
    selectOnly({{0, 0, 4}, {0, 0, 5}});
    EXPECT_EQ(previewFile(), u"");
    selectOnly({{0, 0, 4}});
    selectOnly({{0, 0, 3}});
    EXPECT_EQ(previewFile(), u"");
    EXPECT_TRUE(app.UI().IsShown(widget(kinVORNObjectTreePreviewWidgetID)));
}

TEST_F(ObjectTreePanel, OptionsOfOlderLayoutsReadTheMissingFlagsAsOff) {
    struct Case {
        int flags;
        bool noRefresh, spare;
    };
    const Case cases[] = {{2, false, false}, {3, true, false}, {4, true, true}};
    for (const Case& c : cases) {
        WidgetSpec spec{.kind = WidgetKind::kTreeView, .id = kinVORNObjectTreeWidgetID, .frame = {0, 0, 100, 100},
                        .cls = kinVORNStructureTreeWidgetBoss};
        spec.data = {{kinVORNUIStructureTreeOptionsPersistImpl, [n = c.flags](IPMStream& stream) {
                          for (int i = 0; i < n; ++i) {
                              int16_t set = 1;
                              stream.XferInt16(set);
                          }
                      }}};
        IControlView* made = app.UI().MakeWidgets(spec, nullptr);
        InterfacePtr<IinVORNUIStructureTreeOptions> read(made, IID_IINVORNUISTRUCTURETREEOPTIONS);
        ASSERT_TRUE(read);
        EXPECT_TRUE(read->getAllowDrag()) << c.flags;
        EXPECT_TRUE(read->getShowDetails()) << c.flags;
        EXPECT_EQ(read->getNoRefreshOnAttach(), c.noRefresh) << c.flags;
        EXPECT_EQ(read->getSpareFlag(), c.spare) << c.flags;
    }
}

TEST_F(ObjectTreePanel, ShowObjectOpensTheChainAndSelectsItsLastObject) {
    show();
    inVORNStructureTreeWidget tree(kinVORNObjectTreeWidgetID);
    tree.activate(inVORNPanelControlDataAdaptor(dtpVORNTreeViewUtils::queryPanelData().get()));
    std::vector<dtpIntPath> selected;
    // One top-level object: selected, nothing opened.
    tree.showObject({kFolderA});
    tree.getSelectedNodes(selected);
    EXPECT_EQ(selected, std::vector<dtpIntPath>{dtpIntPath{0}});
    EXPECT_FALSE(manager->IsNodeExpanded(nodeOf({0})));
    // Down to a product's child, each level fetched.
    tree.showObject({kFolderA, kProductB, dtpVORNObjectRef(u"C2", u"Product")});
    tree.getSelectedNodes(selected);
    EXPECT_EQ(selected, std::vector<dtpIntPath>{dtpIntPath({0, 0, 7})});
    EXPECT_TRUE(manager->IsNodeExpanded(nodeOf({0, 0})));
    // The same again leaves the selection as it is.
    tree.showObject({kFolderA, kProductB, dtpVORNObjectRef(u"C2", u"Product")});
    tree.getSelectedNodes(selected);
    EXPECT_EQ(selected.size(), 1u);
    // A chain the tree cannot follow says so with the last object's identifier.
    app.Alerts().Clear();
    selectOnly({});
    tree.showObject({kFolderA, dtpVORNObjectRef(u"X", u"Product"), dtpVORNObjectRef(u"Y", u"Product")});
    ASSERT_EQ(app.Alerts().Records().size(), 1u);
    EXPECT_EQ(app.Alerts().Records().front().kind, AlertRecord::kInformation);
    EXPECT_EQ(app.Alerts().Records().front().message, u"The object cannot be shown\nY");
    EXPECT_TRUE(manager->IsNodeExpanded(nodeOf({0})));
    // A selected node that left the model is left out.
    selectOnly({{0, 0, 7}});
    dtpTreeModel::getInstance().deleteChild({0, 0, 7});
    tree.getSelectedNodes(selected);
    EXPECT_TRUE(selected.empty());
}

TEST_F(ObjectTreePanel, SelectedObjectRefsRunFromTheRootDownToTheNodesObject) {
    show();
    std::vector<dtpVORNObjectRef> refs{kFolderA};
    dtpVORNTreeViewUtils::getSelectedObjectRefs(refs);
    EXPECT_TRUE(refs.empty());
    openB();
    selectOnly({{0, 0, 2}});
    dtpVORNTreeViewUtils::getSelectedObjectRefs(refs);
    EXPECT_EQ(refs, (std::vector<dtpVORNObjectRef>{dtpVORNObjectRef(), kFolderA, kProductB}));
    // The first selected node's object, in the session's context, with its user type.
    selectOnly({{0, 0}});
    dtpVORNPageItemDataHolder holder;
    EXPECT_EQ(dtpVORNTreeViewUtils::getSelectedObjectRefAndUserType(holder), u"Actual Page");
    EXPECT_EQ(holder.object, kProductB);
    EXPECT_EQ(holder.context, getUIDBFacade().getContextID());
}

TEST_F(ObjectTreePanel, TheTemplateDropDownListsTheFoldersDocumentsAndKeepsTheChoice) {
    const std::filesystem::path folder = std::filesystem::path(root) / "templates";
    std::filesystem::create_directories(folder / "sub.indd");
    for (const char* name : {"page.indd", "product.indd", "notes.txt"}) std::ofstream(folder / name) << "x";
    std::filesystem::create_symlink(folder / "page.indd", folder / "linked.indd");
    dtpVORNAppDataHolder settings = inVORNRecordAccess::getVORNAppDataHolder();
    settings.TP = dtpVORNStringUtils::fromUTF8(folder.string());
    settings.TN = u"product.indd";
    ASSERT_TRUE(inVORNRecordAccess::setVORNAppDataHolder(settings));
    show();
    EXPECT_EQ(UIWidgets::ValueText(widget(kinVORNObjectTreeTemplatesWidgetID)), u"product.indd");
    InterfacePtr<IStringListControlData> entries(widget(kinVORNObjectTreeTemplatesWidgetID), IID_ISTRINGLISTCONTROLDATA);
    ASSERT_EQ(entries->Length(), 2);
    EXPECT_EQ(entries->GetString(0).GetText(), u"page.indd");
    // The user's choice is kept in the settings.
    InterfacePtr<IDropDownListController> choose(widget(kinVORNObjectTreeTemplatesWidgetID), IID_IDROPDOWNLISTCONTROLLER);
    choose->Select(0, true, true);
    EXPECT_EQ(inVORNRecordAccess::getVORNAppDataHolder().TN, u"page.indd");
}

TEST_F(ObjectTreePanel, ANarrowedPanelKeepsItsMinimumWidth) {
    show();
    InterfacePtr<IPanelMgr> panels(app.ApplicationBoss(), IID_IPANELMGR);
    ASSERT_TRUE(panels->ResizePanel(kinVORNObjectTreePanelWidgetID, {150, 600}));
    IControlView* panel = panels->GetPanelFromWidgetID(kinVORNObjectTreePanelWidgetID);
    EXPECT_EQ(panel->GetFrame().Width(), 207);
    EXPECT_EQ(panel->GetFrame().Height(), 600);
    // The tree area takes the height above the bottom area; the heading follows the search button.
    EXPECT_EQ(widget(kinVORNObjectTreeAreaWidgetID)->GetFrame().Height(), 600 - 140);
    EXPECT_EQ(widget(kinVORNObjectTreeHeadingWidgetID)->GetFrame().left, widget(kinVORNObjectTreeSearchWidgetID)->GetFrame().right + 5);
    // At least the asset options (a drop-down above a value field), the template drop-down's
    // bottom and the bottom area.
    ASSERT_TRUE(panels->ResizePanel(kinVORNObjectTreePanelWidgetID, {300, 10}));
    EXPECT_EQ(panel->GetFrame().Height(), 44 + 46 + 140);
}

// The asset options below the tree: a drop-down of the ways to size placed assets and one value
// field per entry, stored on the widget at once.
TEST_F(ObjectTreePanel, TheAssetOptionsShowTheStoredChoiceAndStoreANewOneAtOnce) {
    show();
    IControlView* optionsWidget = widget(kinVORNObjectTreeAssetOptionsWidgetID);
    InterfacePtr<IinVORNAssetOptions> stored(optionsWidget, IID_IINVORNASSETOPTIONS);
    InterfacePtr<IDropDownListController> choice(widget(kinVORNAssetOptionsChoiceWidgetID), IID_IDROPDOWNLISTCONTROLLER);
    ASSERT_TRUE(stored && choice);
    const auto field = [this](int32_t entry) {
        return widget(WidgetID(kinVORNAssetOptionsValueWidgetID.value + static_cast<uint32_t>(entry)));
    };
    // Only the field of the chosen entry is shown.
    const auto shownFields = [&] {
        std::vector<int32_t> shown;
        for (int32_t entry = 0; entry < 5; ++entry)
            if (app.UI().IsShown(field(entry))) shown.push_back(entry);
        return shown;
    };
    // A new panel: original size (entry 4) without a value.
    EXPECT_EQ(stored->getAssetSizeOption(), 4);
    EXPECT_EQ(choice->GetSelected(), 4);
    EXPECT_EQ(shownFields(), std::vector<int32_t>{4});
    EXPECT_EQ(text(field(4)->GetWidgetID()), u"0");

    // Entry 2 scales (code 5); a value typed into its field is stored at once.
    choice->Select(2, true, true);
    EXPECT_EQ(stored->getAssetSizeOption(), 5);
    EXPECT_EQ(shownFields(), std::vector<int32_t>{2});
    // Choosing the stored entry again leaves the widget unchanged for the host's persistence.
    IDataBase* widgets = GetDataBase(optionsWidget);
    ASSERT_NE(widgets, nullptr);
    widgets->SetModified(false);
    choice->Select(2, true, true);
    EXPECT_FALSE(widgets->IsModified());
    choice->Select(3, true, true);
    EXPECT_TRUE(widgets->IsModified());
    choice->Select(2, true, true);
    InterfacePtr<ITextControlData> typed(field(2), IID_ITEXTCONTROLDATA);
    typed->SetString(PMString("42.5"), true, true);
    EXPECT_EQ(stored->getAssetSizeValue(), 42.5);
    // Text that is no number is refused: the field shows the stored value again.
    typed->SetString(PMString("large"), true, true);
    EXPECT_EQ(stored->getAssetSizeValue(), 42.5);
    EXPECT_EQ(text(field(2)->GetWidgetID()), u"42.5");

    // Shown again, the panel shows what was stored: code 5 as entry 2 with its value.
    ASSERT_TRUE(app.UI().ShowPanel(kinVORNObjectTreePanelWidgetID, false));
    choice->Select(0, true, false);
    ASSERT_TRUE(app.UI().ShowPanel(kinVORNObjectTreePanelWidgetID, true));
    EXPECT_EQ(choice->GetSelected(), 2);
    EXPECT_EQ(shownFields(), std::vector<int32_t>{2});
    EXPECT_EQ(text(field(2)->GetWidgetID()), u"42.5");
    const std::string log = ReadFile(mainLog());
    EXPECT_EQ(log.find("software assert"), std::string::npos) << log;
    EXPECT_NE(log.find("\"large\" is no number"), std::string::npos) << log;
}

// Attaching shows what was chosen: a stored code as the entry that stores it, with that entry's
// value field and value; a code no entry gives as the original size (entry 4).
TEST_F(ObjectTreePanel, AttachingShowsTheEntryOfTheStoredCode) {
    show();
    InterfacePtr<IinVORNAssetOptions> stored(widget(kinVORNObjectTreeAssetOptionsWidgetID), IID_IINVORNASSETOPTIONS);
    InterfacePtr<IDropDownListController> choice(widget(kinVORNAssetOptionsChoiceWidgetID), IID_IDROPDOWNLISTCONTROLLER);
    ASSERT_TRUE(stored && choice);
    const auto field = [this](int32_t entry) {
        return widget(WidgetID(kinVORNAssetOptionsValueWidgetID.value + static_cast<uint32_t>(entry)));
    };
    struct Case {
        int32_t code;
        int32_t entry;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {5, 2}, {3, 3}, {4, 4}, {2, 4}, {7, 4}, {-1, 4}};
    for (const Case& c : cases) {
        ASSERT_TRUE(app.UI().ShowPanel(kinVORNObjectTreePanelWidgetID, false));
        stored->setAssetSizeOption(c.code);
        stored->setAssetSizeValue(12.5);
        ASSERT_TRUE(app.UI().ShowPanel(kinVORNObjectTreePanelWidgetID, true));
        EXPECT_EQ(choice->GetSelected(), c.entry) << c.code;
        for (int32_t entry = 0; entry < 5; ++entry)
            EXPECT_EQ(app.UI().IsShown(field(entry)), entry == c.entry) << c.code << " entry " << entry;
        EXPECT_EQ(text(field(c.entry)->GetWidgetID()), u"12.5") << c.code;
        // Attaching stores nothing: the code stays what it was.
        EXPECT_EQ(stored->getAssetSizeOption(), c.code);
    }
}

}  // namespace
