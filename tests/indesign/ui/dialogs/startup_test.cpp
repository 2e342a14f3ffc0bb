// Start-up of the user-interface plug-in: the default shortcuts (all or nothing, once), the connect
// dialog left open, the interceptor that empties the session front's icons on the host's
// interface-preferences command only, the structure-view refresh and the place command.
#include "UIStartupFixture.h"

#include "ActionIDs.h"
#include "FrontDocument.h"
#include "HostUI.h"
#include "IActionManager.h"
#include "IApplication.h"
#include "IDialog.h"
#include "IShortcutManager.h"
#include "IShortcutUtils.h"
#include "IinVORNPlaceData.h"
#include "dtpUIDBFacade.h"
#include "inVORNUIShellID.h"

#include <gtest/gtest.h>

namespace {

using namespace UIStartupFixture;

// The six actions of the default shortcuts, in table order.
const ActionID kShortcutActions[] = {ActionID(0xa7b10), ActionID(0xa7b25), ActionID(0xa7b01),
                                     ActionID(0xa7b11), ActionID(0xa7b0a), kHostShortcutActionID};

// Unlike the dialog tests, this fixture does not start the plug-in in a SetUp. Each test calls
// startUp() itself and can first bind shortcuts or remove a class, which is the only way to see
// how start-up reacts to them.
class UIStartup : public HostTest {
protected:
    InterfacePtr<IShortcutManager> shortcuts() {
        return InterfacePtr<IShortcutManager>(app->ApplicationBoss(), IID_ISHORTCUTMANAGER);
    }
    // Each action's shortcuts as texts, "context:text" joined by ", ".
    std::string shortcutsOf(ActionID action) {
        Utils<IShortcutUtils> texts;
        std::string all;
        // An action without shortcuts gives an empty string. A second binding would follow after
        // ", ", so comparing with a single text also proves that nothing was added twice.
        for (const ShortcutEntry& entry : shortcuts()->GetShortcutsOfAction(action))
            all += (all.empty() ? "" : ", ") + entry.context.GetPlatformString() + ":" +
                   texts->GetShortcutString(entry.key, entry.modifiers).GetPlatformString();
        return all;
    }
    // Binds a key as the user would have done before the start. The text is parsed into key and
    // modifiers first, since the shortcut manager takes these and not the text.
    void addShortcut(ActionID action, const char* text) {
        Utils<IShortcutUtils> texts;
        VirtualKey key;
        int16_t modifiers = 0;
        ASSERT_TRUE(texts->ParseShortcutString(PMString(text), key, modifiers));
        PMString context("DefaultContext");
        // The context is an internal name and must reach the manager unchanged, so it is kept out
        // of translation.
        context.SetTranslatable(false);
        ASSERT_TRUE(shortcuts()->AddShortcut(action, context, key, modifiers));
    }
    // Fills the session front's icon cache with the built-in images; their number.
    size_t fillIconCache() {
        struct Kept : dtpUIDBFacade::UIData {};
        // The cache stores whatever the factory makes. This one ignores the image bytes and
        // returns an empty record, so no picture has to be decoded.
        struct Keep : dtpUIDBFacade::UIDataFactory {
            std::unique_ptr<dtpUIDBFacade::UIData> make(const std::vector<uint8_t>&) override {
                return std::make_unique<Kept>();
            }
        } factory;
        // Asking for a single icon is enough to fill the cache; the names counted afterwards show
        // that it is no longer empty.
        getUIDBFacade().getUIData(u"Adaptor.gif", factory);
        return getUIDBFacade().cachedIconNames().size();
    }
    // The creator and name are placed in shared data first, and the command created next appears
    // under them. This lets a test imitate a command of any origin without having its class.
    void runNamedCommand(PluginID creator, const std::u16string& name) {
        namedCmd() = {creator, name};
        InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kNamedCmdBoss));
        ASSERT_EQ(CmdUtils::ProcessCommand(command.get()), kSuccess);
    }
};

// Checks the result of a normal start and then runs the start-up command once more, because a host
// may already hold the bindings from an earlier run.
TEST_F(UIStartup, TheFirstStartGivesTheSixShortcutsOnceAndLeavesTheConnectDialogOpen) {
    startUp();
    const char* expected[] = {"Shift+Ctrl+1", "Shift+Ctrl+2", "Shift+Ctrl+3",
                              "Shift+Ctrl+4", "Shift+Ctrl+5", "Shift+Ctrl+6"};
    // Both tables are in the same order, so action i has to get the key ending in i + 1.
    for (size_t i = 0; i < std::size(kShortcutActions); ++i)
        EXPECT_EQ(shortcutsOf(kShortcutActions[i]), std::string("DefaultContext:") + expected[i]) << i;
    IDialog* dialog = app->UI().FrontDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetResourceID(), 2100);
    EXPECT_TRUE(dialog->IsOpen());
    // The dialog is open but nobody waits for it, so start-up finishes while the user has yet to
    // answer.
    EXPECT_FALSE(dialog->IsWaitedFor());
    // A second start-up command finds the actions bound and adds nothing.
    InterfacePtr<ICommand> again(CmdUtils::CreateCommand(kinVORNUIStartupCmdBoss));
    ASSERT_EQ(CmdUtils::ProcessCommand(again.get()), kSuccess);
    // Were the shortcuts added again, the text would hold two entries; the first and the last
    // action stand for the set.
    EXPECT_EQ(shortcutsOf(kShortcutActions[0]), "DefaultContext:Shift+Ctrl+1");
    EXPECT_EQ(shortcutsOf(kHostShortcutActionID), "DefaultContext:Shift+Ctrl+6");
}

// A key the user has given to one of the actions counts as a decision about all of them: start-up
// then leaves the whole set alone.
TEST_F(UIStartup, ShortcutsAreAddedAllOrNothing) {
    // The user gave one of the actions another key.
    addShortcut(ActionID(0xa7b25), "Shift+Ctrl+9");
    startUp();
    EXPECT_EQ(shortcutsOf(ActionID(0xa7b25)), "DefaultContext:Shift+Ctrl+9");
    // The five other actions stay without a key, although their default keys are still free.
    for (ActionID action : kShortcutActions)
        if (action != ActionID(0xa7b25)) { EXPECT_EQ(shortcutsOf(action), "") << action.Get(); }
}

// Here the conflict lies in the key and not in the action. Shift+Ctrl+4 is the fourth default, so
// the three before it must not be left bound either.
TEST_F(UIStartup, AKeyTakenByAnotherActionAddsNone) {
    addShortcut(kToggleStructureViewActionID, "Shift+Ctrl+4");
    startUp();
    for (ActionID action : kShortcutActions) EXPECT_EQ(shortcutsOf(action), "") << action.Get();
    EXPECT_EQ(shortcutsOf(kToggleStructureViewActionID), "DefaultContext:Shift+Ctrl+4");
}

// The interceptor compares both the creator and the complete name, with case. The table changes
// one of them at a time, and only the exact pair may empty the cache.
TEST_F(UIStartup, OnlyTheHostsInterfacePreferencesCommandEmptiesTheIconCache) {
    startUp();
    struct Case {
        PluginID creator;
        std::u16string name;
        bool empties;
    };
    const Case cases[] = {
        {kUIPrefsCreatorID, u"Set UserInterface Prefs", true},
        {PluginID(0x1648f), u"Set UserInterface Prefs", false},   // another creator
        {kUIPrefsCreatorID, u"Set UserInterface Prefs2", false},  // a longer name that begins alike
        {kUIPrefsCreatorID, u"Set UserInterface Pref", false},
        {kUIPrefsCreatorID, u"set userinterface prefs", false},
    };
    for (const Case& c : cases) {
        // Filled again for each case because a matching command empties the cache. The assertion
        // makes sure there was something to empty, otherwise the case would pass without testing
        // anything.
        ASSERT_GT(fillIconCache(), 0u);
        runNamedCommand(c.creator, c.name);
        EXPECT_EQ(getUIDBFacade().cachedIconNames().empty(), c.empties) << testing::PrintToString(c.name);
    }
    // The host's own command, as the flow step runs it.
    ASSERT_GT(fillIconCache(), 0u);
    // The cases above only imitate the command; this one proves that the host's real command
    // carries the creator and name the interceptor looks for.
    InterfacePtr<ICommand> prefs(CmdUtils::CreateCommand(kSetUIPrefsCmdBoss));
    ASSERT_EQ(CmdUtils::ProcessCommand(prefs.get()), kSuccess);
    EXPECT_TRUE(getUIDBFacade().cachedIconNames().empty());
}

// With the command class gone, no part of the start-up takes effect: there is no dialog, no
// shortcut and no interceptor, and the log mentions the failed step.
TEST_F(UIStartup, WithoutTheStartUpCommandClassNoInterceptorIsInstalled) {
    // Has to come before startUp(), which creates the command from this class.
    app->Registry().RemoveInterface(kinVORNUIStartupCmdBoss, IID_ICOMMAND);
    startUp();
    EXPECT_EQ(app->UI().FrontDialog(), nullptr);
    EXPECT_EQ(shortcutsOf(ActionID(0xa7b10)), "");
    ASSERT_GT(fillIconCache(), 0u);
    runNamedCommand(kUIPrefsCreatorID, u"Set UserInterface Prefs");
    // The same command that emptied the cache in the test before now leaves it filled, which shows
    // that the interceptor is absent.
    EXPECT_FALSE(getUIDBFacade().cachedIconNames().empty());
    EXPECT_NE(ReadFile(mainLog()).find("startup"), std::string::npos) << ReadFile(mainLog());
}

// The refresh has no operation of its own in the host: it toggles the view twice. A hidden view
// must be left alone, because a toggle would open it in front of the user.
TEST_F(UIStartup, TheStructureViewRefreshHidesAndShowsAShownViewAndLeavesAHiddenOne) {
    startUp();
    NewFrontDocument();
    auto refresh = [] {
        InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kinVORNUIToggleXMLViewCmdBoss));
        return CmdUtils::ProcessCommand(command.get());
    };
    HostActions& actions = app->Actions();
    // The first refresh depends on the view being hidden, so this is asserted and not assumed.
    ASSERT_FALSE(actions.StructureViewShown());
    ASSERT_EQ(refresh(), kSuccess);
    EXPECT_EQ(actions.StructureViewToggles(), 0);
    actions.ToggleStructureView();
    ASSERT_EQ(refresh(), kSuccess);
    // One toggle by the test and two by the refresh make three. The count is needed because the
    // view is shown before and after, so its state alone would not reveal the refresh.
    EXPECT_EQ(actions.StructureViewToggles(), 3);  // shown by the test, hidden and shown again
    EXPECT_TRUE(actions.StructureViewShown());
}

// The command object is complete, with its place data and its name, yet there is no document to
// place into.
TEST_F(UIStartup, ThePlaceCommandWithoutADocumentPlacesNothingAndSaysWhy) {
    startUp();
    InterfacePtr<ICommand> place(CmdUtils::CreateCommand(kinVORNUIPlaceCmdBoss));
    ASSERT_TRUE(place);
    ASSERT_TRUE(InterfacePtr<IinVORNPlaceData>(place, IID_IINVORNPLACEDATA));
    EXPECT_EQ(place->GetName().GetPlatformString(), "0xa7b00kinVORNUIPlaceKey");
    // Having nothing to place is not treated as a command failure; the reason is found only in the
    // log.
    EXPECT_EQ(CmdUtils::ProcessCommand(place.get()), kSuccess);
    EXPECT_NE(ReadFile(mainLog()).find("logicDocCmd"), std::string::npos) << ReadFile(mainLog());
}

}  // namespace
