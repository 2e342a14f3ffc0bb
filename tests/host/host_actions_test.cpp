// Actions, their states and texts, the structure view, shortcuts, menus and pop-up menus, mouse
// events on widgets and the interface-preferences command, over the fixture plug-in's actions.
#include "UITestSupport.h"

#include "DocumentModel.h"
#include "EventDispatch.h"
#include "IActionManager.h"
#include "IApplication.h"
#include "ICommandInterceptor.h"
#include "IShortcutManager.h"
#include "IShortcutUtils.h"
#include "IStructureViewUtils.h"
#include "UIFlow.h"
#include "UIWidgets.h"

#include <pugixml.hpp>

namespace {

using Actions = UITest;
using UIFixture::kDisabledAction;
using UIFixture::kDocumentAction;
using UIFixture::kToggleAction;

// Checks the host both by calling its managers directly and by playing short flow scripts that act
// as a user would. A step that fails leaves a line in the user's failure list, and the fixture's
// actions add to the log that Events() returns. Many tests compare those two records word for
// word, so the order of steps and the wording of messages are part of what is tested. The action
// manager is queried here, and callers take it into an InterfacePtr.
IActionManager* queryActions() {
    InterfacePtr<IApplication> application(GetExecutionContextSession()->QueryApplication());
    return application->QueryActionManager();
}

// Plays a flow in this host: steps only, no job.
bool play(const std::string& text) {
    UIFlow flow;
    std::string error;
    EXPECT_TRUE(flow.Parse(text, error)) << error;
    bool played = flow.RunUntilJob();
    // Finish comes first in the condition so that it runs even after a failed step; the other way
    // round, && would skip it.
    return flow.Finish() && played;
}

TEST_F(Actions, StatesAndTextsComeFromTheEnablingAndTheComponent) {
    InterfacePtr<IActionManager> actions(queryActions());
    // Each call builds a list of its own, so no state is carried over from the action asked about
    // before.
    auto stateOf = [&](ActionID action) {
        ActionStateList list;
        list.AddAction(action, IActionStateList::kSelectedAction);  // what the host had is replaced
        actions->UpdateActionStates(nullptr, &list);
        return std::pair(list.GetNthActionState(0), list.GetNthActionName(0).GetText());
    };
    struct Case {
        const char* what;
        ActionID action;
        int16_t state;
        std::u16string text;
    };
    // State 0 is disabled and 1 is enabled. The text is the key the component sets, not its
    // translation, and it stays empty where nothing names the action.
    const Case before[] = {
        {"the toggle, off", kToggleAction, 1, u"kFixtureToggleOffKey"},
        {"always disabled", kDisabledAction, 0, u""},
        {"needs a document, none open", kDocumentAction, 0, u""},
        {"a host action without rule", kHostShortcutActionID, 1, u""},
        {"unknown", ActionID(0x98399), 0, u""},
    };
    for (const Case& c : before) EXPECT_EQ(stateOf(c.action), std::pair(c.state, c.text)) << c.what;

    // The toggle and the new document are the only changes between the two tables, so they account
    // for the different answers.
    actions->PerformAction(nullptr, kToggleAction);
    DocumentModel::NewDocument(DocumentSetup());
    // 3 is enabled and selected together, where the toggle had only the enabled 1 before.
    const Case after[] = {
        {"the toggle, on", kToggleAction, 3, u"kFixtureToggleOnKey"},
        {"needs a document, one open", kDocumentAction, 1, u""},
    };
    for (const Case& c : after) EXPECT_EQ(stateOf(c.action), std::pair(c.state, c.text)) << c.what;
}

TEST_F(Actions, TheActionStepUpdatesTheStateFirstAndADisabledActionFails) {
    EXPECT_TRUE(play("action 0x98301\n"));
    // The disabled action ends the flow, so the toggle on the second line never runs; the event
    // log below shows that.
    EXPECT_FALSE(play("action 0x98302\naction 0x98301\n"));
    EXPECT_EQ(app.UI().User().Failures(), std::vector<std::string>{"line 1: the action 0x98302 is disabled"});
    // The log writes action IDs in decimal: 623361 is 0x98301.
    EXPECT_EQ(Events(), u"started;DoAction 623361");  // only the first flow's toggle ran
}

TEST_F(Actions, TheStructureViewToggleFlipsTheStateTheUtilitiesFind) {
    Utils<IStructureViewUtils> utils;
    EXPECT_EQ(utils->QueryStructureViewState(), nullptr);  // no document window, no view
    DocumentModel::NewDocument(DocumentSetup());
    InterfacePtr<IActionManager> actions(queryActions());
    // Each pass reads the state and then toggles it, so the second and third passes check the
    // toggles before them. The state is queried anew each time instead of being kept across the
    // action.
    for (int32_t expected : {IStructureViewState::kHidden, IStructureViewState::kShown, IStructureViewState::kHidden}) {
        InterfacePtr<IPMUnknown> holder(utils->QueryStructureViewState());
        InterfacePtr<IStructureViewState> state(holder, IID_ISTRUCTUREVIEWSTATE);
        ASSERT_TRUE(state);
        EXPECT_EQ(state->GetState(), expected);
        actions->PerformAction(nullptr, kToggleStructureViewActionID);
    }
}

TEST(ShortcutText, ParsesAndPrintsBack) {
    HostApp app;
    Utils<IShortcutUtils> utils;
    // These are already in printed form, with modifiers in the order Shift, Alt, Ctrl, so they
    // must come back unchanged. In "Ctrl++" the last plus is the key itself.
    const char* const round[] = {"Shift+Ctrl+1", "Shift+Ctrl+2", "Shift+Ctrl+3", "Shift+Ctrl+4", "Shift+Ctrl+5",
                                 "Shift+Ctrl+6", "F5",           "Alt+Tab",      "Ctrl++",       "Shift+Alt+Ctrl+PageDown"};
    for (const char* text : round) {
        VirtualKey key;
        int16_t modifiers = -1;
        ASSERT_TRUE(utils->ParseShortcutString(PMString(text), key, modifiers)) << text;
        EXPECT_EQ(utils->GetShortcutString(key, modifiers).GetPlatformString(), text);
    }
    struct Normal {
        const char* text;
        const char* printed;
    };
    // Modifiers may be written in another order and letters in lower case; printing puts both into
    // the one normal form.
    for (const Normal& n : {Normal{"Ctrl+Shift+a", "Shift+Ctrl+A"}, Normal{"Ctrl+Alt+x", "Alt+Ctrl+X"}}) {
        VirtualKey key;
        int16_t modifiers = 0;
        ASSERT_TRUE(utils->ParseShortcutString(PMString(n.text), key, modifiers)) << n.text;
        EXPECT_EQ(utils->GetShortcutString(key, modifiers).GetPlatformString(), n.printed);
    }
    // In turn: nothing, no key, a modifier twice, an unknown modifier, an unknown key name, a
    // modifier in lower case, and a key outside ASCII. Letter keys may be lower case, as above,
    // but modifier names may not.
    for (const char* wrong : {"", "Shift+", "Ctrl+Ctrl+1", "Hyper+1", "Shift+Ctrl+Banana", "shift+1", "Ctrl+é"}) {
        // Recognisable start values, so the checks below can tell that a failed parse wrote to
        // neither output.
        VirtualKey key{7};
        int16_t modifiers = 3;
        EXPECT_FALSE(utils->ParseShortcutString(PMString(wrong), key, modifiers)) << wrong;
        EXPECT_EQ(key, VirtualKey{7});  // untouched
        EXPECT_EQ(modifiers, 3);
    }
}

TEST_F(Actions, AKeyIsUsedOnlyInItsOwnContext) {
    InterfacePtr<IActionManager> actions(queryActions());
    // The shortcut manager is another interface of the same object as the action manager.
    InterfacePtr<IShortcutManager> shortcuts(actions, IID_ISHORTCUTMANAGER);
    auto parsed = ShortcutText::Parse(u"Shift+Ctrl+1");
    const PMString defaults("DefaultContext"), text("TextContext");
    ASSERT_TRUE(shortcuts->AddShortcut(kToggleAction, defaults, parsed->key, parsed->modifiers));
    EXPECT_EQ(shortcuts->GetActionOfShortcut(defaults, parsed->key, parsed->modifiers), kToggleAction);
    EXPECT_FALSE(shortcuts->GetActionOfShortcut(text, parsed->key, parsed->modifiers).IsValid());
    // The key is taken in its context only; unknown contexts and actions take nothing.
    EXPECT_FALSE(shortcuts->AddShortcut(kDocumentAction, defaults, parsed->key, parsed->modifiers));
    EXPECT_TRUE(shortcuts->AddShortcut(kDocumentAction, text, parsed->key, parsed->modifiers));
    EXPECT_FALSE(shortcuts->AddShortcut(kDocumentAction, PMString("NoContext"), parsed->key, parsed->modifiers));
    // The context is known and the key is free, so only the unknown action can be the reason for
    // the refusal.
    EXPECT_FALSE(shortcuts->AddShortcut(ActionID(0x98399), defaults, VirtualKey{'Q'}, 0));
    // The toggle still has its one binding after the refused attempts, and the assertion guards
    // the index on the next line.
    ASSERT_EQ(shortcuts->GetShortcutsOfAction(kToggleAction).size(), 1u);
    EXPECT_EQ(shortcuts->GetShortcutsOfAction(kToggleAction)[0].context.GetText(), u"DefaultContext");
}

TEST_F(Actions, ShortcutsAreBoundAllOrNoneAndTheKeyStepRunsThem) {
    InterfacePtr<IActionManager> actions(queryActions());
    InterfacePtr<IShortcutManager> shortcuts(actions, IID_ISHORTCUTMANAGER);
    // A key of the table taken by another action: nothing is bound.
    auto taken = ShortcutText::Parse(u"Shift+Ctrl+6");
    ASSERT_TRUE(shortcuts->AddShortcut(kDocumentAction, PMString("DefaultContext"), taken->key, taken->modifiers));
    actions->PerformAction(nullptr, UIFixture::kBindShortcutsAction);
    // Shift+Ctrl+1 was free and belongs to the toggle, so an empty list shows that the one taken
    // key held back the others as well.
    EXPECT_TRUE(shortcuts->GetShortcutsOfAction(kToggleAction).empty());
    EXPECT_FALSE(play("key \"Shift+Ctrl+1\"\n"));
    // Read from the back because the failures of all flows played in a test collect in one list.
    EXPECT_EQ(app.UI().User().Failures().back(), "line 1: no action has the shortcut Shift+Ctrl+1 in DefaultContext");
}

TEST_F(Actions, TheKeyStepRunsTheBoundActionAndRefusesADisabledOne) {
    // The first step binds the shortcuts (0x98304, logged as 623364); without it the key would
    // have no action to run.
    EXPECT_TRUE(play("action 0x98304\nkey \"Shift+Ctrl+1\"\n"));
    EXPECT_EQ(Events(), u"started;DoAction 623364;DoAction 623361");
    // The key is bound, so the lookup succeeds and the message names the disabled action instead
    // of the shortcut. Line numbers start again with each flow.
    EXPECT_FALSE(play("key Shift+Ctrl+2\n"));
    EXPECT_EQ(app.UI().User().Failures().back(), "line 1: the action 0x98302 is disabled");
    std::string error;
    // A key that cannot be read is refused while parsing, before any step runs, and so it is
    // reported as an error of the flow and not as a failure of the user.
    EXPECT_FALSE(UIFlow().Parse("key Shift+Banana\n", error));
    EXPECT_EQ(error, "flow line 1: not a shortcut: Shift+Banana");
}

TEST_F(Actions, TheMenuListsTextsStatesAndShortcutsAsTextAndHTML) {
    InterfacePtr<IActionManager> actions(queryActions());
    // Binding comes before the listing because the shortcuts shown in the menu come from it.
    actions->PerformAction(nullptr, UIFixture::kBindShortcutsAction);
    actions->PerformAction(nullptr, kToggleAction);
    std::vector<MenuItemView> items = app.Actions().Menu(u"Main:Fixture");
    EXPECT_EQ(MenuListing::Text(u"Main:Fixture", items),
              "menu Main:Fixture\n"
              "  Toggle <on> [checked] Shift+Ctrl+1\n"
              "  Never [disabled] Shift+Ctrl+2\n"
              "  With a document [disabled]\n"
              "  Bind shortcuts [enabled]\n"
              "  Install the task [enabled]\n");
    pugi::xml_document page;
    std::string html = MenuListing::HTML(u"Main:Fixture", items);
    // Whatever stands before the html element is skipped, and the rest must be well-formed enough
    // for an XML parser.
    ASSERT_TRUE(page.load_string(html.substr(html.find("<html")).c_str())) << html;
    pugi::xpath_node_set rows = page.select_nodes("//tr");
    // One row for each item, with no heading row, so rows[0] is the first item.
    ASSERT_EQ(rows.size(), items.size());
    pugi::xml_node first = rows[0].node();
    EXPECT_STREQ(first.attribute("class").value(), "checked");
    EXPECT_STREQ(first.child("td").next_sibling().text().get(), "Toggle <on>");  // escaped in the file
    EXPECT_STREQ(first.child("td").next_sibling().next_sibling().text().get(), "Shift+Ctrl+1");
    // The parser has already turned the escapes back into characters, so only a search in the raw
    // text shows that they were there.
    EXPECT_EQ(html.find("<on>"), std::string::npos);
    // An unknown menu path gives an empty list, not an error.
    EXPECT_TRUE(app.Actions().Menu(u"Main:Nothing").empty());
}

TEST_F(Actions, ARightClickOpensThePanelMenuWhereTheMouseIs) {
    // The numbers after the widget are a point in its own coordinates: 110 + 10 and 55 + 5 make
    // the 120, 60 expected below.
    ASSERT_TRUE(play("show panel 0x98200\nrclick 0x98204 10 5\n"));
    ASSERT_EQ(app.Actions().Popups().size(), 1u);
    const PopupRecord& popup = app.Actions().Popups()[0];
    EXPECT_EQ(popup.menuPath, u"FixturePanelMenu");
    EXPECT_EQ(popup.where, (PMPoint{120, 60}));  // the node's frame starts at 110, 55 in the panel
    EXPECT_EQ(popup.context, ClassID(0x9800a));  // the node's class
    ASSERT_EQ(popup.items.size(), 1u);
    EXPECT_EQ(popup.items[0].text, u"Panel item");
    EXPECT_EQ(popup.items[0].state, IActionStateList::kEnabledAction);
}

TEST_F(Actions, ADoubleClickReachesItsHandlerOnce) {
    ASSERT_TRUE(play("show panel 0x98200\ndblclick 0x98204\n"));
    // The whole log is compared, so a second call of the handler would show as another entry.
    EXPECT_EQ(Events(), u"started;DblClick");
}

TEST_F(Actions, ClicksPressButtonsAndToggleBoxesWhereAPersonCanReachThem) {
    NewDemoDialog(IDialog::kModeless)->Open();
    IControlView* proxy = app.UI().FindWidget(UIFixture::kProxy);
    RecordingObserver observer;
    // The subject is given a pointer to a local object, hence the matching detach at the end of
    // the test.
    InterfacePtr<ISubject>(proxy, IID_ISUBJECT)->AttachObserver(&observer, IID_ITRISTATECONTROLDATA);
    EXPECT_TRUE(play("click 0x98104\n"));
    EXPECT_EQ(UIWidgets::ValueText(proxy), u"on");
    // One click must give one notification, not one for the press and another for the new value.
    EXPECT_EQ(observer.heard.size(), 1u);
    EXPECT_FALSE(play("click 0x9810c\n"));  // disabled
    EXPECT_EQ(app.UI().User().Failures().back(), "line 1: click: the widget 0x9810c is disabled");
    InterfacePtr<ISubject>(proxy, IID_ISUBJECT)->DetachObserver(&observer, IID_ITRISTATECONTROLDATA);
}

TEST_F(Actions, WindowPointsConvertToAWidgetsOwnAndBack) {
    ASSERT_TRUE(app.UI().ShowPanel(UIFixture::kPanel, true));
    IControlView* node = app.UI().FindWidget(UIFixture::kPanelNode);
    // The node's corner is at 110, 55, so both directions differ by just that offset.
    EXPECT_EQ(EventDispatch::WindowToView(node, {120, 60}), (PMPoint{10, 5}));
    EXPECT_EQ(EventDispatch::ViewToWindow(node, {10, 5}), (PMPoint{120, 60}));
}

// Sees every command: its creator and its name.
class RecordingInterceptor : public ICommandInterceptor {
public:
    // The interceptor lives on the test's stack, so the reference counting does nothing and it
    // offers no other interfaces.
    IPMUnknown* QueryInterface(PMIID) const override { return nullptr; }
    void AddRef() const override {}
    void Release() const override {}
    InterceptResult InterceptProcessCommand(ICommand* cmd) override {
        seen.push_back({cmd->GetCreatorID(), cmd->GetName().GetText()});
        // Not handled means the host goes on to run the command itself; the interceptor only
        // listens.
        return kCmdNotHandled;
    }
    InterceptResult InterceptScheduleCommand(ICommand*) override { return kCmdNotHandled; }
    std::vector<std::pair<PluginID, std::u16string>> seen;
};

TEST_F(Actions, AnInterceptorSeesTheInterfacePreferencesCommandAsTheHosts) {
    // Switched on before the flow, so that the command is in the history when its last entry is
    // read.
    app.Commands().KeepHistory(true);
    RecordingInterceptor interceptor;
    app.Commands().InstallInterceptor(&interceptor);
    EXPECT_TRUE(play("command set-ui-prefs\n"));
    // Taken out before the assertion, which would leave the test at once on failure and let the
    // host keep a pointer to a dead local.
    app.Commands().DeinstallInterceptor(&interceptor);
    ASSERT_EQ(interceptor.seen.size(), 1u);
    EXPECT_EQ(interceptor.seen[0].first, kUIPrefsCreatorID);
    EXPECT_EQ(interceptor.seen[0].second, u"Set UserInterface Prefs");
    EXPECT_EQ(app.Commands().History().back(), u"Set UserInterface Prefs");
}

}  // namespace
