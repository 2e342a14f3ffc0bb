// The action component on the stand-in host, its code linked in, with fakes of the selection
// suite, of the logic plug-in's document façade and of its documents' XML action, and a stand-in
// object tree: the states it gathers, the selection actions' options and status toggle, replacing
// and unplacing, converting to links through a fixture in place of its dialog, saving with
// unmounted variants, scripts, and a dialog that does not exist.
#include "../shell/FakeDocCmd.h"

#include "CDialogController.h"
#include "CScriptProvider.h"
#include "ErrorUtils.h"
#include "FrontDocument.h"
#include "HostApp.h"
#include "IActionManager.h"
#include "IActiveContext.h"
#include "IApplication.h"
#include "IPanelControlData.h"
#include "IPanelMgr.h"
#include "IScriptRequestData.h"
#include "IinVORNUISuite.h"
#include "PlugInRegistration.h"
#include "SelectionIDs.h"
#include "UIIDs.h"
#include "dtpAttrTreeController.h"
#include "dtpVORNStringUtils.h"
#include "dtpXMLElement.h"
#include "inVORNUIActionComponent.h"
#include "inVORNUIConvertToVORNLinksDialogController.h"
#include "inVORNUIObjectTreeSelection.h"
#include "inVORNUIResources.h"
#include "inVORNUIActionsID.h"
#include "inVORNUIPublicationViewID.h"
#include "inVORNUISelectionID.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr ImplementationID kFakeActionDocCmdImpl{0x98e01};
constexpr ImplementationID kFakeActionSuiteImpl{0x98e02};
constexpr ImplementationID kFakeXMLActionImpl{0x98e03};
constexpr ImplementationID kFakeConvertDialogImpl{0x98e04};
constexpr ClassID kFakeXMLActionBoss{0x98e01};
constexpr ClassID kFakeConvertDialogBoss{0x98e02};
constexpr ScriptID kXMLActionID = ScriptIDOf("iSaq");
constexpr ScriptID kXMLParameterID = ScriptIDOf("iSxm");
constexpr int32_t kConvertDialog = 4730;

// What the fakes answer and what they were asked.
struct ActionWorld {
    // The suite; absent: the selection has none.
    bool withSuite = true;
    bool canApplyText = false, canApplyGraphic = false, canChangePlaced = false, canEdit = false;
    bool serverTable = false, templateTarget = false, textInFrame = true;
    dtpVORNPageItemDataHolder itemData;
    UIDRef target;
    int32_t start = 3, end = 9;
    std::vector<bool> tableFlags;  // getSelectionTarget's flag, call by call
    std::vector<dtpVORNPageItemDataHolder> applied;
    std::vector<dtpVORNObjectRef> marked;
    // The document façade.
    std::vector<dtpUpdateOptions> updates;
    std::vector<UIDRef> updatedItems;
    std::vector<std::string> placedItemCalls;
    bool allVariantsMounted = true;
    std::vector<int32_t> storedKinds;  // setVORNDocData's document kinds
    // The XML action: the requests it received and its reply.
    std::vector<std::u16string> requests;
    std::u16string reply = u"<convertToVORNLinks numCreatedLinks=\"2\"/>";
    // The fixture dialog 4730: how it ends and the value it gives the place request's item.
    bool confirm = true;
    std::u16string value;
    std::u16string backgroundColour;
    // Whether the shared values held the selection's suite while the dialog was open.
    bool targetHeld = false;
};

ActionWorld& world() {
    static ActionWorld theWorld;
    return theWorld;
}

class ActionDocCmd : public FakeDocCmd {
public:
    using FakeDocCmd::FakeDocCmd;
    bool update(const dtpUpdateOptions& options, const UIDRef& item) override {
        world().updates.push_back(options);
        world().updatedItems.push_back(item);
        return true;
    }
    bool changePlacedItem(const std::vector<dtpVORNObjectRef>& objects, const std::u16string& mountSource,
                          bool placeInGalley, bool useFreeSpace) override {
        world().placedItemCalls.push_back("replace " + path(objects) + " from " + dtpVORNStringUtils::toUTF8(mountSource) +
                                          (placeInGalley ? " GP" : "") + (useFreeSpace ? " FS" : ""));
        return true;
    }
    void unplaceItem(const std::vector<dtpVORNObjectRef>& objects, bool placeInGalley) override {
        world().placedItemCalls.push_back("unplace " + path(objects) + (placeInGalley ? " GP" : ""));
    }
    void setVORNDocData(const dtpVORNDocDataHolder& record, bool) override {
        fakeDocCmdState().record = record;
        world().storedKinds.push_back(record.documentKind);
    }
    bool areAllVariantsMounted() override { return world().allVariantsMounted; }

private:
    static std::string path(const std::vector<dtpVORNObjectRef>& objects) {
        std::string text;
        for (const dtpVORNObjectRef& object : objects) text += "/" + dtpVORNStringUtils::toUTF8(object.objectID);
        return text;
    }
};
CREATE_PMINTERFACE(ActionDocCmd, kFakeActionDocCmdImpl);

class ActionSuite : public CPMUnknown<IinVORNUISuite> {
public:
    explicit ActionSuite(Boss* boss) : CPMUnknown<IinVORNUISuite>(boss) {}
    bool canApplyinVORNTemplateTextFrameData() override { return world().canApplyText; }
    bool canApplyinVORNTemplateGraphicFrameData() override { return world().canApplyGraphic; }
    bool canApplyinVORNTemplateGroupFrameData() override { return false; }
    bool canApplyinVORNTemplateActiveItemData() override { return false; }
    void getinVORNPageItemData(dtpVORNPageItemDataHolder& data) override { data = world().itemData; }
    ErrorCode applyinVORNPageItemData(const dtpVORNPageItemDataHolder& data) override {
        world().applied.push_back(data);
        return kSuccess;
    }
    ErrorCode editinVORNPageItemData(const PageItemDataEdit&) override { return kFailure; }
    bool isTextSelectionInFrame() override { return world().textInFrame; }
    void getTextSelection(bool, UIDRef&, int32_t&, int32_t&) override {}
    bool canTagSelectedText() override { return false; }
    void getSelectedTextRange(UIDRef&, int32_t&, int32_t&) override {}
    bool isTextSelection() override { return false; }
    void setSelectedText(int32_t, int32_t) override {}
    bool canChangePlacedContent() override { return world().canChangePlaced; }
    void getSelectionTarget(bool table, UIDRef& item, int32_t& start, int32_t& end) override {
        world().tableFlags.push_back(table);
        item = world().target;
        start = world().start;
        end = world().end;
    }
    bool canEditSelection() override { return world().canEdit; }
    bool isZorvaTable() override { return world().serverTable; }
    bool canSetFrameIDTo(const std::u16string&) override { return false; }
    bool isMarkedPlaceOf(const dtpVORNObjectRef&) override { return false; }
    bool hasTemplateTarget() override { return world().templateTarget; }
    void markAsPlaceOf(const dtpVORNObjectRef& object) override { world().marked.push_back(object); }
    bool isDeleteNoContentEnabled() override { return false; }
    bool isRectangularBox() override { return false; }
    bool isInsideGroup() override { return false; }
};
CREATE_PMINTERFACE(ActionSuite, kFakeActionSuiteImpl);

// The documents' XML action of the logic plug-in: keeps the request, answers the world's reply.
class FakeXMLAction : public CScriptProvider {
public:
    using CScriptProvider::CScriptProvider;
    ErrorCode HandleMethod(ScriptID method, IScriptRequestData* data, IScript* script) override {
        ScriptData request;
        std::u16string text;
        if (method != kXMLActionID || data->ExtractRequestData(kXMLParameterID, request) != kSuccess ||
            request.GetWString(text) != kSuccess)
            return CScriptProvider::HandleMethod(method, data, script);
        world().requests.push_back(text);
        ScriptData reply;
        reply.SetWString(world().reply);
        return data->AppendReturnData(script, method, reply);
    }
};
CREATE_PMINTERFACE(FakeXMLAction, kFakeXMLActionImpl);

// In place of the convert-to-links dialog: OK gives the place request's item a value (and the
// object's background colour), Cancel says so, as the dialog does through the shared values.
class FakeConvertDialog : public CDialogController {
public:
    using CDialogController::CDialogController;
    void ApplyDialogFields(IActiveContext*, const WidgetID&) override {
        inVORNUIConvertToVORNLinksDialogController::Values& data = inVORNUIConvertToVORNLinksDialogController::values();
        data.placeData.addAttribPlace(dtpVORNObjectRef(u"P-100", u"Product"), dtpAttribID(world().value), 1);
        data.backgroundColour = world().backgroundColour;
        world().targetHeld = data.target.get() != nullptr;
    }
    void UserCancelled() override {
        inVORNUIConvertToVORNLinksDialogController::values().result = inVORNUIConvertToVORNLinksDialogController::kCancelled;
    }
};
CREATE_PMINTERFACE(FakeConvertDialog, kFakeConvertDialogImpl);

// The object tree as the test sets it.
class FakeTree : public inVORNUIObjectTreeSelection {
public:
    std::vector<dtpTreeModel::Node> nodes;
    std::vector<dtpVORNObjectRef> path;
    std::u16string userType;
    std::vector<dtpTreeModel::Node> selectedNodes() const override { return nodes; }
    std::vector<dtpVORNObjectRef> selectedPath() const override { return path; }
    std::u16string selectedObject(dtpVORNPageItemDataHolder& holder) const override {
        if (!nodes.empty()) holder.object = nodes.front().objectRef;
        return userType;
    }
    bool documentFilter() const override { return false; }
};

const PlugInResources& actionResources() {
    static const PlugInResources resources = [] {
        using T = ScriptType;
        PlugInResources all;
        all.classes = {{kinVORNUIActionComponentBoss, {{IID_IACTIONCOMPONENT, kinVORNUIActionComponentImpl}}},
                       {kFakeXMLActionBoss, {{IID_ISCRIPTPROVIDER, kFakeXMLActionImpl}}},
                       {kFakeConvertDialogBoss, {{IID_IDIALOGCONTROLLER, kFakeConvertDialogImpl}}, kDialogPanelBoss}};
        all.addIns = {{kDocBoss, {{IID_IINVORNLOGICDOCCMD, kFakeActionDocCmdImpl}}},
                      {kAbstractSelectionBoss, {{IID_IINVORNUISUITE, kFakeActionSuiteImpl}}}};
        all.strings = inVORNUIResources().strings;
        WidgetSpec dialog{.kind = WidgetKind::kPanel, .id = WidgetID(0x98e01), .frame = {0, 0, 200, 100},
                          .cls = kFakeConvertDialogBoss};
        dialog.children = {{.kind = WidgetKind::kButton, .id = kOKButtonWidgetID, .frame = {10, 60, 90, 90}},
                           {.kind = WidgetKind::kButton, .id = kCancelButtonWidgetID, .frame = {100, 60, 190, 90}}};
        // A palette with the publication panel's identifier, a widget inside it, and another palette.
        WidgetSpec publication{.kind = WidgetKind::kPanel, .id = kinVORNPublicationViewPanelWidgetID,
                               .frame = {0, 0, 200, 100}};
        WidgetSpec group{.kind = WidgetKind::kPanel, .id = WidgetID(0x98e03), .frame = {0, 0, 200, 50}};
        group.children = {{.kind = WidgetKind::kButton, .id = WidgetID(0x98e04), .frame = {10, 10, 90, 40}}};
        publication.children = {group};
        WidgetSpec other{.kind = WidgetKind::kPanel, .id = WidgetID(0x98e05), .frame = {0, 0, 200, 100}};
        other.children = {{.kind = WidgetKind::kButton, .id = WidgetID(0x98e06), .frame = {10, 10, 90, 40}}};
        all.views = {{.number = kConvertDialog, .root = dialog},
                     {.number = 0x98e01, .root = publication, .palette = true},
                     {.number = 0x98e02, .root = other, .palette = true}};
        all.scripting = {{kDocBoss, kXMLActionID, ScriptElement::kMethod, "xmlAction",
                          {{kXMLParameterID, "xml", T::kString}}, T::kString, kFakeXMLActionBoss}};
        all.actions = inVORNUIActionComponent::actionTable();
        return all;
    }();
    return resources;
}

class ActionComponent : public ::testing::Test {
protected:
    void SetUp() override {
        world() = ActionWorld();
        fakeDocCmdState() = FakeDocCmdState();
        dtpAttrTreeController::getInstance().checkedSelection = dtpUpdateOptions();
        inVORNUIConvertToVORNLinksDialogController::values() = inVORNUIConvertToVORNLinksDialogController::Values();
        inVORNUIObjectTreeSelection::install(&tree);
        app.AddLibrary(kinVORNUIPluginID, PlugInRegistrationList(), actionResources());
        app.Startup();
        db = NewFrontDocument();
        world().target = UIDRef(db, 42);
    }
    void TearDown() override {
        app.Shutdown();
        inVORNUIObjectTreeSelection::install(nullptr);
    }
    InterfacePtr<IActionManager> actions() const {
        InterfacePtr<IApplication> application(GetExecutionContextSession()->QueryApplication());
        return InterfacePtr<IActionManager>(application->QueryActionManager());
    }
    // Runs the action as the host does; false when its state disabled it.
    bool perform(ActionID action) {
        ActionStateList list;
        list.AddAction(action);
        actions()->UpdateActionStates(nullptr, &list);
        if (!(list.GetNthActionState(0) & IActionStateList::kEnabledAction)) return false;
        actions()->PerformAction(nullptr, action);
        return true;
    }
    static dtpTreeModel::Node node(dtpTreeModel::Node::Kind kind) {
        if (kind == dtpTreeModel::Node::kObject) return dtpTreeModel::Node::object({u"P-100", u"Product"}, u"Bolt", u"Product", 0);
        return dtpTreeModel::Node::value(kind, {u"P-100", u"Product"}, dtpAttribID(u"name"), u"");
    }
    std::vector<std::u16string> alerts() {
        std::vector<std::u16string> texts;
        for (const AlertRecord& alert : app.Alerts().Records()) texts.push_back(alert.message);
        return texts;
    }

    HostApp app;
    IDataBase* db = nullptr;
    FakeTree tree;
};

// The states come from the suite, the settings and the tree as the host asks for them; without a
// suite every selection test answers false.
TEST_F(ActionComponent, TheStatesAreReadFromTheSelectionAndTheTree) {
    world().canChangePlaced = world().canEdit = world().serverTable = true;
    world().itemData.sr = 2;
    tree.nodes = {node(dtpTreeModel::Node::kObject)};
    tree.userType = u"InDesign Document";
    ActionStateList list;
    for (ActionID action : {kinVORNUIUpdateSelectionActionID, kinVORNUIUpdateCellsActionID, kinVORNUIToggleStatusActionID,
                            kinVORNUIOpenDocumentActionID, kinVORNUIConvertToLinksActionID, kinVORNUISaveToServerActionID})
        list.AddAction(action);
    actions()->UpdateActionStates(nullptr, &list);
    EXPECT_EQ(list.GetNthActionState(0), IActionStateList::kEnabledAction);
    EXPECT_EQ(list.GetNthActionState(1), IActionStateList::kEnabledAction);
    EXPECT_EQ(list.GetNthActionName(2).GetText(), u"0xa7b00kinVORNUISetStatusFalseKey");
    EXPECT_EQ(list.GetNthActionState(3), IActionStateList::kEnabledAction);
    EXPECT_EQ(list.GetNthActionName(4).GetText(), u"0xa7b00kinVORNUIConvertToVORNProductTemplateKey");
    EXPECT_EQ(list.GetNthActionState(5), IActionStateList::kEnabledAction) << "a document is in front";

    app.Registry().RemoveInterface(kAbstractSelectionBoss, IID_IINVORNUISUITE);
    ActionStateList without;
    without.AddAction(kinVORNUIUpdateSelectionActionID);
    without.AddAction(kinVORNUIUpdateCellsActionID);
    actions()->UpdateActionStates(nullptr, &without);
    EXPECT_EQ(without.GetNthActionState(0), IActionStateList::kDisabled_Unselected);
    EXPECT_EQ(without.GetNthActionState(1), IActionStateList::kDisabled_Unselected);
}

// Each update action asks for the text or the table and updates the target with its options.
TEST_F(ActionComponent, TheUpdateActionsGiveTheRangeAndTheirOptions) {
    world().canChangePlaced = world().canEdit = world().serverTable = true;
    struct Case {
        ActionID action;
        bool table, allTables, forced, tableContent;
    };
    const Case cases[] = {
        {kinVORNUIUpdateSelectionActionID, false, true, false, false},
        {kinVORNUIForceUpdateSelectionActionID, false, true, true, false},
        {kinVORNUIUpdateCellsActionID, true, true, false, false},
        {kinVORNUIForceUpdateCellsActionID, true, true, true, false},
        {kinVORNUIUpdateTableActionID, true, false, false, true},
        {kinVORNUIForceUpdateTableActionID, true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action.Get());
        world().updates.clear();
        world().tableFlags.clear();
        ASSERT_TRUE(perform(c.action));
        ASSERT_EQ(world().updates.size(), 1u);
        const dtpUpdateOptions& options = world().updates[0];
        EXPECT_EQ(world().tableFlags, std::vector<bool>{c.table});
        EXPECT_EQ(world().updatedItems.back(), world().target);
        EXPECT_TRUE(options.allAttr && options.allAsset);
        EXPECT_EQ(options.allTable, c.allTables);
        EXPECT_EQ(options.forced, c.forced);
        EXPECT_EQ(options.tryTableContent, c.tableContent);
        EXPECT_EQ(options.rangeStart, 3);
        EXPECT_EQ(options.rangeEnd, 9);
    }
}

TEST_F(ActionComponent, TheStatusToggleSwapsOneAndFourAndTwoAndThree) {
    world().canEdit = true;
    const std::pair<int32_t, int32_t> cases[] = {{1, 4}, {4, 1}, {2, 3}, {3, 2}};
    for (const auto& [before, after] : cases) {
        world().itemData.sr = before;
        ASSERT_TRUE(perform(kinVORNUIToggleStatusActionID));
        ASSERT_FALSE(world().applied.empty());
        EXPECT_EQ(world().applied.back().sr, after) << before;
    }
    world().itemData.sr = 0;
    EXPECT_FALSE(perform(kinVORNUIToggleStatusActionID)) << "disabled for status 0";
}

TEST_F(ActionComponent, MarkingThePlaceGivesTheSuiteTheTreesObject) {
    world().canEdit = world().templateTarget = true;
    tree.nodes = {node(dtpTreeModel::Node::kObject)};
    ASSERT_TRUE(perform(kinVORNUIMarkAsPlaceActionID));
    EXPECT_EQ(world().marked, std::vector<dtpVORNObjectRef>{dtpVORNObjectRef(u"P-100", u"Product")});
}

// Replacing passes the mount source and both placement options; unplacing only "GP".
TEST_F(ActionComponent, ReplaceAndUnplaceTakeThePathAndTheSettings) {
    tree.nodes = {node(dtpTreeModel::Node::kObject)};
    tree.path = {dtpVORNObjectRef(), {u"F-products", u"Folder"}, {u"P-100", u"Product"}};
    ASSERT_TRUE(perform(kinVORNUIReplaceActionID));
    ASSERT_TRUE(perform(kinVORNUIUnplaceActionID));
    // Without the logic plug-in the settings are the defaults: "GP" off, "FS" on, no template.
    EXPECT_EQ(world().placedItemCalls, (std::vector<std::string>{"replace //F-products/P-100 from  FS",
                                                                 "unplace //F-products/P-100"}));
}

// The convert request goes to the logic plug-in as a script string; what arrives is the request
// text itself, quotes, backslashes, line ends and U+2028 included.
TEST_F(ActionComponent, ConvertingObjectsSendsTheDialogsValuesUnchangedAndReportsTheCounts) {
    world().value = u"say \"hi\" \\ now\r\nand\x2028then";
    world().backgroundColour = u"Paper";
    world().reply = u"<convertToVORNLinks numCreatedLinks=\"2\" numFramesNoContent=\"0\" numUnreferencedChars=\"5\"/>";
    fakeDocCmdState().record.documentKind = 3;
    tree.nodes = {node(dtpTreeModel::Node::kObject)};
    app.UI().User().QueueDialogAnswers(kConvertDialog, {{UserAction::kOK}});
    ASSERT_TRUE(perform(kinVORNUIConvertToLinksActionID));

    ASSERT_EQ(world().requests.size(), 1u);
    dtpXMLElement request;
    request.fromString(world().requests[0]);
    EXPECT_EQ(request.name, u"convertToVORNLinks");
    EXPECT_EQ(request.getAttribute(u"bgColour"), u"Paper");
    EXPECT_NE(world().requests[0].find(dtpXMLElement::encodeEntities(world().value)), std::u16string::npos)
        << dtpVORNStringUtils::toUTF8(world().requests[0]);
    // The document became a template of kind 1 and stays one after the conversion.
    EXPECT_EQ(world().storedKinds, std::vector<int32_t>{1});
    // One information alert: the three counts under the product template's title.
    ASSERT_EQ(app.Alerts().Records().size(), 1u) << app.Alerts().Records().size();
    const std::u16string& report = app.Alerts().Records()[0].message;
    for (const char16_t* line : {u"Links created: 2\n", u"Frames without content: 0\n", u"Characters without a reference: 5\n"})
        EXPECT_NE(report.find(line), std::u16string::npos) << dtpVORNStringUtils::toUTF8(report);
}

TEST_F(ActionComponent, ConvertingEndsWithTheFormerDocumentKindUnlessItConverted) {
    struct Case {
        const char* what;
        bool confirm;
        const char16_t* reply;
        std::vector<int32_t> kinds;  // stored in order
        size_t alerts;
    };
    const Case cases[] = {
        {"cancelled", false, u"", {1, 3}, 0},
        {"an error answer", true, u"Error: no document", {1, 3}, 0},
        {"a reply without counts", true, u"<convertToVORNLinks/>", {1}, 0},
        {"only the created links, none", true, u"<convertToVORNLinks numCreatedLinks=\"0\"/>", {1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world().storedKinds.clear();
        world().requests.clear();
        world().reply = c.reply;
        app.Alerts().Clear();
        fakeDocCmdState().record.documentKind = 3;
        tree.nodes = {node(dtpTreeModel::Node::kObject)};
        app.UI().User().QueueDialogAnswers(kConvertDialog, {{c.confirm ? UserAction::kOK : UserAction::kCancel}});
        ASSERT_TRUE(perform(kinVORNUIConvertToLinksActionID));
        EXPECT_EQ(world().storedKinds, c.kinds);
        EXPECT_EQ(world().requests.size(), c.confirm ? 1u : 0u);
        EXPECT_EQ(app.Alerts().Records().size(), c.alerts);
    }
    // A document of kind 1 is not stored at all.
    world().storedKinds.clear();
    fakeDocCmdState().record.documentKind = 1;
    app.UI().User().QueueDialogAnswers(kConvertDialog, {{UserAction::kCancel}});
    ASSERT_TRUE(perform(kinVORNUIConvertToLinksActionID));
    EXPECT_TRUE(world().storedKinds.empty());
}

// Content: the layout selection's target and range go with the place request; its page-item data
// too when the selection is not text in a frame.
TEST_F(ActionComponent, ConvertingContentNamesTheTargetItemAndRange) {
    world().canApplyText = true;
    world().textInFrame = false;
    world().itemData.sr = 4;
    tree.nodes = {node(dtpTreeModel::Node::kAttribute)};
    app.UI().User().QueueDialogAnswers(kConvertDialog, {{UserAction::kOK}});
    ASSERT_TRUE(perform(kinVORNUIConvertToLinksActionID));
    ASSERT_EQ(world().requests.size(), 1u);
    dtpXMLElement request;
    request.fromString(world().requests[0]);
    EXPECT_EQ(request.getAttribute(u"pageItemID"), u"42");
    EXPECT_EQ(request.getAttribute(u"start"), u"3");
    EXPECT_EQ(request.getAttribute(u"end"), u"9");
    EXPECT_EQ(request.getAttribute(u"pageItemData"), world().itemData.toString());
    EXPECT_EQ(app.Alerts().Records().at(0).message.rfind(u"Convert to VORN Tags...\n", 0), 0u);
}

// The action holds the selection's suite while its dialog is open and lets go of it however it
// ends; a blank colour and a target item or range at 0 are left out of the request.
TEST_F(ActionComponent, ConvertingReleasesTheTargetAndLeavesOutWhatIsEmpty) {
    using Dialog = inVORNUIConvertToVORNLinksDialogController;
    world().canApplyText = true;
    world().start = 0;
    world().end = 0;
    world().target = UIDRef(db, 0);
    tree.nodes = {node(dtpTreeModel::Node::kAttribute)};
    for (const bool confirm : {true, false}) {
        app.UI().User().QueueDialogAnswers(kConvertDialog, {{confirm ? UserAction::kOK : UserAction::kCancel}});
        ASSERT_TRUE(perform(kinVORNUIConvertToLinksActionID));
        EXPECT_TRUE(world().targetHeld || !confirm);
        EXPECT_EQ(Dialog::values().target.get(), nullptr) << confirm;
    }
    tree.nodes = {node(dtpTreeModel::Node::kObject)};
    app.UI().User().QueueDialogAnswers(kConvertDialog, {{UserAction::kOK}});
    ASSERT_TRUE(perform(kinVORNUIConvertToLinksActionID));
    ASSERT_EQ(world().requests.size(), 2u);
    dtpXMLElement content, objects;
    content.fromString(world().requests[0]);
    objects.fromString(world().requests[1]);
    for (const char16_t* name : {u"pageItemID", u"start", u"end"})
        EXPECT_FALSE(content.hasAttribute(name)) << dtpVORNStringUtils::toUTF8(world().requests[0]);
    EXPECT_FALSE(objects.hasAttribute(u"bgColour")) << dtpVORNStringUtils::toUTF8(world().requests[1]);
}

// Saving needs a document in a file without pending changes; with variants not all mounted it
// asks first, and Cancel opens no dialog; OK goes on to the save dialog.
TEST_F(ActionComponent, SavingAsksAboutUnmountedVariantsAndCancelOpensNothing) {
    world().allVariantsMounted = false;
    ASSERT_TRUE(perform(kinVORNUISaveToServerActionID));
    ASSERT_EQ(alerts(), std::vector<std::u16string>{u"Save the document to a file first"});

    db->SetFilePath("/tmp/saved.vdoc");
    db->SetModified(false);
    for (int16_t answer : {2, 1}) {
        app.Alerts().Clear();
        app.Alerts().QueueAnswer(answer, u"0xa7b00kinVORNUIUnmountedVariantsKey");
        ASSERT_TRUE(perform(kinVORNUISaveToServerActionID));
        ASSERT_EQ(app.Alerts().Records().size(), 1u);
        EXPECT_EQ(app.Alerts().Records()[0].buttons, (std::vector<std::u16string>{u"OK", u"Cancel"}));
        EXPECT_TRUE(app.Alerts().Mismatches().empty());
    }
}

TEST_F(ActionComponent, ScriptsAnswerTheirValueOKOrWhyTheyFailed) {
    struct Case {
        const char16_t* script;
        const char16_t* answer;
    };
    const Case cases[] = {
        {u"'a' + 'b'", u"ab"},
        {u"''", u""},
        {u"var nothing;", u"OK"},
        {u"app.activeDocument.xmlAction(\"<relinkAssets/>\");", u"<convertToVORNLinks numCreatedLinks=\"2\"/>"},
        {u"throw new Error('no');", u"handleScript failed to run script \"throw new Error('no');\""},
    };
    for (const Case& c : cases) EXPECT_EQ(inVORNUIActionComponent::handleScript(c.script), c.answer);
    EXPECT_EQ(world().requests, std::vector<std::u16string>{u"<relinkAssets/>"});

    // The relink action runs exactly this script.
    world().requests.clear();
    ASSERT_TRUE(perform(kinVORNUIRelinkAssetsActionID));
    EXPECT_EQ(world().requests, std::vector<std::u16string>{u"<relinkAssets/>"});
    EXPECT_EQ(std::u16string(inVORNUIActionComponent::kRelinkAssetsScript),
              u"app.activeDocument.xmlAction(\"<relinkAssets/>\");");

    app.Registry().RemoveInterface(kJavaScriptEngineBoss, IID_ISCRIPTRUNNER);
    EXPECT_EQ(inVORNUIActionComponent::handleScript(u"1"), u"Failed to get IScriptRunner interface");
}

// Without the logic plug-in's settings command the toggle fails: it is logged, the host's error
// state is left clean, and the option stays as it was.
TEST_F(ActionComponent, AFailedPlacementToggleLeavesTheSettingAndNoHostError) {
    ActionStateList before;
    before.AddAction(kinVORNUIToggleSCActionID);
    actions()->UpdateActionStates(nullptr, &before);
    ASSERT_TRUE(perform(kinVORNUIToggleSCActionID));
    EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kSuccess);
    ActionStateList after;
    after.AddAction(kinVORNUIToggleSCActionID);
    actions()->UpdateActionStates(nullptr, &after);
    EXPECT_EQ(after.GetNthActionState(0), before.GetNthActionState(0));
    EXPECT_EQ(after.GetNthActionState(0), IActionStateList::kEnabledAction | IActionStateList::kSelectedAction)
        << "SC on, as by default";
}

// The publication panel's widgets, however deep, name its view; any other widget, or none, the
// object tree's.
TEST_F(ActionComponent, TheViewNameSaysWhichPanelTheWidgetIsIn) {
    InterfacePtr<IApplication> application(GetExecutionContextSession()->QueryApplication());
    InterfacePtr<IPanelMgr> panels(application, IID_IPANELMGR);
    ASSERT_TRUE(panels->ShowPanelByWidgetID(kinVORNPublicationViewPanelWidgetID));
    ASSERT_TRUE(panels->ShowPanelByWidgetID(WidgetID(0x98e05)));
    auto widget = [&panels](WidgetID panel, WidgetID id) {
        InterfacePtr<IPanelControlData> data(panels->GetPanelFromWidgetID(panel), IID_IPANELCONTROLDATA);
        return data ? data->FindWidget(id) : nullptr;
    };
    IControlView* inPublication = widget(kinVORNPublicationViewPanelWidgetID, WidgetID(0x98e04));
    IControlView* elsewhere = widget(WidgetID(0x98e05), WidgetID(0x98e06));
    ASSERT_TRUE(inPublication && elsewhere);
    EXPECT_EQ(inVORNUIActionComponent::getViewName(inPublication), u"DTPPublicationView");
    EXPECT_EQ(inVORNUIActionComponent::getViewName(panels->GetPanelFromWidgetID(kinVORNPublicationViewPanelWidgetID)),
              u"DTPPublicationView");
    EXPECT_EQ(inVORNUIActionComponent::getViewName(elsewhere), u"DTPStructureView");
    EXPECT_EQ(inVORNUIActionComponent::getViewName(nullptr), u"DTPStructureView");
}

// An action whose dialog has no view resource in the host (this fixture loads none) ends there, and
// nothing else happens.
TEST_F(ActionComponent, AnActionWhoseDialogDoesNotExistEndsThere) {
    tree.nodes = {node(dtpTreeModel::Node::kObject)};
    ASSERT_TRUE(perform(kinVORNUILineStylesActionID));
    EXPECT_TRUE(app.UI().User().Failures().empty());
    EXPECT_TRUE(alerts().empty());
}

// The update action whose options dialog did not open updates nothing, also after an earlier run
// confirmed options that cover everything.
TEST_F(ActionComponent, AnUpdateWhoseOptionsDialogDidNotOpenTakesNoEarlierConfirmation) {
    dtpUpdateOptions& earlier = dtpAttrTreeController::getInstance().checkedSelection;
    earlier.initDefaults(false);
    earlier.accepted = true;
    ASSERT_TRUE(perform(kinVORNUIUpdateDocumentActionID));
    EXPECT_TRUE(world().updates.empty());
    EXPECT_FALSE(dtpAttrTreeController::getInstance().checkedSelection.accepted);
}

}  // namespace
