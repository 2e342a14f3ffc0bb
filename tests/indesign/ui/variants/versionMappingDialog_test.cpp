// The version mapping dialog 4500 in process over a fake of the logic's session, answered by the
// scripted user: a row per picked-up version with the plan's versions to choose from, OK refused
// with the alert until every row maps to a version of its own, Cancel leaving nothing confirmed.
#include "CAlert.h"
#include "HostApp.h"
#include "HostUI.h"
#include "IControlView.h"
#include "PlugInRegistration.h"
#include "TreeRowDump.h"
#include "dtpLogTestSupport.h"
#include "dtpVersionMappingModel.h"
#include "inVORNUIVariantsID.h"
#include "inVORNUIResources.h"
#include "inVORNUIVersionMappingDialogController.h"
#include "../../../uimodels/uiModelFakes.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using UA = UserAction;

// Builds an object for the fake session from an ID and a display name; the remaining fields keep
// their defaults.
dtpObjectDetail version(const char16_t* id, const char16_t* name) {
    dtpObjectDetail detail;
    detail.objectRef = dtpVORNObjectRef::Factory::createVersionRef(id);
    detail.name = name;
    return detail;
}

// A test queues the user's answers first and then calls mapVersions, which runs the dialog to its
// end before it returns. The alerts, dialogs and failures recorded by the host are examined
// afterwards.
class VersionMappingDialog : public dtpLogTest {
protected:
    void SetUp() override {
        dtpLogTest::SetUp();
        dtpLog::getInstance().configure();
        app.AddLibrary(kinVORNUIPluginID, PlugInRegistrationList(), inVORNUIResources());
        app.Startup();
        installed.emplace(logic);
        // The tests use V-A and V-B as picked-up versions and V-S and V-W as the plan's.
        logic.objects = {version(u"V-A", u"Autumn"), version(u"V-B", u"Spring"), version(u"V-S", u"Summer"),
                         version(u"V-W", u"Winter")};
    }
    void TearDown() override {
        // Taken down in the reverse order of SetUp: the fake session first, then the host, the
        // base class last.
        installed.reset();
        app.Shutdown();
        dtpLogTest::TearDown();
    }
    // Picks a name in one row's list: choose(1, u"Summer") sets the second row to Summer.
    static UserAction choose(int64_t row, const char16_t* name) {
        return {UA::kChoose, kinVORNVersionMappingTargetWidgetID, name, 0, kinVORNVersionMappingTreeWidgetID, row};
    }
    // Counts by the alert's key, so an unrelated alert does not pass for a refusal.
    size_t refusals() {
        size_t count = 0;
        for (const AlertRecord& alert : app.Alerts().Records())
            count += alert.key == u"0xa7b00kinVORNUIVersionMappingErrorKey";
        return count;
    }

    // Declared before the installation, so that it outlives it: members are destroyed in reverse
    // order.
    FakeLogicSession logic;
    HostApp app;
    std::optional<FakeLogicSession::Installation> installed;
};

TEST_F(VersionMappingDialog, OKIsRefusedUntilEveryRowMapsToAVersionOfItsOwn) {
    std::string rows;
    // Copies the rows into a string while the dialog is open, as the first answer, before anything
    // is chosen.
    UserAction look{UA::kStep};
    look.step = [&](const std::string&) {
        rows = TreeRowDump::Text(HostUI::Current().FindWidget(kinVORNVersionMappingTreeWidgetID));
        return true;
    };
    // The first OK meets two unmapped rows, the second Winter twice, the third Winter and Summer.
    app.UI().User().QueueDialogAnswers(kinVORNUIVersionMappingDialogView,
                                       {look, {UA::kOK}, choose(0, u"Winter"), choose(1, u"Winter"), {UA::kOK},
                                        choose(1, u"Summer"), {UA::kOK}});
    const std::optional<dtpVersionMap> mapping = inVORNUIVersionMappingDialogController::mapVersions(
        {u"V-A", u"V-B"}, {u"V-S", u"V-W"});
    ASSERT_TRUE(mapping.has_value());
    // The pairs cross on purpose: pairing by position would give V-A to V-S and V-B to V-W.
    EXPECT_EQ(*mapping, (dtpVersionMap{{u"V-A", u"V-W"}, {u"V-B", u"V-S"}}));
    EXPECT_EQ(refusals(), 2u);
    // The message is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(app.UI().User().Failures().empty()) << app.UI().User().Failures().front();
    // A row per picked-up version, by name, in the order of their IDs.
    EXPECT_NE(rows.find("2 rows"), std::string::npos) << rows;
    EXPECT_NE(rows.find("row 0  depth 0  indent 0  \"Autumn\""), std::string::npos) << rows;
    EXPECT_NE(rows.find("row 1  depth 0  indent 0  \"Spring\""), std::string::npos) << rows;
}

TEST_F(VersionMappingDialog, CancelConfirmsNothingAndOneVersionOntoOneNeedsNoDialog) {
    // One row is mapped before Cancel, so a choice already made must be dropped too.
    app.UI().User().QueueDialogAnswers(kinVORNUIVersionMappingDialogView, {choose(0, u"Winter"), {UA::kCancel}});
    EXPECT_FALSE(inVORNUIVersionMappingDialogController::mapVersions({u"V-A", u"V-B"}, {u"V-S", u"V-W"}));
    // Asked before the next call, so that the answer concerns the cancelled dialog alone.
    EXPECT_FALSE(isVersionMappingConfirmed());

    const std::optional<dtpVersionMap> single = inVORNUIVersionMappingDialogController::mapVersions({u"V-A"}, {u"V-S"});
    ASSERT_TRUE(single.has_value());
    EXPECT_EQ(*single, (dtpVersionMap{{u"V-A", u"V-S"}}));
    // No versions at all: nothing to confirm, nothing asked.
    EXPECT_FALSE(inVORNUIVersionMappingDialogController::mapVersions({}, {u"V-S"}));
    // Of the three calls, only the cancelled one opened a dialog.
    EXPECT_EQ(app.UI().Dialogs().size(), 1u);
}

}  // namespace
