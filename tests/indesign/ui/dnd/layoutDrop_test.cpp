// The drop of a place request onto the layout, in process: a fixture source offers a request as the
// drag sources do, the stand-in's layout view takes the drop, and a fake of the front document's
// façade records what it is asked to place. Covers acceptance, the versions the drop chooses (layer
// map, document, session, asking), variants, the scheduled place and the structure view.
#include "../shell/FakeDocCmd.h"
#include "CmdUtils.h"
#include "DocumentModel.h"
#include "DragDropSession.h"
#include "FileContent.h"
#include "HostApp.h"
#include "HostSession.h"
#include "HostUI.h"
#include "IActionManager.h"
#include "IActiveContext.h"
#include "IApplication.h"
#include "IControlView.h"
#include "IDocumentUtils.h"
#include "IDragDrop.h"
#include "ILayoutUIUtils.h"
#include "IinVORNPlaceData.h"
#include "ITreeViewHierarchyAdapter.h"
#include "ITreeViewMgr.h"
#include "ISession.h"
#include "PlugInRegistration.h"
#include "UIIDs.h"
#include "dtpLogTestSupport.h"
#include "dtpPlaceData.h"
#include "dtpUIDBFacade.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNDocDataHolder.h"
#include "dtpXMLElement.h"
#include "inVORNDragSourceSteps.h"
#include "inVORNRecordAccess.h"
#include "inVORNTreeDDLayoutFlavHlpr.h"
#include "inVORNUIDragDropID.h"
#include "inVORNUIShellID.h"
#include "inVORNUIVariantsID.h"
#include "inVORNUIResources.h"
#include "inVORNUIUtils.h"
#include "../../../uimodels/uiModelFakes.h"

#include <gtest/gtest.h>

#include <optional>
#include <tuple>

namespace {

constexpr ImplementationID kDropFakeDocCmdImpl{0x98f30}, kDropFixtureSourceImpl{0x98f31};
// The same number as the source's implementation id; class and implementation ids are separate
// kinds.
constexpr ClassID kDropFixtureSourceBoss{0x98f31};

// What the fixture source offers: the request, under this flavour.
dtpPlaceData gOfferedRequest;
// Global because the host creates the source by its class id, which leaves a test no way to pass
// it arguments. SetUp() resets both values, so nothing carries over between tests.
PMFlavor gOfferedFlavor = kinVORNPlaceDataFlavor;

// A drag source that offers a prepared request, as the plug-in's sources do.
class DropFixtureSource : public CDragDropSource {
public:
    using CDragDropSource::CDragDropSource;
    // Takes the steps of a real source: open the drag, fill the handler's request, close the drag.
    // It returns false when there is no handler or no request, and then no drag content is
    // offered.
    bool DoAddDragContent(IDragDropController* controller) override {
        InterfacePtr<IDataExchangeHandler> handler(inVORNDragSourceSteps::openDrag(controller));
        if (!handler) return false;
        // For a foreign flavour it promises only that flavour and fills in no request. It still
        // returns true, so the drag starts and any refusal comes from the target.
        if (gOfferedFlavor != kinVORNPlaceDataFlavor) {
            controller->AddDragItem(1)->PromiseFlavor(gOfferedFlavor, 0);
            return true;
        }
        dtpPlaceData* request = inVORNDragSourceSteps::placeDataOf(handler.get());
        if (!request) return false;
        *request = dtpPlaceData(gOfferedRequest);
        // Closed only after the request has been filled in, since this step hands the handler with
        // its content to the controller.
        return inVORNDragSourceSteps::closeDrag(controller, handler.get());
    }
};
CREATE_PMINTERFACE(DropFixtureSource, kDropFixtureSourceImpl);
CREATE_PMINTERFACE(FakeDocCmd, kDropFakeDocCmdImpl);

// A request of one item: an object (textType 0) or a value of it.
dtpPlaceData requestFor(const std::u16string& objectType, int32_t textType, const std::u16string& id = u"P-100") {
    dtpPlaceData request;
    // An object goes in without an attribute. Any other text type carries the attribute "name", so
    // requestFor(u"Product", 1) asks for the name of P-100.
    if (textType == 0)
        request.addObjectPlace({id, objectType});
    else
        request.addAttribPlace({id, objectType}, dtpAttribID(u"name"), textType);
    return request;
}

// Each test opens a document, sets the session's version and the fake document's state, and calls
// drop(). What the drop asked the document to place is then read from placed(), one entry per
// attempt, in order.
class LayoutDrop : public dtpLogTest {
protected:
    void SetUp() override {
        dtpLogTest::SetUp();
        dtpLog::getInstance().configure();
        // The fake's state is shared by all tests in the process, so it is emptied before anything
        // else can use it.
        fakeDocCmdState() = FakeDocCmdState();
        // Placing succeeds unless a test replaces this function.
        fakeDocCmdState().onPlace = [](dtpPlaceData&) { return true; };
        gOfferedRequest = dtpPlaceData();
        gOfferedFlavor = kinVORNPlaceDataFlavor;
        for (const char16_t* id : {u"V-1", u"V-2", u"V-L", u"V-2024"}) logic.versions[id].versionID = id;
        ASSERT_TRUE(app.LoadPlugIn(LOGIC_PLUGIN));
        app.AddLibrary(kinVORNUIPluginID, PlugInRegistrationList(), inVORNUIResources());
        // The front document's façade is the fake; the fixture source is a class of its own.
        static const PlugInResources fixture{{{kDropFixtureSourceBoss, {{IID_IDRAGDROPSOURCE, kDropFixtureSourceImpl}}}},
                                             {{kDocBoss, {{IID_IINVORNLOGICDOCCMD, kDropFakeDocCmdImpl}}}},
                                             {},
                                             {}};
        app.AddLibrary(PluginID(0x98f30), nullptr, fixture);
        app.Startup();
        installed.emplace(logic);
        logic.paths.value = {std::vector<dtpObjectDetail>(2)};  // every version below a publication
        // Starts with the setting that always asks turned off, so a drop asks only where a test
        // gives it a reason.
        setSettings(false);
        // CreateObject() hands over a reference, which the InterfacePtr takes on and releases.
        source = InterfacePtr<IDragDropSource>(
            static_cast<IDragDropSource*>(CreateObject(kDropFixtureSourceBoss, IID_IDRAGDROPSOURCE)));
        ASSERT_TRUE(source);
    }
    void TearDown() override {
        installed.reset();
        app.Shutdown();
        dtpLogTest::TearDown();
    }
    // "PFV": always ask for the versions.
    void setSettings(bool alwaysAsk) {
        // Reads the stored settings, changes the one field and writes all of them back, so the
        // others keep their values.
        dtpVORNAppDataHolder settings = inVORNRecordAccess::getVORNAppDataHolder();
        settings.PFV = alwaysAsk;
        ASSERT_TRUE(inVORNRecordAccess::setVORNAppDataHolder(settings));
    }
    // A front document with a layout view, and the versions its record lists.
    IDataBase* openDocument(std::vector<std::u16string> versions = {}) {
        // The new document replaces the one in db, so view() and documentVersions() speak of the
        // latest one opened.
        db = DocumentModel::NewDocument({.name = u"drop", .pages = 1});
        // The layout window provides the view that view() returns; a drop needs it as its target.
        Utils<IDocumentUtils>()->OpenLayoutWindow(UIDRef(db, db->GetRootUID()));
        dtpVORNDocDataHolder record;
        record.versions = std::move(versions);
        // An EXPECT, because the ASSERT macros return without a value and cannot stand in a
        // function that returns one.
        EXPECT_TRUE(inVORNRecordAccess::setVORNDocDataHolder(UIDRef(db, db->GetRootUID()), record));
        return db;
    }
    // Looked up on each call, since opening another document changes the view in front.
    IControlView* view() const {
        InterfacePtr<IActiveContext> context(GetExecutionContextSession(), IID_IACTIVECONTEXT);
        return context->GetContextView();
    }
    // Drops the offered request at the pasteboard point.
    DragRecord drop(const dtpPlaceData& request, PMPoint at = {100, 150}, bool shift = false) {
        // Assigned from a temporary copy, as the source does with the handler's request: a plain
        // assignment keeps some fields back, and the scheduled place needs its placeCount of 3 to
        // arrive.
        gOfferedRequest = dtpPlaceData(request);
        // The drag session works in view coordinates. The drop turns them back into pasteboard
        // ones, so {100, 150} given here is what the placed request must show as its position.
        const PMPoint viewPoint = Utils<ILayoutUIUtils>()->PasteboardToView(view(), at);
        return DragDropSession::Run(source.get(), view(), viewPoint, shift);
    }
    std::vector<std::u16string> documentVersions() const {
        return inVORNRecordAccess::getVORNDocDataHolder(UIDRef(db, db->GetRootUID())).versions;
    }
    // A reference to the fake's own list, so a test can also clear it.
    std::vector<dtpPlaceData>& placed() { return fakeDocCmdState().placeRequests; }
    std::string log() const { return ReadFile(mainLog()); }
    // Switches the view over through its action, as the menu would. It does not set a state, so
    // the caller has to know which one was there before.
    void toggleStructureView() {
        InterfacePtr<IApplication> application(GetExecutionContextSession()->QueryApplication());
        InterfacePtr<IActionManager> actions(application->QueryActionManager());
        InterfacePtr<IActiveContext> context(GetExecutionContextSession(), IID_IACTIVECONTEXT);
        actions->PerformAction(context.get(), kToggleStructureViewActionID);
    }

    // Declared before the app and the installation, so it is destroyed after them.
    FakeLogicSession logic;
    HostApp app;
    std::optional<FakeLogicSession::Installation> installed;
    InterfacePtr<IDragDropSource> source;
    IDataBase* db = nullptr;
};

TEST_F(LayoutDrop, OnlyTheFlavourOfThePlaceRequestIsAccepted) {
    openDocument();
    getUIDBFacade().setVersion(u"V-1", dtpContextID(), false, true, false);
    // Any number other than the place flavour sends the source down its other branch, where it
    // promises the flavour without a request.
    gOfferedFlavor = 0x54455854;
    DragRecord refused = drop(requestFor(u"Product", 0));
    // Started but not accepted: the source did offer something, and the layout's helper turned it
    // down.
    EXPECT_TRUE(refused.started);
    EXPECT_FALSE(refused.accepted) << refused.Text();
    EXPECT_TRUE(placed().empty());

    gOfferedFlavor = kinVORNPlaceDataFlavor;
    DragRecord accepted = drop(requestFor(u"Product", 0));
    EXPECT_TRUE(accepted.accepted) << accepted.Text();
    EXPECT_EQ(accepted.result, kSuccess);
    ASSERT_EQ(placed().size(), 1u);
    // At the drop point on the pasteboard, on the active layer, in the session's version.
    EXPECT_EQ(placed()[0].position, (dtpPlaceData::Position{100, 150}));
    EXPECT_EQ(placed()[0].layer, u"Layer 1");
    EXPECT_EQ(placed()[0].versionIDs, std::vector<std::u16string>{u"V-1"});
    EXPECT_EQ(log().find("software assert"), std::string::npos) << log();
}

TEST_F(LayoutDrop, ADropWithoutAFrontDocumentPlacesNothingAndSucceeds) {
    // No document, so no layout view: the helper is asked directly, as the view would.
    gOfferedRequest = requestFor(u"Product", 0);
    InterfacePtr<IDragDropController> controller(GetExecutionContextSession(), IID_IDRAGDROPCONTROLLER);
    // The controller has to be in a drag with its content added before the helper is asked,
    // because the helper takes the request from the handler and not from the test.
    controller->BeginDrag({10, 10});
    ASSERT_TRUE(source->DoAddDragContent(controller.get()));
    InterfacePtr<IDragDropTargetFlavorHelper> helper(static_cast<IDragDropTargetFlavorHelper*>(
        CreateObject(kinVORNTreeDDLayoutFlavHlprBoss, IID_IDRAGDROPTARGETFLAVORHELPER)));
    ASSERT_TRUE(helper);
    // The view is null, as it is without a document. Having nowhere to place counts as success,
    // not as an error.
    EXPECT_EQ(helper->ProcessDragDropCommand(nullptr, controller.get(), DragDrop::kDrop), kSuccess);
    EXPECT_TRUE(placed().empty());
    EXPECT_EQ(log().find("software assert"), std::string::npos) << log();
}

// Which versions a drop places, and when it must ask (which cancels it until the dialog comes).
TEST_F(LayoutDrop, VersionsComeFromTheLayerTheDocumentOrTheSessionElseTheUserIsAsked) {
    // One row per rule. For a value the active layer's version comes first, then the document's
    // list, then the session's version; an object skips the layer. The setting or Shift asks even
    // where a version is known, except for text type 4.
    struct Case {
        const char* what;
        const char16_t* objectType;
        int32_t textType;
        std::vector<std::u16string> documentVersions;
        bool layerMapped;  // "Layer 1", the active layer, shows V-L
        const char16_t* sessionVersion;
        bool alwaysAsk, shift;
        // Empty: the drop asked and was cancelled; {""}: placed without a version.
        std::vector<std::u16string> placedVersions;
        // Compared with layerVersionMatch: 2 when the version came from the layer map, 0 in the
        // other rows.
        int32_t versionOrigin;
    };
    // In the row with V-2, V-1, V-2 the document lists a version twice. The request must name each
    // once, in the order of first appearance: V-2, V-1.
    const Case cases[] = {
        {"a value onto a mapped layer", u"Product", 1, {u"V-2"}, true, u"V-1", false, false, {u"V-L"}, 2},
        {"an image value onto a mapped layer", u"Product", 2, {}, true, u"", false, false, {u"V-L"}, 2},
        {"an object ignores the layer map", u"Product", 0, {u"V-2"}, true, u"V-1", false, false, {u"V-2"}, 0},
        {"a value onto an unmapped layer", u"Product", 1, {u"V-2", u"V-1", u"V-2"}, false, u"", false, false,
         {u"V-2", u"V-1"}, 0},
        {"the session's version", u"Product", 0, {}, false, u"V-1", false, false, {u"V-1"}, 0},
        {"nothing known asks", u"Product", 0, {}, false, u"", false, false, {}, 0},
        {"an Attribute object never takes the session's", u"Attribute", 0, {}, false, u"V-1", false, false, {}, 0},
        {"the setting asks", u"Product", 1, {}, true, u"V-1", true, false, {}, 0},
        {"Shift asks", u"Product", 1, {}, true, u"V-1", false, true, {}, 0},
        {"a value of type 4 never asks", u"Product", 4, {}, false, u"", true, true, {u""}, 0},
    };
    openDocument();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openDocument(c.documentVersions);
        // The layer map lives in the shared fake and would otherwise carry over from the row
        // before.
        fakeDocCmdState().layers.clear();
        if (c.layerMapped) fakeDocCmdState().layers[u"Layer 1"].versionID = u"V-L";
        // An empty id stands for a session without a version, which together with an empty
        // document list leaves only the question.
        getUIDBFacade().setVersion(c.sessionVersion, dtpContextID(), false, true, false);
        setSettings(c.alwaysAsk);
        placed().clear();
        // Asked, the user cancels the version choice (dialog 4321).
        if (c.placedVersions.empty()) HostUI::Current().User().QueueDialogAnswers(4321, {{UserAction::kCancel}});
        // The list of dialogs grows over all rows, so the count is taken before the drop.
        // Otherwise a 4321 shown for an earlier row would pass for one of this row.
        const size_t shown = HostUI::Current().Dialogs().size();
        const DragRecord record = drop(requestFor(c.objectType, c.textType), {100, 150}, c.shift);
        // A cancelled question is a success too, so the result alone does not tell whether
        // anything was placed.
        EXPECT_EQ(record.result, kSuccess) << record.Text();
        const bool asked = HostUI::Current().Dialogs().size() > shown &&
                           HostUI::Current().Dialogs().back().resourceID == 4321;
        EXPECT_EQ(asked, c.placedVersions.empty());
        if (c.placedVersions.empty()) {
            EXPECT_TRUE(placed().empty());
            continue;
        }
        ASSERT_EQ(placed().size(), 1u);
        std::vector<std::u16string> expected = c.placedVersions;
        // Turns the marker {""} into an empty list: such a row expects a placed request that names
        // no version, unlike a row with no entry, which expects no request at all.
        std::erase(expected, u"");
        EXPECT_EQ(placed()[0].versionIDs, expected);
        EXPECT_EQ(placed()[0].layerVersionMatch, c.versionOrigin);
        if (!expected.empty()) {
            // The detail belongs to the first of the versions, so with V-2, V-1 it is V-2's.
            EXPECT_EQ(placed()[0].versionDetail.versionID, expected.front());
        }
    }
}

TEST_F(LayoutDrop, TheVersionsOfOneDropServeTheNextWithoutAQuestionInOneUndoStep) {
    openDocument();
    getUIDBFacade().setVersion(u"V-1", dtpContextID(), false, true, false);
    // Counted before the drop, because the new document may already have undo steps of its own.
    const size_t stepsBefore = app.GetJournal().UndoStepNames(db).size();
    ASSERT_EQ(drop(requestFor(u"Product", 0)).result, kSuccess);
    // The drop has written the session's version into the document's record, which is where the
    // next drop finds it.
    EXPECT_EQ(documentVersions(), std::vector<std::u16string>{u"V-1"});
    EXPECT_EQ(app.GetJournal().UndoStepNames(db).size(), stepsBefore + 1) << "the version list is one undo step";

    // The session moved on; the document keeps its versions, and an unchanged list is not written.
    getUIDBFacade().setVersion(u"V-2", dtpContextID(), false, true, false);
    ASSERT_EQ(drop(requestFor(u"Product", 0, u"P-200")).result, kSuccess);
    ASSERT_EQ(placed().size(), 2u);
    // V-1 from the document wins over V-2 from the session.
    EXPECT_EQ(placed()[1].versionIDs, std::vector<std::u16string>{u"V-1"});
    EXPECT_EQ(app.GetJournal().UndoStepNames(db).size(), stepsBefore + 1);
}

TEST_F(LayoutDrop, AssetsAndValuesArePlacedPerChosenVariantOnItsLayer) {
    openDocument({u"V-1"});
    dtpObjectDetail plannedPage;
    // What the fake logic returns for the page plan: status OK and useMarkets set. Together with a
    // mounted plan this is the starting point of both variant tests.
    plannedPage.status = u"OK";
    plannedPage.pagePlan.useMarkets = true;
    logic.objects = {plannedPage};
    fakeDocCmdState().mounted = {{u"PP-1", {}}};
    dtpVariantInfo standard;
    standard.versionObjectID = u"V-2024";
    // Mounted on two layers, of which the drop must use only the first, Text.
    standard.mountLayers = {u"Text", u"Prices"};

    // One variant on the page: placed on its first layer in its version, without a question.
    fakeDocCmdState().variants = {standard};
    // drop() works on a copy, so the same request can be dropped several times and changed in
    // between.
    dtpPlaceData asset = requestFor(u"Asset", 0, u"M-1");
    ASSERT_EQ(drop(asset).result, kSuccess);
    ASSERT_EQ(placed().size(), 1u);
    ASSERT_EQ(placed()[0].multiVersions.size(), 1u);
    EXPECT_EQ(placed()[0].multiVersions[0].layer, u"Text");
    EXPECT_EQ(placed()[0].multiVersions[0].versionID, u"V-2024");
    // The layer is named per variant in multiVersions, so the request's own layer stays empty.
    EXPECT_TRUE(placed()[0].layer.empty());

    // A variant without a layer is left out with a warning; the request goes onto the active layer.
    fakeDocCmdState().variants[0].mountLayers.clear();
    ASSERT_EQ(drop(asset).result, kSuccess);
    // placed() is not cleared in this test, so the index is the number of the drop.
    ASSERT_EQ(placed().size(), 2u);
    EXPECT_TRUE(placed()[1].multiVersions.empty());
    EXPECT_EQ(placed()[1].layer, u"Layer 1");
    EXPECT_NE(log().find("has no layer"), std::string::npos) << log();

    // An asset mounted through a template (mount type 1) is not asked about variants.
    asset.mountType = 1;
    // Two variants would bring up the dialog, as the last drop shows, so placing without one
    // proves that mount type 1 skips the question.
    fakeDocCmdState().variants = {standard, standard};
    ASSERT_EQ(drop(asset).result, kSuccess);
    ASSERT_EQ(placed().size(), 3u);
    EXPECT_TRUE(placed()[2].multiVersions.empty());

    // Several variants ask in the variant dialog; left unanswered, it places nothing.
    asset.mountType = 0;
    ASSERT_EQ(drop(asset).result, kSuccess);
    // Still three: no answer was queued for the dialog, yet the drop reports success.
    EXPECT_EQ(placed().size(), 3u);
}

// Several variants on the page: the variant dialog offers those mounted in the document, and each
// one ticked is placed on its first layer in its version; a cancel places nothing.
TEST_F(LayoutDrop, TheVariantsTickedInTheVariantDialogArePlaced) {
    openDocument({u"V-1"});
    dtpVariantInfo standard, exportVariant;
    standard.versionObjectID = u"V-STD";
    standard.name = u"Standard";
    standard.isDefault = true;
    standard.mountLayers = {u"Text", u"Prices"};
    exportVariant.versionObjectID = u"V-EXP";
    exportVariant.name = u"Export";
    exportVariant.mountLayers = {u"Text"};
    dtpObjectDetail plannedPage;
    plannedPage.status = u"OK";
    plannedPage.pagePlan.useMarkets = true;
    // The plan supplies the variants the dialog can offer. Both name the layer Text here, so a
    // result on another layer cannot have come from the plan.
    plannedPage.pagePlan.planVariants = {standard, exportVariant};
    logic.objects = {plannedPage};
    fakeDocCmdState().mounted = {{u"PP-15", {}}};
    // The document's records name the layers the variants are mounted on.
    fakeDocCmdState().variants = {standard, exportVariant};
    // The document has the export variant on Text Export while the plan says Text. The drop must
    // follow the document.
    fakeDocCmdState().variants[1].mountLayers = {u"Text Export"};

    const WidgetID tree = kinVORNVariantTreeWidgetID, box = kinVORNVariantRowCheckBoxWidgetID;
    // Opens the tree below its root first, so that the row to be ticked is there. It returns false
    // if the tree or its adapter is missing, which stops the step from passing unnoticed.
    UserAction expand{UserAction::kStep};
    expand.step = [tree](const std::string&) {
        IControlView* view = HostUI::Current().FindWidget(tree);
        InterfacePtr<ITreeViewMgr> rows(view, IID_ITREEVIEWMGR);
        InterfacePtr<ITreeViewHierarchyAdapter> adapter(view, IID_ITREEVIEWHIERARCHYADAPTER);
        if (rows && adapter) rows->ExpandNode(adapter->GetRootNode(), true);
        return rows && adapter;
    };
    HostUI::Current().User().QueueDialogAnswers(
        kinVORNUIVariantDialogView, {expand, {UserAction::kTick, box, u"on", 0, tree, 1}, {UserAction::kOK}});
    // The tick went to row 1, counted from 0, so only the export variant may be placed, although
    // the standard one is marked as the default.
    ASSERT_EQ(drop(requestFor(u"Asset", 0, u"M-1")).result, kSuccess);
    ASSERT_EQ(placed().size(), 1u);
    ASSERT_EQ(placed()[0].multiVersions.size(), 1u);
    EXPECT_EQ(placed()[0].multiVersions[0].layer, u"Text Export");
    EXPECT_EQ(placed()[0].multiVersions[0].versionID, u"V-EXP");
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(HostUI::Current().User().Failures().empty()) << HostUI::Current().User().Failures().front();

    HostUI::Current().User().QueueDialogAnswers(kinVORNUIVariantDialogView,
                                                {{UserAction::kTick, box, u"on", 0, tree, 0}, {UserAction::kCancel}});
    ASSERT_EQ(drop(requestFor(u"Asset", 0, u"M-1")).result, kSuccess);
    // A box was ticked before the cancel, and still nothing is added to the one request from the
    // first drop.
    EXPECT_EQ(placed().size(), 1u);
}

TEST_F(LayoutDrop, AnExportManagerObjectIsPlacedByTheScheduledCommandWithTheWholeRequest) {
    openDocument({u"V-1"});
    dtpPlaceData request = requestFor(u"Config", 0, u"X");
    // Marks the request for the later place: the drop only schedules a command, which must carry
    // its own copy of the whole request, as the drop has returned by the time it runs.
    request.exportManagerConfig = true;
    request.placeCount = 3;
    request.mountSource = u"TPL-product";
    ASSERT_EQ(drop(request).result, kSuccess);
    EXPECT_TRUE(placed().empty()) << "not during the drop";
    // Runs the command the drop left behind; only now does the fake see a request.
    EXPECT_EQ(CmdUtils::ProcessScheduledCmds(), kSuccess);
    ASSERT_EQ(placed().size(), 1u);
    EXPECT_EQ(placed()[0].placeCount, 3) << "the fields a plain assignment keeps back travel too";
    EXPECT_EQ(placed()[0].mountSource, u"TPL-product");
    EXPECT_EQ(placed()[0].position, (dtpPlaceData::Position{100, 150}));

    // A placing that fails fails the scheduled command.
    fakeDocCmdState().onPlace = [](dtpPlaceData&) { return false; };
    // The drop itself still succeeds, because the failure can show only when the scheduled command
    // runs.
    ASSERT_EQ(drop(request).result, kSuccess);
    EXPECT_EQ(CmdUtils::ProcessScheduledCmds(), kFailure);
    // The fake records a request even when placing it fails, so the second attempt counts.
    EXPECT_EQ(placed().size(), 2u);
}

TEST_F(LayoutDrop, TheStructureViewIsHiddenWhilePlacingAndShownAgainWhateverTheResult) {
    openDocument({u"V-1"});
    toggleStructureView();
    ASSERT_TRUE(inVORNUIUtils::structureViewShown());
    std::vector<bool> shownWhilePlacing;
    for (bool succeeds : {true, false}) {
        // Looks at the view in the middle of the drop, which is the only moment it should be
        // hidden. The list is captured by reference to gather both rounds, the result by value.
        fakeDocCmdState().onPlace = [&shownWhilePlacing, succeeds](dtpPlaceData&) {
            shownWhilePlacing.push_back(inVORNUIUtils::structureViewShown());
            return succeeds;
        };
        EXPECT_EQ(drop(requestFor(u"Product", 0)).result, succeeds ? kSuccess : kFailure);
        // Checked after the failed place as well, since an early return on failure would leave the
        // view hidden.
        EXPECT_TRUE(inVORNUIUtils::structureViewShown());
    }
    EXPECT_EQ(shownWhilePlacing, (std::vector<bool>{false, false}));

    // A view that was hidden stays hidden.
    toggleStructureView();
    // Puts back a place that succeeds, because the last function set in the loop returns false.
    fakeDocCmdState().onPlace = [](dtpPlaceData&) { return true; };
    EXPECT_EQ(drop(requestFor(u"Product", 0)).result, kSuccess);
    EXPECT_FALSE(inVORNUIUtils::structureViewShown());
}

TEST_F(LayoutDrop, WithoutALayoutViewTheActiveLayerIsNamelessAndAsserted) {
    // Called before any document is open. It must return an empty name and leave a trace in the
    // log instead of failing on the missing view.
    EXPECT_EQ(inVORNTreeDDLayoutFlavHlpr::getActiveLayerName(), u"");
    EXPECT_NE(log().find("lcd"), std::string::npos) << log();
    openDocument();
    EXPECT_EQ(inVORNTreeDDLayoutFlavHlpr::getActiveLayerName(), u"Layer 1");
}

// Both plug-ins build the request from one record library: what this plug-in writes through the
// pointer is what the logic plug-in's own code reads.
TEST_F(LayoutDrop, ARequestFilledHereReadsTheSameInTheLogicPlugIn) {
    dtpPlaceData filled;
    filled.addObjectPlace({u"P-100", u"Product"});
    filled.addAttribPlace({u"P-200", u"Product"}, dtpAttribID(u"name"), 1);
    filled.addAttribPlace({u"M-1", u"Asset"}, dtpAttribID(), 2);
    // Set apart from zero, so a reader that dropped the field would not match by chance.
    filled.currentItem = 1;
    filled.addVersionID(u"V-2024");
    filled.addVersionID(u"V-R");
    // Both numbers have an exact binary form, so comparing them after the way through text is not
    // blurred by rounding.
    filled.setPosition(100.25, 150.5);
    filled.layer = u"Prices";
    filled.setMountSource(u"TPL-product", 1);
    filled.setPlaceOptions(true, false, true, 7.5);
    filled.assetSizeOption = 5;
    filled.assetSizeValue = 100.0;
    // Holds an angle bracket, an ampersand and quotes, which must be escaped in the XML and come
    // back unchanged.
    filled.defaultText = u"<none> & \"more\"";
    filled.addMultiVersion(u"Text", u"V-2024", dtpContextID());
    InterfacePtr<IinVORNPlaceData> logicData(
        static_cast<IinVORNPlaceData*>(CreateObject(kinVORNTreeDDDataExHandlerBoss, IID_IINVORNPLACEDATA)));
    ASSERT_TRUE(logicData);
    *logicData->get() = filled;

    dtpXMLElement here;
    // The same request is written twice, here by this plug-in's code and below by the logic
    // plug-in's through the interface. Equal texts mean that both see the same fields in the same
    // layout.
    filled.toXML(here);
    const std::u16string there = logicData->toXML();
    EXPECT_EQ(there, here.toIndentedString(0));
    // Reading the text back guards against a field that both sides leave out in the same way,
    // which comparing the two texts alone would not show.
    const dtpPlaceData readBack(there);
    EXPECT_EQ(readBack.placeItems, filled.placeItems);
    EXPECT_EQ(readBack.currentItem, filled.currentItem);
    EXPECT_EQ(readBack.versionIDs, filled.versionIDs);
    EXPECT_EQ(readBack.position, filled.position);
    EXPECT_EQ(readBack.layer, filled.layer);
    EXPECT_EQ(std::make_tuple(readBack.mountSource, readBack.mountType, readBack.snapToCol, readBack.useFreeSpace,
                              readBack.multiPlaceGap, readBack.assetSizeOption, readBack.assetSizeValue),
              std::make_tuple(filled.mountSource, filled.mountType, filled.snapToCol, filled.useFreeSpace,
                              filled.multiPlaceGap, filled.assetSizeOption, filled.assetSizeValue));
    EXPECT_EQ(readBack.defaultText, filled.defaultText);
}

}  // namespace
