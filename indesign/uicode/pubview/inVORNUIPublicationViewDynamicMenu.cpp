// The publication view's pop-up menu: the variant actions added while the host runs.
#include "inVORNUIPublicationViewDynamicMenu.h"

#include "HostSession.h"
#include "IActionComponent.h"
#include "IActionManager.h"
#include "IApplication.h"
#include "IMenuManager.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "inVORNUIPublicationViewID.h"

namespace {

// Adds the variant actions to the publication view's pop-up menu on demand. RebuildMenu looks at
// the stored state, walks the table of entries and hands each to addAction, which registers the
// action and then places its menu item. The host's own record of known actions, not the stored
// state, keeps repeated rebuilds from adding an entry twice.
constexpr char kShortcutArea[] = "KBSCE Other";

struct MenuVariantEntry {
    ActionID action;
    const char* nameKey;
    double position;
};
// The positions rise in steps of 0.01 from 1.8 to 1.84, which gives the entries their order in the
// menu.
constexpr MenuVariantEntry kVariantEntries[] = {
    {kinVORNPVMountAnotherVariantActionID, "0xa7b00kinVORNUIMountAnotherVariantKey", 1.8},
    {kinVORNPVRemoveCopiedVariantContentActionID, "0xa7b00kinVORNRemoveCopiedVariantContentKey", 1.81},
    {kinVORNPVRemoveCommonSiblingContentActionID, "0xa7b00kinVORNRemoveCommonSiblingVariantContentKey", 1.82},
    {kinVORNPVCopyVariantContentActionID, "0xa7b00kinVORNCopyVariantContentKey", 1.83},
    {kinVORNPVCopySiblingContentActionID, "0xa7b00kinVORNCopySiblingVariantContentKey", 1.84},
};

void assertMenuMissing(const char* name) { dtpSoftwareAssert(__FILE__, __LINE__, "inVORNUIPublicationViewDynamicMenu", name); }

// Reports what is absent itself, so callers just test the result for null.
InterfacePtr<IActionManager> queryActionManager() {
    ISession* session = GetExecutionContextSession();
    InterfacePtr<IApplication> app(session ? session->QueryApplication() : nullptr);
    if (!app) {
        assertMenuMissing("app");
        return InterfacePtr<IActionManager>(nullptr);
    }
    InterfacePtr<IActionManager> actionMgr(app->QueryActionManager());
    if (!actionMgr) assertMenuMissing("actionMgr");
    return actionMgr;
}

}  // namespace

void inVORNUIPublicationViewDynamicMenu::RebuildMenu(ActionID, IControlView*) {
    InterfacePtr<IMenuStoredState> storedState(this, IID_IMENUSTOREDSTATE);
    if (!storedState) return assertMenuMissing("storedState");
    // The rebuild is skipped only if none is asked for and the state is kCurrent (1). The kBuilt
    // (2) set below does not meet that test, so a later call with the state still 2 goes through
    // the entries again.
    if (storedState->NeedsRebuild() != 1 && storedState->GetState() == kCurrent) return;
    InterfacePtr<IActionManager> actionMgr = queryActionManager();
    if (!actionMgr) return;
    InterfacePtr<IMenuManager> menuMgr(actionMgr, IID_IMENUMANAGER);
    if (!menuMgr) return assertMenuMissing("menuMgr");
    for (const MenuVariantEntry& entry : kVariantEntries) addAction(entry.nameKey, entry.action, entry.position);
    // The early returns above leave the state untouched, so the next call tries again.
    storedState->SetState(kBuilt);
}

void inVORNUIPublicationViewDynamicMenu::addAction(const char* nameKey, ActionID action, double position) {
    InterfacePtr<IActionManager> actionMgr = queryActionManager();
    InterfacePtr<IMenuManager> menuMgr(actionMgr, IID_IMENUMANAGER);
    // An action the host already knows gets neither a second registration nor a second menu item.
    if (!actionMgr || !menuMgr || actionMgr->IsValidAction(action)) return;
    InterfacePtr<IActionComponent> actionComponent(this, IID_IACTIONCOMPONENT);
    if (!actionComponent) return assertMenuMissing("actionComponent");
    // The action is registered first, because the menu item refers to it by its ID.
    actionMgr->AddAction(actionComponent.get(), action, PMString(nameKey), PMString(kShortcutArea));
    menuMgr->AddMenuItem(action, PMString(kinVORNPublicationViewPopupMenuPath), position);
}

CREATE_PMINTERFACE(inVORNUIPublicationViewDynamicMenu, kinVORNUIPublicationViewDynamicMenuImpl);
