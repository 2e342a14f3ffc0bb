// The document bridge over a fake of the logic plug-in's document façade: the plan check of a
// publication page by page, the variant choice at a place position, and the layer versions.
#include "FakeDocCmd.h"
#include "FrontDocument.h"
#include "HostApp.h"
#include "PlugInRegistration.h"
#include "dtpUIDTPAdaptor.h"
#include "../../../uimodels/uiModelFakes.h"

#include <gtest/gtest.h>

namespace {

constexpr PluginID kFakeLogicPlugInID{0x98f00};
constexpr ImplementationID kFakeDocCmdImpl{0x98f01};
CREATE_PMINTERFACE(FakeDocCmd, kFakeDocCmdImpl);

const PlugInResources& fakeLogicResources() {
    static const PlugInResources resources{{}, {{kDocBoss, {{IID_IINVORNLOGICDOCCMD, kFakeDocCmdImpl}}}}, {}, {}};
    return resources;
}

class DocumentBridge : public ::testing::Test {
protected:
    void SetUp() override {
        fakeDocCmdState() = FakeDocCmdState();
        app.AddLibrary(kFakeLogicPlugInID, PlugInRegistrationList(), fakeLogicResources());
        app.Startup();
        NewFrontDocument();
        publication.name = u"Catalogue";
        publication.objectRef = dtpVORNObjectRef(u"PUB-1", u"Publication");
    }
    void TearDown() override { app.Shutdown(); }
    // The questions asked so far.
    std::vector<std::u16string> questions() {
        std::vector<std::u16string> texts;
        for (const AlertRecord& alert : app.Alerts().Records())
            if (alert.kind == AlertRecord::kModal) texts.push_back(alert.message);
        return texts;
    }
    HostApp app;
    dtpObjectDetail publication;
};

constexpr int16_t kOK = 1, kCancel = 2;

TEST_F(DocumentBridge, OnlyPagesWithAnotherPublicationsPlansAreAskedAboutInPageOrder) {
    fakeDocCmdState().markings = {{3, {{u"PL-Y", 2}}}, {1, {{u"PL-1", 1}}}, {2, {{u"PL-X", 1}, {u"PL-1", 1}}}};
    fakeDocCmdState().foreignPlans = {u"PL-X", u"PL-Y"};
    app.Alerts().QueueAnswer(kCancel);
    app.Alerts().QueueAnswer(kCancel);
    dtpUIDTPAdaptor::verifyPlansForPublication(publication);
    const std::vector<std::u16string> asked = questions();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_NE(asked[0].find(u" 2 "), std::u16string::npos);
    EXPECT_NE(asked[1].find(u" 3 "), std::u16string::npos);
    EXPECT_TRUE(fakeDocCmdState().placed.empty());
}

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
    for (int i = 0; i < 2 * dtpUIDTPAdaptor::kMaxPlanQuestions; ++i) app.Alerts().QueueAnswer(kOK);
    dtpUIDTPAdaptor::verifyPlansForPublication(publication);
    EXPECT_EQ(questions().size(), static_cast<size_t>(dtpUIDTPAdaptor::kMaxPlanQuestions));
    EXPECT_TRUE(fakeDocCmdState().placed.empty());
}

TEST_F(DocumentBridge, OnlyAPlannedPageWithMarketsOffersItsVariants) {
    FakeLogicSession logic;
    FakeLogicSession::Installation installed(logic);
    dtpObjectDetail plannedPage;
    plannedPage.pagePlan.useMarkets = true;
    logic.objects = {plannedPage};
    dtpVariantInfo standard, export_;
    standard.versionObjectID = u"V-1";
    export_.versionObjectID = u"V-2";
    std::vector<dtpVariantInfo> chosen;

    EXPECT_TRUE(dtpUIDTPAdaptor::openChooseMountVariantDialog({10, 10}, chosen));  // no plan on the page
    fakeDocCmdState().mounted = {{u"PP-1", {}}};
    fakeDocCmdState().variants = {standard};
    EXPECT_TRUE(dtpUIDTPAdaptor::openChooseMountVariantDialog({10, 10}, chosen));
    ASSERT_EQ(chosen.size(), 1u);  // the one variant, without a dialog
    EXPECT_EQ(chosen[0].versionObjectID, u"V-1");
    ASSERT_EQ(logic.lastRequests.size(), 1u);
    EXPECT_EQ(logic.lastRequests[0].objectRef, dtpVORNObjectRef(u"PP-1", u"Planned Page"));

    chosen.clear();
    fakeDocCmdState().variants = {standard, export_};
    EXPECT_FALSE(dtpUIDTPAdaptor::openChooseMountVariantDialog({10, 10}, chosen));  // none chosen
    EXPECT_TRUE(chosen.empty());

    logic.objects[0].pagePlan.useMarkets = false;
    EXPECT_TRUE(dtpUIDTPAdaptor::openChooseMountVariantDialog({10, 10}, chosen));
    EXPECT_TRUE(chosen.empty());
}

TEST_F(DocumentBridge, LayerVersionsAreAppliedAndTheAnswerSaysWhetherTheRefreshWasScheduled) {
    // The refresh command's class comes with the structure view's refresh: without it the
    // versions stay applied and the answer is false.
    EXPECT_FALSE(dtpUIDTPAdaptor::performLayerVersionUpdates({}, true, 1, false));
    EXPECT_EQ(fakeDocCmdState().layerUpdates, 1);
}

}  // namespace
