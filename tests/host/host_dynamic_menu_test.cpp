// Menus a component builds while the host runs: actions registered at run time, items added to a
// named pop-up menu, the dynamic menu asked before its menu shows with its stored state, and the
// layout view's class as the plug-ins compare it.
#include "CActionComponent.h"
#include "DocumentModel.h"
#include "HostApp.h"
#include "HostSession.h"
#include "IActionManager.h"
#include "IActiveContext.h"
#include "IApplication.h"
#include "IControlView.h"
#include "IDocumentUtils.h"
#include "IDynamicMenu.h"
#include "IMenuManager.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "SelectionIDs.h"

#include <gtest/gtest.h>

namespace {

constexpr ClassID kMenuOwnerBoss{0x99a00};
constexpr ImplementationID kMenuOwnerActionsImpl{0x99a01};
constexpr ImplementationID kMenuOwnerMenuImpl{0x99a02};
// The resources declare this action with its menu place; the next two become known only when
// OwnerMenu::RebuildMenu registers them.
constexpr ActionID kDynamicAction{0x99a10};
constexpr ActionID kAddedAction{0x99a11};
constexpr ActionID kOtherAction{0x99a12};
constexpr char kPopup[] = "OwnerPopup";

// The application is held just for this call. Callers put the returned manager straight into an
// InterfacePtr, which releases it.
IActionManager* queryActions() {
    InterfacePtr<IApplication> application(GetExecutionContextSession()->QueryApplication());
    return application->QueryActionManager();
}

// What the two implementations below report to the tests. The host creates those objects itself,
// so a test has no pointer to them and reads these counts instead.
struct MenuWorld {
    int32_t rebuilds = 0;
    std::vector<int32_t> statesSeen;
    int32_t performed = 0;
};
// One instance for the whole process, so its counts outlive a test; the fixture's constructor sets
// them back to zero.
MenuWorld& menuWorld() {
    static MenuWorld world;
    return world;
}

class OwnerActions : public CActionComponent {
public:
    using CActionComponent::CActionComponent;
    // Counts kAddedAction alone; any other action that arrives here leaves no trace.
    void DoAction(IActiveContext*, ActionID action, const PMPoint&, IControlView*) override {
        if (action == kAddedAction) ++menuWorld().performed;
    }
    // The list may hold several actions, so each entry is compared by its ID. Entries other than
    // kOtherAction keep the state they came with.
    void UpdateActionStates(IActiveContext*, IActionStateList* list, const PMPoint&, IControlView*) override {
        for (int32_t i = 0; i < list->Length(); ++i)
            if (list->GetNthAction(i) == kOtherAction) list->SetNthActionState(i, IActionStateList::kDisabled_Unselected);
    }
};
// Ties the class to the ID by which the fixture's resources name it as an interface of
// kMenuOwnerBoss.
CREATE_PMINTERFACE(OwnerActions, kMenuOwnerActionsImpl);

// Adds its two actions to the pop-up menu, as a component that knows them only at run time.
class OwnerMenu : public CPMUnknown<IDynamicMenu> {
public:
    using CPMUnknown<IDynamicMenu>::CPMUnknown;
    // Runs anew for each showing, so it must bear repetition: the count and the stored state
    // change each time, the registration happens once.
    void RebuildMenu(ActionID, IControlView*) override {
        ++menuWorld().rebuilds;
        InterfacePtr<IMenuStoredState> state(this, IID_IMENUSTOREDSTATE);
        // Read before SetState below, so the list records what the previous rebuild left:
        // kNeverBuilt first, then 2.
        menuWorld().statesSeen.push_back(state->GetState());
        InterfacePtr<IActionManager> actions(queryActions());
        InterfacePtr<IMenuManager> menus(actions, IID_IMENUMANAGER);
        InterfacePtr<IActionComponent> component(this, IID_IACTIONCOMPONENT);
        // Both positions lie after the declared item's 1, and 1.8 comes before 1.81, which gives
        // the order Refresh, Added, Other.
        for (auto [action, position] : {std::pair(kAddedAction, 1.8), std::pair(kOtherAction, 1.81)})
            if (!actions->IsValidAction(action)) {
                // The component passed is the action interface of this same boss, so performing
                // the action later ends in OwnerActions::DoAction. The action is added before its
                // menu item because AddMenuItem refuses an unknown action.
                EXPECT_TRUE(actions->AddAction(component.get(), action, PMString(action == kAddedAction ? "kAddedKey" : "kOtherKey"),
                                               PMString("KBSCE Other")));
                EXPECT_TRUE(menus->AddMenuItem(action, PMString(kPopup), position));
            }
        state->SetState(2);
    }
};
CREATE_PMINTERFACE(OwnerMenu, kMenuOwnerMenuImpl);

class DynamicMenu : public ::testing::Test {
protected:
    DynamicMenu() {
        // Must precede the first menu a test shows, or counts from an earlier test would be added
        // to its own.
        menuWorld() = MenuWorld();
        static const PlugInResources resources{
            {{kMenuOwnerBoss,
              {{IID_IACTIONCOMPONENT, kMenuOwnerActionsImpl},
               {IID_IDYNAMICMENU, kMenuOwnerMenuImpl},
               {IID_IMENUSTOREDSTATE, kMenuStoredStateImpl}}}},
            {},
            {{"kAddedKey", "Added"}, {"kOtherKey", "Other"}, {"kDynamicKey", "Refresh"}},
            {},
            {},
            {},
            {{.id = kDynamicAction, .component = kMenuOwnerBoss, .nameKey = "kDynamicKey", .menuPath = kPopup,
              .position = 1, .dynamicMenu = true}}};
        app.AddLibrary(PluginID(0x99a00), PlugInRegistrationList(), resources);
        app.Startup();
    }
    // Asking for the menu counts as showing it: each call runs RebuildMenu once, so calls of this
    // helper change the counts that tests compare.
    std::vector<std::u16string> shown() {
        std::vector<std::u16string> texts;
        for (const MenuItemView& item : app.Actions().Menu(u"OwnerPopup")) texts.push_back(item.text);
        return texts;
    }
    HostApp app;
};

TEST_F(DynamicMenu, TheMenuIsRebuiltBeforeItShowsAndItsActionsAreRegisteredOnce) {
    EXPECT_EQ(shown(), (std::vector<std::u16string>{u"Refresh", u"Added", u"Other"}));
    EXPECT_EQ(shown(), (std::vector<std::u16string>{u"Refresh", u"Added", u"Other"})) << "nothing listed twice";
    // Checked before the Menu call further down, which rebuilds a third time.
    EXPECT_EQ(menuWorld().rebuilds, 2);
    EXPECT_EQ(menuWorld().statesSeen, (std::vector<int32_t>{IMenuStoredState::kNeverBuilt, 2}));

    // Registered with its name key, component and area; its component decides its state and runs it.
    const ActionDefinition* added = app.Actions().Find(kAddedAction);
    // Stops the test here if the action is missing, as the following lines dereference the
    // pointer.
    ASSERT_NE(added, nullptr);
    EXPECT_STREQ(added->nameKey, "kAddedKey");
    EXPECT_STREQ(added->area, "KBSCE Other");
    EXPECT_EQ(added->component, kMenuOwnerBoss);
    const std::vector<MenuItemView> items = app.Actions().Menu(u"OwnerPopup");
    // Index 2 is Other, the last of the three, which UpdateActionStates disables.
    EXPECT_EQ(items[2].state, IActionStateList::kDisabled_Unselected);
    InterfacePtr<IActionManager>(queryActions())->PerformAction(nullptr, kAddedAction);
    EXPECT_EQ(menuWorld().performed, 1);
}

TEST_F(DynamicMenu, ThePopUpMenuAsksTheDynamicMenuToo) {
    InterfacePtr<IActionManager> actions(queryActions());
    InterfacePtr<IMenuManager> menus(actions, IID_IMENUMANAGER);
    ASSERT_TRUE(menus->HandlePopupMenu(PMString(kPopup), {5, 5}, {5, 5}, nullptr));
    ASSERT_EQ(app.Actions().Popups().size(), 1u);
    // Refresh from the resources plus the two that the rebuild added before the items were taken.
    EXPECT_EQ(app.Actions().Popups()[0].items.size(), 3u);
    EXPECT_EQ(menuWorld().rebuilds, 1);
}

TEST_F(DynamicMenu, RegistrationRefusesWhatIsKnownOrHasNoComponent) {
    InterfacePtr<IActionManager> actions(queryActions());
    InterfacePtr<IMenuManager> menus(actions, IID_IMENUMANAGER);
    // No menu has been shown in this test, so kAddedAction is still unregistered and only the null
    // component can be the ground for refusal.
    EXPECT_FALSE(actions->AddAction(nullptr, kAddedAction, PMString("kAddedKey"), PMString("KBSCE Other")));
    EXPECT_FALSE(menus->AddMenuItem(ActionID(0x99a1f), PMString(kPopup), 2)) << "an unknown action";
    EXPECT_FALSE(menus->AddMenuItem(kDynamicAction, PMString(kPopup), 2)) << "already in that menu";
    // A known action goes into a second menu and stays in its first.
    EXPECT_TRUE(menus->AddMenuItem(kDynamicAction, PMString("Main:Owner"), 1));
    EXPECT_EQ(app.Actions().InMenu(u"Main:Owner").size(), 1u);
    // Still one item, not three: InMenu lists what is registered without running RebuildMenu,
    // unlike Menu.
    EXPECT_EQ(app.Actions().InMenu(u"OwnerPopup").size(), 1u);
}

// Uses a bare HostApp without the fixture's plug-in, since only the window's view matters here.
TEST(LayoutView, AContextsViewIsOfTheLayoutViewsClass) {
    HostApp app;
    IDataBase* db = DocumentModel::NewDocument(DocumentSetup());
    // The context has a view to give once a layout window is open on the document, so this comes
    // before the query.
    Utils<IDocumentUtils>()->OpenLayoutWindow(UIDRef(db, db->GetRootUID()));
    InterfacePtr<IActiveContext> context(GetExecutionContextSession(), IID_IACTIVECONTEXT);
    ASSERT_NE(context->GetContextView(), nullptr);
    // The class is written as a number because plug-ins compare against that value; giving the
    // view another class would break them.
    EXPECT_EQ(GetBoss(context->GetContextView())->GetClass(), ClassID(0x1d003));
}

}  // namespace
