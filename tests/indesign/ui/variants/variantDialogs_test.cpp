// The variant dialogs 4800 and 4802 in process, over a fake of the document's façade and of the
// logic's session, answered by the scripted user: what the rows show, OK following the ticks, the
// drop's choice among the variants mounted in the document, the source chosen by its version ID,
// and a cancel that leaves nothing chosen.
#include "../shell/FakeDocCmd.h"
#include "FrontDocument.h"
#include "HostApp.h"
#include "HostUI.h"
#include "IControlView.h"
#include "ITreeViewHierarchyAdapter.h"
#include "ITreeViewMgr.h"
#include "PlugInRegistration.h"
#include "TreeRowDump.h"
#include "UIWidgets.h"
#include "dtpLogTestSupport.h"
#include "dtpVORNStringUtils.h"
#include "dtpVariantHierarchyModel.h"
#include "inVORNDropDownListWidget.h"
#include "inVORNUIVariantsID.h"
#include "inVORNUIResources.h"
#include "inVORNUIVariantDialogController.h"
#include "inVORNUIVariantDialogSupport.h"
#include "inVORNUIVariantSourceTargetDialogController.h"
#include "../../../uimodels/uiModelFakes.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

using UA = UserAction;
using Model = dtpVariantHierarchyModel;

constexpr PluginID kVariantFakeLogicID{0x98f40};
constexpr ImplementationID kVariantFakeDocCmdImpl{0x98f41};
class VariantDocCmd : public FakeDocCmd {
public:
    using FakeDocCmd::FakeDocCmd;
};
CREATE_PMINTERFACE(VariantDocCmd, kVariantFakeDocCmdImpl);

dtpVariantInfo variant(const char16_t* id, const char16_t* name, const char16_t* context, bool isDefault) {
    dtpVariantInfo v;
    v.versionObjectID = id;
    v.name = name;
    v.contextID = dtpContextID(context);
    v.isDefault = isDefault;
    v.mountLayers = {name};
    return v;
}

// The plan: "Standard" (default of ctx-de) with "Export" and "Dealer" below it, "Nordic" (default
// of ctx-se) with "Finland" below it. Standard and Export are mounted in the document.
class VariantDialogs : public dtpLogTest {
protected:
    void SetUp() override {
        dtpLogTest::SetUp();
        dtpLog::getInstance().configure();
        fakeDocCmdState() = FakeDocCmdState();
        static const PlugInResources fakeLogic{{}, {{kDocBoss, {{IID_IINVORNLOGICDOCCMD, kVariantFakeDocCmdImpl}}}}, {}, {}};
        app.AddLibrary(kVariantFakeLogicID, PlugInRegistrationList(), fakeLogic);
        app.AddLibrary(kinVORNUIPluginID, PlugInRegistrationList(), inVORNUIResources());
        app.Startup();
        installed.emplace(logic);
        NewFrontDocument();
        plannedPage.objectRef = dtpVORNObjectRef(u"PP-15", u"Planned Page");
        plannedPage.pagePlan.useMarkets = true;
        plannedPage.pagePlan.planVariants = {standard, exportV, dealer, nordic, finland};
        fakeDocCmdState().unmounted = {dealer, nordic, finland};
    }
    void TearDown() override {
        Model::getInstance().clear();
        installed.reset();
        app.Shutdown();
        dtpLogTest::TearDown();
    }

    // A step among a dialog's answers that runs the check and goes on.
    static UserAction check(std::function<void()> body) {
        UserAction action{UA::kStep};
        action.step = [body](const std::string&) {
            body();
            return true;
        };
        return action;
    }
    static UserAction tick(WidgetID tree, int64_t row, bool on) {
        return {UA::kTick, kinVORNVariantRowCheckBoxWidgetID, on ? u"on" : u"off", 0, tree, row};
    }
    static UserAction expandAll(WidgetID tree) {
        return check([tree] {
            IControlView* view = HostUI::Current().FindWidget(tree);
            InterfacePtr<ITreeViewMgr> rows(view, IID_ITREEVIEWMGR);
            InterfacePtr<ITreeViewHierarchyAdapter> adapter(view, IID_ITREEVIEWHIERARCHYADAPTER);
            ASSERT_TRUE(rows && adapter);
            rows->ExpandNode(adapter->GetRootNode(), true);
        });
    }
    static std::string rows(WidgetID tree) { return TreeRowDump::Text(HostUI::Current().FindWidget(tree)); }
    static bool okEnabled() { return HostUI::Current().FindWidget(kOKButtonWidgetID)->IsEnabled(); }
    static bool boxEnabled(WidgetID tree, int64_t row) {
        UserAction target{UA::kTick, kinVORNVariantRowCheckBoxWidgetID, u"", 0, tree, row};
        IControlView* box = HostUI::Current().User().Target(target, nullptr, "test");
        return box && box->IsEnabled();
    }
    static std::vector<std::u16string> ids(const std::vector<dtpVariantInfo>& variants) {
        std::vector<std::u16string> found;
        for (const dtpVariantInfo& v : variants) found.push_back(v.versionObjectID);
        return found;
    }
    std::string log() const { return ReadFile(mainLog()); }

    FakeLogicSession logic;
    HostApp app;
    std::optional<FakeLogicSession::Installation> installed;
    const dtpVariantInfo standard = variant(u"V-STD", u"Standard", u"ctx-de", true);
    const dtpVariantInfo exportV = variant(u"V-EXP", u"Export", u"ctx-de", false);
    const dtpVariantInfo dealer = variant(u"V-DLR", u"Dealer", u"ctx-de", false);
    const dtpVariantInfo nordic = variant(u"V-NOR", u"Nordic", u"ctx-se", true);
    const dtpVariantInfo finland = variant(u"V-FIN", u"Finland", u"ctx-se", false);
    dtpObjectDetail plannedPage;
};

constexpr WidgetID kTree = kinVORNVariantTreeWidgetID;
constexpr WidgetID kSiblingTree = kinVORNVariantSourceTargetTreeWidgetID;

TEST_F(VariantDialogs, RowsShowTheNamesIndentedBelowTheirDefaultAndOKFollowsTheTicks) {
    std::string shown;
    app.UI().User().QueueDialogAnswers(
        kinVORNUIVariantDialogView,
        {check([&] { EXPECT_FALSE(okEnabled()) << "nothing ticked yet"; }),
         expandAll(kTree),
         check([&] {
             shown = rows(kTree);
             // Copying content: only the variants below a default can be ticked.
             EXPECT_FALSE(boxEnabled(kTree, 0));
             EXPECT_TRUE(boxEnabled(kTree, 1));
             EXPECT_FALSE(boxEnabled(kTree, 3));
         }),
         tick(kTree, 2, true),
         check([&] { EXPECT_TRUE(okEnabled()); }),
         tick(kTree, 2, false),
         check([&] { EXPECT_FALSE(okEnabled()) << "the last tick taken back"; }),
         tick(kTree, 1, true),
         check([&] { EXPECT_TRUE(okEnabled()); }),
         {UA::kOK}});
    const std::vector<dtpVariantInfo> chosen = inVORNUIVariantDialogController::showVariantDialog(
        plannedPage, Model::kCopyContent, true, "0xa7b00kinVORNCopyVariantContentTitleKey");
    EXPECT_EQ(ids(chosen), std::vector<std::u16string>{u"V-EXP"});
    EXPECT_TRUE(app.UI().User().Failures().empty()) << app.UI().User().Failures().front();

    // Five rows; the defaults at indent 0 with their context's name, the others at 10.
    EXPECT_NE(shown.find("5 rows"), std::string::npos) << shown;
    EXPECT_NE(shown.find("row 0  depth 0  indent 0  \"Standard ("), std::string::npos) << shown;
    EXPECT_NE(shown.find("name of ctx-de)\"  icon -  expander open"), std::string::npos) << shown;
    EXPECT_NE(shown.find("row 1  depth 1  indent 10  \"Export (name of ctx-de)\"  icon -  expander absent  check off"),
              std::string::npos)
        << shown;
    EXPECT_NE(shown.find("row 3  depth 0  indent 0  \"Nordic ("), std::string::npos) << shown;
    EXPECT_EQ(log().find("uicode/variants/"), std::string::npos) << "nothing missing: " << log();
}

// Mounting: a mounted variant shows ticked and cannot be changed; ticking a variant below an
// unmounted default ticks the default too.
TEST_F(VariantDialogs, MountedVariantsShowTickedAndTheirDefaultIsTickedWithThem) {
    std::string shown;
    app.UI().User().QueueDialogAnswers(
        kinVORNUIVariantDialogView,
        {expandAll(kTree), tick(kTree, 4, true), check([&] {
             shown = rows(kTree);
             EXPECT_FALSE(boxEnabled(kTree, 0)) << "mounted";
             EXPECT_FALSE(boxEnabled(kTree, 1)) << "mounted";
             EXPECT_TRUE(boxEnabled(kTree, 2));
         }),
         {UA::kOK}});
    const std::vector<dtpVariantInfo> chosen =
        inVORNUIVariantDialogController::showVariantDialog(plannedPage, Model::kMountVariants, true, nullptr);
    EXPECT_EQ(ids(chosen), (std::vector<std::u16string>{u"V-NOR", u"V-FIN"}));
    EXPECT_NE(shown.find("row 0  depth 0  indent 0  \"Standard ("), std::string::npos) << shown;
    for (const char* row : {"row 0 ", "row 1 ", "row 3 ", "row 4 "}) {
        const size_t at = shown.find(row);
        EXPECT_NE(shown.find("check on", at), std::string::npos) << row << shown;
        EXPECT_LT(shown.find("check on", at), shown.find('\n', at)) << row << shown;
    }
}

TEST_F(VariantDialogs, CancellingEitherDialogLeavesNothingChosen) {
    app.UI().User().QueueDialogAnswers(kinVORNUIVariantDialogView,
                                       {expandAll(kTree), tick(kTree, 2, true), {UA::kCancel}});
    EXPECT_TRUE(inVORNUIVariantDialogController::showVariantDialog(plannedPage, Model::kCopyContent, true, nullptr)
                    .empty());
    EXPECT_EQ(Model::getInstance().getNumChildren({}), 0);
    EXPECT_TRUE(Model::getInstance().getCheckedVariants().empty());

    fakeDocCmdState().variants = {standard, exportV};
    app.UI().User().QueueDialogAnswers(kinVORNUIVariantSourceTargetDialogView,
                                       {expandAll(kSiblingTree), tick(kSiblingTree, 3, true), {UA::kCancel}});
    dtpVariantInfo source;
    EXPECT_TRUE(inVORNUIVariantSourceTargetDialogController::showSourceTargetDialog(
                    plannedPage, Model::kCopyToSiblings, inVORNUIVariantDialogSupport::kSiblingTitleKey, source)
                    .empty());
    EXPECT_EQ(Model::getInstance().getNumChildren({}), 0);
    EXPECT_TRUE(app.UI().User().Failures().empty()) << app.UI().User().Failures().front();
}

// The drop's choice: the variants offered at the drop point, of which those mounted in the document
// can be ticked (matched by ID: the offered records carry the document's layers); the ticked ones
// come back as offered.
TEST_F(VariantDialogs, TheDropChoosesAmongTheOfferedVariantsMountedInTheDocument) {
    dtpVariantInfo offeredStandard = standard, offeredExport = exportV, offeredDealer = dealer;
    offeredStandard.mountLayers.push_back(u"Standard copy");
    offeredExport.mountLayers = {u"Export layer"};
    std::string title;
    app.UI().User().QueueDialogAnswers(
        kinVORNUIVariantDialogView,
        {expandAll(kTree), check([&] {
             title = dtpVORNStringUtils::toUTF8(
                 UIWidgets::ValueText(HostUI::Current().FindWidget(kinVORNVariantTitleWidgetID)));
             EXPECT_TRUE(boxEnabled(kTree, 0));
             EXPECT_TRUE(boxEnabled(kTree, 1));
             EXPECT_FALSE(boxEnabled(kTree, 2)) << "not mounted";
         }),
         tick(kTree, 1, true), {UA::kOK}});
    const std::vector<dtpVariantInfo> chosen = inVORNUIVariantDialogController::chooseMountVariants(
        {offeredStandard, offeredExport, offeredDealer}, {standard, exportV});
    ASSERT_EQ(ids(chosen), std::vector<std::u16string>{u"V-EXP"}) << "its mounted default stays unticked";
    EXPECT_EQ(chosen[0].mountLayers, std::vector<std::u16string>{u"Export layer"});
    EXPECT_EQ(title, "Tick the variants to place the dropped content on");
    EXPECT_EQ(Model::getInstance().getMode(), Model::kChooseMountVariant);
    EXPECT_FALSE(Model::getInstance().getMarkMounted());
}

// The source drop-down lists the mounted variants in plan order; a chosen line is looked up in the
// document's source/target list by its version ID (that list has its own order), and a line the
// list lacks leaves the current variant, logged. A default source leaves the tree closed, another
// opens it fully; ticks the new source forbids are cleared.
TEST_F(VariantDialogs, TheSourceIsFoundByItsVersionIDAndDecidesTheTree) {
    fakeDocCmdState().unmounted = {dealer, finland};
    fakeDocCmdState().variants = {nordic, exportV, standard};  // not the drop-down's order
    std::vector<std::string> shown;
    std::vector<std::u16string> current;
    auto remember = [&] {
        return check([&] {
            shown.push_back(rows(kSiblingTree));
            current.push_back(Model::getInstance().getCurrentVariant().versionObjectID);
        });
    };
    auto choose = [](const dtpVariantInfo& line) {
        return UserAction{UA::kChoose, kinVORNVariantSourceWidgetID, inVORNUIVariantDialogSupport::displayName(line)};
    };
    app.UI().User().QueueDialogAnswers(
        kinVORNUIVariantSourceTargetDialogView,
        {remember(),                          // Standard, as the dialog opened
         choose(exportV), remember(),         // not a default: opened fully
         tick(kSiblingTree, 2, true),         // Dealer, a sibling of Export
         check([&] { EXPECT_TRUE(okEnabled()); }),
         choose(nordic), remember(),
         check([&] { EXPECT_FALSE(okEnabled()) << "Dealer is no sibling of Nordic"; }),
         tick(kSiblingTree, 0, true),         // Standard, a sibling of Nordic
         check([&] { fakeDocCmdState().variants.erase(fakeDocCmdState().variants.begin() + 1); }),
         choose(exportV), remember(),         // no longer among the document's sources
         {UA::kOK}});
    dtpVariantInfo source;
    const std::vector<dtpVariantInfo> chosen = inVORNUIVariantSourceTargetDialogController::showSourceTargetDialog(
        plannedPage, Model::kCopyToSiblings, inVORNUIVariantDialogSupport::kSiblingTitleKey, source);
    EXPECT_TRUE(app.UI().User().Failures().empty()) << app.UI().User().Failures().front();
    EXPECT_EQ(current, (std::vector<std::u16string>{u"V-STD", u"V-EXP", u"V-NOR", u"V-NOR"}));
    EXPECT_NE(log().find("The source variant V-EXP is not among the document's sources"), std::string::npos) << log();
    EXPECT_EQ(source.versionObjectID, u"V-NOR");
    EXPECT_EQ(ids(chosen), std::vector<std::u16string>{u"V-STD"});
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_NE(shown[0].find("2 rows"), std::string::npos) << "a default source: closed\n" << shown[0];
    EXPECT_NE(shown[1].find("5 rows"), std::string::npos) << shown[1];
    EXPECT_NE(shown[2].find("2 rows"), std::string::npos) << shown[2];
}

TEST_F(VariantDialogs, WithoutAMountedVariantTheSourceListIsEmptyAndTheCurrentVariantStays) {
    fakeDocCmdState().unmounted = plannedPage.pagePlan.planVariants;
    Model::getInstance().setCurrentVariant(finland);
    int32_t lines = -1;
    app.UI().User().QueueDialogAnswers(kinVORNUIVariantSourceTargetDialogView, {check([&] {
                                                                                    lines = inVORNDropDownListWidget::lengthOf(
                                                                                        HostUI::Current().FindWidget(
                                                                                            kinVORNVariantSourceWidgetID));
                                                                                }),
                                                                                {UA::kCancel}});
    dtpVariantInfo source;
    inVORNUIVariantSourceTargetDialogController::showSourceTargetDialog(
        plannedPage, Model::kRemoveSiblingContent, inVORNUIVariantDialogSupport::kRemoveSiblingTitleKey, source);
    EXPECT_EQ(lines, 0);
    EXPECT_EQ(Model::getInstance().getCurrentVariant().versionObjectID, u"V-FIN");
}

}  // namespace
