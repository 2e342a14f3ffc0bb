// The layer version table's choices: the apply rule, the versions a layer may choose, the flags the
// layer version dialog sets and the common workspace.
#include "answeringUser.h"
#include "dtpLayerVersionController.h"
#include "dtpLayerVersionInit.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Drives the layer version table through its static calls, with a fake provider behind it and a
// user object that collects the messages it raises. Each test starts from a table refreshed from
// the provider and then given the versions on offer; without the refresh there would be no rows to
// address. Tests make choices by row index and read back the apply flag, ids and alerts. The two
// rows start out equal and differ only in that one is locked, so a difference in outcome comes
// from the lock.
dtpObjectDetail versionObject(const std::u16string& id, const std::u16string& name) {
    dtpObjectDetail detail;
    detail.objectRef = dtpVORNObjectRef(id, u"Version");
    detail.name = name;
    return detail;
}

// Two layers showing V-DE (context ctx-de, workspace ws-main): "Text" and the locked "Notes";
// the publication offers V-DE and V-EN.
class ChoiceProvider : public dtpLayerVersionInit {
public:
    // This answer alone makes a row locked: everything but "Notes" may be updated.
    bool canUpdateLayer(const std::u16string& layer) override { return layer != u"Notes"; }
    dtpLayerVersionMap getLayerMap() override {
        dtpLayerVersionMap layers;
        for (const char16_t* name : {u"Notes", u"Text"}) {
            layers[name].versionID = u"V-DE";
            layers[name].contextID = dtpContextID(u"ctx-de");
            layers[name].workspaceID = dtpWorkspaceID(u"ws-main");
        }
        return layers;
    }
    std::vector<std::vector<dtpObjectDetail>> getPathsToObject(const dtpContextID&,
                                                               const dtpVORNObjectRef& object) override {
        // The last element carries the id asked for but is named German whatever that id is, so
        // the mounted name expected for V-DE comes out as German.
        return {{versionObject(u"PUB", u"Catalogue"), versionObject(object.objectID, u"German")}};
    }
    dtpVersionDetail getVersionDetail(const std::u16string& id) override {
        dtpVersionDetail detail;
        detail.versionID = id;
        // V-EN is the only id with a context of its own, so choosing it must change the row's
        // context too. Its workspace stays ws-main.
        detail.context = dtpContextID(id == u"V-EN" ? u"ctx-en" : u"ctx-de");
        detail.workspace = dtpWorkspaceID(u"ws-main");
        return detail;
    }
};

class LayerVersionChoices : public ::testing::Test {
protected:
    void SetUp() override {
        // The table is reached through static calls and does not belong to the fixture, so it is
        // filled anew before each test instead of keeping an earlier test's choices.
        dtpLayerVersionController::refresh(provider);
        dtpLayerVersionController::setSelectableVersions({versionObject(u"V-DE", u"German"),
                                                          versionObject(u"V-EN", u"English")});
        // A fatal failure here skips the test body, which would otherwise address rows that do not
        // exist.
        ASSERT_EQ(dtpLayerVersionController::getLayerCount(), 2u);
    }
    // Row numbers follow the layer names in sorted order, "Notes" before "Text". The refusal
    // messages quote the same numbers.
    static constexpr size_t kNotes = 0, kText = 1;
    AnsweringUser user;
    ChoiceProvider provider;
};

// The flag compares the choice with what is mounted (V-DE, ctx-de, ws-main). One differing value
// is enough to set it, but an empty version id or a lock keeps it off.
TEST_F(LayerVersionChoices, TheApplyFlagFollowsTheChoiceUnlessLockedOrNoneChosen) {
    EXPECT_FALSE(dtpLayerVersionController::isApply(kText)) << "the mounted version chosen";
    struct Case {
        const char* what;
        std::u16string version;
        dtpContextID context;
        dtpWorkspaceID workspace;
        bool apply;
    };
    // The three middle rows each change exactly one value, so each comparison is proved by itself.
    // The last changes context and workspace as well, yet expects false because no version is
    // chosen.
    const Case cases[] = {
        {"the mounted version", u"V-DE", dtpContextID(u"ctx-de"), dtpWorkspaceID(u"ws-main"), false},
        {"another version", u"V-EN", dtpContextID(u"ctx-de"), dtpWorkspaceID(u"ws-main"), true},
        {"another context", u"V-DE", dtpContextID(u"ctx-en"), dtpWorkspaceID(u"ws-main"), true},
        {"another workspace", u"V-DE", dtpContextID(u"ctx-de"), dtpWorkspaceID(u"ws-draft"), true},
        {"no version chosen", u"", dtpContextID(u"ctx-en"), dtpWorkspaceID(u"ws-draft"), false},
    };
    // The table is not refreshed between cases. Setting all three values on the Text row each time
    // keeps one case from leaking into the next.
    for (const Case& c : cases) {
        dtpLayerVersionController::setAppliedVersionDetail(kText, versionObject(c.version, u""));
        dtpLayerVersionController::setContextID(kText, c.context);
        dtpLayerVersionController::setWorkspaceID(kText, c.workspace);
        EXPECT_EQ(dtpLayerVersionController::isApply(kText), c.apply) << c.what;
        // The locked row gets the same version and workspace, which on the Text row would raise
        // the flag in two of the cases.
        dtpLayerVersionController::setAppliedVersionDetail(kNotes, versionObject(c.version, u""));
        dtpLayerVersionController::setWorkspaceID(kNotes, c.workspace);
        EXPECT_FALSE(dtpLayerVersionController::isApply(kNotes)) << "locked: " << c.what;
    }
}

TEST_F(LayerVersionChoices, TheCommonWorkspaceStandsInForEveryLayersWhileUsed) {
    // With the switch off the common workspace is only stored: Text is still judged by its own
    // ws-main and has nothing to apply.
    dtpLayerVersionController::setCommonWorkspace(dtpWorkspaceID(u"ws-draft"), false);
    EXPECT_FALSE(dtpLayerVersionController::usesCommonWorkspace());
    EXPECT_FALSE(dtpLayerVersionController::isApply(kText));
    // Now ws-draft is compared with the mounted ws-main, so Text needs applying although its own
    // choice was never touched. Switching off again brings the row's own workspace back.
    dtpLayerVersionController::setUseCommonWorkspace(true);
    EXPECT_TRUE(dtpLayerVersionController::isApply(kText));
    EXPECT_EQ(dtpLayerVersionController::getAppliedWorkspaceID(kText), dtpWorkspaceID(u"ws-draft"));
    EXPECT_FALSE(dtpLayerVersionController::isApply(kNotes));
    dtpLayerVersionController::setUseCommonWorkspace(false);
    EXPECT_FALSE(dtpLayerVersionController::isApply(kText));

    // The same workspace again changes nothing, not even with the switch on.
    dtpLayerVersionController::setCommonWorkspace(dtpWorkspaceID(u"ws-draft"), true);
    EXPECT_FALSE(dtpLayerVersionController::usesCommonWorkspace());
    // A different workspace does take the switch along. As ws-main is also the mounted one, using
    // it leaves nothing to apply.
    dtpLayerVersionController::setCommonWorkspace(dtpWorkspaceID(u"ws-main"), true);
    EXPECT_TRUE(dtpLayerVersionController::usesCommonWorkspace());
    EXPECT_FALSE(dtpLayerVersionController::isApply(kText)) << "the mounted workspace";
}

TEST_F(LayerVersionChoices, AVersionIsChosenByNameWithItsContextAndWorkspace) {
    EXPECT_EQ(dtpLayerVersionController::getSelectableVersionNames(), (std::vector<std::u16string>{u"German", u"English"}));
    // The name is looked up among the selectable versions and the provider supplies the rest:
    // English gives V-EN, whose detail brings ctx-en.
    dtpLayerVersionController::setAppliedVersion(kText, u"English", provider);
    EXPECT_EQ(dtpLayerVersionController::getVersionID(kText), u"V-EN");
    EXPECT_EQ(dtpLayerVersionController::getContextID(kText), dtpContextID(u"ctx-en"));
    EXPECT_TRUE(dtpLayerVersionController::isApply(kText));
    // The mounted name stays that of V-DE while V-EN is merely chosen.
    EXPECT_EQ(dtpLayerVersionController::getMountedVersionName(kText), u"German");

    // An empty name is a valid choice, not a failed lookup: it clears version and context without
    // a message, and the row stops being changeable until a version is chosen again.
    dtpLayerVersionController::setAppliedVersion(kText, u"", provider);
    EXPECT_EQ(dtpLayerVersionController::getVersionID(kText), u"");
    EXPECT_EQ(dtpLayerVersionController::getContextID(kText), dtpContextID());
    EXPECT_FALSE(dtpLayerVersionController::isApply(kText));
    EXPECT_FALSE(dtpLayerVersionController::isChangeable(kText));
    EXPECT_TRUE(user.alerts.empty());
}

// Every refusal is a message and leaves the table as it was.
TEST_F(LayerVersionChoices, RefusedChoicesSayWhyAndChangeNothing) {
    // Leaves row 1 unchangeable, which is why the flag setters below report it as locked although
    // its layer may be updated.
    dtpLayerVersionController::setAppliedVersion(kText, u"", provider);  // no version chosen
    struct Case {
        // Held as a function so that the call runs inside the loop, after the alerts are cleared.
        std::function<void()> choose;
        const char16_t* message;
    };
    // Index 2 is the first one past the two rows. French is refused for its name and not as
    // locked: a row without a version still accepts a new one, and only its flags are closed.
    const Case cases[] = {
        {[&] { dtpLayerVersionController::setAppliedVersion(2, u"German", provider); }, u"Bad index passed to setAppliedVersion 2"},
        {[&] { dtpLayerVersionController::setAppliedVersion(kNotes, u"English", provider); }, u"Trying to set version on a locked layer 0"},
        {[&] { dtpLayerVersionController::setAppliedVersion(kText, u"French", provider); }, u"Trying to set version - couldn't find it 1, French"},
        {[] { dtpLayerVersionController::setApply(5, true); }, u"Bad index passed to setApply 5"},
        {[] { dtpLayerVersionController::setApply(kText, true); }, u"Trying to set apply on a locked layer 1"},
        {[] { dtpLayerVersionController::setApply(kNotes, true); }, u"Trying to set apply on a locked layer 0"},
        {[] { dtpLayerVersionController::setClearContextOverride(2, true); }, u"Bad index passed to setClearContextOverride 2"},
        {[] { dtpLayerVersionController::setClearContextOverride(kText, true); }, u"Trying to set clear context override on a locked layer 1"},
    };
    for (const Case& c : cases) {
        user.alerts.clear();
        c.choose();
        // Fatal because the next line reads the first alert. Narrowing the message unit by unit
        // for the output works as these texts are plain ASCII.
        ASSERT_EQ(user.alerts.size(), 1u) << std::string(c.message, c.message + std::char_traits<char16_t>::length(c.message));
        EXPECT_NE(user.alerts[0].find(c.message), std::u16string::npos);
        // Both rows are checked after each refusal, so a change landing on the wrong row shows up
        // too.
        for (size_t i : {kNotes, kText}) {
            EXPECT_FALSE(dtpLayerVersionController::isApply(i));
            EXPECT_FALSE(dtpLayerVersionController::hasClearContextOverride(i));
        }
        EXPECT_EQ(dtpLayerVersionController::getVersionID(kText), u"");
        EXPECT_EQ(dtpLayerVersionController::getVersionID(kNotes), u"V-DE");
    }
}

TEST_F(LayerVersionChoices, TheDialogsFlagsOnAChangeableLayer) {
    // The choice still equals the mounted version, so only the explicit setting can raise the flag
    // here.
    dtpLayerVersionController::setApply(kText, true);
    EXPECT_TRUE(dtpLayerVersionController::isApply(kText)) << "applying the mounted version again";
    // Lowered first, so that the flag seen at the end can only come from the clear override
    // setting.
    dtpLayerVersionController::setApply(kText, false);
    dtpLayerVersionController::setClearContextOverride(kText, true);
    EXPECT_TRUE(dtpLayerVersionController::hasClearContextOverride(kText));
    EXPECT_TRUE(dtpLayerVersionController::isApply(kText)) << "dropping the override is a change to apply";
}

}  // namespace
