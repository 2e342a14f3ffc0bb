// The document bridge over a fake of the logic plug-in's document façade: the plan check of a
// publication page by page, the variant choice at a place position, and the layer versions with the
// layer version controller that fills the layer table from it and the server.
#include "FakeDocCmd.h"
#include "FrontDocument.h"
#include "HostApp.h"
#include "PlugInRegistration.h"
#include "dtpLayerVersionController.h"
#include "dtpUIDTPAdaptor.h"
#include "dtpUILayerVersionController.h"
#include "../../../uimodels/uiModelFakes.h"

#include <gtest/gtest.h>

namespace {

constexpr PluginID kFakeLogicPlugInID{0x98f00};
constexpr ImplementationID kFakeDocCmdImpl{0x98f01};
// Binds the class to the implementation ID. The resource table below has to name the same ID, or a
// query on the document would not lead to the fake.
CREATE_PMINTERFACE(FakeDocCmd, kFakeDocCmdImpl);

// Adds the façade's interface to the document boss, so a document in this host answers a query for
// it with FakeDocCmd. The table is static because a reference to it is returned.
const PlugInResources& fakeLogicResources() {
    static const PlugInResources resources{{}, {{kDocBoss, {{IID_IINVORNLOGICDOCCMD, kFakeDocCmdImpl}}}}, {}, {}};
    return resources;
}

// Each test gets a host with the fake library, a front document and the publication PUB-1. Tests
// prepare fakeDocCmdState(), queue the user's answers, call the bridge and then look at the alerts
// and the recorded calls.
class DocumentBridge : public ::testing::Test {
protected:
    void SetUp() override {
        // The state belongs to the process, so without this reset the plans and calls of the
        // previous test would still be in it.
        fakeDocCmdState() = FakeDocCmdState();
        app.AddLibrary(kFakeLogicPlugInID, PlugInRegistrationList(), fakeLogicResources());
        app.Startup();
        // The document is created after the library is added, so that its boss can carry the fake.
        NewFrontDocument();
        publication.name = u"Catalogue";
        publication.objectRef = dtpVORNObjectRef(u"PUB-1", u"Publication");
    }
    void TearDown() override { app.Shutdown(); }
    // The questions asked so far.
    std::vector<std::u16string> questions() {
        std::vector<std::u16string> texts;
        // Alerts of other kinds are skipped. The list holds everything asked since the host
        // started, so a test with several steps has to allow for earlier questions.
        for (const AlertRecord& alert : app.Alerts().Records())
            if (alert.kind == AlertRecord::kModal) texts.push_back(alert.message);
        return texts;
    }
    HostApp app;
    dtpObjectDetail publication;
};

// The button numbers that the tests queue as the user's answers.
constexpr int16_t kOK = 1, kCancel = 2;

TEST_F(DocumentBridge, OnlyPagesWithAnotherPublicationsPlansAreAskedAboutInPageOrder) {
    // Page 1 has only the publication's own PL-1 and brings no question. Page 2 has the foreign
    // PL-X beside PL-1, and page 3 has PL-Y. The pages are listed as 3, 1, 2 but asked about as 2,
    // then 3.
    fakeDocCmdState().markings = {{3, {{u"PL-Y", 2}}}, {1, {{u"PL-1", 1}}}, {2, {{u"PL-X", 1}, {u"PL-1", 1}}}};
    fakeDocCmdState().foreignPlans = {u"PL-X", u"PL-Y"};
    app.Alerts().QueueAnswer(kCancel);
    app.Alerts().QueueAnswer(kCancel);
    dtpUIDTPAdaptor::verifyPlansForPublication(publication);
    const std::vector<std::u16string> asked = questions();
    ASSERT_EQ(asked.size(), 2u);
    // The blanks around the number keep it from matching a digit inside a longer number or a plan
    // ID.
    EXPECT_NE(asked[0].find(u" 2 "), std::u16string::npos);
    EXPECT_NE(asked[1].find(u" 3 "), std::u16string::npos);
    EXPECT_TRUE(fakeDocCmdState().placed.empty());
}

// The first answer leads to the plan choice, which ends without a plan here, so the same page is
// asked about again. The second answer ends the loop, and no page data is written.
TEST_F(DocumentBridge, ACancelledPlanChoiceAsksTheQuestionAgainAndCancelLeavesThePage) {
    fakeDocCmdState().markings = {{1, {{u"PL-X", 1}}}};
    fakeDocCmdState().foreignPlans = {u"PL-X"};
    app.Alerts().QueueAnswer(kOK);  // choose a plan: the choice is not confirmed
    app.Alerts().QueueAnswer(kCancel);
    dtpUIDTPAdaptor::verifyPlansForPublication(publication);
    EXPECT_EQ(questions().size(), 2u);
    EXPECT_TRUE(fakeDocCmdState().placed.empty());
}

TEST_F(DocumentBridge, AUserWhoNeverChoosesIsAskedABoundedNumberOfTimes) {
    fakeDocCmdState().markings = {{1, {{u"PL-X", 1}}}};
    fakeDocCmdState().foreignPlans = {u"PL-X"};
    // Twice as many answers are queued as questions allowed, so the loop has to stop at its own
    // limit and not because the answers run out.
    for (int i = 0; i < 2 * dtpUIDTPAdaptor::kMaxPlanQuestions; ++i) app.Alerts().QueueAnswer(kOK);
    dtpUIDTPAdaptor::verifyPlansForPublication(publication);
    EXPECT_EQ(questions().size(), static_cast<size_t>(dtpUIDTPAdaptor::kMaxPlanQuestions));
    EXPECT_TRUE(fakeDocCmdState().placed.empty());
}

TEST_F(DocumentBridge, OnlyAPlannedPageWithMarketsOffersItsVariants) {
    FakeLogicSession logic;
    // Declared after logic and so destroyed before it: the installation ends while the session it
    // refers to still exists.
    FakeLogicSession::Installation installed(logic);
    dtpObjectDetail plannedPage;
    plannedPage.pagePlan.useMarkets = true;
    logic.objects = {plannedPage};
    dtpVariantInfo standard, export_;
    standard.versionObjectID = u"V-1";
    export_.versionObjectID = u"V-2";
    std::vector<dtpVariantInfo> chosen;

    // True with nothing chosen means that the caller may go on without a variant; false, further
    // down, means that the choice was not made.
    EXPECT_TRUE(dtpUIDTPAdaptor::openChooseMountVariantDialog({10, 10}, chosen));  // no plan on the page
    fakeDocCmdState().mounted = {{u"PP-1", {}}};
    fakeDocCmdState().variants = {standard};
    EXPECT_TRUE(dtpUIDTPAdaptor::openChooseMountVariantDialog({10, 10}, chosen));
    ASSERT_EQ(chosen.size(), 1u);  // the one variant, without a dialog
    EXPECT_EQ(chosen[0].versionObjectID, u"V-1");
    ASSERT_EQ(logic.lastRequests.size(), 1u);
    // The ID comes from the plan mounted at the position, and the bridge adds the type "Planned
    // Page" to fetch its details.
    EXPECT_EQ(logic.lastRequests[0].objectRef, dtpVORNObjectRef(u"PP-1", u"Planned Page"));

    chosen.clear();
    // With two variants the dialog is needed, and nobody confirms it in a test, so the answer is
    // false.
    fakeDocCmdState().variants = {standard, export_};
    EXPECT_FALSE(dtpUIDTPAdaptor::openChooseMountVariantDialog({10, 10}, chosen));  // none chosen
    EXPECT_TRUE(chosen.empty());

    // The two variants are still there, so it is the switched-off markets alone that turn the
    // answer back to true with an empty choice.
    logic.objects[0].pagePlan.useMarkets = false;
    EXPECT_TRUE(dtpUIDTPAdaptor::openChooseMountVariantDialog({10, 10}, chosen));
    EXPECT_TRUE(chosen.empty());
}

TEST_F(DocumentBridge, LayerVersionsAreAppliedAndTheAnswerSaysWhetherTheRefreshWasScheduled) {
    // The refresh command's class comes with the structure view's refresh: without it the
    // versions stay applied and the answer is false.
    EXPECT_FALSE(dtpUIDTPAdaptor::performLayerVersionUpdates({}, true, 1, false));
    // commit is true by default, so the false above does not come from the logic, and the count
    // shows that the update did reach it.
    EXPECT_EQ(fakeDocCmdState().layerUpdates, 1);
}

// The name matters as much as the ID: the layer table offers versions by name, and versions of
// another publication are matched by it.
dtpObjectDetail versionDetail(const std::u16string& id, const std::u16string& name) {
    dtpObjectDetail detail;
    detail.objectRef = dtpVORNObjectRef(id, u"Version");
    detail.name = name;
    return detail;
}

// The front document's layers "Prices" and "Text DE" show V-DE ("German", ctx-de, ws-main), under
// the publication PUB-1, which offers V-DE and V-EN ("English", ctx-en).
class LayerVersions : public DocumentBridge {
protected:
    void SetUp() override {
        // Has to come first, because it replaces the fake's state and would discard layers mounted
        // before it.
        DocumentBridge::SetUp();
        // The layer table is static and would otherwise still hold the rows and choices of the
        // previous test.
        dtpLayerVersionController::reset();
        for (const char16_t* layer : {u"Prices", u"Text DE"}) mount(layer, u"ws-main");
        // The path leads from the publication to the mounted version, which is how the controller
        // can find PUB-1 from a layer that only knows V-DE.
        logic.paths.value = {{publication, versionDetail(u"V-DE", u"German")}};
        logic.versions[u"V-DE"] = version(u"V-DE", u"ctx-de");
        logic.versions[u"V-EN"] = version(u"V-EN", u"ctx-en");
        // A copy gets the offered versions, so the fixture's publication stays without them.
        dtpObjectDetail offered = publication;
        offered.referencedDetails[dtpAttribID::SourceRefID(u"")] = {versionDetail(u"V-DE", u"German"),
                                                                    versionDetail(u"V-EN", u"English")};
        logic.objects = {offered};
    }
    static dtpVersionDetail version(const std::u16string& id, const std::u16string& context) {
        dtpVersionDetail detail;
        detail.versionID = id;
        detail.context = dtpContextID(context);
        detail.workspace = dtpWorkspaceID(u"ws-main");
        return detail;
    }
    static void mount(const std::u16string& layer, const std::u16string& workspace) {
        // Creates the layer or rewrites it, so a second call for the same name only changes its
        // workspace.
        dtpLayerVersion& mounted = fakeDocCmdState().layers[layer];
        mounted.versionID = u"V-DE";
        mounted.contextID = dtpContextID(u"ctx-de");
        mounted.workspaceID = dtpWorkspaceID(workspace);
    }
    dtpUILayerVersionController& controller = dtpUILayerVersionController::getInstance();
    FakeLogicSession logic;
    // Has to stay below logic: members are destroyed in reverse order, so the installation ends
    // first.
    FakeLogicSession::Installation installed{logic};
};

TEST_F(LayerVersions, TheDialogIsAskedForOnlyWhenALayersChoiceIsNotWhatItShows) {
    struct Case {
        const char* what;
        const char16_t* workspace;  // of "Text DE"'s placed content
        bool onlyWhenChanged;
        int dialogs;
    };
    // The version's own workspace is ws-main, so a layer whose content was placed from ws-draft
    // differs from its choice and brings the dialog. With onlyWhenChanged false the dialog comes
    // even though nothing differs.
    const Case cases[] = {
        {"every layer as chosen", u"ws-main", true, 0},
        {"a layer in another workspace", u"ws-draft", true, 1},
        {"asked always", u"ws-main", false, 1},
    };
    for (const Case& c : cases) {
        mount(u"Text DE", c.workspace);
        // The counter keeps running over the cases, so each one is measured by the difference.
        const int32_t before = dtpUIDTPAdaptor::layerVersionUpdateDialogRequests();
        controller.checkLayerVersions(c.onlyWhenChanged);
        EXPECT_EQ(dtpUIDTPAdaptor::layerVersionUpdateDialogRequests() - before, c.dialogs) << c.what;
        ASSERT_EQ(dtpLayerVersionController::getLayerCount(), 2u) << c.what;
        EXPECT_EQ(dtpLayerVersionController::getPublicationName(), u"Catalogue") << c.what;
        EXPECT_EQ(dtpLayerVersionController::getSelectableVersionNames(),
                  (std::vector<std::u16string>{u"German", u"English"})) << c.what;
    }
    // The publication's versions were asked for with the children and the version list.
    ASSERT_FALSE(logic.lastRequests.empty());
    ASSERT_NE(logic.lastRequests.back().getSelector(), nullptr);
    EXPECT_EQ(logic.lastRequests.back().getSelector()->versionListRequest, 1);
    EXPECT_EQ(logic.lastRequests.back().objectRef, publication.objectRef);
}

TEST_F(LayerVersions, OnlyTheLayersMarkedToApplyGoToTheLogicAfterThePlansWereChecked) {
    fakeDocCmdState().markings = {{1, {{u"PL-X", 1}}}};
    fakeDocCmdState().foreignPlans = {u"PL-X"};
    controller.update();
    app.Alerts().QueueAnswer(kCancel);
    // No layer is marked yet, so the logic is not called, yet the answer is true: having nothing
    // to apply is no failure.
    EXPECT_TRUE(controller.applyLayerVersions(true, 2, false)) << "nothing to apply";
    EXPECT_EQ(questions().size(), 1u) << "the plans are checked all the same";
    EXPECT_EQ(fakeDocCmdState().layerUpdates, 0);

    // Without foreign plans the next apply asks nothing, so no further answer has to be queued.
    fakeDocCmdState().foreignPlans.clear();
    // The rows follow the layer names, so 0 is "Prices" and 1 is "Text DE". Choosing by name
    // brings in the ID and context of V-EN.
    dtpLayerVersionController::setAppliedVersion(1, u"English", controller);
    // V-EN itself is in ws-main, so the ws-draft found below can only come from this call.
    dtpLayerVersionController::setCommonWorkspace(dtpWorkspaceID(u"ws-draft"), true);
    dtpLayerVersionController::setClearContextOverride(0, true);
    // The bridge's answer passes through: false here, where the structure view's refresh is missing.
    EXPECT_FALSE(controller.applyLayerVersions(true, 2, false));
    EXPECT_EQ(fakeDocCmdState().layerUpdates, 1);
    const dtpLayerVersionMap& applied = fakeDocCmdState().appliedLayers;
    // The size is asserted before the layers are read, because at() throws for a name that is
    // missing.
    ASSERT_EQ(applied.size(), 2u);
    EXPECT_EQ(applied.at(u"Text DE").versionID, u"V-EN");
    EXPECT_EQ(applied.at(u"Text DE").contextID, dtpContextID(u"ctx-en"));
    EXPECT_EQ(applied.at(u"Text DE").workspaceID, dtpWorkspaceID(u"ws-draft")) << "the common workspace";
    EXPECT_FALSE(applied.at(u"Text DE").clearContext);
    EXPECT_EQ(applied.at(u"Prices").versionID, u"V-DE");
    EXPECT_TRUE(applied.at(u"Prices").clearContext);
}

TEST_F(LayerVersions, ASourcesVersionsAreChosenByTheMountedVersionsNames) {
    // Fills the table from the mounted layers first; their version name "German" is what the new
    // publication's versions are compared with.
    controller.update();
    dtpObjectDetail flyer = publication;
    flyer.objectRef = dtpVORNObjectRef(u"PUB-2", u"Publication");
    flyer.name = u"Flyer";
    // Both IDs differ from those of PUB-1, so only the name can lead from V-DE to V-FL.
    flyer.referencedDetails[dtpAttribID::SourceRefID(u"")] = {versionDetail(u"V-FL", u"German"),
                                                              versionDetail(u"V-FL-en", u"English")};
    logic.objects = {flyer};
    // Details are needed for V-FL alone, since "English" is not chosen for either layer.
    logic.versions[u"V-FL"] = version(u"V-FL", u"ctx-de");
    ASSERT_TRUE(controller.applyVersionsOf(flyer.objectRef));
    EXPECT_EQ(dtpLayerVersionController::getPublicationName(), u"Flyer");
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(dtpLayerVersionController::getVersionID(i), u"V-FL");
        EXPECT_TRUE(dtpLayerVersionController::isApply(i));
    }

    // A source without a version of that name: the choice is cleared.
    flyer.referencedDetails[dtpAttribID::SourceRefID(u"")] = {versionDetail(u"V-FL-en", u"English")};
    logic.objects = {flyer};
    // Still true, because the fetch worked. The rows lose both the version ID and the apply mark,
    // so V-FL from the step before does not stay behind.
    ASSERT_TRUE(controller.applyVersionsOf(flyer.objectRef));
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(dtpLayerVersionController::getVersionID(i), u"");
        EXPECT_FALSE(dtpLayerVersionController::isApply(i));
    }
}

// A fetch that fails is no answer "without versions": the choices stay and the failure is shown.
TEST_F(LayerVersions, AFailedFetchOfTheSourcesVersionsChangesNothing) {
    controller.update();
    // One row now differs from what is mounted, so the checks below would notice if a failed fetch
    // reset the table.
    dtpLayerVersionController::setAppliedVersion(1, u"English", controller);
    dtpObjectDetail fault;
    fault.status = u"Server fault: injected";
    // A fetch can fail in two ways: with no object at all, or with one whose status holds an error
    // text.
    const std::vector<std::vector<dtpObjectDetail>> answers = {{}, {fault}};
    for (const std::vector<dtpObjectDetail>& answer : answers) {
        logic.objects = answer;
        // Counted anew for each answer, so each failure has to bring exactly one alert of its own.
        const size_t alerts = app.Alerts().Records().size();
        EXPECT_FALSE(controller.applyVersionsOf(dtpVORNObjectRef(u"PUB-2", u"Publication")));
        EXPECT_EQ(app.Alerts().Records().size(), alerts + 1) << "reported";
        EXPECT_EQ(dtpLayerVersionController::getPublicationName(), u"Catalogue");
        EXPECT_EQ(dtpLayerVersionController::getSelectableVersionNames().size(), 2u);
        EXPECT_EQ(dtpLayerVersionController::getVersionID(0), u"V-DE");
        EXPECT_EQ(dtpLayerVersionController::getVersionID(1), u"V-EN");
        EXPECT_TRUE(dtpLayerVersionController::isApply(1));
    }
}

}  // namespace
